// A whole weekend played on the real program as a player plays it, a
// session a test, only through the window layer's keyboard and mouse events:
// the quick race against three bots, shorter sessions set on the circuits
// page, a practice lap out of the box, qualifying into a grid in its order,
// the race from the lights with a pit stop, the flag, the results report and
// "salir". A scripted driver turns the sample circuit's AI lap into key
// presses; the frames run on the test's clock at the frame tick's longest step.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "lang/textos_idioma.h"
#include "platform/core/rtl_strings.h"
#include "platform/draw/picture.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/lists.h"
#include "platform/forms/stdctrls.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/comun/textos.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_estrategia.h"
#include "tests/app/enlace/fin_de_semana.h"
#include "tests/app/enlace/navegador_anotador.h"
#include "tests/app/enlace/programa_menus.h"
#include "tests/tools/piloto_guion.h"
#include "tools/carrera_bots.h"
#include "web/f_web.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

using pruebas::FinDeSemana;
using pruebas::kPaso;

// Each timed lap of a list: a lap time made of its three sectors.
void EsperarVueltaConSectores(const TTiemposCarrera& v) {
    EXPECT_LT(v.TiempoVuelta, LimiteTiempoValido);
    EXPECT_LT(v.TiempoParcial1, v.TiempoParcial2);
    EXPECT_NEAR(v.TiempoParcial1 + v.TiempoSector2 + v.TiempoSector3, v.TiempoVuelta, 0.002 / 86400);
}

// ---- The weekend in three parts, each from the garage as a player reaches
// it: practice; qualifying into the race's grid; the race to the results ----

// Practice: out of the box with the accelerate key, an out lap and a timed
// lap, then the session clock runs out into qualifying.
TEST_F(FinDeSemana, APlayerDrivesPracticeFromTheBoxAndItsClockRunsOutIntoQualifying) {
    ASSERT_NO_FATAL_FAILURE(SesionesCortas());
    pruebas::PilotoGuion piloto(S().CircuitoActual().DatosIA);
    Jugar();
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    EXPECT_EQ(estrategias, 0) << "practice does not ask for the strategy";
    const double boxX = Yo().X, boxY = Yo().Y;
    EXPECT_EQ(Yo().EstadoRedCoche, RedConduciendo);
    ASSERT_TRUE(Conducir(piloto, 150, [&] { return std::hypot(Yo().X - boxX, Yo().Y - boxY) > 60; }))
        << "the car leaves its box: " << Estado();
    // Two laps, and the car is back in the garage as the clock runs out: the
    // out lap without a time, then a timed lap with its sectors.
    ASSERT_TRUE(Conducir(piloto, 4000, [&] { return Pagina() == "ts_Box"; })) << Estado();
    ASSERT_EQ(Yo().ListaVueltasPractica.size(), 2u);
    EXPECT_GE(Yo().ListaVueltasPractica[0].TiempoVuelta, LimiteTiempoValido);
    EsperarVueltaConSectores(Yo().ListaVueltasPractica[1]);
    EXPECT_LT(Yo().MejorVueltaPractica, LimiteTiempoValido);
    ASSERT_TRUE(Esperar(2000, [&] { return S().TipoSesion == SesionClasificacion; }, 1000));
    // The bots left their boxes and lapped within the pit lane's limit.
    SinPenalizaciones("practice");
}

