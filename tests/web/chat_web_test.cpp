// The web chat's replies applied to its state, the line colours and
// offsets, the request's pairs and the copy of the game chat.
#include "web/chat_web.h"

#include <gtest/gtest.h>

#include "platform/draw/color.h"

namespace {

// Builds a reply with stray text outside the #CHAT# and #FCHAT# marks, which the reader must skip.
// Between them "@@" parts four fields: a filler x, the lines, the players and the rooms. Entries
// within a list end in "##".
std::string Respuesta(const std::string& lineas, const std::string& jugadores = "ANA##EVA##",
                      const std::string& salas = "ZVK##F1##") {
    return "basura#CHAT#x@@" + lineas + "@@" + jugadores + "@@" + salas + "#FCHAT#cola";
}

// Flattens the kept lines to "sender>receiver", so a public line ends in '>' and a private one
// names both sides.
std::vector<std::string> Emisores(const TEstadoChat& c) {
    std::vector<std::string> r;
    for (const auto& l : c.Lineas) r.push_back(l.Emisor + ">" + l.Receptor);
    return r;
}

}  // namespace

TEST(ChatWeb, FieldsOfAText) {
    // An empty text has no fields, yet a closing mark opens one more, empty: "a@@b@@" counts 3.
    // Campo numbers fields from 1 and gives an empty text past the last.
    EXPECT_EQ(NumCampos("", "@@"), 0);
    EXPECT_EQ(NumCampos("a", "@@"), 1);
    EXPECT_EQ(NumCampos("a@@b@@", "@@"), 3);
    EXPECT_EQ(Campo("a@@b@@c", "@@", 2), "b");
    EXPECT_EQ(Campo("a|b|c|d|e", "|", 4), "d");
    EXPECT_EQ(Campo("a|b|c|d|e", "|", 5), "e");
    EXPECT_EQ(Campo("a|b", "|", 3), "");
}

// A line is number|sender|text|receiver, closed by "##". With YO as the reader, the line from EVA
// to PEDRO is left out, while private lines to or from YO stay.
TEST(ChatWeb, RepliesAppliedToTheState) {
    struct Caso {
        std::string nombre, respuesta;
        std::vector<std::string> lineas;
        bool rehechas;
    } casos[] = {
        {"publicas y privadas", Respuesta("1|ANA|hola|##2|EVA|psst|PEDRO##3|EVA|a ti|YO##4|YO|te digo|ANA##"),
         {"ANA>", "EVA>YO", "YO>ANA"}, true},
        {"lo mismo otra vez", Respuesta("1|ANA|hola|##2|EVA|psst|PEDRO##3|EVA|a ti|YO##4|YO|te digo|ANA##"),
         {"ANA>", "EVA>YO", "YO>ANA"}, false},
        {"la ultima de otros cuenta aunque no se vea", Respuesta("1|ANA|hola|##2|EVA|otra|PEDRO##"), {"ANA>"}, true},
        {"lineas vacias", Respuesta(""), {}, true},
        {"texto tras el ultimo ## se ignora", Respuesta("1|ANA|a|##2|EVA|b|"), {"ANA>"}, true},
    };
    // One state goes through all the cases, so their order matters: the second repeats the first
    // one's reply and must leave LineasRehechas false.
    TEstadoChat c;
    for (const auto& k : casos) {
        // Set again before every reply, so that finding it false afterwards proves this call
        // cleared it.
        c.Pendiente = true;
        c.ProcesarChat(k.respuesta, "YO");
        EXPECT_FALSE(c.Pendiente) << k.nombre;
        EXPECT_TRUE(c.Colores) << k.nombre;
        EXPECT_EQ(Emisores(c), k.lineas) << k.nombre;
        EXPECT_EQ(c.LineasRehechas, k.rehechas) << k.nombre;
    }
}

TEST(ChatWeb, RepliesWithoutMarksChangeOnlyThePendingMarkAndColour) {
    TEstadoChat c;
    c.ProcesarChat(Respuesta("1|ANA|hola|##"), "YO");
    // No marks at all, no closing mark, no opening mark, both in the wrong order, and a long run
    // of '#' that never forms a mark.
    for (const std::string& r : std::vector<std::string>{"", "#CHAT#sin fin", "sin principio#FCHAT#", "#FCHAT##CHAT#", std::string(100000, '#')}) {
        c.Pendiente = true;
        c.Colores = false;
        c.ProcesarChat(r, "YO");
        EXPECT_FALSE(c.Pendiente);
        EXPECT_TRUE(c.Colores);
        // The line from the good reply is still there, so a bad one doesn't empty the chat. The
        // text is cut to keep a failure on the 100,000 '#' readable.
        EXPECT_EQ(c.Lineas.size(), 1u) << r.substr(0, 20);
    }
}

