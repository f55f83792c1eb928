// The program's first start and its ways out, on the real program headless:
// without a display the first-run notice waits for no one, every way out
// (the window's close box, the menu's "salir", a stop signal) saves the
// configuration, and the next start shows the notice no more. And the
// messages the code shows say, in both sample languages, what they ask or
// tell.
#include <csignal>
#include <string>
#include <vector>

#include "lang/textos_idioma.h"
#include "platform/core/stop_signal.h"
#include "shell/inicio.h"
#include "tests/app/enlace/programa_prueba.h"

namespace {

using namespace plat;

enum class Salida { Cierre, Menu, Senal };

class SalidaPrograma : public pruebas::ProgramaPrueba, public ::testing::WithParamInterface<Salida> {
protected:
    // A new user's configuration: it was never saved by this version.
    void Configurar(IniFile& ini) override {
        ini.EraseSection("Version");
    }
    // No one answers the boxes: there is no display (the player stays away).
    void Enlazar() override {
        ProgramaPrueba::Enlazar();
        jugador.Terminar();
    }
    std::string Leido(const char* seccion, const char* clave) {
        IniFile ini((dir.path() / "Brakkon.ini").string());
        return ini.ReadString(seccion, clave, "");
    }
};

TEST_P(SalidaPrograma, TheFirstStartWaitsForNoOneAndEveryWayOutSavesTheSettings) {
    // The start-up ran to its end with nobody to close the notice.
    ASSERT_NE(F_Principal, nullptr);
    EXPECT_EQ(Pagina(), "ts_intro");
    EXPECT_EQ(Leido("Version", "Version"), "");

    switch (GetParam()) {
        case Salida::Cierre: {
            TInputEvent cierre;
            cierre.kind = TInputEvent::Quit;
            Application->PostEvent(cierre);
            Application->HandleMessage();
            break;
        }
        case Salida::Menu:
            Pulsar("i_FondoIntro");
            Pulsar("l_Salir");
            break;
        case Salida::Senal:
            InstallStopSignals();
            std::raise(SIGTERM);
            Application->HandleMessage();
            ClearStopRequest();
            std::signal(SIGTERM, SIG_DFL);
            std::signal(SIGINT, SIG_DFL);
            break;
    }
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Leido("Version", "Version"), "1.12");
    EXPECT_EQ(Leido("Version", "SubVersion"), "C");

    // The next start shows no first-run notice.
    F_Principal->Free();
    F_Principal = nullptr;
    Application->ResetTerminated();
    jugador.Instalar();
    EnPrograma([] { IniciarPrograma(); });
    ASSERT_NE(F_Principal, nullptr);
    for (const std::string& m : mensajes) EXPECT_EQ(m.find("Version 1.12"), std::string::npos) << m;
}

INSTANTIATE_TEST_SUITE_P(Salidas, SalidaPrograma, ::testing::Values(Salida::Cierre, Salida::Menu, Salida::Senal));

// ---- What the messages say ----

// A key the code shows, the words its text carries in each sample language,
// and whether it asks a question (its last line ends with "?").
struct Clave {
    const char* clave;
    const char* es;
    const char* en;
    bool pregunta;
};

