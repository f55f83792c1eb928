/*
 * Checks the reader that turns the service's championship text into a list of TCampeonatosSulka. A
 * test starts from a TCampos whose defaults make a valid record and spoils just the field it is
 * about. Registro joins the fields with '#' and ends the record with "%%"; Leer parses the text
 * and counts the notices raised on the way. Most tests then compare both the list and that count,
 * since a dropped record must also be reported.
 */
#include "web/campeonatos_sulka.h"

#include <gtest/gtest.h>

#include "engine/comun/campos_texto.h"
#include "lang/textos_idioma.h"

namespace {

struct TCampos {
    // limites is six groups of three digits: 201, 201, 050, 100, 201, 201. Numbers are kept as
    // text so that a test can put malformed ones in.
    std::string codigo = "SK1", aviso = "S", opciones = "SSNNNS", modo = "R", extra = "0", carrera = "3",
                circuito = "Monza", nombre = "Gran Premio", vp = "5", tp = "10", vc = "3", tc = "8", vr = "12",
                limites = "201201050100201201";
};

// One record of the list as the service writes it.
std::string Registro(const TCampos& c) {
    // The order of the fields is what the reader relies on. The '#' that ends this line meets the
    // one that opens the next, which leaves an empty field between the /v and /a addresses.
    return c.codigo + "#http://sponsor.example/b.gif#" + c.aviso + "#Descripcion#http://sponsor.example/v#" +
           "#http://sponsor.example/a#http://sponsor.example/r#" + c.opciones + "#" + c.modo + "#" + c.extra + "#" +
           c.carrera + "#" + c.circuito + "#" + c.nombre + "#" + c.vp + "#" + c.tp + "#" + c.vc + "#" + c.tc + "#" +
           c.vr + "#1020#30#405060#" + c.limites + "%%";
}

struct TLectura {
    std::vector<TCampeonatosSulka> lista;
    int avisos = 0;
};

TLectura Leer(const std::string& texto) {
    TLectura r;
    // The callback runs while the text is being read and counts into r by reference, so the
    // notices and the list come back together. A notice with another text than m160 fails the test
    // that called Leer.
    r.lista = LeerCampeonatosSulka(texto, [&r](const std::string& t) {
        EXPECT_EQ(t, Mensaje("m160"));
        ++r.avisos;
    });
    return r;
}

TEST(CampeonatosSulka, ReadsEveryFieldOfARecord) {
    auto r = Leer(Registro({}));
    // ASSERT stops the test here, as r.lista[0] below must not be read from an empty list.
    ASSERT_EQ(r.lista.size(), 1u);
    EXPECT_EQ(r.avisos, 0);
    const auto& c = r.lista[0];
    EXPECT_EQ(c.Codigo, "SK1");
    EXPECT_EQ(c.Publicidad, "http://sponsor.example/b.gif");
    EXPECT_TRUE(c.ConAvisoPiloto);
    EXPECT_EQ(c.Descripcion, "Descripcion");
    EXPECT_EQ(c.URLValidacion, "http://sponsor.example/v");
    // Comes from the empty field between the /v and /a addresses: an empty address is accepted and
    // the fields after it keep their places.
    EXPECT_EQ(c.URLRegistro, "");
    EXPECT_EQ(c.URLAviso, "http://sponsor.example/a");
    EXPECT_EQ(c.URLResultados, "http://sponsor.example/r");
    EXPECT_EQ(c.Modo, "R");
    EXPECT_EQ(c.Carrera, 3);
    EXPECT_EQ(c.Circuito, "Monza");
    EXPECT_EQ(c.Nombre, "Gran Premio");
    EXPECT_EQ(c.VueltasPractica, 5);
    EXPECT_EQ(c.TiempoPractica, 10);
    EXPECT_EQ(c.VueltasClasificacion, 3);
    EXPECT_EQ(c.TiempoClasificacion, 8);
    EXPECT_EQ(c.VueltasCarrera, 12);
    EXPECT_EQ(c.PrevisionPracticas, CodificarParesDigitos("1020"));
    EXPECT_EQ(c.PrevisionClasificacion, CodificarParesDigitos("30"));
    EXPECT_EQ(c.PrevisionCarrera, CodificarParesDigitos("405060"));
    // Three pairs of digits encode to 61 elements, so the size doesn't follow the number of pairs.
    EXPECT_EQ(c.PrevisionCarrera.size(), 61u);
}

// Each option is read by its position. A text shorter than six letters is still a good record and
// its missing options are off: "SS" sets the first two only.
TEST(CampeonatosSulka, OptionLettersCountOnlyAsCapitalS) {
    struct Caso {
        std::string letras;
        std::array<bool, 6> esperado;  // collisions, simulation, tyres, fuel, strategy, refuel
    };
    for (const Caso& k : {Caso{"SSNNNS", {true, true, false, false, false, true}},
                          Caso{"ssssss", {false, false, false, false, false, false}},
                          Caso{"SS", {true, true, false, false, false, false}},
                          Caso{"NNNNSN", {false, false, false, false, true, false}}}) {
        TCampos c;
        c.opciones = k.letras;
        auto r = Leer(Registro(c));
        ASSERT_EQ(r.lista.size(), 1u) << k.letras;
        const auto& e = r.lista[0];
        // Same order as the letters in the field; changing one without the other compares the
        // wrong options.
        std::array<bool, 6> visto{e.Colisiones, e.Simulacion, e.Ruedas, e.Gasolina, e.Estrategia, e.Repostar};
        EXPECT_EQ(visto, k.esperado) << k.letras;
    }
}

TEST(CampeonatosSulka, NoticeFlagOnlyForExactlyS) {
    // "SI" shows that the whole field is compared, not its first letter. The first element names
    // std::pair to fix the type that the braced ones after it take.
    for (auto [texto, esperado] : {std::pair{"S", true}, {"s", false}, {"N", false}, {"SI", false}}) {
        TCampos c;
        c.aviso = texto;
        auto r = Leer(Registro(c));
        ASSERT_EQ(r.lista.size(), 1u);
        EXPECT_EQ(r.lista[0].ConAvisoPiloto, esperado) << texto;
    }
}

// The six groups fill entries 1 to 6 and entry 0 stays at 201: "000001002003004005" gives 201, 0,
// 1, 2, 3, 4, 5. Digits past the eighteenth are ignored, as the final 99 is. With a letter among
// the digits, or only fifteen digits, every entry is 201.
TEST(CampeonatosSulka, SetUpLimits) {
    using L = std::array<int16_t, 7>;
    struct Caso {
        std::string campo;
        L esperado;
    };
    for (const Caso& k : {Caso{"201201050100201201", L{201, 201, 201, 50, 100, 201, 201}},
                          Caso{"20120105010020120199", L{201, 201, 201, 50, 100, 201, 201}},
                          Caso{"2x1201050100201201", L{201, 201, 201, 201, 201, 201, 201}},
                          Caso{"201201050100201", L{201, 201, 201, 201, 201, 201, 201}},
                          Caso{"000001002003004005", L{201, 0, 1, 2, 3, 4, 5}}}) {
        TCampos c;
        c.limites = k.campo;
        auto r = Leer(Registro(c));
        ASSERT_EQ(r.lista.size(), 1u) << k.campo;
        EXPECT_EQ(r.lista[0].LimitesSetUp, k.esperado) << k.campo;
        // Unreadable limits fall back to 201 without a notice and the record is kept, unlike a bad
        // number in other fields.
        EXPECT_EQ(r.avisos, 0);
    }
}

TEST(CampeonatosSulka, BrokenRecordsAreDroppedWithTheMessage) {
    TCampos a, b, malo;
    a.codigo = "A";
    b.codigo = "B";
    malo.codigo = "MALO";
    malo.carrera = "x3";
    // Copied from malo to keep its code, then given a good race number, so that the empty options
    // are the only thing wrong.
    TCampos sinOpciones = malo;
    sinOpciones.carrera = "3";
    sinOpciones.opciones = "";
    TCampos vueltasMalas = a;
    // Renamed so that the record would show up in the list of codes if it were wrongly kept.
    vueltasMalas.codigo = "MALO";
    vueltasMalas.vr = "12a";
    struct Caso {
        const char* que;
        std::string texto;
        std::vector<std::string> codigos;
        int avisos;
    };
    // The good records around a broken one must survive in their order, wherever the broken one
    // stands. Text without any '#' is skipped without a notice, as blanks are.
    for (const Caso& k : {
             Caso{"bad race number last", Registro(a) + Registro(b) + Registro(malo), {"A", "B"}, 1},
             Caso{"broken record first", Registro(malo) + Registro(a), {"A"}, 1},
             Caso{"empty options", Registro(sinOpciones) + Registro(b), {"B"}, 1},
             Caso{"bad race laps", Registro(a) + Registro(vueltasMalas) + Registro(b), {"A", "B"}, 1},
             Caso{"record cut short", "MALO#x#S#%%" + Registro(a), {"A"}, 1},
             Caso{"stray text without marks", "basura%%" + Registro(a) + "  \r\n", {"A"}, 0},
             Caso{"empty text", "", {}, 0},
             Caso{"only blanks", " \r\n\t ", {}, 0},
         }) {
        auto r = Leer(k.texto);
        std::vector<std::string> codigos;
        for (const auto& c : r.lista) codigos.push_back(c.Codigo);
        EXPECT_EQ(codigos, k.codigos) << k.que;
        EXPECT_EQ(r.avisos, k.avisos) << k.que;
    }
}

TEST(CampeonatosSulka, BlanksAndLineBreaksBetweenFieldsAreNotKept) {
    TCampos a;
    std::string texto = "\r\n  " + Registro(a) + "\r\n\r\n" + Registro(a) + "\r\n";
    // Blanks around every mark as well.
    std::string espaciado;
    // Puts blanks and a line break at the start of every field after the first, numbers and limits
    // included.
    for (char ch : Registro(a)) {
        espaciado += ch;
        if (ch == '#') espaciado += " \r\n ";
    }
    texto += espaciado;
    auto r = Leer(texto);
    // Three records: one after leading blanks, one after empty lines and the one with blanks
    // inside.
    ASSERT_EQ(r.lista.size(), 3u);
    EXPECT_EQ(r.avisos, 0);
    for (const auto& c : r.lista) {
        EXPECT_EQ(c.Codigo, "SK1");
        EXPECT_EQ(c.Publicidad, "http://sponsor.example/b.gif");
        EXPECT_EQ(c.Nombre, "Gran Premio");
        EXPECT_EQ(c.VueltasCarrera, 12);
        // The fourth entry is the group 050; blanks counted as part of the field would shift the
        // groups of three.
        EXPECT_EQ(c.LimitesSetUp[3], 50);
    }
}

// 70000 is above 32767, the largest signed 16-bit value, so the record is dropped rather than the
// number wrapped. A negative number that fits, such as -7, is accepted.
TEST(CampeonatosSulka, NumbersOutOfSixteenBitsBreakTheRecord) {
    TCampos c;
    c.vp = "70000";
    auto r = Leer(Registro(c));
    EXPECT_TRUE(r.lista.empty());
    EXPECT_EQ(r.avisos, 1);
    c.vp = "-7";
    // at() throws on an empty list, so a dropped record fails the test instead of reading past the
    // end.
    EXPECT_EQ(Leer(Registro(c)).lista.at(0).VueltasPractica, -7);
}

}  // namespace
