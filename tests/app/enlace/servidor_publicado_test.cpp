// A dedicated server's game on the web list. Started while the web service
// is down, it keeps trying to list its game: once the service is back (on
// the address the server was given), the game stands on the list, with its
// comment, within a minute of the server's clock. The program runs on the
// test's clock; each tick's web request is let finish before the next tick,
// so nothing hangs on wall time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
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
    // The server hosts a published game on a new port (returned), with that
    // comment, as the console does: the console's host name is the form's
    // team, the dialog's fields, the circuit, the game created.
    uint16_t HospedarPublicada(const std::string& comentario) {
        EsServidorDedicado = true;  // as "-SERVER" starts the program
        Pulsar("i_FondoIntro");
        Pulsar("l_Jugar");
        Rellenar(*f().te_Equipo, "SERVIDOR");
        Pulsar("sb_AtrasConexion");
        Pulsar("i_FondoIntro");
        const uint16_t puerto = plat::net::FreePort();
        DejarCrearPartida([this, puerto, comentario](TF_CrearPartida& d) {
            Rellenar(*d.te_Puerto, std::to_string(puerto));
            Rellenar(*d.te_Comentario, comentario);
            Marcar(*d.bcb_Publicar, true);
        });
        f().Acciones.CargarCircuito(0);
        f().Acciones.CrearPartidaOnline();
        return puerto;
    }
    uint16_t puertoServicio = 0;
};

}  // namespace

TEST_F(ServidorPublicado, AServerStartedDuringAnOutageIsListedOnceTheServiceIsBack) {
    plat::FakeClock reloj(plat::Now(), plat::GetTicks());
    plat::ScopedClock usar(reloj);
    const uint16_t puerto = HospedarPublicada("abierto a todos");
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

// The web service loses its list of games (its store emptied) while a
// dedicated server's game stands on it, and nobody joins or leaves: the
// server's entry is refreshed now and then all the same, so the game is on
// the list again within two minutes of the server's clock; beside it, a
// service that kept its list keeps the game listed once, under the same
// identifier.
TEST_F(ServidorPublicado, AListedGameIsListedAgainWhenTheServiceLostItsList) {
    plat::FakeClock reloj(plat::Now(), plat::GetTicks());
    plat::ScopedClock usar(reloj);
    testsupport::ServicioLocal servicio(puertoServicio);
    const uint16_t puerto = HospedarPublicada("");
    ASSERT_TRUE(PublicacionWeb().PartidaEnInternet);
    const std::string id = "127.0.0.1:" + std::to_string(puerto);
    const std::filesystem::path lista = servicio.Datos().path() / "partidas.json";
    auto listada = [&] {
        std::ifstream in(lista);
        std::stringstream s;
        s << in.rdbuf();
        return s.str().find("\"" + id + "\"") != std::string::npos;
    };
    ASSERT_TRUE(listada());
    // Two minutes with its list: the game stays on it, under its identifier.
    for (int i = 0; i < 480; ++i) Tick(reloj, 250);
    EXPECT_TRUE(listada());
    EXPECT_EQ(PublicacionWeb().IdPartidaWeb, id);
    // The service loses its list; nothing happens in the game.
    std::filesystem::remove(lista);
    servicio.Olvidar();
    int ms = 0;
    while (!listada() && ms < 120000) {
        Tick(reloj, 250);
        ms += 250;
    }
    EXPECT_TRUE(listada()) << "after " << ms << " ms of the server's clock";
    EXPECT_FALSE(servicio.Peticiones("publicarpartida.php").empty());
    EXPECT_TRUE(PublicacionWeb().PartidaEnInternet);
    f().Acciones.AbandonarPartida(0);
    EXPECT_FALSE(listada());
}
