// The race page of the real program on a copy of the sample data, reached
// and played as a player does: the quick race to the garage, the race
// session, the play button, the lights, then the race page's hot keys, and
// the cars leaving skid marks and smoke where the race screen draws them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/enlace/enlazar_programa.h"
#include "engine/sprites/efectos.h"
#include "engine/sprites/fantasma_sprite.h"
#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/forms/application.h"
#include "platform/input/keyboard.h"
#include "platform/input/vk.h"
#include "menus/garaje_programa.h"
#include "menus/pagina_box.h"
#include "race/informacion/panel_tv.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_carrera_rapida.h"
#include "tests/app/enlace/programa_prueba.h"

namespace {

using namespace plat;

class PistaPrograma : public pruebas::ProgramaPrueba {
protected:
    void SetUp() override {
        usar_ = std::make_unique<ScopedClock>(reloj);
        ProgramaPrueba::SetUp();
        Pulsar("i_FondoIntro");
        CarreraRapida({.bots = bots, .meteoFija = true});
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        if (sinAyudas) {
            ASSERT_NE(GarajeHecho(), nullptr);
            Deslizar(*GarajeHecho()->tb_ABS, GarajeHecho()->tb_ABS->Min());
            Deslizar(*GarajeHecho()->tb_Traccion, GarajeHecho()->tb_Traccion->Min());
        }
        // The session switches are the garage's, and locked once the race starts.
        if (sinConsumo) {
            Marcar(*f().bcb_gasolina, false);
            Marcar(*f().bcb_ruedas, false);
            ASSERT_FALSE(f().bcb_gasolina->Checked());
            ASSERT_FALSE(f().bcb_ruedas->Checked());
        }
        // Straight to the race session of the weekend.
        Pulsar("sb_Carrera");
        ASSERT_EQ(f().SesionJuego->TipoSesion, SesionCarreraEnCurso) << ::testing::PrintToString(mensajes);
        PulsarJugar();
        ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
        ASSERT_TRUE(f().SesionJuego);
        // The bots take their places on the grid; then the grid time is over:
        // the lights, and the race.
        auto enParrilla = [this] {
            for (const TCoche* c : Sesion().ListaCoches)
                if (c->EstadoRedCoche == RedNoColocado) return false;
            return true;
        };
        for (int i = 0; i < 2000 && !enParrilla(); ++i) Fotogramas(1);
        ASSERT_TRUE(enParrilla());
        f().SesionJuego->FinSesion = Now();
        for (int i = 0; i < 600 && Sesion().FaseCarrera != FaseConduciendo; ++i) Fotogramas(1);
        ASSERT_EQ(Sesion().FaseCarrera, FaseConduciendo);
    }
    void TearDown() override {
        ProgramaPrueba::TearDown();
        usar_.reset();
    }
    void Enlazar() override { EnlazarPrograma(); }
    void Desenlazar() override { DesenlazarPrograma(); }
    SesionPrincipal& Sesion() { return *f().SesionJuego; }
    // Frames of 30 ms, as the frame timer gives them.
    void Fotogramas(int n) {
        for (int i = 0; i < n; ++i) {
            reloj.Advance(30);
            f().DXTimer.OnTimer(f().DXTimer, 30);
        }
    }
    bool EnPista(const std::string& texto) {
        const PintorCarrera* p = Sesion().Pintor;
        if (!p) return false;
        return std::any_of(p->ListaMensajesPista.begin(), p->ListaMensajesPista.end(),
                           [&](const std::string& l) { return l.find(texto) != std::string::npos; });
    }

