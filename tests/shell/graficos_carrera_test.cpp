// The race graphics of a skin: the main image list in its fixed order, the
// cells of each picture, the dashboard the skin chooses, the fonts, and
// where a missing picture leads.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/draw/picture_budget.h"
#include "shell/graficos_carrera.h"
#include "lang/textos_idioma.h"
#include "tests/shell/graficos_skin_fixture.h"

namespace {

using pruebas::CarpetaSkin;

struct Carga {
    plat::ImageList lista;
    std::unique_ptr<TGraficosCarrera> g;
    std::vector<std::string> fatales;
    std::string fichero;

    explicit Carga(const plat::BaseFolder& base) {
        CrearListaImagenes(lista);
        g = std::make_unique<TGraficosCarrera>(base, lista);
        g->SalirConError = [this](const std::string& t) { fatales.push_back(t); };
    }
    ResultadoCarga Cargar(const plat::IniFile& skin) { return g->Cargar(skin, fichero); }
    plat::ImageItem& E(const char* nombre) { return *lista.Find(nombre); }
};

TEST(ListaImagenes, The147EntriesInTheirFixedOrder) {
    // Positions the renderer addresses the entries by.
    const std::vector<std::string> esperados = {
        "c00", "m00", "s00", "Semaforo", "Circuito", "HumoAsfalto", "HumoMotor", "HumoNoAsfalto", "Fantasma", "Gas",
        "Rev", "vel_amarillo5", "vel_amarillo6", "vel_naranja1", "vel_naranja2", "vel_naranja3", "vel_naranja4",
        "vel_rojo1", "vel_rojo2", "vel_rojo3", "BanderaAzul", "BanderaNegra", "BanderaAmarilla", "BanderaCuadros",
        "LAG", "Rebufo", "Logo", "Mapa", "MiCoche", "LosOtros", "1LosOtros", "2LosOtros", "3LosOtros", "vel_verde1",
        "vel_verde3", "vel_verde2", "vel_verde4", "vel_verde5", "vel_verde6", "vel_amarillo1", "vel_amarillo2",
        "vel_amarillo3", "vel_amarillo4", "Nieve", "Agua", "Barro", "EstGasolinaRuedas", "EstGasolina", "EstRuedas",
        "IgualPosicion", "MejorPosicion", "PeorPosicion", "EstPenalizacion", "EstSin", "Gota", "Circuito2", "Lluvia",
        "EstRuedasMojado", "EstRuedasBlandas", "EstRuedasDuras", "BanderaAmarillaRect", "BanderaRojaRect",
        "BanderaCuadrosRect", "PrimeraPos", "Meteo1", "Meteo2", "Meteo3", "Meteo4", "Meteo5", "Meteo6",
        "TendenciaSol", "TendenciaLluvia", "TendenciaAleatoria", "BanderaVerde", "BanderaRoja", "Estela", "Chispas",
        "LosBots", "ComisarioAzul", "ComisarioNegro", "ComisarioAmarillo", "ComisarioCuadros", "ComisarioVerde",
        "ComisarioRojo", "Rev2", "KersOn", "KersOff", "KersGris", "KersAmarillo", "Acelerador", "Freno",
        "FontsPequesBlanco", "FontsPequesRojo", "FontsPequesVerde", "FontsPequesAmarillo", "FontsGrandesBlanco",
        "FontsGrandesRojo", "FontsGrandesVerde", "FontsGrandesAmarillo", "MeteoMarco", "MeteoBarras",
        "EstCuadroVelocidad", "EstFontsVelocidad", "DesgasteRuedas", "MarcoChat", "MarcoKers", "RevNoDo3D",
        "KersBarra", "Trazada", "PantallaAzul", "PantallaNegra", "PantallaAmarilla", "PantallaCuadros",
        "PantallaVerde", "PantallaRoja", "Temperatura", "FontsRPMVelocidad", "FontsRPMMarchas1", "FontsRPMMarchas2",
        "FontsRPMLitros", "UsandoDRS", "UsandoKERS", "FontsOSD", "OSD001", "OSD002", "OSD003", "OSD004", "OSD005",
        "OSD006", "OSD007", "OSD008", "OSD009", "OSD010", "OSD011", "OSD012", "OSD013", "OSD014", "OSD015", "OSD016",
        "OSD017", "OSD018", "OSD019", "OSD020", "OSD021", "OSD022", "OSD023", "OSD024"};
    plat::ImageList lista;
    CrearListaImagenes(lista);
    ASSERT_EQ(lista.Count(), 147);
    for (int i = 0; i < 147; ++i) EXPECT_EQ(lista.Items(i)->Name, esperados[static_cast<size_t>(i)]) << i;
}

TEST(ReglaCeldas, CellsAndTheKeyColourOfTheFirstCell) {
    struct Caso {
        int w, h;
        ReglaCeldas regla;
        int celdaW, celdaH, celdas;
    } casos[] = {
        {30, 180, {0, 6}, 30, 30, 6},                                // start lights
        {256, 256, {8, 8}, 32, 32, 64},                              // a marshal
        {40, 160, {ReglaCeldas::kCuadrada, 0}, 40, 40, 4},           // square cells stacked
        {100, 8, {ReglaCeldas::kUnPixel, 0}, 1, 8, 100},             // one pixel wide
        {60, 6, {0, ReglaCeldas::kUnPixel}, 60, 1, 6},               // one pixel high
        {7, 10, {10, 0}, 1, 10, 7},                                  // narrower than its cell count
        {95, 20, {10, 0}, 9, 20, 10},                                // widths are truncated
    };
    for (const Caso& c : casos) {
        plat::Surface s(c.w, c.h, 32);
        s.Fill(plat::MakeColor(1, 2, 3));
        s.SetColor(0, c.celdaH - 1, plat::MakeColor(9, 8, 7));
        plat::ImageItem e;
        e.SetPicture(std::move(s));
        AplicarCeldas(e, c.regla, true);
        EXPECT_EQ(e.Width(), c.celdaW) << c.w << "x" << c.h;
        EXPECT_EQ(e.Height(), c.celdaH) << c.w << "x" << c.h;
        EXPECT_EQ(e.PatternCount(), c.celdas) << c.w << "x" << c.h;
        EXPECT_EQ(e.TransparentColor, plat::MakeColor(9, 8, 7)) << c.w << "x" << c.h;
    }
}

TEST(GraficosCarrera, AFullSkinFillsEveryEntryButThoseOfTheCircuitAndCars) {
    const CarpetaSkin c;
    Carga carga(c.base);
    ASSERT_EQ(carga.Cargar(c.Skin()), ResultadoCarga::Cargada) << carga.fichero;
    EXPECT_TRUE(carga.fatales.empty());
    // Filled by the circuit, ghost, minimap and car loaders; the first
    // dashboard leaves the second's font sheets; vel_rojo3 never.
    const std::set<std::string> vacias = {"c00", "m00", "s00", "Circuito", "Circuito2", "Fantasma", "Mapa",
                                          "vel_rojo3", "FontsRPMVelocidad", "FontsRPMMarchas1", "FontsRPMMarchas2",
                                          "FontsRPMLitros"};
    for (const std::string& n : NombresListaImagenes())
        EXPECT_EQ(carga.lista.Find(n)->Picture().Empty(), vacias.count(n) == 1) << n;
    // A few cell rules on 104 x 96 pictures.
    EXPECT_EQ(carga.E("FontsOSD").PatternCount(), 26 * 48);
    EXPECT_EQ(carga.E("OSD008").Height(), 96 / 17);
    EXPECT_EQ(carga.E("DesgasteRuedas").Width(), 104 / 22);
    EXPECT_EQ(carga.E("DesgasteRuedas").Height(), 96 / 3);
    EXPECT_FALSE(carga.E("DesgasteRuedas").Transparent);
    EXPECT_EQ(carga.E("Trazada").Width(), 104);  // one turned copy per step of the sheet
    EXPECT_EQ(carga.E("Trazada").PatternCount(), 60);
    EXPECT_TRUE(carga.g->UsarRevoluciones2);
    EXPECT_FALSE(carga.g->Rpm2Activo);
    // Pit-strategy numbers: defaults.
    EXPECT_EQ(carga.g->Estrategia.TiempoRuedas, 2000);
    EXPECT_EQ(carga.g->Estrategia.Kmh_X, -3);
}

TEST(GraficosCarrera, TheSecondDashboardLoadsItsOwnPicturesAndFonts) {
    const CarpetaSkin primero;
    Carga carga(primero.base);
    ASSERT_EQ(carga.Cargar(primero.Skin()), ResultadoCarga::Cargada);
    const uint32_t noDo3D = carga.E("RevNoDo3D").Picture().Pixel(5, 5);
    // A second skin, the same list: the second dashboard draws other pictures.
    const CarpetaSkin segundo("[rpm2]\r\nActivo=1\r\n");
    pruebas::EscribirGrafico(segundo.base, "RPM_aguja.bmp", 33, 7);
    carga.g = std::make_unique<TGraficosCarrera>(segundo.base, carga.lista);
    ASSERT_EQ(carga.Cargar(segundo.Skin()), ResultadoCarga::Cargada) << carga.fichero;
    EXPECT_TRUE(carga.g->Rpm2Activo);
    EXPECT_EQ(carga.E("vel_verde1").Picture().Width(), 33);
    EXPECT_EQ(carga.E("RevNoDo3D").Picture().Pixel(5, 5), noDo3D);
    EXPECT_EQ(carga.E("vel_verde2").PatternCount(), 6 * 7);
    EXPECT_EQ(carga.g->Fuentes.DXPF_RPM_Litros.Alphabet(), "0123456789/?Lts");
    EXPECT_EQ(carga.g->Fuentes.DXPF_RPM_Velocidad.Image(), &carga.E("FontsRPMVelocidad"));
}

TEST(GraficosCarrera, ABlankSecondDialLeavesRev2AsItWas) {
    const CarpetaSkin c("[rpm]\r\nRevoluciones2=   \r\n");
    Carga carga(c.base);
    ASSERT_EQ(carga.Cargar(c.Skin()), ResultadoCarga::Cargada);
    EXPECT_FALSE(carga.g->UsarRevoluciones2);
    EXPECT_TRUE(carga.E("Rev2").Picture().Empty());
}

TEST(GraficosCarrera, AMissingPictureEndsTheProgramOrFallsBackByItsPlace) {
    struct Caso {
        const char* extra;
        std::vector<const char*> quitar;
        ResultadoCarga resultado;
        std::string fichero;
    } casos[] = {
        // A TV board: the program ends, once, naming the first missing file.
        {"", {"OSD_lap.bmp", "estado_ruedas.bmp"}, ResultadoCarga::Fatal, "OSD_lap.bmp"},
        {"", {"Semaforo.bmp"}, ResultadoCarga::Fatal, "Semaforo.bmp"},
        // A dashboard picture: the skin falls back.
        {"[rpm2]\r\nActivo=1\r\n", {"RPM_fondo1.bmp"}, ResultadoCarga::Recambio, "RPM_fondo1.bmp"},
        {"", {"VelNaranja3.bmp"}, ResultadoCarga::Recambio, "VelNaranja3.bmp"},
        // The first dashboard's pictures do not matter to a second-dashboard skin.
        {"[rpm2]\r\nActivo=1\r\n", {"VelNaranja3.bmp"}, ResultadoCarga::Cargada, ""},
        // A name from the skin is a bare file name inside Graficos.
        {"[OSD]\r\nOSD001=..\\Skins\\f1.ini\r\n", {}, ResultadoCarga::Fatal, "..\\Skins\\f1.ini"},
    };
    for (const Caso& k : casos) {
        const CarpetaSkin c(k.extra);
        for (const char* f : k.quitar) c.Quitar(f);
        Carga carga(c.base);
        EXPECT_EQ(carga.Cargar(c.Skin()), k.resultado) << k.fichero;
        EXPECT_EQ(carga.fichero, k.fichero);
        if (k.resultado == ResultadoCarga::Fatal) {
            ASSERT_EQ(carga.fatales.size(), 1u);
            EXPECT_EQ(carga.fatales[0], Mensaje("m97") + " ..\\Graficos\\" + k.fichero);
        } else {
            EXPECT_TRUE(carga.fatales.empty());
        }
    }
}

TEST(GraficosCarrera, FontAlphabetsAreTrimmedAndMustFitTheirSheet) {
    // The small font's sheet (104 x 96 at W/26, H/4) has 104 cells; the big
    // one's 156: an alphabet of 120 fits only the big one.
    const std::string largo(120, 'x');
    const CarpetaSkin c("[Fonts]\r\nAlfabetoPeques=  ABC  \r\nAlfabetoGrandes=" + largo + "\r\nAlfabetoPequesAncho= 123 \r\n");
    Carga carga(c.base);
    ASSERT_EQ(carga.Cargar(c.Skin()), ResultadoCarga::Cargada);
    const FuentesCarrera& f = carga.g->Fuentes;
    EXPECT_EQ(f.DXPFPeques.Alphabet(), "ABC");
    EXPECT_EQ(f.DXPFPeques.WidthText(), "123");
    EXPECT_EQ(f.DXPFGrandes.Alphabet(), largo);
    const CarpetaSkin d("[Fonts]\r\nAlfabetoPeques=" + largo + "\r\n");
    Carga otra(d.base);
    ASSERT_EQ(otra.Cargar(d.Skin()), ResultadoCarga::Cargada);
    EXPECT_TRUE(otra.g->Fuentes.DXPFPeques.Alphabet().empty());
    // The TV-board font's default alphabet: six rows of 26 glyphs.
    EXPECT_EQ(otra.g->Fuentes.DXPF_OSD.Alphabet().size(), 156u);
    EXPECT_EQ(otra.g->Fuentes.DXPF_OSD.WidthText().substr(0, 11), "46433444334");
}

// A skin whose every picture is a 2048 x 2048 GIF of 4.8 KB (16 MB each
// decoded, 2.3 GB for the lot): its pictures together stay within the
// skin's budget, and the first one past it is refused as a missing picture
// is, the program ending with its name.
TEST(GraficosCarrera, ASkinOfLargeSmallPicturesStopsAtItsBudget) {
    std::string gif;
    ASSERT_TRUE(plat::ReadWholeFile(std::filesystem::path(BRAKKON_SOURCE_DIR) /
                                        "tests/platform/draw/bad-pictures/gif-2048x2048-4kb-furniture.gif",
                                    gif));
    const CarpetaSkin c;
    size_t ficheros = 0;
    for (const auto& e : std::filesystem::directory_iterator(c.base.PathFor("Graficos"))) {
        c.dir.write("Graficos/" + e.path().filename().string(), gif);
        ++ficheros;
    }
    ASSERT_GT(ficheros, 100u);
    Carga carga(c.base);
    EXPECT_EQ(carga.Cargar(c.Skin()), ResultadoCarga::Fatal);
    ASSERT_EQ(carga.fatales.size(), 1u);
    EXPECT_EQ(carga.fatales[0], Mensaje("m97") + " ..\\Graficos\\" + carga.fichero);
    uint64_t pixeles = 0;
    int grandes = 0;
    for (const std::string& n : NombresListaImagenes()) {
        const plat::Surface& p = carga.lista.Find(n)->Picture();
        pixeles += uint64_t(p.Width()) * uint64_t(p.Height());
        grandes += p.Width() == 2048;
    }
    std::printf("%d of %zu skin pictures of 2048 x 2048 loaded before one was refused: %.0f MB held\n", grandes,
                ficheros, 4.0 * static_cast<double>(pixeles) / (1024 * 1024));
    EXPECT_GE(grandes, 2);
    EXPECT_LE(pixeles, plat::SkinBudget().Limit());
}

}  // namespace
