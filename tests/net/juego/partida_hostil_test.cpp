// A hosted game on the real transport in one process, with a client that
// plays and then turns hostile: its car's description gives its slot for
// good, and a flood of car pictures built to inflate without end waits one
// per car and is decoded one a frame, while the game goes on.
#include <gtest/gtest.h>

#include <functional>

#include "engine/comun/base64.h"
#include "engine/comun/codigo_numeros.h"
#include "net/juego/sesion_red.h"
#include "platform/core/clock.h"
#include "platform/core/compresion.h"
#include "tests/net/colas_sockets.h"
#include "tests/net/juego/sesiones_paso.h"
#include "tests/race/sesion_muestra.h"

namespace {

constexpr int kLagHostil = 15;
// Frames a wait of the test may take: far more than the joins and the burst
// need, few enough that a fault fails fast.
constexpr int kFramesMax = 400;

std::string CodHostil(int n) { return std::string(1, CodificarByte(static_cast<int16_t>(n))); }

class PartidaHostil : public ::testing::Test {
protected:
    void SetUp() override {
        host.NombreEquipo = "HOSTA";
        host.PuertoPropio = std::to_string(plat::net::FreePort());
        ASSERT_TRUE(host.IniciarConexion(true));
        host.sb_PracticaClick();
        cliente.NombreEquipo = "CLIB";
        cliente.PuertoPropio = std::to_string(plat::net::FreePort());
        cliente.IdPartidaWeb = "127.0.0.1:" + host.PuertoPropio;
        ASSERT_TRUE(cliente.IniciarConexion(false));
        ASSERT_TRUE(Hasta([&] { return cliente.TipoSesion != SesionNinguna; }));
        cliente.PedirNumeroAlServidor("CLIB");
        ASSERT_TRUE(Hasta([&] { return cliente.Partida.NumeroAsignado > 0; }));
        TCoche& bot = cliente.Partida.CrearCocheLocal(cliente.Partida.NumeroAsignado, "CLIB", true);
        cliente.UnirJugador(bot);
        numero = bot.IDCoche;
        ASSERT_TRUE(Hasta([&] { return CochesPorIDDe(host) != nullptr; }));
    }
    // Frames of both sides on the test's clock until the condition holds,
    // what they sent landing after each (bounded by frames: a slow machine
    // takes longer over each, the same number of them).
    bool Hasta(const std::function<bool()>& cond) {
        for (int f = 0; f < kFramesMax; ++f) {
            reloj.Advance(kLagHostil);
            sesiones_paso::Tick(host, kLagHostil);
            sesiones_paso::Tick(cliente, kLagHostil);
            sesiones_paso::Asentar({&host, &cliente}, [](SesionRed& s) { s.AtenderRed(0); });
            if (cond()) return true;
        }
        return false;
    }
    const TCoche* CochesPorIDDe(const SesionRed& s) const {
        for (const TCoche* c : s.ListaCoches)
            if (c->IDCoche == numero) return c;
        return nullptr;
    }

    // The sessions run on it from the start.
    plat::FakeClock reloj{45000.5, 100000};
    plat::ScopedClock enUso{reloj};
    SesionRed host{pruebas::CircuitoMuestra(), 1};
    SesionRed cliente{pruebas::CircuitoMuestra(), 2};
    int numero = 0;
};

TEST_F(PartidaHostil, AClientThatToldOfItsCarHoldsItsSlotAsAPlayer) {
    const TQNBEquipo* e = host.Conexion.Equipo(static_cast<int16_t>(cliente.Canal.IdPropio()));
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->ConCoche);
}

TEST_F(PartidaHostil, PicturesThatInflateWithoutEndWaitOnePerCarAndAreDecodedOneAFrame) {
    // A size a car picture never has (its stream inflates to 37 MB, and the
    // message still fits in a frame), and one that fits but whose stream
    // inflates far past it: six of each in one burst.
    const std::string enorme = "40964096" + plat::Comprimir(std::string(4096u * 4096u * 9u / 4u, '\0'));
    const std::string inflada = "00640064" + plat::Comprimir(std::string(4u << 20, '\0'));
    // The host counts the pictures as they come.
    int llegadas = 0;
    const auto recibido = host.Conexion.OnMensajeRecibido;
    host.Conexion.OnMensajeRecibido = [&](TQNBEquipo& e, const std::string& t, uint16_t l) {
        if (!t.empty() && DecodificarByte(t[0]) == MensajeImagen) ++llegadas;
        recibido(e, t, l);
    };
    for (const std::string& datos : {enorme, inflada})
        for (int i = 0; i < 6; ++i)
            cliente.Conexion.Enviar(static_cast<int16_t>(cliente.Canal.IdServidor()),
                                    CodHostil(MensajeImagen) + CodHostil(numero) + CodificarBase64(datos), false);
    cliente.Conexion.EnviarPendientes();
    // Every network step of the host decodes one picture at most, and no
    // more than one of this car's waits, until the whole burst is in and done.
    uint64_t decodificadas = host.Partida.ImagenesDecodificadas;
    for (int f = 0; f < kFramesMax && !(llegadas == 12 && host.Partida.ImagenesEsperando() == 0); ++f) {
        // What the client's sender threads still hold lands before the
        // host's frame (the whole burst before the first); only the host's
        // frames run meanwhile.
        sesiones_paso::EnviosHechos(cliente);
        if (!red::Aterrizado()) ADD_FAILURE() << "what was sent never landed";
        reloj.Advance(kLagHostil);
        sesiones_paso::Tick(host, kLagHostil);
        EXPECT_LE(host.Partida.ImagenesEsperando(), 1u);
        EXPECT_LE(host.Partida.ImagenesDecodificadas - decodificadas, 1u);
        decodificadas = host.Partida.ImagenesDecodificadas;
    }
    host.Conexion.OnMensajeRecibido = recibido;
    EXPECT_EQ(llegadas, 12);
    EXPECT_GE(host.Partida.ImagenesDecodificadas, 1u);
    const TCoche* c = CochesPorIDDe(host);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->Recursos.ImagenRecibida);
    // The game goes on: the client's chat reaches the host.
    cliente.Partida.EnviarLineaChat(numero, "sigo aqui");
    EXPECT_TRUE(Hasta([&] { return !host.Partida.ListaChat.empty() && host.Partida.ListaChat.back().Texto == "clib\xACsigo aqui"; }));
}

}  // namespace
