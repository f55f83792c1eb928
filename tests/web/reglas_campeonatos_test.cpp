/*
 * Tests championship rules that need no form or network. The checks return the text of a refusal,
 * or an empty string when the step may go on. Listing the races comes before picking one, because
 * a list row has to lead back to its race in Carreras, past the races left out. The service is
 * passed to the key check as a callable, so a test can choose its answer and count the calls.
 */
#include "web/reglas_campeonatos.h"

#include <gtest/gtest.h>

#include "lang/textos_idioma.h"
#include "platform/core/datetime.h"
#include "tests/web/campeonatos_prueba.h"
#include "web/textos_web.h"

namespace {

using campeonatos_prueba::Carrera;

TEST(ReglasCampeonatos, CreatingAChampionship) {
    EXPECT_EQ(ComprobarCrearPartidaCampeonato(true, false), Mensaje("m257"));
    EXPECT_EQ(ComprobarCrearPartidaCampeonato(false, true), Mensaje("m257"));
    EXPECT_EQ(ComprobarCrearPartidaCampeonato(true, true), "");
    // With both arguments empty, only the first one is reported.
    EXPECT_EQ(ComprobarCrearCampeonato("", ""), Mensaje("m258"));
    EXPECT_EQ(ComprobarCrearCampeonato("Liga", ""), Mensaje("m259"));
    EXPECT_EQ(ComprobarCrearCampeonato("Liga", "PW"), "");
    struct Caso {
        const char* respuesta;
        const char* codigo;
    };
    // The code lies between "&&" and "#", with blanks trimmed. If either mark is missing the
    // result is empty, so a partial reply never yields a code.
    for (const Caso& k :
         {Caso{"x&&C123#y", "C123"}, Caso{"&& C9 #FFIINN", "C9"}, Caso{"", ""}, Caso{"C123#", ""}, Caso{"&&C123", ""}})
        EXPECT_EQ(CodigoCampeonatoCreado(k.respuesta), k.codigo) << k.respuesta;
    EXPECT_EQ(DatosAdminCampeonato("C123", "PW"), "camp=C123&pass=PW&act=log");
    // The password is percent-encoded, otherwise its "&" would start another field.
    EXPECT_EQ(DatosAdminCampeonato("C1", "a&b"), "camp=C1&pass=a%26b&act=log");
}

TEST(ReglasCampeonatos, RacesOfTodayOrLaterAreListed) {
    const double hoy = rtl::EncodeDate(2026, 3, 13);
    TCampeonatos c;
    // The first race is yesterday at about 23:45, under a day before the noon passed below, and is
    // still left out.
    c.Carreras = {Carrera("ayer", hoy - 1 + 0.99), Carrera("hoy 23:59", hoy + 0.9993), Carrera("mañana", hoy + 1)};
    EXPECT_EQ(ListarCarrerasCampeonato(c, hoy + 0.5), (std::vector<std::string>{"hoy 23:59", "mañana"}));
    EXPECT_EQ(c.Carreras[0].IndiceLista, -1);
    EXPECT_EQ(CarreraDeFila(c, 0), &c.Carreras[1]);
    EXPECT_EQ(CarreraDeFila(c, 1), &c.Carreras[2]);
    // Row -1 has to give null even though the unlisted race holds -1 as its IndiceLista.
    EXPECT_EQ(CarreraDeFila(c, -1), nullptr);
    // Nothing listed: no race to take, and no OK.
    TCampeonatos vieja;
    vieja.Carreras = {Carrera("ayer", hoy - 1)};
    EXPECT_TRUE(ListarCarrerasCampeonato(vieja, hoy).empty());
    EXPECT_EQ(CarreraDeFila(vieja, 0), nullptr);
    // The service would accept this key, but without a race the check still refuses.
    EXPECT_EQ(ComprobarClaveCampeonato("PW", nullptr, [](const std::string&) { return TClaveCampeonato::Valida; }),
              Mensaje("m161"));
}

TEST(ReglasCampeonatos, TheKeyIsCheckedByTheService) {
    const TCarrerasCampeonatos carrera = Carrera("GP", 0);
    int preguntas = 0;
    auto servicio = [&preguntas](const std::string& clave) {
        ++preguntas;
        return clave == "Secreto" ? TClaveCampeonato::Valida : TClaveCampeonato::Erronea;
    };
    EXPECT_EQ(ComprobarClaveCampeonato("", &carrera, servicio), Mensaje("m159"));
    // An empty key is refused before the service is asked.
    EXPECT_EQ(preguntas, 0);
    EXPECT_EQ(ComprobarClaveCampeonato("secreto", &carrera, servicio), Mensaje("m161"));
    EXPECT_EQ(ComprobarClaveCampeonato("Secreto", &carrera, servicio), "");
    // Silence from the service has its own text, so the user isn't told that the key is wrong.
    EXPECT_EQ(ComprobarClaveCampeonato("Secreto", &carrera,
                                       [](const std::string&) { return TClaveCampeonato::SinRespuesta; }),
              TextoSinRespuesta());
}

TEST(ReglasCampeonatos, StandingsAddress) {
    EXPECT_EQ(DireccionClasificacion(false, "", "https://s.invalid/", "C1", 4),
              "https://s.invalid/clasificacion.php?Codigo=C1&Carrera=4&publi=n");
    // The event's own address replaces the built one whole, with no code or race number added.
    EXPECT_EQ(DireccionClasificacion(true, "http://sponsor.example/r", "https://s.invalid/", "C1", 4),
              "http://sponsor.example/r");
}

}  // namespace
