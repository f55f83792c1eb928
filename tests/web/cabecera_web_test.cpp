// The reply header: the message of the day once per identifier, its
// download link (http(s) only, then a normal close), and the home-page
// visits on their interval.
#include "web/cabecera_web.h"

#include <gtest/gtest.h>

#include "tests/web/servicios_falsos.h"
#include "web/textos_web.h"

namespace {

TEST(CabeceraWeb, TheMessageOfTheDayShowsOnceOnTwoLines) {
    ServiciosFalsos f;
    TServiciosWeb s = f.Servicios();
    // Fields end in '#': here the sixth is the identifier and the seventh the text, where '|'
    // marks the line break. The 0 in the fourth asks for no visits.
    ProcesarCabeceraWeb("a#b#c#0# #7#uno|dos#", true, s);
    ASSERT_EQ(f.mensajes.size(), 1u);
    EXPECT_EQ(f.mensajes[0].texto, "uno\rdos");
    EXPECT_EQ(f.mensajes[0].b2, TextosWeb().b1);
    EXPECT_EQ(f.configuracion["UltMsg"], "7");
    // The identifier now equals the stored UltMsg, so the count of messages stays at one.
    ProcesarCabeceraWeb("a#b#c#0# #7#uno|dos#", true, s);
    EXPECT_EQ(f.mensajes.size(), 1u);
    // Missing fields show nothing.
    ProcesarCabeceraWeb("a#b#", true, s);
    ProcesarCabeceraWeb("", true, s);
    EXPECT_EQ(f.mensajes.size(), 1u);
}

TEST(CabeceraWeb, ADownloadLinkIsOfferedAndOpenedOnlyWhenItIsHttp) {
    struct Caso {
        const char* nombre;
        const char* texto;
        // 1 stands for yes and 3 for no. The last four cases also answer yes, so only the form of
        // the link can keep it from opening.
        int respuesta;
        bool abierto;
        const char* pregunta;
    } casos[] = {
        {"https link, yes", "nueva versi\xF3n [ https://a.b/v.zip ]", 1, true, "nueva versi\xF3n "},
        {"https link, no", "nueva versi\xF3n [https://a.b/v.zip]", 3, false, "nueva versi\xF3n "},
        {"file link", "abrir [file:///etc/passwd]", 1, false, "abrir "},
        {"program path", "instalar [/usr/bin/rm]", 1, false, "instalar "},
        {"empty link", "nada [ ]", 1, false, "nada "},
        {"no closing bracket", "roto [https://a.b/v.zip", 1, false, "roto "},
    };
    for (const Caso& c : casos) {
        // Fresh services for each case: with shared ones, identifier 9 would count as already
        // shown after the first.
        ServiciosFalsos f;
        f.respuestas = {c.respuesta};
        ProcesarCabeceraWeb(std::string("a#b#c#0# #9#") + c.texto + "#", true, f.Servicios());
        ASSERT_FALSE(f.mensajes.empty()) << c.nombre;
        EXPECT_EQ(f.mensajes[0].texto, c.pregunta) << c.nombre;
        // Opening and closing go together: a link that is refused must leave the program running.
        EXPECT_EQ(f.enlaces.size(), c.abierto ? 1u : 0u) << c.nombre;
        EXPECT_EQ(f.cierres, c.abierto ? 1 : 0) << c.nombre;
        // No installer question: the link opens as the service gave it.
        if (c.abierto) {
            EXPECT_EQ(f.enlaces[0], "https://a.b/v.zip");
            EXPECT_EQ(f.mensajes.size(), 1u) << c.nombre;
        }
    }
}

TEST(CabeceraWeb, HomePageVisitsComeOnTheirInterval) {
    ServiciosFalsos f;
    TServiciosWeb s = f.Servicios();
    f.ahora = 46000.5;
    // With no earlier visit stored, the first call visits nothing and sets the mark 15 days ahead:
    // 46000.5 + 15 = 46015.5.
    ProcesarCabeceraWeb("a#b#c#24#bienvenido|otra vez# #  #", true, s);
    EXPECT_TRUE(f.paginas.empty());
    EXPECT_NEAR(std::stod(f.configuracion["UltAcceso2"]), 46015.5, 1e-6);
    // Sixteen days later, not yet a day past the first mark.
    f.ahora = 46016.4;
    // 46016.4 - 46015.5 is 0.9 days, or 21.6 hours, short of the 24 in the fourth field.
    ProcesarCabeceraWeb("a#b#c#24#bienvenido|otra vez#", true, s);
    EXPECT_TRUE(f.paginas.empty());
    // Sixteen days and an hour later: visited, the mark moves to now.
    f.ahora = 46016.5 + 1.0 / 24;
    // Now 25 hours past the mark, so the visit is due. The new mark is the present time, without
    // the 15 days of the first one.
    ProcesarCabeceraWeb("a#b#c#24#bienvenido|otra vez#", true, s);
    ASSERT_EQ(f.paginas.size(), 1u);
    EXPECT_EQ(f.paginas[0].first, LeerSitioWeb(s).Sitio + "index.php");
    EXPECT_EQ(f.paginas[0].second, "PG=si");
    // The greeting in the fifth field comes with the visit; the two earlier calls showed nothing.
    ASSERT_EQ(f.mensajes.size(), 1u);
    EXPECT_EQ(f.mensajes[0].texto, "bienvenido\rotra vez");
    EXPECT_NEAR(std::stod(f.configuracion["UltAcceso2"]), f.ahora, 1e-6);
}

TEST(CabeceraWeb, VisitsNotAllowedOrBadIntervalsTouchNothing) {
    for (const char* cabecera : {"a#b#c#24#x#", "a#b#c#-5#x#", "a#b#c#0#x#", "a#b#c#abc#x#"}) {
        ServiciosFalsos f;
        // Only the first header has a valid interval, and it is the one refused permission. The
        // others are permitted, so their negative, zero or non-numeric interval must stop them.
        bool permitida = std::string(cabecera) != "a#b#c#24#x#";
        ProcesarCabeceraWeb(cabecera, permitida, f.Servicios());
        // count() looks without inserting, whereas operator[] would create the very key that must
        // be absent.
        EXPECT_EQ(f.configuracion.count("UltAcceso2"), 0u) << cabecera;
        EXPECT_TRUE(f.paginas.empty()) << cabecera;
    }
}

TEST(CabeceraWeb, AnUnreadableLastVisitCountsAsNone) {
    ServiciosFalsos f;
    f.configuracion["UltAcceso2"] = "ayer";
    ProcesarCabeceraWeb("a#b#c#1#x#", true, f.Servicios());
    // Text that is not a number is replaced by a mark 15 days ahead, just as on a first run,
    // instead of raising an error or causing a visit at once.
    EXPECT_NEAR(std::stod(f.configuracion["UltAcceso2"]), f.ahora + 15, 1e-6);
    EXPECT_TRUE(f.paginas.empty());
}

}  // namespace
