// The sample circuit: its layout is drivable, its folder loads, and its
// picture agrees with its grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/circuito.h"
#include "platform/core/ini_file.h"
#include "platform/draw/picture.h"
#include "tests/support/support.h"
#include "tools/circuito_muestra.h"
#include "tools/generar_circuito.h"
#include "tools/pintar_circuito.h"

using namespace generador;

namespace {

struct ServiciosGrabados : TServiciosCircuito {
    std::vector<std::string> mensajes;
    void MostrarMensaje(std::string_view clave, std::string_view) override { mensajes.emplace_back(clave); }
};

// Codes a car may drive on at full speed, and the pit lane.
bool EsPista(char c) { return std::string_view("af1mqt567").find(c) != std::string_view::npos; }
bool EsPistaOBoxes(char c) { return EsPista(c) || c == 'e'; }

class CircuitoGenerado : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        muestra_ = new CircuitoMuestra();
        dir_ = new testsupport::TempDir();
        OpcionesCircuito opciones;
        opciones.Pintar = false;
        std::string error;
        generado_ = GenerarCircuito(plat::BaseFolder(dir_->path()), opciones, error);
        EXPECT_TRUE(generado_) << error;
        entorno_ = new TEntornoCircuito();
        entorno_->Base = plat::BaseFolder(dir_->path());
        entorno_->Servicios = &servicios_;
        circuito_ = new TCircuito(opciones.Carpeta, *entorno_);
    }
    static void TearDownTestSuite() {
        delete circuito_;
        delete entorno_;
        delete dir_;
        delete muestra_;
    }
    static char Codigo(const TCircuito& c, double px, double py) {
        return static_cast<char>(c.SueloEn(static_cast<int>(px) / 4, static_cast<int>(py) / 4));
    }
    static inline CircuitoMuestra* muestra_ = nullptr;
    static inline testsupport::TempDir* dir_ = nullptr;
    static inline bool generado_ = false;
    static inline ServiciosGrabados servicios_;
    static inline TEntornoCircuito* entorno_ = nullptr;
    static inline TCircuito* circuito_ = nullptr;
};

}  // namespace

TEST_F(CircuitoGenerado, LoadsWithoutAMessage) {
    ASSERT_TRUE(generado_);
    const TCircuito& c = *circuito_;
    EXPECT_TRUE(servicios_.mensajes.empty());
    EXPECT_EQ(c.Ancho, CircuitoMuestra::Ancho);
    EXPECT_EQ(c.Alto, CircuitoMuestra::Alto);
    EXPECT_EQ(c.Nombre, "Brakkon Ring");
    EXPECT_EQ(c.TamanyoMiniMapa, 250);
    EXPECT_TRUE(c.HayDRS);
    const plat::IniFile info(dir_->path() / "Circuitos" / "Brakkonring" / "Info.ini");
    EXPECT_EQ(info.ReadString("CRC", "CRC", ""), c.CRC);
    int ancho = 0, alto = 0;
    ASSERT_TRUE(plat::PictureSize((dir_->path() / "Circuitos" / "Brakkonring" / "Preview.jpg").string(), ancho, alto));
    EXPECT_EQ(std::make_pair(ancho, alto), std::make_pair(171, 122));
}

TEST_F(CircuitoGenerado, GridHoldsEveryKindTheRaceNeeds) {
    std::set<char> codigos;
    for (int x = 0; x <= CircuitoMuestra::Ancho / 4; ++x)
        for (int y = 0; y <= CircuitoMuestra::Alto / 4; ++y) codigos.insert(static_cast<char>(circuito_->SueloEn(x, y)));
    for (char c : std::string("a1mqt567efghil0")) EXPECT_TRUE(codigos.count(c)) << c;
    EXPECT_FALSE(codigos.count(0)) << "every cell of the picture has a surface";
}

