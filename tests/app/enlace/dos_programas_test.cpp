// Two programs play one game on this machine: this test's program creates
// an online game from the menu, a second copy of the test program (a child
// process running the guest test below) joins it from the connection page
// by its address; each program's roster goes into the game and each sees
// every driver of both, the host numbering them all.
// Both run on the test's clock, frame by frame in turns (this program's
// frame, then the guest's): the guest on a stepped clock (see
// tests/net/reloj_procesos.h), this one on the fixture's; a web request
// either made is answered before its next frame. Every wait is counted in
// frames: a machine's speed changes none, and only a hung guest meets the
// steps' own bound in real time.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/juego/sesion_red.h"
#include "platform/core/clock.h"
#include "platform/core/line_input.h"
#include "platform/core/paths.h"
#include "platform/core/step_clock.h"
#include "platform/draw/surface.h"
#include "platform/forms/canvas.h"
#include "platform/forms/stdctrls.h"
#include "platform/http/http_workers.h"
#include "platform/input/vk.h"
#include "platform/net/net_start.h"
#include "shell/bit_check_box.h"
#include "shell/conexion_red.h"
#include "shell/f_contrasenya.h"
#include "shell/mensaje.h"
#include "lang/textos_idioma.h"
#include "tests/app/enlace/programa_menus.h"
#include "tests/net/proceso_prueba.h"
#include "tests/net/reloj_procesos.h"
#include "tests/support/servicio_local.h"
#include "shell/f_chat.h"
#include "web/tabla_partidas.h"
#include "web/ventana_chat.h"

namespace {

using pruebas::ProgramaMenus;

constexpr const char* kVariableUnion = "BRAKKON_UNIR_A";
// A frame of both programs: the longest step the frame tick takes (a slow
// machine's frame). The bound on each wait in frames: a minute of the
// programs' time, which only a game that never gets there reaches.
constexpr int kPasoMs = 66, kMinuto = 60000 / kPasoMs;
// What each side says in the web chat.
constexpr const char* kSaludoAnfitrion = "hola desde el anfitrion";
constexpr const char* kSaludoInvitado = "hola, voy para alla";
// What each side types in the garage's chat line.
constexpr const char* kGarajeAnfitrion = "hola desde el box";
constexpr const char* kGarajeInvitado = "te veo en pista";

std::string Lista(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    std::string r;
    for (const std::string& n : v) r += (r.empty() ? "" : ",") + n;
    return r;
}

// The orders the guest got on its input so far ("pista", "fin"); on its
// stepped clock they come through the clock, besides its steps.
bool HayOrden(const std::string& orden) {
    static plat::LineInput entrada;
    static std::vector<std::string> llegadas;
    for (std::string& l : entrada.Poll()) llegadas.push_back(std::move(l));
    return std::find(llegadas.begin(), llegadas.end(), orden) != llegadas.end();
}

// Watches a car of the session on the track: true once it has driven
// `distancia` pixels in small steps (a placement's jump does not count).
struct Recorrido {
    bool visto = false;
    double x = 0, y = 0, recorrido = 0;
    bool Movido(const TCoche* c, double distancia = 60) {
        if (!c || !c->Visible || c->X < 0 || c->Y < 0) return false;
        const double paso = visto ? std::hypot(c->X - x, c->Y - y) : 0;
        if (paso < 30) recorrido += paso;
        visto = true;
        x = c->X;
        y = c->Y;
        return recorrido > distancia;
    }
};

// The icon shows this picture of Graficos (compared pixel by pixel).
bool MuestraGrafico(plat::TImage* icono, const std::string& fichero) {
    if (!icono || icono->Picture().Empty()) return false;
    plat::TPicture esperado;
    if (!esperado.LoadFromFile(plat::Base().PathFor("Graficos/" + fichero).string())) return false;
    const plat::Surface a = plat::Surface::Adopt(icono->Picture().Surface(), false).Converted(32);
    const plat::Surface b = plat::Surface::Adopt(esperado.Surface(), false).Converted(32);
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.ColorAt(x, y) != b.ColorAt(x, y)) return false;
    return true;
}

const TCoche* CochePorNombre(const std::vector<TCoche*>& coches, const std::string& nombre) {
    for (const TCoche* c : coches)
        if (c->Nombre == nombre) return c;
    return nullptr;
}

