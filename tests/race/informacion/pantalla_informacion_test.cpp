// The information layers drawn with the generated skin over a race of 20
// cars: every layer leaves pictures where its layout puts them. With
// BRAKKON_CAPTURAS naming a folder the screens are saved there as pictures.
#include "race/informacion/informacion_carrera.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/circuito/circuito.h"
#include "engine/coche/coche.h"
#include "platform/core/clock.h"
#include "platform/core/ini_file.h"
#include "race/informacion/capas_carrera.h"
#include "race/informacion/copias_depuracion.h"
#include "race/informacion/panel_chat.h"
#include "race/informacion/panel_tv.h"
#include "race/informacion/salpicadero.h"
#include "race/informacion/torres.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/diseno_osd.h"
#include "shell/graficos_carrera.h"
#include "tests/support/support.h"
#include "tools/generar_skin.h"
#include "tools/graficos_comisarios.h"
#include "tools/graficos_efectos.h"
#include "tools/graficos_muestra.h"
#include "tools/png.h"

namespace {

// Draws whole race screens from a generated skin and a fixed race of 20 cars, then counts pixels
// to see that each layer left something at its place. BaseSkin provides the files, Skin loads
// pictures, fonts and layout from them, and Carrera sets up the session under a fake clock.
// Pintados compares a surface with the flat background, so that surface must first be filled with
// kFondo. Cambiados compares two frames of the race renderer, without and with the layers
// connected. Most limits are minimum counts, so they don't pin exact artwork.
constexpr double S = 1.0 / 86400;
// A drawn pixel of exactly this colour would count as background, so a layer's real area can be
// larger than its count.
const plat::Color kFondo = plat::MakeColor(60, 70, 60);

// The skin and its race pictures: the build's sample data when a full build
// made it, else generated once for this program.
const plat::BaseFolder& BaseSkin() {
    // Static, so the folder outlives the tests that read from it. Declared before base, it is also
    // destroyed after it.
    static testsupport::TempDir propia;
    // The lambda runs once, at the first call; later calls return the same folder.
    static const plat::BaseFolder base = [] {
        const std::filesystem::path bin = BRAKKON_BASE_DIR;
        // The marker file tells that the build folder already holds the sample data, and then
        // nothing is generated here.
        if (std::filesystem::exists(bin / ".datos-generados")) return plat::BaseFolder(bin);
        std::string error;
        const plat::BaseFolder b(propia.path());
        EXPECT_TRUE(generador::GenerarGraficos(b, error)) << error;
        EXPECT_TRUE(generador::GenerarSkin(b, {}, error)) << error;
        EXPECT_TRUE(generador::EscribirGraficos(b, "Graficos", generador::GraficosEfectos(), error)) << error;
        EXPECT_TRUE(generador::EscribirGraficos(b, "Graficos", generador::GraficosComisarios(), error)) << error;
        return b;
    }();
    return base;
}

// The loaded pictures, fonts and layout that the drawing calls take as r. It holds plain pointers
// to lista and to the fonts inside graficos, so a Skin must stay in place and outlive the drawing
// that uses it. lista is declared before graficos, which is built over it, and so outlives it.
struct Skin {
    plat::ImageList lista;
    std::unique_ptr<TGraficosCarrera> graficos;
    RecursosInformacion r;

    explicit Skin(bool rpm2, int ancho = 1024, int alto = 768) {
        plat::IniFile ini(BaseSkin(), "Skins/f1.ini");
        // Kept in memory only: the file keeps the sample's own choice.
        ini.WriteString("rpm2", "Activo", rpm2 ? "1" : "0");
        CrearListaImagenes(lista);
        graficos = std::make_unique<TGraficosCarrera>(BaseSkin(), lista);
        std::string fichero;
        // Loading comes before the lines below, which read the dashboard choice and the fonts from
        // the loaded graphics.
        EXPECT_EQ(graficos->Cargar(ini, fichero), ResultadoCarga::Cargada) << fichero;
        SuperficieOSD sup;
        // The layout is scaled from a 1024 by 768 design: at 1920 by 1080 the factors are 1.875
        // across and 1.40625 down.
        sup.Ancho = ancho, sup.Alto = alto, sup.EscalaX = ancho / 1024.0, sup.EscalaY = alto / 768.0;
        sup.Rpm2Activo = graficos->Rpm2Activo;
        LeerDisenoOSD(ini, sup, r.Diseno);
        r.Imagenes = &lista;
        r.Fuentes = &graficos->Fuentes;
        r.Rpm2 = graficos->Rpm2Activo;
        r.AlphaOSD = true;
    }
};

// A race in progress with values fixed by each car's index, so frames can be repeated. The fake
// clock is installed for as long as the object lives. Member order matters: the clock precedes the
// guard that installs it, and the circuit precedes the session built on it. yo points at a car
// held by the session.
struct Carrera {
    plat::FakeClock reloj;
    plat::ScopedClock usar{reloj};
    TCircuito circuito;
    SesionPrincipal s{circuito};
    TCoche* yo = nullptr;

