/*
 * Tests how event limits and the service's tagged replies become values the game can act on. The
 * reply readers return a small result: a status to branch on, a Mensaje for the user, and the nick
 * or record found in the text. Nothing is kept between calls, since the event's state lives in the
 * TEstadoSulka that the caller passes in to be filled and later reset.
 */
#include "web/reglas_sulka.h"

#include <gtest/gtest.h>

#include "engine/comun/formato_tiempo.h"
#include "lang/textos_idioma.h"

namespace {

TEST(ReglasSulka, SessionLimits) {
    using L = std::array<int16_t, 7>;
    struct Caso {
        L evento, sesion;
        bool bloqueado;
    };
    // Counting from 0, positions 2 to 4 drop to a power of two: 50 gives 32, 100 gives 64, 200
    // gives 128, and a 0 in position 2 becomes 1. The first and last positions keep 100 and 150 as
    // they are. A limit in the first position alone doesn't set bloqueado.
    for (const Caso& k : {Caso{{201, 201, 201, 50, 100, 201, 201}, {201, 201, 201, 32, 64, 201, 201}, true},
                          Caso{{201, 201, 201, 201, 201, 201, 201}, {201, 201, 201, 201, 201, 201, 201}, false},
                          Caso{{201, 0, 0, 201, 201, 201, 201}, {201, 0, 1, 201, 201, 201, 201}, true},
                          Caso{{201, 201, 200, 1, 201, 201, 150}, {201, 201, 128, 1, 201, 201, 150}, true},
                          Caso{{100, 201, 201, 201, 201, 201, 201}, {100, 201, 201, 201, 201, 201, 201}, false}}) {
        // Starts at the opposite of the expected value, so a call that forgets to write the flag
        // fails.
        bool bloqueado = !k.bloqueado;
        EXPECT_EQ(LimitesSesionSulka(k.evento, bloqueado), k.sesion);
        EXPECT_EQ(bloqueado, k.bloqueado);
    }
}

TEST(ReglasSulka, AccountCheck) {
    struct Caso {
        const char* respuesta;
        bool conAviso, aceptada;
        const char* nick;
        const char* mensaje;
    };
    // A missing or blank nick falls back to the name passed in. The -7 reply is accepted only when
    // conAviso is false; otherwise the account is refused with the CDATA text, its "|" turned into
    // a line break. An empty reply is refused without a message.
    for (const Caso& k : {
             Caso{"<x><valido>1</valido><nil>Pepe_77</nil></x>", true, true, "Pepe_77", ""},
             Caso{"<valido>1</valido>", true, true, "pepe", ""},
             Caso{"<valido>1</valido><nil>  </nil>", false, true, "pepe", ""},
             Caso{"<valido>-7</valido><nil>P</nil>", false, true, "P", ""},
             Caso{"<valido>-7</valido><![CDATA[Cuenta sin|saldo]]>", true, false, "", "Cuenta sin\rsaldo"},
             Caso{"<valido>0</valido><![CDATA[Clave erronea]]>", false, false, "", "Clave erronea"},
             Caso{"", false, false, "", ""},
         }) {
        auto r = LeerCuentaSulka(k.respuesta, k.conAviso, "pepe");
        EXPECT_EQ(r.Aceptada, k.aceptada) << k.respuesta;
        EXPECT_EQ(r.Nick, k.nick) << k.respuesta;
        EXPECT_EQ(r.Mensaje, k.mensaje) << k.respuesta;
    }
}

TEST(ReglasSulka, ThePasswordTravelsInTheBodyOnly) {
    auto f = FormularioCuentaSulka("pepe", "secreta");
    // Stops the test here if fields are missing, as the lines below index them by position.
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].name, "nick");
    EXPECT_EQ(f[1].name, "contrasena");
    EXPECT_EQ(f[1].value, "secreta");
    EXPECT_EQ(f[2].value, "781");
}