    FakeClock reloj{Now(), GetTicks()};
    // The garage's ABS and traction sliders at their lowest: no aid keeps
    // the wheels from locking or spinning.
    bool sinAyudas = false;
    // The garage's fuel and tyre wear switches off.
    bool sinConsumo = true;
    int bots = 2;

private:
    std::unique_ptr<ScopedClock> usar_;
};

TEST_F(PistaPrograma, TheRacePagesKeysReachTheRaceScreen) {
    SesionPrincipal& s = Sesion();
    ASSERT_EQ(s.ListaCoches.size(), 3u);
    TCoche* primera = s.SpriteCamara;
    ASSERT_NE(primera, nullptr);

    // Page Down and Page Up: the camera to the next car (or a ghost) and back.
    Tecla(VK_NEXT);
    EXPECT_TRUE(s.SpriteCamara != primera || s.FantasmaSeguido()) << "the camera stayed";
    Tecla(VK_PRIOR);
    EXPECT_EQ(s.SpriteCamara, primera);
    EXPECT_EQ(s.FantasmaSeguido(), nullptr);

    // F2: every driver's name tag.
    Tecla(113);
    EXPECT_TRUE(s.Pantalla.NombresMostrados);
    for (const TCoche* c : s.ListaCoches)
        if (c->Visible) {
            EXPECT_EQ(c->TextoEtiqueta, c->Nombre);
        }

    // F12 without fuel or tyre wear (switched off in the garage): the
    // comparison boards, then the positions.
    ASSERT_FALSE(f().bcb_gasolina->Checked());
    ASSERT_FALSE(f().bcb_ruedas->Checked());
    std::vector<int> tableros;
    for (int i = 0; i < 3; ++i) {
        Tecla(VK_F12);
        tableros.push_back(s.Pantalla.PanelTV.Tipo);
        Fotogramas(1);
    }
    EXPECT_NE(std::find(tableros.begin(), tableros.end(), PanelComparacion), tableros.end())
        << ::testing::PrintToString(tableros);
    EXPECT_NE(std::find(tableros.begin(), tableros.end(), PanelPosiciones), tableros.end())
        << ::testing::PrintToString(tableros);

    // F10 and F11: the display settings the frames are drawn with.
    ASSERT_NE(s.Pintor, nullptr);
    Tecla(121);
    Tecla(122);
    Fotogramas(1);
    EXPECT_EQ(s.Pintor->VerOSD, f().VerOSD);
    EXPECT_EQ(s.Pintor->VerOSDKm, f().VerOSDKm);
    EXPECT_EQ(s.Pintor->VerOSDMapa, f().VerOSDMapa);
    EXPECT_EQ(s.Pantalla.VerOSD, f().VerOSD);
    EXPECT_TRUE(s.Pintor->VerFrames);

    // F3 and F4: the notices in the race screen's lines, the ghosts gone.
    Tecla(114);
    EXPECT_FALSE(f().ChatEnPista);
    Tecla(114);
    EXPECT_TRUE(EnPista(Mensaje("m82"))) << ::testing::PrintToString(s.Pintor->ListaMensajesPista);
    const bool fantasma = f().CocheJugador->Fantasma;
    Tecla(115);
    EXPECT_TRUE(EnPista(Mensaje(fantasma ? "m83" : "m84")));
    if (fantasma) {
        Fotogramas(1);
        EXPECT_TRUE(s.Motor.SpritesOf<TSpriteFantasma>().empty());
    }

    // F6: the pause takes no time from the session; it lasts five seconds
    // of the clock before the player answers its box.
    const double fin = s.FinSesion, inicio = s.InicioCarrera;
    jugador.cerrarMensajes = false;
    Tecla(117);
    ASSERT_TRUE(EsperarModal("F_Mensaje"));
    EXPECT_EQ(jugador.TextoMensaje(), Mensaje("m145"));
    reloj.Advance(5000);
    Tecla(VK_RETURN);
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    EXPECT_NEAR((s.FinSesion - fin) * 86400, 5, 0.01);
    EXPECT_NEAR((s.InicioCarrera - inicio) * 86400, 5, 0.01);
    EXPECT_TRUE(f().DXTimer.Enabled());
}

// The player's car driven without aids: full throttle off the grid, then
// full brakes at speed.
class PistaSinAyudas : public PistaPrograma {
protected:
    void SetUp() override {
        sinAyudas = true;
        sinConsumo = false;
        PistaPrograma::SetUp();
    }
    // The pedals held on the keyboard as the window's key events hold them;
    // the car reads them through its own device.
    void Pedales(TCoche& c, bool acelera, bool frena, int fotogramas, int* humo) {
        Pedal(c.Perfil.Teclas.TeclaAcelerar, acelera);
        Pedal(c.Perfil.Teclas.TeclaFrenar, frena);
        for (int i = 0; i < fotogramas; ++i) {
            Fotogramas(1);
            *humo = std::max<int>(*humo, static_cast<int>(Sesion().Motor.SpritesOf<THumo>().size()));
        }
    }
    void Pedal(uint16_t tecla, bool pisado) {
        if (pisado) jugador.BajarTecla(tecla);
        else jugador.SubirTecla(tecla);
    }
    void TearDown() override {
        Keyboard::Instance().Reset();
        PistaPrograma::TearDown();
    }
};

TEST_F(PistaSinAyudas, ThePlayersCarLeavesSkidMarksAndSmokeOnTheCircuitTheScreenDraws) {
    SesionPrincipal& s = Sesion();
    TCoche& c = *s.CocheJugador;
    const Surface antes = s.Circuito.Clone();
    int humo = 0;
    Pedales(c, true, false, 90, &humo);
    EXPECT_GT(c.Velocidad, 2000) << "the car did not drive off";
    Pedales(c, false, true, 40, &humo);
    Pedales(c, false, false, 1, &humo);
    EXPECT_GT(humo, 0) << "no tyre smoke";
    int marcadas = 0;
    for (int y = 0; y < antes.Height(); ++y)
        for (int x = 0; x < antes.Width(); ++x)
            marcadas += RedOf(s.Circuito.ColorAt(x, y)) < RedOf(antes.ColorAt(x, y));
    EXPECT_GT(marcadas, 0) << "no skid mark on the circuit the race screen draws";
    Capturar("derrapes");
}

// A grid of six bots behind the player, who does not move when the lights
// go out.
class SalidaParado : public PistaPrograma {
protected:
    void SetUp() override {
        bots = 6;
        PistaPrograma::SetUp();
    }
};

// The bots go round the player left on his grid slot: none shunts him off
// it. Then he drives off, late, and races on: neither the wait nor the
// start counts him off the track.
TEST_F(SalidaParado, BotsGoRoundAPlayerLeftOnHisGridSlotAndHeRacesOnWhenHeDrivesOff) {
    SesionPrincipal& s = Sesion();
    TCoche& c = *s.CocheJugador;
    ASSERT_EQ(s.ListaCoches.size(), 7u);
    const double x = c.X, y = c.Y;
    int detras = 0;
    for (const TCoche* o : s.ListaCoches) detras += o->Bot && o->PosicionCarrera() > c.PosicionCarrera();
    ASSERT_GT(detras, 2) << "the player should start ahead of bots";
    // Six seconds standing: the bots behind come by where there is track
    // beside him, else wait behind him; none pushes him.
    for (int i = 0; i < 200; ++i) {
        Fotogramas(1);
        ASSERT_LT(std::abs(c.X - x) + std::abs(c.Y - y), 1) << "shunted off the grid slot at frame " << i;
    }
    int pasaron = 0;
    for (const TCoche* o : s.ListaCoches) pasaron += o->Bot && o->PosicionCarrera() < c.PosicionCarrera();
    EXPECT_GT(pasaron, 0);
    EXPECT_EQ(c.EstadoCoche, CocheEnCarrera);
    EXPECT_EQ(c.EstadoRedCoche, RedConduciendo);
    // He drives off: on the track, at speed, nothing counts.
    jugador.BajarTecla(c.Perfil.Teclas.TeclaAcelerar);
    Fotogramas(100);
    jugador.SubirTecla(c.Perfil.Teclas.TeclaAcelerar);
    EXPECT_GT(std::abs(c.X - x) + std::abs(c.Y - y), 100);
    EXPECT_EQ(c.TiempoFueraDePista, 0);
    EXPECT_EQ(c.EstadoCoche, CocheEnCarrera);
    EXPECT_TRUE(c.Visible);
    EXPECT_EQ(s.SpriteCamara, &c);
}

}  // namespace
