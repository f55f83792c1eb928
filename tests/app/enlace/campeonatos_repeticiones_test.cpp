// The championship, sponsored-event and replay entries of the real program
// on a copy of the generated sample data, driven by clicks as a player
// drives them, against the local stand-in of the web service: the
// championship button's menu, the garage's standings picture and the
// results report in the page window, the sponsored events of the main menu,
// and a race recorded, then played back over the race page.
#include <SDL/SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/enlace/enlazar_subsistemas.h"
#include "engine/vueltas/repeticion.h"
#include "lang/textos_idioma.h"
#include "menus/campeonatos.h"
#include "menus/dialogos_menus.h"
#include "menus/repeticion_fichero.h"
#include "platform/core/clock.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"
#include "platform/draw/surface.h"
#include "platform/forms/canvas.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/display_box.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/conexion_red.h"
#include "shell/estado_programa.h"
#include "shell/f_campeonatos_sulka.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_crear_partida.h"
#include "shell/f_repeticiones.h"
#include "shell/inicio.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "tests/app/enlace/programa_prueba.h"
#include "tests/menus/repeticion_textos_largos.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/memoria_pico.h"
#include "tests/support/servicio_local.h"
#include "tests/support/support.h"
#include "web/dialogos_campeonatos.h"
#include "web/estado_campeonato.h"
#include "web/f_web.h"
#include "web/informe_sesion.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;

// A game hosted here, as far as the menus ask.
struct Anfitrion : TConexionRed {
    bool Activa() const override { return true; }
    bool EsServidor() const override { return true; }
};

class EntradasPrograma : public pruebas::ProgramaPrueba {
protected:
    void Configurar(IniFile& ini) override {
        servicio.Apuntar(ini);
    }
    // The game-creation dialog's publish switch, set from the main menu as
    // the player sets it (and the dialog cancelled); back to the circuits.
    void Publicar(bool publicar) {
        f().IrAMenu();
        DejarCrearPartida([this, publicar](TF_CrearPartida& d) { Marcar(*d.bcb_Publicar, publicar); });
        ASSERT_EQ(F_CrearPartida->bcb_Publicar->Checked(), publicar);
        f().IrACircuitos();
        ASSERT_EQ(f().PaginaActiva(), "ts_Circuitos");
    }
    // The circuits page's championship button and one answer of its menu.
    void MenuCampeonatos(const std::string& boton) {
        Pulsar("sb_mjCampeonato");
        ASSERT_TRUE(EsperarModal("F_OpcionesCampeonatos"));
        PulsarEn("F_OpcionesCampeonatos", boton);
    }
    void Enlazar() override {
        InstalarDialogosMenus();
        InstalarDialogosCampeonatos();
        EnlazarAlArrancar();
    }
    void Desenlazar() override {
        CerrarVentanaWeb();
        ServiciosCampeonatoActuales() = {};
        OlvidarEventoSulka(EstadoCampeonato());
    }
    static void CerrarVentanaWeb() {
        if (!HayVentanaWeb()) return;
        F_Web->Free();
        F_Web = nullptr;
        Application->ProcessMessages();
    }
    // The page window's address; "" with none open.
    static std::string Pagina() { return HayVentanaWeb() && F_Web ? F_Web->Direccion : std::string(); }
    void Capturar(const std::string& nombre) {
        const char* carpeta = std::getenv("BRAKKON_CAPTURAS");
        if (!carpeta) return;
        // The whole screen: the page window and the panels over the main form.
        Application->FullRepaint();
        Application->Paint();
        SDL_Surface* s = Application->Target() ? Application->Target() : f().RenderSurface();
        if (s) SDL_SaveBMP(s, (std::string(carpeta) + "/" + nombre + ".bmp").c_str());
    }
    // Frames of the race at 30 ms, on the fake clock.
    void Fotogramas(FakeClock& reloj, int n) {
        for (int i = 0; i < n; ++i) {
            reloj.Advance(30);
            f().DXTimer.OnTimer(f().DXTimer, 30);
        }
    }

    testsupport::ServicioLocal& servicio = testsupport::ServicioCompartido();
};