// The player list gets a dashed entry at index 0, which puts EVA at 2; the rooms have none, so F1
// is at 1. When a name leaves its list the index falls back to 0 but the name itself is kept.
TEST(ChatWeb, ReceiverAndRoomStayWhenMissingFromTheLists) {
    TEstadoChat c;
    c.Receptor = "EVA";
    c.Sala = "F1";
    c.ProcesarChat(Respuesta("", "ANA##EVA##", "ZVK##F1##"), "YO");
    EXPECT_EQ(c.Jugadores, (std::vector<std::string>{"----------", "ANA", "EVA"}));
    EXPECT_EQ(c.JugadorElegido, 2);
    EXPECT_EQ(c.SalaElegida, 1);
    c.ProcesarChat(Respuesta("", "ANA##", "ZVK##"), "YO");
    EXPECT_EQ(c.JugadorElegido, 0);
    EXPECT_EQ(c.Receptor, "EVA");
    EXPECT_EQ(c.SalaElegida, 0);
    EXPECT_EQ(c.Sala, "F1");
}

// The colours change when the sender differs from the line before, not on every line: ANA, ANA,
// EVA, EVA, ANA gives yellow, yellow, lime, lime, yellow. Only the fourth line, sent to YO, shows
// its receiver.
TEST(ChatWeb, ColoursFlipWithTheSenderAndPrivateLinesShowTheReceiver) {
    TEstadoChat c;
    c.ProcesarChat(Respuesta("1|ANA|a|##2|ANA|b|##3|EVA|c|##4|EVA|d|YO##5|ANA|e|##"), "YO");
    const uint32_t lima = plat::MakeColor(0, 255, 0), amarillo = plat::MakeColor(255, 255, 0);
    const uint32_t blanco = plat::MakeColor(255, 255, 255), gris = plat::MakeColor(128, 128, 128);
    struct Esperado {
        uint32_t hora, texto;
        bool receptor;
    } esperado[] = {{amarillo, gris, false}, {amarillo, gris, false}, {lima, blanco, false}, {lima, blanco, true}, {amarillo, gris, false}};
    for (size_t i = 0; i < 5; ++i) {
        const auto d = c.Dibujo(i, "YO");
        EXPECT_EQ(d.ColorHora, esperado[i].hora) << i;
        EXPECT_EQ(d.ColorTexto, esperado[i].texto) << i;
        EXPECT_EQ(d.ConReceptor, esperado[i].receptor) << i;
    }
    // Past the end draws nothing and changes nothing.
    EXPECT_EQ(c.Dibujo(9, "YO").ColorHora, 0u);
    // A public line never gets the receiver, also with no driver name.
    TEstadoChat p;
    // Receiver and driver name are both empty here, so comparing the two alone would take this
    // line for a private one.
    p.ProcesarChat(Respuesta("1||x|##"), "");
    EXPECT_FALSE(p.Dibujo(0, "").ConReceptor);
    // The third argument is scaled by 1.4 and rounded to the nearest whole, then added to the
    // other two: 25 gives 35, and 2 gives 2.8, so 3 where cutting the decimals would give 2.
    EXPECT_EQ(XMensajeChat(2, 30, 25), 2 + 30 + 35);
    EXPECT_EQ(XMensajeChat(0, 0, 5), 7);   // 7.0
    EXPECT_EQ(XMensajeChat(0, 0, 15), 21);  // 21.0
    EXPECT_EQ(XMensajeChat(0, 0, 25), 35);
    EXPECT_EQ(XMensajeChat(0, 0, 45), 63);
    EXPECT_EQ(XMensajeChat(0, 0, 1), 1);    // 1.4
    EXPECT_EQ(XMensajeChat(0, 0, 2), 3);    // 2.8
}

TEST(ChatWeb, RequestPairsCarryTheSenderDigest) {
    TEstadoChat c;
    c.Sala = "F1";
    c.Receptor = "EVA";
    // The message goes in as typed, '&' included, with no escaping at this step. Room and receiver
    // come from the state, the rest from the arguments, and the order of the pairs is compared
    // too.
    EXPECT_EQ(c.Pares("ANA", "hola & adios", "d41d8cd98f00b204e9800998ecf8427e"),
              (TParesWeb{{"j", "ANA"}, {"m", "hola & adios"}, {"l", "F1"}, {"d", "EVA"}, {"k", "d41d8cd98f00b204e9800998ecf8427e"}}));
}

TEST(ChatWeb, CopyAllOfTheGameChat) {
    // Each \xAC byte becomes " : " and blanks beside it are kept. Lines are joined by a line
    // break, with none after the last. The third literal is split because a and b are hex digits
    // and would otherwise be read as part of the escape.
    EXPECT_EQ(TextoChatCopiado({"ANA\xAChola", " \xAC sigue", "EVA\xAC" "a\xAC" "b"}),
              "ANA : hola\r\n  :  sigue\r\nEVA : a : b");
    EXPECT_EQ(TextoChatCopiado({}), "");
}