// Qualifying from the garage's session button: the strategy dialog turned
// down with Esc, then taken with Enter; a timed lap, and on while the bots
// lap until the clock runs out into the race, whose grid stands in
// qualifying order, pole first.
TEST_F(FinDeSemana, APlayerQualifiesUntilTheClockRunsOutAndTheRaceGridsInQualifyingOrder) {
    ASSERT_NO_FATAL_FAILURE(SesionesCortas());
    Pulsar("sb_Clasificacion");
    ASSERT_EQ(S().TipoSesion, SesionClasificacion);
    pruebas::PilotoGuion piloto(S().CircuitoActual().DatosIA);
    Jugar();
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    EXPECT_EQ(estrategias, 1) << "qualifying asks for the strategy";
    ASSERT_TRUE(Conducir(piloto, 4000, [&] { return Pagina() == "ts_Box"; })) << Estado();
    EXPECT_LT(Yo().MejorVueltaClasificacion, LimiteTiempoValido);
    ASSERT_TRUE(Esperar(2000, [&] { return S().TipoSesion == SesionCarreraEnCurso; }, 1000));
    SinPenalizaciones("qualifying");

    // The grid: the times it goes by are the player's and a bot's at least.
    EXPECT_GE(std::count_if(S().ListaCoches.begin(), S().ListaCoches.end(),
                            [](const TCoche* c) { return c->MejorVueltaClasificacion < LimiteTiempoValido; }),
              2);
    std::vector<const TCoche*> clasificacion(S().ListaCoches.begin(), S().ListaCoches.end());
    std::stable_sort(clasificacion.begin(), clasificacion.end(), [](const TCoche* a, const TCoche* b) {
        return a->MejorVueltaClasificacion < b->MejorVueltaClasificacion;
    });
    for (size_t i = 0; i < clasificacion.size(); ++i) {
        EXPECT_EQ(clasificacion[i]->NumeroParrilla, static_cast<int>(i + 1)) << clasificacion[i]->Nombre;
        EXPECT_EQ(S().ListaCoches[i], clasificacion[i]) << "race order before the start";
    }
}

