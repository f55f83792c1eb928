// The AI-lap recording: the refusals before the drive, the set-up the car
// takes from the ghost lap, and how the drive ends (file written, nothing
// written, the old file kept) with the session's switches put back.
#include "editor/grabacion_ia.h"

#include <gtest/gtest.h>

#include "engine/vueltas/cifrar_fichero.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "platform/core/clock.h"
#include "tests/engine/circuito_carpeta.h"
#include "tests/engine/limite_escritura.h"
#include "tests/engine/vueltas_prueba.h"

namespace {

// Lays out a Monza folder on disk with four ghosts: buena is usable, and the other three each
// break one rule (precision, circuit, file version), so a test picks its refusal by file name.
class GrabacionIA : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta.Imagen(1024, 768, "Circuito.jpg", "Monza");
        carpeta.Escribir("Info.ini", "[Datos]\r\nFichero=Circuito.jpg\r\n", "Monza");
        Fantasma("buena", 120);
        Fantasma("precisa", 121);
        Fantasma("otra", 90, "IMOLA");
        // A ghost of another circuit lying in this circuit's folder.
        std::filesystem::rename(base().PathFor("VueltasFantasma/IMOLA/otra.zip"),
                                base().PathFor("VueltasFantasma/MONZA/otra.zip"));
        // A file of an older ghost version.
        std::string vieja = ImagenVueltaFantasma(FantasmaDePrueba());
        // The version is changed while the image is still plain text, so this has to come before
        // CifrarFichero. Both strings have five characters, which leaves the rest of the image
        // where it was. If the mark were not found, replace would throw instead of leaving a good
        // ghost behind.
        vieja.replace(vieja.find("vf2.5"), 5, "vf2.3");
        CifrarFichero(vieja);
        carpeta.dir.write("VueltasFantasma/MONZA/vieja.zip", vieja);
    }
    const plat::BaseFolder& base() const { return carpeta.entorno.Base; }
    // Saves under VueltasFantasma in the folder of the ghost's own Circuito, which is why the
    // IMOLA one has to be moved afterwards. A failed ASSERT leaves just this helper: SetUp goes
    // on, with the test already marked as failed.
    void Fantasma(const std::string& nombre, int precision, const std::string& circuito = "MONZA") {
        TDatosFantasma f = FantasmaDePrueba();
        f.Circuito = circuito;
        f.Precision = static_cast<int16_t>(precision);
        ASSERT_TRUE(GrabarVueltaFantasma(f, nombre, &avisos, base()));
    }
    // With buena.zip this request is accepted as it stands, so a case needs to change only the
    // field it is about.
    TSolicitudIA Solicitud(const std::string& fantasma) {
        TSolicitudIA s;
        s.Nombre = "linea";
        s.Fantasma = fantasma;
        s.Carpeta = "Monza";
        s.Base = base();
        return s;
    }

    CarpetaCircuito carpeta;
    AvisosGuionados avisos;
    // The drive's session starts on the test's clock: its start's wait is
    // the clock's, not the wall's.
    plat::FakeClock reloj;
    // Declared after reloj because members are built in order and destroyed in reverse: the scope
    // has to end before the clock it uses goes away.
    plat::ScopedClock usarReloj{reloj};
};

