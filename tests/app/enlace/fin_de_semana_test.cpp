// A whole weekend played on the real program as a player plays it, only
// through the window layer's keyboard and mouse events: the quick race
// against three bots, shorter sessions set on the circuits page, a practice
// lap out of the box, qualifying, the race from the lights in qualifying
// order with a pit stop, the flag, the results report and "salir". A
// scripted driver turns the sample circuit's AI lap into key presses; the
// frames run on the test's clock at the frame tick's longest step.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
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
#include "shell/f_carrera_rapida.h"
#include "shell/f_estrategia.h"
#include "tests/app/enlace/navegador_anotador.h"
#include "tests/app/enlace/programa_menus.h"
#include "tests/tools/piloto_guion.h"
#include "web/f_web.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

constexpr int kPaso = 66;  // ms: the longest step the frame tick takes

class FinDeSemana : public pruebas::ProgramaMenus {
protected:
    void SetUp() override {
        TF_Web::Fabrica() = [this](TF_Web&) { return std::make_unique<pruebas::NavegadorAnotador>(&paginas); };
        ProgramaMenus::SetUp();
        // The weekend runs on the test's clock: nothing here answers in real time.
        SetClock(&clock);
    }
    void TearDown() override {
        ProgramaMenus::TearDown();
        TF_Web::Fabrica() = nullptr;
    }
    // Modal forms are answered with clicks and keys, as a player answers them.
    TModalResult Responder(TForm& d) override {
        if (AnotarMensaje(d)) {
            // Leaving the game and restarting the weekend: yes; every other
            // question: its last button.
            if (mensajes.back() == Mensaje("m14") || mensajes.back() == Mensaje("m29"))
                drive::Click(*F_Mensaje->sb_Boton1);
            return mrOk;
        }
        if (&d == F_CarreraRapida) return CarreraRapida(*F_CarreraRapida);
        if (&d == F_Estrategia) {
            ++estrategias;
            drive::Click(*F_Estrategia->sb_aceptar);
            return F_Estrategia->ModalResult();
        }
        return mrCancel;
    }

    // The quick race: the sample circuit, three bots, the fewest laps.
    TModalResult CarreraRapida(TF_CarreraRapida& d) {
        drive::Click(*d.cb_circuito);
        drive::Key(VK_DOWN);
        if (d.cb_circuito->DroppedDown()) drive::Key(VK_RETURN);
        Deslizar(*d.tb_NumBots, 3);
        Deslizar(*d.tb_VueltasCarrera, 3);
        drive::Click(*d.sb_Jugar);
        return d.ModalResult();
    }
    // A slider set from the keyboard once a click has given it the focus.
    void Deslizar(TTrackBar& t, int valor) {
        drive::Click(t);
        drive::Key(VK_HOME);
        while (t.Position() < valor && t.Position() < t.Max()) drive::Key(VK_RIGHT);
        EXPECT_EQ(t.Position(), valor) << t.Name();
    }

