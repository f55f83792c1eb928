/*
 * Writes ghost laps to a temporary folder and reads them back, checking the bytes on disk, the
 * record returned, the dialogs shown and the files left afterwards. Each fixture test installs its
 * own base folder and a fixed clock, then damages the stored bytes directly to reach the refusals.
 * AvisosGuionados records the dialogs and supplies the scripted answer. Content changed under a
 * valid version mark brings up a question, other damage and names leading outside fail silently,
 * and a write that cannot be made is announced once.
 */
#include "engine/vueltas/fichero_fantasma.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/vueltas/cifrar_fichero.h"
#include "engine/comun/tipos.h"
#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "tests/engine/coche_fixture.h"
#include "tests/engine/vueltas_prueba.h"
#include "tests/support/support.h"

namespace {

class FicheroFantasma : public ::testing::Test {
protected:
    // Declaration order matters here: instalada_ takes its path from base_, and relojInstalado_
    // refers to reloj_. Destruction runs in reverse, so both installations are undone before the
    // objects behind them go.
    testsupport::TempDir base_;
    plat::ScopedBase instalada_{base_.path()};
    // Whole part 46005 is the Fecha that a refused read must leave in the record; the half shows
    // that the fraction is dropped.
    plat::FakeClock reloj_{46005.5};
    plat::ScopedClock relojInstalado_{reloj_};
    const std::string ruta_ = "VueltasFantasma/MONZA/JOE-MONZA.zip";

