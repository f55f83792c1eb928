// A lap file holds a lap: no more frames than a lap timed under an hour
// takes at its precision, and never more than the game's largest lap at the
// finest precision it records. A ghost or AI lap with a valid header and frames
// past that (up to the read cap of 256 MB: eleven million frames and a
// gigabyte held) is refused, and a file padded past it is not even read.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/vueltas/cifrar_fichero.h"
#include "engine/vueltas/datos_ia.h"
#include "engine/vueltas/escritura_ia.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "tests/engine/vueltas_prueba.h"
#include "tests/support/memoria_pico.h"
#include "tests/support/support.h"

namespace {

class TopeVuelta : public CarpetaVueltas {};

// A frame every second: an hour holds 3,601.
constexpr int kPrecision = 1000;
constexpr size_t kMaximo = 3601;

TEST_F(TopeVuelta, AGhostLapHoldsTheFramesOfAnHourAtItsPrecision) {
    EXPECT_EQ(MaximoFotogramasVuelta(kPrecision), kMaximo);
    EXPECT_EQ(MaximoFotogramasVuelta(90), 40001u);
    const struct {
        const char* que;
        size_t fotogramas;
        bool leida;
    } casos[] = {{"an hour's frames", kMaximo, true}, {"one frame more", kMaximo + 1, false}};
    for (const auto& c : casos) {
        TDatosFantasma d = FantasmaDePrueba();
        d.Precision = kPrecision;
        d.Fotogramas.assign(c.fotogramas, FotogramaEn(500, 500));
        AvisosGuionados avisos;
        ASSERT_TRUE(GrabarVueltaFantasma(d, "JOE-MONZA", &avisos)) << c.que;
        TDatosFantasma leida;
        EXPECT_EQ(LeerVueltaFantasma("MONZA", "JOE-MONZA.zip", leida, &avisos), c.leida) << c.que;
        EXPECT_EQ(leida.Fotogramas.size(), c.leida ? c.fotogramas : 0u) << c.que;
        // Too long is no tampering: nothing is asked, the file stays.
        EXPECT_TRUE(avisos.mostrados.empty()) << c.que;
        EXPECT_TRUE(std::filesystem::exists(base_.path() / "VueltasFantasma/MONZA/JOE-MONZA.zip")) << c.que;
        // Read from memory, the same rule.
        std::string imagen = base_.read("VueltasFantasma/MONZA/JOE-MONZA.zip");
        CifrarFichero(imagen);
        TDatosFantasma enMemoria;
        EXPECT_EQ(LeerImagenFantasma(imagen, enMemoria) == TLecturaFantasma::Correcta, c.leida) << c.que;
    }
}

TEST_F(TopeVuelta, AnAILapHoldsALapOfEachLine) {
    const struct {
        const char* que;
        int trazada, boxes;
        bool leida;
    } casos[] = {{"an hour of each line", static_cast<int>(kMaximo), static_cast<int>(kMaximo), true},
                 {"a pit line a frame longer", static_cast<int>(kMaximo), static_cast<int>(kMaximo) + 1, false},
                 {"a racing line a frame longer", static_cast<int>(kMaximo) + 1, 3, false}};
    for (const auto& c : casos) {
        TDatosIA d = VueltaIADePrueba(c.trazada, c.boxes);
        d.Precision = kPrecision;
        ASSERT_TRUE(GrabarVueltaIA("Monza", "larga", d)) << c.que;
        TDatosIA leida;
        EXPECT_EQ(LeerVueltaIA("Monza", "larga.iab", leida), c.leida) << c.que;
        EXPECT_EQ(leida.Trazada.size() + leida.TrazadaBoxes.size(), c.leida ? size_t(c.trazada + c.boxes) : 0u)
            << c.que;
    }
}

// The game records no lap finer than every 15 ms: its largest lap, an hour
// at that spacing, is what any lap file may hold, whatever spacing its
// header declares. A header claiming 1 ms once let a file of 3.6 million
// frames (86 MB, 363 MB held while read) through; the largest lap the game
// writes still reads.
TEST_F(TopeVuelta, ALapFileHoldsNoMoreThanTheGamesLargestLapWhateverItsHeaderClaims) {
    constexpr size_t kHoraFina = 60 * 60 * 1000 / PrecisionMinimaVuelta + 1;
    EXPECT_EQ(MaximoFotogramasVuelta(1), kHoraFina);
    EXPECT_EQ(MaximoFotogramasVuelta(PrecisionMinimaVuelta), kHoraFina);
    const struct {
        const char* que;
        int precision;
        size_t fotogramas;
        bool leida;
    } casos[] = {{"an hour at the finest spacing", PrecisionMinimaVuelta, kHoraFina, true},
                 {"a frame more", PrecisionMinimaVuelta, kHoraFina + 1, false},
                 {"a header of 1 ms with as many frames", 1, kHoraFina, true},
                 {"a header of 1 ms with a frame more", 1, kHoraFina + 1, false}};
    for (const auto& c : casos) {
        TDatosFantasma d = FantasmaDePrueba();
        d.Precision = static_cast<int16_t>(c.precision);
        d.Fotogramas.assign(c.fotogramas, FotogramaEn(500, 500));
        ASSERT_TRUE(GrabarVueltaFantasma(d, "JOE-MONZA", nullptr)) << c.que;
        TDatosFantasma leida;
        EXPECT_EQ(LeerVueltaFantasma("MONZA", "JOE-MONZA.zip", leida, nullptr), c.leida) << c.que;
        EXPECT_EQ(leida.Fotogramas.size(), c.leida ? c.fotogramas : 0u) << c.que;
    }
    // Headers of 1 ms followed by an hour of frames at that spacing (both
    // lines of the AI lap): refused unread.
    TDatosFantasma f = FantasmaDePrueba();
    f.Precision = 1;
    ASSERT_TRUE(GrabarVueltaFantasma(f, "JOE-MONZA", nullptr));
    TDatosIA ia = VueltaIADePrueba(12, 5);
    ia.Precision = 1;
    ASSERT_TRUE(GrabarVueltaIA("Monza", "larga", ia));
    constexpr uint64_t kHoraDeMilisegundos = 3'600'001;
    std::filesystem::resize_file(base_.path() / "VueltasFantasma/MONZA/JOE-MONZA.zip",
                                 CabeceraFantasma + kHoraDeMilisegundos * LongitudFotograma);
    std::filesystem::resize_file(base_.path() / "Circuitos/Monza/larga.iab",
                                 CabeceraIA + 2 * kHoraDeMilisegundos * LongitudFotograma);
    TDatosFantasma leida;
    TDatosIA leidaIA;
    const testsupport::MemoriaUsada usada = testsupport::MedirMemoria([&] {
        EXPECT_FALSE(LeerVueltaFantasma("MONZA", "JOE-MONZA.zip", leida, nullptr));
        EXPECT_FALSE(LeerVueltaIA("Monza", "larga.iab", leidaIA));
    });
    if (usada.medida) {
        EXPECT_LT(usada.pico, 1 << 20);
    }
}

// Both lap files padded with frames up to the read cap: refused by their
// size alone, holding next to nothing.
TEST_F(TopeVuelta, ALapFilePaddedToTheReadCapIsRefusedUnread) {
    TDatosFantasma f = FantasmaDePrueba();
    ASSERT_TRUE(GrabarVueltaFantasma(f, "JOE-MONZA", nullptr));
    TDatosIA ia = VueltaIADePrueba(12, 5);
    ASSERT_TRUE(GrabarVueltaIA("Monza", "larga", ia));
    // The frames past the header as the scrambler leaves them do not
    // matter: the header is the lap's, the length the cap's.
    for (const char* rel : {"VueltasFantasma/MONZA/JOE-MONZA.zip", "Circuitos/Monza/larga.iab"})
        std::filesystem::resize_file(base_.path() / rel, plat::MaxFileBytes);
    TDatosFantasma leida;
    TDatosIA leidaIA;
    const testsupport::MemoriaUsada usada = testsupport::MedirMemoria([&] {
        EXPECT_FALSE(LeerVueltaFantasma("MONZA", "JOE-MONZA.zip", leida, nullptr));
        EXPECT_FALSE(LeerVueltaIA("Monza", "larga.iab", leidaIA));
    });
    EXPECT_TRUE(leida.Fotogramas.empty());
    EXPECT_TRUE(leidaIA.Trazada.empty());
    if (usada.medida) {
        EXPECT_LT(usada.pico, 1 << 20);
    }
    // The same header with a lap's frames still reads.
    std::filesystem::resize_file(base_.path() / "VueltasFantasma/MONZA/JOE-MONZA.zip",
                                 CabeceraFantasma + 24 * f.Fotogramas.size());
    EXPECT_TRUE(LeerVueltaFantasma("MONZA", "JOE-MONZA.zip", leida, nullptr));
}

}  // namespace