    Carrera() {
        const char* nombres[] = {"RANVEL", "PEMBRO", "ZVKLAR", "LUCERO", "BRAVON", "MOLINA", "TEXIER",
                                 "IRAOLA", "KOSTAS", "NAVARR", "OKAFOR", "PALUDA", "QUINTO", "ROSSEL",
                                 "SANTOS", "TORVAL", "URIBES", "VASQUE", "WALTON", "YAMADA"};
        for (int i = 0; i < 20; ++i) {
            // Index 4, BRAVON, is the one human; the camera follows this car.
            TCoche& c = i == 4 ? s.AgregarHumano(nombres[i]) : s.AgregarBot(nombres[i]);
            if (i == 4) yo = &c;
            c.EstadoRedCoche = RedConduciendo;
            // 7 and 20 share no factor, so the 20 cars get 20 different grid places: 1, 8, 15, 2
            // and so on.
            c.NumeroParrilla = static_cast<int16_t>((i * 7) % 20 + 1);
            // The last three cars are a lap down, so the tower has lapped cars to show.
            c.Vueltas = static_cast<int16_t>(i < 17 ? 12 : 11);
            c.TramoActual = 1;
            // Seconds times S gives a fraction of a day. Cars cross 1.7 s apart: index 0 at 1080
            // s, index 4 at 1086.8 s.
            c.UltimoTiempoLinea = (1080 + 1.7 * i) * S;
            c.TiempoLineaMeta = c.UltimoTiempoLinea;
            c.PosicionUltimaVuelta = static_cast<int16_t>(i + 1);
            // Two cars changed places: index 6 went from 9th to 7th and index 8 from 7th to 9th.
            // The others kept theirs.
            c.PosicionVueltaAnterior = static_cast<int16_t>(i == 6 ? 9 : i == 8 ? 7 : i + 1);
            // Practice and qualifying share the same times, 0.31 s apart, so a test can switch
            // session type without refilling the cars. Index 0 has 89.2 s, the session best used
            // by the qualifying tests.
            c.MejorVueltaPractica = c.MejorVueltaClasificacion = (89.2 + 0.31 * i) * S;
            c.ParadasBoxes = static_cast<int16_t>(i % 3);
            c.Revoluciones = 16500;
            c.Marcha = 6;
            c.Velocidad = 7100;
            c.Acelerador = 110;
            c.TemperaturaMotor = 9000;
            c.Gasolina = 62;
            c.SetUpConsumo = 3.1;
            c.TieneKers = true;
            c.EnergiaKers = 2500;
        }
        // One retired car and one in the middle of a stop give the standings rows other than plain
        // gaps.
        s.ListaCoches[19]->Retirado = true;
        s.ListaCoches[11]->ParadaEnCurso = true;
        s.TipoSesion = 4;
        s.FaseCarrera = 3;
        s.InicioCarrera = plat::Now() - 1100 * S;
        s.VueltasCarrera = 40;
        s.SpriteCamara = yo;
        s.HayDRS = true;
        yo->DRSDisponible = true;
        s.Pantalla.TextoRelojCamara = "1:31.447";
        s.Pantalla.TextoDiferenciaCamara = "- 0.214";
    }
};

// Pixels of the rectangle that differ from the background.
int Pintados(const plat::Surface& s, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (s.ColorAt(i, j) != kFondo) ++n;
    return n;
}

void Guardar(const plat::Surface& s, const char* nombre) {
    if (const char* dir = std::getenv("BRAKKON_CAPTURAS")) generador::GuardarPng(s, std::string(dir) + "/" + nombre);
}

}  // namespace