    std::vector<std::string> Ficheros() const { return FicherosBajo(base_.path()); }
};

TEST_F(FicheroFantasma, WritesTheScrambledImageAndReadsItBack) {
    AvisosGuionados avisos;
    ASSERT_TRUE(GrabarVueltaFantasma(FantasmaDePrueba(), "JOE-MONZA", &avisos));
    std::string enDisco = base_.read(ruta_);
    // CifrarFichero works in place and undoes itself, so it runs on a copy while enDisco keeps the
    // raw bytes for the comparisons below.
    std::string plano = enDisco;
    CifrarFichero(plano);
    EXPECT_EQ(plano, ImagenVueltaFantasma(FantasmaDePrueba()));
    EXPECT_NE(enDisco.substr(0, 5), "vf2.5");

    TDatosFantasma leida;
    // The reader takes the file name with its extension and the circuit as an argument; the writer
    // adds the extension and takes the folder from the record's Circuito.
    ASSERT_TRUE(LeerVueltaFantasma("MONZA", "JOE-MONZA.zip", leida, &avisos));
    EXPECT_EQ(leida.Piloto, "JOE");
    EXPECT_EQ(leida.Fotogramas, FantasmaDePrueba().Fotogramas);
    EXPECT_TRUE(avisos.mostrados.empty());

    // Written again from what was read: the same bytes.
    ASSERT_TRUE(GrabarVueltaFantasma(leida, "JOE-MONZA", &avisos));
    EXPECT_EQ(base_.read(ruta_), enDisco);
    EXPECT_EQ(Ficheros(), std::vector<std::string>{ruta_});
}

TEST_F(FicheroFantasma, NamesMatchWhateverTheirCase) {
    ASSERT_TRUE(GrabarVueltaFantasma(FantasmaDePrueba(), "JOE-MONZA", nullptr));
    TDatosFantasma leida;
    EXPECT_TRUE(LeerVueltaFantasma("monza", "joe-monza.ZIP", leida, nullptr));
    // Writing under another case replaces the same file.
    TDatosFantasma otra = FantasmaDePrueba();
    otra.Circuito = "Monza";
    ASSERT_TRUE(GrabarVueltaFantasma(otra, "joe-monza", nullptr));
    // Where file names are case sensitive, writing under the spelling as given would leave two
    // files here.
    EXPECT_EQ(Ficheros().size(), 1u);
}

struct CasoRespuesta {
    const char* nombre;
    // Number of the button pressed: 1 is b1, the yes, and 3 is b3, the no. The unused b2 still
    // holds its place in the count.
    int respuesta;
    bool borrado;
};

class FantasmaManipulado : public FicheroFantasma, public ::testing::WithParamInterface<CasoRespuesta> {};

TEST_P(FantasmaManipulado, IsRefusedWithTheOfferToDeleteIt) {
    ASSERT_TRUE(GrabarVueltaFantasma(FantasmaDePrueba(), "JOE-MONZA", nullptr));
    ASSERT_TRUE(GrabarVueltaFantasma(FantasmaDePrueba(), "JOE-MONZA-HOY", nullptr));
    // Two near misses surround the target: the same name under another circuit, and a longer name
    // with the same beginning in the same folder. A deletion that matched too loosely would take
    // one of them.
    base_.write("VueltasFantasma/IMOLA/JOE-MONZA.zip", "another circuit's file");
    // One flipped bit of the driver's name.
    std::string bytes = base_.read(ruta_);
    bytes[33] ^= 0x01;
    base_.write(ruta_, bytes);

    AvisosGuionados avisos({GetParam().respuesta});
    TDatosFantasma leida;
    // The frames are filled beforehand because a refused read resets Piloto, Tiempo and Fecha but
    // must leave Fotogramas as the caller had it.
    leida.Fotogramas = {"kept"};
    EXPECT_FALSE(LeerVueltaFantasma("MONZA", "JOE-MONZA.zip", leida, &avisos));
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_EQ(avisos.mostrados[0].texto, Mensaje("m175") + "\r\rjoe-monza.zip");
    // Byte 0xED is an accented i in Latin-1, so the text is compared in a single-byte encoding,
    // not in UTF-8.
    EXPECT_EQ(avisos.mostrados[0].b1, "s\xED");
    EXPECT_EQ(avisos.mostrados[0].b2, "");
    EXPECT_EQ(avisos.mostrados[0].b3, "no");
    EXPECT_EQ(leida.Piloto, "Desconocid");
    EXPECT_EQ(leida.Tiempo, SinTiempo);
    EXPECT_EQ(leida.Fecha, 46005);
    EXPECT_EQ(leida.Fotogramas, TListaFotogramas{"kept"});

    std::vector<std::string> quedan = {"VueltasFantasma/IMOLA/JOE-MONZA.zip", "VueltasFantasma/MONZA/JOE-MONZA-HOY.zip"};
    if (!GetParam().borrado) quedan.push_back(ruta_);
    // The lists are compared position by position, so both need the same order; '-' sorts before
    // '.', which puts JOE-MONZA-HOY.zip ahead of JOE-MONZA.zip.
    std::sort(quedan.begin(), quedan.end());
    EXPECT_EQ(Ficheros(), quedan);
}

INSTANTIATE_TEST_SUITE_P(Respuestas, FantasmaManipulado,
                         ::testing::Values(CasoRespuesta{"yes_deletes_exactly_that_file", 1, true},
                                           CasoRespuesta{"no_keeps_it", 3, false}),
                         [](const ::testing::TestParamInfo<CasoRespuesta>& i) { return std::string(i.param.nombre); });

TEST_F(FicheroFantasma, WithNobodyToAskTheFileIsKept) {
    ASSERT_TRUE(GrabarVueltaFantasma(FantasmaDePrueba(), "JOE-MONZA", nullptr));
    std::string bytes = base_.read(ruta_);
    bytes[80] ^= 0x01;  // a digit of the lap time
    base_.write(ruta_, bytes);
    TDatosFantasma leida;
    // The content is refused just as when there is a dialog, but a null avisos can give no answer,
    // and without a yes nothing is deleted.
    EXPECT_FALSE(LeerVueltaFantasma("MONZA", "JOE-MONZA.zip", leida, nullptr));
    EXPECT_EQ(Ficheros(), std::vector<std::string>{ruta_});
}

TEST_F(FicheroFantasma, DamagedFilesFailQuietly) {
    ASSERT_TRUE(GrabarVueltaFantasma(FantasmaDePrueba(), "JOE-MONZA", nullptr));
    std::string bytes = base_.read(ruta_);
    struct Caso {
        const char* nombre;
        std::string contenido;
    };
    std::string otraVersion = bytes;
    // Byte 4 holds the last character of the five-character version mark, the '5' of "vf2.5", so
    // this file differs from a good one in its version alone.
    otraVersion[4] ^= 0x02;
    for (const Caso& c : {Caso{"empty", ""}, Caso{"truncated_header", bytes.substr(0, 300)},
                          Caso{"other_version", otraVersion}, Caso{"unscrambled", ImagenVueltaFantasma(FantasmaDePrueba())}}) {
        base_.write(ruta_, c.contenido);
        AvisosGuionados avisos;
        // Starting from a complete record makes the partial reset visible: the driver's name goes,
        // while the five frames stay.
        TDatosFantasma leida = FantasmaDePrueba();
        EXPECT_FALSE(LeerVueltaFantasma("MONZA", "JOE-MONZA.zip", leida, &avisos)) << c.nombre;
        EXPECT_EQ(leida.Piloto, "Desconocid") << c.nombre;
        EXPECT_EQ(leida.Fotogramas.size(), 5u) << c.nombre;
        EXPECT_TRUE(avisos.mostrados.empty()) << c.nombre;
        EXPECT_EQ(Ficheros(), std::vector<std::string>{ruta_}) << c.nombre;
    }
}

TEST_F(FicheroFantasma, NamesFromOutsideStayInsideTheirFolder) {
    // Both decoys really exist, so a read that followed the path would find something. From
    // VueltasFantasma/MONZA, "../secret.zip" leads to the second one, and the circuit ".." leads
    // to the first.
    base_.write("secret.zip", "not a ghost");
    base_.write("VueltasFantasma/secret.zip", "not a ghost");
    struct Caso {
        std::string circuito, fichero;
    };
    for (const Caso& c : {Caso{"MONZA", "../secret.zip"}, Caso{"..", "secret.zip"}, Caso{"../..", "secret.zip"},
                          Caso{"MONZA/..", "secret.zip"}, Caso{"", "secret.zip"}, Caso{"MONZA", ""},
                          Caso{"MONZA", "/etc/passwd"}, Caso{"C:", "secret.zip"}, Caso{"MONZA", "a\\..\\..\\secret.zip"},
                          Caso{"NOWHERE", "JOE.zip"}}) {
        AvisosGuionados avisos;
        TDatosFantasma leida;
        EXPECT_FALSE(LeerVueltaFantasma(c.circuito, c.fichero, leida, &avisos)) << c.circuito << " " << c.fichero;
        EXPECT_EQ(leida.Piloto, "Desconocid");
        EXPECT_TRUE(avisos.mostrados.empty());
    }
    EXPECT_EQ(Ficheros(), (std::vector<std::string>{"VueltasFantasma/secret.zip", "secret.zip"}));
}

TEST_F(FicheroFantasma, AWriteThatCannotBeMadeIsTold) {
    struct Caso {
        const char* nombre;
        std::string circuito, fichero;
    };
    for (const Caso& c : {Caso{"name_with_a_folder", "MONZA", "../../JOE"}, Caso{"circuit_with_a_folder", "../x", "JOE"},
                          Caso{"no_circuit", "  ", "JOE"}}) {
        TDatosFantasma d = FantasmaDePrueba();
        d.Circuito = c.circuito;
        AvisosGuionados avisos;
        // The writer refuses such names instead of trimming them to something usable, and unlike
        // the reader it says so. A circuit of blanks counts as none.
        EXPECT_FALSE(GrabarVueltaFantasma(d, c.fichero, &avisos)) << c.nombre;
        ASSERT_EQ(avisos.mostrados.size(), 1u) << c.nombre;
        EXPECT_EQ(avisos.mostrados[0].texto, "no se puede grabar la vuelta fantasma " + c.fichero);
        EXPECT_EQ(avisos.mostrados[0].b1, "aceptar");
    }
    // A file where the folder should be.
    base_.write("VueltasFantasma", "in the way");
    AvisosGuionados avisos;
    EXPECT_FALSE(GrabarVueltaFantasma(FantasmaDePrueba(), "JOE-MONZA", &avisos));
    EXPECT_EQ(avisos.mostrados.size(), 1u);
    // The obstacle is neither deleted nor replaced, and the three refused writes before it left no
    // file behind.
    EXPECT_EQ(Ficheros(), std::vector<std::string>{"VueltasFantasma"});
}

// An empty name is the one refused write that shows no dialog.
TEST_F(FicheroFantasma, AnEmptyNameDoesNothing) {
    AvisosGuionados avisos;
    EXPECT_FALSE(GrabarVueltaFantasma(FantasmaDePrueba(), "", &avisos));
    EXPECT_TRUE(avisos.mostrados.empty());
    EXPECT_TRUE(Ficheros().empty());
}

}  // namespace

namespace {

// The overload taking a car must store MejorVuelta. Both laps are the same except for Piloto, so
// the name read back tells which one was written. The base folder is passed explicitly here, with
// none installed.
TEST(FicheroFantasmaCoche, TheCarsBestLapIsWhatIsWritten) {
    testsupport::TempDir dir;
    const plat::BaseFolder base(dir.path());
    MundoCoche m;
    TCoche* coche = m.Crear(1);
    coche->MejorVuelta = FantasmaDePrueba();
    coche->VueltaActual = FantasmaDePrueba();
    coche->VueltaActual.Piloto = "OTHER";
    ASSERT_TRUE(GrabarVueltaFantasma(*coche, "JOE-MONZA-HOY", nullptr, base));
    TDatosFantasma leida;
    ASSERT_TRUE(LeerVueltaFantasma("MONZA", "JOE-MONZA-HOY.zip", leida, nullptr, base));
    EXPECT_EQ(leida.Piloto, "JOE");
    EXPECT_EQ(leida.Fotogramas, coche->MejorVuelta.Fotogramas);
}

}  // namespace
