// The race screen: the same race on a fake clock paints the same frame, the
// layers hang in their order under their conditions, the rain drops and the
// on-screen messages, and the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/sprites/efectos.h"
#include "tools/png.h"
#include "race/pantalla/pintor_carrera.h"
#include "tests/race/sesion_muestra.h"

namespace pruebas {
namespace {

// A picture with a pattern on every pixel, standing for the circuit's.
plat::Surface Dibujo(int w, int h) {
    // The moduli 251 and 241 differ from each other and from 256, so a picture painted at the
    // wrong offset is very likely to change the checksum.
    plat::Surface s(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.SetColor(x, y, plat::MakeColor(x % 251, y % 241, (x ^ y) & 255));
    return s;
}

// Each pixel is xored in before the multiplication, so the result depends on the order of the
// pixels as well as their values. The product wraps modulo 2^64, which is well defined for
// uint64_t.
uint64_t Suma(const plat::Surface& s) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) h = (h ^ s.Pixel(x, y)) * 1099511628211ull;
    return h;
}

// Five bots start a race and drive `ms` of it; the frame the painter drew last.
uint64_t FotogramaCarrera(int ms) {
    // The generator is global and keeps its state between calls, so it is seeded before the
    // session is built. Otherwise the second run would go on from where the first one stopped.
    rtl::GlobalRandom().SetSeed(99);
    SesionPrueba s(5);
    s.Circuito = Dibujo(s.CircuitoActual().Ancho, s.CircuitoActual().Alto);
    s.VueltasCarrera = 3;
    plat::ImageList imagenes;
    // Building the painter ties it to the session: the loop below only calls s.Tick, yet
    // Fotogramas grows.
    PintorCarrera pintor(s, imagenes, nullptr);
    plat::Surface pantalla(640, 480, 32);
    pintor.Destino = &pantalla;
    s.sb_CarreraClick();
    s.EntrarEnPista(false);
    // The start is waited for rather than assumed: InicioCarrera becomes positive when the race
    // begins, with up to 60000 ms of fake time to get there.
    EXPECT_TRUE(s.TickHasta([&] { return s.InicioCarrera > 0; }, 60000));
    // A spectator: the camera goes to the first car when cycled.
    s.CambiarCocheCamara(true);
    EXPECT_NE(s.SpriteCamara, nullptr);
    // Fixed steps of 30 ms keep runs comparable: 3000 gives 100 ticks and 4500 gives 150. A value
    // that is not a multiple of 30 is rounded up to the next tick.
    for (int t = 0; t < ms; t += 30) s.Tick(30);
    EXPECT_GT(pintor.Fotogramas, 0);
    // The picture is saved only when the variable is set and does not affect the result. The name
    // carries ms, so the two runs of 3000 share one file and the run of 4500 gets its own.
    if (const char* carpeta = std::getenv("BRAKKON_CAPTURAS"))
        generador::GuardarPng(pantalla, std::string(carpeta) + "/carrera_" + std::to_string(ms) + ".png");
    return Suma(pantalla);
}

// Each call builds its own session and painter, so a difference between a and b means that
// something outside them, such as a global, leaked from one run into the next.
TEST(PintorCarrera, TheSameRaceOnAFakeClockPaintsTheSameFrame) {
    const uint64_t a = FotogramaCarrera(3000), b = FotogramaCarrera(3000), c = FotogramaCarrera(4500);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c) << "the cars moved on";
}

// Records which information layers the painter calls, in the order it calls them, by hanging a
// callback that only notes its name on each of the eight slots. The callbacks hold this, so the
// object must not be copied or moved and must still exist whenever the painter paints.
struct Capas {
    std::vector<std::string> orden;
    explicit Capas(PintorCarrera& p) {
        const std::pair<CapaInformacion, const char*> nombres[] = {
            {CapaInformacion::Salpicadero, "dash"},     {CapaInformacion::AreaTV, "tv"},
            {CapaInformacion::RelojSesion, "clock"},    {CapaInformacion::TorreCarrera, "race tower"},
            {CapaInformacion::TorreTiempos, "times"},   {CapaInformacion::Compacta, "compact"},
            {CapaInformacion::Depuracion, "debug"},     {CapaInformacion::Temporizadores, "timers"}};
        for (auto [donde, nombre] : nombres)
            p.Agregar(donde, [this, n = std::string(nombre)](plat::Surface&, int) { orden.push_back(n); });
    }
};