// The race from the garage's session button: the strategy dialog taken with
// a click, the grid, the lights, a pit stop at the end of the first lap, the flag, the results
// report and "salir".
TEST_F(FinDeSemana, APlayerRacesFromTheLightsThroughAPitStopToTheFlagTheResultsAndSalir) {
    ASSERT_NO_FATAL_FAILURE(SesionesCortas());
    Pulsar("sb_Carrera");
    ASSERT_EQ(S().TipoSesion, SesionCarreraEnCurso);
    pruebas::PilotoGuion piloto(S().CircuitoActual().DatosIA);
    Jugar(false);
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    EXPECT_EQ(estrategias, 1) << "the race asks for the strategy";
    piloto.VueltaBoxes = 1;
    ASSERT_TRUE(Conducir(piloto, 1000, [&] { return S().FaseCarrera == FaseSemaforo && S().AnimacionSemaforo >= 3; }));
    Capturar("semaforo");
    // Each car waits at its own grid slot (the bots' wheels may have
    // turned it a little on the spot).
    for (const TCoche* c : S().ListaCoches) {
        const PuntoSalida p = S().Pista().Parrilla(c->NumeroParrilla);
        EXPECT_LT(std::hypot(c->X - p.X, c->Y - p.Y), 25) << c->Nombre << " on its grid slot " << c->NumeroParrilla;
    }
    ASSERT_TRUE(Conducir(piloto, 200, [&] { return S().FaseCarrera == FaseConduciendo; }));
    EXPECT_EQ(Yo().DriveThrough, 0) << "no jump start";

    // Mid-race, then the pit stop at the end of the first lap.
    ASSERT_TRUE(Conducir(piloto, 1200, [&] { return Yo().Vueltas == 1 && Yo().TramoActual == 2; }));
    Capturar("carrera");
    ASSERT_TRUE(Conducir(piloto, 2000, [&] { return Yo().ParadoEnBox && Yo().TiempoParada > 0.5 * UnSegundo; }))
        << Estado();
    Capturar("parada");
    EXPECT_EQ(S().Pantalla.PanelTV.Tipo, 8) << "the pit board";
    // The crew works on the car: its picture is drawn, a frame of its strip.
    const TMecanicos& crew = *Yo().Mecanicos;
    EXPECT_TRUE(crew.Visible);
    EXPECT_GT(crew.Width, 0) << "the crew is drawn";
    EXPECT_NEAR(crew.X + crew.Width / 2, Yo().CentroX, 1);
    EXPECT_NEAR(crew.Y + crew.Height / 2, Yo().CentroY, 1);
    ASSERT_TRUE(Conducir(piloto, 2000, [&] { return !Yo().ListaVueltasCarrera.empty(); }));
    EXPECT_EQ(Yo().ParadasBoxes, 1);
    EXPECT_GT(Yo().ListaVueltasCarrera[0].TiempoParada, 3 * UnSegundo) << "the stop lasted its tyre change";
    EXPECT_EQ(Yo().DriveThrough, 0);

    // ---- The flag, the results ----
    // The flag: the car takes it after its second lap and goes to its box;
    // the picture is the race screen's frame as it crosses the line.
    const char* capturas = std::getenv("BRAKKON_CAPTURAS");
    Surface ultimo;
    auto enMeta = [&] {
        return std::find(S().OrdenLlegada.begin(), S().OrdenLlegada.end(), &Yo()) != S().OrdenLlegada.end();
    };
    ASSERT_TRUE(Conducir(piloto, 2500, [&] {
        if (capturas && !enMeta() && S().Pintor && S().Pintor->Dibujado()) ultimo = S().Pintor->Dibujado()->Clone();
        return enMeta();
    })) << Estado();
    if (capturas && !ultimo.Empty()) SaveBmp(ultimo, std::string(capturas) + "/meta.bmp");
    ASSERT_EQ(Yo().ListaVueltasCarrera.size(), 2u);
    for (const TTiemposCarrera& v : Yo().ListaVueltasCarrera) EXPECT_LT(v.TiempoVuelta, LimiteTiempoValido);
    EXPECT_EQ(Yo().EstadoRedCoche, RedNoColocado) << "back in its box";
    // Once every car is in, the garage and the report.
    ASSERT_TRUE(Conducir(piloto, 3000, [&] { return Pagina() == "ts_Box"; })) << Estado();
    EXPECT_EQ(S().OrdenLlegada.size(), S().ListaCoches.size()) << "every car took the flag";
    std::vector<fs::path> informes;
    for (const auto& e : fs::directory_iterator(dir.path() / "Resultados"))
        if (e.path().extension() == ".html" || e.path().extension() == ".htm") informes.push_back(e.path());
    ASSERT_FALSE(informes.empty()) << "a report in Resultados";
    const std::string informe = dir.read(fs::relative(informes.front(), dir.path()).string());
    for (const TCoche* c : S().ListaCoches) EXPECT_NE(informe.find(Capitalizar(c->Nombre)), std::string::npos) << c->Nombre;
    // The game's page window shows it.
    const std::string fichero = informes.front().filename().string();
    EXPECT_TRUE(std::any_of(paginas.begin(), paginas.end(),
                            [&](const std::string& p) { return p.find(fichero) != std::string::npos; }))
        << ::testing::PrintToString(paginas);

    // ---- "salir": the game is left ----
    Pulsar("sb_salir");
    EXPECT_NE(std::find(mensajes.begin(), mensajes.end(), Mensaje("m14")), mensajes.end());
    EXPECT_EQ(Pagina(), "ts_intro");
    EXPECT_TRUE(f().SesionActual().ListaCoches.empty());
}

TEST_F(FinDeSemana, ClosingTheWindowFromTheRacePageKeepsTheSettings) {
    ASSERT_NO_FATAL_FAILURE(AlaPista());
    // As on a first start: the settings were never saved.
    f().IniConfiguracion->EraseSection("Version");
    ASSERT_TRUE(f().IniConfiguracion->UpdateFile());
    TInputEvent cierre;
    cierre.kind = TInputEvent::Quit;
    Application->PostEvent(cierre);
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    IniFile ini((dir.path() / "Brakkon.ini").string());
    EXPECT_EQ(ini.ReadString("Version", "Version", ""), "1.12");
}