// The host's game: its port, its bot and the one the guest brings.
struct Anfitrion {
    uint16_t puerto = 0;
    std::string bot, botInvitado;
    std::vector<std::string> Propios() const { return humano.empty() ? std::vector<std::string>{bot} : std::vector<std::string>{humano, bot}; }
    std::string humano;
};

class DosProgramas : public ProgramaMenus {
protected:
    // The guest's side runs only when the two-program test starts it.
    void SetUp() override {
        const std::string nombre = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (nombre == "Invitado" && !std::getenv(kVariableUnion)) GTEST_SKIP() << "started by the two-program test";
        // The guest uses the host's web service; a host with a published game, the stand-in.
        if (nombre == "Invitado") urlServicio = Parte(2);
        publicada = nombre.find("Published") != std::string::npos;
        if (publicada) {
            testsupport::ServicioLocal& servicio = testsupport::ServicioCompartido();
            servicio.Guionizar({});
            servicio.Olvidar();
            // A chat poll is answered at once, not held for new lines: the
            // frame that asked has its answer by the next one.
            servicio.Ajustar("{\"espera_chat\": 0}");
            // The lobby lists this test's game only, none an earlier test published.
            std::filesystem::remove(servicio.Datos().path() / "partidas.json");
            urlServicio = servicio.URL();
        }
        // The guest's whole program on the clock its host steps; the host's on the fixture's.
        if (nombre == "Invitado") pasos = std::make_unique<plat::StepClock>(plat::Now());
        relojPrograma = pasos ? static_cast<plat::Clock*>(pasos.get()) : &clock;
        ProgramaMenus::SetUp();
    }
    void TearDown() override {
        // A guest a failed test left behind goes first.
        if (procesoInvitado) reloj.Detener(*procesoInvitado);
        procesoInvitado.reset();
        ProgramaMenus::TearDown();
        plat::SetClock(nullptr);
        if (publicada) testsupport::ServicioCompartido().Ajustar("{}");
    }
    // Each side's own game settings differ: the guest's garage must show the host's.
    void Configurar(plat::IniFile& ini) override {
        ProgramaMenus::Configurar(ini);
        const bool invitado = std::getenv(kVariableUnion) != nullptr;
        // The guest's own port is a free one, not the host's.
        if (invitado) ini.WriteInteger("Conexiones", "Puerto2", plat::net::FreePort());
        ini.WriteInteger("Perfil", "VueltasPractica", invitado ? 30 : 99);
        ini.WriteInteger("Perfil", "VueltasClasificacion", invitado ? 31 : 98);
        ini.WriteInteger("Perfil", "VueltasCarrera", invitado ? 6 : 3);
        ini.WriteBool("Perfil", "Repostar", invitado);
        for (const char* n : {"Colisiones", "Simulacion", "Estrategia"}) ini.WriteBool("Perfil", n, !invitado);
    }
    // The game settings as the garage shows them: its switches and laps.
    std::string OpcionesGaraje() {
        std::string r;
        for (const char* n : {"bcb_colisiones", "bcb_estrategia", "bcb_gasolina", "bcb_ruedas", "bcb_simulacion",
                              "bcb_setups_bloqueados", "bcb_repostar"}) {
            auto* b = f().Find<TBitCheckBox>(n);
            r += std::string(n) + "=" + (b ? (b->Checked() ? "1" : "0") : "?") + " ";
        }
        for (const char* n : {"l_NumVueltasPrac", "l_NumVueltasClasi", "l_NumVueltasCarre"}) {
            auto* l = f().Find<plat::TLabel>(n);
            r += std::string(n) + "=" + (l ? l->Caption() : "?") + " ";
        }
        return r;
    }
    // A part of the guest's orders: address, bot, web service.
    static std::string Parte(int n) {
        std::string resto = std::getenv(kVariableUnion);
        for (int i = 0; i < n; ++i) resto = resto.substr(std::min(resto.size(), resto.find(',') + 1));
        return resto.substr(0, resto.find(','));
    }

