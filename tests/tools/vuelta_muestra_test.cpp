// The sample circuit's reference ghost and AI lap: drivable, timed in lap
// order, and written where the game finds them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/circuito/circuito.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "engine/comun/geometria.h"
#include "tests/support/support.h"
#include "tools/generar_circuito.h"
#include "tools/vuelta_muestra.h"

using namespace generador;

namespace {

// Built on the first call and shared by the tests through a const reference, so none of them can
// change the circuit that another one measures against.
const CircuitoMuestra& Muestra() {
    static const CircuitoMuestra muestra;
    return muestra;
}

// The plan lap is worked out once, so whatever is compared with Referencia(), in any test, is
// compared with the same frames.
const TDatosFantasma& Referencia() {
    static const TDatosFantasma referencia = VueltaReferencia(Muestra(), "Brakkonring", std::string(32, 'c'));
    return referencia;
}

// The cell code under the middle of the car. MitadCoche moves the frame's position to that middle,
// which is then taken to the centre of its 4-unit cell: 13 gives floor(3.25) = 3, so 4 * 3 + 2 =
// 14. Floor, unlike a cast, also keeps a negative coordinate in its own cell.
char CodigoBajo(const TFotogramaVuelta& f) {
    const double px = FotogramaX(f) + CircuitoMuestra::MitadCoche, py = FotogramaY(f) + CircuitoMuestra::MitadCoche;
    const double cx = 4 * std::floor(px / 4) + 2, cy = 4 * std::floor(py / 4) + 2;
    return Muestra().Codigo(Muestra().En(cx, cy), cx, cy);
}

// Distance from the middle of the car to the last centre-line point at or before `s`. There is no
// interpolation, so the result can be off by up to the spacing of the points.
double Cerca(const TFotogramaVuelta& f, double s) {
    const Linea& l = Muestra().Centro();
    // The scan relies on S rising along the line. An `s` before the first point gives that point,
    // and one past the end gives the last.
    size_t i = 0;
    while (i + 1 < l.S.size() && l.S[i + 1] <= s) ++i;
    return std::hypot(FotogramaX(f) + CircuitoMuestra::MitadCoche - l.P[i].x,
                      FotogramaY(f) + CircuitoMuestra::MitadCoche - l.P[i].y);
}

}  // namespace

TEST(VueltaMuestra, ReferenceLapIsTimedInLapOrder) {
    const TDatosFantasma& d = Referencia();
    // Tiempo is a fraction of a day, and 86400 turns it into seconds.
    const double segundos = d.Tiempo * 86400;
    EXPECT_GT(segundos, 50);
    EXPECT_LT(segundos, 150);
    EXPECT_LT(0, d.Parcial1);
    EXPECT_LT(d.Parcial1, d.Parcial2);
    EXPECT_LT(d.Parcial2, d.Tiempo);
    // The splits count from the start of the lap while the sectors are durations, so sectors 2 and
    // 3 must fill what is left after the first split. The margin, in days, is under a tenth of a
    // microsecond.
    EXPECT_NEAR(d.Sector2 + d.Sector3, d.Tiempo - d.Parcial1, 1e-12);
    // One frame every 90 ms.
    EXPECT_NEAR(static_cast<double>(d.Fotogramas.size()), segundos * 1000 / 90, 1.5);
}

TEST(VueltaMuestra, ReferenceLapStaysOnTheTrackAndPointsWhereItGoes) {
    const TDatosFantasma& d = Referencia();
    const TEscalasFotograma escalas{d.VelocidadTope, 20000, 4096, 18000, false};
    for (size_t i = 0; i < d.Fotogramas.size(); ++i) {
        const TFotogramaVuelta& f = d.Fotogramas[i];
        // A frame of the wrong length stops the test here, before it is decoded.
        ASSERT_EQ(f.size(), LongitudFotograma);
        const char c = CodigoBajo(f);
        // The code 'e', which the pit test counts as pit lane, is not in this set, so the
        // reference lap may not cut through the pits.
        ASSERT_NE(std::string_view("af1mqt567").find(c), std::string_view::npos) << "frame " << i << " on " << c;
        const TValoresFotograma v = DecodificarFotograma(f, escalas);
        EXPECT_LE(v.Velocidad, d.VelocidadTope);
        if (i + 1 < d.Fotogramas.size()) {
            const TFotogramaVuelta& g = d.Fotogramas[i + 1];
            const double dx = FotogramaX(g) - FotogramaX(f), dy = FotogramaY(g) - FotogramaY(f);
            // Over a shorter move the direction between two positions says too little about the
            // heading to be compared.
            if (std::hypot(dx, dy) > 10) {
                const double rumbo = std::atan2(dy, dx) * 180 / M_PI;
                // atan2 gives -180 to 180 degrees, so negative angles are brought into 0 to 360
                // first: -90 becomes 270.
                EXPECT_LE(std::abs(DiferenciaAngulo(rumbo < 0 ? rumbo + 360 : rumbo, v.Rumbo)), 20) << "frame " << i;
            }
        }
    }
}

