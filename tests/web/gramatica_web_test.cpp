// The reply grammar: marks, fields, header, notice, links, commands and
// ranks, good replies beside broken and hostile ones.
#include "web/gramatica_web.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The first opening mark counts, then the next closing mark after it, and the text between is
// trimmed. When both marks are the same, the opening one can't also serve as the closing one, so
// "$$ sin cierre" gives nothing.
TEST(GramaticaWeb, TextBetweenMarks) {
    struct Caso {
        const char* texto;
        const char* abre;
        const char* cierra;
        const char* esperado;
    } casos[] = {
        {"  @@ uno @@ dos", "@@", "@@", "uno"},
        {"x$$ a#b# $$y$$", "$$", "$$", "a#b#"},
        {"$$ sin cierre", "$$", "$$", ""},
        {"sin marcas", "@@", "@@", ""},
        {"<<<ANA 12><<<", "<<<", "<<<", "ANA 12>"},
    };
    for (const Caso& c : casos) EXPECT_EQ(EntreMarcas(c.texto, c.abre, c.cierra), c.esperado) << c.texto;
}

TEST(GramaticaWeb, FieldsEndWithHashAndAMissingOneEmptiesTheRest) {
    // The "c" has no hash after it, so it is not a field and the third place stays empty; the
    // result still has the 3 places asked for.
    EXPECT_EQ(CamposWeb("a# b #c", 3), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(CamposWeb("", 2), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(CamposWeb("#", 2), (std::vector<std::string>{"", ""}));
}

TEST(GramaticaWeb, HeaderFields) {
    // Counting from one, field 4 is the hours, 5 the visit text, 6 the message id and 7 the
    // message text; what follows is ignored. A bar inside a text becomes a carriage return.
    TCabeceraWeb c = LeerCabeceraWeb("v#1#1#24# visita|dos #7# hola|mundo #extra#");
    EXPECT_EQ(c.Horas, 24);
    EXPECT_EQ(c.TextoVisita, "visita\rdos");
    EXPECT_EQ(c.IdMensaje, "7");
    EXPECT_EQ(c.TextoMensaje, "hola\rmundo");
    // Hours that are not entirely a whole number read as 0, even "24x" with its good start. A
    // negative number is kept, as the -3 below shows.
    for (const char* horas : {"24x", "", " ", "2.5", "x"}) {
        EXPECT_EQ(LeerCabeceraWeb(std::string("a#b#c#") + horas + "#").Horas, 0) << horas;
    }
    EXPECT_EQ(LeerCabeceraWeb("a#b#c#-3#").Horas, -3);
}

TEST(GramaticaWeb, AHeaderCountsOnlyBeforeTheEndMark) {
    EXPECT_EQ(CabeceraWeb("@@a#b#@@cuerpoFFIINN"), std::optional<std::string>("a#b#"));
    // The reply is cut at FFIINN first, so a well-formed header behind it is not seen.
    EXPECT_EQ(CabeceraWeb("cuerpoFFIINN@@a#b#@@"), std::nullopt);
    EXPECT_EQ(CabeceraWeb("sin cabecera"), std::nullopt);
    EXPECT_EQ(CortarEnFin("abcFFIINNdef"), "abc");
    EXPECT_EQ(CortarEnFin("abc"), "abc");
}

TEST(GramaticaWeb, NoticesAndLinks) {
    // A notice stands between two pairs of \xBF and is trimmed; its slash becomes a carriage
    // return.
    EXPECT_EQ(AvisoWeb("x\xBF\xBF l\xEDnea/otra \xBF\xBFy"), std::optional<std::string>("l\xEDnea\rotra"));
    EXPECT_EQ(AvisoWeb("sin aviso"), std::nullopt);
    EXPECT_EQ(EnlaceWeb("texto [ https://a.b/c.zip ] m\xE1s"), "https://a.b/c.zip");
    EXPECT_EQ(EnlaceWeb("[ ]"), "");
    EXPECT_EQ(EnlaceWeb("] al rev\xE9s ["), "");
    // Only http and https addresses may be opened, and a blank or a line break anywhere refuses
    // the address, even at its very end.
    struct Caso {
        const char* enlace;
        bool abrible;
    } casos[] = {
        {"https://a.b/c.zip", true}, {"http://a.b/", true},       {"file:///x", false},
        {"/usr/bin/x", false},       {"C:\\x.exe", false},        {"https://a b/", false},
        {"javascript:alert(1)", false}, {"https://a.b/\n", false}, {"", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(EnlaceAbrible(c.enlace), c.abrible) << c.enlace;
}

TEST(GramaticaWeb, CommandsCountOnlyAsWholeTokensInTheBody) {
    // "##" orders the circuit cleared and "$$" the profile. They count only in the body, outside
    // the header, notices, links and braces, and only when standing alone: "###" is no command. In
    // "{a[}## ]$$" the brace closes at the first "}", so the "[" inside it opens nothing and both
    // commands count.
    struct Caso {
        const char* nombre;
        std::string respuesta;
        bool circuito, perfil;
    } casos[] = {
        {"circuit command", "\xBF\xBFok\xBF\xBF##FFIINN", true, false},
        {"profile command", "$$ \xBF\xBFok\xBF\xBF", false, true},
        {"both", "## $$", true, true},
        {"empty header field", "@@a##b#c#@@\xBF\xBFok\xBF\xBF" "FFIINN", false, false},
        {"header without a closing mark", "@@a##b#", false, false},
        {"after the end mark", "okFFIINN## $$", false, false},
        {"inside the notice", "\xBF\xBF" "a##b\xBF\xBF", false, false},
        {"record holder", "{1:23:456##}", false, false},
        {"inside a link", "[https://a/##]", false, false},
        {"week folder entries", "\xB7^\xB7 uno# \xB7^\xB7##", false, false},
        {"three hashes", "###", false, false},
        {"chat reply", "#CHAT#ANA@@hola##PEDRO@@adios#FCHAT#", false, false},
        {"list of the game list", "$$uno#dos#$$", false, false},
        {"spans side by side, then a command", "{a}{##}[b][$$]##", true, false},
        {"an unclosed span takes the rest", "[abc ## $$", false, false},
        {"a span between two hashes leaves a blank", "#{x}#", false, false},
        {"a span closed before the other opens", "{a[}## ]$$", true, true},
    };
    for (const Caso& c : casos) {
        TOrdenesWeb o = LeerOrdenesWeb(c.respuesta);
        EXPECT_EQ(o.BorrarCircuito, c.circuito) << c.nombre;
        EXPECT_EQ(o.BorrarPerfil, c.perfil) << c.nombre;
    }
}

TEST(GramaticaWeb, Ranks) {
    // A rank is held between 0 and 100: 150 reads as 100, while -4 and "x" read as 0. ANABEL
    // shares her first letters with ANA, so names must match whole.
    const std::string r = "x<<<ANA 12>PEDRO x>LUIS 150>MARIA -4>ANABEL 7><<<";
    EXPECT_EQ(RankWeb(r, "ANA"), std::optional<int>(12));
    EXPECT_EQ(RankWeb(r, "PEDRO"), std::optional<int>(0));
    // A name that is not listed gives no value, which differs from a listed name with rank 0.
    EXPECT_EQ(RankWeb(r, "EVA"), std::nullopt);
    EXPECT_EQ(RankWeb(r, "ANABEL"), std::optional<int>(7));
    EXPECT_EQ(RankWeb(r, "LUIS"), std::optional<int>(100));
    EXPECT_EQ(RankWeb(r, "MARIA"), std::optional<int>(0));
    // The entry lacks its closing ">", so its number is not taken.
    EXPECT_EQ(RankWeb("<<<ANA 5<<<", "ANA"), std::optional<int>(0));
    EXPECT_EQ(RankWeb("sin lista", "ANA"), std::nullopt);
}

// Every reader over broken input: cut anywhere, every byte, marks alone, a
// huge reply. Nothing may crash (the sanitizers watch) or loop.
TEST(GramaticaWeb, BrokenRepliesAreReadWithoutHarm) {
    // The literal is split after \xBF because the "a" that follows is a hex digit and would be
    // read as part of the escape.
    const std::string buena = "@@v#1#1#24#visita#7#hola [https://a/b.zip]#@@\xBF\xBF" "aviso/dos\xBF\xBF"
                              "{-1:23:456#NOM}^^^\xB7^\xB7uno#<<<ANA 3><<<FFIINN";
    std::vector<std::string> entradas = {"#", "##", "@@", "@@@", "\xBF", "\xBF\xBF", "[", "]", "{", "<<<", "FFIINN",
                                         "\xB7^\xB7", std::string(10 * 1024 * 1024, '#')};
    // Every prefix, from the empty string to the whole reply, so the cut falls once inside each
    // mark and field.
    for (size_t n = 0; n <= buena.size(); ++n) entradas.push_back(buena.substr(0, n));
    std::string todos;
    for (int i = 0; i < 256; ++i) todos += static_cast<char>(i);
    entradas.push_back(todos);
    // A fixed seed gives the same 200 strings on every run, so a failure can be repeated.
    std::mt19937 azar(7);
    for (int i = 0; i < 200; ++i) {
        std::string t(64, ' ');
        // The literal has 14 characters; index 14 is its terminating zero, so zero bytes are mixed
        // in as well.
        for (char& c : t) c = "#@$\xBF[]{}<>^\xB7 F"[azar() % 15];
        entradas.push_back(t);
    }
    for (const std::string& e : entradas) {
        (void)CabeceraWeb(e);
        (void)LeerCabeceraWeb(e);
        (void)AvisoWeb(e);
        (void)EnlaceWeb(e);
        (void)LeerOrdenesWeb(e);
        (void)RankWeb(e, "ANA");
        (void)CamposWeb(e, 8);
    }
    // A long run of hashes is no more a command than three are, and it must be read in reasonable
    // time.
    TOrdenesWeb o = LeerOrdenesWeb(std::string(10 * 1024 * 1024, '#'));
    EXPECT_FALSE(o.BorrarCircuito);
}

}  // namespace