TEST(PantallaInformacion, MidRaceWithTheClassicDashboard) {
    Skin k(false);
    Carrera c;
    PanelTVCarrera& tv = c.s.Pantalla.PanelTV;
    tv.Tipo = PanelVuelta;
    tv.Tiempo = 5000;
    tv.Lineas = {"Lucero", "1:31.447", "203.4 Km/h", "Finish Line", "+ 0.412", "4"};
    plat::Surface s(1024, 768, 32);
    s.Fill(kFondo);
    // Besides drawing, this call stores the board's rectangle in the session, which the lap board
    // check below reads.
    DibujarInformacionCarrera(s, c.s, k.r, 15);
    Guardar(s, "informacion_carrera.png");
    // The debug layer adds the classic needles and texts.
    plat::Surface depuracion = s.Clone();
    SesionSalpicadero ss{4, 0, true};
    DibujarAgujasClasicas(depuracion, k.r, ValoresCoche(c.yo, k.r, ss), c.s.Paneles);
    DibujarCopiaPanelVuelta(depuracion, tv, true, 1, 1);
    SesionPaneles sp;
    sp.TipoSesion = 4;
    sp.Camara = c.yo;
    sp.TextoTiempoParcial = c.s.Pantalla.TextoRelojCamara;
    sp.TextoDiferenciaParcial = c.s.Pantalla.TextoDiferenciaCamara;
    DibujarCopiaCajaVuelta(depuracion, sp);
    Guardar(depuracion, "informacion_salpicadero_depuracion.png");
    int cambiados = 0;
    for (int y = k.r.Diseno.RevY; y < 768; ++y)
        for (int x = 0; x < 400; ++x) cambiados += depuracion.ColorAt(x, y) != s.ColorAt(x, y);
    EXPECT_GT(cambiados, 500) << "needles and texts over the dashboard";
    const DisenoOSD& d = k.r.Diseno;
    // The tower is measured as 21 rows of 19 pixels, one more than the number of cars.
    EXPECT_GT(Pintados(s, d.PoleX, d.PoleY, 150, 21 * 19), 5000) << "race tower";
    EXPECT_GT(Pintados(s, 15, 738, 990, 28), 5000) << "ticker";
    EXPECT_GT(Pintados(s, d.VueltasX, d.VueltasY, 100, 20), 300) << "clock box";
    EXPECT_GT(Pintados(s, d.RevX, d.RevY, 200, 150), 3000) << "dashboard";
    const auto& rect = c.s.Pantalla.RectanguloPanelTV;
    EXPECT_GT(Pintados(s, rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]), 2000) << "lap board";
    EXPECT_GT(Pintados(s, 1024 - 145, 40, 140, 18), 300) << "lap box";
}

TEST(PantallaInformacion, RaceControlRadioAndThePictureDashboard) {
    Skin k(true);
    Carrera c;
    c.s.MostrarControlCarrera(6, c.s.ListaCoches[2]->IDCoche, false);
    // Asking for a driver's board while Race Control is up must not replace it: the checks below
    // expect Race Control and the radio banner in the same frame.
    c.s.MostrarPanelPiloto(*c.s.ListaCoches[1]);
    plat::Surface s(1024, 768, 32);
    s.Fill(kFondo);
    DibujarInformacionCarrera(s, c.s, k.r, 15);
    Guardar(s, "informacion_control_carrera.png");
    EXPECT_GT(Pintados(s, 662, 493, 152, 38), 1000) << "radio banner";
    const auto r = RectanguloPanelTV(PanelControlCarrera, 1024, 768);
    // The stored rectangle of this kind is only 50 pixels wide, 162 to 212, while its picture is
    // 700 by 57, so the picture's size is used here.
    EXPECT_GT(Pintados(s, r[0], r[1], 700, 57), 5000) << "Race Control";
    EXPECT_GT(Pintados(s, k.r.Diseno.RevX, k.r.Diseno.RevY, 200, 150), 3000) << "dashboard";
}

