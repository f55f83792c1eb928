/*
 * Checks the rules behind the quick-race and game-creation dialogs without opening a form. Each
 * table row holds an input and its expected outcome, and the rows sit on both sides of a limit or
 * set several things wrong at once to show which is reported first. The rules are plain calls that
 * share no state; just the player-limit test touches the disk, in a temporary folder.
 */
#include "menus/dialogos_partida.h"

#include <gtest/gtest.h>

#include "lang/textos_idioma.h"
#include "menus/nombre_jugador.h"
#include "platform/core/ini_file.h"
#include "tests/support/support.h"

namespace {

TEST(CarreraRapida, ChecksInOrder) {
    using C = CampoCarreraRapida;
    // The rows pin precedence: with the name, circuit and bot set all wrong, the name is the field
    // reported, so reordering the checks breaks the first row.
    struct Caso {
        const char* nombre;
        bool circuito, categoria;
        int bots;
        C campo;
        const char* mensaje;
    } casos[] = {
        {"", false, false, 5, C::Jugador, "m322"},       // the name comes first
        {"   ", true, true, 0, C::Jugador, "m322"},      // blanks only count as empty
        {" a ", false, false, 5, C::Jugador, "m339"},    // one character
        {"cpu", true, true, 0, C::Jugador, "rule"},       // the name rule's reserved names
        {"PEPE", false, false, 5, C::Circuito, "m323"},  // then the circuit
        {"PEPE", true, false, 5, C::Bots, "m324"},       // then the bot set
        {"PEPE", true, false, 0, C::Ninguno, ""},        // no bots, no set needed
        {"PEPE", true, true, 32, C::Ninguno, ""},
    };
    for (const auto& c : casos) {
        const auto r = RevisarCarreraRapida(c.nombre, c.circuito, c.categoria, c.bots);
        EXPECT_EQ(r.Campo, c.campo) << c.nombre;
        // "rule" is a marker, not a message key: for that row the text must be the one
        // RevisarNombre itself gives for the name.
        if (c.campo == C::Ninguno) EXPECT_EQ(r.Mensaje, "");
        else if (std::string(c.mensaje) == "rule") EXPECT_EQ(r.Mensaje, RevisarNombre(c.nombre).Rechazo);
        else EXPECT_EQ(r.Mensaje, Mensaje(c.mensaje)) << c.nombre;
    }
}

TEST(CarreraRapida, WeatherPictureBands) {
    // 21 and 22 straddle one band edge, 87 and 88 another. The random flag overrides the value: 40
    // gives Meteo6 although 22 gives Meteo2 and 65 gives Meteo3.
    const std::tuple<int, bool, const char*> casos[] = {
        {0, false, "Meteo1"},  {21, false, "Meteo1"},  {22, false, "Meteo2"}, {65, false, "Meteo3"},
        {87, false, "Meteo4"}, {88, false, "Meteo5"}, {127, false, "Meteo5"}, {40, true, "Meteo6"},
    };
    for (const auto& [v, aleatoria, imagen] : casos) EXPECT_EQ(ImagenMeteo(v, aleatoria), imagen) << v;
}

TEST(CrearPartida, PlayerArrowsStopAtFourAndTheLimit) {
    EXPECT_EQ(PasoMaxJugadores(4, -1, 32), 4);
    EXPECT_EQ(PasoMaxJugadores(5, -1, 32), 4);
    EXPECT_EQ(PasoMaxJugadores(32, +1, 32), 32);
    EXPECT_EQ(PasoMaxJugadores(31, +1, 32), 32);
    // The ceiling is the limit passed in, not a fixed 32: with a limit of 8, a step up from 8
    // stays at 8.
    EXPECT_EQ(PasoMaxJugadores(8, +1, 8), 8);
    EXPECT_EQ(TextoMaxJugadores(4), "04");
    EXPECT_EQ(TextoMaxJugadores(32), "32");
}

TEST(CrearPartida, MaxPlayersStoredUnderTheInstanceKey) {
    testsupport::TempDir dir;
    {
        // The inner block destroys this writer before the file is opened again, so the values read
        // below come from disk. The suffix is appended to the key, which keeps 12 and 6 apart.
        plat::IniFile ini(dir.path() / "Configuracion.ini", plat::IniFile::Mode::WriteThrough);
        EXPECT_TRUE(GuardarMaxJugadores(ini, 12, ""));
        EXPECT_TRUE(GuardarMaxJugadores(ini, 6, "_2"));
    }
    plat::IniFile leido(dir.path() / "Configuracion.ini");
    EXPECT_EQ(leido.ReadInteger("Conexiones", "MaxJugadores", 0), 12);
    EXPECT_EQ(leido.ReadInteger("Conexiones", "MaxJugadores_2", 0), 6);
}

TEST(CrearPartida, PortMustBeANumberFrom1To65535) {
    // -1 marks text that must give no port. Surrounding blanks are accepted, but a sign or
    // trailing letters are not, so "+80" is refused although it reads as 80.
    const std::pair<const char*, int> casos[] = {
        {"6500", 6500}, {" 80 ", 80}, {"1", 1}, {"65535", 65535}, {"0", -1}, {"70000", -1},
        {"65536", -1},  {"abc", -1},  {"", -1}, {"-1", -1},       {"12a", -1}, {"+80", -1},
    };
    for (const auto& [texto, puerto] : casos) {
        const auto p = LeerPuerto(texto);
        if (puerto < 0) EXPECT_FALSE(p.has_value()) << texto;
        else EXPECT_EQ(p.value_or(0), puerto) << texto;
    }
}

}  // namespace
