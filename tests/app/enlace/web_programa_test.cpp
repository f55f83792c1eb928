// The web client in the real program on a copy of the sample data, against
// the local stand-in of the web service, driven as a player drives it: what
// a reply may do to the program is bounded. A picture that hangs its
// decoder leaves the garage running; the lobby reads a long list at once
// and takes no answer from an endless one; a service that trickles its
// reply a byte at a time is given up at the request's deadline; and a
// player who types the chat's own marks cuts nobody's chat.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "lang/textos_idioma.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/driver.h"
#include "platform/http/http_request.h"
#include "platform/http/http_workers.h"
#include "platform/input/vk.h"
#include "platform/net/net_start.h"
#include "shell/f_campeonatos_sulka.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_chat.h"
#include "shell/f_conectarse.h"
#include "shell/f_crear_partida.h"
#include "tests/app/enlace/programa_menus.h"
#include "tests/support/servicio_local.h"
#include "menus/campeonatos.h"
#include "web/banner_web.h"
#include "web/dialogos_campeonatos.h"
#include "web/estado_campeonato.h"
#include "web/principal_web.h"
#include "web/f_web.h"
#include "web/imagen_web.h"
#include "web/tabla_partidas.h"
#include "web/textos_web.h"
#include "web/ventana_chat.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Guion;

class WebPrograma : public pruebas::ProgramaMenus {
protected:
    void SetUp() override {
        servicio.Guionizar({});
        servicio.Olvidar();
        servicio.Ajustar("{\"espera_chat\": 0}");
        urlServicio = servicio.URL();
        ProgramaMenus::SetUp();
        // A driver of a published game logs in ("conectarse", the first place).
        jugador.respuestas[Mensaje("m170a")] = 1;
    }
    void TearDown() override {
        ProgramaMenus::TearDown();
        servicio.Guionizar({});
        servicio.Ajustar("{}");
    }
    void Configurar(plat::IniFile& ini) override {
        ProgramaMenus::Configurar(ini);
        ini.WriteString("Configuracion", "URLSitio", servicio.URL());
    }
    void Enlazar() override {
        ProgramaMenus::Enlazar();
        InstalarDialogosCampeonatos();
    }
    void Desenlazar() override {
        ProgramaMenus::Desenlazar();
        ServiciosCampeonatoActuales() = {};
        OlvidarEventoSulka(EstadoCampeonato());
    }
    // The program's loop for a while: frames when a session runs, else the
    // windows' messages and timers.
    void Bucle(int vueltas) {
        for (int i = 0; i < vueltas; ++i) {
            if (f().SesionJuego) Fotograma();
            else plat::Application->ProcessMessages();
            plat::Delay(5);
        }
    }
    // The same until `listo` holds. The web service and the program's
    // workers answer in real time: between two frames the requests in hand
    // are waited for, else a picture decoding that runs (bounded by a minute
    // only a hung one takes); with nothing in hand the program's own time
    // goes on.
    template <class Listo>
    bool BucleHasta(Listo listo) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!listo() && std::chrono::steady_clock::now() < limite) {
            Bucle(1);
            if (listo()) break;
            if (plat::WebWorkers().Count() > 0) {
                plat::WebWorkers().WaitAll();
            } else if (const int n = TDecodificacionImagen::EnCurso(); n > 0) {
                const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
                TDecodificacionImagen::EsperarMenosDe(n, std::max(resta, std::chrono::milliseconds(0)));
            }
        }
        return listo();
    }
    // The connection page, under a team name.
    void Conexion() {
        Pulsar("i_FondoIntro");
        Pulsar("l_Jugar");
        ASSERT_EQ(Pagina(), "ts_conexion");
        Rellenar(*f().te_Equipo, "ANA");
    }
    static std::vector<std::string> Lineas() {
        std::vector<std::string> r;
        if (TVentanaChat* v = VentanaChat(F_Chat))
            for (const TChat& c : v->Estado.Lineas) r.push_back(c.Emisor + ": " + c.Texto);
        return r;
    }
    static std::vector<std::string> Elementos(plat::TListBox* l) {
        std::vector<std::string> r;
        for (int i = 0; l && i < l->Items().Count(); ++i) r.push_back(l->Items()[i]);
        return r;
    }

    testsupport::ServicioLocal& servicio = testsupport::ServicioCompartido();
};