TEST(PantallaInformacion, QualifyingTimeTowerAndDriverBoard) {
    Skin k(false, 1920, 1080);
    Carrera c;
    c.s.TipoSesion = 3;
    c.s.TiempoRestante = 9 * S;
    // The time tower needs a session best; without one it stays hidden.
    c.s.VueltaRapidaSesion.TiempoVuelta = 89.2 * S;
    // The followed car's own best is 89.2 + 4 * 0.31 = 90.44 s, which is 1.24 s off the session
    // best passed here.
    MostrarPanelPiloto(c.s.Pantalla.PanelTV, *c.yo, DatosPiloto{3, 89.2 * S, true, 0});
    c.s.Paneles.CicloPanel = 5000;  // the gaps half of the cycle
    plat::Surface s(1920, 1080, 32);
    s.Fill(kFondo);
    DibujarInformacionCarrera(s, c.s, k.r, 15);
    Guardar(s, "informacion_clasificacion.png");
    EXPECT_GT(Pintados(s, k.r.Diseno.PoleX, k.r.Diseno.PoleY, 150, 21 * 19), 5000) << "time tower";
    // Row 1050 is 30 above the bottom edge, just as 738 is on a surface 768 high, so this is where
    // the ticker would sit.
    EXPECT_EQ(Pintados(s, 400, 1050, 1000, 28), 0) << "no ticker outside the race";
}

TEST(PantallaInformacion, TheCompactDisplayAndNoCars) {
    Skin k(false);
    Carrera c;
    c.s.Pantalla.VerOSD = false;
    plat::Surface s(1024, 768, 32);
    s.Fill(kFondo);
    DibujarInformacionCarrera(s, c.s, k.r, 15);
    Guardar(s, "informacion_compacta.png");
    EXPECT_GT(Pintados(s, 1024 - 265, 40, 260, 20 * 12), 2000) << "compact list";
    // A session without cars draws what it can and keeps its clocks sane.
    TCircuito vacio;
    SesionPrincipal sin(vacio);
    sin.TipoSesion = 4;
    sin.TiempoRestante = 0;
    // Ten rounds of 15 ms would bring a running ticker clock to 150. With no cars there are no
    // pages to wrap it by, so it has to stay at 0.
    for (int i = 0; i < 10; ++i) {
        DibujarInformacionCarrera(s, sin, k.r, 15);
        AvanzarRelojesInformacion(sin, 15);
    }
    EXPECT_EQ(sin.Paneles.RelojTeletipo, 0);
}

TEST(PantallaInformacion, TheChatPanelWithALink) {
    PanelChat p;
    p.NombreMaster = "ranvel";
    p.NombrePropio = "bravon";
    // The \xAC character parts the sender from the text. Closing the literal after it matters,
    // since a hex escape would swallow any hex digits that followed.
    p.ListaChat = {"cpu\xAC" "Practice starts (20 min)", "Ranvel\xAC" "good luck everyone",
                   "Bravon\xAC" "setups at www.brakkon.example/setups", "Pembro\xAC" "thanks!",
                   "error\xAC" "Pembro lost the connection"};
    // Called after the list is filled and before drawing, so that the panel works from the new
    // lines.
    p.Refrescar();
    // Room for 19 rows of 15 pixels and a margin of 5 above and below.
    plat::Surface s(420, 19 * 15 + 10, 32);
    s.Fill(plat::MakeColor(20, 24, 32));
    DibujarPanelChat(s, p, 5, 5);
    Guardar(s, "informacion_chat.png");
    // The link row's text is aqua; the others are not.
    int aqua = 0;
    // The link is in the third message, so its row runs from y = 35 to 49. Starting at x = 95
    // leaves out the sender's name.
    for (int y = 5 + 2 * 15; y < 5 + 3 * 15; ++y)
        for (int x = 95; x < 400; ++x)
            if (s.ColorAt(x, y) == plat::MakeColor(0, 255, 255)) ++aqua;
    EXPECT_GT(aqua, 20);
}

// The layers hung on the renderer's places: a whole frame of the race screen
// with them shows the tower, the ticker, the clock box and the dashboard
// where the same frame without them shows none, each under the renderer's
// own switches.
namespace {

// Two finished frames of one scene, without and with the layers, kept as separate copies.
struct Marco {
    plat::Surface sin, con;
};

// The same frame painted without the layers and then with them connected.
Marco PintarConYSinCapas(Skin& k, Carrera& c, const std::function<void(PintorCarrera&)>& ajustar = {}) {
    Marco m;
    c.s.EnPantallaCarrera = true;
    plat::Surface d(1024, 768, 32);
    PintorCarrera pintor(c.s, k.lista, &k.graficos->Fuentes);
    pintor.Destino = &d;
    if (ajustar) ajustar(pintor);
    d.Fill(kFondo);
    pintor.Pintar(15);
    m.sin = d.Clone();
    // Connecting between the two paints means the session's layer clocks move in the second frame
    // only.
    ConectarInformacionCarrera(pintor, c.s, k.r);
    d.Fill(kFondo);
    pintor.Pintar(15);
    m.con = d.Clone();
    return m;
}

// Works on the pair rather than on a background colour, because the renderer paints its own scene
// under the layers.
int Cambiados(const Marco& m, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) n += m.sin.ColorAt(i, j) != m.con.ColorAt(i, j);
    return n;
}

}  // namespace