    SesionPrincipal& S() { return *f().SesionJuego; }
    TCoche& Yo() {
        for (TCoche* c : S().ListaCoches)
            if (c->Nombre == "PILOTO") return *c;
        ADD_FAILURE() << "no PILOTO";
        return *S().ListaCoches.front();
    }
    // One frame of the program: the time passes, the frame tick runs with it,
    // then the window layer's queue.
    void Fotograma(int ms = kPaso, int lag = kPaso) {
        clock.Advance(static_cast<uint32_t>(ms));
        f().DXTimer.OnTimer(f().DXTimer, lag);
        Application->ProcessMessages();
    }
    // A key as the keyboard sends it: only its changes are events.
    void Teclear(uint16_t vk, bool abajo) {
        if (teclas[vk] == abajo) return;
        teclas[vk] = abajo;
        TInputEvent e;
        e.kind = abajo ? TInputEvent::KeyDown : TInputEvent::KeyUp;
        e.key = vk;
        // A key that types carries its character, as SDL's key events do.
        if (abajo && vk >= 'A' && vk <= 'Z') e.ch = static_cast<char>(vk - 'A' + 'a');
        if (abajo && (vk == VK_SPACE || vk == VK_RETURN || vk == VK_ESCAPE)) e.ch = vk == VK_RETURN ? '\r' : static_cast<char>(vk);
        Application->PostEvent(e);
    }
    void SoltarTeclas() {
        for (auto& [vk, abajo] : teclas)
            if (abajo) Teclear(vk, false);
        Application->ProcessMessages();
    }
    void Tecla(uint16_t vk) {
        Teclear(vk, true);
        Teclear(vk, false);
        Application->ProcessMessages();
    }
    // The scripted driver on the player's car while the race page shows,
    // until `listo` or the frame budget is spent. Before the lights go out
    // it keeps its feet off the pedals.
    template <class Listo>
    bool Conducir(pruebas::PilotoGuion& piloto, int fotogramas, Listo listo) {
        piloto.Teclear = [this](uint16_t vk, bool abajo) { Teclear(vk, abajo); };
        for (int i = 0; i < fotogramas && !listo(); ++i) {
            if (Pagina() == "ts_pista" && S().FaseCarrera == FaseConduciendo)
                piloto.Conducir(Yo());
            else
                for (auto& [vk, abajo] : teclas)
                    if (abajo) Teclear(vk, false);
            Application->ProcessMessages();
            // In the pit lane the driver stops at its crew: the shorter frames
            // of a faster machine.
            const int paso = Pagina() == "ts_pista" && Yo().EnBoxes ? 30 : kPaso;
            Fotograma(paso, paso);
        }
        SoltarTeclas();
        return listo();
    }
    template <class Listo>
    bool Esperar(int fotogramas, Listo listo, int ms = kPaso) {
        for (int i = 0; i < fotogramas && !listo(); ++i) Fotograma(ms);
        return listo();
    }
    // No car was penalised or shown a flag of Race Control.
    void SinPenalizaciones(const char* sesion) {
        for (const TCoche* c : S().ListaCoches) {
            EXPECT_EQ(c->Penalizaciones, 0) << c->Nombre << " in " << sesion;
            EXPECT_FALSE(c->Retirado) << c->Nombre << " in " << sesion;
        }
    }
    // The quick race's practice from the menu, the player's car on the track.
    void AlaPista() {
        Pulsar("i_FondoIntro");
        Pulsar("l_CarreraRapida");
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        Pulsar("sb_jugar");
        ASSERT_EQ(Pagina(), "ts_pista");
        for (int i = 0; i < 10; ++i) Fotograma();
    }
    // What the player's car is doing, for a failure's message.
    std::string Estado() {
        const TCoche& c = Yo();
        return Pagina() + " state " + std::to_string(c.EstadoRedCoche) + " at " + std::to_string(c.X) + "," +
               std::to_string(c.Y) + " speed " + std::to_string(c.Velocidad) + " throttle " + std::to_string(c.Acelerador) +
               " laps " + std::to_string(c.Vueltas) + " sector " + std::to_string(c.TramoActual) + " phase " +
               std::to_string(S().FaseCarrera) + " session " + std::to_string(S().TipoSesion);
    }

    std::vector<std::string> paginas;
    std::map<uint16_t, bool> teclas;
    int estrategias = 0;
};

// Each timed lap of a list: a lap time made of its three sectors.
void EsperarVueltaConSectores(const TTiemposCarrera& v) {
    EXPECT_LT(v.TiempoVuelta, LimiteTiempoValido);
    EXPECT_LT(v.TiempoParcial1, v.TiempoParcial2);
    EXPECT_NEAR(v.TiempoParcial1 + v.TiempoSector2 + v.TiempoSector3, v.TiempoVuelta, 0.002 / 86400);
}

