/*
 * Checks how the main form loads its options from Brakkon.ini, saves them back and reads them all
 * at start-up. Each test builds a Programa, which puts an optional ini file in a temporary base
 * folder and creates the game-creation dialog and the main form on it. The test then loads or
 * changes values, saves, and compares the controls, the file and the recorded messages. Calling
 * Crear again acts as a restart: the forms are new, the folder and the message list stay. The
 * instance suffix and the page control must be set before loading or saving, because they decide
 * which sections are used and whether game settings are touched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/comun/avisos.h"
#include "lang/textos_idioma.h"
#include "platform/core/paths.h"
#include "platform/forms/comctrls.h"
#include "shell/f_crear_partida.h"
#include "shell/f_server.h"
#include "shell/principal.h"
#include "tests/shell/avisos_anotados.h"
#include "tests/shell/graficos_skin_fixture.h"
#include "tests/support/support.h"

namespace {

// A base folder, the main form and the game-creation dialog on it.
class Programa {
public:
    // The ini file is written before the forms exist, so a run finds it from the start. An empty
    // text writes no file at all, which is the missing-file case and not an empty file.
    explicit Programa(const std::string& configuracion = "", const std::string& sufijo = "") : base_(dir.path()) {
        if (!configuracion.empty()) dir.write("Brakkon.ini", configuracion);
        Crear(sufijo);
    }
    ~Programa() {
        // The forms go here, in the destructor's body, while the base folder and the message list
        // they use are still alive.
        Cerrar();
        // This flag is global and loading can set it, so it is put back to keep one test from
        // making the next a dedicated server.
        EsServidorDedicado = false;
    }
    // A new run of the program on the same folder.
    void Crear(const std::string& sufijo) {
        // The old forms must go before new ones are made: closing the main form writes the skin
        // choice to the file, and the new run has to find it there.
        Cerrar();
        crear = new TF_CrearPartida(nullptr);
        F_CrearPartida = crear;
        principal = new TF_Principal(nullptr);
        principal->SufijoInstancia = sufijo;
        // The list belongs to Programa and not to the form, so messages from successive runs add
        // up in the same place.
        principal->AvisosConfiguracion = &avisos;
    }
    // Puts the main page control on a page ("ts_pista", "ts_Menu" ...).
    void Pagina(const std::string& nombre) {
        // The page control is made on the first call and reused after that, while each call adds a
        // sheet and makes it active. Without a call the form has no page set by the test.
        if (!paginas) {
            paginas = new plat::TPageControl(principal);
            paginas->SetName("PageControl");
        }
        auto* hoja = new plat::TTabSheet(principal);
        hoja->SetName(nombre);
        hoja->SetPageControl(paginas);
        paginas->SetActivePage(hoja);
    }
    std::string Fichero() const { return dir.read("Brakkon.ini"); }
    // Reads the file again on each call, so the result is a snapshot: take a new one after every
    // save.
    plat::IniFile EnDisco() const { return plat::IniFile(dir.path() / "Brakkon.ini"); }

    testsupport::TempDir dir;
    AvisosAnotados avisos;
    // Crear deletes this form and makes another, so a reference taken before the call is dead
    // afterwards and must be taken again.
    TF_Principal* principal = nullptr;
    TF_CrearPartida* crear = nullptr;
    plat::TPageControl* paginas = nullptr;

private:
    void Cerrar() {
        delete principal;
        delete crear;
        principal = nullptr;
        crear = nullptr;
        // The page control has the main form as its owner, so the pointer is dropped along with
        // the form and Pagina builds a new one for the next run.
        paginas = nullptr;
    }
    // Declared after dir so that it is built once the folder exists and released before the folder
    // is removed.
    plat::ScopedBase base_;
};

}  // namespace

// A missing file is a normal first start: loading succeeds, gives no message and creates nothing
// on disk. The defaults are spread over the main form, its controls and the creation dialog, so
// all three are looked at. Only the save makes the file.
TEST(CargarOpciones, AMissingFileGivesEveryDefaultAndTheFirstWriteMakesIt) {
    Programa p;
    TF_Principal& f = *p.principal;
    ASSERT_TRUE(f.CargarOpciones());
    EXPECT_FALSE(EsServidorDedicado);
    for (TBitCheckBox* b : {f.bcb_asincrono, f.bcb_multithread, f.bcb_hardware, f.bcb_do3D, f.bcb_alpha,
                            f.bcb_alphaosd, f.bcb_humo_transparente, f.bcb_sombras, f.bcb_derrapes, f.bcb_32bits,
                            f.bcb_humo, f.bcb_animaciones, f.bcb_himnos, f.bcb_sonidos_otros, f.bcb_musica_pista,
                            f.bcb_cpumeteorologia, f.bcb_ping, f.bcb_colisiones, f.bcb_estrategia, f.bcb_gasolina,
                            f.bcb_ruedas, f.bcb_simulacion})
        EXPECT_TRUE(b->Checked()) << b->Name();
    for (TBitCheckBox* b : {f.bcb_ServidorDedicado, f.bcb_repostar, f.bcb_MeteoAleatoria})
        EXPECT_FALSE(b->Checked()) << b->Name();
    EXPECT_EQ(f.DXTimer.Interval(), 15);
    EXPECT_EQ(f.TiempoEtiquetaVisible, 2000);
    EXPECT_EQ(f.AlphaLAG, 130);
    EXPECT_EQ(f.OSDParadasCada, 6);
    EXPECT_EQ(f.FicheroMotorRemotos, "MotorRemotos.wav");
    EXPECT_EQ(f.PrecisionFantasma, 90);
    EXPECT_EQ(f.PrecisionRepeticion, 60);
    EXPECT_EQ(f.LimiteJugadores, 32);
    EXPECT_EQ(f.MaxJugadores, 32);
    EXPECT_EQ(f.IndiceJoystick, -1);
    EXPECT_EQ(f.Teclas.Tecla[0], 117);  // Pause: F6
    EXPECT_EQ(f.Teclas.Boton[1], 8);    // Salir
    EXPECT_EQ(f.tb_vol_general->Position(), 95);
    EXPECT_EQ(f.tb_vol_himnos->Position(), 11);
    EXPECT_EQ(f.tb_cpumeteorologia->Position(), 8);
    EXPECT_EQ(f.tb_NivelIA->Position(), 100);
    EXPECT_EQ(p.crear->te_Puerto->Text(), "6500");
    EXPECT_TRUE(p.crear->bcb_Publicar->Checked());
    EXPECT_EQ(f.VueltasPractica, 250);
    EXPECT_EQ(f.TiempoPractica, 20);
    EXPECT_EQ(f.NumeroBots, 20);
    EXPECT_EQ(f.ModoJuego, 1);
    EXPECT_EQ(f.lv_NivelIA->Caption(), "100 %");
    // Shows that loading alone left no file behind, so the check after the save proves that the
    // save made it.
    EXPECT_FALSE(p.dir.path().empty() || std::filesystem::exists(p.dir.path() / "Brakkon.ini"));

    ASSERT_TRUE(f.GuardarConfiguracion());
    EXPECT_TRUE(std::filesystem::exists(p.dir.path() / "Brakkon.ini"));
    EXPECT_TRUE(p.avisos.textos.empty());
}

// The switches form a chain: hardware off also turns off 3D and both alpha boxes, while 3D off
// leaves hardware on. ASincrono=0 clears the thread box even with MultiThread=1 and disables it
// too; MultiThread=0 only clears it, so the user can still tick it again.
TEST(CargarOpciones, ChainedSwitchesAndTheSenderThreads) {
    struct Caso {
        const char* ini;
        bool hardware, do3d, alpha, multithread, multithreadActivo;
    };
    const Caso casos[] = {
        {"", true, true, true, true, true},
        {"[Pantalla]\r\nAceleracionHardware=0\r\n", false, false, false, true, true},
        {"[Pantalla]\r\ndo3D=0\r\n", true, false, false, true, true},
        {"[Conexiones]\r\nASincrono=0\r\nMultiThread=1\r\n", true, true, true, false, false},
        {"[Conexiones]\r\nMultiThread=0\r\n", true, true, true, false, true},
    };
    for (const Caso& c : casos) {
        Programa p(c.ini);
        TF_Principal& f = *p.principal;
        ASSERT_TRUE(f.CargarOpciones()) << c.ini;
        EXPECT_EQ(f.bcb_hardware->Checked(), c.hardware) << c.ini;
        EXPECT_EQ(f.bcb_do3D->Checked(), c.do3d) << c.ini;
        EXPECT_EQ(f.bcb_alpha->Checked(), c.alpha) << c.ini;
        EXPECT_EQ(f.bcb_alphaosd->Checked(), c.alpha) << c.ini;
        EXPECT_EQ(f.bcb_multithread->Checked(), c.multithread) << c.ini;
        EXPECT_EQ(f.bcb_multithread->Enabled(), c.multithreadActivo) << c.ini;
    }
}

// Either source is enough by itself. "-SERVERX" is refused, so the argument has to match as a
// whole and not just begin with the word. The global flag and the check box must agree afterwards.
TEST(CargarOpciones, DedicatedServerFromTheCommandLineOrTheFile) {
    struct Caso {
        const char* ini;
        const char* argumento;
        bool dedicado;
    };
    const Caso casos[] = {
        {"", "", false},
        {"", "-server", true},
        {"", "-SERVERX", false},
        {"[Conexiones]\r\nServidorDedicado=1\r\n", "", true},
    };
    for (const Caso& c : casos) {
        Programa p(c.ini);
        // Set before loading, because CargarOpciones is where the argument is looked at.
        p.principal->PrimerArgumento = c.argumento;
        ASSERT_TRUE(p.principal->CargarOpciones());
        EXPECT_EQ(EsServidorDedicado, c.dedicado) << c.ini << c.argumento;
        EXPECT_EQ(p.principal->bcb_ServidorDedicado->Checked(), c.dedicado);
    }
}

// MaxJugadores is held to LimiteJugadores: 40 becomes 32 under the default limit but stays 40 when
// the limit is 50. Minutes stop at 60, so 90 and 61 both give 60. A stored mode 2 loads as 1.
TEST(CargarOpciones, ClampsAndGameMode) {
    struct Caso {
        const char* perfil;
        // modoAntes is the mode the form holds before loading. In most rows it differs from the
        // expected mode, to show that loading assigned it; in the last row it must survive.
        int32_t maxJugadores, practica, carrera, modoAntes, modo;
    };
    const Caso casos[] = {
        {"", 32, 20, 1, 0, 1},
        {"[Conexiones]\r\nMaxJugadores=40\r\n[Perfil]\r\nMinutosPractica=90\r\nMinutosInicioCarrera=61\r\n", 32, 60,
         60, 1, 1},
        {"[Configuracion]\r\nLimiteJugadores=50\r\n[Conexiones]\r\nMaxJugadores=40\r\n", 40, 20, 1, 1, 1},
        {"[Perfil]\r\nModoJuego=0\r\n", 32, 20, 1, 1, 0},
        {"[Perfil]\r\nModoJuego=2\r\n", 32, 20, 1, 0, 1},
        {"[Perfil]\r\nModoJuego=7\r\n", 32, 20, 1, 3, 3},  // other values change nothing
    };
    for (const Caso& c : casos) {
        Programa p(c.perfil);
        TF_Principal& f = *p.principal;
        f.ModoJuego = c.modoAntes;
        ASSERT_TRUE(f.CargarOpciones()) << c.perfil;
        EXPECT_EQ(f.MaxJugadores, c.maxJugadores) << c.perfil;
        EXPECT_EQ(f.TiempoPractica, c.practica) << c.perfil;
        EXPECT_EQ(f.TiempoCarrera, c.carrera) << c.perfil;
        EXPECT_EQ(f.ModoJuego, c.modo) << c.perfil;
    }
}

TEST(CargarOpciones, ABadValueTakesItsOwnDefaultAndEveryOtherKeyIsRead) {
    // VerOSD comes before AlphaLluvia, which comes before Sonidos and the game settings.
    Programa p("[Pantalla]\r\nVerOSD=0\r\nAlphaLluvia=mucho\r\n[Sonidos]\r\nSonidos=0\r\n"
               "[Perfil]\r\nVueltasCarrera=9\r\n");
    TF_Principal& f = *p.principal;
    // 1 is neither the default nor a value from the file, so finding 70 afterwards proves that the
    // default was assigned and the field was not just left alone.
    f.AlphaLluvia = 1;
    // One bad value makes the whole load report false and gives a single m6, yet the keys after it
    // are still read: the sound switch and the 9 laps come through.
    EXPECT_FALSE(f.CargarOpciones());
    EXPECT_FALSE(f.VerOSD);
    EXPECT_EQ(f.AlphaLluvia, 70);
    EXPECT_FALSE(f.SonidosActivos);
    EXPECT_EQ(f.VueltasCarrera, 9);
    EXPECT_EQ(p.avisos.textos, std::vector<std::string>{Mensaje("m6")});
    // Saving then writes the user's own values back, not defaults over them.
    ASSERT_TRUE(f.GuardarConfiguracion());
    EXPECT_EQ(p.EnDisco().ReadInteger("Perfil", "VueltasCarrera", 0), 9);
    EXPECT_EQ(p.EnDisco().ReadString("Pantalla", "AlphaLluvia", ""), "mucho") << "a key the writer does not own";
}

TEST(CargarOpciones, AnUnreadableFileGivesTheReadErrorAndIsNeverWrittenOver) {
    // The padding is one long comment line, so the content is valid and only the size, 17 MB
    // against a limit of 16, stands in the way. The 9 laps at the top must not be picked up
    // either.
    const std::string grande = "[Perfil]\r\nVueltasCarrera=9\r\n" + std::string(17 * 1024 * 1024, ';');
    const struct {
        const char* caso;
        std::string contenido;  // empty: a folder under the file's name
        const char* porque;     // what the save message says stands in the way
    } casos[] = {{"over 16 MB", grande, "Brakkon.ini is larger than 16 MB"}, {"a folder", "", "Brakkon.ini cannot be read"}};
    for (const auto& c : casos) {
        Programa p;
        if (c.contenido.empty())
            std::filesystem::create_directory(p.dir.path() / "Brakkon.ini");
        else
            p.dir.write("Brakkon.ini", c.contenido);
        // Starts a new run, so the form under test is created with the large file or the folder
        // already in place.
        p.Crear("");
        TF_Principal& f = *p.principal;
        EXPECT_FALSE(f.CargarOpciones()) << c.caso;
        EXPECT_EQ(f.VueltasCarrera, 5) << c.caso;
        // After a failed read the form holds defaults, and a save would replace the user's file
        // with them. The save is therefore refused, and its message adds the reason after m7.
        EXPECT_FALSE(f.GuardarConfiguracion()) << c.caso;
        EXPECT_EQ(p.avisos.textos, (std::vector<std::string>{Mensaje("m6"), Mensaje("m7") + "\r\r" + c.porque}))
            << c.caso;
        // The folder case has no content to compare. For the large file an equal size shows that
        // nothing was written, without printing 17 MB when the check fails.
        if (!c.contenido.empty()) {
            EXPECT_EQ(p.Fichero().size(), c.contenido.size()) << c.caso;
        }
    }
}

// On the pages where a game may be set up or running, loading must not change that game. It still
// returns true there, but laps, collisions and address keep what the form had: 5 laps, the box as
// set below, and an empty address.
TEST(CargarOpciones, GameSettingsAreReadOnlyOnTheIntroOrMenuPage) {
    const char* ini = "[Perfil]\r\nVueltasCarrera=9\r\nColisiones=0\r\n[Conexiones]\r\nIP=10.0.0.1\r\n";
    for (const char* pagina : {"ts_intro", "ts_Menu", "ts_pista", "ts_Opciones"}) {
        Programa p(ini);
        TF_Principal& f = *p.principal;
        p.Pagina(pagina);
        // The file says 0, so the box ends up off on the two pages that read it and stays on
        // elsewhere.
        f.bcb_colisiones->SetChecked(true);  // the current game's setting
        ASSERT_TRUE(f.CargarOpciones());
        const bool lee = std::string(pagina) == "ts_intro" || std::string(pagina) == "ts_Menu";
        EXPECT_EQ(f.VueltasCarrera, lee ? 9 : 5) << pagina;
        EXPECT_EQ(f.bcb_colisiones->Checked(), !lee) << pagina;
        EXPECT_EQ(f.te_IP->Text(), lee ? "10.0.0.1" : "") << pagina;
    }
}

// The suffix is added to the section names, so laps go to Perfil02 and the address to
// Conexiones02. The player's name stays in the plain Perfil section, which all instances share.
TEST(GuardarConfiguracion, RoundTripOfADedicatedServerInItsOwnSections) {
    Programa p("", "02");
    TF_Principal& f = *p.principal;
    ASSERT_TRUE(f.CargarOpciones());
    // Saving asks these two callbacks for the names, so the test needs no loaded player or
    // circuit.
    f.NombreJugadorActual = [] { return std::string("Ana"); };
    f.NombreCircuitoActual = [] { return std::string("Brakkonring"); };
    f.VueltasCarrera = 12;
    f.TiempoPractica = 45;
    f.bcb_repostar->SetChecked(true);
    f.tb_NivelIA->SetPosition(77);
    f.tb_ValorMeteo->SetPosition(100);
    f.te_IP->SetText("192.168.1.5");
    f.te_Equipo->SetText("Rojos");
    p.crear->te_Puerto->SetText("7000");
    p.crear->te_Comentario->SetText("  hola  ");
    p.crear->bcb_PorVotacion->SetChecked(true);
    f.ListaCategoriasBots = {"f1", "gp2"};
    // The category is stored by name and not by index: index 1 writes "gp2".
    f.IndiceCategoriaBots = 1;
    f.ModoJuego = 3;  // a replay is saved as a race
    ASSERT_TRUE(f.GuardarConfiguracion());

    const plat::IniFile d = p.EnDisco();
    EXPECT_EQ(d.ReadString("Perfil", "NombreJugador", ""), "Ana");
    EXPECT_EQ(d.ReadString("Perfil02", "NombreCircuito", ""), "Brakkonring");
    EXPECT_EQ(d.ReadInteger("Perfil02", "VueltasCarrera", 0), 12);
    // Reading the suffixed section is not enough; the plain one must also lack the key, or an
    // instance would overwrite the settings of the ordinary program.
    EXPECT_FALSE(d.ValueExists("Perfil", "VueltasCarrera"));
    EXPECT_EQ(d.ReadString("Conexiones02", "IP", ""), "192.168.1.5");
    EXPECT_FALSE(d.ValueExists("Conexiones", "IP"));
    EXPECT_EQ(d.ReadString("Conexiones02", "Comentario", ""), "hola");
    EXPECT_EQ(d.ReadString("Perfil02", "CategoriaBots", ""), "gp2");
    EXPECT_EQ(d.ReadInteger("Perfil02", "ModoJuego", -1), 1);
    EXPECT_NE(p.Fichero().find("Version=1.12\r\n"), std::string::npos);
    EXPECT_EQ(d.ReadString("Version", "SubVersion", ""), "C");

    // With new forms the values below can only have come from the file, not from controls that
    // were still filled.
    p.Crear("02");
    TF_Principal& g = *p.principal;
    ASSERT_TRUE(g.CargarOpciones());
    EXPECT_EQ(g.VueltasCarrera, 12);
    EXPECT_EQ(g.TiempoPractica, 45);
    EXPECT_TRUE(g.bcb_repostar->Checked());
    EXPECT_EQ(g.tb_NivelIA->Position(), 77);
    EXPECT_EQ(g.tb_ValorMeteo->Position(), 100);
    EXPECT_EQ(g.l_ValorMeteo->Caption(), "79 %");
    EXPECT_EQ(g.te_IP->Text(), "192.168.1.5");
    EXPECT_EQ(g.te_Equipo->Text(), "Rojos");
    // One stored team name fills the field in both forms, though it was typed only in the main
    // one.
    EXPECT_EQ(p.crear->te_Equipo->Text(), "Rojos");
    EXPECT_EQ(p.crear->te_Puerto->Text(), "7000");
    EXPECT_TRUE(p.crear->bcb_PorVotacion->Checked());

    // Another instance number sees none of it.
    p.Crear("03");
    // Instance 03 has no sections of its own, so it gets the defaults, 5 laps and no address, and
    // does not fall back on those of 02.
    ASSERT_TRUE(p.principal->CargarOpciones());
    EXPECT_EQ(p.principal->VueltasCarrera, 5);
    EXPECT_EQ(p.principal->te_IP->Text(), "");
}

TEST(GuardarConfiguracion, EachSaveWritesItsOwnKeysIntoTheFileAsItIsNow) {
    Programa p;
    // Two dedicated servers on the same folder, each started before the other saved.
    TF_Principal& primero = *p.principal;
    primero.SufijoInstancia = "01";
    // Declared after p, so it is destroyed first, while the base folder and the message list still
    // exist.
    TF_Principal segundo(nullptr);
    segundo.SufijoInstancia = "02";
    segundo.AvisosConfiguracion = &p.avisos;
    ASSERT_TRUE(primero.CargarOpciones());
    ASSERT_TRUE(segundo.CargarOpciones());
    primero.VueltasCarrera = 11;
    segundo.VueltasCarrera = 22;
    ASSERT_TRUE(primero.GuardarConfiguracion());
    // The user edits the file by hand while both run.
    p.dir.write("Brakkon.ini", p.Fichero() + "[Editor]\r\nRejilla=1\r\n");
    // This form loaded its options before Perfil01 and Editor were in the file. Writing back what
    // it read then would lose both, so the save has to merge its own keys into the present
    // content: 11, 22 and the editor's 1 all remain.
    ASSERT_TRUE(segundo.GuardarConfiguracion());
    const plat::IniFile d = p.EnDisco();
    EXPECT_EQ(d.ReadInteger("Perfil01", "VueltasCarrera", 0), 11);
    EXPECT_EQ(d.ReadInteger("Perfil02", "VueltasCarrera", 0), 22);
    EXPECT_EQ(d.ReadInteger("Editor", "Rejilla", 0), 1);
}

TEST(GuardarConfiguracion, OnTheRacePageNothingIsWritten) {
    Programa p("[Perfil]\r\nVueltasCarrera=3\r\n");
    TF_Principal& f = *p.principal;
    p.Pagina("ts_pista");
    f.VueltasCarrera = 40;
    // Skipping the save counts as success, so the caller sees no error. The file is compared as a
    // whole text, which would also show a mere rewrite in another layout.
    EXPECT_TRUE(f.GuardarConfiguracion());
    EXPECT_EQ(p.Fichero(), "[Perfil]\r\nVueltasCarrera=3\r\n");
}

// The port must be a number as a whole, with blanks around it allowed: " 7001 " gives 7001, while
// "66a" is not cut to 66 but replaced by 6500, as are "abc" and the empty text. Modes 0 and 1 are
// written as they are, 2 and 3 as 1, and 4 writes no key.
TEST(GuardarConfiguracion, PortTextAndGameModeValues) {
    struct Caso {
        const char* puerto;
        int32_t modo;
        int32_t puertoEscrito;
        const char* modoEscrito;  // nullptr: not written
    };
    const Caso casos[] = {
        {"6600", 0, 6600, "0"}, {"abc", 1, 6500, "1"}, {"", 2, 6500, "1"}, {" 7001 ", 3, 7001, "1"}, {"66a", 4, 6500, nullptr},
    };
    for (const Caso& c : casos) {
        Programa p;
        TF_Principal& f = *p.principal;
        p.crear->te_Puerto->SetText(c.puerto);
        f.ModoJuego = c.modo;
        ASSERT_TRUE(f.GuardarConfiguracion());
        const plat::IniFile d = p.EnDisco();
        // The fallback of 0 matches no expected port, so a missing key fails the check.
        EXPECT_EQ(d.ReadInteger("Conexiones", "Puerto2", 0), c.puertoEscrito) << c.puerto;
        EXPECT_EQ(d.ValueExists("Perfil", "ModoJuego"), c.modoEscrito != nullptr) << c.modo;
        if (c.modoEscrito) {
            EXPECT_EQ(d.ReadString("Perfil", "ModoJuego", ""), c.modoEscrito);
        }
    }
}

// On a dedicated server the banner comes from the console window even when the creation dialog
// holds another text. The console's e_Puerto2 field is stored under the key Puerto3.
TEST(GuardarConfiguracion, ADedicatedServerStoresItsConsoleBannerAndSecondPort) {
    Programa p;
    TF_Principal& f = *p.principal;
    TF_Server consola(nullptr);
    F_Server = &consola;
    EsServidorDedicado = true;
    p.crear->te_Banner->SetText("del dialogo");
    consola.e_banner->SetText("de la consola");
    consola.e_Puerto2->SetText("6501");
    ASSERT_TRUE(f.GuardarConfiguracion());
    // The console is a local object, so the global pointer is cleared before it goes out of scope.
    F_Server = nullptr;
    const plat::IniFile d = p.EnDisco();
    EXPECT_EQ(d.ReadString("Conexiones", "Publicidad", ""), "de la consola");
    EXPECT_EQ(d.ReadString("Conexiones", "Puerto3", ""), "6501");
}

TEST(GuardarConfiguracion, AFileThatCannotBeWrittenGivesTheWriteError) {
    Programa p;
    // A folder where the file should be: the write fails and nothing is lost.
    std::filesystem::create_directory(p.dir.path() / "Brakkon.ini");
    // No load came before this save, so the refusal comes from the save's own look at the file and
    // not from an earlier failed read.
    EXPECT_FALSE(p.principal->GuardarConfiguracion());
    EXPECT_EQ(p.avisos.textos, std::vector<std::string>{Mensaje("m7") + "\r\rBrakkon.ini cannot be read"});
}

// Start-up has to cover each group in one call: 20000 for TiempoLag is held to 9999, and Skin=AZUL
// finds azul.ini whatever the case. From then on the name in use is the file's, while the label
// shows the Nombre from inside it.
TEST(ArrancarConfiguracion, StartUpReadsEverythingAndClosingKeepsTheSkinChoice) {
    Programa p("[Pantalla]\r\nPantallaCompleta=0\r\n[Fisica]\r\nv_Giro=44\r\n[Conexiones]\r\nTiempoLag=20000\r\n"
               "[Configuracion]\r\nSkin=AZUL\r\n[Perfil]\r\nVueltasCarrera=8\r\n");
    p.dir.write("Skins/azul.ini", "[Datos]\r\nVersion=2\r\nNombre=Azul\r\n[Marchas]\r\nNumeroMarchas=5\r\n");
    // The skin's images must be in the base folder before start-up, which loads the skin along
    // with the options.
    pruebas::EscribirGraficosSkin(plat::BaseFolder(p.dir.path()));
    TF_Principal& f = *p.principal;
    f.ArrancarConfiguracion();
    EXPECT_EQ(f.VueltasCarrera, 8);
    EXPECT_EQ(f.Fisica.Giro, 44);
    EXPECT_EQ(f.Lag.TiempoLag, 9999);
    EXPECT_EQ(f.Skin->NombreActual(), "azul");
    EXPECT_EQ(f.Skin->Marchas.NumeroMarchas, 5);
    EXPECT_EQ(f.l_skin->Caption(), " Azul ");
    EXPECT_FALSE(f.Pantalla->PantallaCompleta());
    EXPECT_TRUE(f.Pantalla->SuperficiesValidas);
    EXPECT_TRUE(p.avisos.textos.empty());

    // The skin's name goes to the file when the form closes.
    p.Crear("");
    // Crear closed the first form before making the second, and that close wrote "azul" over the
    // "AZUL" typed in the file.
    EXPECT_EQ(p.EnDisco().ReadString("Configuracion", "Skin", ""), "azul");
}
