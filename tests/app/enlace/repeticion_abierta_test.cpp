// A replay recorded in the garage of a practice, as a player records one
// (the record button, the bots driving out, the record button again), then
// opened from the replay browser by clicks: it opens on a recorded car on
// the track, which the view shows and the minimap marks; and leaving it
// gives back what it held.
#include <string>
#include <vector>

#include "engine/coche/coche.h"
#include "engine/vueltas/repeticion.h"
#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/display_box.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/minimapa.h"
#include "race/sesion/sesion_principal.h"
#include "tests/app/enlace/programa_menus.h"

namespace {

using namespace plat;

class RepeticionAbierta : public pruebas::ProgramaMenus {
protected:
    void SetUp() override {
        ProgramaMenus::SetUp();
        // Leaving the weekend is answered yes.
        jugador.respuestas[Mensaje("m14")] = 1;
    }
    // Frames of the program at the lag the frame tick caps to, on the test's clock.
    void Fotogramas(FakeClock& reloj, int n) {
        for (int i = 0; i < n; ++i) {
            reloj.Advance(66);
            f().DXTimer.OnTimer(f().DXTimer, 66);
        }
    }
    // Frames until a car of the session drives (a bot leaves its box in
    // the first minute of a practice).
    bool HastaQueConduzca(FakeClock& reloj) {
        for (int i = 0; i < 1200; ++i) {
            for (const TCoche* c : f().SesionActual().ListaCoches)
                if (c->EstadoRedCoche == RedConduciendo) return true;
            Fotogramas(reloj, 1);
        }
        return false;
    }
    // The n-th replay of the browser loaded, by clicks.
    void Abrir(const char* fila) {
        Pulsar("l_repeticiones");
        ASSERT_TRUE(EsperarModal("F_Repeticiones"));
        PulsarEn("F_Repeticiones", fila);
        PulsarEn("F_Repeticiones", "sb_Cargar");
        ASSERT_EQ(f().ModoJuego, 3) << ::testing::PrintToString(mensajes);
        ASSERT_EQ(Pagina(), "ts_pista");
    }
    // The car the camera follows is a recorded one on the track, the view
    // shows it, and the minimap marks it and every other car on the track.
    void CamaraEnCoche(FakeClock& reloj) {
        SesionPrincipal& s = *f().SesionJuego;
        TCoche* camara = s.SpriteCamara;
        ASSERT_NE(camara, nullptr);
        EXPECT_TRUE(MarcadoEnMinimapa(*camara)) << camara->Nombre << " is not on the track";
        EXPECT_TRUE(camara->Seguido);
        int seguidos = 0;
        for (const TCoche* c : s.ListaCoches) seguidos += c->Seguido;
        EXPECT_EQ(seguidos, 1);
        // A frame of the stopped replay, as the screen shows it.
        Fotogramas(reloj, 1);
        TDisplayBox* pantalla = f().DXDrawControl;
        ASSERT_NE(pantalla, nullptr);
        ASSERT_NE(pantalla->Frame(), nullptr);
        const Surface& cuadro = *pantalla->Frame();
        const double x = camara->X + s.Motor.X, y = camara->Y + s.Motor.Y;
        EXPECT_TRUE(x >= 0 && x + camara->Width <= cuadro.Width() && y >= 0 && y + camara->Width <= cuadro.Height())
            << camara->Nombre << " at " << x << "," << y << " of the screen";
        // The minimap in its place: on the screen, clear of the playback panel.
        const int mx = s.Pantalla.Diseno.MapaX, my = s.Pantalla.Diseno.MapaY;
        const TRect mapa{mx, my, mx + s.Mapa.Width(), my + s.Mapa.Height()};
        auto* panel = f().Find<TControl>("p_Repeticion");
        ASSERT_NE(panel, nullptr);
        const TRect tapa = panel->BoundsRect();
        EXPECT_TRUE(mapa.Left >= 0 && mapa.Top >= 0 && mapa.Right <= cuadro.Width() && mapa.Bottom <= cuadro.Height());
        EXPECT_TRUE(mapa.Left >= tapa.Right || mapa.Top >= tapa.Bottom) << "the minimap lies under the playback panel";
        int marcados = 0;
        for (const TCoche* c : s.ListaCoches) {
            if (!MarcadoEnMinimapa(*c)) continue;
            ImageItem* punto = f().DXImageList.Find(c->Bot ? "LosBots" : "LosOtros");
            ASSERT_NE(punto, nullptr);
            int px = 0, py = 0;
            PosicionPuntoMinimapa(c->X, c->Y, s.EscalaMinimapa, s.Pantalla.Diseno.MapaX, s.Pantalla.Diseno.MapaY,
                                  punto->Width(), punto->Height(), px, py);
            const int cx = punto->Width() / 2, cy = punto->Height() / 2;
            EXPECT_EQ(cuadro.ColorAt(px + cx, py + cy), punto->Drawing().ColorAt(cx, cy)) << c->Nombre;
            ++marcados;
        }
        EXPECT_GE(marcados, 1);
    }
    // The leave button: back at the menu, the replay holds nothing more,
    // as a game left holds nothing: no replay, no car sprite (dead or
    // alive) in the engine, no car by number, no circuit picture or minimap.
    void Salir() {
        Pulsar("sb_repsalir");
        ASSERT_EQ(Pagina(), "ts_Menu");
        EXPECT_FALSE(RepeticionActual);
        SesionPrincipal& s = *f().SesionJuego;
        EXPECT_TRUE(s.ListaCoches.empty());
        EXPECT_EQ(s.Motor.SpritesOf<TCoche>().size(), 0u);
        for (size_t i = 1; i < CochesPorID.size(); ++i) EXPECT_EQ(CochesPorID[i], nullptr) << i;
        EXPECT_TRUE(s.Circuito.Empty());
        EXPECT_TRUE(s.Mapa.Empty());
    }
};

// Two recordings of one practice: the first begun as the bots sat in their
// boxes (its first lines show nobody), the second while a bot drove (it
// took the track before the recording began).
TEST_F(RepeticionAbierta, AReplayOpensOnARecordedCarThatTheScreenAndTheMinimapShow) {
    FakeClock reloj(plat::Now(), plat::GetTicks());
    ScopedClock usar(reloj);
    Pulsar("i_FondoIntro");
    CarreraRapida({.bots = 2});
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    bool conducia = false;
    for (const TCoche* c : f().SesionActual().ListaCoches) conducia |= c->EstadoRedCoche == RedConduciendo;
    Pulsar("sb_rec");
    ASSERT_TRUE(HastaQueConduzca(reloj));
    Fotogramas(reloj, 60);
    Pulsar("sb_rec");
    // A minute later, for a file of its own, while the bot drives on.
    reloj.Advance(60000);
    Pulsar("sb_rec");
    Fotogramas(reloj, 60);
    Pulsar("sb_rec");
    Pulsar("sb_salir");
    ASSERT_EQ(Pagina(), "ts_intro") << ::testing::PrintToString(mensajes);
    // What a game left holds, which a replay left must hold no more than.
    EXPECT_TRUE(f().SesionJuego->Circuito.Empty());
    EXPECT_TRUE(f().SesionJuego->Mapa.Empty());
    Pulsar("i_FondoIntro");

    Abrir("l_fichero01");
    CamaraEnCoche(reloj);
    if (HasFatalFailure()) return;
    // It opened on the first line that shows a car: the lines before it had nobody on the track.
    if (!conducia) {
        EXPECT_GT(f().Find<TTrackBar>("rxs_repposicion")->Position(), 0);
    }
    Salir();

    Abrir("l_fichero02");
    EXPECT_EQ(f().Find<TTrackBar>("rxs_repposicion")->Position(), 0);
    CamaraEnCoche(reloj);
    if (HasFatalFailure()) return;
    // Play, and the recorded car drives on under the camera.
    Pulsar("sb_repplay");
    Fotogramas(reloj, 20);
    CamaraEnCoche(reloj);
    Salir();
}

}  // namespace
