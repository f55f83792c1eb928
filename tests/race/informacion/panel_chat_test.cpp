// The chat panel's rows, its edit line and the links it may open.
#include "race/informacion/panel_chat.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelChat, TheWindowOverTheStore) {
    PanelChat p;
    for (int i = 0; i < 25; ++i) p.ListaChat.push_back("Ana\xAC" "linea " + std::to_string(i));
    p.PrimeraLineaChat = 10;
    p.Refrescar();
    for (int fila = 1; fila <= 15; ++fila)
        EXPECT_EQ(p.Filas[static_cast<size_t>(fila - 1)].Texto, "linea " + std::to_string(fila + 9)) << fila;
    for (int fila = 16; fila <= 19; ++fila) {
        EXPECT_EQ(p.Filas[static_cast<size_t>(fila - 1)].Texto, "");
        EXPECT_EQ(p.Filas[static_cast<size_t>(fila - 1)].Remitente, "");
    }
    p.Limpiar();
    EXPECT_TRUE(p.ListaChat.empty());
    EXPECT_EQ(p.PrimeraLineaChat, 0);
}

TEST(PanelChat, SendersColoursAndLinks) {
    PanelChat p;
    p.NombreMaster = "jefe";
    p.NombrePropio = "yo";
    p.RemitentePrivado = "privado";
    // The byte 0xAC parts sender from text. The literals are split after it because a hex escape
    // takes in every hex digit that follows, and "bad" would become part of it.
    p.ListaChat = {
        "cpu\xAC" "see www.brakkon.example",   // the program's links stay plain
        "Error\xAC" "bad",
        "PRIVADO\xAC" "psst",
        "Jefe\xAC" "go",
        "Yo\xAC" "visit http://brakkon.example/x",
        "Otro\xAC" "hi",
        "no mark at all",
        std::string("Largo\xAC") + std::string(200, 'x'),
    };
    p.Refrescar();
    const ColoresPanelChat& c = p.Colores;
    // One entry per stored line, in the same order. The senders are expected in lower case, and
    // "Jefe" or "PRIVADO" still match the names set above.
    struct Caso {
        const char* remitente;
        int32_t color;
        bool enlace;
    } casos[] = {{"cpu", c.Cpu, false},   {"error", c.Cpu, false}, {"privado", c.Privado, false},
                 {"jefe", c.Admin, false}, {"yo", c.Yo, true},      {"otro", c.Otro, false},
                 {"", c.Otro, false},      {"largo", c.Otro, false}};
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.Filas[i].Remitente, casos[i].remitente);
        EXPECT_EQ(p.Filas[i].ColorRemitente, casos[i].color);
        EXPECT_EQ(p.Filas[i].Enlace, casos[i].enlace);
        EXPECT_EQ(p.Filas[i].ColorTexto, casos[i].enlace ? ColorAqua : c.Letras);
    }
    EXPECT_EQ(p.Filas[6].Texto, "no mark at all");
    // The stored text has 200 characters; a row keeps 150 at most.
    EXPECT_EQ(p.Filas[7].Texto.size(), 150u);
}

TEST(PanelChat, EnterSendsAndJumpsToTheLastPage) {
    PanelChat p;
    for (int i = 0; i < 30; ++i) p.ListaChat.push_back("a\xAC" "b");
    p.PrefijoChatPrivado = "/Ana ";
    std::vector<std::string> enviados;
    auto enviar = [&](const std::string& t) { enviados.push_back(t); };
    // Spaces and carriage returns alone count as blank: nothing is sent, and the edit line is
    // emptied without receiving the private prefix.
    for (const char* blanco : {"", "   ", "\r", " \r "}) {
        std::string e = blanco;
        EXPECT_FALSE(p.Intro(e, enviar));
        EXPECT_EQ(e, "");
    }
    EXPECT_TRUE(enviados.empty());
    std::string e = "hello";
    EXPECT_TRUE(p.Intro(e, enviar));
    EXPECT_EQ(enviados, std::vector<std::string>{"hello"});
    // The callback stores nothing, so 30 lines remain and the last page of 19 rows starts at 30 -
    // 19 = 11.
    EXPECT_EQ(p.PrimeraLineaChat, 11);
    EXPECT_EQ(e, "/Ana ");
}

TEST(PanelChat, OnlyWebAddressesOpen) {
    struct Caso {
        const char *texto, *direccion;
    } casos[] = {
        {"see http://brakkon.example/a?b=1 now", "http://brakkon.example/a?b=1"},
        {"HTTPS://Brakkon.example", "HTTPS://Brakkon.example"},
        {"www.brakkon.example", "http://www.brakkon.example"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://host/x", ""},
        {"http://x\"; rm -rf ~", ""},
        {"http://x';touch y'", ""},
        {"nothing here", ""},
    };
    for (const Caso& k : casos) EXPECT_EQ(EnlaceChat(k.texto), k.direccion) << k.texto;
}

}  // namespace