TEST(VueltaMuestra, PitLineRunsFromTheSecondSplitThroughThePitLaneToTheFirst) {
    const TDatosIA ia = VueltaIAMuestra(Muestra(), Referencia());
    EXPECT_EQ(ia.Trazada, Referencia().Fotogramas);
    // Must come before front() and back(), which are undefined on an empty line.
    ASSERT_GT(ia.TrazadaBoxes.size(), 10u);
    EXPECT_LT(Cerca(ia.TrazadaBoxes.front(), Muestra().SParcial2), 60);
    EXPECT_LT(Cerca(ia.TrazadaBoxes.back(), Muestra().SParcial1), 60);
    const TEscalasFotograma escalas{ia.VelocidadTope, 20000, 4096, 18000, false};
    int enBoxes = 0;
    for (const TFotogramaVuelta& f : ia.TrazadaBoxes) {
        // Only frames over the pit lane are held to the low speed; the stretches that join it to
        // the track may be faster.
        if (CodigoBajo(f) != 'e') continue;
        ++enBoxes;
        EXPECT_LT(DecodificarFotograma(f, escalas).Velocidad, 2500);
    }
    // Without this count, the speed check above would pass on a line that never touched the pit
    // lane.
    EXPECT_GT(enBoxes, 20);
    // The bots leave the racing line near the second split and rejoin it near the first.
    EXPECT_LT(Cerca(ia.Trazada[static_cast<size_t>(ia.IndiceEntradaBoxes)], Muestra().SParcial2), 60);
    EXPECT_LT(Cerca(ia.Trazada[static_cast<size_t>(ia.IndiceSalidaBoxes)], Muestra().SParcial1), 60);
}

TEST(VueltaMuestra, WrittenBesideTheCircuitAndNamedInItsInfo) {
    testsupport::TempDir dir;
    const plat::BaseFolder base(dir.path());
    std::string error;
    OpcionesCircuito opciones;
    opciones.Pintar = false;
    ASSERT_TRUE(GenerarCircuito(base, Muestra(), opciones, error)) << error;
    ASSERT_TRUE(GenerarVueltas(base, Muestra(), opciones.Carpeta, {}, error)) << error;

    TEntornoCircuito entorno;
    entorno.Base = base;
    // Loaded only after the circuit and its laps are written, so the names and the record checked
    // below are those read back from disk.
    TCircuito circuito(opciones.Carpeta, entorno);
    EXPECT_EQ(circuito.NombreFantasma, "Brakkon.zip");
    EXPECT_EQ(circuito.NombreIA, "Brakkon.iab");

    TDatosFantasma fantasma;
    ASSERT_TRUE(LeerVueltaFantasma(opciones.Carpeta, circuito.NombreFantasma, fantasma, nullptr, base));
    // The directory and CRC tie the lap to this circuit; the AI lap below must carry the same
    // pair.
    EXPECT_EQ(fantasma.Circuito, circuito.Directorio);
    EXPECT_EQ(fantasma.VerificacionCircuito, circuito.CRC);
    // The lap written is the one a bot drove on the plan, not the plan: the
    // plan asks for more than the car can do.
    EXPECT_GT(fantasma.Tiempo, Referencia().Tiempo);
    EXPECT_NE(fantasma.Fotogramas, Referencia().Fotogramas);
    // One lap is the ghost, the racing line and the circuit record.
    EXPECT_NEAR(circuito.TiempoVueltaRapida, fantasma.Tiempo, 1e-9);
    EXPECT_EQ(circuito.AutorVueltaRapida, fantasma.Piloto);

    TDatosIA ia;
    ASSERT_TRUE(LeerVueltaIA(opciones.Carpeta, circuito.NombreIA, ia, base));
    EXPECT_EQ(ia.Circuito, circuito.Directorio);
    EXPECT_EQ(ia.VerificacionCircuito, circuito.CRC);
    EXPECT_EQ(ia.Trazada, fantasma.Fotogramas);
    EXPECT_NEAR(ia.Tiempo, fantasma.Tiempo, 1e-9);
    EXPECT_EQ(ia.VelocidadTope, fantasma.VelocidadTope);
    EXPECT_FALSE(ia.TrazadaBoxes.empty());
}
