// The sample skin as a fresh checkout gets it: it loads whole, its pictures
// tile into the cells their loaders cut, sprites keep the key colour out of
// their shapes, its fonts are proportional and its layout fits the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

#include "platform/draw/picture.h"
#include "shell/diseno_osd.h"
#include "shell/graficos_carrera.h"
#include "shell/graficos_menu.h"
#include "tests/support/support.h"
#include "tools/generar_skin.h"
#include "tools/graficos_comisarios.h"
#include "tools/graficos_efectos.h"
#include "tools/png.h"

namespace {

// The build's own sample data (made once per build by brakkon-datos), else
// the skin generated here for a test program built on its own.
struct SkinMuestra {
    std::unique_ptr<testsupport::TempDir> propia;
    plat::BaseFolder base{BRAKKON_BASE_DIR};
    std::string error;
    bool generada = true;
    SkinMuestra() {
        if (std::filesystem::exists(std::filesystem::path(BRAKKON_BASE_DIR) / ".datos-generados")) return;
        propia = std::make_unique<testsupport::TempDir>();
        base = plat::BaseFolder(propia->path());
        generada = generador::GenerarSkin(base, {}, error) &&
                   generador::EscribirGraficos(base, "Graficos", generador::GraficosEfectos(), error) &&
                   generador::EscribirGraficos(base, "Graficos", generador::GraficosComisarios(), error);
    }
    plat::IniFile Skin() const { return plat::IniFile(base, "Skins/f1.ini"); }
};

const SkinMuestra& Muestra() {
    static const SkinMuestra m;
    return m;
}

struct Cargada {
    plat::ImageList lista;
    std::unique_ptr<TGraficosCarrera> g;
    std::string fichero;
    ResultadoCarga resultado;
    explicit Cargada(const plat::IniFile& skin = Muestra().Skin()) {
        CrearListaImagenes(lista);
        g = std::make_unique<TGraficosCarrera>(Muestra().base, lista);
        resultado = g->Cargar(skin, fichero);
    }
};

Cargada& Carga() {
    static Cargada c;
    return c;
}

TEST(SkinCompleta, LoadsWholeWithItsMenus) {
    ASSERT_TRUE(Muestra().generada) << Muestra().error;
    EXPECT_EQ(Carga().resultado, ResultadoCarga::Cargada) << Carga().fichero;
    TGraficosMenu menu(Muestra().base);
    std::string fichero;
    EXPECT_TRUE(menu.Cargar(Muestra().Skin(), fichero)) << fichero;
    EXPECT_EQ(menu.Imagenes.at("i_FondoMenu").Width(), 1024);
    EXPECT_EQ(menu.Tiras.at("Opciones/BotonIzquierda").size(), 3u);
    // A switch glyph as wide as a whole number of its heights would be taken
    // by the switch for two cells and drawn cut in half.
    EXPECT_NE(menu.ImagenActivo.Width() % menu.ImagenActivo.Height(), 0);
    EXPECT_NE(menu.ImagenInactivo.Width() % menu.ImagenInactivo.Height(), 0);
}

TEST(SkinCompleta, EveryPictureTilesIntoItsCells) {
    Cargada& c = Carga();
    ASSERT_EQ(c.resultado, ResultadoCarga::Cargada);
    // Frame counts the renderer and the sprites count on.
    const std::pair<const char*, int> cuentas[] = {
        {"Semaforo", 6},       {"MeteoBarras", 15},        {"OSD008", 17},         {"OSD011", 5},
        {"OSD013", 14},        {"OSD014", 35},             {"OSD018", 30},         {"OSD021", 12},
        {"DesgasteRuedas", 66}, {"Temperatura", 22},       {"ComisarioAzul", 64},  {"PantallaCuadros", 48},
        {"PantallaRoja", 16},  {"FontsPequesRojo", 104},   {"FontsGrandesVerde", 156}, {"FontsOSD", 1248},
        {"OSD001", 200},       {"OSD019", 20},             {"EstFontsVelocidad", 10}, {"Trazada", 60},
        {"UsandoDRS", 2},      {"EstCuadroVelocidad", 2},  {"OSD004", 3},          {"Lluvia", 18}};
    for (const auto& [nombre, n] : cuentas) EXPECT_EQ(c.lista.Find(nombre)->PatternCount(), n) << nombre;
    for (const std::string& n : NombresListaImagenes()) {
        const plat::ImageItem& e = *c.lista.Find(n);
        if (e.Picture().Empty()) continue;
        EXPECT_EQ(e.Picture().Width() % e.Width(), 0) << n;
        EXPECT_EQ(e.Picture().Height() % e.Height(), 0) << n;
        // Sprites and boards are cut out by the key colour, never by a colour of their own.
        if (e.Transparent) {
            EXPECT_EQ(e.TransparentColor, generador::ColorTransparente) << n;
        }
    }
}

TEST(SkinCompleta, TheFontsAreProportionalAndDrawWithinTheirWidth) {
    const FuentesCarrera& f = Carga().g->Fuentes;
    for (const plat::PowerFont* fuente : {&f.DXPFPeques, &f.DXPFGrandes, &f.DXPF_OSD}) {
        ASSERT_NE(fuente->Image(), nullptr);
        EXPECT_LT(fuente->TextWidth("iiii"), fuente->TextWidth("WWWW"));
        // The ink of a text ends before the pen does.
        plat::Surface s(400, 40, 32);
        s.Fill(plat::clBlack);
        const int fin = fuente->TextOut(s, 0, 0, "Brakkon 1:23.456");
        EXPECT_EQ(fin, fuente->TextWidth("Brakkon 1:23.456"));
        int tinta = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                if (s.ColorAt(x, y) != plat::clBlack) tinta = std::max(tinta, x + 1);
        EXPECT_GT(tinta, fin / 2);
        EXPECT_LE(tinta, fin);
    }
}

TEST(SkinCompleta, TheLayoutPutsTheDashboardOnScreenAndItsPartsOnThePlate) {
    // The picture dashboard the sample uses: its plate on screen, its needle on the plate.
    {
        Cargada& c = Carga();
        ASSERT_TRUE(c.g->Rpm2Activo);
        const plat::ImageItem& rev = *c.lista.Find("Rev");
        for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{1366, 768}}) {
            DisenoOSD d;
            LeerDisenoOSD(Muestra().Skin(), SuperficieOSD{w, h, w / 1024.0, h / 768.0, 0, 0, true}, d);
            const plat::Rect placa{d.RevX, d.RevY, rev.Width(), rev.Height()};
            EXPECT_TRUE(placa.x >= 0 && placa.y >= 0 && placa.Right() <= w && placa.Bottom() <= h) << w;
            EXPECT_TRUE(d.Aguja_X > placa.x && d.Aguja_X < placa.Right() && d.Aguja_Y > placa.y && d.Aguja_Y < placa.Bottom()) << w;
        }
    }
    // The first dashboard, for a skin that turns the second off.
    plat::IniFile skin = Muestra().Skin();
    skin.WriteString("rpm2", "Activo", "0");  // in memory only
    Cargada c(skin);
    const plat::ImageItem& rev = *c.lista.Find("Rev");
    const plat::ImageItem& led = *c.lista.Find("vel_verde1");
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{1366, 768}}) {
        DisenoOSD d;
        LeerDisenoOSD(skin, SuperficieOSD{w, h, w / 1024.0, h / 768.0, 0, 0, false}, d);
        const plat::Rect placa{d.RevX, d.RevY, rev.Width(), rev.Height()};
        auto dentro = [](plat::Rect fuera, plat::Rect r) {
            return r.x >= fuera.x && r.y >= fuera.y && r.Right() <= fuera.Right() && r.Bottom() <= fuera.Bottom();
        };
        EXPECT_TRUE(dentro(plat::Rect{0, 0, w, h}, placa)) << w;
        for (const PuntoOSD* l : {&d.LedV[0], &d.LedA[5], &d.LedN[3], &d.LedR[1]})
            EXPECT_TRUE(dentro(placa, plat::Rect{l->X, l->Y, led.Width(), led.Height()})) << w;
        EXPECT_TRUE(dentro(placa, plat::Rect{d.Acelerador_X, d.Acelerador_Y, d.Acelerador_W, 14})) << w;
        EXPECT_TRUE(dentro(placa, plat::Rect{d.DRS_X, d.DRS_Y, d.DRS_W - d.DRS_X, d.DRS_H - d.DRS_Y})) << w;
        EXPECT_TRUE(dentro(placa, plat::Rect{d.KersBarra_X, d.KersBarra_Y, d.KersBarra_W, 6})) << w;
        EXPECT_TRUE(dentro(placa, plat::Rect{d.Aguja_X - d.AgujaMax_R, d.Aguja_Y - d.AgujaMax_R, 2 * d.AgujaMax_R,
                                             2 * d.AgujaMax_R}))
            << w;
        const plat::ImageItem& vueltas = *c.lista.Find("OSD011");
        EXPECT_TRUE(dentro(plat::Rect{0, 0, w, h}, plat::Rect{d.VueltasX, d.VueltasY, vueltas.Width(), vueltas.Height()}));
    }
}

