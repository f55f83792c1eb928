// The sponsored time-trial upload: its address with every value escaped, the
// server's reply, and which offered addresses may reach the browser.
#include <gtest/gtest.h>

#include "race/vueltas/subida_patrocinada.h"

namespace {

// The times are fractions of a day, so 83.456 / 86400 goes out as Rec=83456 milliseconds. The name
// carries its own "&Rec=1", which must stay inside Jug as %26Rec%3D1. The version "1,12C" is sent
// split as Ver=112 and SVer=C, and whole as VF.
TEST(SubidaPatrocinada, EachValueIsEscapedOnItsOwnSoNoneAddsAField) {
    SubidaPatrocinada s;
    s.URLBase = "http://example.test/";
    s.Nombre = "ANA&Rec=1";
    s.Circuito = "Brakkonring";
    s.CRC = "abc";
    s.Tiempo = 83.456 / 86400;
    s.SetUpFantasma = "012034056078045007";
    s.Idioma = "es";
    s.VersionFantasma = "1,12C";
    s.Nick = "team one";
    s.Campeonato = "C1";
    s.Carrera = 3;
    EXPECT_EQ(DireccionSubidaPatrocinada(s),
              "http://example.test/subirtiemposulka.php?Jug=ANA%26Rec%3D1&IdC=Brakkonring&CRC=abc&Rec=83456"
              "&SUp=012%25%20034%25%20056%25%20078%25&Ver=112&SVer=C&Lng=es&VF=1%2C12C&NIL=team%20one&Cam=C1&Car=3");
    // Each group of three digits gives one percentage, and only the first four groups are shown:
    // 045 and 007 are left out.
    EXPECT_EQ(TextoSetUpPatrocinado("012034056078045007"), "012% 034% 056% 078%");
    EXPECT_EQ(TextoSetUpPatrocinado("01"), "000% 000% 000% 000%") << "a short field reads as zeros";
}

TEST(SubidaPatrocinada, TheReplyGivesANoticeAnOfferedAddressOrAGhostRequest) {
    // A literal is split after its hex escape where the next letter could be read as a hex digit,
    // as the c of "cut" would be.
    struct Caso {
        std::string respuesta;
        bool vacia;
        std::string texto, direccion;
        bool subir;
    } casos[] = {
        {"", true, "", "", false},
        {"nothing marked", false, "", "", false},
        {"\xBF\xBF New record/well done \xBF\xBF", false, "New record\nwell done", "", false},
        {"\xBF\xBF" "Get it\xBF\xBF [ https://example.test/x ]", false, "Get it", "https://example.test/x", false},
        {"\xBF\xBF" "Send it\xBF\xBF \xB7^\xB7", false, "Send it", "", true},
        {"\xBF\xBF" "cut\xBF\xBF" "FFIINN\xB7^\xB7", false, "cut", "", false},
    };
    // Only the empty reply counts as Vacia; unmarked text merely gives no notice. A slash in the
    // notice becomes a line break, and the ghost request placed after FFIINN is ignored.
    for (const Caso& c : casos) {
        const RespuestaPatrocinada r = LeerRespuestaPatrocinada(c.respuesta);
        EXPECT_EQ(r.Vacia, c.vacia) << c.respuesta;
        EXPECT_EQ(r.Texto, c.texto) << c.respuesta;
        EXPECT_EQ(r.Direccion, c.direccion) << c.respuesta;
        EXPECT_EQ(r.SubirFantasma, c.subir) << c.respuesta;
    }
}

// The scheme matches in either case, but a host must follow it, and a space or a quote anywhere
// refuses the address.
TEST(SubidaPatrocinada, OnlyPlainWebAddressesMayBeOpened) {
    const std::pair<const char*, bool> casos[] = {
        {"https://example.test/download", true},
        {"HTTP://example.test", true},
        {"file:///etc/passwd", false},
        {"C:\\setup.exe", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"http:///x", false},
        {"https://example.test/a b", false},
        {"https://example.test/\"; rm -rf ~", false},
        {"ftp://example.test/x.exe", false},
    };
    for (auto [d, ok] : casos) EXPECT_EQ(DireccionWebSegura(d), ok) << d;
}

}  // namespace