    // The web chat's lines as the window lists them, "sender: text".
    static std::string LineasChat() {
        std::string r;
        if (TVentanaChat* v = VentanaChat(F_Chat))
            for (const TChat& c : v->Estado.Lineas) r += c.Emisor + ": " + c.Texto + "|";
        return r;
    }
    // One frame of this program (its windows' messages and timers out of
    // a game), once the web service answered what it asked, then the
    // frame's time on its clock.
    void Paso() {
        plat::WebWorkers().WaitAll();
        if (f().SesionJuego) Fotograma();
        else plat::Application->ProcessMessages();
        plat::Delay(kPasoMs);
    }
    // Frames of this program, each followed by one of the guest's once it
    // runs, until `listo` holds (at most `fotogramas`).
    bool Hasta(const std::function<bool()>& listo, int fotogramas = kMinuto) {
        return reloj.PasosHasta(
            [&] {
                Paso();
                return listo();
            },
            fotogramas);
    }
    // Frames until the web chat's window lists `texto`.
    bool EsperarChat(const std::string& texto) {
        return Hasta([&] { return LineasChat().find(texto) != std::string::npos; });
    }
    // The whole screen, the chat window over the main form.
    void CapturarPantalla(const std::string& nombre) {
        const char* carpeta = std::getenv("BRAKKON_CAPTURAS");
        if (!carpeta) return;
        plat::Application->Paint();
        if (SDL_Surface* s = SDL_GetVideoSurface()) SDL_SaveBMP(s, (std::string(carpeta) + "/" + nombre + ".bmp").c_str());
    }

    // The game's chat store, for a failure's message.
    std::string Chat() {
        std::string r;
        if (auto* red = dynamic_cast<SesionRed*>(f().SesionJuego.get()))
            for (const EntradaChat& e : red->Partida.ListaChat) r += e.Texto + "\n";
        return r;
    }
    // The host's part: an online game on a free port, created from the
    // menu (published or not), and its roster (the player unless the game
    // is published, where he would log in to the web service first, and
    // the first bot) in the garage; the guest's bot is the second one.
    Anfitrion CrearPartida(bool publicar, const std::string& clave = "") {
        Anfitrion a;
        Pulsar("i_FondoIntro");
        pruebas::ProgramaPrueba::CrearPartida([this, publicar, clave](TF_CrearPartida& d) {
            Rellenar(*d.te_Equipo, "ANFITRION");
            Rellenar(*d.te_Puerto, std::to_string(puerto));
            Marcar(*d.bcb_Publicar, publicar);
            Rellenar(*d.te_Contrasenya, clave);
        });
        EXPECT_EQ(Pagina(), "ts_Circuitos") << ::testing::PrintToString(mensajes);
        Pulsar("i_PrevCircuito1");
        Pulsar("sb_SiguienteCircuitos");
        EXPECT_EQ(Pagina(), "ts_Jugadores") << ::testing::PrintToString(mensajes);
        a.bot = Cat().ListaPerfilesBots.at(0);
        a.botInvitado = Cat().ListaPerfilesBots.at(1);
        if (!publicar) a.humano = "PILOTO";
        Cat().JugadoresElegidos.clear();
        if (!publicar) Cat().JugadoresElegidos = {a.humano};
        Cat().BotsElegidos = {a.bot};
        Pulsar("sb_SiguienteJugadores");
        EXPECT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        EXPECT_EQ(Lista(Pilotos()), Lista(a.Propios()));
        // Every menu page shows that this program hosts.
        for (const char* n : {"i_EstadoConexion", "i_EstadoConexionC", "i_EstadoConexionJ", "i_EstadoConexionO"})
            EXPECT_TRUE(MuestraGrafico(dynamic_cast<plat::TImage*>(f().FindComponent(n)), "PorServidor.bmp")) << n;
        if (Pagina() == "ts_Box") a.puerto = puerto;
        return a;
    }

    // Starts the guest (this test program again, running the guest test)
    // for `direccion`, or the first game of the lobby's list ("lista"),
    // with the second bot: it comes to the connection page while this
    // program creates its game, and joins once told.
    // With `enPista` both programs press "jugar" once in the game.
    // `claves`: the passwords the guest types, one per time it is asked ("|" between them).
    void LanzarInvitado(const std::string& direccion, bool enPista = false, const std::string& claves = "") {
        direccionInvitado = direccion;
        invitadoEnPista = enPista;
        ::unsetenv("GTEST_TOTAL_SHARDS");
        ::unsetenv("GTEST_SHARD_INDEX");
        const std::vector<std::string>& bots = Cat().ListaPerfilesBots;
        ::setenv(kVariableUnion,
                 (direccion + "," + bots.at(1) + "," + urlServicio + "," + (enPista ? bots.at(0) : std::string()) +
                  "," + claves)
                     .c_str(),
                 1);
        procesoInvitado = std::make_unique<pruebas::Proceso>(
            std::vector<std::string>{"/proc/self/exe", "--gtest_filter=DosProgramas.Invitado"});
        ::unsetenv(kVariableUnion);
        ASSERT_TRUE(procesoInvitado->Vivo());
        reloj.Anadir(*procesoInvitado);
    }
    // The host's address on this machine.
    std::string Direccion() const { return "127.0.0.1:" + std::to_string(puerto); }

