// The main form's creation and closing on a temporary base folder: their
// order, the dedicated server's number, what the creation decides alone.
#include "shell/crear_principal.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "platform/core/error_log.h"
#include "platform/core/instance_lock.h"
#include "shell/f_server.h"
#include "tests/shell/principal_fixture.h"

namespace {

// Either source is enough. The argument is compared whole and without regard to case: "-SERVERX"
// is not taken as a prefix match and "server" lacks the dash.
TEST(CrearPrincipal, DedicatedServerByArgumentOrSetting) {
    struct Caso {
        const char* argumento;
        bool clave, dedicado;
    } casos[] = {
        {"-server", false, true}, {"-SERVER", false, true}, {"-Server", true, true}, {"", true, true},
        {"", false, false},       {"-SERVERX", false, false}, {"server", false, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PideServidorDedicado(c.argumento, c.clave), c.dedicado) << c.argumento << " " << c.clave;
}

TEST(CrearPrincipal, VolumeVersionAndOffsets) {
    // Only the first element names std::pair; the type of the whole list is deduced from it. The
    // volume is held between 0 and 100, both included.
    for (auto [dado, esperado] : {std::pair{250, 100}, {-5, 0}, {0, 0}, {100, 100}, {95, 95}})
        EXPECT_EQ(VolumenGeneralAcotado(dado), esperado) << dado;
    // The number and the letter count together: 1.12 with "B" is still older than 1.12 with "C",
    // while 1.13 is newer and is no first run.
    EXPECT_FALSE(PrimeraEjecucionVersion(1.12, "C"));
    EXPECT_TRUE(PrimeraEjecucionVersion(1.11, "C"));
    EXPECT_TRUE(PrimeraEjecucionVersion(1.12, "B"));
    EXPECT_TRUE(PrimeraEjecucionVersion(0, "A"));
    EXPECT_FALSE(PrimeraEjecucionVersion(1.13, "C"));
    // The offsets match half the difference from 1032 x 797, cut toward zero: (1280 - 1032) / 2 =
    // 124, (768 - 797) / 2 = -14.5, so -14, and (1031 - 1032) / 2 gives 0. A height of 636 still
    // follows this with -80, but 634 and 600, which would give -81 and -98, both get -105.
    struct Caso {
        int ancho, alto, x, y;
    } casos[] = {{1024, 600, -4, -105}, {1280, 768, 124, -14}, {1032, 797, 0, 0}, {1031, 636, 0, -80},
                 {1031, 634, 0, -105}};
    for (const Caso& c : casos) {
        const plat::TPoint d = DesplazamientoMenus(c.ancho, c.alto);
        EXPECT_EQ(d.X, c.x) << c.ancho;
        EXPECT_EQ(d.Y, c.y) << c.alto;
    }
}

TEST(CrearPrincipal, SignatureIsAMachineDigestUnlessLinuxMode) {
    // The digest must be 32 lowercase hexadecimal digits and come out the same on a second call,
    // since a signature that changed between calls could not identify the machine.
    const std::string firma = CalcularFirmaDigital(false);
    EXPECT_EQ(firma.size(), 32u);
    EXPECT_EQ(firma.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(CalcularFirmaDigital(false), firma);
    EXPECT_EQ(CalcularFirmaDigital(true), "");
    EXPECT_EQ(CalcularDigestoEjecutable().size(), 32u);
}

TEST(ListaSonidos, FiftyTwoSlotsInOrderFoundByName) {
    TListaSonidos l;
    // Called twice on purpose: the second call must not add the names again, or the list would
    // hold 104 and the indices would no longer be unique.
    l.CrearRanuras();
    l.CrearRanuras();
    ASSERT_EQ(l.Nombres().size(), 52u);
    EXPECT_EQ(l.Nombres().front(), "Sirena");
    // Positions count from 0, so the last of the 52 slots is 51, and a name that is not in the
    // list gives -1.
    EXPECT_EQ(l.Indice("MOTORREMOTOS"), 27);
    EXPECT_EQ(l.Indice("Kers"), 47);
    EXPECT_EQ(l.Indice("Faster"), 51);
    EXPECT_EQ(l.Indice("Nada"), -1);
    // A mixer bound later gets the slots made so far, in order.
    struct Mezclador : TRanurasSonido {
        std::vector<std::string> hechas;
        void CrearRanura(const std::string& n) override { hechas.push_back(n); }
        void Detener(int) override {}
    } m;
    l.Enlazar(&m);
    // Because both orders are equal, an index found in the list names the same slot in the mixer,
    // whose Detener takes just that number.
    EXPECT_EQ(m.hechas, l.Nombres());
}

using CrearPrincipalTest = PrincipalTest;

TEST_F(CrearPrincipalTest, NormalCreationRunsEveryStepInOrderAndClosesInReverse) {
    TF_Principal& f = Arrancar();
    // The whole vector is compared, so a step added, dropped or moved makes the test fail. The
    // settings are read before the language, sound and skin steps, and the timer is the last step,
    // when the player's car and the network object already exist. ConsolaServidor is absent
    // because this is not a dedicated server.
    const std::vector<std::string> pasos = {"Digesto",       "Configuracion", "Instancia",    "Sonidos",
                                            "Idioma",        "Registro",      "Sonido",       "ModosPantalla",
                                            "Skin",          "Musica",        "CocheJugador", "Opciones",
                                            "ConexionRed",   "PantallaCompleta", "Disposicion", "Prioridad",
                                            "Desconectar",   "DXTimer"};
    EXPECT_EQ(f.PasosCreacion, pasos);
    EXPECT_TRUE(textos.empty());
    EXPECT_FALSE(EsServidorDedicado);
    EXPECT_EQ(f.SufijoInstancia, "");
    EXPECT_EQ(f.Caption(), "Brakkon");
    EXPECT_EQ(f.ListaSonidos.Nombres().size(), 52u);
    EXPECT_EQ(f.VolumenGeneral, 95);
    EXPECT_TRUE(f.ConfiguracionExistia);
    // The executable is hashed when first read, never by the start-up itself.
    EXPECT_FALSE(f.DigestoEjecutable.Calculado());
    // Asking for the size is itself the first read and triggers the hashing, so the two Calculado
    // checks must stay on either side of this line.
    EXPECT_EQ(f.DigestoEjecutable.size(), 32u);
    EXPECT_TRUE(f.DigestoEjecutable.Calculado());
    ASSERT_NE(f.CocheJugador, nullptr);
    EXPECT_EQ(f.CocheJugador->IDCoche, 0);
    EXPECT_TRUE(f.CocheJugador->Local);
    // The network object exists from the creation on, but stays inactive until a game connects.
    ASSERT_NE(f.ConexionRed, nullptr);
    EXPECT_FALSE(f.ConexionRed->Activa());
    EXPECT_EQ(f.Sesion->PrevisionMeteo, std::string(61, '\xFA'));
    EXPECT_EQ(f.PaletaValores[0], 0x008000);
    EXPECT_EQ(f.PaletaValores[255], 0x0000FF);
    EXPECT_EQ(f.PaletaMeteo[255], 0x800000);
    // The server console form is made only for a dedicated server, so code that runs in both modes
    // must expect this pointer to be null.
    EXPECT_EQ(F_Server, nullptr);
    EXPECT_TRUE(f.DXTimer.Enabled());

    f.Close();
    // The timer stops before anything is taken down, so no tick meets an object already gone. The
    // settings are saved while the player's car and the lists still exist, and the instance is
    // given up just before the program is told to end.
    const std::vector<std::string> cierre = {"DXTimer",    "AbandonarPartida", "Espera",    "Configuracion",
                                             "CocheJugador", "CircuitoActual", "ConexionRed", "ListaCoches",
                                             "Listas",     "Instancia",        "Terminar"};
    EXPECT_EQ(f.PasosCierre, cierre);
    EXPECT_TRUE(f.Cerrando);
    EXPECT_FALSE(f.DXTimer.Enabled());
    EXPECT_TRUE(plat::Application->Terminated());
    EXPECT_EQ(f.ConexionRed, nullptr);
    // A second request while closing changes nothing.
    f.Close();
    EXPECT_EQ(f.PasosCierre, cierre);
}

// A step of the closing that fails (leaving the game, saving the settings)
// is noted in the error log and the closing goes on to its end: the
// program always ends, and a later request is still refused.
TEST_F(CrearPrincipalTest, AStepOfTheClosingThatFailsIsNotedAndTheProgramEndsAllTheSame) {
    // Each failure pairs the step whose name must reach the log with the function that plants an
    // exception in a callback used by that step.
    struct Fallo {
        const char* paso;
        std::function<void(TF_Principal&)> preparar;
    };
    const Fallo fallos[] = {
        {"AbandonarPartida", [](TF_Principal& f) { f.Acciones.AbandonarPartida = [](int) { throw std::bad_alloc(); }; }},
        {"Configuracion",
         [](TF_Principal& f) { f.NombreJugadorActual = []() -> std::string { throw std::runtime_error("nombre"); }; }},
    };
    const std::vector<std::string> cierre = {"DXTimer",    "AbandonarPartida", "Espera",    "Configuracion",
                                             "CocheJugador", "CircuitoActual", "ConexionRed", "ListaCoches",
                                             "Listas",     "Instancia",        "Terminar"};
    // The recorded steps must equal those of a normal closing: the step that threw is still in the
    // list, and those after it have run.
    for (const Fallo& k : fallos) {
        TF_Principal& f = Arrancar();
        k.preparar(f);
        f.Close();
        EXPECT_EQ(f.PasosCierre, cierre) << k.paso;
        EXPECT_TRUE(plat::Application->Terminated()) << k.paso;
        EXPECT_EQ(f.ConexionRed, nullptr) << k.paso;
        // Both rounds use the same folder, so text from the first may still be in the log. Looking
        // for the name of the step, rather than for any text, keeps the second round meaningful.
        std::ifstream log(dir.path() / plat::kErrorLogName);
        std::stringstream leido;
        leido << log.rdbuf();
        EXPECT_NE(leido.str().find(k.paso), std::string::npos) << leido.str();
        f.Close();
        EXPECT_EQ(f.PasosCierre, cierre) << k.paso;
        // The next round creates a new main form, so the old one, the global that points to it and
        // the terminated flag must all be reset first.
        f.Free();
        F_Principal = nullptr;
        plat::Application->ResetTerminated();
    }
}

TEST_F(CrearPrincipalTest, DedicatedServerTakesTheFirstFreeNumberAndGivesItBack) {
    // Another server of this folder runs as 01.
    auto otro = plat::InstanceLock::TakeFirstFree(dir.path(), "ServidorDedicado");
    // The lock lasts as long as otro does, and otro lives to the end of the test, so 01 stays
    // taken during both the start and the closing below.
    ASSERT_TRUE(otro);
    TF_Principal& f = Arrancar("-server");
    EXPECT_TRUE(EsServidorDedicado);
    EXPECT_EQ(f.SufijoInstancia, "02");
    EXPECT_EQ(f.Caption(), "ZVK 02");
    EXPECT_EQ(plat::Application->Title(), "ZVK 02");
    ASSERT_NE(F_Server, nullptr);
    EXPECT_TRUE(F_Server->Visible());
    EXPECT_NE(std::find(f.PasosCreacion.begin(), f.PasosCreacion.end(), "ConsolaServidor"), f.PasosCreacion.end());
    EXPECT_FALSE(f.MenuCompacto);
    f.Close();
    // Number 02 is free again, 01 is still taken.
    auto siguiente = plat::InstanceLock::TakeFirstFree(dir.path(), "ServidorDedicado");
    ASSERT_TRUE(siguiente);
    // 02 proves both halves: had the closed server kept its lock the answer would be 03, and had
    // its closing released the other one it would be 01.
    EXPECT_EQ(siguiente->Suffix(), "02");
}

class PrimeraEjecucionTest : public PrincipalTest {
protected:
    // Written after the base set-up so that this is the settings file the form finds. The version
    // is one step older than 1.12C, and the volume is out of range to show that the limit is also
    // applied to a value read at the start.
    void SetUp() override {
        PrincipalTest::SetUp();
        dir.write("Brakkon.ini", "[Version]\r\nVersion=1.11\r\nSubVersion=C\r\n[Volumen]\r\nGeneral=250\r\n");
    }
};

TEST_F(PrimeraEjecucionTest, AnOlderVersionShowsTheNoticeAndForbidsConnecting) {
    TF_Principal& f = Arrancar();
    ASSERT_EQ(textos.size(), 1u);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the version; what follows it is left free.
    EXPECT_EQ(textos[0].rfind("Version 1.12C", 0), 0u) << textos[0];
    // The default passed is true, so a false result can come only from a value actually stored in
    // the settings.
    EXPECT_FALSE(f.IniConfiguracion->ReadBool("Configuracion", "PuedeConectar", true));
    EXPECT_EQ(f.VolumenGeneral, 100);
}

}  // namespace