TEST_F(EntradasPrograma, TheChampionshipButtonsMenuStandingsAndReportLeadWhereTheyShould) {
    // Outside a championship the garage has no standings picture.
    f().IrABox();
    ASSERT_EQ(f().PaginaActiva(), "ts_Box");
    ASSERT_NE(f().Find<TControl>("i_campeonato"), nullptr);
    EXPECT_FALSE(f().Find<TControl>("i_campeonato")->Visible());
    f().IrACircuitos();
    ASSERT_EQ(f().PaginaActiva(), "ts_Circuitos");
    const std::string sitio = servicio.URL();

    // A championship race needs a game hosted here and published on the internet.
    MenuCampeonatos("sb_CrearPartida");
    EXPECT_EQ(mensajes, std::vector{Mensaje("m257")});
    EXPECT_NE(f().ModoJuego, 2);
    f().ConexionRed = std::make_unique<Anfitrion>();
    Publicar(false);
    mensajes.clear();
    MenuCampeonatos("sb_CrearPartida");
    EXPECT_EQ(mensajes, std::vector{Mensaje("m257")});

    // The site's pages open in the page window.
    MenuCampeonatos("sb_InfoCampeonato");
    EXPECT_EQ(Pagina(), sitio + "campeonatos.php?publi=n");
    CerrarVentanaWeb();

    // Hosted and published: the championship list, and its race imposed.
    Publicar(true);
    auto& s = ServiciosCampeonatoActuales();
    s.PedirLista = [] {
        return std::string("@@x@@$$ABC#Copa##SNSNSS#http://banner#{#{N#t#https://v#https://r#https://a#S#https://res#{@{"
                           "brakkonring#GP#2#10#2#10#5#2030-06-01#3#0050#99##050020030001000060201}@}%%$$FFIINN");
    };
    s.Elegir = [](const std::vector<TCampeonatos>&, int& campeonato, int& carrera) {
        campeonato = carrera = 0;
        return true;
    };
    mensajes.clear();
    MenuCampeonatos("sb_CrearPartida");
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(f().ModoJuego, 2);
    EXPECT_EQ(EstadoCampeonato().CodigoCampeonato, "ABC");
    EXPECT_EQ(EstadoCampeonato().NumeroCarrera, 3);

    // The garage shows the standings picture in championship mode; it opens the race's standings.
    f().IrABox();
    ASSERT_EQ(f().PaginaActiva(), "ts_Box");
    Pulsar("i_campeonato");
    EXPECT_EQ(Pagina(), sitio + "clasificacion.php?Codigo=ABC&Carrera=3&publi=n");
    CerrarVentanaWeb();

    // The results report opens in the page window from the results folder.
    TExtrasInforme x;
    x.FechaHoy = 46000;
    x.Ahora = 46000.5;
    x.Circuito = "Brakkonring";
    const fs::path informe = GenerarInformePrincipal(f(), x);
    ASSERT_FALSE(informe.empty());
    EXPECT_EQ(informe.parent_path().filename(), "Resultados");
    EXPECT_TRUE(fs::exists(informe));
    EXPECT_EQ(Pagina(), "file://" + informe.lexically_normal().generic_string());
    Application->ProcessMessages();
    Capturar("informe_ventana");
    CerrarVentanaWeb();

    // Leaving the game forgets the championship but its race number; the intro forgets all.
    f().Acciones.AbandonarPartida(0);
    EXPECT_EQ(EstadoCampeonato().CodigoCampeonato, "");
    EXPECT_EQ(EstadoCampeonato().NumeroCarrera, 3);
    f().IrAIntro();
    EXPECT_EQ(EstadoCampeonato().NumeroCarrera, 0);
}

