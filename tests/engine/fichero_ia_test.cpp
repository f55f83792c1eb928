/*
 * Checks that a lap stored by GrabarVueltaIA in a circuit's folder comes back from LeerVueltaIA as
 * the same record, and that writing it again gives the same bytes. Broken files, names leading out
 * of the folder and circuits without a folder must fail without changing what is on disk. The
 * CarpetaVueltas fixture provides base_, where the one file at the start is
 * Circuitos/Monza/Info.ini.
 */
#include <gtest/gtest.h>

#include "engine/vueltas/cifrar_fichero.h"
#include "engine/vueltas/datos_ia.h"
#include "engine/vueltas/escritura_ia.h"
#include "engine/comun/tipos.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "tests/engine/vueltas_prueba.h"
#include "tests/support/support.h"

namespace {

class FicheroIA : public CarpetaVueltas {};

TEST_F(FicheroIA, WritesScrambledAndReadsBack) {
    ASSERT_TRUE(GrabarVueltaIA("MONZA", "rapida", VueltaIADePrueba(12, 5)));
    // Written into the circuit folder as it is spelt on disk.
    std::string enDisco = base_.read("Circuitos/Monza/rapida.iab");
    // Each frame takes 24 bytes after the fixed header, so 12 + 5 frames add 408.
    ASSERT_EQ(enDisco.size(), CabeceraIA + 24u * (12 + 5));
    std::string plano = enDisco;
    CifrarFichero(plano);
    EXPECT_EQ(plano, ImagenVueltaIA(VueltaIADePrueba(12, 5)));

    TDatosIA leida;
    ASSERT_TRUE(LeerVueltaIA("monza", "RAPIDA.IAB", leida));
    // The name comes from the stored record, not from the spelling asked for or the folder's own.
    EXPECT_EQ(leida.Circuito, "MONZA");
    EXPECT_EQ(leida.Trazada, VueltaIADePrueba(12, 5).Trazada);
    EXPECT_EQ(leida.TrazadaBoxes, VueltaIADePrueba(12, 5).TrazadaBoxes);
    EXPECT_EQ(leida.IndiceEntradaBoxes, 0);
    EXPECT_EQ(leida.IndiceSalidaBoxes, 4);

    // The same record written again gives the same bytes.
    ASSERT_TRUE(GrabarVueltaIA("Monza", "rapida", leida));
    // The folder was spelt differently this time, so equal bytes also show that the circuit
    // argument picks the place and is not stored.
    EXPECT_EQ(base_.read("Circuitos/Monza/rapida.iab"), enDisco);
}

TEST_F(FicheroIA, BrokenFilesFailAndTouchNothing) {
    ASSERT_TRUE(GrabarVueltaIA("Monza", "rapida", VueltaIADePrueba(12, 5)));
    std::string bueno = base_.read("Circuitos/Monza/rapida.iab");
    std::string otraVersion = bueno;
    // The mark's last character goes from '1' to '2', since 0x31 ^ 0x03 = 0x32.
    otraVersion[4] ^= 0x03;  // "vi1.2"
    struct Caso {
        const char* nombre;
        std::string contenido;
    };
    for (const Caso& c : {Caso{"empty", ""}, Caso{"truncated_header", bueno.substr(0, 100)},
                          Caso{"newer_version", otraVersion}, Caso{"unscrambled", ImagenVueltaIA(VueltaIADePrueba(12, 5))}}) {
        base_.write("Circuitos/Monza/rota.iab", c.contenido);
        TDatosIA d;
        LimpiarDatosIA(d);
        // Set after the cleaning, so that finding it later proves the failed read left the line
        // alone while resetting the header fields.
        d.Trazada = {"previous"};
        EXPECT_FALSE(LeerVueltaIA("Monza", "rota.iab", d)) << c.nombre;
        EXPECT_EQ(d.Piloto, "Desconocid") << c.nombre;
        EXPECT_EQ(d.Tiempo, SinTiempo) << c.nombre;
        EXPECT_EQ(d.Fecha, 46005) << c.nombre;
        EXPECT_EQ(d.Trazada, TListaFotogramas{"previous"}) << c.nombre;
    }
    EXPECT_EQ(FicherosBajo(base_.path()),
              (std::vector<std::string>{"Circuitos/Monza/Info.ini", "Circuitos/Monza/rapida.iab", "Circuitos/Monza/rota.iab"}));
}

TEST_F(FicheroIA, NamesFromOutsideStayInsideTheirFolder) {
    // A real target for the climbing names: from Circuitos/Monza, "../../secret.iab" leads exactly
    // here, as does the circuit ".." with "secret.iab".
    base_.write("secret.iab", "x");
    struct Caso {
        std::string circuito, fichero;
    };
    for (const Caso& c : {Caso{"Monza", "../../secret.iab"}, Caso{"..", "secret.iab"}, Caso{"Monza/..", "x.iab"},
                          Caso{"", "x.iab"}, Caso{"Monza", ""}, Caso{"Monza", "/secret.iab"},
                          Caso{"Monza", "missing.iab"}, Caso{"Imola", "rapida.iab"}}) {
        TDatosIA d;
        EXPECT_FALSE(LeerVueltaIA(c.circuito, c.fichero, d)) << c.circuito << " " << c.fichero;
        EXPECT_EQ(d.Piloto, "Desconocid");
    }
    for (const Caso& c : {Caso{"..", "x"}, Caso{"Monza/..", "x"}, Caso{"../Monza", "x"}, Caso{"", "x"},
                          Caso{"Monza", "../../x"}, Caso{"Monza", "a/b"}, Caso{"Monza", "C:x"}}) {
        EXPECT_FALSE(GrabarVueltaIA(c.circuito, c.fichero, VueltaIADePrueba(12, 5))) << c.circuito << " " << c.fichero;
    }
    // Nothing was written outside the circuit folder, and no folder made.
    EXPECT_EQ(FicherosBajo(base_.path()), (std::vector<std::string>{"Circuitos/Monza/Info.ini", "secret.iab"}));
    EXPECT_FALSE(plat::Base().FolderExists("Circuitos/Imola"));
}

// The writer does not create a missing circuit folder, so an unknown circuit is a failure and
// leaves no trace.
TEST_F(FicheroIA, WritingNeedsTheCircuitFolder) {
    EXPECT_FALSE(GrabarVueltaIA("Imola", "rapida", VueltaIADePrueba(12, 5)));
    EXPECT_FALSE(GrabarVueltaIA("Monza", "", VueltaIADePrueba(12, 5)));
    EXPECT_EQ(FicherosBajo(base_.path()), std::vector<std::string>{"Circuitos/Monza/Info.ini"});
}

}  // namespace