    // The guest started above joins the game `a` hosts; each program sees
    // every driver, with the same numbers, and the guest's leaving reaches
    // the host. Asked to, both programs press "jugar": each sees the other's
    // bot drive on its race screen.
    // With `chat` each side types a line in its garage's chat line and the
    // other reads it in its own.
    void JugarConInvitado(const Anfitrion& a, bool chat = false) {
        ASSERT_TRUE(procesoInvitado);
        pruebas::Proceso& invitado = *procesoInvitado;
        const std::string& direccion = direccionInvitado;
        const bool enPista = invitadoEnPista;
        invitado.Orden("unir");

        std::vector<std::string> nombres = a.Propios();
        nombres.push_back(a.botInvitado);
        const std::string todos = Lista(nombres);
        std::string visto;
        Hasta([&] { return Lista(Pilotos()) == todos && invitado.Llego("PILOTOS " + todos); });
        EXPECT_EQ(Lista(Pilotos()), todos) << ::testing::PrintToString(mensajes) << Chat() << invitado.Salida();
        ASSERT_TRUE(invitado.Llego("PILOTOS ", &visto)) << invitado.Salida();
        EXPECT_EQ(visto, "PILOTOS " + todos);
        // Both programs hold the same numbers: the guest's driver got his from the host.
        std::string numeros;
        Hasta([&] { return invitado.Llego("NUMEROS ", &numeros); });
        EXPECT_EQ(numeros, "NUMEROS " + Numeros());
        // The game's chat (the guest's arrival) is the form's: the garage reads it there.
        ASSERT_FALSE(red_lineas().empty());
        EXPECT_EQ(f().ListaChat.back(), red_lineas().back());
        invitado.Llego("CLAVES ", &claveInvitado);
        // The guest's car belongs to the guest's team here.
        auto* red = dynamic_cast<SesionRed*>(f().SesionJuego.get());
        ASSERT_NE(red, nullptr);
        for (const TCoche* c : red->ListaCoches) {
            EXPECT_EQ(c->Local, c->Nombre != a.botInvitado) << c->Nombre;
            if (c->Nombre == a.botInvitado) {
                EXPECT_NE(c->IDEquipo, red->Canal.IdPropio());
            }
        }
        // The host's garage shows its own settings and its game runs with
        // them; the guest's garage shows the same, not the guest's own.
        const std::string opciones = OpcionesGaraje();
        for (const char* propia : {"bcb_colisiones=1 bcb_estrategia=1 ", "bcb_simulacion=1 ", "bcb_repostar=0 ",
                                   "l_NumVueltasPrac=99 l_NumVueltasClasi=98 l_NumVueltasCarre=3"})
            EXPECT_NE(opciones.find(propia), std::string::npos) << opciones;
        EXPECT_FALSE(red->Opciones.Repostar);
        EXPECT_TRUE(red->Opciones.Estrategia);
        invitado.Orden("opciones");
        std::string suyas;
        Hasta([&] { return invitado.Llego("OPCIONES ", &suyas); });
        EXPECT_EQ(suyas, "OPCIONES " + opciones) << invitado.Salida();
        Paso();
        Capturar(direccion == "lista" ? "lobby_anfitrion" : "dos_programas_anfitrion");
        // The guest answered in the web chat: the host's window lists both lines.
        if (direccion == "lista") {
            std::string chat;
            Hasta([&] { return invitado.Llego("CHAT ", &chat); });
            EXPECT_NE(chat.find(kSaludoAnfitrion), std::string::npos) << invitado.Salida();
            EXPECT_NE(chat.find(kSaludoInvitado), std::string::npos) << invitado.Salida();
            EXPECT_TRUE(EsperarChat(kSaludoInvitado)) << LineasChat();
            const std::string lineas = LineasChat();
            EXPECT_LT(lineas.find(kSaludoAnfitrion), lineas.find(kSaludoInvitado)) << lineas;
            CapturarPantalla("chat_anfitrion");
        }
        if (chat) {
            // The host types on its garage page; Enter sends the line to the guest,
            // who answers the same way.
            ASSERT_EQ(Pagina(), "ts_Box");
            Escribir(std::string(kGarajeAnfitrion) + "\r");
            invitado.Orden("chat");
            std::string suyo;
            Hasta([&] { return invitado.Llego("CHATBOX ", &suyo) && EnChatForma(kGarajeInvitado); });
            EXPECT_NE(suyo.find(kGarajeAnfitrion), std::string::npos) << invitado.Salida();
            EXPECT_TRUE(EnChatForma(kGarajeInvitado)) << Chat();
            Paso();
            Capturar("chat_box_anfitrion");
        }
        if (enPista) {
            PulsarJugar();
            EXPECT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
            invitado.Orden("pista");
            Recorrido suyo;
            bool movido = false;
            // A bot leaves its box at a moment chance gives it, up to a
            // minute after it came or its session began.
            Hasta(
                [&] {
                    movido = movido || suyo.Movido(CochePorNombre(red->ListaCoches, a.botInvitado));
                    return movido && invitado.Llego("MUEVE");
                },
                3 * kMinuto);
            EXPECT_TRUE(movido) << "the guest's car never moved here" << Chat();
            std::string visto2;
            EXPECT_TRUE(invitado.Llego("MUEVE ", &visto2)) << invitado.Salida();
            EXPECT_EQ(visto2, "MUEVE " + a.bot);
            std::string pagina;
            EXPECT_TRUE(invitado.Llego("PAGINA ", &pagina));
            EXPECT_EQ(pagina, "PAGINA ts_pista") << ::testing::PrintToString(mensajes);
            Paso();
            Capturar("pista_anfitrion");
        }

        // The guest leaves and closes on its own time, however many frames
        // that takes it (a program that ends tells no step done).
        invitado.Orden("fin");
        reloj.Soltar(invitado);
        EXPECT_TRUE(invitado.HastaQue([&] { return invitado.Llego("FIN"); }, pruebas::RelojProcesos::kEsperaPasoMs))
            << invitado.Salida();
        // The guest left: its driver left the game here (deleted in practice).
        Hasta([&] { return Lista(Pilotos()) != todos; });
        EXPECT_EQ(Lista(Pilotos()), Lista(a.Propios()));
        // The guest's own checks held all along.
        EXPECT_EQ(invitado.Fin(pruebas::RelojProcesos::kEsperaPasoMs), 0) << invitado.Salida();
        // Leaving the game shows the offline picture again.
        f().Acciones.AbandonarPartida(0);
        EXPECT_TRUE(MuestraGrafico(dynamic_cast<plat::TImage*>(f().FindComponent("i_EstadoConexionJ")), "LAG.bmp"));
    }

