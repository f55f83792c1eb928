// A dedicated server started while the web service is down keeps trying to
// list its game: once the service is back (on the address the server was
// given), the game stands on the list, with its comment, within a minute of
// the server's clock. The program runs on the test's clock; each tick's web
// request is let finish before the next tick, so nothing hangs on wall time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/clock.h"
#include "platform/http/http_workers.h"
#include "platform/net/net_start.h"
#include "shell/bit_check_box.h"
#include "shell/estado_programa.h"
#include "shell/f_crear_partida.h"
#include "tests/app/enlace/programa_menus.h"
#include "tests/support/servicio_local.h"
#include "web/publicar_partida.h"
#include "web/servicios_web.h"

namespace {

class ServidorPublicado : public pruebas::ProgramaMenus {
protected:
    void SetUp() override {
        puertoServicio = plat::net::FreePort();
        urlServicio = "http://127.0.0.1:" + std::to_string(puertoServicio) + "/zvkonline/";
        ProgramaMenus::SetUp();
    }
    void TearDown() override {
        ProgramaMenus::TearDown();
        EsServidorDedicado = false;
    }
    // One tick of the server's clock, its web replies in before the next.
    void Tick(plat::FakeClock& reloj, int ms) {
        reloj.Advance(static_cast<uint32_t>(ms));
        EnPrograma([&] {
            f().DXTimer.OnTimer(f().DXTimer, ms);
            plat::Application->ProcessMessages();
        });
        plat::WebWorkers().WaitAll();
    }
    uint16_t puertoServicio = 0;
};

}  // namespace

TEST_F(ServidorPublicado, AServerStartedDuringAnOutageIsListedOnceTheServiceIsBack) {
    plat::FakeClock reloj(plat::Now(), plat::GetTicks());
    plat::ScopedClock usar(reloj);
    EsServidorDedicado = true;  // as "-SERVER" starts the program
    // The console's host name is the form's team.
    Pulsar("i_FondoIntro");
    Pulsar("l_Jugar");
    Rellenar(*f().te_Equipo, "SERVIDOR");
    Pulsar("sb_AtrasConexion");
    Pulsar("i_FondoIntro");
    const uint16_t puerto = plat::net::FreePort();
    DejarCrearPartida([this, puerto](TF_CrearPartida& d) {
        Rellenar(*d.te_Puerto, std::to_string(puerto));
        Rellenar(*d.te_Comentario, "abierto a todos");
        Marcar(*d.bcb_Publicar, true);
    });
    f().Acciones.CargarCircuito(0);
    f().Acciones.CrearPartidaOnline();
    ASSERT_NE(f().SesionJuego, nullptr);
    // Nothing answered: the game is hosted, not listed, and no box waits for an operator.
    EXPECT_FALSE(PublicacionWeb().PartidaEnInternet);
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    // Some time of the outage goes by, then the service comes back where the server looks.
    for (int i = 0; i < 40; ++i) Tick(reloj, 250);
    EXPECT_FALSE(PublicacionWeb().PartidaEnInternet);
    testsupport::ServicioLocal servicio(puertoServicio);
    int ms = 0;
    while (!PublicacionWeb().PartidaEnInternet && ms < 60000) {
        Tick(reloj, 250);
        ms += 250;
    }
    EXPECT_TRUE(PublicacionWeb().PartidaEnInternet) << "after " << ms << " ms of the server's clock";
    EXPECT_LE(ms, 60000);
    const auto pub = servicio.Peticiones("publicarpartida.php");
    ASSERT_EQ(pub.size(), 1u);
    EXPECT_EQ(pub[0].Valor("Nueva"), "S");
    EXPECT_EQ(pub[0].Valor("Com"), "abierto a todos");
    EXPECT_EQ(pub[0].Valor("Pue"), std::to_string(puerto));
    EXPECT_EQ(PublicacionWeb().IdPartidaWeb, "127.0.0.1:" + std::to_string(puerto));
    // Listed, it refreshes as any host does, and leaving takes it off the list.
    servicio.Olvidar();
    f().Acciones.AbandonarPartida(0);
    EXPECT_EQ(servicio.Peticiones("borrarpartida.php").size(), 1u);
    EXPECT_FALSE(PublicacionWeb().PartidaEnInternet);
}