TEST_F(EntradasPrograma, TheMenusSponsoredEventsButtonSetsTheEventsLockedGameUp) {
    ValidarCampeonatosSulka("piloto", "clave");
    if (HasFatalFailure()) return;
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    const TEstadoSulka& e = EstadoCampeonato();
    EXPECT_TRUE(e.EventoSulka) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(e.NickSulka, "Piloto Sulka");
    EXPECT_EQ(f().ModoJuego, 2);
    EXPECT_TRUE(f().CampeonatoPatrocinado);
    // The event's options are in force and cannot be changed.
    EXPECT_FALSE(f().bcb_colisiones->Enabled());
    EXPECT_FALSE(f().bcb_setups_bloqueados->Enabled());
    // Its circuit is the weekend's.
    ASSERT_TRUE(f().SesionJuego);
    EXPECT_TRUE(rtl::SameText(f().SesionJuego->CircuitoActual().Directorio, "Brakkonring"));
    // The registration is told (one credit taken); the account's player, an
    // existing profile (no new-profile message), drives under the sponsor's nick.
    ASSERT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(mensajes[0].rfind(Mensaje("m306"), 0), 0u);
    const auto& coches = f().SesionJuego->ListaCoches;
    const auto jugador = std::find_if(coches.begin(), coches.end(), [](const TCoche* c) { return c->Local && !c->Bot; });
    ASSERT_NE(jugador, coches.end());
    EXPECT_EQ((*jugador)->Nombre, "PILOTO");
    EXPECT_EQ((*jugador)->NickSulka, "Piloto Sulka");
    // The session sends the event's laps: it holds the event, its code and the record to beat.
    EXPECT_TRUE(f().SesionJuego->EventoPatrocinado);
    EXPECT_EQ(f().SesionJuego->CodigoCampeonato, e.CodigoCampeonato);
    EXPECT_FALSE(e.CodigoCampeonato.empty());
    EXPECT_NEAR(f().SesionJuego->RecordSulka * 86400000, 83456, 1);
    for (const char* endpoint : {"leercampeonatossulka.php", "validarsulka.php", "registrarusuariosulka.php"})
        EXPECT_EQ(servicio.Peticiones(endpoint).size(), 1u) << endpoint;
}

TEST_F(EntradasPrograma, ARecordedRaceIsFoundInTheBrowserAndPlaysOverTheRacePage) {
    FakeClock reloj(plat::Now(), plat::GetTicks());
    ScopedClock usar(reloj);
    f().IrAMenu();
    CarreraRapida({.piloto = "piloto", .bots = 3, .vueltas = 3});
    ASSERT_EQ(f().PaginaActiva(), "ts_Box") << ::testing::PrintToString(mensajes);
    Pulsar("sb_rec");
    ASSERT_TRUE(f().bcb_repeticion->Checked());
    PulsarJugar();
    ASSERT_EQ(f().PaginaActiva(), "ts_pista");
    // The grid time over: the lights, then the bots race.
    SesionPrincipal& s = *f().SesionJuego;
    s.FinSesion = plat::Now();
    Fotogramas(reloj, 400);
    ASSERT_TRUE(RepeticionActual);
    const int sesion = s.TipoSesion;
    ASSERT_NE(sesion, SesionNinguna);
    const size_t lineas = RepeticionActual->Lineas.size();
    EXPECT_GT(lineas, 100u);
    ASSERT_TRUE(f().GrabarRepeticion());
    EXPECT_EQ(plat::Base().ListFiles("Repeticiones", "*.zvk").size(), 1u);

    // What the race screen said last (a game left, its drivers leaving) is not the replay's.
    ASSERT_TRUE(s.Pintor);
    s.Pintor->ListaMensajesPista.push_back("cpu: el jugador BOT ha dejado la partida.");

    // After the race, the replays entry of the menu finds it and plays it.
    f().IrAMenu();
    Pulsar("l_repeticiones");
    ASSERT_TRUE(EsperarModal("F_Repeticiones"));
    PulsarEn("F_Repeticiones", "l_fichero01");
    PulsarEn("F_Repeticiones", "sb_Cargar");
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    ASSERT_EQ(f().ModoJuego, 3);
    EXPECT_EQ(f().PaginaActiva(), "ts_pista");
    ASSERT_TRUE(RepeticionActual);
    EXPECT_EQ(RepeticionActual->Lineas.size(), lineas);
    EXPECT_EQ(s.ListaCoches.size(), 4u);
    ASSERT_TRUE(s.Pintor);
    EXPECT_EQ(s.Pintor->ListaMensajesPista, std::vector<std::string>{});
    // Before play the replay shows its first line: the cars stand where the
    // recording began (on the track, not at the circuit's corner), the
    // camera on the first of them, under the replay's own caption.
    EXPECT_EQ(f().Find<TControl>("l_repsesion")->Caption(), Mensaje("repeticion"));
    ASSERT_NE(s.SpriteCamara, nullptr);
    int colocados = 0;
    for (const TCoche* c : s.ListaCoches) colocados += c->X > 0 && c->Y > 0;
    EXPECT_EQ(colocados, 4);
    Pulsar("sb_repplay");
    std::vector<std::pair<double, double>> antes;
    for (const TCoche* c : s.ListaCoches) antes.emplace_back(c->X, c->Y);
    Fotogramas(reloj, 150);
    // The camera key follows the next car on the track (the player's own stayed in its box).
    s.CambiarCocheCamara(true);
    ASSERT_NE(s.SpriteCamara, nullptr);
    EXPECT_TRUE(s.SpriteCamara->Bot || !s.SpriteCamara->Local);
    Fotogramas(reloj, 100);
    // The recorded cars moved as their lines said.
    int movidos = 0;
    for (size_t i = 0; i < s.ListaCoches.size(); ++i)
        movidos += s.ListaCoches[i]->X != antes[i].first || s.ListaCoches[i]->Y != antes[i].second;
    EXPECT_GT(movidos, 0);
    // The session shown is the recorded one, from the lines alone.
    EXPECT_EQ(s.TipoSesion, sesion);
    Capturar("reproduccion_carrera");

    // Leaving playback ends it and returns to the menu.
    Pulsar("sb_repsalir");
    EXPECT_NE(f().ModoJuego, 3);
    EXPECT_FALSE(RepeticionActual);
    EXPECT_EQ(f().PaginaActiva(), "ts_Menu");
    EXPECT_FALSE(f().Find<TControl>("p_Repeticion")->Visible());
}