// The rows differ from the plain race in a few switches so that each layer's condition shows:
// without the free dashboard only "dash" goes, without a best lap "times" goes, and with the
// head-up display off "compact" replaces everything but "timers".
TEST(PintorCarrera, InformationLayersHangInFrameOrderUnderTheirConditions) {
    struct Caso {
        const char* que;
        int tipoSesion;
        bool verOSD, salpicaderoLibre, mejorVuelta, test;
        std::vector<std::string> orden;
    } casos[] = {
        {"race", SesionCarreraEnCurso, true, true, false, false, {"dash", "tv", "clock", "race tower", "timers"}},
        {"finished race", SesionFinalizada, true, true, false, false, {"dash", "tv", "clock", "race tower", "timers"}},
        {"practice with a best lap", SesionPracticas, true, true, true, false, {"dash", "tv", "clock", "times", "timers"}},
        {"practice without one", SesionPracticas, true, true, false, false, {"dash", "tv", "clock", "timers"}},
        {"a car under the dashboard", SesionCarreraEnCurso, true, false, false, false, {"tv", "clock", "race tower", "timers"}},
        {"head-up display off", SesionCarreraEnCurso, false, true, false, false, {"compact", "timers"}},
        {"test mode", SesionClasificacion, true, true, false, true, {"dash", "tv", "clock", "debug", "timers"}},
    };
    for (const Caso& c : casos) {
        SesionPrueba s(0);
        plat::ImageList imagenes;
        PintorCarrera pintor(s, imagenes, nullptr);
        plat::Surface pantalla(320, 240, 32);
        pintor.Destino = &pantalla;
        int volteos = 0;
        pintor.Voltear = [&] { ++volteos; };
        Capas capas(pintor);
        // Without this flag no frame is painted and both the order and the flip count would stay
        // empty.
        s.EnPantallaCarrera = true;
        s.TipoSesion = c.tipoSesion;
        pintor.VerOSD = c.verOSD;
        pintor.ModoTest = c.test;
        s.Pantalla.MostrarPanelRev = c.salpicaderoLibre;
        // Times are fractions of a day, so this is a lap of 80 seconds. The untouched value stands
        // for having no best lap.
        if (c.mejorVuelta) s.VueltaRapidaSesion.TiempoVuelta = 80.0 / 86400;
        pintor.Pintar(15);
        EXPECT_EQ(capas.orden, c.orden) << c.que;
        // One frame must be shown exactly once, whatever layers took part in it.
        EXPECT_EQ(volteos, 1) << c.que;
    }
}

// One condition blocks the frame in each round: 0 is off the race page, 1 is a dedicated server, 2
// is minimised to the tray. In rounds 1 and 2 the race page is on, so the page flag cannot be what
// stops the painting.
TEST(PintorCarrera, NoFrameOffTheRacePageOnADedicatedServerOrInTheTray) {
    for (int caso = 0; caso < 3; ++caso) {
        SesionPrueba s(0);
        plat::ImageList imagenes;
        PintorCarrera pintor(s, imagenes, nullptr);
        plat::Surface pantalla(320, 240, 32);
        pintor.Destino = &pantalla;
        int volteos = 0;
        pintor.Voltear = [&] { ++volteos; };
        Capas capas(pintor);
        s.EnPantallaCarrera = caso != 0;
        pintor.EsServidorDedicado = caso == 1;
        pintor.MinimizadoEnBandeja = caso == 2;
        // The call goes through the session, the same way a tick reaches the painter, instead of
        // calling Pintar directly.
        s.PintarPantallaCarrera(15);
        EXPECT_EQ(volteos, 0) << caso;
        EXPECT_TRUE(capas.orden.empty()) << caso;
    }
}

