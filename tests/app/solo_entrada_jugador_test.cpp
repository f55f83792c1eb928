// The program-level tests reach the program as a player does: no file
// under tests/app answers a modal form, presses a control or fills a field
// (its text, check, position or chosen entry) from code.
// Their shortcuts went around the input dispatch and hid a box that locked
// the game; the player (tests/app/jugador.h) posts input instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The text of a source without its comments and the contents of its
// string and character literals (a pattern quoted in a message is no use).
std::string SinComentarios(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
            r += '\n';
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t fin = s.find("*/", i + 2);
            i = fin == std::string::npos ? s.size() : fin + 1;
        } else if (s[i] == '"' || s[i] == '\'') {
            const char q = s[i];
            r += q;
            for (++i; i < s.size() && s[i] != q; ++i)
                if (s[i] == '\\') ++i;
            r += q;
        } else {
            r += s[i];
        }
    }
    return r;
}

struct Atajo {
    const char* que;
    std::regex patron;
};

const std::vector<Atajo>& Atajos() {
    static const std::vector<Atajo> lista = {
        {"the application's scripted modal responder", std::regex(R"(\b(SetModalResponder|HasModalResponder|ModalPassLimit)\b)")},
        {"a modal result set from code", std::regex(R"(\bSetModalResult\s*\(|\bModalResult\s*\(\s*\)\s*=[^=]|\bmodalResult_\b)")},
        {"a box's answer set from code", std::regex(R"(\bPulsado\s*=[^=])")},
        {"a control pressed from code (Click, a handler named ...Click or ...Pulsado)",
         std::regex(R"(\b\w*(Click|Pulsado)\s*\()")},
        {"an event handler called from code", std::regex(R"(\bOn(Click|DblClick|Change|Exit|Enter|KeyDown|KeyPress|KeyUp|MouseDown|MouseUp|MouseMove|Select)\s*\()")},
        {"input dispatched around the queue and the modal loop", std::regex(R"(\bdrive::|\bDispatch(KeyDown|KeyUp|KeyPress|MouseDown|MouseUp|MouseMove|MouseWheel)\b)")},
        {"the modal loop's wait taken over (the player's alone)", std::regex(R"(\bOnModalWait\b)")},
        {"a field filled from code (type, click or use the keys instead)",
         std::regex(R"(\b(SetText|SetChecked|SetPosition|SetItemIndex)\s*\()")},
    };
    return lista;
}

// Fields still filled from code where the test reaches the program around
// its input (a hook called directly, a field of a page or dialog that is not
// on the screen at that moment): each is a shortcut to replace by the
// player's way there, and leaves this list when it is. A listed line that is
// gone fails as well, so the list only shrinks.
struct Pendiente {
    const char* fichero;
    const char* linea;  // the line's text, trimmed
};
const std::vector<Pendiente>& Pendientes() {
    static const std::vector<Pendiente> lista = {
    };
    return lista;
}

std::string Recortada(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

TEST(SoloEntradaJugador, NoProgramLevelTestAnswersAModalOrPressesAControlFromCode) {
    const fs::path raiz = fs::path(BRAKKON_SOURCE_DIR) / "tests" / "app";
    ASSERT_TRUE(fs::is_directory(raiz)) << raiz;
    std::vector<std::string> hallados;
    std::set<const Pendiente*> vistos;
    int leidos = 0;
    for (const auto& e : fs::recursive_directory_iterator(raiz)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string nombre = fs::relative(e.path(), raiz).generic_string();
        // The player itself waits at the modal loops, and this file names the patterns.
        const bool jugador = nombre == "jugador.h";
        if (nombre == "solo_entrada_jugador_test.cpp") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream texto;
        texto << in.rdbuf();
        ++leidos;
        std::istringstream lineas(SinComentarios(texto.str())), originales(texto.str());
        std::string linea, original;
        for (int n = 1; std::getline(lineas, linea) && std::getline(originales, original); ++n) {
            bool pendiente = false;
            for (const Pendiente& p : Pendientes())
                if (nombre == p.fichero && Recortada(original) == p.linea) pendiente = true, vistos.insert(&p);
            if (pendiente) continue;
            for (const Atajo& a : Atajos()) {
                if (jugador && std::string(a.que).find("player's alone") != std::string::npos) continue;
                if (std::regex_search(linea, a.patron))
                    hallados.push_back(nombre + ":" + std::to_string(n) + ": " + a.que + ": " + linea);
            }
        }
    }
    for (const Pendiente& p : Pendientes())
        if (!vistos.count(&p)) hallados.push_back(std::string(p.fichero) + ": the listed line is gone: " + p.linea);
    EXPECT_GT(leidos, 10) << "the program-level tests were not found";
    std::string lista;
    for (const std::string& h : hallados) lista += "\n  " + h;
    EXPECT_TRUE(hallados.empty()) << "post input with the player (tests/app/jugador.h) instead:" << lista;
}

// The patterns catch what they are for, and not the player's own words.
TEST(SoloEntradaJugador, ThePatternsTellAShortcutFromThePlayersInput) {
    struct Caso {
        const char* linea;
        bool atajo;
    } casos[] = {
        {"F_Mensaje->sb_Boton1->Click();", true},
        {"d.sb_Jugar->Click();", true},
        {"f().sb_SiguienteJugadoresClick();", true},
        {"f().sb_SiguienteJugadoresPulsado();", true},
        {"F_Mensaje->Pulsado = 1;", true},
        {"dialog->SetModalResult(mrOk);", true},
        {"Application->SetModalResponder([](TForm&) { return mrOk; });", true},
        {"cb->OnChange(cb);", true},
        {"e->OnExit(e);", true},
        {"plat::drive::Click(*c);", true},
        {"Application->DispatchKeyDown(tecla, {});", true},
        {"Application->OnModalWait = nullptr;", true},
        {"d.te_Equipo->SetText(\"ANA\");", true},
        {"d.bcb_Publicar->SetChecked(false);", true},
        {"d.tb_NumBots->SetPosition (5);", true},
        {"F_CarreraRapida->cb_circuito->SetItemIndex(-1);", true},
        {"Rellenar(*d.te_Equipo, \"ANA\");", false},
        {"Marcar(*d.bcb_Publicar, false);", false},
        {"EXPECT_EQ(d.te_Equipo->Text(), \"ANA\");", false},
        {"Pulsar(\"sb_Jugar\");", false},
        {"PulsarEn(\"F_Mensaje\", \"sb_Boton1\");", false},
        {"Tecla(VK_RETURN);", false},
        {"EXPECT_EQ(F_Mensaje->Pulsado, 1);", false},
        {"EXPECT_EQ(d.ModalResult(), mrOk);", false},
        {"jugador.EnPrograma([] { IniciarPrograma(); });", false},
    };
    for (const Caso& c : casos) {
        bool hallado = false;
        const std::string linea = SinComentarios(c.linea);
        for (const Atajo& a : Atajos()) hallado |= std::regex_search(linea, a.patron);
        EXPECT_EQ(hallado, c.atajo) << c.linea;
    }
}

}  // namespace
