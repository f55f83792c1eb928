// The server console in text: each word does what its button does, the
// state goes out once per change, each chat-store entry once.
#include "shell/consola_texto.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "shell/f_server.h"
#include "tests/shell/enlace_servidor_falso.h"

namespace {

class ConsolaTextoTest : public ::testing::Test {
protected:
    plat::FakeClock reloj{45000.5};
    plat::ScopedClock enUso{reloj};
    EnlaceServidorFalso enlace;
    TF_Server consola{nullptr, &enlace};
    TConsolaTexto texto{consola};
};

TEST_F(ConsolaTextoTest, EachWordDoesWhatItsButtonDoes) {
    const struct {
        const char* linea;
        const char* llamada;
    } casos[] = {{"practica", "sb_Practica"},
                 {"  CLASIFICACION ", "sb_Clasificacion"},
                 {"carrera\r", "sb_Carrera"},
                 {"conectar", "crear"},
                 {"actualizar", "103"},
                 {"salir", "cerrar"}};
    for (const auto& c : casos) {
        enlace.llamadas.clear();
        EXPECT_EQ(texto.Orden(c.linea), "") << c.linea;
        EXPECT_NE(std::find(enlace.llamadas.begin(), enlace.llamadas.end(), c.llamada), enlace.llamadas.end())
            << c.linea;
    }
}

TEST_F(ConsolaTextoTest, CircuitChoosesByNumberAndRefusesOthers) {
    enlace.sesion = true;
    EXPECT_EQ(texto.Orden("circuito 2"), "circuito 2: Spa");
    EXPECT_EQ(consola.cb_Circuitos->ItemIndex(), 1);
    // Hosting: choosing another circuit loads it, as the list does.
    EXPECT_EQ(enlace.cargas, std::vector<int>{1});
    for (const char* malo : {"circuito", "circuito 0", "circuito 4", "circuito x", "circuito -1"}) {
        EXPECT_EQ(texto.Orden(malo), "circuito: 1..3") << malo;
        EXPECT_EQ(consola.cb_Circuitos->ItemIndex(), 1) << malo;
    }
}

TEST_F(ConsolaTextoTest, AnUnknownWordListsTheWordsAndDoesNothing) {
    for (const char* linea : {"hola", "conectar ya", "rm -rf /", "salir 1", "\xFF\xFE"}) {
        enlace.llamadas.clear();
        EXPECT_EQ(texto.Orden(linea), PalabrasConsola()) << linea;
        EXPECT_TRUE(enlace.llamadas.empty()) << linea;
    }
    EXPECT_EQ(texto.Orden("   "), "");
}

TEST_F(ConsolaTextoTest, StateGoesOutOncePerChange) {
    bool conectado = false;
    texto.Conectado = [&] { return conectado; };
    auto primera = texto.Novedades({}, 0, nullptr);
    ASSERT_EQ(primera.size(), 1u);
    EXPECT_NE(primera[0].find("desconectado"), std::string::npos);
    EXPECT_TRUE(texto.Novedades({}, 0, nullptr).empty());
    conectado = true;
    auto segunda = texto.Novedades({}, 0, nullptr);
    ASSERT_EQ(segunda.size(), 1u);
    EXPECT_NE(segunda[0].find("| conectado"), std::string::npos);
}

// After a race the operator reads which circuit the weekend moved to.
TEST_F(ConsolaTextoTest, TheStateNamesTheCircuitAndAMoveToTheNextIsAChange) {
    auto primera = texto.Novedades({}, 0, nullptr);
    ASSERT_EQ(primera.size(), 1u);
    EXPECT_NE(primera[0].find("| Monza"), std::string::npos) << primera[0];
    consola.CarreraTerminada();
    auto segunda = texto.Novedades({}, 0, nullptr);
    ASSERT_EQ(segunda.size(), 1u);
    EXPECT_NE(segunda[0].find("| Spa"), std::string::npos) << segunda[0];
    EXPECT_EQ(segunda[0].find("Monza"), std::string::npos) << segunda[0];
}

TEST_F(ConsolaTextoTest, ACountdownIsPartOfTheState) {
    consola.cb_Retrasar->SetChecked(true);
    consola.dtp_retrasar->SetText("12:01:00");
    consola.sb_Conectar->Click();
    consola.AtenderReloj();
    EXPECT_NE(texto.Estado().find("empieza en 0:01:00"), std::string::npos);
}

TEST_F(ConsolaTextoTest, EachChatEntryGoesOutOnce) {
    texto.Novedades({}, 0, nullptr);
    const int almacen = 0;
    std::vector<std::string> chat{"ANA\xAC" "entra", "ANA\xAC" "hola"};
    EXPECT_EQ(texto.Novedades(chat, 2, &almacen), (std::vector<std::string>{"ANA: entra", "ANA: hola"}));
    EXPECT_TRUE(texto.Novedades(chat, 2, &almacen).empty());
    // The same text again is a new entry.
    chat.push_back("ANA\xAC" "hola");
    EXPECT_EQ(texto.Novedades(chat, 3, &almacen), (std::vector<std::string>{"ANA: hola"}));
    // A full store drops its first entries.
    chat.erase(chat.begin());
    chat.push_back("LUIS\xAC" "sale");
    EXPECT_EQ(texto.Novedades(chat, 4, &almacen), (std::vector<std::string>{"LUIS: sale"}));
    // No game: nothing of the chat, and nothing seen is forgotten.
    EXPECT_TRUE(texto.Novedades({}, 0, nullptr).empty());
    EXPECT_TRUE(texto.Novedades(chat, 4, &almacen).empty());
    // Another game's store starts afresh.
    const int otro = 0;
    EXPECT_EQ(texto.Novedades({"EVA\xAC" "hola"}, 1, &otro), (std::vector<std::string>{"EVA: hola"}));
}

// A store that keeps its last 100 entries, fed three identical lines at once
// and then more than it keeps: each entry prints once, in order.
TEST_F(ConsolaTextoTest, RepeatedLinesInAFullStorePrintEachTime) {
    texto.Novedades({}, 0, nullptr);
    const int almacen = 0;
    std::vector<std::string> chat;
    uint64_t anadidas = 0;
    auto anadir = [&](const std::string& linea) {
        chat.push_back(linea);
        if (chat.size() > 100) chat.erase(chat.begin());
        ++anadidas;
    };
    for (int i = 0; i < 100; ++i) anadir("ANA\xAC" "igual");
    EXPECT_EQ(texto.Novedades(chat, anadidas, &almacen).size(), 100u);
    struct Caso {
        int lineas;
        size_t impresas;
    } casos[] = {{1, 1}, {3, 3}, {100, 100}, {150, 100}};
    for (const Caso& c : casos) {
        for (int i = 0; i < c.lineas; ++i) anadir("ANA\xAC" "igual");
        const auto nuevas = texto.Novedades(chat, anadidas, &almacen);
        EXPECT_EQ(nuevas, std::vector<std::string>(c.impresas, "ANA: igual")) << c.lineas;
    }
}

}  // namespace