TEST_F(FinDeSemana, WhileTheChatLineHoldsTheKeyboardTheDriversKeysDoNotCount) {
    ASSERT_NO_FATAL_FAILURE(AlaPista());
    ASSERT_EQ(Yo().EstadoRedCoche, RedConduciendo);
    // F5 opens the chat line; the box key's blank goes into it.
    Tecla(VK_F5);
    ASSERT_TRUE(f().te_Chat->Visible());
    Teclear(VK_SPACE, true);
    Application->ProcessMessages();
    for (int i = 0; i < 5; ++i) Fotograma();
    Teclear(VK_SPACE, false);
    Application->ProcessMessages();
    EXPECT_FALSE(Yo().MostrarEstrategia);
    // F5 again closes it: the box key is the driver's again.
    Tecla(VK_F5);
    EXPECT_FALSE(f().te_Chat->Visible());
    Teclear(VK_SPACE, true);
    Application->ProcessMessages();
    for (int i = 0; i < 5; ++i) Fotograma();
    SoltarTeclas();
    EXPECT_TRUE(Yo().MostrarEstrategia);
}

// ---- Watched from the garage: the race's pace, the garage's table, the report ----

// Seconds of a time text: "1:02.345", "+1.658", " +0:01.658" (the sign dropped).
double Segundos(std::string t) {
    t.erase(0, t.find_first_of("0123456789"));
    const size_t dos = t.find(':');
    return dos == std::string::npos ? std::atof(t.c_str())
                                    : 60 * std::atof(t.substr(0, dos).c_str()) + std::atof(t.substr(dos + 1).c_str());
}

// The laps each car drove at speed: its timed race laps after the standing
// start, without a pit stop.
std::vector<double> VueltasLanzadas(const std::vector<TCoche*>& coches) {
    std::vector<double> r;
    for (const TCoche* c : coches)
        for (size_t i = 1; i < c->ListaVueltasCarrera.size(); ++i) {
            const TTiemposCarrera& v = c->ListaVueltasCarrera[i];
            if (v.TiempoVuelta < LimiteTiempoValido && v.TiempoParada <= 0) r.push_back(v.TiempoVuelta * 86400);
        }
    return r;
}

double Media(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
}

// The first and second time cells of each row of the report's final race
// classification.
std::vector<std::pair<std::string, std::string>> ClasificacionInforme(const std::string& html) {
    std::vector<std::pair<std::string, std::string>> filas;
    const size_t titulo = html.find(Mensaje("m119"));
    if (titulo == std::string::npos) return filas;
    const size_t tabla = html.find("<table", titulo + 1);
    const size_t fin = html.find("</table>", tabla);
    const std::string cuerpo = html.substr(tabla, fin - tabla);
    const std::string celda = "<td class=\"tiempo negro\">";
    for (size_t i = cuerpo.find("<tr>"); i != std::string::npos; i = cuerpo.find("<tr>", i + 1)) {
        const size_t a = cuerpo.find(celda, i), b = cuerpo.find(celda, a + 1);
        if (a == std::string::npos || b == std::string::npos) break;
        auto texto = [&](size_t k) {
            const size_t d = k + celda.size();
            return cuerpo.substr(d, cuerpo.find('<', d) - d);
        };
        filas.emplace_back(texto(a), texto(b));
    }
    return filas;
}