TEST(ReglasSulka, RegistrationReply) {
    auto r = LeerRegistroSulka("##REGISTRADO####CREDITO##$$83456$$", "GP Sur");
    EXPECT_EQ(r.Resultado, TRegistroSulka::Registrado);
    EXPECT_EQ(r.Mensaje, Mensaje("m306") + "GP Sur\r" + Mensaje("m307"));
    // The number between the "$$" marks is in milliseconds: 83456 is 1:23.456.
    EXPECT_EQ(FormatoTiempoVuelta(r.Record), "1:23.456");

    struct Caso {
        const char* respuesta;
        TRegistroSulka resultado;
        bool sinRecord;
    };
    // A record of 90000000 ms is longer than a day (86400000) and is dropped, as is one with a
    // letter in it, yet the registration stands. A reply with neither mark also counts as
    // registered and keeps its record, while an error discards it.
    for (const Caso& k :
         {Caso{"##REGISTRADO##$$90000000$$", TRegistroSulka::Registrado, true},
          Caso{"##REGISTRADO##$$12a$$", TRegistroSulka::Registrado, true},
          Caso{"##REGISTRADO##", TRegistroSulka::Registrado, true},
          Caso{"nada$$1000$$", TRegistroSulka::Registrado, false},
          Caso{"##ERROR##$$1000$$", TRegistroSulka::Error, true}, Caso{"", TRegistroSulka::SinRespuesta, true}}) {
        auto v = LeerRegistroSulka(k.respuesta, "GP");
        EXPECT_EQ(v.Resultado, k.resultado) << k.respuesta;
        // This constant, in days, is just under one hour and means no record. The comparison is
        // exact, so the function must return this very value.
        EXPECT_EQ(v.Record == 0.0416666493, k.sinRecord) << k.respuesta;
    }
    EXPECT_EQ(LeerRegistroSulka("##ERROR##", "GP").Mensaje, Mensaje("m305") + "GP");
    EXPECT_EQ(LeerRegistroSulka("", "GP").Mensaje, Mensaje("m301"));
    // Counted as registered, but without the mark there is no message to show.
    EXPECT_EQ(LeerRegistroSulka("nada", "GP").Mensaje, "");
}

TEST(ReglasSulka, AccountNamesUsedForFilesAreBare) {
    for (const char* bueno : {"pepe", "Pepe_77", "a.b"}) EXPECT_TRUE(NombreCuentaValido(bueno)) << bueno;
    // Refused are names that could leave the folder or name a drive, names with blanks or tabs,
    // the empty name, and one of 31 characters.
    for (const char* malo :
         {"", "..", ".", "../x", "a/b", "a\\b", "c:x", "a b", "a\tb", "1234567890123456789012345678901"})
        EXPECT_FALSE(NombreCuentaValido(malo)) << malo;
}

TEST(ReglasSulka, EventStateIsSetOnSuccessAndClearedOnFailure) {
    TCampeonatosSulka c;
    c.Codigo = "SK1";
    c.Carrera = 3;
    c.Modo = "C";
    // URLAviso is filled in below, so the empty notice address expected later can only come from
    // this flag.
    c.ConAvisoPiloto = false;
    c.URLAviso = "http://sponsor.example/a";
    c.URLResultados = "http://sponsor.example/r";
    TEstadoSulka e;
    AplicarEventoSulka(e, c, "Pepe", 0.001);
    EXPECT_TRUE(e.EventoSulka);
    EXPECT_EQ(e.ModoPrueba, "C");
    EXPECT_EQ(e.CodigoCampeonato, "SK1");
    EXPECT_EQ(e.NumeroCarrera, 3);
    EXPECT_EQ(e.URLAvisoPiloto, "");  // no notices for this event
    EXPECT_EQ(e.URLResultados2, "http://sponsor.example/r");
    // Forgetting puts the mode back to "R" rather than leaving it empty, and the race number to 0.
    OlvidarEventoSulka(e);
    EXPECT_FALSE(e.EventoSulka);
    EXPECT_EQ(e.ModoPrueba, "R");
    EXPECT_EQ(e.CodigoCampeonato, "");
    EXPECT_EQ(e.NumeroCarrera, 0);
}

}  // namespace
