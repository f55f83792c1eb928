/*
 * Checks how a new profile gets its name, from the cleaning of the typed text to the profile file
 * on disk and the edit box that starts it all when it loses the focus. The fixture replaces the
 * web request, the registration page, the created notice and the message box with recorders, and
 * the box plays back a script of button answers. A test sets that script first, then runs the
 * creation, and last compares the recorded calls with the files found in the test folder.
 */
#include "menus/nombre_jugador.h"

#include <gtest/gtest.h>

#include "menus/textos_menus.h"
#include "platform/core/clock.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/driver.h"
#include "platform/forms/forms.h"
#include "platform/input/vk.h"
#include "platform/core/ini_file.h"
#include "tests/menus/coche_menus.h"

TEST(RevisarNombre, CleansAndRefusesNames) {
    const TTextosMenus& t = TextosMenus();
    struct Caso {
        const char* tecleado;
        const char* nombre;
        std::string rechazo;
    };
    // Cleaning comes before the checks, so the checks see the cleaned name: "cp/u" loses its slash
    // and is refused as cpu, and "?a?" counts as one letter although three were typed. Blanks are
    // dropped, while "-" and "." turn into "_", which makes " Jo-se.M " into "Jo_se_M".
    const Caso casos[] = {
        {" Jo-se.M ", "Jo_se_M", ""},
        {"a", "a", t.NombreCorto},
        {"?a?", "a", t.NombreCorto},
        {"CPU", "CPU", t.NoPuedeUsar + " cpu."},
        {"Error", "Error", t.NoPuedeUsar + " error."},
        {"PRIVADO", "PRIVADO", t.NoPuedeUsar + " PRIVADO"},
        {"cp/u", "cpu", t.NoPuedeUsar + " cpu."},
        // Only letters, digits and "_" survive, ten at most.
        {"a\\b%c#d=e$f@g", "abcdefg", ""},
        {"Jos\xE9\xC7\xC7\xAC|x", "Josx", ""},
        {"Alejandro_Fernandez", "Alejandro_", ""},
        {"..\\..", "____", ""},
        {"\t\r\n", "", t.NombreCorto},
    };
    for (const Caso& k : casos) {
        const NombreRevisado r = RevisarNombre(k.tecleado);
        // A refused name still comes back cleaned, so both fields are compared in accepted and
        // refused cases alike.
        EXPECT_EQ(r.Nombre, k.nombre) << k.tecleado;
        EXPECT_EQ(r.Rechazo, k.rechazo) << k.tecleado;
    }
}

namespace {

struct Alta : ::testing::Test, MundoMenus {
    AltaPerfil alta;
    std::vector<std::string> peticiones, registros, creados;
    std::string respuesta;
    TCoche* perfil = nullptr;

    void SetUp() override {
        alta.Contexto = ctx;
        alta.URLBase = "http://127.0.0.1:8080/zvk/";
        alta.URLSitio = "http://127.0.0.1:8080";
        alta.CodigoIdioma = "es";
        // The reply is read when the request is made, so a test may change it after SetUp.
        alta.PeticionWeb = [this](const std::string& d) {
            peticiones.push_back(d);
            return respuesta;
        };
        alta.AbrirRegistro = [this](const std::string& d) { registros.push_back(d); };
        alta.PerfilCreado = [this](const std::string& n) { creados.push_back(n); };
        perfil = Coche("", false, true, 0);
    }
    // Answers the questions in turn with the given buttons.
    void Respuestas(std::vector<int> botones) {
        // A new script replaces what was left of the former one, so unused answers cannot leak
        // into the next case. The recorded questions and button shapes are kept.
        guion = std::move(botones);
        alta.Contexto.Avisos = &respondedor;
    }
    struct Respondedor : TAvisos {
        Alta* a;
        // Stores the pointer and nothing more, because the fixture's script and question lists are
        // declared further down and are not constructed yet at this point.
        explicit Respondedor(Alta* x) : a(x) {}
        int MostrarMensaje(const std::string& t, const std::string& b1, const std::string& b2,
                           const std::string& b3) override {
            a->preguntas.push_back(t);
            // Which of the box's three places hold a button ("1-3": a yes/no pair).
            a->formas.push_back(std::string(b1.empty() ? "-" : "1") + (b2.empty() ? "-" : "2") + (b3.empty() ? "-" : "3"));
            // With the script used up the first button is pressed, so an unexpected extra question
            // shows in the recorded lists and not as a failure here.
            if (a->guion.empty()) return 1;
            const int b = a->guion.front();
            a->guion.erase(a->guion.begin());
            return b;
        }
    } respondedor{this};
    std::vector<int> guion;
    std::vector<std::string> preguntas, formas;
    bool Existe(const std::string& rel) const { return std::filesystem::exists(dir.path() / rel); }
};

}  // namespace