    // The garage's chat store holds a line with that text.
    bool EnChatForma(const std::string& texto) {
        for (const std::string& l : f().ListaChat)
            if (l.find(texto) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> red_lineas() {
        std::vector<std::string> r;
        if (auto* red = dynamic_cast<SesionRed*>(f().SesionJuego.get()))
            for (const EntradaChat& e : red->Partida.ListaChat) r.push_back(e.Texto);
        return r;
    }
    // What the guest said of the passwords it was asked for.
    std::string claveInvitado;
    // The test publishes its game on the web service's stand-in.
    bool publicada = false;
    // The port the host's game is on.
    uint16_t puerto = plat::net::FreePort();
    // The guest's program, what it joins and whether it goes on the track.
    std::unique_ptr<pruebas::Proceso> procesoInvitado;
    std::string direccionInvitado;
    bool invitadoEnPista = false;
    // The guest's clock, stepped by the host's test.
    std::unique_ptr<plat::StepClock> pasos;
    // The host's steps of the guest (none in the guest).
    pruebas::RelojProcesos reloj{{}, kPasoMs};
    // The driver numbers the host gave, by name.
    std::string Numeros() {
        std::vector<std::string> v;
        for (const TCoche* c : f().SesionActual().ListaCoches) v.push_back(c->Nombre + "=" + std::to_string(c->IDCoche));
        return Lista(v);
    }
};

TEST_F(DosProgramas, AGuestJoinsFromTheConnectionPageAndBothSeeEveryDriver) {
    LanzarInvitado(Direccion());
    const Anfitrion a = CrearPartida(false);
    ASSERT_NE(a.puerto, 0);
    JugarConInvitado(a, true);
}

TEST_F(DosProgramas, APublishedGameIsFoundInTheLobbyOfAnotherProgramAndJoined) {
    LanzarInvitado("lista");
    const Anfitrion a = CrearPartida(true);
    ASSERT_NE(a.puerto, 0);
    // Published under this machine's address and the hosting port.
    EXPECT_TRUE(f().PartidaEnInternet);
    EXPECT_EQ(PublicacionWeb().IdPartidaWeb, "127.0.0.1:" + std::to_string(a.puerto));
    // The host talks in the web chat from the garage, under the team's name.
    Pulsar("sb_chat2");
    ASSERT_NE(F_Chat, nullptr);
    ASSERT_TRUE(F_Chat->Visible());
    EscribirEnChat(kSaludoAnfitrion);
    EXPECT_TRUE(EsperarChat(kSaludoAnfitrion)) << LineasChat();
    JugarConInvitado(a);
    // Leaving the game takes it off the list.
    f().Acciones.AbandonarPartida(0);
    bool borrada = false;
    for (const auto& p : testsupport::ServicioCompartido().Peticiones()) borrada = borrada || p.Endpoint() == "borrarpartida.php";
    EXPECT_TRUE(borrada);
}

TEST_F(DosProgramas, AProtectedGameTakesTheGuestOnlyOnceItsPasswordIsRight) {
    // The guest first types a wrong password: told so (m51), asked again.
    LanzarInvitado(Direccion(), false, "mala|secreta");
    const Anfitrion a = CrearPartida(false, "secreta");
    ASSERT_NE(a.puerto, 0);
    JugarConInvitado(a);
    EXPECT_EQ(claveInvitado, "CLAVES 2 1");
}

TEST_F(DosProgramas, BothProgramsDriveOnTheRaceScreenAndEachSeesTheOthersCarMove) {
    LanzarInvitado(Direccion(), true);
    const Anfitrion a = CrearPartida(false);
    ASSERT_NE(a.puerto, 0);
    JugarConInvitado(a);
}

// The guest's side, started by the test above (skipped on its own).
TEST_F(DosProgramas, Invitado) {
    const std::string direccion = Parte(0), bot = Parte(1);
    // The password dialog gets the given passwords in turn, then is cancelled.
    std::vector<std::string> claves;
    for (std::string resto = Parte(4); !resto.empty();) {
        const size_t barra = resto.find('|');
        claves.push_back(resto.substr(0, barra));
        resto = barra == std::string::npos ? "" : resto.substr(barra + 1);
    }
    size_t pedidas = 0;
    // A roster of bots only goes on the track all the same.
    jugador.respuestas[Mensaje("m17a")] = 1;
    Pulsar("i_FondoIntro");
    Pulsar("l_Jugar");
    ASSERT_EQ(Pagina(), "ts_conexion");
    Rellenar(*f().te_Equipo, "INVITADO");
    // The host's game is there once it says so.
    ASSERT_TRUE(Hasta([] { return HayOrden("unir"); }));
    if (direccion == "lista") {
        // The game found in the lobby's list and chosen there.
        Pulsar("sb_BuscarPartidas");
        ASSERT_NE(TablaPartidasPrincipal(f()), nullptr);
        ASSERT_EQ(TablaPartidasPrincipal(f())->ListaPartidas.size(), 1u) << ::testing::PrintToString(mensajes);
        // The table's rows belong to its page.
        plat::TLabel* fila = TablaPartidasPrincipal(f())->Etiqueta("l_PartidasCircuito", 1);
        ASSERT_NE(fila, nullptr);
        Pulsar(*fila);
        ASSERT_NE(TablaPartidasPrincipal(f())->Elegida(), nullptr);
        Capturar("lobby_invitado");
        // The lobby's chat: the host's line is there; the answer goes to both.
        Pulsar("sb_chat");
        ASSERT_NE(F_Chat, nullptr);
        ASSERT_TRUE(F_Chat->Visible());
        ASSERT_TRUE(EsperarChat(kSaludoAnfitrion)) << LineasChat();
        EscribirEnChat(kSaludoInvitado);
        ASSERT_TRUE(EsperarChat(kSaludoInvitado)) << LineasChat();
        CapturarPantalla("chat_invitado");
        std::printf("CHAT %s\n", LineasChat().c_str());
        std::fflush(stdout);
        Pulsar(*VentanaChat(F_Chat)->sb_ocultar);
        EXPECT_FALSE(F_Chat->Visible());
    } else {
        Rellenar(*f().te_IP, direccion);
    }
    Pulsar("sb_SiguienteConexion");
    // The password dialog gets the given passwords in turn, typed, then is cancelled.
    while (jugador.EnEspera() == F_Contrasenya) {
        if (pedidas < claves.size()) {
            Pulsar(*F_Contrasenya->te_clave);
            Escribir(claves[pedidas++]);
            PulsarEn("F_Contrasenya", "sb_Conectar");
        } else {
            PulsarEn("F_Contrasenya", "sb_cancelar");
        }
    }
    ASSERT_EQ(Pagina(), "ts_Jugadores") << ::testing::PrintToString(mensajes);
    ASSERT_TRUE(f().ConexionRed && f().ConexionRed->Activa());
    EXPECT_FALSE(f().ConexionRed->EsServidor());

    if (!claves.empty()) {
        const auto erroneas = std::count(mensajes.begin(), mensajes.end(), Mensaje("m51"));
        std::printf("CLAVES %zu %ld\n", pedidas, static_cast<long>(erroneas));
        std::fflush(stdout);
    }
    Cat().JugadoresElegidos.clear();
    Cat().BotsElegidos = {bot};
    Pulsar("sb_SiguienteJugadores");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);

    std::string dicho;
    // On the race screen: the host's bot, watched until it drives.
    const std::string botAnfitrion = Parte(3);
    bool enPista = false, movido = false, chateado = false, opciones = false;
    Recorrido suyo;
    // Frame by frame, each a step of the host's, until the host says "fin".
    for (int i = 0; i < 10 * kMinuto; ++i) {
        Paso();
        const std::string ahora = Lista(Pilotos());
        if (ahora.find(bot) != std::string::npos && Pilotos().size() >= 2 && ahora != dicho) {
            dicho = ahora;
            Capturar("dos_programas_invitado");
            std::printf("PILOTOS %s\nNUMEROS %s\n%s", ahora.c_str(), Numeros().c_str(), Chat().c_str());
            std::fflush(stdout);
        }
        // The host's line is in this garage's chat: the answer is typed there.
        if (!chateado && HayOrden("chat") &&
            std::any_of(f().ListaChat.begin(), f().ListaChat.end(),
                        [](const std::string& l) { return l.find(kGarajeAnfitrion) != std::string::npos; })) {
            chateado = true;
            Escribir(std::string(kGarajeInvitado) + "\r");
            std::string lineas;
            for (const std::string& l : f().ListaChat) lineas += l + "|";
            Capturar("chat_box_invitado");
            std::printf("CHATBOX %s\n", lineas.c_str());
            std::fflush(stdout);
        }
        if (!opciones && HayOrden("opciones")) {
            opciones = true;
            Capturar("opciones_invitado");
            std::printf("OPCIONES %s\n", OpcionesGaraje().c_str());
            std::fflush(stdout);
        }
        if (!enPista && !botAnfitrion.empty() && HayOrden("pista")) {
            PulsarJugar();
            enPista = true;
            std::printf("PAGINA %s\n", Pagina().c_str());
            std::fflush(stdout);
        }
        if (enPista && !movido && suyo.Movido(CochePorNombre(f().SesionActual().ListaCoches, botAnfitrion))) {
            movido = true;
            Capturar("pista_invitado");
            std::printf("MUEVE %s\n", botAnfitrion.c_str());
            std::fflush(stdout);
        }
        if (HayOrden("fin")) break;
    }
    ASSERT_FALSE(dicho.empty()) << ::testing::PrintToString(mensajes);
    // Leaving tells the host.
    f().Acciones.AbandonarPartida(0);
    std::printf("FIN\n");
    std::fflush(stdout);
}

}  // namespace