TEST(CapasCarrera, TheRaceFrameShowsTheLayersAtTheirPlaces) {
    Skin k(false);
    Carrera c;
    const Marco m = PintarConYSinCapas(k, c);
    Guardar(m.con, "capas_carrera.png");
    const DisenoOSD& d = k.r.Diseno;
    EXPECT_GT(Cambiados(m, d.PoleX, d.PoleY, 150, 21 * 19), 5000) << "race tower";
    EXPECT_GT(Cambiados(m, 400, 738, 600, 28), 3000) << "ticker (right of the dashboard)";
    EXPECT_GT(Cambiados(m, d.VueltasX, d.VueltasY, 100, 20), 300) << "clock box";
    EXPECT_GT(Cambiados(m, d.RevX, d.RevY, 200, 150), 3000) << "dashboard";
    // The timers' place ran once with the frame's lag: the ticker moved on.
    EXPECT_EQ(c.s.Paneles.RelojTeletipo, 15);
}

TEST(CapasCarrera, TheRendererSwitchesChooseWhichLayersDraw) {
    Skin k(false);
    const DisenoOSD& d = k.r.Diseno;
    {
        // Standings panel hidden: no tower, the dashboard still drawn.
        Carrera c;
        c.s.Pantalla.MostrarPanelPos = false;
        const Marco m = PintarConYSinCapas(k, c);
        // Leaves out the top row of 19 pixels and demands no change at all in the 20 rows below
        // it.
        EXPECT_EQ(Cambiados(m, d.PoleX, d.PoleY + 19, 150, 20 * 19), 0) << "race tower";
        EXPECT_EQ(Cambiados(m, 400, 738, 600, 28), 0) << "ticker";
        EXPECT_GT(Cambiados(m, d.RevX, d.RevY, 200, 150), 3000) << "dashboard";
    }
    {
        // The head-up display off: the compact display instead of the dashboard.
        Carrera c;
        // The switch turned off here is the renderer's own VerOSD, not the one in the session's
        // Pantalla.
        const Marco m = PintarConYSinCapas(k, c, [](PintorCarrera& p) { p.VerOSD = false; });
        EXPECT_EQ(Cambiados(m, d.RevX, d.RevY, 200, 150), 0) << "dashboard";
        EXPECT_GT(Cambiados(m, 0, 0, 1024, 768), 3000) << "compact display";
    }
    {
        // Qualifying: the time tower only once the session has a best lap.
        Carrera c;
        c.s.TipoSesion = 3;
        c.s.TiempoRestante = 300 * S;
        const Marco sinMejor = PintarConYSinCapas(k, c);
        EXPECT_EQ(Cambiados(sinMejor, d.PoleX, d.PoleY + 19, 150, 20 * 19), 0) << "no session best";
        // The same session is painted again with just this value changed, so the tower's
        // appearance must come from it.
        c.s.VueltaRapidaSesion.TiempoVuelta = 89.2 * S;
        const Marco conMejor = PintarConYSinCapas(k, c);
        EXPECT_GT(Cambiados(conMejor, d.PoleX, d.PoleY, 150, 21 * 19), 5000) << "time tower";
        EXPECT_EQ(Cambiados(conMejor, 400, 738, 600, 28), 0) << "no ticker outside the race";
    }
    {
        // Test mode: the debug layer's lap box copy at the top right.
        Carrera c;
        // With the standings hidden neither tower nor ticker is drawn, so the ticker's moving
        // clock can't add differences between the two frames compared below.
        c.s.Pantalla.MostrarPanelPos = false;
        const Marco normal = PintarConYSinCapas(k, c);
        const Marco prueba = PintarConYSinCapas(k, c, [](PintorCarrera& p) { p.ModoTest = true; });
        int extra = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) extra += prueba.con.ColorAt(x, y) != normal.con.ColorAt(x, y);
        EXPECT_GT(extra, 300) << "debug layer";
    }
}