// The engine holds sprites of many kinds; dynamic_cast gives null for those that are not drops,
// and the comparison adds 0 or 1.
int Gotas(const plat::SpriteEngine& motor) {
    int n = 0;
    for (int i = 0; i < motor.Count(); ++i) n += dynamic_cast<TGota*>(motor.Items(i)) != nullptr;
    return n;
}

TEST(PintorCarrera, HeavyRainOwesAboutFortyDropsAFrameAndNoRainNone) {
    SesionPrueba s(0);
    plat::ImageList imagenes;
    plat::Surface gota(4, 4, 32);
    gota.Fill(plat::MakeColor(200, 200, 255));
    // The picture is moved into the list, so gota must not be used after this line.
    imagenes.Add("Gota").SetPicture(std::move(gota));
    PintorCarrera pintor(s, imagenes, nullptr);
    plat::Surface pantalla(320, 240, 32);
    pintor.Destino = &pantalla;
    s.EnPantallaCarrera = true;
    s.Lluvia = 0;
    pintor.AcumGotas = 0.25;
    pintor.Pintar(15);
    EXPECT_EQ(Gotas(s.Motor), 0);
    EXPECT_DOUBLE_EQ(pintor.AcumGotas, 0.25) << "no rain leaves the owed drops as they were";
    // 63 / 24 x 15 = 39.375 drops owed, k always 1.
    s.Lluvia = 63;
    s.DivisorGotas = 24;
    s.IntervaloTemporizador = 15;
    // The 0.25 left from the dry frame is cleared so that the sum starts from zero.
    pintor.AcumGotas = 0;
    pintor.Pintar(15);
    const int n = Gotas(s.Motor);
    // The dry frame made no drops, so the count belongs to this one frame. Drops are whole, so
    // 39.375 may give 39 or 40.
    EXPECT_GE(n, 39);
    EXPECT_LE(n, 40);
}

TEST(PintorCarrera, OnlyTheTopMessageAgesAndEachLineLeavesAfterItsOwnSixSeconds) {
    SesionPrueba s(0);
    plat::ImageList imagenes;
    PintorCarrera pintor(s, imagenes, nullptr);
    plat::Surface pantalla(320, 240, 32);
    pintor.Destino = &pantalla;
    s.EnPantallaCarrera = true;
    pintor.AlphaOSD = true;
    pintor.ListaMensajesPista = {"uno", "dos largo", "tres"};
    // Frames last 2000 ms, so a line leaves on its third frame at the top: after frames 3, 6 and
    // 9. If all three aged together, the list would already be empty after frame 3.
    const std::vector<size_t> quedan = {3, 3, 2, 2, 2, 1, 1, 1, 0};
    for (size_t f = 0; f < quedan.size(); ++f) {
        pintor.Pintar(2000);
        EXPECT_EQ(pintor.ListaMensajesPista.size(), quedan[f]) << "after frame " << f + 1;
    }
    EXPECT_EQ(pintor.AnchoMarcoMensajes, 0) << "the frame hides with the last line";
    pintor.ListaMensajesPista = {"ab", "abcdef"};
    // Ten milliseconds are far too few to drop a line, so both are still there to be measured.
    pintor.Pintar(10);
    // The frame's height is 17 per line plus 10, here 44. Its width follows the longest line plus
    // two characters at 12 each, here 96, and not the top line.
    EXPECT_EQ(pintor.AltoMarcoMensajes, 2 * 17 + 10);
    EXPECT_EQ(pintor.AnchoMarcoMensajes, (6 + 2) * 12);
}

TEST(PintorCarrera, TheOverlayQueuesLiveOneFrame) {
    SesionPrueba s(0);
    plat::ImageList imagenes;
    PintorCarrera pintor(s, imagenes, nullptr);
    plat::Surface pantalla(320, 240, 32);
    pintor.Destino = &pantalla;
    s.EnPantallaCarrera = true;
    // One entry goes into each of the three queues. The flag has no picture to draw, and it must
    // still be removed, or it would pile up frame after frame.
    s.Marcas.ListaBanderas.push_back(TBandera{9, 10, 10});  // a kind with no picture
    s.Marcas.ListaMarcadores.push_back(TMarcador{"ANA/+0.345", 5, 5, 0, 0, ""});
    s.Marcas.ListaEstadoEstrategia.push_back(TEstadoEstrategia{1, 1, 0, 12});
    pintor.Pintar(15);
    EXPECT_EQ(s.Marcas.Total(), 0u);
}