// The first two cases break two rules at once to pin the order: an unsaved circuit is reported
// before the empty name, and an empty name before the absent ghost.
TEST_F(GrabacionIA, RefusalsComeInOrder) {
    struct Caso {
        const char* que;
        TSolicitudIA s;
        const char* clave;
        const char* extra;
    };
    auto con = [this](auto cambiar) {
        TSolicitudIA s = Solicitud("buena.zip");
        cambiar(s);
        return s;
    };
    const Caso casos[] = {
        {"unsaved", con([](TSolicitudIA& s) { s.CircuitoGrabado = false, s.Nombre = ""; }), "m289", ""},
        {"no name", con([](TSolicitudIA& s) { s.Nombre = "", s.Fantasma = ""; }), "m290", ""},
        {"a path as name", con([](TSolicitudIA& s) { s.Nombre = "../fuera"; }), "m290", ""},
        {"a folder in the name", con([](TSolicitudIA& s) { s.Nombre = "a/b"; }), "m290", ""},
        {"no ghost", con([](TSolicitudIA& s) { s.Fantasma = ""; }), "m291", ""},
        {"missing ghost", con([](TSolicitudIA& s) { s.Fantasma = "no_hay.zip"; }), "m294", ""},
        {"vf2.3", con([](TSolicitudIA& s) { s.Fantasma = "vieja.zip"; }), "m294", ""},
        {"other circuit", con([](TSolicitudIA& s) { s.Fantasma = "otra.zip"; }), "m292", ""},
        {"precision 121", con([](TSolicitudIA& s) { s.Fantasma = "precisa.zip"; }), "m293", "121"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TDatosFantasma f;
        const auto r = ComprobarGrabacionIA(c.s, f);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(std::make_pair(r->Clave, r->Extra), std::make_pair(std::string(c.clave), std::string(c.extra)));
    }
    // An accepted request also hands back the ghost it read, which FinGrabacion relies on.
    // Together with the 121 case above, 120 fixes the precision limit from both sides.
    TDatosFantasma f;
    EXPECT_FALSE(ComprobarGrabacionIA(Solicitud("buena.zip"), f).has_value()) << "precision 120 is accepted";
    EXPECT_EQ(f.Precision, 120);
    EXPECT_EQ(f.Fotogramas.size(), 5u);
}

TEST_F(GrabacionIA, SetUpFromTheGhostText) {
    struct Caso {
        const char* texto;
        int relacion, direccion, abs, traccion;
    };
    // The text is read in groups of three characters. The first group is taken as it is; the next
    // three fit 64 - 63 * v / 100, rounded: 064 gives 23.68, so 24, and 032 gives 43.84, so 44. A
    // missing or unreadable group counts as 0, hence 64, as the empty text and 0x1 show. Digits
    // after the fourth group have no effect on these fields.
    for (const Caso& c : {Caso{"077050000100", 77, 32, 64, 1}, Caso{"050064032040100050", 50, 24, 44, 39},
                          Caso{"", 0, 64, 64, 64}, Caso{"0x1050", 0, 32, 64, 64}}) {
        SCOPED_TRACE(c.texto);
        const TSetUpIA s = SetUpDesdeFantasma(c.texto);
        EXPECT_EQ(std::make_tuple(s.Relacion, s.Direccion, s.ABS, s.Traccion),
                  std::make_tuple(c.relacion, c.direccion, c.abs, c.traccion));
    }
}

class FinGrabacion : public GrabacionIA {
protected:
    // The base SetUp runs first because the ghost has to be on disk before it can be checked and
    // loaded here.
    void SetUp() override {
        GrabacionIA::SetUp();
        circuito = carpeta.Cargar("Monza");
        sesion = std::make_unique<TSesionGrabacionIA>(*circuito);
        sesion->Grabacion = &grabacion;
        sesion->EntornoCircuito = carpeta.entorno;
        // These values are the opposite of, or differ from, what the drive sets, so both the
        // change at the start and the return at the end can be seen.
        sesion->ModoJuego = 0;
        sesion->Opciones.Gasolina = true;
        sesion->Opciones.Ruedas = true;
        sesion->Opciones.Simulacion = false;
        sesion->Pantalla.PrecisionFantasma = 45;
        ASSERT_FALSE(ComprobarGrabacionIA(Solicitud("buena.zip"), fantasma).has_value());
        // The loaded header is kept, but the lap becomes 30 frames along y = 100, from x = 100 to
        // x = 680. The pit-line tests depend on this spacing of 20.
        fantasma.Fotogramas.clear();
        for (int i = 0; i < 30; ++i) fantasma.Fotogramas.push_back(FotogramaEn(100 + 20 * i, 100));
    }
    TCoche& Empezar() {
        return grabacion.Empezar(*sesion, fantasma, "Monza", "linea", "ana", base());
    }
    // Declared before sesion, which is built on it, so that the circuit is destroyed after the
    // session.
    std::unique_ptr<TCircuito> circuito;
    std::unique_ptr<TSesionGrabacionIA> sesion;
    TGrabacionIA grabacion;
    TDatosFantasma fantasma;
};

TEST_F(FinGrabacion, TheDriveSetsTheSessionUpAndPutsItBack) {
    TCoche& coche = Empezar();
    EXPECT_EQ(coche.IDCoche, 1);
    EXPECT_EQ(coche.Nombre, "ANA");
    EXPECT_FALSE(coche.Bot);
    EXPECT_EQ(sesion->CocheJugador, &coche);
    // The same four numbers as the second text in SetUpFromTheGhostText.
    EXPECT_EQ(std::make_tuple(coche.SetUpRelacion, coche.SetUpDireccion, coche.SetUpABS, coche.SetUpTraccion),
              std::make_tuple(50, 24, 44, 39));
    EXPECT_TRUE(sesion->GrabandoIA);
    EXPECT_EQ(sesion->EstadoGrabacionIA, 1);
    EXPECT_EQ(sesion->ModoJuego, 1);
    EXPECT_FALSE(sesion->Opciones.Gasolina);
    EXPECT_FALSE(sesion->Opciones.Ruedas);
    EXPECT_TRUE(sesion->Opciones.Simulacion);
    EXPECT_EQ(sesion->Pantalla.PrecisionFantasma, 120);
    // A circuit made since the catalogue was built joins it.
    ASSERT_EQ(sesion->ListaCircuitos, std::vector<std::string>{"Monza"});
    EXPECT_EQ(sesion->CircuitoElegido, 0);

    // No pit frame was noted, so nothing is written, yet the switches still have to come back.
    EXPECT_EQ(grabacion.Terminar(), "m286");
    EXPECT_FALSE(sesion->GrabandoIA);
    EXPECT_EQ(sesion->ModoJuego, 0);
    EXPECT_TRUE(sesion->Opciones.Gasolina);
    EXPECT_TRUE(sesion->Opciones.Ruedas);
    EXPECT_FALSE(sesion->Opciones.Simulacion);
    EXPECT_EQ(sesion->Pantalla.PrecisionFantasma, 45);
}

TEST_F(FinGrabacion, OnlyACompletePitLineIsWritten) {
    struct Caso {
        int estado;
        int fotogramas;
        const char* clave;
    };
    // State 4 alone is not enough: without frames it ends like the unfinished states. Just the
    // last case has both.
    for (const Caso& c : {Caso{1, 0, "m286"}, Caso{2, 8, "m286"}, Caso{3, 8, "m286"}, Caso{4, 0, "m286"},
                          Caso{4, 8, "m287"}}) {
        SCOPED_TRACE(c.estado);
        // Removes what an earlier case may have left, so that the exists check speaks for this
        // case.
        std::filesystem::remove(base().PathFor("Circuitos/Monza/linea.iab"));
        EXPECT_EQ(Empezar().IDCoche, 1);
        // What the car step does at the lines, and the frames it hands over.
        sesion->EstadoGrabacionIA = c.estado;
        for (int i = 0; i < c.fotogramas; ++i) sesion->AnotarFotogramaIA(FotogramaEn(100 + 20 * i, 300));
        // Asking for the write just leaves it pending; Terminar does the work and returns the
        // message key.
        sesion->GrabarIA();
        EXPECT_TRUE(grabacion.Pendiente()) << "the drive ends after the tick, not inside the car step";
        EXPECT_TRUE(sesion->GrabandoIA);
        EXPECT_EQ(grabacion.Terminar(), c.clave);
        const bool escrito = std::string(c.clave) == "m287";
        EXPECT_EQ(std::filesystem::exists(base().PathFor("Circuitos/Monza/linea.iab")), escrito);
        if (!escrito) continue;
        TDatosIA leida;
        ASSERT_TRUE(LeerVueltaIA("Monza", "linea.iab", leida, base()));
        EXPECT_EQ(leida.Trazada.size(), 30u);
        EXPECT_EQ(leida.TrazadaBoxes.size(), 8u);
        // The pit frames run from x = 100 to x = 240 at y = 300. The nearest lap frames have the
        // same x, so the line joins the lap at 0 and at (240 - 100) / 20 = 7.
        EXPECT_EQ(std::make_pair(int(leida.IndiceEntradaBoxes), int(leida.IndiceSalidaBoxes)), std::make_pair(0, 7));
        EXPECT_EQ(leida.Circuito, "MONZA");
    }
}

TEST_F(FinGrabacion, AFailedWriteKeepsTheOldFile) {
    carpeta.Escribir("linea.iab", "viejo", "Monza");
    Empezar();
    sesion->EstadoGrabacionIA = 4;
    for (int i = 0; i < 8; ++i) sesion->AnotarFotogramaIA(FotogramaEn(100 + 20 * i, 300));
    {
        // State 4 with eight frames would give m287, so the limit is what turns it into m288. The
        // block lifts the limit before the old file is read back.
        LimiteEscritura limite(100);
        EXPECT_EQ(grabacion.Terminar(), "m288");
    }
    EXPECT_EQ(carpeta.Leer("linea.iab", "Monza"), "viejo");
}

TEST(UnionTrazadas, TheFirstOfEquallyNearFramesWins) {
    TListaFotogramas trazada;
    for (int i = 0; i < 30; ++i) trazada.push_back(FotogramaEn(100 * i, 0));
    // Exactly on frame 17, and as near to 17 as to 18 for the last.
    EXPECT_EQ(IndiceTrazadaMasCercana(trazada, FotogramaEn(1700, 0)), 17);
    // Frames lie 100 apart: 1750 is 50 from both neighbours and the lower index wins, while 1751
    // is 51 from frame 17 and 49 from frame 18.
    EXPECT_EQ(IndiceTrazadaMasCercana(trazada, FotogramaEn(1750, 0)), 17);
    EXPECT_EQ(IndiceTrazadaMasCercana(trazada, FotogramaEn(1751, 0)), 18);
}

}  // namespace