// A replay recorded in an earlier run, on the sample circuit.
std::string GrabarRepeticionAnterior(const testsupport::TempDir& dir, size_t lineas = 200, const char* linea = "L*",
                                     const char* fichero = "anterior.zvk") {
    std::string texto;
    TRepeticiones r;
    r.Circuito = "Brakkonring";
    r.VerificacionCircuito = IniFile(Base(), "Circuitos/Brakkonring/Info.ini").ReadString("CRC", "CRC", "");
    EXPECT_FALSE(r.VerificacionCircuito.empty());
    if (r.VerificacionCircuito.empty()) return texto;
    r.IntervaloLineas = 60;
    r.FechaGrabacion = plat::Now();
    auto j = std::make_unique<TJugadorRepeticion>();
    j->IDCoche = 1;
    j->Nombre = "PILOTO";
    j->Local = "S";
    r.Jugadores.push_back(std::move(j));
    r.Lineas.assign(lineas, linea);
    texto = TextoRepeticion(r);
    dir.write(std::string("Repeticiones/") + fichero, texto);
    return texto;
}

// A replay chosen before anything else made a weekend's session: the race
// page shows the circuit behind the replay's panel, not a black screen.
TEST_F(EntradasPrograma, AReplayPlayedFirstAfterStartUpShowsTheCircuitBehindItsPanel) {
    FakeClock reloj(plat::Now(), plat::GetTicks());
    ScopedClock usar(reloj);
    GrabarRepeticionAnterior(dir);
    if (HasFatalFailure()) return;
    f().IrAMenu();
    ASSERT_EQ(f().SesionJuego, nullptr);
    Pulsar("l_repeticiones");
    ASSERT_TRUE(EsperarModal("F_Repeticiones"));
    PulsarEn("F_Repeticiones", "l_fichero01");
    PulsarEn("F_Repeticiones", "sb_Cargar");
    ASSERT_EQ(f().ModoJuego, 3) << ::testing::PrintToString(mensajes);
    ASSERT_EQ(f().PaginaActiva(), "ts_pista");
    Pulsar("sb_repplay");
    Fotogramas(reloj, 30);
    // The race display showed frames of the circuit: many colours, not one.
    TDisplayBox* pantalla = f().DXDrawControl;
    ASSERT_NE(pantalla, nullptr);
    EXPECT_GT(pantalla->Frames(), 0);
    ASSERT_NE(pantalla->Frame(), nullptr);
    const Surface& cuadro = *pantalla->Frame();
    std::set<Color> colores;
    for (int y = cuadro.Height() / 3; y < cuadro.Height(); y += 16)
        for (int x = 0; x < cuadro.Width(); x += 16) colores.insert(cuadro.ColorAt(x, y));
    EXPECT_GT(colores.size(), 8u);
    Capturar("reproduccion_al_arrancar");
    Pulsar("sb_repsalir");
    EXPECT_EQ(f().PaginaActiva(), "ts_Menu");
}