// Motor.X is the offset of the picture in the view, so it runs from 0 down to view width minus
// circuit width. At x = 100 centring gives 512 - 120 = 392, held at 0; at 3900 it gives 512 - 3920
// = -3408, held at -2976; at 2000 it gives -1508, inside the range.
TEST(Camara, TheViewFollowsTheCarInsideTheCircuitPicture) {
    struct Caso {
        int anchoCircuito;
        double x;
        double origen;
    } casos[] = {
        {4000, 100, 0},                // near the left edge: the picture's edge stays there
        {4000, 3900, 1024 - 4000},     // near the right edge
        {4000, 2000, 512 - 2020},      // anywhere else: centred on the car's middle
        {1024, 2000, -77},             // a circuit as wide as the view: left as it was
    };
    for (const Caso& c : casos) {
        SesionPrueba s(1);
        s.Circuito = plat::Surface(c.anchoCircuito, 3000, 32);
        s.AnchoVista = 1024, s.AltoVista = 768;
        // A value no centring would produce, so the last row can show that X was not written at
        // all.
        s.Motor.X = -77;
        TCoche& coche = *s.ListaCoches[0];
        coche.Width = 40;
        coche.X = c.x;
        coche.Y = 1500;
        s.CentrarCamara(coche);
        EXPECT_DOUBLE_EQ(s.Motor.X, c.origen) << c.anchoCircuito << " " << c.x;
        // Vertically the middle is 1520, and 384 - 1520 = -1136 lies between 768 - 3000 and 0, so
        // no edge comes into play.
        EXPECT_DOUBLE_EQ(s.Motor.Y, 384 - 1520);
    }
}

TEST(Camara, CyclingGoesToTheNextVisibleClassifiedCarEitherWayAndWraps) {
    SesionPrueba s(5);
    s.EnPantallaCarrera = true;
    auto& l = s.ListaCoches;
    // Finds the followed car and checks on the way that exactly one carries the flag and that
    // SpriteCamara points to that same car. The two are kept separately and must change together.
    auto seguido = [&] {
        int n = 0, i = -1;
        for (size_t k = 0; k < l.size(); ++k)
            if (l[k]->Seguido) ++n, i = static_cast<int>(k);
        EXPECT_EQ(n, 1) << "one car carries the camera";
        EXPECT_EQ(s.SpriteCamara, i >= 0 ? l[static_cast<size_t>(i)] : nullptr);
        return i;
    };
    for (TCoche* c : l) c->Visible = true;
    l[1]->Seguido = true;
    l[2]->Visible = false;
    l[3]->Retirado = true;
    // Cars 2 and 3 are passed over in both directions: forward from 1 goes to 4, then wraps to 0;
    // back from 0 wraps to 4, and from 4 goes straight to 1.
    const std::pair<bool, int> pasos[] = {{true, 4}, {true, 0}, {true, 1}, {false, 0}, {false, 4}, {false, 1}};
    for (auto [adelante, esperado] : pasos) {
        s.CambiarCocheCamara(adelante);
        EXPECT_EQ(seguido(), esperado) << (adelante ? "forward" : "back");
    }
    // No car carries the flag: from the second wrap the first acceptable one.
    for (TCoche* c : l) c->Seguido = false;
    s.CambiarCocheCamara(true);
    EXPECT_EQ(seguido(), 0);
    // Nothing to follow: the track is left.
    for (TCoche* c : l) c->Visible = false;
    // The search must also end when no car qualifies, instead of going round for ever.
    s.CambiarCocheCamara(true);
    EXPECT_FALSE(s.EnPantallaCarrera);
}

}  // namespace
}  // namespace pruebas
