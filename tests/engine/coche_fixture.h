#pragma once
// A car's world for tests: a circuit painted from rows of ground codes (one
// character per 4 x 4 pixel cell), the constants, options and a session and
// transport that record what the car asks of them.
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/circuito/circuito_coche.h"
#include "engine/coche/coche.h"

class CircuitoAscii : public CircuitoCoche {
public:
    explicit CircuitoAscii(std::vector<std::string> filas) : filas_(std::move(filas)) {}
    int Ancho() const override { return filas_.empty() ? 0 : static_cast<int>(filas_[0].size()) * 4; }
    int Alto() const override { return static_cast<int>(filas_.size()) * 4; }
    char Codigo(int x, int y) const override {
        if (x < 0 || y < 0 || y / 4 >= static_cast<int>(filas_.size())) return 0;
        const std::string& f = filas_[y / 4];
        return x / 4 < static_cast<int>(f.size()) ? f[x / 4] : 0;
    }
    PuntoSalida Parrilla(int n) const override { return Buscar(parrilla, n); }
    PuntoSalida Box(int n) const override { return Buscar(boxes, n); }
    PuntoSalida Contrareloj(int n) const override { return Buscar(salidas, n); }
    const FisicaSuperficies& Fisica() const override { return fisica; }
    std::string Identificador() const override { return identificador; }
    std::string NombreCircuitoIA() const override { return nombreIA; }
    std::string SetUpIA() const override { return setupIA; }
    const LineaIA& TrazadaIA(bool b) const override { return b ? lineaBoxes : linea; }
    const TDatosFantasma* FantasmaReferencia() const override { return fantasma; }

    std::map<int, PuntoSalida> parrilla, boxes, salidas;
    const TDatosFantasma* fantasma = nullptr;
    FisicaSuperficies fisica;
    std::string identificador = "prueba";
    std::string nombreIA, setupIA;
    LineaIA linea, lineaBoxes;

private:
    static PuntoSalida Buscar(const std::map<int, PuntoSalida>& m, int n) {
        const auto it = m.find(n);
        return it == m.end() ? PuntoSalida{} : it->second;
    }
    std::vector<std::string> filas_;
};

class SesionPrueba : public SesionCarrera {
public:
    void MostrarParrilla() override { ++parrillas; }
    void AgregarLineaChat(const std::string& r, const std::string& t) override { chat.push_back(r + ":" + t); }
    void ReproducirEfecto(int n) override { efectos.push_back(n); }
    void MostrarPanelPiloto(TCoche&) override { ++paneles; }
    void AnotarRepeticion(const std::string& s) override { repeticion.push_back(s); }
    void CentrarCamara(TCoche&) override { ++centrados; }
    void MostrarControlCarrera(int tablero, int, bool) override { tableros.push_back(tablero); }
    void AnotarFotogramaIA(const std::string& f) override { fotogramasIA.push_back(f); }
    int parrillas = 0, paneles = 0, centrados = 0;
    std::vector<int> tableros;
    std::vector<std::string> fotogramasIA;
    std::vector<std::string> chat, repeticion;
    std::vector<int> efectos;
};

class TransportePrueba : public TransporteCoche {
public:
    bool Activo() const override { return activo; }
    bool EsServidor() const override { return servidor; }
    bool HayEquipos() const override { return equipos; }
    int EdadSlot() const override { return edad; }
    int SlotActual() const override { return slot; }
    int PingEquipo(int32_t) const override { return ping; }
    void AcumularSubTrama(bool todos, const std::string& t, bool d) override { acumuladas.push_back({todos, t, d}); }
    void Enviar(int e, const std::string& t, bool d) override {
        (void)e, (void)d;
        enviadas.push_back(t);
    }
    struct Sub {
        bool todos;
        std::string texto;
        bool descartable;
    };
    bool activo = false, servidor = true, equipos = false;
    int edad = 1, slot = 0, ping = 0;
    std::vector<Sub> acumuladas;
    std::vector<std::string> enviadas;
};

// Records starts ("+n") and stops ("-n") in the world's list, and keeps each
// slot's playing state, frequency, volume and pan.
class SonidosPrueba : public SonidosCoche {
public:
    explicit SonidosPrueba(std::vector<std::string>* registro) : registro_(registro) {}
    void Reproducir(int s) override {
        registro_->push_back("+" + std::to_string(s));
        sonando.insert(s);
    }
    void Detener(int s) override {
        registro_->push_back("-" + std::to_string(s));
        sonando.erase(s);
    }
    bool Sonando(int s) const override { return sonando.count(s) > 0; }
    void Frecuencia(int s, int hz) override { frecuencia[s] = hz; }
    void Volumen(int s, int v) override { volumen[s] = v; }
    void Pan(int s, int p) override { pan[s] = p; }
    std::set<int> sonando;
    std::map<int, int> frecuencia, volumen, pan;

private:
    std::vector<std::string>* registro_;
};

// An open strip of asphalt with grass beside it and a wall round it, 400 x 80 pixels.
std::vector<std::string> FilasRecta();

// A ring of asphalt `ancho` cells wide inside a field of grass and a wall,
// columnas x filas cells.
std::vector<std::string> FilasAnillo(int columnas, int filas, int ancho);

// Everything a car needs, with the defaults of the settings.
struct MundoCoche {
    explicit MundoCoche(std::vector<std::string> filas = FilasRecta());
    ~MundoCoche();
    // A car added to the session's race order.
    TCoche* Crear(int id, bool local = true, bool bot = false, const std::string& nombre = "PILOTO", int clave = 0);

    CircuitoAscii circuito;
    ConstantesFisica fisica;
    ConstantesLag lag;
    ValoresMarchas marchas;
    OpcionesCarrera opciones;
    SesionPrueba sesion;
    TransportePrueba red;
    rtl::Generator azar{12345};
    std::vector<std::string> sonidos;
    MotorSprites motor;
    EntornoCoche entorno;
};