// Records of the game list as the service sends them.
std::string ListaPartidas(int cuantas) {
    std::string cuerpo;
    for (int k = 0; k < cuantas; ++k) {
        std::string f[41];
        f[1] = "Servidor " + std::to_string(k);
        f[2] = "10.0.0." + std::to_string(k % 250) + ":6500";
        f[3] = f[8] = "Brakkonring";
        f[4] = "3";
        f[5] = "Carrera";
        f[11] = "16";
        f[12] = "S";
        f[13] = "112";
        f[16] = "C";
        for (int i : {23, 25, 28, 29, 30, 31, 32}) f[i] = "1";
        for (int i = 1; i <= 40; ++i) cuerpo += f[i] + "#";
        cuerpo += "$@#";
    }
    return "@@brakkon#1#1#0# #0# #@@$$" + cuerpo + "$$FFIINN";
}

// The banner typed in the game creation dialog is the game's. A picture
// there that hangs its decoder leaves the program running while it is
// decoded elsewhere (the banner stays empty); a good one shows.
TEST_F(WebPrograma, AGamesBannerThatHangsItsDecoderLeavesTheProgramRunning) {
    std::string malo;
    ASSERT_TRUE(plat::ReadWholeFile(fs::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw/bad-pictures/hangs-decoder-small.gif", malo));
    servicio.Guionizar({{"malo.gif", Guion{malo}}});
    auto* banner = dynamic_cast<TBannerWeb*>(f().FindComponent("WBPubli"));
    ASSERT_NE(banner, nullptr);
    auto crearCon = [this](const std::string& direccion, bool publicar = false) {
        const uint16_t puerto = plat::net::FreePort();
        f().IrAMenu();
        CrearPartida([this, puerto, direccion, publicar](TF_CrearPartida& d) {
            Rellenar(*d.te_Equipo, "ANFITRION");
            Rellenar(*d.te_Puerto, std::to_string(puerto));
            Marcar(*d.bcb_Publicar, publicar);
            Rellenar(*d.te_Banner, direccion);
        });
        ASSERT_EQ(Pagina(), "ts_Circuitos") << ::testing::PrintToString(mensajes);
    };

    crearCon(servicio.URL() + "malo.gif");
    EXPECT_EQ(banner->Mostrada(), servicio.URL() + "malo.gif");
    EXPECT_TRUE(BucleHasta([&] { return !servicio.Peticiones("malo.gif").empty(); }));
    Bucle(100);
    EXPECT_TRUE(banner->Picture().Empty());
    // The program still answers the player, on to the garage.
    Pulsar("i_PrevCircuito1");
    Pulsar("sb_SiguienteCircuitos");
    EXPECT_EQ(Pagina(), "ts_Jugadores");
    Bucle(20);

    // Another game, published, with a good banner: the web's game list
    // names it, and it shows, whatever became of the other.
    f().Acciones.AbandonarPartida(0);
    crearCon(servicio.URL() + "imagenes/banner.bmp", true);
    const auto publicadas = servicio.Peticiones("publicarpartida.php");
    ASSERT_FALSE(publicadas.empty());
    EXPECT_EQ(publicadas.back().Valor("Pub"), servicio.URL() + "imagenes/banner.bmp");
    EXPECT_TRUE(BucleHasta([&] { return !banner->Pendiente(); }));
    ASSERT_FALSE(banner->Picture().Empty());
    const plat::Surface s = plat::Surface::Adopt(banner->Picture().Surface(), false).Converted(32);
    EXPECT_EQ(s.Width(), 468);
    EXPECT_EQ(s.ColorAt(10, 2), plat::MakeColor(200, 46, 0));
    f().Acciones.AbandonarPartida(0);
}

TEST_F(WebPrograma, TheLobbyReadsALongListAndTakesNoAnswerFromAnEndlessOne) {
    // Read as the lobby opens, and again at its button.
    servicio.Guionizar({{"leerpartidas.php", Guion{ListaPartidas(940)}}});
    Conexion();
    ASSERT_NE(TablaPartidasPrincipal(f()), nullptr);
    EXPECT_EQ(TablaPartidasPrincipal(f())->ListaPartidas.size(), 940u) << ::testing::PrintToString(mensajes);
    Pulsar("sb_BuscarPartidas");
    EXPECT_EQ(TablaPartidasPrincipal(f())->ListaPartidas.size(), 940u) << ::testing::PrintToString(mensajes);
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);

    // A reply that never ends, and one far past the cap: no answer, said so.
    for (const Guion& g : {Guion{ListaPartidas(3), 200, 0, -1, -1, true},
                           Guion{ListaPartidas(3), 200, 0, -1, 50L << 20}}) {
        servicio.Guionizar({{"leerpartidas.php", g}});
        mensajes.clear();
        Pulsar("sb_BuscarPartidas");
        EXPECT_TRUE(TablaPartidasPrincipal(f())->ListaPartidas.empty());
        EXPECT_EQ(mensajes, std::vector<std::string>{TextosWeb().m43});
    }
}

// A sponsored event on a circuit that is not installed asks the service for
// its download; the service trickles a byte now and then and never ends.
// The wait ends at the request's deadline: the circuit is missing, as with
// no answer, and the game goes back to race mode.
TEST_F(WebPrograma, AServiceThatTricklesItsReplyIsGivenUpAtTheDeadline) {
    plat::HttpRequest r;
    r.url = servicio.URL() + "leercampeonatossulka.php?VerZVK=112";
    std::string eventos = plat::PerformHttp(r).body;
    const size_t p = eventos.find("#Brakkonring#");
    ASSERT_NE(p, std::string::npos) << eventos;
    eventos.replace(p, 13, "#Perdido#");
    servicio.Guionizar({{"leercampeonatossulka.php", Guion{eventos}},
                        {"linkcircuito.php", Guion{"[http://127.0.0.1/descargas/perdido.zip]", 200, 0, -1, -1, true, 0.5}}});
    ValidarCampeonatosSulka("piloto", "clave");
    if (HasFatalFailure()) return;
    ASSERT_EQ(servicio.Peticiones("linkcircuito.php").size(), 1u) << ::testing::PrintToString(mensajes);
    ASSERT_FALSE(mensajes.empty());
    EXPECT_EQ(mensajes.back().rfind(Mensaje("m10a"), 0), 0u) << mensajes.back();
    EXPECT_NE(mensajes.back().find("Perdido"), std::string::npos) << mensajes.back();
    EXPECT_NE(f().ModoJuego, 2);
}

// Another program of the chat (one that sends its user's text as typed)
// writes the chat's own marks; this program's chat window still lists every
// line, the players and the rooms.
TEST_F(WebPrograma, ChatMarksWrittenByAnyPlayerCutNobodysChat) {
    fs::remove(servicio.Datos().path() / "chat.json");
    Conexion();
    Pulsar("sb_chat");
    ASSERT_NE(F_Chat, nullptr);
    ASSERT_TRUE(F_Chat->Visible());
    plat::HttpRequest otro;
    otro.url = servicio.URL() + "chat.php";
    otro.method = plat::HttpMethod::PostUrlEncoded;
    otro.body = "j=PEPE%23FCHAT%23&m=corta+%23FCHAT%23+y+%23%23+o+%7C+y+%40%40+fin+%23&l=ZVK&d=";
    ASSERT_TRUE(plat::PerformHttp(otro).ok);
    EscribirEnChat("sigo aqui");
    TVentanaChat* v = VentanaChat(F_Chat);
    BucleHasta([&] { return v->Estado.Lineas.size() >= 2; });
    ASSERT_EQ(v->Estado.Lineas.size(), 2u) << ::testing::PrintToString(Lineas());
    // The marks arrive as harmless characters; the line after them too.
    EXPECT_EQ(v->Estado.Lineas[0].Emisor, "PEPE*FCHAT*");
    EXPECT_EQ(v->Estado.Lineas[0].Texto, "corta *FCHAT* y ** o / y @ fin *");
    EXPECT_EQ(v->Estado.Lineas[1].Texto, "sigo aqui");
    const auto jugadores = Elementos(v->lb_jugadores);
    for (const std::string& j : {std::string("PEPE*FCHAT*"), v->Estado.Lineas[1].Emisor})
        EXPECT_NE(std::find(jugadores.begin(), jugadores.end(), j), jugadores.end()) << ::testing::PrintToString(jugadores);
    EXPECT_EQ(Elementos(v->lb_salas), std::vector<std::string>{"ZVK"});
    Capturar("chat_marcas");
}

// A championship race hosted here and published on the web: the driver who
// stayed on the grid is retired for staying off the track, and the service
// is told what the race's report says of him ("5", "abandono"), not that he
// finished. Sessions are shortened by the championship's own settings and
// the frames run on a fast-forwarded clock.
TEST_F(WebPrograma, AChampionshipRaceTellsTheServiceWhatItsReportSays) {
    plat::FakeClock reloj(plat::Now(), plat::GetTicks());
    plat::ScopedClock usar(reloj);
    servicio.Datos().write("campeonatos.json",
                           R"({"C1": {"nombre": "Copa", "clave": "x", "carreras": [{"circuito": "Brakkonring",)"
                           R"( "nombre": "GP", "fecha": "2030-06-01", "numero": 1, "vueltas": 1, "minutos_practica": 1,)"
                           R"( "minutos_clasificacion": 1}]}})");
    ServiciosCampeonatoActuales().Elegir = [](const std::vector<TCampeonatos>&, int& campeonato, int& carrera) {
        campeonato = carrera = 0;
        return true;
    };
    // A game hosted here and published.
    Pulsar("i_FondoIntro");
    const uint16_t puerto = plat::net::FreePort();
    CrearPartida([this, puerto](TF_CrearPartida& d) {
        Rellenar(*d.te_Equipo, "ANFITRION");
        Rellenar(*d.te_Puerto, std::to_string(puerto));
        Marcar(*d.bcb_Publicar, true);
    });
    ASSERT_EQ(Pagina(), "ts_Circuitos") << ::testing::PrintToString(mensajes);
    Pulsar("sb_mjCampeonato");
    ASSERT_TRUE(EsperarModal("F_OpcionesCampeonatos"));
    PulsarEn("F_OpcionesCampeonatos", "sb_CrearPartida");
    ASSERT_EQ(f().ModoJuego, 2) << ::testing::PrintToString(mensajes);
    Pulsar("sb_SiguienteCircuitos");
    ASSERT_EQ(Pagina(), "ts_Jugadores") << ::testing::PrintToString(mensajes);
    Cat().JugadoresElegidos = {"PILOTO"};
    Cat().BotsElegidos = {Cat().ListaPerfilesBots.at(0)};
    Pulsar("sb_SiguienteJugadores");
    if (jugador.EnEspera() == F_Conectarse) Conectarse("secreta");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    SesionPrincipal& s = *f().SesionJuego;
    // The frames on the program's side; the press conference after a
    // session is left at once, the first time by Esc, then by its button.
    int conferencias = 0;
    auto avanzar = [&](int ms) {
        reloj.Advance(static_cast<uint32_t>(ms));
        EnPrograma([&] {
            f().DXTimer.OnTimer(f().DXTimer, std::min(ms, 30));
            plat::Application->ProcessMessages();
        });
        if (!jugador.EnEspera() || jugador.EnEspera()->Name() != "F_RuedaPrensa") return;
        if (conferencias++ > 0) return PulsarEn("F_RuedaPrensa", "sb_Cancelar");
        Tecla(plat::VK_ESCAPE);
        EXPECT_EQ(jugador.EnEspera(), nullptr) << "Esc left the press conference open";
    };
    // Practice and qualifying go by; on the race's grid the driver takes his place.
    for (int i = 0; i < 400 && s.TipoSesion != SesionCarreraEnCurso; ++i) avanzar(1000);
    ASSERT_EQ(s.TipoSesion, SesionCarreraEnCurso);
    PulsarJugar();
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    // The lights, the bot's lap and the flag; the driver never moves.
    for (int i = 0; i < 20000 && s.TipoSesion != SesionFinalizada; ++i) avanzar(30);
    ASSERT_EQ(s.TipoSesion, SesionFinalizada);
    // The finish period goes by on the game's clock; the race's end then
    // travels to the service on a worker of the program, in real time: each
    // step's requests are waited for before the next.
    for (int i = 0; i < 2000 && servicio.Peticiones("resultadoscampeonato.php").empty(); ++i) {
        avanzar(1000);
        plat::WebWorkers().WaitAll();
    }
    const auto resultados = servicio.Peticiones("resultadoscampeonato.php");
    ASSERT_EQ(resultados.size(), 1u) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(resultados[0].Valor("JU"), "PILOTO|");
    EXPECT_EQ(resultados[0].Valor("AB"), "5|");
    EXPECT_EQ(resultados[0].Valor("TT"), "0|");
    EXPECT_EQ(resultados[0].Valor("CA"), "C1");
    // The report of the same race, in the results folder.
    std::string informe;
    for (const auto& n : plat::Base().ListFiles("Resultados", "*.html")) {
        if (n == "temporal.html") continue;
        ASSERT_TRUE(plat::Base().ReadFile("Resultados/" + n, informe));
    }
    const size_t fila = informe.find(">Piloto</td>");
    ASSERT_NE(fila, std::string::npos) << informe.substr(0, 3000);
    const size_t fin = informe.find("</tr>", fila);
    const std::string celdas = informe.substr(fila, fin - fila);
    EXPECT_NE(celdas.find("Not Classified"), std::string::npos) << celdas;
    EXPECT_NE(celdas.find(Mensaje("m249")), std::string::npos) << celdas;
    EXPECT_GT(conferencias, 0) << "no press conference was left";
}

}  // namespace