// A replay of half a million lines of two bytes, chosen in the browser and
// played: it holds a small multiple of its bytes beyond what an ordinary
// replay holds (a text apiece for its lines held eight times them), and its
// slider reaches its last line.
TEST_F(EntradasPrograma, AReplayOfHalfAMillionTinyLinesPlaysHoldingASmallMultipleOfItsBytes) {
    FakeClock reloj(plat::Now(), plat::GetTicks());
    ScopedClock usar(reloj);
    GrabarRepeticionAnterior(dir);
    if (HasFatalFailure()) return;
    f().IrAMenu();
    // What playing a replay leaves held, as a player chooses it.
    auto jugar = [&](const char* fila, size_t lineas) {
        const int64_t held = testsupport::MedirMemoria([&] {
                                 Pulsar("l_repeticiones");
                                 EXPECT_TRUE(EsperarModal("F_Repeticiones"));
                                 PulsarEn("F_Repeticiones", fila);
                                 PulsarEn("F_Repeticiones", "sb_Cargar");
                             }).final;
        EXPECT_EQ(f().ModoJuego, 3) << ::testing::PrintToString(mensajes);
        EXPECT_TRUE(RepeticionActual && RepeticionActual->Lineas.size() == lineas);
        EXPECT_EQ(f().Find<TTrackBar>("rxs_repposicion")->Max(), static_cast<int>(lineas) - 1);
        Pulsar("sb_repplay");
        Fotogramas(reloj, 20);
        Pulsar("sb_repsalir");
        EXPECT_EQ(f().PaginaActiva(), "ts_Menu");
        return held;
    };
    // The ordinary one twice: the first one loads what any playing does.
    jugar("l_fichero01", 200);
    const int64_t ordinaria = jugar("l_fichero01", 200);
    const std::string cortas = GrabarRepeticionAnterior(dir, 500000, "L*", "cortas.zvk");
    const int64_t held = jugar("l_fichero02", 500000);
    const auto bytes = static_cast<double>(cortas.size());
    std::printf("half a million lines of \"L*\": %.2f times the file's bytes held beyond an ordinary replay\n",
                static_cast<double>(held - ordinaria) / bytes);
    if (testsupport::MedirMemoria([] {}).medida) {
        EXPECT_LE(static_cast<double>(held - ordinaria), 2 * bytes);
    }
}

// The browser has nothing to type: Esc leaves it as its leave button does,
// Enter loads the replay the arrow keys chose, and nothing when none is.
TEST_F(EntradasPrograma, TheReplayBrowserLeavesOnEscAndLoadsTheChosenReplayOnEnter) {
    FakeClock reloj(plat::Now(), plat::GetTicks());
    ScopedClock usar(reloj);
    GrabarRepeticionAnterior(dir);
    if (HasFatalFailure()) return;
    f().IrAMenu();
    Pulsar("l_repeticiones");
    ASSERT_TRUE(EsperarModal("F_Repeticiones"));
    Tecla(VK_RETURN);
    ASSERT_NE(jugador.EnEspera(), nullptr) << "Enter with no replay chosen closed the browser";
    EXPECT_EQ(jugador.EnEspera()->Name(), "F_Repeticiones");
    Tecla(VK_ESCAPE);
    EXPECT_EQ(jugador.EnEspera(), nullptr) << "Esc left the browser open";
    EXPECT_NE(f().ModoJuego, 3);
    EXPECT_EQ(f().PaginaActiva(), "ts_Menu");

    Pulsar("l_repeticiones");
    ASSERT_TRUE(EsperarModal("F_Repeticiones"));
    Tecla(VK_DOWN);
    Tecla(VK_RETURN);
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    ASSERT_EQ(f().ModoJuego, 3) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(f().PaginaActiva(), "ts_pista");
    Pulsar("sb_repsalir");
    EXPECT_EQ(f().PaginaActiva(), "ts_Menu");
}