TEST_F(FinDeSemana, APlayerDrivesAWeekendFromTheBoxThroughTheLightsToTheResults) {
    // ---- The menu, the quick race, shorter sessions ----
    Pulsar("i_FondoIntro");
    ASSERT_EQ(Pagina(), "ts_Menu");
    Pulsar("l_CarreraRapida");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    ASSERT_EQ(S().ListaCoches.size(), 4u);
    // Practice and qualifying of two laps and four minutes, a two-lap race.
    Pulsar("sb_circuitos");
    ASSERT_EQ(Pagina(), "ts_Circuitos");
    for (const auto& [nombre, valor] : std::vector<std::pair<const char*, int>>{
             {"tb_VueltasPractica", 2}, {"tb_TiempoPractica", 4}, {"tb_VueltasClasificacion", 2},
             {"tb_TiempoClasificacion", 4}, {"tb_VueltasCarrera", 2}, {"tb_TiempoCarrera", 1}})
        Deslizar(*f().Find<TTrackBar>(nombre), valor);
    Pulsar("sb_SiguienteCircuitos");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    ASSERT_EQ(S().TipoSesion, SesionPracticas);
    EXPECT_EQ(S().VueltasCarrera, 2);
    const TDatosIA& ia = S().CircuitoActual().DatosIA;

    // ---- Practice: out of the box with the accelerate key, a timed lap ----
    pruebas::PilotoGuion piloto(ia);
    Pulsar("sb_jugar");
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    const double boxX = Yo().X, boxY = Yo().Y;
    EXPECT_EQ(Yo().EstadoRedCoche, RedConduciendo);
    ASSERT_TRUE(Conducir(piloto, 150, [&] { return std::hypot(Yo().X - boxX, Yo().Y - boxY) > 60; }))
        << "the car leaves its box: " << Estado();
    // Two laps and the car is back in the garage: the out lap without a time,
    // then a timed lap with its sectors.
    ASSERT_TRUE(Conducir(piloto, 4000, [&] { return Pagina() == "ts_Box"; })) << Estado();
    ASSERT_EQ(Yo().ListaVueltasPractica.size(), 2u);
    EXPECT_GE(Yo().ListaVueltasPractica[0].TiempoVuelta, LimiteTiempoValido);
    EsperarVueltaConSectores(Yo().ListaVueltasPractica[1]);
    EXPECT_LT(Yo().MejorVueltaPractica, LimiteTiempoValido);

    // ---- Qualifying: the clock runs out, the session moves on ----
    ASSERT_TRUE(Esperar(2000, [&] { return S().TipoSesion == SesionClasificacion; }, 1000));
    // The bots left their boxes and lapped within the pit lane's limit.
    SinPenalizaciones("practice");
    piloto = pruebas::PilotoGuion(ia);
    Pulsar("sb_jugar");
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    ASSERT_TRUE(Conducir(piloto, 4000, [&] { return Pagina() == "ts_Box"; })) << Estado();
    EXPECT_LT(Yo().MejorVueltaClasificacion, LimiteTiempoValido);
    // The bots finish their own laps, then the clock runs out.
    Esperar(4000, [&] {
        return std::all_of(S().ListaCoches.begin(), S().ListaCoches.end(),
                           [](const TCoche* c) { return c->MejorVueltaClasificacion < LimiteTiempoValido; });
    });
    ASSERT_TRUE(Esperar(2000, [&] { return S().TipoSesion == SesionCarreraEnCurso; }, 1000));
    SinPenalizaciones("qualifying");

    // ---- The grid in qualifying order, pole first ----
    std::vector<const TCoche*> clasificacion(S().ListaCoches.begin(), S().ListaCoches.end());
    std::stable_sort(clasificacion.begin(), clasificacion.end(), [](const TCoche* a, const TCoche* b) {
        return a->MejorVueltaClasificacion < b->MejorVueltaClasificacion;
    });
    for (size_t i = 0; i < clasificacion.size(); ++i) {
        EXPECT_EQ(clasificacion[i]->NumeroParrilla, static_cast<int>(i + 1)) << clasificacion[i]->Nombre;
        EXPECT_EQ(S().ListaCoches[i], clasificacion[i]) << "race order before the start";
    }

    // ---- The race: the strategy dialog, the grid, the lights ----
    piloto = pruebas::PilotoGuion(ia);
    Pulsar("sb_jugar");
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    EXPECT_EQ(estrategias, 2) << "qualifying and race";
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
        if (capturas && !enMeta() && S().Pintor && S().Pintor->Destino) ultimo = S().Pintor->Destino->Clone();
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
    // Each driver by name, as the report writes it ("Barric" for BARRIC).
    for (const TCoche* c : S().ListaCoches)
        EXPECT_NE(rtl::UpperCase(informe).find(c->Nombre), std::string::npos) << c->Nombre;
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

}  // namespace

