// The championship list as the web service sends it: a good reply read
// field by field, the limits a race imposes, and broken replies that give
// their message and always end.
#include "menus/campeonatos.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/comun/campos_texto.h"
#include "platform/core/datetime.h"
#include "platform/core/rtl.h"

namespace {

// Builds one race: 13 fields split by "#" and closed by "}@}". The last field is the set-up, read
// in groups of three digits.
std::string Carrera(const std::string& circuito, const std::string& cifras, const std::string& numero = "3") {
    return circuito + "#Gran Premio#2#10#2#10#5#2030-06-01#" + numero + "#0050#99##" + cifras + "}@}";
}

// The letters are S or N for Colisiones, Simulacion, Ruedas, Gasolina, Estrategia and Repostar, in
// that order. "{#{" opens the second group of fields, "{@{" the races, and "%%" closes the
// championship.
std::string Campeonato(const std::string& codigo, const std::string& carreras, const std::string& letras = "SNSNSS") {
    return codigo + "#Copa##" + letras + "#http://banner/x.gif#{#{N#texto#http://v#http://r#http://a#S#http://res#{@{" +
           carreras + "%%";
}

// The second pair of "$$" puts text after the list that must turn into neither championships nor
// errors.
std::string Respuesta(const std::string& lista) { return "@@cabecera@@ $$" + lista + "$$ FFIINN $$basura$$"; }

TEST(Campeonatos, AChampionshipAndItsRaceAreReadFieldByField) {
    const auto r = LeerCampeonatos(Respuesta(Campeonato("ABC", Carrera("c1", "050020030001000060201"))));
    ASSERT_FALSE(r.SinRespuesta);
    EXPECT_EQ(r.Erroneos, 0);
    ASSERT_EQ(r.Campeonatos.size(), 1u);
    const TCampeonatos& c = r.Campeonatos[0];
    EXPECT_EQ(c.Codigo, "ABC");
    EXPECT_EQ(c.Nombre, "Copa");
    EXPECT_EQ(c.Clave, "");
    EXPECT_TRUE(c.Colisiones);
    EXPECT_FALSE(c.Simulacion);
    EXPECT_TRUE(c.Ruedas);
    EXPECT_FALSE(c.Gasolina);
    EXPECT_TRUE(c.Estrategia);
    EXPECT_TRUE(c.Repostar);
    EXPECT_EQ(c.Publicidad, "http://banner/x.gif");
    EXPECT_FALSE(c.ValidarUsuario);
    EXPECT_EQ(c.URLAvisoJugador, "http://a");
    EXPECT_TRUE(c.ClaveMD5);
    EXPECT_EQ(c.URLResultados, "http://res");
    ASSERT_EQ(c.Carreras.size(), 1u);
    const TCarrerasCampeonatos& k = c.Carreras[0];
    EXPECT_EQ(k.Circuito, "c1");
    EXPECT_EQ(k.VueltasPractica, 2);
    EXPECT_EQ(k.TiempoPractica, 10);
    EXPECT_EQ(k.VueltasClasificacion, 2);
    EXPECT_EQ(k.TiempoClasificacion, 10);
    EXPECT_EQ(k.VueltasCarrera, 5);
    EXPECT_EQ(k.NumeroCarrera, 3);
    EXPECT_EQ(k.IndiceLista, -1);
    EXPECT_DOUBLE_EQ(k.Fecha, rtl::EncodeDate(2030, 6, 1));
    EXPECT_EQ(k.PrevisionPractica, CodificarParesDigitos("0050"));
    // No forecast field in this reply comes near 61 characters, so the reader itself brings the
    // text to that length.
    EXPECT_EQ(k.PrevisionCarrera.size(), 61u);

    // The digits split as 050 020 030 001 000 060 201. Direccion and Traccion come out rescaled,
    // 20 as 13 and 30 as 19, which agrees with n * 64 / 100 rounded; the other groups keep their
    // value.
    const LimitesCampeonato l = CalcularLimites(k);
    EXPECT_EQ(l.Relacion, 50);
    EXPECT_EQ(l.Direccion, 13);
    EXPECT_EQ(l.Traccion, 19);
    EXPECT_EQ(l.ABS, 1);
    EXPECT_EQ(l.Ruedas, 0);
    EXPECT_EQ(l.Gasolina, 60);
    EXPECT_EQ(l.Kers, 201);
    EXPECT_TRUE(l.Bloqueados);
}

// A group that is missing or is no number gives 201, the free value. Bloqueados is true as soon as
// one group differs from 201: in the third case the last group is 200, and that alone locks.
// "100050" splits into 100 and 050, which gives Relacion 100, Direccion 32 and Kers 201.
TEST(Campeonatos, SetUpGroupsThatAreNoNumberAreFreeAndAllFreeUnlocks) {
    struct Caso {
        const char* cifras;
        int16_t relacion, direccion, kers;
        bool bloqueados;
    } casos[] = {
        {"0x5020030001000060201", 201, 13, 201, true},
        {"201201201201201201201", 201, 201, 201, false},
        {"201201201201201201200", 201, 201, 200, true},
        {"200", 200, 201, 201, true},
        {"", 201, 201, 201, false},
        {"100050", 100, 32, 201, true},
    };
    for (const Caso& c : casos) {
        const auto r = LeerCampeonatos(Respuesta(Campeonato("X", Carrera("c1", c.cifras))));
        ASSERT_EQ(r.Campeonatos.size(), 1u) << c.cifras;
        ASSERT_EQ(r.Campeonatos[0].Carreras.size(), 1u) << c.cifras;
        const LimitesCampeonato l = CalcularLimites(r.Campeonatos[0].Carreras[0]);
        EXPECT_EQ(l.Relacion, c.relacion) << c.cifras;
        EXPECT_EQ(l.Direccion, c.direccion) << c.cifras;
        EXPECT_EQ(l.Kers, c.kers) << c.cifras;
        EXPECT_EQ(l.Bloqueados, c.bloqueados) << c.cifras;
    }
}

// SinRespuesta is kept for a blank reply; text without a list is an answer with no championships.
// A championship needs its six letters: "SN" and a text cut before them count in Erroneos, while
// one cut later is read. A race number that is no number drops the whole championship, but a bad
// date does not.
TEST(Campeonatos, BrokenRepliesGiveTheirMessageAndEnd) {
    const std::string buena = Campeonato("B", Carrera("c2", "201201201201201201201"));
    struct Caso {
        std::string respuesta;
        bool sinRespuesta;
        size_t campeonatos;
        int erroneos;
    } casos[] = {
        {"", true, 0, 0},
        {"   ", true, 0, 0},
        {"@@x@@ OK FFIINN", false, 0, 0},
        {Respuesta(""), false, 0, 0},
        // A malformed one between two good ones is dropped and counted.
        {Respuesta(buena + Campeonato("M", Carrera("c1", "000", "tres")) + buena), false, 2, 1},
        {Respuesta(Campeonato("S", "", "SN") + buena), false, 1, 1},
        // Cut short: what is there is read, the rest taken as empty.
        {"$$A#Copa##SNSNSS#ban#{#{N#t#u", false, 1, 0},
        {"$$A#Copa", false, 0, 1},
        {"$$" + buena, false, 1, 0},
        // Two races, no end of list: the last one's bad date and missing set-up are empty.
        {"$$A#C##SSSSSS#b#{#{N#t#u#r#a#N#res#{@{c1#n#1#1#1#1#1#2030-01-01#1####}@}c2#n#1#1#1#1#1#x#2###", false, 1, 0},
    };
    for (const Caso& c : casos) {
        const auto r = LeerCampeonatos(c.respuesta);
        EXPECT_EQ(r.SinRespuesta, c.sinRespuesta) << c.respuesta;
        EXPECT_EQ(r.Campeonatos.size(), c.campeonatos) << c.respuesta;
        EXPECT_EQ(r.Erroneos, c.erroneos) << c.respuesta;
    }
    // Index 9 is the last case, the one with two races, so a row added above it must move this
    // index.
    const auto dos = LeerCampeonatos(casos[9].respuesta);
    ASSERT_EQ(dos.Campeonatos.size(), 1u);
    ASSERT_EQ(dos.Campeonatos[0].Carreras.size(), 2u);
    EXPECT_EQ(dos.Campeonatos[0].Carreras[1].Fecha, 0);
    EXPECT_EQ(dos.Campeonatos[0].Carreras[1].Gasolina, 201);
}

// An address passes when it is empty, uses https in upper or lower case, or names the same host as
// base. The host is compared whole, so neither a longer name that begins with it nor one placed
// before "@" will do.
TEST(Campeonatos, AddressesThatCarryTheLoginGoOnlyToHttpsOrTheServiceHost) {
    const std::string base = "http://juego.example.org/zvk/";
    struct Caso {
        const char* url;
        bool guardada;
    } casos[] = {
        {"", true},
        {"https://cuentas.example.com/validar.php", true},
        {"HTTPS://cuentas.example.com/v", true},
        {"http://juego.example.org/otra.php", true},
        {"http://JUEGO.example.org:80/x", false},
        {"http://cuentas.example.com/validar.php", false},
        {"http://juego.example.org.evil.net/x", false},
        {"http://juego.example.org@evil.net/x", false},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"ftp://juego.example.org/x", true},
    };
    for (const Caso& c : casos) {
        TCampeonatos k;
        k.URLValidacion = k.URLAvisoJugador = c.url;
        k.URLResultados = "https://r.example.com/";
        EXPECT_EQ(AsegurarDirecciones(k, base), c.guardada) << c.url;
        // A refused address is emptied and the result is false; URLResultados keeps its value
        // either way.
        EXPECT_EQ(k.URLValidacion, c.guardada ? c.url : "") << c.url;
        EXPECT_EQ(k.URLAvisoJugador, k.URLValidacion);
        EXPECT_EQ(k.URLResultados, "https://r.example.com/");
    }
}

// The seed is fixed, so a failing round comes back on the next run. Each round damages a new copy
// of base, so the damage does not add up.
TEST(Campeonatos, ScrambledRepliesAlwaysEnd) {
    const std::string base = Respuesta(Campeonato("ABC", Carrera("c1", "050020030001000060201") + Carrera("c2", "1")));
    rtl::Generator azar(7);
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        std::string texto = base;
        for (int k = 0; k < 6; ++k) {
            const size_t p = static_cast<size_t>(azar.Random(static_cast<int32_t>(texto.size())));
            const char marcas[] = "#$%{}@S0";
            texto[p] = marcas[azar.Random(8)];
        }
        // The + 1 lets the full length be drawn too, so a round can cut nothing or leave an empty
        // text.
        texto.resize(static_cast<size_t>(azar.Random(static_cast<int32_t>(texto.size()) + 1)));
        const auto r = LeerCampeonatos(texto);
        // Each championship, good or bad, has to use up at least one character, so both counts
        // together cannot pass the length of the text.
        EXPECT_LE(r.Campeonatos.size() + static_cast<size_t>(r.Erroneos), texto.size());
    }
}

}  // namespace