// The player starts a race from the garage and watches it there: the bots
// lap at the pace of the bot race tool on the same circuit (a race off the
// race screen once ran at half pace), the garage's table follows the race
// without its refresh button, and the results report's gaps run in the
// finishing order and read as the table does.
TEST_F(FinDeSemana, ARaceWatchedFromTheGarageRunsAtFullPaceAndTheTableAndReportFollowIt) {
    Pulsar("i_FondoIntro");
    CarreraRapidaAMano();
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    // A one-minute grid, then the race button; the player stays in the garage.
    Pulsar("sb_circuitos");
    Deslizar(*f().Find<TTrackBar>("tb_TiempoCarrera"), 1);
    Pulsar("sb_SiguienteCircuitos");
    ASSERT_EQ(Pagina(), "ts_Box");
    Pulsar("sb_Carrera");
    ASSERT_EQ(S().TipoSesion, SesionCarreraEnCurso);
    std::vector<TCoche*> bots;
    for (TCoche* c : S().ListaCoches)
        if (c->Bot) bots.push_back(c);
    ASSERT_EQ(bots.size(), 3u);
    // The bots take their grid slots (their delays run on the frames' lag),
    // the grid's minute passes on the clock, the lights go out.
    ASSERT_TRUE(Esperar(400, [&] {
        return std::none_of(bots.begin(), bots.end(), [](const TCoche* c) { return c->EstadoRedCoche == RedNoColocado; });
    })) << "every bot on the grid";
    ASSERT_TRUE(Esperar(200, [&] { return S().FaseCarrera == FaseSemaforo || S().InicioCarrera != 0; }, 1000));
    ASSERT_TRUE(Esperar(400, [&] { return S().InicioCarrera != 0; })) << "the lights go out";

    // To the flag. The table's lap column moves on by itself.
    auto celda = [&](const char* columna, int fila) {
        const auto* l = f().Find<TLabel>(columna + std::to_string(fila));
        return l ? l->Caption() : std::string();
    };
    int vueltasMostradas = 0;
    ASSERT_TRUE(Esperar(8000, [&] {
        for (int fila = 1; fila <= 4; ++fila) vueltasMostradas = std::max(vueltasMostradas, std::atoi(celda("l_VueltasPiloto", fila).c_str()));
        return std::all_of(bots.begin(), bots.end(), [&](const TCoche* c) {
            return c->Retirado || std::find(S().OrdenLlegada.begin(), S().OrdenLlegada.end(), c) != S().OrdenLlegada.end();
        });
    })) << "every bot takes the flag";
    EXPECT_EQ(Pagina(), "ts_Box");
    EXPECT_GE(vueltasMostradas, 2) << "the table showed the laps as they were done";
    // Its rows stand in the race's order.
    for (size_t i = 0; i < S().ListaCoches.size(); ++i)
        EXPECT_EQ(celda("l_NombrePiloto", static_cast<int>(i + 1)), " " + S().ListaCoches[i]->Nombre.substr(0, 10)) << i;

    // The report: the gaps grow down the classification, and each is the table's.
    const size_t antes = mensajes.size();
    Pulsar("sb_res_carrera");
    std::vector<fs::path> informes;
    for (const auto& e : fs::directory_iterator(dir.path() / "Resultados"))
        if (e.path().extension() == ".html" && e.path().filename() != "temporal.html") informes.push_back(e.path());
    std::vector<std::string> todos;
    for (const auto& e : fs::directory_iterator(dir.path() / "Resultados")) todos.push_back(e.path().filename().string());
    ASSERT_EQ(informes.size(), 1u) << ::testing::PrintToString(std::vector<std::string>(mensajes.begin() + antes, mensajes.end())) << ::testing::PrintToString(todos) << " session " << S().TipoSesion << " page " << Pagina();
    const auto filas = ClasificacionInforme(dir.read(fs::relative(informes.front(), dir.path()).string()));
    ASSERT_EQ(filas.size(), S().ListaCoches.size());
    double anterior = 0;
    int huecos = 0;
    for (size_t i = 1; i < filas.size(); ++i) {
        const std::string& hueco = filas[i].first;
        if (hueco.find(" +") != 0) continue;  // laps behind, or not classified
        const double h = Segundos(hueco);
        EXPECT_GE(h, anterior) << "row " << i + 1 << ": " << hueco;
        anterior = h;
        ++huecos;
        EXPECT_NEAR(h, Segundos(celda("l_TiempoPiloto", static_cast<int>(i + 1))), 0.0015)
            << "row " << i + 1 << ": the report's " << hueco << ", the table's " << celda("l_TiempoPiloto", static_cast<int>(i + 1));
    }
    EXPECT_GE(huecos, 1);
    // The race time from the common start: the leader's, then each gap on it.
    const double lider = Segundos(filas[0].second);
    EXPECT_NEAR(lider, S().ListaCoches[0]->UltimoTiempoLinea * 86400, 0.0015);
    for (size_t i = 1; i < filas.size(); ++i) {
        if (filas[i].first.find(" +") != 0) continue;
        EXPECT_NEAR(Segundos(filas[i].second), lider + Segundos(filas[i].first), 0.0025) << "row " << i + 1;
    }

    // The pace: the same race of the bot race tool on the same circuit, at
    // the same step (the program's cars keep their numbers meanwhile). The
    // fastest lap is the pace a car free of traffic keeps; the mean of the
    // laps at speed also holds the cars a leader kept behind it.
    const std::vector<double> programa = VueltasLanzadas(bots);
    const auto guardados = CochesPorID;
    std::vector<double> herramienta;
    {
        generador::ModoCarrera modo;
        modo.Carrera = true;
        generador::CarreraBots carrera(S().CircuitoActual(), 3, 3, 2026, nullptr, modo);
        for (int i = 0; i < 20000 && !carrera.Terminada(); ++i) carrera.Paso(kPaso);
        ASSERT_TRUE(carrera.Terminada());
        herramienta = VueltasLanzadas(carrera.Coches());
    }
    CochesPorID = guardados;
    ASSERT_FALSE(programa.empty());
    ASSERT_FALSE(herramienta.empty());
    const double rapidaPrograma = *std::min_element(programa.begin(), programa.end());
    const double rapidaHerramienta = *std::min_element(herramienta.begin(), herramienta.end());
    EXPECT_NEAR(rapidaPrograma / rapidaHerramienta, 1, 0.05)
        << "fastest laps: the program's " << rapidaPrograma << " s, the tool's " << rapidaHerramienta << " s";
    EXPECT_NEAR(Media(programa) / Media(herramienta), 1, 0.10)
        << "mean laps: the program's " << Media(programa) << " s, the tool's " << Media(herramienta) << " s";
}