TEST_F(CircuitoGenerado, RacingLineIsDrivableAndCrossesTheLinesInLapOrder) {
    const Linea& centro = muestra_->Centro();
    const double km = centro.Longitud * muestra_->MetrosPorPixel() / 1000;
    EXPECT_GE(km, 3.0);
    EXPECT_LE(km, 5.0);
    std::string lineas;
    for (const Punto& p : centro.P) {
        const char c = Codigo(*circuito_, p.x, p.y);
        ASSERT_TRUE(EsPista(c)) << "(" << p.x << ", " << p.y << ") holds " << c;
        if (std::string_view("1mqt567").find(c) != std::string_view::npos && (lineas.empty() || lineas.back() != c))
            lineas += c;
    }
    // One lap from the start of the straight: DRS opens, start and finish,
    // DRS closes, split 1, split 2, DRS detection before the last corner.
    EXPECT_EQ(lineas, "61m7qt5");
    // The pit lane from the entry to the exit.
    std::string boxes;
    for (const Punto& p : muestra_->CarrilBoxes().P) {
        const char c = Codigo(*circuito_, p.x, p.y);
        ASSERT_TRUE(EsPistaOBoxes(c)) << "(" << p.x << ", " << p.y << ") holds " << c;
        if (boxes.empty() || boxes.back() != c) boxes += c;
    }
    EXPECT_EQ(boxes, "aemea") << "leaves the track, the finish line across it, back on the track";
}

TEST_F(CircuitoGenerado, StartPlacesLieOnTheTrackInOrder) {
    const TCircuito& c = *circuito_;
    const int mitad = CircuitoMuestra::MitadCoche;
    auto sobre = [&](int x, int y, bool boxes) {
        for (auto [dx, dy] : {std::pair{0, 0}, {mitad, mitad}, {2 * mitad - 1, 2 * mitad - 1}}) {
            const char k = Codigo(c, x + dx, y + dy);
            if (boxes ? k != 'e' : !EsPista(k)) return false;
        }
        return true;
    };
    for (int n = 1; n <= 32; ++n) {
        EXPECT_TRUE(sobre(c.CocheX[n], c.CocheY[n], false)) << "grid slot " << n;
        EXPECT_TRUE(sobre(c.ContrarelojX[n], c.ContrarelojY[n], false)) << "time-trial start " << n;
        EXPECT_EQ(c.CochePosicion[n], 15) << "facing along the straight";
        if (n > 1) {
            EXPECT_LT(c.CocheX[n], c.CocheX[n - 1]) << "slot " << n << " behind slot " << n - 1;
            EXPECT_LT(c.ContrarelojX[n], c.ContrarelojX[n - 1]);
        }
    }
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(sobre(c.BoxX[n], c.BoxY[n], true)) << "box " << n;
    // Pole stands behind the start line; the light above the track beside it.
    EXPECT_LT(c.CocheX[1] + 2 * mitad, CircuitoMuestra::SalidaX);
    EXPECT_NEAR(c.SemaforoX, CircuitoMuestra::SalidaX, 100);
    EXPECT_LT(c.SemaforoY, CircuitoMuestra::RectaY - CircuitoMuestra::MedioAncho);
}

TEST_F(CircuitoGenerado, PictureAgreesWithTheGrid) {
    // The colour painted at the centre pixel of a cell tells its code.
    auto gris = [](plat::Color p) {
        const int r = plat::RedOf(p), g = plat::GreenOf(p), b = plat::BlueOf(p);
        return std::abs(r - g) < 24 && std::abs(g - b) < 24;
    };
    int comprobadas = 0;
    for (int x = 3; x < CircuitoMuestra::Ancho / 4; x += 9)
        for (int y = 5; y < CircuitoMuestra::Alto / 4; y += 9) {
            const plat::Color p = ColorSuelo(*muestra_, 4 * x + 2, 4 * y + 2);
            const int r = plat::RedOf(p), g = plat::GreenOf(p), b = plat::BlueOf(p);
            const char k = static_cast<char>(circuito_->SueloEn(x, y));
            bool conforme = true;
            switch (k) {
            case 'a': conforme = gris(p); break;
            case 'g': conforme = g > r && g > b; break;
            case 'h': conforme = r > b + 40 && g > b + 20; break;
            case 'f':
            case 'l': conforme = (r > g + 80) || (gris(p) && r > 180); break;
            case '0': conforme = r > 200 && g > 100 && b < 80; break;
            default: continue;
            }
            EXPECT_TRUE(conforme) << "cell (" << x << ", " << y << ") '" << k << "' painted " << r << "," << g << "," << b;
            ++comprobadas;
        }
    EXPECT_GT(comprobadas, 10000);
}