// In the lobby, a row highlighted first and an address typed after it:
// "siguiente" goes to the typed address, and the row is no longer
// highlighted; a row clicked after typing is the one joined.
TEST_F(WebPrograma, SiguienteJoinsWhatWasChosenLastARowOrATypedAddress) {
    const std::string fila = "127.0.0.1:" + std::to_string(testsupport::ServicioLocal::PuertoCerrado());
    std::string tecleada = fila;
    while (tecleada == fila) tecleada = "127.0.0.1:" + std::to_string(testsupport::ServicioLocal::PuertoCerrado());
    std::string lista = ListaPartidas(1);
    lista.replace(lista.find("10.0.0.0:6500"), 13, fila);
    servicio.Guionizar({{"leerpartidas.php", Guion{lista}}});
    Conexion();
    Pulsar("sb_BuscarPartidas");
    TTablaPartidas* t = TablaPartidasPrincipal(f());
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->ListaPartidas.size(), 1u) << ::testing::PrintToString(mensajes);
    // Nobody answers there: the player does not try again (the box names
    // this program where the text names the Windows one).
    std::string sinRespuesta = Mensaje("m329");
    if (const size_t exe = rtl::LowerCase(sinRespuesta).find("brakkon.exe"); exe != std::string::npos)
        sinRespuesta.replace(exe, 11, plat::ExecutableName());
    jugador.respuestas[sinRespuesta] = 2;
    struct Caso {
        bool filaPrimero;
        std::string unida;
    } casos[] = {{true, tecleada}, {false, fila}};
    for (const Caso& c : casos) {
        Rellenar(*f().te_IP, "");
        Pulsar(*f().te_IP);
        if (c.filaPrimero) Pulsar(*t->Etiqueta("l_PartidasCircuito", 1));
        Escribir(tecleada);
        if (!c.filaPrimero) Pulsar(*t->Etiqueta("l_PartidasCircuito", 1));
        EXPECT_EQ(t->Elegida() != nullptr, !c.filaPrimero) << "row first: " << c.filaPrimero;
        Pulsar("sb_SiguienteConexion");
        EXPECT_EQ(PublicacionWeb().IdPartidaWeb, c.unida) << "row first: " << c.filaPrimero;
        EXPECT_EQ(Pagina(), "ts_conexion");
    }
}