// ---- A retired driver and the podium ----

// Two bots and the player, who takes his grid slot and never drives off:
// 30 s after the start he retires. The bots take the flag; the results
// report's podium stands them on its first two steps and leaves the third
// empty, as for a race of two cars, while the classification lists the
// player third, "Not Classified" for his retirement.
class PodioConRetirado : public FinDeSemana {
protected:
    void SetUp() override {
        bots = 2;
        FinDeSemana::SetUp();
    }
};

TEST_F(PodioConRetirado, ARetiredDriverNeverStandsOnThePodium) {
    Pulsar("i_FondoIntro");
    CarreraRapidaAMano();
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    Pulsar("sb_Carrera");
    ASSERT_EQ(S().TipoSesion, SesionCarreraEnCurso);
    Jugar(false);
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    std::vector<TCoche*> bots;
    for (TCoche* c : S().ListaCoches)
        if (c->Bot) bots.push_back(c);
    ASSERT_EQ(bots.size(), 2u);
    // He stands, his keys untouched, until both bots have taken the flag
    // and the program is back in the garage.
    ASSERT_TRUE(Esperar(9000, [&] {
        return Pagina() == "ts_Box" && std::all_of(bots.begin(), bots.end(), [&](const TCoche* c) {
                   return std::find(S().OrdenLlegada.begin(), S().OrdenLlegada.end(), c) != S().OrdenLlegada.end();
               });
    })) << Estado();
    EXPECT_EQ(Yo().EstadoCoche, CocheRetirado) << Estado();
    ASSERT_EQ(S().OrdenLlegada.size(), 2u);

    std::vector<fs::path> informes;
    for (const auto& e : fs::directory_iterator(dir.path() / "Resultados"))
        if (e.path().extension() == ".html" && e.path().filename() != "temporal.html") informes.push_back(e.path());
    ASSERT_EQ(informes.size(), 1u) << "the race's report";
    const std::string informe = dir.read(fs::relative(informes.front(), dir.path()).string());
    auto escalon = [&](const std::string& puesto) {
        const std::string marca = "<div class=\"podio " + puesto + "\">";
        const size_t a = informe.find(marca);
        if (a == std::string::npos) return std::string("(no step)");
        return informe.substr(a + marca.size(), informe.find("</div>", a) - a - marca.size());
    };
    EXPECT_EQ(escalon("primero"), S().OrdenLlegada[0]->Nombre);
    EXPECT_EQ(escalon("segundo"), S().OrdenLlegada[1]->Nombre);
    EXPECT_EQ(escalon("tercero"), "");
    EXPECT_NE(informe.find("id=\"btercero\" src=\"../Paises/xx.gif\""), std::string::npos);
    const auto filas = ClasificacionInforme(informe);
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[2], std::make_pair(std::string("Not Classified"), Mensaje("m249")));
    EXPECT_NE(informe.find(">" + Capitalizar("PILOTO") + "<"), std::string::npos);
}