TEST_F(Alta, ARefusedNameLeavesNoTrace) {
    Respuestas({});
    // One name for each kind of refusal: a reserved word, one too short after cleaning, and
    // "Privado", which is caught whatever its case. The empty result is how the caller learns that
    // no profile was made.
    for (const char* n : {"cpu", "?a?", "Privado"}) EXPECT_EQ(CrearPerfilConNombre(*perfil, n, alta), "") << n;
    EXPECT_FALSE(Existe("Jugadores"));
    EXPECT_TRUE(peticiones.empty());
    EXPECT_TRUE(creados.empty());
    // Each refusal is a notice with its one button in the middle.
    EXPECT_EQ(formas, std::vector<std::string>(3, "-2-"));
}

TEST_F(Alta, SkippingTheWebCheckMakesTheProfileAtOnce) {
    Respuestas({3});
    // The cleaned name is put in upper case for the result, the file and the notice alike.
    EXPECT_EQ(CrearPerfilConNombre(*perfil, " Jo-se.M ", alta), "JO_SE_M");
    EXPECT_TRUE(peticiones.empty());
    EXPECT_TRUE(Existe("Jugadores/JO_SE_M.ini"));
    EXPECT_EQ(creados, std::vector<std::string>{"JO_SE_M"});
    // The offer of the web check is a yes/no pair, "no" its third button.
    EXPECT_EQ(formas, std::vector<std::string>{"1-3"});
    // Every group was written: the new file holds the defaults.
    plat::IniFile ini(dir.path() / "Jugadores/JO_SE_M.ini");
    // The initials are the first three characters of the finished name, the underscore included.
    EXPECT_EQ(ini.ReadString("Perfil", "Siglas", ""), "JO_");
    EXPECT_EQ(ini.ReadString("Perfil", "TeclaReiniciar", ""), "120");
    EXPECT_EQ(ini.ReadString("Perfil", "SonidoMotor", ""), "Motor.wav");
}

TEST_F(Alta, TheWebCheckBranches) {
    struct Caso {
        const char* que;
        std::string respuesta;
        std::vector<int> botones;
        bool creado;
        size_t registros;
    };
    // The first answer accepts the web check and the second settles what follows it. "OOKK"
    // anywhere in the reply means the name is taken, hence the padded first case. An empty reply
    // makes the profile but opens no registration page, even though its second answer is the same
    // 1 that opens one after "libre".
    const Caso casos[] = {
        {"taken, go on", "xxOOKKxx", {1, 1}, true, 0},
        {"taken, give up", "OOKK", {1, 3}, false, 0},
        {"free, register", "libre", {1, 1}, true, 1},
        {"free, no registration", "libre", {1, 3}, true, 0},
        {"no reply counts as free", "", {1, 1}, true, 0},
    };
    int n = 0;
    for (const Caso& k : casos) {
        peticiones.clear();
        registros.clear();
        creados.clear();
        respuesta = k.respuesta;
        Respuestas(k.botones);
        // Pepe0, Pepe1 and so on: with a new name in each round, a file left by an earlier case
        // cannot satisfy the check on disk.
        const std::string nombre = "Pepe" + std::to_string(n++);
        EXPECT_EQ(CrearPerfilConNombre(*perfil, nombre, alta).empty(), !k.creado) << k.que;
        // Stops the test here if there was no request, since the next check reads the first
        // element.
        ASSERT_EQ(peticiones.size(), 1u) << k.que;
        EXPECT_EQ(peticiones[0], "http://127.0.0.1:8080/zvk/comprobarjugador.php?Jug=" + nombre) << k.que;
        EXPECT_EQ(registros.size(), k.registros) << k.que;
        if (k.registros) {
            // This address is built on URLSitio, not on URLBase, and takes its language from
            // CodigoIdioma.
            EXPECT_EQ(registros[0], "http://127.0.0.1:8080/zvkonline/registro.php?Lng=es&jugador=" + nombre + "&publi=n");
        }
        EXPECT_EQ(Existe("Jugadores/" + rtl::UpperCase(nombre) + ".ini"), k.creado) << k.que;
    }
}

