#pragma once
// Fixtures of the lap tests: a ghost lap and an AI lap to write and read, a
// scripted responder for the notices and a listing of the files under a folder.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/comun/avisos.h"
#include "engine/vueltas/datos_fantasma.h"
#include "engine/vueltas/datos_ia.h"
#include "engine/vueltas/escritura_ia.h"
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "tests/support/support.h"

// The installed base folder of a lap test, with the circuit MONZA, on a
// clock that stands still.
class CarpetaVueltas : public ::testing::Test {
protected:
    CarpetaVueltas() { base_.write("Circuitos/Monza/Info.ini", "[Info]\r\n"); }
    testsupport::TempDir base_;
    plat::ScopedBase instalada_{base_.path()};
    plat::FakeClock reloj_{46005.5};
    plat::ScopedClock relojInstalado_{reloj_};
};

// A ghost lap of JOE at MONZA in 1:23.456 with every field set and five frames.
inline TDatosFantasma FantasmaDePrueba() {
    TDatosFantasma d;
    LimpiarDatosFantasma(d);
    d.Circuito = "MONZA";
    d.Precision = 90;
    d.Piloto = "JOE";
    d.FirmaPiloto = "0123456789abcdef0123456789abcdef";
    d.Tiempo = rtl::EncodeTime(0, 1, 23, 456);
    d.Parcial1 = rtl::EncodeTime(0, 0, 30, 100);
    d.Parcial2 = rtl::EncodeTime(0, 0, 58, 2);
    d.Sector2 = d.Parcial2 - d.Parcial1;
    d.Sector3 = d.Tiempo - d.Parcial2;
    d.Velocidades = {301.25, 288.5, -1};
    d.Fecha = rtl::EncodeDate(2026, 12, 14);
    d.Escuderia = "ZVK Team";
    d.ImagenCoche = "f1-zvk-zvk-ranvel.bmp";
    d.MaxDireccion = 6;
    d.VelocidadTope = 9000;
    d.SetUp = "050064032040100050";
    d.Sesion = "Clasificacio";
    d.Vuelta = 3;
    d.EnLinea = "N";
    d.NumeroCoches = 12;
    d.VerificacionCircuito = "fedcba9876543210fedcba9876543210";
    d.VersionPrograma = "1,12C";
    d.DigestoPrograma = "00112233445566778899aabbccddeeff";
    d.ResumenFisica = "opaque physics";
    d.CifraReloj = 42;
    d.Digito = 7;
    d.Reservado = "reserved";
    for (int i = 0; i < 5; ++i) d.Fotogramas.push_back(std::string(24, static_cast<char>('a' + i)));
    return d;
}

// A frame of a car at (x, y); `marca` tells frames apart in the fuel byte.
inline TFotogramaVuelta FotogramaEn(double x, double y, int marca = 0) {
    TEstadoFotograma e;
    e.X = x;
    e.Y = y;
    e.Gasolina = marca;
    return CodificarFotograma(e, TEscalasFotograma{9000, 20000, 6000, 250, false});
}

// An AI lap of `n` racing-line frames along y = 100 and `m` pit-line frames
// along y = 300, 100 pixels apart from x = 1000; frames are marked 1, 2, ...
// in file order.
inline TDatosIA VueltaIADePrueba(int n, int m) {
    TDatosIA d;
    LimpiarDatosIA(d);
    d.Circuito = "MONZA";
    d.Precision = 90;
    d.Piloto = "JOE";
    d.Tiempo = rtl::EncodeTime(0, 1, 23, 456);
    d.Fecha = rtl::EncodeDate(2026, 12, 14);
    d.VelocidadTope = 9000;
    d.SetUp = "050064032040100050";
    d.VerificacionCircuito = "fedcba9876543210fedcba9876543210";
    d.VersionPrograma = "1,12C";
    for (int i = 0; i < n; ++i) d.Trazada.push_back(FotogramaEn(1000 + 100 * i, 100, i + 1));
    for (int i = 0; i < m; ++i) d.TrazadaBoxes.push_back(FotogramaEn(1000 + 100 * i, 300, n + i + 1));
    CalcularIndicesBoxes(d);
    return d;
}

// Answers every message with the next scripted button (1 when the script is
// spent) and keeps what it was shown.
class AvisosGuionados : public TAvisos {
public:
    explicit AvisosGuionados(std::vector<int> respuestas = {}) : respuestas_(std::move(respuestas)) {}
    int MostrarMensaje(const std::string& texto, const std::string& b1, const std::string& b2,
                       const std::string& b3) override {
        mostrados.push_back({texto, b1, b2, b3});
        if (respuestas_.empty()) return 1;
        int r = respuestas_.front();
        respuestas_.erase(respuestas_.begin());
        return r;
    }
    struct Mensaje {
        std::string texto, b1, b2, b3;
    };
    std::vector<Mensaje> mostrados;

private:
    std::vector<int> respuestas_;
};

// Every regular file under `raiz`, relative to it, in order.
inline std::vector<std::string> FicherosBajo(const std::filesystem::path& raiz) {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::recursive_directory_iterator(raiz))
        if (e.is_regular_file()) r.push_back(std::filesystem::relative(e.path(), raiz).generic_string());
    std::sort(r.begin(), r.end());
    return r;
}