// ---- Laps the slipstream invalidated ----

// Every car in the tow of every other wherever it is: each lap run while
// another car is out goes past the slipstream's limit and is invalid.
class RebufoSinLimite : public FinDeSemana {
protected:
    void Configurar(IniFile& ini) override {
        FinDeSemana::Configurar(ini);
        ini.WriteInteger("Fisica", "d_RadioRebufo1", 30000);
        bots = 2;
    }
};

TEST_F(RebufoSinLimite, LapsInvalidatedByTheSlipstreamGiveNoBestPoleOrRecord) {
    Pulsar("i_FondoIntro");
    CarreraRapidaAMano();
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    const double record = S().CircuitoActual().TiempoVueltaRapida;
    Pulsar("sb_Clasificacion");
    ASSERT_EQ(S().TipoSesion, SesionClasificacion);
    std::vector<TCoche*> bots;
    for (TCoche* c : S().ListaCoches)
        if (c->Bot) bots.push_back(c);
    ASSERT_EQ(bots.size(), 2u);
    // The two bots lap together, each in the other's tow.
    bool remolcada = false;
    auto cronometradas = [](const TCoche* c) {
        return std::count_if(c->ListaVueltasClasificacion.begin(), c->ListaVueltasClasificacion.end(),
                             [](const TTiemposCarrera& v) { return v.TiempoVuelta < LimiteTiempoValido; });
    };
    ASSERT_TRUE(Esperar(8000, [&] {
        for (const TCoche* c : bots)
            remolcada = remolcada || (c->VueltaInvalida && c->VelocidadRebufo > S().Fisica.VelocidadMaxRebufo / 5.0);
        return std::all_of(bots.begin(), bots.end(), [&](const TCoche* c) { return cronometradas(c) >= 1; });
    })) << "a timed lap each";
    EXPECT_TRUE(remolcada) << "a lap was invalidated by the slipstream";
    // Timed, but none counts: no best, no session record, no circuit record.
    for (const TCoche* c : bots) {
        EXPECT_GE(c->MejorVueltaClasificacion, LimiteTiempoValido) << c->Nombre;
        for (const double s : c->MejoresSectoresClasificacion) EXPECT_GE(s, LimiteTiempoValido) << c->Nombre;
    }
    EXPECT_GE(S().VueltaRapidaSesion.TiempoVuelta, LimiteTiempoValido);
    EXPECT_TRUE(S().VueltaRapidaSesion.Piloto.empty());
    EXPECT_EQ(S().CircuitoActual().TiempoVueltaRapida, record);
    // The garage's table has no time for anyone.
    for (int fila = 1; fila <= 3; ++fila) {
        const auto* l = f().Find<TLabel>("l_TiempoPiloto" + std::to_string(fila));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Caption().rfind("-:--.---", 0), 0u) << fila << ": " << l->Caption();
    }
    // The race: nobody holds the pole.
    Pulsar("sb_Carrera");
    ASSERT_EQ(S().TipoSesion, SesionCarreraEnCurso);
    EXPECT_TRUE(S().VueltaRapidaClasificacion.Piloto.empty()) << S().VueltaRapidaClasificacion.Piloto;
    // The results report from the garage's button: each such lap in the
    // qualifying lap table is marked invalid, as a penalised lap is, with
    // its time and sectors red, beside the bests' "No Time".
    Pulsar("sb_res_carrera");
    const std::string html = dir.read("Resultados/temporal.html");
    const size_t tabla = html.find(Mensaje("m117"));
    ASSERT_NE(tabla, std::string::npos);
    const std::string informe = html.substr(tabla, html.find(Mensaje("m113"), tabla) - tabla);
    int marcadas = 0;
    for (const TCoche* c : bots)
        for (const TTiemposCarrera& v : c->ListaVueltasClasificacion) {
            if (v.TiempoVuelta >= LimiteTiempoValido) continue;
            ++marcadas;
            EXPECT_NE(informe.find("<div class=\"total mal\">" + FormatoTiempoVuelta(v.TiempoVuelta) +
                                   "</div><div class=\"sector mal\">" + FormatoTiempoMs(v.TiempoParcial1) + "</div>"),
                      std::string::npos)
                << c->Nombre << " lap " << v.Vuelta << " " << FormatoTiempoVuelta(v.TiempoVuelta);
        }
    EXPECT_GE(marcadas, 2);
    EXPECT_EQ(informe.find("<div class=\"total\">"), std::string::npos) << "a lap shown as any other";
}