const Clave kClaves[] = {
    {"m6", "leyendo la configuraci", "reading the configuration", false},
    {"m7", "grabando la configuraci", "saving the configuration", false},
    {"m8", "modo de pantalla", "display mode", false},
    {"m10a", "No tienes el circuito", "You do not have the circuit", false},
    {"m10b", "seleccionado", "chosen", false},
    {"m14", "abandonar la partida", "Leave the game", true},
    {"m15", "circuito seleccionado", "circuit is selected", false},
    {"m16", "al menos un jugador", "At least one player", false},
    {"m17a", "espectador", "spectator", false},
    {"m17b", "continuar", "Go on", true},
    {"m29", "REINICIAR LA CARRERA", "RESTART THE RACE", true},
    {"m55", "Cerrando", "Closing", false},
    {"m56", "Cargando el circuito", "Loading the circuit", false},
    {"m59", "contrareloj", "time trial", false},
    {"m60", "practicas", "practice", false},
    {"m61", "clasificacion", "qualifying", false},
    {"m62", "carrera", "race", false},
    {"m142", "tarjeta de sonido", "sound card", false},
    {"m188", "grabar la repeticion", "Save the replay", true},
    {"m190", "Drive through", "Drive through", false},
    {"m197", "Bandera negra", "Black flag", false},
    {"m237", "boxes", "pits", false},
    {"m263", "cerrar el juego", "Close the game", true},
    {"m264", "cerrar el juego", "Close the game", true},
    {"m267", "cerrar el juego", "Close the game", true},
    {"m273", "Retirado", "Retired", false},
    {"m299", "reiniciar", "Restart", true},
    {"m301", "conexi", "connected", false},
    {"m302", "fechas", "dates", false},
    {"m319", "desactivar el OSD", "OSD off", true},
    {"m320", "cerrar el juego", "Close the game", true},
    {"m336", "gasolina", "fuel", true},
    {"m349", "cerrar el juego", "Close the game", true},
    // The other yes/no questions: deleting files, profiles and set-ups.
    {"m9c", "borrarlos", "delete them", true},
    {"m20", "rank de internet", "internet ranking", true},
    {"m150", "resultados de las carreras", "race results", true},
    {"m151", "capturas de pantalla", "screenshots", true},
    {"m175", "manipulada", "tampered", true},
    {"m185", "repeticion seleccionada", "selected replay", true},
    {"m203", "sobreescribirlo", "overwrite", true},
    {"m206", "setup seleccionado", "selected setup", true},
    {"m269", "recuperar el perfil", "restore the saved profile", true},
    {"m340", "registrar el nombre", "register the player name", true},
};

// The text's last line (a "|" or a line break starts a line), trimmed of
// blanks and a closing full stop.
std::string UltimaLinea(const std::string& t) {
    const size_t corte = t.find_last_of("|\r\n");
    std::string l = corte == std::string::npos ? t : t.substr(corte + 1);
    while (!l.empty() && (l.back() == ' ' || l.back() == '.')) l.pop_back();
    return l;
}

class TextosMensajes : public pruebas::ProgramaPrueba, public ::testing::WithParamInterface<const char*> {
protected:
    void Configurar(IniFile& ini) override { ini.WriteString("Configuracion", "Idioma", GetParam()); }
};

// The language files keep their texts in lower case (the loader's codec).
std::string Minusculas(std::string t) {
    for (char& ch : t)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    return t;
}

TEST_P(TextosMensajes, EachMessageSaysWhatItAsksOrTells) {
    const bool espanol = std::string(GetParam()) != "english";
    for (const Clave& c : kClaves) {
        const std::string t = Minusculas(Mensaje(c.clave));
        EXPECT_NE(t.find(Minusculas(espanol ? c.es : c.en)), std::string::npos) << c.clave << ": " << t;
        EXPECT_NE(t.rfind(espanol ? "mensaje " : "message ", 0), 0u) << c.clave << " is a placeholder";
        const std::string ultima = UltimaLinea(t);
        EXPECT_EQ(!ultima.empty() && ultima.back() == '?', c.pregunta) << c.clave << ": " << t;
    }
    // The closing notices need more than one line: a statement, then the question.
    for (const char* clave : {"m263", "m264", "m267", "m299", "m301", "m302", "m320", "m349"})
        EXPECT_NE(Mensaje(clave).find_first_of("|\r\n"), std::string::npos) << clave;
}

INSTANTIATE_TEST_SUITE_P(Idiomas, TextosMensajes, ::testing::Values("espa\xF1ol", "english"));

// The notice of a first start of this version speaks the configured language.
class AvisoPrimeraVez : public TextosMensajes {
protected:
    void Configurar(IniFile& ini) override {
        TextosMensajes::Configurar(ini);
        ini.WriteString("Version", "Version", "1.11");
    }
};

TEST_P(AvisoPrimeraVez, TheFirstStartsNoticeIsInTheLanguage) {
    const bool espanol = std::string(GetParam()) != "english";
    const std::string esperado = espanol ? "brakkon y todos sus complementos son gratuitos"
                                         : "brakkon and all its add-ons are free";
    ASSERT_FALSE(mensajes.empty());
    EXPECT_EQ(mensajes[0].rfind("Version 1.12", 0), 0u) << mensajes[0];
    EXPECT_NE(Minusculas(mensajes[0]).find(esperado), std::string::npos) << mensajes[0];
}

INSTANTIATE_TEST_SUITE_P(Idiomas, AvisoPrimeraVez, ::testing::Values("espa\xF1ol", "english"));

}  // namespace
