// A replay played on the program's session (the network one, with no
// connection open): each line's sub-frames go through the frame parser as
// received traffic, so chat lines, driver data and car states land as they
// did in the recorded race, and nothing in a line is obeyed as a control
// message.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/comun/codigo_numeros.h"
#include "net/juego/sesion_red.h"
#include "race/repeticion/linea_repeticion.h"
#include "tests/net/juego/juego_fixture.h"
#include "tests/race/sesion_muestra.h"

namespace {

using juego::C;
using juego::Sub;

class ReproduccionRed : public ::testing::Test {
protected:
    void SetUp() override {
        s.ModoJuego = 3;
        // A recorded driver as the playback setup makes it: remote, not a bot.
        coche = new TCoche(s.Motor, s.Entorno, 4, 0, "ANA", "coche.bmp", "mecanicos.bmp", false, false, 1, 0);
        s.ListaCoches.push_back(coche);
        CochesPorID[4] = coche;
    }
    void TearDown() override { CochesPorID[4] = nullptr; }
    // A race line ("A", 10 s run, weather 40) around the sub-frames.
    static std::string Linea(const std::string& subtramas) {
        return "A" + CodificarTiempo(10.0 / 86400) + C(40) + subtramas + "*";
    }

    plat::FakeClock reloj;
    plat::ScopedClock usar{reloj};
    SesionRed s{pruebas::CircuitoMuestra()};
    TCoche* coche = nullptr;
};

TEST_F(ReproduccionRed, ALinesSubFramesActAsReceivedTraffic) {
    struct Caso {
        const char* que;
        std::string subtramas;
        std::function<void(SesionRed&, TCoche&)> comprobar;
    };
    const std::string ceros = C(0) + C(0) + C(0) + C(0);
    const Caso casos[] = {
        {"a chat line reaches the chat store", Sub(SubTramaChat, 4, "hola$$"),
         [](SesionRed& s, TCoche&) {
             ASSERT_EQ(s.Partida.ListaChat.size(), 1u);
             EXPECT_EQ(s.Partida.ListaChat[0].Texto, "ana\xAChola");
         }},
        {"driver data are read as a peer's, picture names only as bare names",
         Sub(SubTramaJugador, 4, "it07ANAB" + ceros + "==Rojo & Co||../../Brakkon.ini$$mecanicos.bmp@@"),
         [](SesionRed&, TCoche& c) {
             EXPECT_EQ(c.Pais, "it");
             EXPECT_EQ(c.Escuderia, "Rojo & Co");
             EXPECT_NE(c.ImagenCoche, "../../Brakkon.ini");
             EXPECT_FALSE(c.ImagenCoche.empty());
         }},
        {"a car that is not in the replay is not made up", Sub(SubTramaChat, 9, "hola$$"),
         [](SesionRed& s, TCoche&) {
             EXPECT_TRUE(s.Partida.ListaChat.empty());
             EXPECT_EQ(CochesPorID[9], nullptr);
         }},
        // "circuit missing" from a host: obeyed, it would say m347 in the chat.
        {"a control message inside a line is not obeyed", C(MensajeSinCircuito) + "x",
         [](SesionRed& s, TCoche&) { EXPECT_TRUE(s.Partida.ListaChat.empty()); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        s.Partida.ListaChat.clear();
        AplicarLineaRepeticion(s, Linea(k.subtramas));
        EXPECT_EQ(s.TipoSesion, SesionCarreraEnCurso);
        EXPECT_EQ(s.ValorMeteo, 40);
        k.comprobar(s, *coche);
    }
    // No connection is open for playback, and nothing went out.
    EXPECT_FALSE(s.Canal.Activo());
}

TEST_F(ReproduccionRed, ARecordedCarStateMovesTheCarTowardWhereItWas) {
    // The state the recording wrote: the car at (700, 400) heading 90 degrees.
    coche->X = 700;
    coche->Y = 400;
    coche->CentroX = coche->X + coche->MitadImagen;
    coche->CentroY = coche->Y + coche->MitadImagen;
    coche->Rumbo = coche->RumboPreciso = 90;
    coche->EstadoRedCoche = RedConduciendo;
    const std::string estado = coche->CrearTramaMovimiento(true);
    // Played back with the car elsewhere: the parser aims it at the recorded place.
    coche->X = coche->Y = 100;
    AplicarLineaRepeticion(s, Linea(estado));
    const EstadoRemoto& r = s.Partida.Remoto(4);
    EXPECT_NEAR(r.ObjetivoX, 700, 2);
    EXPECT_NEAR(r.ObjetivoY, 400, 2);
}

}  // namespace