// ---- The time trial's telemetry beside its ghost ----

class ContrarelojConFantasma : public FinDeSemana {
protected:
    void Configurar(IniFile& ini) override {
        FinDeSemana::Configurar(ini);
        // The player drives with the circuit's reference ghost.
        IniFile perfil((dir.path() / "Jugadores/PILOTO.ini").string());
        perfil.WriteBool("Perfil", "Fantasma", true);
        ASSERT_TRUE(perfil.UpdateFile());
        contrareloj = true;
    }
};

TEST_F(ContrarelojConFantasma, TheTelemetryBoardShowsTheGhostsLinesBesideTheCars) {
    Pulsar("i_FondoIntro");
    CarreraRapidaAMano();
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    ASSERT_EQ(S().TipoSesion, SesionContrareloj);
    pruebas::PilotoGuion piloto(S().CircuitoActual().DatosIA);
    Pulsar("sb_jugar");
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    const TDatosFantasma& referencia = S().CircuitoActual().DatosFantasma;
    ASSERT_TRUE(rtl::SameText(referencia.Circuito, S().CircuitoActual().Directorio))
        << "the sample circuit's reference ghost: " << referencia.Circuito;
    // Over the line, the ghost starts beside the car; the board shows both.
    // (The board is written for 50 ms at a time: frames of 30 ms, as a
    // machine drawing over 20 frames a second gives, keep it up.)
    const PanelTVCarrera& tv = S().Pantalla.PanelTV;
    piloto.Teclear = [this](uint16_t vk, bool abajo) { Teclear(vk, abajo); };
    std::set<std::string> velocidadesFantasma;
    for (int i = 0; i < 8000 && velocidadesFantasma.size() <= 20; ++i) {
        piloto.Conducir(Yo());
        Application->ProcessMessages();
        Fotograma(30, 30);
        if (tv.Tipo == 12 && tv.Lineas.size() == 19) velocidadesFantasma.insert(tv.Lineas[14]);
    }
    SoltarTeclas();
    ASSERT_GT(velocidadesFantasma.size(), 20u) << Estado() << " board " << int(tv.Tipo) << " with " << tv.Lineas.size() << " lines";
    EXPECT_EQ(tv.Lineas[0], Capitalizar("PILOTO"));
    EXPECT_EQ(tv.Lineas[10], Capitalizar(referencia.Piloto));
    EXPECT_EQ(tv.Lineas[11], Capitalizar(referencia.Escuderia));
    for (size_t i = 10; i < 19; ++i) {
        if (i == 11) continue;  // a ghost may have no team
        EXPECT_FALSE(tv.Lineas[i].empty()) << "ghost line " << i;
    }
}

}  // namespace

