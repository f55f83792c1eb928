// A hosted game on the real transport, on loopback in one process: a peer
// that joins gets the settings, the cars and the version, asks a race
// number, and the host notes that its connection works.
#include <gtest/gtest.h>

#include <functional>

#include "net/juego/sesion_red.h"
#include "platform/core/clock.h"
#include "tests/net/colas_sockets.h"
#include "tests/net/juego/sesiones_paso.h"
#include "tests/net/red_fixture.h"
#include "tests/race/sesion_muestra.h"
#include "tests/support/support.h"

namespace {

TEST(SesionRed, APeerThatJoinsGetsTheGameAndARaceNumber) {
    plat::FakeClock reloj;
    plat::ScopedClock enUso{reloj};
    testsupport::TempDir dir;
    dir.write("Brakkon.ini", "[Conexiones]\nComprobar=0\n");
    plat::IniFile ini(dir.path() / "Brakkon.ini");
    SesionRed host(pruebas::CircuitoMuestra());
    host.Configuracion = &ini;
    host.NombreEquipo = "HOSTA";
    const uint16_t puerto = plat::net::FreePort();
    host.PuertoPropio = std::to_string(puerto);
    ASSERT_TRUE(host.IniciarConexion(true));
    TCoche* propio = host.UnirJugador("Hosta", true);
    ASSERT_NE(propio, nullptr);
    EXPECT_EQ(propio->IDCoche, 1);

    red::Nodo cliente("CLIB");
    ASSERT_TRUE(cliente.t.Conectar("127.0.0.1", puerto, plat::net::FreePort(), "CLIB", false));
    // Both sides' steps until the condition holds, what they sent landing
    // after each; the clock stands still (bounded by steps, not by time).
    auto hasta = [&](const std::function<bool()>& cond) {
        for (int i = 0; i < 200; ++i) {
            host.AtenderRed(0);
            host.EnviarTramaTurno(0);
            cliente.t.AtenderRed(0);
            sesiones_paso::EnviosHechos(host);
            sesiones_paso::EnviosHechos(cliente.t);
            if (!red::Aterrizado()) ADD_FAILURE() << "what was sent never landed";
            if (cond()) return true;
        }
        return false;
    };
    auto recibido = [&](int codigo) {
        for (const auto& m : cliente.r.mensajes)
            if (!m.second.empty() && DecodificarByte(m.second[0]) == codigo) return m.second;
        return std::string();
    };
    ASSERT_TRUE(hasta([&] { return !recibido(MensajeVersion).empty(); }));
    EXPECT_FALSE(recibido(MensajeOpciones).empty());
    EXPECT_EQ(recibido(MensajeVersion).substr(1, 3), "112");
    const std::string doce = recibido(SubTramaCoche);
    ASSERT_FALSE(doce.empty());
    DescripcionCoche d;
    ASSERT_TRUE(LeerDescripcion(std::string_view(doce).substr(2), d));
    EXPECT_EQ(d.Nombre, "HOSTA");
    EXPECT_TRUE(d.Bot);

    // The race number the client asks for is the first free one.
    cliente.t.Enviar(1, MensajeControl(MensajePedirNumero, "CLIB"), false);
    ASSERT_TRUE(hasta([&] { return !recibido(MensajeNumero).empty(); }));
    EXPECT_EQ(DecodificarByte(recibido(MensajeNumero)[1]), 2);

    // The connection is noted as working, the "check" setting kept.
    ini.Reload();
    EXPECT_EQ(ini.ReadString("Conexiones", "UltimoPuerto", ""), std::to_string(puerto));
    EXPECT_FALSE(ini.ReadBool("Conexiones", "NuncaHaConectado", true));
    EXPECT_FALSE(ini.ReadBool("Conexiones", "Comprobar", true));
    cliente.t.Cerrar();
}

}  // namespace