double CpuProceso() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The hostile replays open in the browser at the cost of an ordinary one:
// each row's texts are cut to their column with "..." (a circuit name of
// 64 KB included), within 50 ms of CPU per 64 KB of the file over the
// opening with an ordinary replay alone, with a margin of twenty for the
// sanitizers and a shared machine (the fault cost seconds to minutes), and
// within the heap of that opening and once and a half the file (drivers'
// texts of 5 MB in all cost three times that when the list kept every
// header whole). The length header sorts the rows by their lengths.
TEST_F(EntradasPrograma, HostileReplaysOpenInTheBrowserAsFastAsAnOrdinaryOneAndSortByLength) {
    FakeClock reloj(plat::Now(), plat::GetTicks());
    ScopedClock usar(reloj);
    GrabarRepeticionAnterior(dir);
    if (HasFatalFailure()) return;
    f().IrAMenu();
    int64_t pico = 0;  // the heap the last opening took at most
    auto abrir = [&] {
        const double t0 = CpuProceso();
        pico = testsupport::MedirMemoria([&] {
                   Pulsar("l_repeticiones");
                   EXPECT_TRUE(EsperarModal("F_Repeticiones"));
               }).pico;
        return CpuProceso() - t0;
    };
    auto fila = [&](int n) {
        std::string r;
        for (const char* c : {"l_circuito", "l_longitud"})
            r += Screen->FindForm("F_Repeticiones")->Find<TLabel>(c + std::string("0") + std::to_string(n))->Caption() + "|";
        return r;
    };
    // The ordinary opening, twice: the first one loads what any opening does.
    abrir();
    Tecla(VK_ESCAPE);
    const double referencia = abrir();
    const int64_t picoReferencia = pico;
    Tecla(VK_ESCAPE);
    std::vector<std::pair<std::string, std::string>> hostiles;
    const fs::path carpeta = fs::path(BRAKKON_SOURCE_DIR) / "tests/menus/bad-replays";
    for (const auto& e : fs::directory_iterator(carpeta)) {
        if (e.path().extension() != ".zvk") continue;
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(e.path(), bytes));
        hostiles.emplace_back(e.path().filename().string(), bytes);
    }
    hostiles.emplace_back("driver-texts-5mb.zvk", pruebas::RepeticionDeTextosLargos(std::string(512, 'w'), 32768, 'd', 0, ""));
    bool ascendente = true;
    for (const auto& [nombre, bytes] : hostiles) {
        SCOPED_TRACE(nombre);
        dir.write("Repeticiones/" + nombre, bytes);
        const double coste = abrir();
        const double limite = 20 * 0.050 * static_cast<double>(bytes.size() / 65536 + 1);
        std::printf("%s: the opening took %.3f s of CPU and %lld bytes of heap at most, an ordinary one %.3f s and %lld\n",
                    nombre.c_str(), coste, static_cast<long long>(pico), referencia,
                    static_cast<long long>(picoReferencia));
        EXPECT_LT(coste - referencia, limite);
        EXPECT_LE(pico, picoReferencia + static_cast<int64_t>(bytes.size() + bytes.size() / 2));
        for (int n = 1; n <= 2; ++n)
            for (const char* c : {"l_circuito", "l_jugador", "l_fichero"}) {
                const auto* l = Screen->FindForm("F_Repeticiones")->Find<TLabel>(c + std::string("0") + std::to_string(n));
                EXPECT_LE(TextExtent(l->Font(), l->Caption()).X, l->Width()) << l->Name();
            }
        // Two rows in name order, the ordinary one first; the hostile one
        // cut. Sorted by length, the shorter (the hostile one, no lines)
        // first; the browser's one sort toggle then turns the next sort.
        const std::string ordinaria = fila(1), hostil = fila(2);
        EXPECT_EQ(ordinaria.substr(ordinaria.size() - 9), "|0:00:12|");
        EXPECT_EQ(hostil.substr(0, 4), "wwww");
        EXPECT_NE(hostil.find("...|0:00:00|"), std::string::npos) << hostil.substr(hostil.size() - 20);
        PulsarEn("F_Repeticiones", "l_tlongitud");
        EXPECT_EQ(fila(1), ascendente ? hostil : ordinaria);
        EXPECT_EQ(fila(2), ascendente ? ordinaria : hostil);
        ascendente = !ascendente;
        Tecla(VK_ESCAPE);
        ASSERT_TRUE(fs::remove(dir.path() / "Repeticiones" / nombre));
    }
}

}  // namespace