TEST(SkinCompleta, ThePitStrategyBadgeAndItsSpeedBoxStayClearOfTheCar) {
    // A sample car (40 px frames) seen from above: a body 40 long and 18 wide
    // about its centre. The badge's place is a point behind the car, 12 px
    // left and 16 px up of it; the speed box and its digits hang off the badge.
    Cargada& c = Carga();
    const plat::IniFile skin = Muestra().Skin();
    auto leer = [&](const char* clave) { return skin.ReadInteger("EstrategiaBox", clave, -1000); };
    const plat::ImageItem& cuadro = *c.lista.Find("EstCuadroVelocidad");
    const plat::ImageItem& cifras = *c.lista.Find("EstFontsVelocidad");
    for (const char* distancia : {"DistanciaCoche", "DistanciaCocheTemp"})
        for (const char* nombre : {"EstGasolinaRuedas", "EstGasolina", "EstRuedas", "EstPenalizacion", "EstSin",
                                   "EstRuedasBlandas", "EstRuedasDuras", "EstRuedasMojado"}) {
            const plat::ImageItem& insignia = *c.lista.Find(nombre);
            ASSERT_GT(insignia.Width(), 0) << nombre;
            for (int grados = 0; grados < 360; grados += 15) {
                const double r = grados * 3.14159265358979 / 180, cs = std::cos(r), sn = std::sin(r);
                const int x = static_cast<int>(std::trunc(-leer(distancia) * cs)) - 12;
                const int y = static_cast<int>(std::trunc(-leer(distancia) * sn)) - 16;
                const plat::Rect partes[] = {
                    {x, y, insignia.Width(), insignia.Height()},
                    {x + leer("XVelocidad"), y + leer("YVelocidad"), cuadro.Width(), cuadro.Height()},
                    {x + leer("Kmh_X"), y + leer("Kmh_Y"), 3 * cifras.Width(), cifras.Height()}};
                for (int t = -20; t <= 20; ++t)
                    for (int w = -9; w <= 9; ++w) {
                        const double px = t * cs - w * sn, py = t * sn + w * cs;
                        for (const plat::Rect& q : partes)
                            ASSERT_FALSE(px >= q.x && px < q.Right() && py >= q.y && py < q.Bottom())
                                << nombre << " at " << distancia << ", heading " << grados << " degrees";
                    }
            }
        }
}

TEST(PngCaptura, ReadsBackAsWritten) {
    testsupport::TempDir dir;
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{300, 250}}) {
        plat::Surface s(w, h, 32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s.SetColor(x, y, plat::MakeColor(uint8_t(x * 7), uint8_t(y * 3), uint8_t(x ^ y)));
        const std::string ruta = (dir.path() / "c.png").string();
        ASSERT_TRUE(generador::GuardarPng(s, ruta));
        const plat::Surface leida = plat::LoadPicture(ruta);
        ASSERT_EQ(leida.Width(), w);
        ASSERT_EQ(leida.Height(), h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(leida.ColorAt(x, y), s.ColorAt(x, y)) << x << "," << y;
    }
    EXPECT_FALSE(generador::GuardarPng(plat::Surface(), (dir.path() / "vacia.png").string()));
}

}  // namespace
