// A dedicated server (made as "-SERVER" makes it, driven through its
// console) and a client's program (the network driver brakkon-partida)
// on the test's clock, frame by frame: the client's driver takes his grid
// slot at once (a person who then never touches the controls), and the
// lights still wait for the garage clock's grid time.
#include <gtest/gtest.h>

#include <string>

#include "app/enlace/enlazar_programa.h"
#include "platform/core/clock.h"
#include "platform/core/ini_file.h"
#include "platform/forms/application.h"
#include "engine/comun/codigo_numeros.h"
#include "platform/net/net_start.h"
#include "race/sesion/sesion_principal.h"
#include "shell/estado_programa.h"
#include "shell/f_server.h"
#include "shell/inicio.h"
#include "tests/app/enlace/programa_prueba.h"
#include "tests/net/reloj_procesos.h"

namespace {

constexpr int kFotogramaMs = 30;
constexpr int kMinuto = 60000 / kFotogramaMs;

class ServidorParrilla : public pruebas::ProgramaPrueba {
protected:
    void SetUp() override {
        ArgumentosPrograma = {"-SERVER"};
        ProgramaPrueba::SetUp();
        jugador.cerrarMensajes = false;
    }
    void TearDown() override {
        ProgramaPrueba::TearDown();
        ArgumentosPrograma.clear();
    }
    void Configurar(plat::IniFile& ini) override {
        ini.WriteString("Configuracion", "URL", "http://127.0.0.1:9/");
        ini.WriteInteger("Conexiones01", "Puerto2", puerto);
        ini.WriteBool("Conexiones01", "PublicarPartida", false);
    }
    void Enlazar() override { EnlazarPrograma(); }
    void Desenlazar() override { DesenlazarPrograma(); }
    // One frame of the server on the test's clock.
    void Fotograma() {
        reloj.Advance(kFotogramaMs);
        EnPrograma([this] {
            f().DXTimer.OnTimer(f().DXTimer, kFotogramaMs);
            plat::Application->ProcessMessages();
        });
    }
    uint16_t puerto = plat::net::FreePort();
    plat::FakeClock reloj{plat::Now(), plat::GetTicks()};
};

TEST_F(ServidorParrilla, TheLightsWaitForTheGridTimeWithADriverSeatedEarly) {
    plat::ScopedClock usar(reloj);
    ASSERT_NE(F_Server, nullptr);
    Contestando([this] { PulsarEn("F_Server", "sb_Conectar"); });
    ASSERT_TRUE(f().SesionJuego) << ::testing::PrintToString(mensajes);
    pruebas::Proceso cliente(pruebas::ClientePartida(puerto, "ANA", {"h"}));
    pruebas::RelojProcesos procesos({&cliente}, kFotogramaMs);
    // Each of the client's frames is one of the server's too.
    auto hasta = [&](const std::function<bool()>& listo, int fotogramas) {
        return procesos.PasosHasta(
            [&] {
                Fotograma();
                return listo();
            },
            fotogramas);
    };
    ASSERT_TRUE(hasta([&] { return cliente.Llego("listo "); }, kMinuto)) << cliente.Salida();
    Contestando([this] { PulsarEn("F_Server", "sb_Carrera"); });
    SesionPrincipal& s = *f().SesionJuego;
    ASSERT_EQ(s.TipoSesion, SesionCarreraEnCurso);
    const double finParrilla = s.FinSesion;
    ASSERT_GT(finParrilla, plat::Now());
    // He is on his slot long before the grid time is up.
    ASSERT_TRUE(hasta([&] { return cliente.Dijo("sesion 4 fase 1"); }, kMinuto)) << cliente.Salida();
    EXPECT_GT((finParrilla - plat::Now()) * 86400000.0, 20000.0) << "the grid time is nearly over already";
    ASSERT_TRUE(hasta([&] { return cliente.Dijo("sesion 4 fase 2"); }, 2 * kMinuto)) << cliente.Salida();
    // The lights came when the clock said so (a frame's slack), not before.
    EXPECT_GE((plat::Now() - finParrilla) * 86400000.0, -2.0 * kFotogramaMs);
    cliente.Orden("fin");
}

}  // namespace

namespace {

// The weather a host sets for his dedicated server is the one its weekend
// is raced in.
class ServidorLluvia : public ServidorParrilla {
protected:
    void Configurar(plat::IniFile& ini) override {
        ServidorParrilla::Configurar(ini);
        ini.WriteInteger("Perfil01", "Meteorologia", 127);
        ini.WriteBool("Perfil01", "MeteorologiaAleatoria", false);
    }
};

TEST_F(ServidorLluvia, TheRainSetForTheServerIsTheRainOfItsWeekend) {
    plat::ScopedClock usar(reloj);
    ASSERT_NE(F_Server, nullptr);
    Contestando([this] { PulsarEn("F_Server", "sb_Conectar"); });
    ASSERT_TRUE(f().SesionJuego) << ::testing::PrintToString(mensajes);
    const SesionPrincipal& s = *f().SesionJuego;
    ASSERT_EQ(s.PrevisionMeteo.size(), 61u);
    for (char c : s.PrevisionMeteo) EXPECT_EQ(DecodificarByte(c), 127);
    for (int i = 0; i < 10; ++i) Fotograma();
    EXPECT_GT(s.ValorMeteo, 64);
}

}  // namespace
