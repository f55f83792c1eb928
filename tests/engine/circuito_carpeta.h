#pragma once
// Circuit folders for tests: a picture of any size, an Info.ini and a grid
// file under Circuitos/<folder>/ of a temporary base folder, and services
// that record what a load asked of the program around it.
#include <string>
#include <vector>

#include "engine/circuito/circuito.h"
#include "platform/draw/picture.h"
#include "tests/support/support.h"

struct ServiciosGrabados : TServiciosCircuito {
    std::vector<std::string> mensajes;
    int retiradas = 0, cargas = 0, liberadas = 0, esperas = 0;
    void MostrarMensaje(std::string_view clave, std::string_view, std::string_view) override { mensajes.emplace_back(clave); }
    void RetirarMuebles() override { ++retiradas; }
    void CargarMuebles(TCircuito&, plat::IniFile&) override { ++cargas; }
    void LiberarImagenesCircuito() override { ++liberadas; }
    void CursorEspera(bool espera) override { esperas += espera ? 1 : 0; }
};

class CarpetaCircuito {
public:
    CarpetaCircuito() {
        entorno.Base = plat::BaseFolder(dir.path());
        entorno.Servicios = &servicios;
        entorno.FechaHoy = 46000;
        entorno.Azar = &azar;
    }
    // Circuitos/<carpeta>/<fichero> with these bytes.
    void Escribir(const std::string& fichero, const std::string& bytes, const std::string& carpeta = "Pista") {
        dir.write("Circuitos/" + carpeta + "/" + fichero, bytes);
    }
    std::string Leer(const std::string& fichero, const std::string& carpeta = "Pista") const {
        return dir.read("Circuitos/" + carpeta + "/" + fichero);
    }
    void Imagen(int ancho, int alto, const std::string& fichero = "Circuito.jpg", const std::string& carpeta = "Pista") {
        Escribir(fichero, "", carpeta);
        ASSERT_TRUE(plat::SaveBmp(plat::Surface(ancho, alto, 32), (dir.path() / "Circuitos" / carpeta / fichero).string()));
    }
    std::unique_ptr<TCircuito> Cargar(const std::string& carpeta = "Pista") {
        return std::make_unique<TCircuito>(carpeta, entorno);
    }
    testsupport::TempDir dir;
    ServiciosGrabados servicios;
    rtl::Generator azar{1234};
    TEntornoCircuito entorno;
};