TEST_F(Alta, ABotNameGoesToTheCurrentSet) {
    Respuestas({3});
    // Turns the same creation towards the bots, whose files go in a folder named after the current
    // set.
    alta.VerJugadores = false;
    EXPECT_EQ(CrearPerfilConNombre(*perfil, "Rapido", alta), "RAPIDO");
    EXPECT_TRUE(Existe("Bots/F1-2008/RAPIDO.ini"));
    EXPECT_FALSE(Existe("Jugadores/RAPIDO.ini"));
}

TEST_F(Alta, TheNameEditRefusesBlanksAndMakesTheProfileWhenLeft) {
    plat::FakeClock reloj;
    plat::ScopedClock scoped{reloj};
    auto* pagina = new plat::TForm(nullptr);
    pagina->SetBounds(0, 0, 400, 300);
    auto* edit = new plat::TEdit(pagina);
    edit->SetName("te_NombreJugador");
    auto* oculto = new plat::TEdit(pagina);
    oculto->SetName("e_SetFocus");
    int refrescos = 0;
    // The 2 closes the notice about blanks, and the 3 after it declines the web check.
    Respuestas({2, 3, 3});
    // The car and the settings are handed over as functions, so they are looked up when needed and
    // not fixed at binding time. The counter is captured by reference and has to outlive the page.
    EnlazarNombreJugador(*pagina, [this] { return perfil; }, [this]() -> const AltaPerfil& { return alta; },
                         [&] { ++refrescos; });
    pagina->Show();
    edit->SetFocus();
    plat::drive::Type("Lu z");
    // The blank is refused while typing, so the letters around it join up before any cleaning of
    // the whole name.
    EXPECT_EQ(edit->Text(), "Luz");
    ASSERT_FALSE(preguntas.empty());
    EXPECT_EQ(preguntas[0], TextosMenus().SinEspacios);
    // Return moves the focus to the other edit, and leaving the name edit is what creates the
    // profile.
    plat::drive::Key(plat::VK_RETURN);
    EXPECT_TRUE(oculto->Focused());
    EXPECT_TRUE(Existe("Jugadores/LUZ.ini"));
    EXPECT_FALSE(edit->Visible());
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(refrescos, 1);
    pagina->Free();
}

namespace {

// Reading the roster again names the profile car after the configured
// player: the new profile is still the one made and shown.
TEST_F(Alta, TheNewProfileStaysTheCarsWhenTheRosterReadingRenamesIt) {
    Respuestas({3});
    alta.PerfilCreado = [this](const std::string& n) {
        creados.push_back(n);
        // Renames the car in the middle of the creation, so the creation cannot rely on reading
        // the name back from the car after this call.
        perfil->Nombre = "PILOTO";
    };
    EXPECT_EQ(CrearPerfilConNombre(*perfil, "Segundo", alta), "SEGUNDO");
    EXPECT_EQ(creados, std::vector<std::string>{"SEGUNDO"});
    EXPECT_EQ(perfil->Nombre, "SEGUNDO");
}

}  // namespace
