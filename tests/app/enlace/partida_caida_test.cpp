// Games that end under a player's feet, played by the real programs on
// loopback: the dedicated server (brakkon -SERVER), whole programs made as
// the program's start makes them (this test program again, as one player
// each, driven by posted keys and clicks), and the network driver
// brakkon-partida. Every program is built with the sanitizers: a car used
// after it was freed ends its program with an error. Each case ends with
// every program that was not killed closing by its own way with exit code 0.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/comun/formato_tiempo.h"
#include "menus/pagina_box.h"
#include "menus/garaje_programa.h"
#include "menus/regreso_partida.h"
#include "net/juego/sesion_red.h"
#include "platform/core/clock.h"
#include "platform/core/ini_file.h"
#include "platform/core/line_input.h"
#include "platform/core/rtl_strings.h"
#include "platform/core/step_clock.h"
#include "platform/forms/application.h"
#include "platform/input/vk.h"
#include "platform/net/net_start.h"
#include "race/informacion/torres.h"
#include "shell/f_crear_partida.h"
#include "shell/mensaje.h"
#include "platform/http/http_workers.h"
#include "tests/app/enlace/mesa_programas.h"
#include "tests/app/enlace/programa_menus.h"
#include "tests/support/servicio_local.h"
#include "web/cliente_web.h"
#include "web/partidas_web.h"
#include "tests/net/proceso_prueba.h"
#include "tests/net/reloj_procesos.h"
#include "shell/f_sub_menu.h"
#include "tests/tools/piloto_guion.h"

namespace partida_caida {


// ---- One player: this test program as a whole program ----
//
// BRAKKON_PAPEL says what it plays: "host <port>" creates an online game
// from the menu with a bot, "join <port>" joins 127.0.0.1:<port> from the
// connection page with the player PILOTO; a word "guardado<file>" starts
// it with that file as its kept rejoin secrets (the same player's folder
// after his program died); a word "raton": while a dialog waits, the
// player moves the mouse now and then (the dialog's own loop runs on his
// input); a word "chat": it says the game's chat too; a word "reserva": it
// offers itself as the game's backup host ([Configuracion] PuedeConectar);
// a word "piloto": a host's roster has its player PILOTO beside its bot; a
// word "web<address>": its web service is at that address; a word
// "english": it speaks English; a word "lento": its circuit's record is
// 5:00.000 (a slow one every lap beats); a word "renombrado": its copy of
// the circuit is named "Anillo Propio"; a word "nombre<name>": its player
// is <name> (a copy of PILOTO's profile), as host with "piloto" and as
// guest; a word "corta": a host's race is of one lap after a minute's
// grid, with a minute to finish; a word "conducir": once on the track its
// player drives with the scripted driver's keys, and stops at his box on his
// first lap (it tells "parada <ms>" as he leaves it, how long his car stood
// there by its own clock). It tells "listo" in the garage, "regreso
// <file>" (where it keeps its rejoin secrets), then
// "pagina <page>", "sesion <kind>" (the session it knows the game in),
// "fase <phase>" (of the race: grid, lights, driving), "dialogo <form>"
// (the dialog that waits for him, "-" for none), with "chat" "chat <line>"
// (each line of the game's chat, the sender before ": "),
// "pilotos <names>" (the game's), "filas <names>" (the garage table's),
// "circuito <name>" and "garaje <lines>" (the circuit the garage names and
// the chat it shows, its lines joined by " | "), "torre <rows>" (in a race,
// the tower's rows as they read: "<place> <name> <plate>|..."),
// "record <time> <holder>" (the circuit's record it holds), "vuelta <name>
// <lap> <time>" (each race lap a car of its session completes),
// "udp 0|1" (whether the game's data goes by datagram), "protocolo <label>"
// (what the garage's corner says of it) and "mensaje <text>" (each box it
// is shown, answered with the mouse on its first button) as they change,
// and "cerrado" once it closed. A word "pasos" puts it on the test's clock
// (platform/core/step_clock.h): its time moves by the orders "paso", a frame
// of kPasoMs at a time. Its orders: "esc" (the key), "pulsar <control>"
// (a click), "expulsar <name>" (the garage's driver menu, "expel", and yes),
// "esperar <ms>" (says "esperado" once that much of its clock ran by),
// "unirse <port>" and "hospedar <port>" (from the intro, the join of the
// connection page to that port, or a game hosted there with PILOTO),
// "rapida" (from the intro, the quick race offline), "jugar" (the garage's
// "jugar", the strategy dialog taken as it proposes), "paradas" (each race
// lap of its session's cars with a stop, "paradas <name> <lap> <ms>" a
// line as the program holds it, then "fin paradas").
class Jugador : public pruebas::ProgramaMenus {
protected:
    void SetUp() override {
        const char* papel = std::getenv(kVariablePapel);
        if (!papel) GTEST_SKIP() << "started by the cases below";
        std::istringstream in(papel);
        in >> modo >> puerto;
        for (std::string w; in >> w;) {
            if (w.rfind("guardado", 0) == 0) guardado = w.substr(8);
            if (w == "raton") raton = true;
            if (w == "chat") chat = true;
            if (w == "reserva") reserva = true;
            if (w == "piloto") piloto = true;
            if (w.rfind("web", 0) == 0) urlServicio = w.substr(3);
            if (w == "english") ingles = true;
            if (w == "lento") lento = true;
            if (w == "renombrado") renombrado = true;
            if (w.rfind("nombre", 0) == 0) nombre = w.substr(6);
            if (w == "corta") corta = true;
            if (w == "conducir") conducir = true;
            if (w == "pasos") pasos = std::make_unique<plat::StepClock>(plat::Now());
        }
        // The whole program runs on that clock from its start.
        relojPrograma = pasos.get();
        SetUpJugador();
        pruebas::ProgramaMenus::SetUp();
    }
    void TearDown() override {
        pruebas::ProgramaMenus::TearDown();
        plat::SetClock(nullptr);
    }
    void Configurar(plat::IniFile& ini) override {
        ProgramaMenus::Configurar(ini);
        // What the dialogs and the connection page show: a team, the own
        // port, the address to join; the game stays off the web list.
        const bool host = modo == "host";
        ini.WriteString("Conexiones", "Equipo", host ? "ANFITRION" : "INVITADO");
        ini.WriteInteger("Conexiones", "Puerto2", host ? std::stoi(puerto) : plat::net::FreePort());
        ini.WriteBool("Conexiones", "PublicarPartida", false);
        ini.WriteString("Conexiones", "IP", "127.0.0.1:" + puerto);
        ini.WriteBool("Configuracion", "PuedeConectar", reserva);
        // The settings a report shows of its own program, as a brakkon-partida has them.
        ini.WriteString("Configuracion", "URLSitio", "https://brakkon.invalid/zvkonline/");
        ini.WriteInteger("Volumen", "General", 100);
        ini.WriteInteger("Volumen", "Himnos", 100);
        if (ingles) ini.WriteString("Configuracion", "Idioma", "english");
        if (nombre != "PILOTO")
            fs::copy_file(dir.path() / "Jugadores" / "PILOTO.ini", dir.path() / "Jugadores" / (nombre + ".ini"));
        if (!guardado.empty()) fs::copy_file(guardado, dir.path() / kFicheroRegreso, fs::copy_options::overwrite_existing);
        if (lento || renombrado) {
            plat::IniFile info((dir.path() / "Circuitos" / "Brakkonring" / "Info.ini").string());
            if (lento) {
                info.WriteFloat("VueltaRapida", "Tiempo", 300.0 / 86400);
                info.WriteString("VueltaRapida", "Autor", "LENTO");
            }
            if (renombrado) info.WriteString("Circuito", "Nombre", "Anillo Propio");
            ASSERT_TRUE(info.UpdateFile());
        }
    }
    void SetUpJugador() {
        // Every box is read and answered as a player does: the mouse on its
        // first button (yes to a question, OK to a notice).
        jugador.respuestas[""] = 1;
    }
    // The boxes read since the last call, said one line each.
    void DecirMensajes() {
        for (; dichos < mensajes.size(); ++dichos) {
            std::string texto = mensajes[dichos];
            std::replace_if(texto.begin(), texto.end(), [](char c) { return c == '\r' || c == '\n' || c == '|'; }, ' ');
            Decir("mensaje " + texto);
        }
    }
    static void Decir(const std::string& linea) {
        std::printf("%s\n", linea.c_str());
        std::fflush(stdout);
    }
    // The host's game from the menu: the first circuit, its first bot (and
    // its player, when asked; the player PILOTO alone, on the port typed in
    // the dialog, when one is given).
    void Hospedar(const std::string& otroPuerto = "") {
        Pulsar("i_FondoIntro");
        Pulsar("l_Creditos");
        ASSERT_TRUE(EsperarModal("F_CrearPartida"));
        if (!otroPuerto.empty()) Rellenar(*F_CrearPartida->te_Puerto, otroPuerto);
        PulsarEn("F_CrearPartida", "sb_crear");
        ASSERT_EQ(Pagina(), "ts_Circuitos") << ::testing::PrintToString(mensajes);
        Pulsar("i_PrevCircuito1");
        if (corta)
            for (const auto& [deslizador, valor] :
                 std::vector<std::pair<const char*, int>>{{"tb_VueltasCarrera", 1}, {"tb_TiempoCarrera", 1}, {"tb_TiempoFinCarrera", 1}})
                Deslizar(*f().Find<plat::TTrackBar>(deslizador), valor);
        Pulsar("sb_SiguienteCircuitos");
        ASSERT_EQ(Pagina(), "ts_Jugadores");
        Cat().JugadoresElegidos.clear();
        if (piloto) Cat().JugadoresElegidos = {nombre};
        Cat().BotsElegidos = {Cat().ListaPerfilesBots.at(0)};
        if (!otroPuerto.empty()) {
            Cat().JugadoresElegidos = {"PILOTO"};
            Cat().BotsElegidos.clear();
        }
        Pulsar("sb_SiguienteJugadores");
    }
    // The guest joins the address of the connection page with PILOTO (the
    // port typed there when one is given).
    void Unirse(const std::string& otroPuerto = "") {
        Pulsar("i_FondoIntro");
        Pulsar("l_Jugar");
        ASSERT_EQ(Pagina(), "ts_conexion");
        if (!otroPuerto.empty()) Rellenar(*f().te_IP, "127.0.0.1:" + otroPuerto);
        Pulsar("sb_SiguienteConexion");
        ASSERT_EQ(Pagina(), "ts_Jugadores") << ::testing::PrintToString(mensajes);
        Cat().JugadoresElegidos = {nombre};
        Cat().BotsElegidos.clear();
        Pulsar("sb_SiguienteJugadores");
    }
    // The player's own car (none before the game gives it).
    TCoche* Propio() {
        for (TCoche* c : f().SesionActual().ListaCoches)
            if (c->Local && !c->Bot && c->Nombre == nombre) return c;
        return nullptr;
    }
    // The scripted driver's keys for the next frame, on the race screen
    // while the cars drive, all up otherwise; and the stop his car made,
    // told as it leaves its box.
    void Conducir() {
        TCoche* yo = Propio();
        const bool enPista = yo && Pagina() == "ts_pista" && f().SesionActual().FaseCarrera == FaseConduciendo;
        if (enPista && !guion) {
            guion = std::make_unique<pruebas::PilotoGuion>(f().CircuitoDeSesion()->DatosIA);
            guion->VueltaBoxes = 1;
            guion->Teclear = [this](uint16_t vk, bool abajo) {
                if (teclas[vk] == abajo) return;
                teclas[vk] = abajo;
                plat::TInputEvent e;
                e.kind = abajo ? plat::TInputEvent::KeyDown : plat::TInputEvent::KeyUp;
                e.key = vk;
                plat::Application->PostEvent(e);
            };
        }
        if (enPista) guion->Conducir(*yo);
        else if (guion)
            for (const auto& [vk, abajo] : teclas)
                if (abajo) guion->Teclear(vk, false);
        plat::Application->ProcessMessages();
        if (yo && yo->ParadoEnBox) {
            parada = yo->TiempoParada;
        } else if (parada > 0) {
            Decir("parada " + std::to_string(std::lround(parada * rtl::MSecsPerDay)));
            parada = 0;
        }
    }
    void DecirParadas() {
        for (const TCoche* c : f().SesionActual().ListaCoches)
            for (const TTiemposCarrera& v : c->ListaVueltasCarrera)
                if (v.TiempoParada > 0)
                    Decir("paradas " + c->Nombre + " " + std::to_string(v.Vuelta) + " " +
                          std::to_string(std::lround(v.TiempoParada * rtl::MSecsPerDay)));
        Decir("fin paradas");
    }
    // The garage's row of that driver opens his menu; its expel item asks,
    // and the answer is yes.
    void Expulsar(const std::string& nombre) {
        TPaginaBox* box = GarajeHecho();
        ASSERT_NE(box, nullptr);
        for (int i = 1; i <= 8; ++i) {
            plat::TLabel* fila = box->C<plat::TLabel>("l_NombrePiloto" + std::to_string(i));
            std::string texto = fila ? fila->Caption() : "";
            std::erase(texto, ' ');
            if (texto != nombre) continue;
            Pulsar(*fila);
            ASSERT_NE(F_SubMenu, nullptr);
            ASSERT_TRUE(F_SubMenu->Visible());
            Decir("menu " + nombre);
            auto* expulsar = F_SubMenu->Find<plat::TLabel>("l_expulsar");
            ASSERT_NE(expulsar, nullptr);
            Pulsar(*expulsar);
            return;
        }
        ADD_FAILURE() << "no row of " << nombre;
    }
    // The names the garage's table shows, row by row.
    std::string Filas() {
        std::string r;
        TPaginaBox* box = GarajeHecho();
        for (int i = 1; box && i <= 8; ++i) {
            plat::TLabel* l = box->C<plat::TLabel>("l_NombrePiloto" + std::to_string(i));
            if (!l || !l->Visible()) continue;
            std::string n = l->Caption();
            std::erase(n, ' ');
            r += (r.empty() ? "" : ",") + n;
        }
        return r;
    }
    std::string Coches() {
        std::string r;
        for (const TCoche* c : f().SesionActual().ListaCoches)
            r += (r.empty() ? "" : ",") + c->Nombre + ":" + std::to_string(c->IDCoche) + (c->Local ? "L" : "R") +
                 std::to_string(c->EstadoRedCoche);
        return r;
    }
    std::string Nombres() {
        std::vector<std::string> v = Pilotos();
        std::sort(v.begin(), v.end());
        std::string r;
        for (const std::string& n : v) r += (r.empty() ? "" : ",") + n;
        return r;
    }

    // The chat the garage shows, its lines ("sender: text") joined by " | ".
    std::string ChatGaraje() {
        std::string r;
        for (std::string l : f().ListaChat) {
            if (const size_t marca = l.find('\xAC'); marca != std::string::npos) l.replace(marca, 1, ": ");
            r += (r.empty() ? "" : " | ") + l;
        }
        return r;
    }
    // The circuit the garage names.
    std::string Circuito() {
        TPaginaBox* box = GarajeHecho();
        plat::TLabel* l = box ? box->C<plat::TLabel>("l_Nombre") : nullptr;
        return l ? l->Caption() : std::string();
    }
    // The race tower as it reads (empty out of a race).
    std::string Torre() {
        const SesionCarrera& s = f().SesionActual();
        const bool carrera = s.TipoSesion == SesionCarreraEnCurso || s.TipoSesion == SesionFinalizada;
        return carrera ? TextoTorreCarrera(s.ListaCoches) : "";
    }

    // The garage corner's label of the link in use ("UDP", "TCP").
    std::string Protocolo() {
        auto* l = dynamic_cast<plat::TLabel*>(f().FindComponent("l_TCPUDP"));
        return l ? l->Caption() : std::string();
    }
    // Whether the game's data goes by datagram now (-1 out of a game).
    int Udp() {
        auto* red = dynamic_cast<SesionRed*>(f().SesionJuego.get());
        return red && red->Conexion.Activo ? red->Conexion.DatosPorUDP() : -1;
    }

    // The game's chat lines added since the last call, said one line each.
    void DecirChat() {
        auto* red = dynamic_cast<SesionRed*>(f().SesionJuego.get());
        if (!red) return;
        const PartidaRed& p = red->Partida;
        if (p.ChatAnadidas < chatVisto) chatVisto = 0;
        const uint64_t nuevas = std::min<uint64_t>(p.ChatAnadidas - chatVisto, p.ListaChat.size());
        for (size_t i = p.ListaChat.size() - static_cast<size_t>(nuevas); i < p.ListaChat.size(); ++i) {
            std::string linea = p.ListaChat[i].Texto;
            if (const size_t marca = linea.find('\xAC'); marca != std::string::npos) linea.replace(marca, 1, ": ");
            Decir("chat " + linea);
        }
        chatVisto = p.ChatAnadidas;
    }

    // The circuit's record it holds: "<time> <holder>".
    std::string Record() {
        const TCircuito* c = f().CircuitoDeSesion();
        return c ? FormatoTiempoVuelta(c->TiempoVueltaRapida) + " " + c->AutorVueltaRapida : std::string();
    }
    // The race laps its session's cars completed since the last call, said one line each.
    void DecirVueltas() {
        for (const TCoche* c : f().SesionActual().ListaCoches)
            for (size_t& n = vueltasDichas[c->Nombre]; n < c->ListaVueltasCarrera.size(); ++n)
                Decir("vuelta " + c->Nombre + " " + std::to_string(c->ListaVueltasCarrera[n].Vuelta) + " " +
                      FormatoTiempoVuelta(c->ListaVueltasCarrera[n].TiempoVuelta));
    }

    std::string modo, puerto, guardado, nombre = "PILOTO";
    std::unique_ptr<pruebas::PilotoGuion> guion;
    std::map<uint16_t, bool> teclas;
    double parada = 0;  // the stop his car is making (days)
    std::map<std::string, size_t> vueltasDichas;
    bool raton = false, chat = false, reserva = false, ingles = false, piloto = false, lento = false, renombrado = false;
    bool corta = false, conducir = false;
    uint64_t chatVisto = 0;
    std::unique_ptr<plat::StepClock> pasos;
    size_t dichos = 0;
};

TEST_F(Jugador, Papel) {
    if (modo == "host") Hospedar();
    else Unirse();
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    Decir("listo");
    Decir("regreso " + (dir.path() / kFicheroRegreso).string());
    std::string pagina, pilotos, coches, filas, protocolo, circuito, chatGaraje, torre, record, dialogo = "-";
    // The garage's chat as last told: joined and told again only when its lines change.
    std::vector<std::string> lineasGaraje;
    plat::LineInput entrada;
    int sesion = -1, udp = -1, fase = -1;
    uint32_t esperaHasta = 0, ultimoRaton = 0;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!plat::Application->Terminated()) {
        ASSERT_LT(std::chrono::steady_clock::now(), limite) << "never closed";
        if (conducir) Conducir();
        Fotograma();
        DecirMensajes();
        // Each frame looks at what changed: the page asked once, not once a look.
        const std::string ahora = Pagina();
        if (ahora != pagina) Decir("pagina " + (pagina = ahora));
        const bool enBox = ahora == "ts_Box";
        if (f().SesionActual().TipoSesion != sesion)
            Decir("sesion " + std::to_string(sesion = f().SesionActual().TipoSesion));
        if (f().SesionActual().FaseCarrera != fase)
            Decir("fase " + std::to_string(fase = f().SesionActual().FaseCarrera));
        const std::string esperando = jugador.EnEspera() ? jugador.EnEspera()->Name() : "-";
        if (esperando != dialogo) Decir("dialogo " + (dialogo = esperando));
        if (chat) DecirChat();
        if (raton && jugador.EnEspera() && !jugador.EnEspera()->IsMessageBox() &&
            plat::GetTicks() - ultimoRaton >= 300) {
            ultimoRaton = plat::GetTicks();
            jugador.MoverA(100 + static_cast<int>(ultimoRaton / 300 % 2) * 8, 100);
        }
        if (Nombres() != pilotos) Decir("pilotos " + (pilotos = Nombres()));
        // Which car each name is, whose and in what state: a failed case tells
        // where a driver it expected gone came back from.
        if (Coches() != coches) Decir("coches " + (coches = Coches()));
        if (enBox) {
            if (std::string v = Filas(); v != filas) Decir("filas " + (filas = std::move(v)));
            if (std::string v = Circuito(); v != circuito) Decir("circuito " + (circuito = std::move(v)));
            if (f().ListaChat != lineasGaraje) {
                lineasGaraje = f().ListaChat;
                if (std::string v = ChatGaraje(); v != chatGaraje) Decir("garaje " + (chatGaraje = std::move(v)));
            }
        }
        if (Torre() != torre) Decir("torre " + (torre = Torre()));
        if (Record() != record) Decir("record " + (record = Record()));
        DecirVueltas();
        if (Udp() != udp && (udp = Udp()) >= 0) Decir("udp " + std::to_string(udp));
        if (Protocolo() != protocolo) Decir("protocolo " + (protocolo = Protocolo()));
        // The orders that came on the standard input.
        for (const std::string& orden : entrada.Poll()) {
            if (orden == "esc") Tecla(plat::VK_ESCAPE);
            else if (orden.rfind("pulsar ", 0) == 0) Pulsar(orden.substr(7));
            else if (orden.rfind("expulsar ", 0) == 0) Expulsar(orden.substr(9));
            else if (orden.rfind("esperar ", 0) == 0) esperaHasta = plat::GetTicks() + std::stoul(orden.substr(8));
            else if (orden.rfind("unirse ", 0) == 0) Unirse(orden.substr(7));
            else if (orden.rfind("hospedar ", 0) == 0) Hospedar(orden.substr(9));
            else if (orden == "jugar") PulsarJugar();
            else if (orden == "paradas") DecirParadas();
            else if (orden == "rapida") {
                Pulsar("i_FondoIntro");
                CarreraRapida({.meteoFija = true});
            }
        }
        if (esperaHasta && static_cast<int32_t>(plat::GetTicks() - esperaHasta) >= 0) {
            esperaHasta = 0;
            Decir("esperado");
        }
        // On the test's clock a frame is a step of the test's.
        plat::Delay(pasos ? kPasoMs : 5);
    }
    Decir("cerrado");
}

// ---- The cases: who plays, what happens, and every program closes ----


// The host expels the guest's driver from the garage's driver menu: the
// guest is told, stays in the game without a car, and leaves it and the
// program as a player does. Both programs on the test's clock.
void Expulsado(Mesa& m) {
    Pasos t;
    const std::string puerto = Puerto();
    Proceso& host = t.Jugador(m, "host " + puerto);
    ASSERT_TRUE(t.Dice(host, "listo", kMinuto)) << host.Salida();
    std::string bot;
    t.reloj.PasosHasta([&] { return host.Llego("pilotos ", &bot); }, kMinuto);
    ASSERT_FALSE(bot.empty()) << host.Salida();
    bot = bot.substr(8);  // the host's bot
    Proceso& invitado = t.Jugador(m, "join " + puerto);
    ASSERT_TRUE(t.Dice(invitado, "listo", kMinuto)) << invitado.Salida();
    ASSERT_TRUE(t.Dice(host, "PILOTO", kMinuto)) << host.Salida();
    // Both know the practice runs (the guest hears of it after joining):
    // there a driver who goes is deleted, not kept as out for the results.
    const std::string practicas = "sesion " + std::to_string(SesionPracticas);
    ASSERT_EQ(t.UltimaLinea(host, "sesion ", practicas, kMinuto), practicas) << host.Salida();
    ASSERT_EQ(t.UltimaLinea(invitado, "sesion ", practicas, kMinuto), practicas) << invitado.Salida();
    host.Orden("expulsar PILOTO");
    // The host was asked first, with the driver's name.
    EXPECT_TRUE(t.Dice(host, "mensaje ", kMinuto)) << host.Salida();
    EXPECT_TRUE(t.Dice(host, "PILOTO ?", kMinuto)) << host.Salida();
    ASSERT_TRUE(t.Dice(invitado, "mensaje ", kMinuto)) << invitado.Salida();
    EXPECT_TRUE(t.Dice(invitado, "PILOTO  ha sido expulsado", kMinuto)) << invitado.Salida();
    // Neither garage shows the driver any more; the guest's goes on a
    // second (its blinking reads the player's car).
    EXPECT_EQ(t.UltimaLinea(host, "filas ", "filas " + bot, kMinuto), "filas " + bot) << host.Salida();
    EXPECT_EQ(t.UltimaLinea(invitado, "filas ", "filas " + bot, kMinuto), "filas " + bot) << invitado.Salida();
    const size_t desde = invitado.Salida().size();
    invitado.Orden("esperar 1000");
    ASSERT_TRUE(t.Dice(invitado, "esperado", kMinuto, desde)) << invitado.Salida();
    EXPECT_FALSE(t.Dice(invitado, "pagina ts_intro", 0)) << "a first expulsion leaves the player in the game";
    t.reloj.Soltar(invitado);
    Mesa::CerrarDesdeElGaraje(invitado);
    t.reloj.Soltar(host);
    Mesa::CerrarDesdeElGaraje(host);
}

// The server stops answering (its process stopped): the guest's program
// gives the link up after 35 s of its time, tells the player the session is
// lost and goes back to the intro. On the test's clock, the stopped server
// left out of its steps.
void EnlaceCaido(Mesa& m) {
    Pasos t;
    const uint16_t puerto = plat::net::FreePort();
    Proceso& servidor = m.Servidor(puerto, t.reloj);
    Proceso& invitado = t.Jugador(m, "join " + std::to_string(puerto));
    ASSERT_TRUE(t.Dice(invitado, "listo", kMinuto)) << invitado.Salida() << servidor.Salida();
    ASSERT_TRUE(t.Dice(servidor, "INVITADO", kMinuto)) << servidor.Salida();
    ASSERT_EQ(::kill(servidor.Pid(), SIGSTOP), 0);
    t.reloj.Detener(servidor);
    ASSERT_TRUE(t.Dice(invitado, "mensaje ", kMinuto)) << invitado.Salida();
    EXPECT_TRUE(t.Dice(invitado, "se ha perdido", kMinuto)) << invitado.Salida();
    EXPECT_TRUE(t.Dice(invitado, "pagina ts_intro", kMinuto)) << invitado.Salida();
    ASSERT_EQ(::kill(servidor.Pid(), SIGCONT), 0);
    t.reloj.Soltar(invitado);
    Mesa::CerrarDesdeLaIntro(invitado);
    servidor.Orden("salir");
    t.reloj.Soltar(servidor);
}

// The server's operator closes it: the guest is told the session closed, goes
// back to the intro, and the player closes the program from the menu. On the
// test's clock; the server, once told to close, closes freely.
void ServidorCerrado(Mesa& m) {
    Pasos t;
    const uint16_t puerto = plat::net::FreePort();
    Proceso& servidor = m.Servidor(puerto, t.reloj);
    Proceso& invitado = t.Jugador(m, "join " + std::to_string(puerto));
    ASSERT_TRUE(t.Dice(invitado, "listo", kMinuto)) << invitado.Salida() << servidor.Salida();
    ASSERT_TRUE(t.Dice(servidor, "INVITADO", kMinuto)) << servidor.Salida();
    servidor.Orden("salir");
    t.reloj.Soltar(servidor);
    EXPECT_EQ(servidor.Fin(kEsperaMs), 0) << servidor.Salida();
    ASSERT_TRUE(t.Dice(invitado, "mensaje ", kMinuto)) << invitado.Salida();
    // A dedicated server bears no team name: its session closed.
    EXPECT_TRUE(t.Dice(invitado, "mensaje la sesion se ha cerrado", kMinuto)) << invitado.Salida();
    EXPECT_TRUE(t.Dice(invitado, "pagina ts_intro", kMinuto)) << invitado.Salida();
    t.reloj.Soltar(invitado);
    Mesa::CerrarDesdeLaIntro(invitado);
}

// The race on a dedicated server: its only driver, a client's player,
// still chooses his pit strategy when the grid minute runs out. His dialog
// closes with what he chose, he is on the grid, the lights come and the
// race runs, on his program and on the server (whose console never shows
// the race finishing). The server bears no team name: it is not announced
// to him with a blank for one, while his team is announced on the server.
void EstrategiaHastaLaParrilla(Mesa& m) {
    Pasos t;
    pruebas::RelojProcesos& reloj = t.reloj;
    auto dicho = [&t](Proceso& p, const std::string& parte, int fotogramas, size_t desde = 0) {
        return t.Dice(p, parte, fotogramas, desde);
    };
    const uint16_t puerto = plat::net::FreePort();
    Proceso& servidor = m.Servidor(puerto, reloj);
    Proceso& invitado = m.Jugador("join " + std::to_string(puerto) + " raton chat pasos");
    reloj.Anadir(invitado);
    ASSERT_TRUE(dicho(invitado, "listo", kMinuto)) << invitado.Salida() << servidor.Salida();
    EXPECT_TRUE(dicho(servidor, "cpu: el equipo \"INVITADO\"  se ha unido a la sesion.", kMinuto)) << servidor.Salida();
    servidor.Orden("carrera");
    ASSERT_TRUE(dicho(servidor, "| conectado | Carrera", kMinuto)) << servidor.Salida();
    const std::string carrera = "sesion " + std::to_string(SesionCarreraEnCurso);
    ASSERT_TRUE(reloj.PasosHasta([&] { return Ultima(invitado, "sesion ") == carrera; }, kMinuto, 5))
        << invitado.Salida();
    invitado.Orden("pulsar sb_jugar");
    ASSERT_TRUE(dicho(invitado, "dialogo F_Estrategia", kMinuto)) << invitado.Salida();
    const size_t abierto = invitado.Salida().find("dialogo F_Estrategia");
    // The minute runs out behind the dialog: it closes and he takes the grid.
    EXPECT_TRUE(dicho(invitado, "dialogo -", 2 * kMinuto, abierto)) << invitado.Salida();
    EXPECT_TRUE(dicho(invitado, "pagina ts_pista", kMinuto)) << invitado.Salida();
    EXPECT_TRUE(dicho(invitado, "fase " + std::to_string(FaseSemaforo), kMinuto)) << invitado.Salida() << servidor.Salida();
    EXPECT_TRUE(dicho(invitado, "fase " + std::to_string(FaseConduciendo), kMinuto)) << invitado.Salida();
    const size_t visto = invitado.Salida().size();
    invitado.Orden("esperar 3000");
    ASSERT_TRUE(dicho(invitado, "esperado", kMinuto, visto)) << invitado.Salida();
    EXPECT_EQ(invitado.Salida().find("sesion " + std::to_string(SesionFinalizada)), std::string::npos)
        << invitado.Salida();
    EXPECT_EQ(servidor.Salida().find("| Finalizando"), std::string::npos) << servidor.Salida();
    // His program said the game's chat (the race's notice among it), and
    // no line of it names a team by a blank.
    EXPECT_NE(invitado.Salida().find("\nchat "), std::string::npos) << invitado.Salida();
    EXPECT_EQ(invitado.Salida().find("equipo   se"), std::string::npos) << invitado.Salida();
    servidor.Orden("salir");
    reloj.Soltar(servidor);
    EXPECT_EQ(servidor.Fin(kEsperaMs), 0) << servidor.Salida();
    EXPECT_TRUE(dicho(invitado, "mensaje la sesion se ha cerrado", kMinuto)) << invitado.Salida();
    EXPECT_TRUE(dicho(invitado, "pagina ts_intro", kMinuto)) << invitado.Salida();
    reloj.Soltar(invitado);
    Mesa::CerrarDesdeLaIntro(invitado);
}

// A client's program dies (SIGKILL) and the player starts it again under
// the same name: the host takes him in at once, in the old car's place (no
// refusal for the name), and the old car is gone from the host's list and
// the other client's while the new one drives on both. On the test's
// clock, the dead program left out of its steps and the new one in them.
void MuertoYVuelve(Mesa& m) {
    Pasos t;
    const std::string ph = Puerto(), base = BRAKKON_BASE_DIR;
    Proceso& host = t.Partida(m, {"host", ph, "HOSTA", base, "t", "s1"});
    ASSERT_TRUE(t.reloj.PasosHasta(host, "listo 1", 100));
    Proceso& ana = t.Partida(m, {"join", ph, Puerto(), "ANA", base, "t", "s2"});
    ASSERT_TRUE(t.reloj.PasosHasta(ana, "listo 2", kMinuto));
    Proceso& bea = t.Partida(m, {"join", ph, Puerto(), "BEA", base, "t", "s3"});
    ASSERT_TRUE(t.reloj.PasosHasta(bea, "listo 3", kMinuto));
    auto tresConduciendo = [](const std::map<int, int>& c) {
        return c.size() == 3 && std::all_of(c.begin(), c.end(), [](auto& x) { return x.second == kConduciendo; });
    };
    ASSERT_TRUE(t.Cuando(host, tresConduciendo));
    ASSERT_TRUE(t.Cuando(bea, tresConduciendo));
    ASSERT_EQ(::kill(ana.Pid(), SIGKILL), 0);
    t.reloj.Detener(ana);
    EXPECT_EQ(ana.Fin(kEsperaMs), 128 + SIGKILL);
    Proceso& vuelta = t.Partida(m, {"join", ph, Puerto(), "ANA", base, "t", "s4"});
    const std::string listo = t.reloj.PasosHastaInicio(vuelta, "listo ", kMinuto);
    ASSERT_FALSE(listo.empty()) << vuelta.Salida() << host.Salida();
    // Its number is a new one, or the old one again when the old car went
    // as a car left at once (killed within seconds of coming in): either
    // way three cars, the old one not among them beside the new.
    const int nuevo = std::stoi(listo.substr(6));
    auto sinElViejo = [nuevo](const std::map<int, int>& c) {
        return c.size() == 3 && (nuevo == 2 || !c.count(2)) && c.count(nuevo) && c.at(nuevo) == kConduciendo;
    };
    EXPECT_TRUE(t.Cuando(host, sinElViejo)) << host.Salida();
    EXPECT_TRUE(t.Cuando(bea, sinElViejo)) << bea.Salida();
    EXPECT_TRUE(t.Cuando(vuelta, [nuevo](const std::map<int, int>& c) { return c.size() == 3 && (nuevo == 2 || !c.count(2)); }));
    EXPECT_EQ(host.Salida().find("mismo nombre"), std::string::npos) << host.Salida();
    for (Proceso* p : {&host, &bea, &vuelta}) p->Orden("fin");
}

// A guest's program hangs (stopped, its link open) and the player starts
// his program again at once: the rejoin secret the program kept in his own
// file, which nobody else may read, proves him, and the host takes his
// driver in at once in the hung car's place, with no refusal for the name
// (the network driver, given that file, stands for the program started
// again); then the hung program is killed.
void ColgadoYVuelve(Mesa& m) {
    Pasos t;
    const std::string ph = Puerto(), base = BRAKKON_BASE_DIR;
    Proceso& host = t.Partida(m, {"host", ph, "HOSTA", base, "t", "s1"});
    ASSERT_TRUE(t.reloj.PasosHasta(host, "listo 1", 100));
    Proceso& invitado = t.Jugador(m, "join " + ph);
    ASSERT_TRUE(t.Dice(invitado, "listo", kMinuto)) << invitado.Salida();
    std::string regreso;
    t.reloj.PasosHasta([&] { return invitado.Llego("regreso ", &regreso); }, kMinuto);
    ASSERT_GT(regreso.size(), 8u) << invitado.Salida();
    const fs::path fichero = regreso.substr(8);
    ASSERT_TRUE(fs::exists(fichero)) << invitado.Salida();
    EXPECT_EQ(fs::status(fichero).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    ASSERT_TRUE(t.Cuando(host, [](const std::map<int, int>& c) { return c.size() == 2; })) << host.Salida();
    ASSERT_EQ(::kill(invitado.Pid(), SIGSTOP), 0);
    t.reloj.Detener(invitado);
    Proceso& vuelta = t.Partida(m, {"join", ph, Puerto(), "PILOTO", base, "t", "s2", "k" + fichero.string()});
    const std::string listo = t.reloj.PasosHastaInicio(vuelta, "listo ", kMinuto);
    ASSERT_FALSE(listo.empty()) << vuelta.Salida() << host.Salida();
    // Two cars on the host, the new one driving; no clash of names.
    const int nuevo = std::stoi(listo.substr(6));
    EXPECT_TRUE(t.Cuando(host, [nuevo](const std::map<int, int>& c) {
        return c.size() == 2 && c.count(nuevo) && c.at(nuevo) == kConduciendo;
    })) << host.Salida();
    EXPECT_EQ(host.Salida().find("mismo nombre"), std::string::npos) << host.Salida();
    ::kill(invitado.Pid(), SIGKILL);
    EXPECT_EQ(invitado.Fin(kEsperaMs), 128 + SIGKILL);
    for (Proceso* p : {&host, &vuelta}) p->Orden("fin");
}

// A guest's program dies (SIGKILL) on a dedicated server and the player
// starts it again at once, before the server has given the dead link up:
// its link was closed from its end, so his driver takes his place again
// from the roster (no box saying the name is taken), and the team he comes
// back as has him as its driver on the server too.
void InvitadoMuertoYVuelve(Mesa& m) {
    Pasos t;
    const uint16_t puerto = plat::net::FreePort();
    Proceso& servidor = m.Servidor(puerto, t.reloj);
    Proceso& invitado = t.Jugador(m, "join " + std::to_string(puerto));
    ASSERT_TRUE(t.Dice(invitado, "listo", kMinuto)) << invitado.Salida() << servidor.Salida();
    ASSERT_TRUE(t.Dice(servidor, "jugador \"PILOTO\"", kMinuto)) << servidor.Salida();
    // Long enough in the game that his car is no car left at once.
    const size_t desde = invitado.Salida().size();
    invitado.Orden("esperar 12000");
    ASSERT_TRUE(t.Dice(invitado, "esperado", kMinuto, desde)) << invitado.Salida();
    ASSERT_EQ(::kill(invitado.Pid(), SIGKILL), 0);
    t.reloj.Detener(invitado);
    EXPECT_EQ(invitado.Fin(kEsperaMs), 128 + SIGKILL);
    Proceso& vuelta = t.Jugador(m, "join " + std::to_string(puerto));
    ASSERT_TRUE(t.Dice(vuelta, "listo", kMinuto)) << vuelta.Salida() << servidor.Salida();
    // Its own driver is in its game: a car of its own, the only PILOTO.
    auto suyo = [&] {
        const std::string c = Ultima(vuelta, "coches ") + ",";
        const size_t k = c.find("PILOTO:");
        if (k == std::string::npos || c.find("PILOTO:", k + 1) != std::string::npos) return false;
        const std::string este = c.substr(k + 7, c.find(',', k) - k - 7);  // number, L or R, state
        return este.find('L') != std::string::npos;
    };
    EXPECT_TRUE(t.reloj.PasosHasta(suyo, kMinuto, 5)) << vuelta.Salida();
    EXPECT_EQ(vuelta.Salida().find("ya hay un jugador"), std::string::npos) << vuelta.Salida();
    // The server took the new car in place of the old one: its driver
    // joined twice, and no clash of names was seen.
    auto uniones = [&] {
        const std::string s = servidor.Salida(), frase = "jugador \"PILOTO\"  se ha unido a la partida";
        int n = 0;
        for (size_t k = s.find(frase); k != std::string::npos; k = s.find(frase, k + 1)) ++n;
        return n;
    };
    EXPECT_TRUE(t.reloj.PasosHasta([&] { return uniones() == 2; }, kMinuto, 5)) << servidor.Salida();
    EXPECT_EQ(servidor.Salida().find("mismo nombre"), std::string::npos) << servidor.Salida();
    t.reloj.Soltar(vuelta);
    Mesa::CerrarDesdeElGaraje(vuelta);
    servidor.Orden("salir");
    t.reloj.Soltar(servidor);
}

// A second player joins under the name of a player who still plays: the
// server refuses him, he is told the name is taken, and the first player
// keeps his car on every program.
void HomonimoDeUnJugadorVivo(Mesa& m) {
    Pasos t;
    const uint16_t puerto = plat::net::FreePort();
    Proceso& servidor = m.Servidor(puerto, t.reloj);
    Proceso& primero = t.Jugador(m, "join " + std::to_string(puerto));
    ASSERT_TRUE(t.Dice(primero, "listo", kMinuto)) << primero.Salida() << servidor.Salida();
    ASSERT_TRUE(t.Dice(servidor, "jugador \"PILOTO\"", kMinuto)) << servidor.Salida();
    Proceso& segundo = t.Jugador(m, "join " + std::to_string(puerto));
    ASSERT_TRUE(t.Dice(segundo, "mensaje en la partida ya hay un jugador con el nombre PILOTO.", kMinuto))
        << segundo.Salida();
    EXPECT_TRUE(t.Dice(servidor, "mismo nombre", kMinuto)) << servidor.Salida();
    // The first player's car is still his, and the second program shows it
    // as another program's car.
    const size_t desde = primero.Salida().size();
    primero.Orden("esperar 2000");
    ASSERT_TRUE(t.Dice(primero, "esperado", kMinuto, desde)) << primero.Salida();
    EXPECT_EQ(primero.Salida().find("PILOTO  ha"), std::string::npos) << primero.Salida();
    EXPECT_TRUE(t.reloj.PasosHasta(
        [&] {
            const std::string ultima = Ultima(segundo, "coches ") + ",";
            const size_t k = ultima.find("PILOTO:");
            return k != std::string::npos && ultima.substr(k, ultima.find(',', k) - k).find('R') != std::string::npos;
        },
        kMinuto, 5))
        << segundo.Salida();
    t.reloj.Soltar(segundo);
    Mesa::CerrarDesdeElGaraje(segundo);
    t.reloj.Soltar(primero);
    Mesa::CerrarDesdeElGaraje(primero);
    servidor.Orden("salir");
    t.reloj.Soltar(servidor);
}

// A host and two clients racing on the test's clock, ANA keeping her
// rejoin secret in a file of her own: once ANA drives in the race, her
// program can be killed and started again with that secret.
struct TresEnCarrera {
    Pasos t;
    testsupport::TempDir llaves;
    const std::string ph = Puerto(), base = BRAKKON_BASE_DIR;
    const std::string llavero = "k" + (llaves.path() / "Regreso.ini").string();
    Proceso* host = nullptr;
    Proceso* ana = nullptr;
    Proceso* bea = nullptr;

    void Empezar(Mesa& m) {
        host = &t.Partida(m, {"host", ph, "HOSTA", base, "t", "s1", "p1", "q1", "g1", "f2", "v5"});
        ASSERT_TRUE(t.reloj.PasosHasta(*host, "listo 1", 100));
        ana = &t.Partida(m, {"join", ph, Puerto(), "ANA", base, "t", "s2", llavero});
        ASSERT_TRUE(t.reloj.PasosHasta(*ana, "listo 2", kMinuto));
        bea = &t.Partida(m, {"join", ph, Puerto(), "BEA", base, "t", "s3"});
        ASSERT_TRUE(t.reloj.PasosHasta(*bea, "listo 3", kMinuto));
        ASSERT_TRUE(t.Dice(*ana, "sesion 4 fase 3", 8 * kMinuto)) << ana->Salida();
    }
    // ANA's program killed and started again at once: the new program.
    Proceso& MatarYVolver(Mesa& m) {
        EXPECT_EQ(::kill(ana->Pid(), SIGKILL), 0);
        t.reloj.Detener(*ana);
        EXPECT_EQ(ana->Fin(kEsperaMs), 128 + SIGKILL);
        return t.Partida(m, {"join", ph, Puerto(), "ANA", base, "t", "s4", llavero});
    }
};

// In the race, a client's program dies and its player starts it again at
// once with the rejoin secret it kept, before the host has given the dead
// link up: the host lets him back in a new car and keeps the old one as
// out; the other client takes the new car in too (it kept the old one as
// out, and refused the newcomer for its name), and both race on.
void MuertoYVuelveEnCarrera(Mesa& m) {
    TresEnCarrera c;
    c.Empezar(m);
    if (::testing::Test::HasFatalFailure()) return;
    Proceso& host = *c.host;
    Proceso& bea = *c.bea;
    Proceso& vuelta = c.MatarYVolver(m);
    const std::string listo = c.t.reloj.PasosHastaInicio(vuelta, "listo ", kMinuto);
    ASSERT_FALSE(listo.empty()) << vuelta.Salida() << host.Salida();
    const int nuevo = std::stoi(listo.substr(6));
    // BEA has the new car driving beside its own and the host's.
    EXPECT_TRUE(c.t.Cuando(bea, [nuevo](const std::map<int, int>& coches) {
        return coches.count(nuevo) && coches.at(nuevo) == kConduciendo && coches.count(1) && coches.count(3);
    })) << bea.Salida();
    EXPECT_EQ(bea.Salida().find("mismo nombre"), std::string::npos) << bea.Salida();
    EXPECT_EQ(host.Salida().find("mismo nombre"), std::string::npos) << host.Salida();
    for (Proceso* p : {&host, &bea, &vuelta}) p->Orden("fin");
}

// In the race, a client's program dies and its player starts it again at
// once with the rejoin secret it kept: its data goes by datagram again, as
// it did before the crash and as the other client's still does.
void MuertoYVuelveEnCarreraConDatagramas(Mesa& m) {
    TresEnCarrera c;
    c.Empezar(m);
    if (::testing::Test::HasFatalFailure()) return;
    Proceso& host = *c.host;
    Proceso& bea = *c.bea;
    ASSERT_EQ(c.t.UltimaLinea(*c.ana, "udp ", "udp 1", kMinuto), "udp 1") << c.ana->Salida() << host.Salida();
    Proceso& vuelta = c.MatarYVolver(m);
    ASSERT_FALSE(c.t.reloj.PasosHastaInicio(vuelta, "listo ", kMinuto).empty()) << vuelta.Salida() << host.Salida();
    EXPECT_EQ(c.t.UltimaLinea(vuelta, "udp ", "udp 1", kMinuto), "udp 1") << vuelta.Salida() << host.Salida();
    EXPECT_EQ(c.t.UltimaLinea(bea, "udp ", "udp 1", kMinuto), "udp 1") << bea.Salida();
    for (Proceso* p : {&host, &bea, &vuelta}) p->Orden("fin");
}

// The same with the player's whole program: the garage's corner says
// "UDP" once his first join goes by datagram; in the race his program dies
// and he starts it again at once from his own folder, with the rejoin
// secret it kept: back in the garage while the race runs (no page shown
// anew, no race screen left), his data goes by datagram again and the
// corner says so, not the "TCP" of the moment he joined. On the test's clock.
void ProgramaMuertoEnCarreraConDatagramas(Mesa& m) {
    Pasos t;
    const std::string ph = Puerto(), base = BRAKKON_BASE_DIR;
    // Once its data goes by datagram, the corner says so within a moment of
    // its clock (the session going on is no moment to wait for).
    auto rotuloSigue = [&t](Proceso& p) {
        ASSERT_EQ(t.UltimaLinea(p, "udp ", "udp 1", kMinuto), "udp 1") << p.Salida();
        const size_t ordenes = p.Salida().size();
        p.Orden("esperar 1000");
        ASSERT_TRUE(t.Dice(p, "esperado", kMinuto, ordenes)) << p.Salida();
        EXPECT_EQ(Ultima(p, "protocolo "), "protocolo UDP") << p.Salida();
    };
    Proceso& host = t.Partida(m, {"host", ph, "HOSTA", base, "t", "s1", "p1", "q1", "g1", "f2", "v5"});
    ASSERT_TRUE(t.reloj.PasosHasta(host, "listo 1", 100));
    std::string regreso;
    Proceso& invitado = t.Invitado(m, ph, regreso);
    ASSERT_FALSE(regreso.empty()) << invitado.Salida();
    rotuloSigue(invitado);
    const std::string carrera = "sesion " + std::to_string(SesionCarreraEnCurso);
    ASSERT_EQ(t.UltimaLinea(invitado, "sesion ", carrera, 8 * kMinuto), carrera) << invitado.Salida();
    ASSERT_EQ(Ultima(invitado, "udp "), "udp 1") << invitado.Salida() << host.Salida();
    ASSERT_EQ(::kill(invitado.Pid(), SIGKILL), 0);
    t.reloj.Detener(invitado);
    EXPECT_EQ(invitado.Fin(kEsperaMs), 128 + SIGKILL);
    Proceso& vuelta = t.Jugador(m, "join " + ph + " guardado" + regreso);
    ASSERT_TRUE(t.Dice(vuelta, "listo", kMinuto)) << vuelta.Salida() << host.Salida();
    rotuloSigue(vuelta);
    t.reloj.Soltar(vuelta);
    Mesa::CerrarDesdeElGaraje(vuelta);
    host.Orden("fin");
}


// A guest's whole program dies in a session of the weekend (qualifying or
// the race); once the host has given his link up (his car out, what it ran
// kept) he starts it again with his rejoin secret, and his program takes
// his old car over from the host's list of cars as the players page goes
// on: the host hears of it and hands it to him. At the flag the report his
// program writes is, byte for byte, the host's and a plain client's (a
// brakkon-partida that raced throughout): every car's rows once, his own as
// the host has it, no second row nor a dead car of his; its heading the
// race's own, the day the host saw it finish and the circuit's name on the
// host. The programs' own settings (the web site, the anthems' volume) are
// alike here. On the test's clock. `opciones`: the host's weekend;
// `sesion`: the session his program dies in.
void MuertoYVuelveTrasCaer(Mesa& m, const std::vector<std::string>& opciones, int sesion) {
    Pasos t;
    const std::string ph = Puerto(), base = BRAKKON_BASE_DIR;
    std::vector<std::string> args = {"host", ph, "HOSTA", base, "t", "s1"};
    args.insert(args.end(), opciones.begin(), opciones.end());
    Proceso& host = t.Partida(m, args);
    ASSERT_TRUE(t.reloj.PasosHasta(host, "listo 1", 100));
    std::string regreso;
    Proceso& invitado = t.Invitado(m, ph, regreso);
    ASSERT_FALSE(regreso.empty()) << invitado.Salida();
    Proceso& bea = t.Partida(m, {"join", ph, Puerto(), "BEA", base, "t", "s3"});
    ASSERT_FALSE(t.reloj.PasosHastaInicio(bea, "listo ", kMinuto).empty()) << bea.Salida();
    const std::string enSesion = "sesion " + std::to_string(sesion);
    ASSERT_EQ(t.UltimaLinea(invitado, "sesion ", enSesion, 8 * kMinuto), enSesion) << invitado.Salida();
    // In the session long enough that his car is no car left at once: the
    // session keeps it out when his link goes.
    ASSERT_TRUE(t.reloj.Pasos(15 * kSegundo));
    ASSERT_EQ(::kill(invitado.Pid(), SIGKILL), 0);
    t.reloj.Detener(invitado);
    EXPECT_EQ(invitado.Fin(kEsperaMs), 128 + SIGKILL);
    ASSERT_TRUE(t.Dice(host, "caido de la sesion", 2 * kMinuto)) << host.Salida();
    // His copy of the circuit names it otherwise: the report names it as the host does.
    Proceso& vuelta = t.Jugador(m, "join " + ph + " renombrado guardado" + regreso);
    ASSERT_TRUE(t.Dice(vuelta, "listo", kMinuto)) << vuelta.Salida() << host.Salida();
    std::string suyo;
    t.reloj.PasosHasta([&] { return vuelta.Llego("regreso ", &suyo); }, kMinuto);
    ASSERT_GT(suyo.size(), 8u) << vuelta.Salida();
    const fs::path resultados = fs::path(suyo.substr(8)).parent_path() / "Resultados";
    auto escrito = [&] { return InformeEscrito(resultados); };
    ASSERT_TRUE(t.reloj.PasosHasta([&] { return !escrito().empty(); }, 12 * kMinuto, kSegundo)) << vuelta.Salida();
    // The runners tell their reports line by line.
    const std::string suyas = Leido(escrito()), delHost = InformeEntero(InformeDe(host)),
                      deBea = InformeEntero(InformeDe(bea));
    EXPECT_EQ(suyas.size(), delHost.size());
    EXPECT_TRUE(suyas == delHost) << "host, then his program, " << Diferencia(delHost, suyas);
    EXPECT_TRUE(deBea == delHost) << "host, then BEA, " << Diferencia(delHost, deBea);
    // The race's own heading: the circuit and the day it finished, and the
    // file named by that minute.
    EXPECT_NE(suyas.find("&nbsp;&nbsp;Brakkon Ring "), std::string::npos) << suyas.substr(0, 200);
    EXPECT_EQ(escrito().filename().string().rfind("Brakkon Ring ", 0), 0u) << escrito();
    EXPECT_EQ(LineasInforme(suyas).size(), LineasInforme(delHost).size());
    t.reloj.Soltar(vuelta);
    Mesa::CerrarDesdeElGaraje(vuelta);
    for (Proceso* p : {&host, &bea}) p->Orden("fin");
}

// In the race's grid time, before the lights, a client's program dies and
// its player starts it again at once: back before the lights, his driver
// takes his place on the grid, the lights start for everybody, and the race
// is run, not ended after the grid. On the test's stepped clock, so that
// the death and the return fall in the grid time however loaded the
// machine; the clients are persons who take the grid and stand there.
void MuertoYVuelveEnParrilla(Mesa& m) {
    const std::string ph = Puerto(), base = BRAKKON_BASE_DIR;
    Proceso& host = m.Partida({"host", ph, "HOSTA", base, "t", "s1", "p1", "q1", "g2", "f1", "v2"});
    pruebas::RelojProcesos reloj({&host}, kPasoMs);
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
    auto cliente = [&](const char* nombre, const char* semilla) -> Proceso& {
        Proceso& p = m.Partida({"join", ph, Puerto(), nombre, base, "t", semilla, "h"});
        reloj.Anadir(p);
        return p;
    };
    Proceso& ana = cliente("ANA", "s2");
    ASSERT_TRUE(reloj.PasosHasta(ana, "listo 2", kMinuto));
    Proceso& bea = cliente("BEA", "s3");
    ASSERT_TRUE(reloj.PasosHasta(bea, "listo 3", kMinuto));
    // The race is set and its lights are not on yet.
    ASSERT_TRUE(reloj.PasosHasta(ana, "sesion 4 fase 0", 8 * kMinuto)) << ana.Salida();
    ASSERT_EQ(bea.Salida().find("sesion 4 fase 2"), std::string::npos) << bea.Salida();
    ASSERT_EQ(::kill(ana.Pid(), SIGKILL), 0);
    reloj.Detener(ana);
    EXPECT_EQ(ana.Fin(kEsperaMs), 128 + SIGKILL);
    Proceso& vuelta = cliente("ANA", "s4");
    ASSERT_FALSE(reloj.PasosHastaInicio(vuelta, "listo ", kMinuto).empty()) << vuelta.Salida() << host.Salida();
    // Back in the race before its lights: he sees them come on and go out
    // like the others, and the race runs on.
    auto dicho = [&](Proceso& p, const std::string& parte, int fotogramas) {
        return reloj.PasosHasta([&] { return p.Salida().find(parte) != std::string::npos; }, fotogramas);
    };
    EXPECT_TRUE(dicho(vuelta, "sesion 4 fase 2", 4 * kMinuto)) << vuelta.Salida() << host.Salida();
    for (Proceso* p : {&vuelta, &bea, &host}) EXPECT_TRUE(dicho(*p, "sesion 4 fase 3", kMinuto)) << p->Salida();
    reloj.Pasos(kMinuto / 3);
    for (Proceso* p : {&host, &bea, &vuelta}) {
        EXPECT_EQ(p->Salida().find("sesion 5"), std::string::npos) << p->Salida();
        p->Orden("fin");
    }
}

// With host migration on, the host's program dies in the race: its backup
// (a client that offered itself) takes over after about 30 s of silence,
// the other client follows it, and both race on to the flag. The programs
// run on the test's clock, stepped frame by frame: the host dies as the
// race starts (on its backup's own word), however loaded the machine; the
// weekend's minute of practice and of qualifying, the grid, the silence and
// two laps are frames, not waits. `ana_`, `bea_`: the clients' arguments
// after their names.
void Migracion(Mesa& m, const std::vector<std::string>& ana_, const std::vector<std::string>& bea_) {
    const std::string ph = Puerto(), base = BRAKKON_BASE_DIR;
    Proceso& host = m.Partida({"host", ph, "HOSTA", base, "t", "s1", "p1", "q1", "g1", "f1", "v2"});
    pruebas::RelojProcesos reloj({&host}, kPasoMs);
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
    auto cliente = [&](const char* nombre, const std::vector<std::string>& resto) -> Proceso& {
        std::vector<std::string> args = {"join", ph, Puerto(), nombre};
        args.insert(args.end(), resto.begin(), resto.end());
        return m.Partida(args);
    };
    // Both programs start at once, so that their starts (without a base
    // folder, the making of the sample circuit) go side by side; a client
    // on the test's clock connects only at its first step, so BEA still
    // comes after ANA.
    Proceso& ana = cliente("ANA", ana_);
    Proceso& bea = cliente("BEA", bea_);
    reloj.Anadir(ana);
    ASSERT_TRUE(reloj.PasosHasta(ana, "listo 2", kMinuto));
    reloj.Anadir(bea);
    ASSERT_TRUE(reloj.PasosHasta(bea, "listo 3", kMinuto));
    ASSERT_TRUE(reloj.PasosHasta(ana, "sesion 4 fase 3", 8 * kMinuto)) << ana.Salida();
    ASSERT_EQ(::kill(host.Pid(), SIGKILL), 0);
    reloj.Detener(host);
    EXPECT_EQ(host.Fin(kEsperaMs), 128 + SIGKILL);
    // ANA says it hosts now; BEA names it.
    auto dicho = [&](Proceso& p, const std::string& parte, int fotogramas) {
        return reloj.PasosHasta([&] { return p.Salida().find(parte) != std::string::npos; }, fotogramas);
    };
    EXPECT_TRUE(dicho(ana, "pasa a ser el servidor", 2 * kMinuto)) << ana.Salida();
    EXPECT_TRUE(dicho(bea, "\"ANA\"  pasa a ser el servidor", kMinuto)) << bea.Salida();
    EXPECT_TRUE(dicho(ana, "sesion 5 ", 10 * kMinuto)) << ana.Salida();
    EXPECT_TRUE(dicho(bea, "sesion 5 ", kMinuto)) << bea.Salida();
    for (Proceso* p : {&ana, &bea}) p->Orden("fin");
}

void MigracionHastaLaBandera(Mesa& m) {
    const std::string base = BRAKKON_BASE_DIR;
    Migracion(m, {base, "t", "s2", "m"}, {base, "t", "s3"});
}

// Both clients offer themselves, their options right after their names (no
// base folder: each makes the sample circuit for itself): the first is the
// backup, and the race goes on as above.
void MigracionSinCarpeta(Mesa& m) { Migracion(m, {"t", "s2", "m"}, {"t", "s3", "m"}); }

// The dedicated server of a listed game dies; its guest, who joined it by
// its address and offered himself as the backup host, takes the game over:
// the web list loses the dead server's row and lists the game under its
// new host (the guest's team), with the comment the server gave it, within
// a couple of minutes of its clock, and his leaving the game later takes it
// off the list.
void MigracionListada(Mesa& m) {
    Pasos t;
    testsupport::ServicioLocal servicio;
    plat::HttpWorkers trabajadores;
    // The list as the lobby reads it: "<address> <host> | <comment>" a game.
    auto lista = [&] {
        TClienteWeb c;
        c.URLBase = servicio.URL();
        c.Trabajadores = &trabajadores;
        c.ProcesarMensajes = nullptr;
        std::vector<std::string> r;
        for (const TPartidaOnline& g :
             LeerListaPartidas(c.Pedir(TPeticionWeb::LeerPartidas, {{"VerZVK", "112"}, {"Lng", "es"}, {"SVer", "C"}, {"idp", "1"}}))
                 .Partidas)
            r.push_back(g.DireccionIP + " " + g.Servidor + " | " + g.Comentario);
        return r;
    };
    auto texto = [](const std::vector<std::string>& v) {
        std::string r;
        for (const std::string& l : v) r += l + "\n";
        return r;
    };
    const uint16_t puerto = plat::net::FreePort();
    const std::string filaServidor = "127.0.0.1:" + std::to_string(puerto) + " ";
    Proceso& servidor = m.Servidor(puerto, t.reloj, servicio.URL(), "Partida de ALFA");
    const std::string comentario = " | Partida de ALFA";
    auto conComentario = [&](const std::string& fila) {
        return fila.size() > comentario.size() && fila.compare(fila.size() - comentario.size(), std::string::npos, comentario) == 0;
    };
    ASSERT_TRUE(t.reloj.PasosHasta(
        [&] { return lista().size() == 1 && lista()[0].rfind(filaServidor, 0) == 0 && conComentario(lista()[0]); }, kMinuto, 10))
        << texto(lista()) << servidor.Salida();
    Proceso& invitado = t.Jugador(m, "join " + std::to_string(puerto) + " reserva web" + servicio.URL());
    ASSERT_TRUE(t.Dice(invitado, "listo", kMinuto)) << invitado.Salida() << servidor.Salida();
    ASSERT_TRUE(t.Dice(servidor, "INVITADO", kMinuto)) << servidor.Salida();
    // The guest learns it is the backup host.
    ASSERT_TRUE(t.reloj.Pasos(2 * kSegundo));
    ASSERT_EQ(::kill(servidor.Pid(), SIGKILL), 0);
    t.reloj.Detener(servidor);
    EXPECT_EQ(servidor.Fin(kEsperaMs), 128 + SIGKILL);
    std::vector<std::string> ahora;
    EXPECT_TRUE(t.reloj.PasosHasta(
        [&] {
            ahora = lista();
            return ahora.size() == 1 && ahora[0].rfind(filaServidor, 0) != 0 && ahora[0].find(" INVITADO") != std::string::npos;
        },
        2 * kMinuto, 10))
        << texto(ahora) << invitado.Salida();
    EXPECT_TRUE(ahora.size() == 1 && conComentario(ahora[0])) << texto(ahora);
    t.reloj.Soltar(invitado);
    Mesa::CerrarDesdeElGaraje(invitado);
    EXPECT_TRUE(lista().empty()) << texto(lista());
}

// After a game: the player's program left it (its own "salir", the
// dedicated server closed and started again on its port, or the host's
// program left) and he goes on to the next game (joined, offline or hosted)
// without starting his program again: the garage names the circuit, as it
// did in the first game, and "jugar" puts him on the track, driving. No
// race ran in either game: his program's "Resultados" holds no report (none
// opened by itself as he joined). With `enPista` he drives when the first
// game ends. All on the test's clock.
enum class FinPartida { Salir, ServidorReiniciado, AnfitrionSale };
enum class Siguiente { Unirse, Offline, Hospedar };

// The results reports in the folder of the player whose rejoin file is at `regreso`.
std::vector<std::string> Informes(const std::string& regreso) {
    std::vector<std::string> r;
    std::error_code e;
    for (const auto& f : fs::directory_iterator(fs::path(regreso).parent_path() / "Resultados", e))
        if (f.path().extension() == ".html") r.push_back(f.path().filename().string());
    return r;
}

void DespuesDeUnaPartida(Mesa& m, FinPartida fin, Siguiente siguiente, bool enPista = false) {
    Pasos t;
    const std::string base = BRAKKON_BASE_DIR;
    const uint16_t puerto = plat::net::FreePort();
    const bool anfitrion = fin == FinPartida::AnfitrionSale;
    Proceso* host = anfitrion ? &t.Partida(m, {"host", std::to_string(puerto), "HOSTA", base, "t", "s1"})
                              : &m.Servidor(puerto, t.reloj);
    if (anfitrion) {
        ASSERT_TRUE(t.reloj.PasosHasta(*host, "listo 1", 100)) << host->Salida();
    }
    Proceso& invitado = t.Jugador(m, "join " + std::to_string(puerto));
    ASSERT_TRUE(t.Dice(invitado, "listo", kMinuto)) << invitado.Salida() << host->Salida();
    std::string circuito;
    t.reloj.PasosHasta([&] { return invitado.Llego("circuito ", &circuito); }, kMinuto);
    ASSERT_NE(circuito, "") << invitado.Salida();
    ASSERT_EQ(circuito.find("circuito no existente"), std::string::npos) << invitado.Salida();
    const std::string regreso = Ultima(invitado, "regreso ").substr(8);
    size_t desde = invitado.Salida().size();
    if (enPista) {
        invitado.Orden("pulsar sb_jugar");
        ASSERT_TRUE(t.Dice(invitado, "fase " + std::to_string(FaseConduciendo), kMinuto, desde)) << invitado.Salida();
    }
    // The first game ends for him.
    desde = invitado.Salida().size();
    switch (fin) {
        case FinPartida::Salir: invitado.Orden("pulsar sb_salir"); break;
        case FinPartida::ServidorReiniciado:
            host->Orden("salir");
            t.reloj.Soltar(*host);
            EXPECT_EQ(host->Fin(kEsperaMs), 0) << host->Salida();
            ASSERT_TRUE(t.Dice(invitado, "mensaje la sesion se ha cerrado", kMinuto, desde)) << invitado.Salida();
            host = &m.Servidor(puerto, t.reloj);
            break;
        case FinPartida::AnfitrionSale:
            host->Orden("salir");
            t.reloj.Soltar(*host);
            EXPECT_EQ(host->Fin(kEsperaMs), 0) << host->Salida();
            ASSERT_TRUE(t.Dice(invitado, "ha dejado la sesion", kMinuto, desde)) << invitado.Salida();
            break;
    }
    ASSERT_TRUE(t.Dice(invitado, "pagina ts_intro", kMinuto, desde)) << invitado.Salida();
    // The next one.
    desde = invitado.Salida().size();
    Proceso* otroHost = nullptr;
    switch (siguiente) {
        case Siguiente::Unirse:
            if (anfitrion) {
                const uint16_t otro = plat::net::FreePort();
                otroHost = &t.Partida(m, {"host", std::to_string(otro), "HOSTB", base, "t", "s2"});
                ASSERT_TRUE(t.reloj.PasosHasta(*otroHost, "listo 1", 100)) << otroHost->Salida();
                invitado.Orden("unirse " + std::to_string(otro));
            } else {
                invitado.Orden("unirse " + std::to_string(puerto));
            }
            break;
        case Siguiente::Offline: invitado.Orden("rapida"); break;
        case Siguiente::Hospedar: invitado.Orden("hospedar " + std::to_string(plat::net::FreePort())); break;
    }
    ASSERT_TRUE(t.Dice(invitado, "pagina ts_Box", kMinuto, desde)) << invitado.Salida();
    EXPECT_EQ(t.UltimaLinea(invitado, "circuito ", circuito, kMinuto), circuito) << invitado.Salida();
    // Its chat is the new game's, none of the first game's lines (his own
    // leave among them) before it: hosted or offline, it starts with the
    // weekend's first session.
    const std::string chat = Ultima(invitado, "garaje ");
    EXPECT_EQ(chat.find("ha dejado la partida"), std::string::npos) << chat;
    if (siguiente != Siguiente::Unirse) {
        EXPECT_EQ(chat.rfind("garaje cpu: empieza la sesion de practicas.", 0), 0u) << chat;
    }
    desde = invitado.Salida().size();
    invitado.Orden("pulsar sb_jugar");
    EXPECT_TRUE(t.Dice(invitado, "pagina ts_pista", kMinuto, desde)) << invitado.Salida();
    EXPECT_TRUE(t.Dice(invitado, "fase " + std::to_string(FaseConduciendo), kMinuto, desde)) << invitado.Salida();
    EXPECT_EQ(invitado.Salida().find("mensaje no hay ningun circuito", desde), std::string::npos) << invitado.Salida();
    desde = invitado.Salida().size();
    invitado.Orden("esc");
    ASSERT_TRUE(t.Dice(invitado, "pagina ts_Box", kMinuto, desde)) << invitado.Salida();
    EXPECT_EQ(Informes(regreso), std::vector<std::string>{}) << invitado.Salida();
    t.reloj.Soltar(invitado);
    Mesa::CerrarDesdeElGaraje(invitado);
    for (Proceso* p : {host, otroHost}) {
        if (!p || !p->Vivo()) continue;
        p->Orden(anfitrion ? "fin" : "salir");
        t.reloj.Soltar(*p);
    }
}

// The chat line a program said whose first entry starts with `inicio`: its
// entries ("chat <sender>: <text>", then "chat : <text>" each).
std::vector<std::string> LineaDelChat(Proceso& p, const std::string& inicio) {
    std::istringstream in(p.Salida());
    std::vector<std::string> r;
    for (std::string l; std::getline(in, l);) {
        if (r.empty() && l.rfind("chat " + inicio, 0) == 0) r.push_back(l.substr(5));
        else if (!r.empty() && l.rfind("chat : ", 0) == 0) r.push_back(l.substr(7));
        else if (!r.empty() && l.rfind("chat ", 0) == 0) break;
    }
    return r;
}

// The game is full: the host's driver and its bot hold its two places.
// The player who joins reads, in his language, that he found it full (no
// "disconnected by problems", in a box or in the chat), and is back on the
// connection page, where games are chosen; the host's game goes on. The
// reason comes first: the connection page's own word as it opens (here a
// games server out of reach) follows it and does not stand for it. His
// program's English lines in the chat were not cut inside a word.
void LlenaEnIngles(Mesa& m) {
    Pasos t;
    const std::string ph = Puerto();
    Proceso& host = t.Partida(m, {"host", ph, "HOSTA", BRAKKON_BASE_DIR, "t", "s1", "j2", "b1"});
    ASSERT_TRUE(t.reloj.PasosHasta(host, "listo 1", 100)) << host.Salida();
    Proceso& invitado = t.Jugador(m, "join " + ph + " english chat");
    ASSERT_TRUE(t.Dice(invitado, "listo", kMinuto)) << invitado.Salida() << host.Salida();
    const size_t desde = invitado.Salida().find("listo");
    // (The box shows its text in lower case.)
    const std::string lleno = "mensaje player PILOTO  tries to join, but there are already 2  players.";
    EXPECT_TRUE(t.Dice(invitado, lleno, kMinuto, desde)) << invitado.Salida();
    EXPECT_TRUE(t.Dice(invitado, "pagina ts_conexion", kMinuto, desde)) << invitado.Salida();
    const size_t razon = invitado.Salida().find(lleno, desde);
    ASSERT_NE(razon, std::string::npos) << invitado.Salida();
    EXPECT_TRUE(t.Dice(invitado, "mensaje cannot reach the games server.", kMinuto, razon)) << invitado.Salida();
    EXPECT_EQ(invitado.Salida().find("problems"), std::string::npos) << invitado.Salida();
    // The program's English lines in the chat (the host's switches, told
    // as he joined) are cut into entries between words: each but the last
    // ends with a blank, and joined again they are the line.
    const std::vector<std::string> entradas = LineaDelChat(invitado, "cpu: the server has switched the qualifying");
    std::string linea;
    for (size_t i = 0; i < entradas.size(); ++i) {
        linea += entradas[i];
        if (i + 1 < entradas.size()) {
            EXPECT_EQ(entradas[i].back(), ' ') << entradas[i];
        }
    }
    EXPECT_GT(entradas.size(), 1u) << invitado.Salida();
    EXPECT_EQ(linea, "cpu: the server has switched the qualifying strategy for the race off.") << invitado.Salida();
    EXPECT_EQ(Coches(host).size(), 2u) << host.Salida();
    t.reloj.Soltar(invitado);
    Mesa::CerrarDesdeLaIntro(invitado);
    host.Orden("fin");
}

// The tower a runner reads now.
std::string TorrePartida(Proceso& p) {
    p.Orden("torre");
    const std::vector<std::string> l = p.HastaInicio("torre ", kEsperaMs);
    return l.empty() ? std::string() : l.back();
}

// A driver's row of a tower ("<place> <name> <plate>"), empty when none.
std::string FilaTorre(const std::string& torre, const std::string& nombre) {
    std::istringstream in(torre.substr(torre.find(' ') + 1));
    for (std::string fila; std::getline(in, fila, '|');) {
        const size_t a = fila.find(nombre);
        if (a != std::string::npos && (a == 0 || fila[a - 1] == ' ') &&
            (a + nombre.size() == fila.size() || fila[a + nombre.size()] == ' '))
            return fila;
    }
    return {};
}

// With host migration on, the host's program dies a minute into the race,
// its two bots part-way round their lap. The client that offered itself is
// a whole program whose player watches from the garage (he never took the
// grid: his car is not on the track); the other client
// (a runner) has a person who took the grid and stood there, retired half a
// minute after the lights. The whole program takes the game over and drives
// the bots on from where the dead host last put them (while nobody hosted,
// it showed them following the racing line a good way further on: their
// drivers start from where they stand, not from there). For a minute after
// the hand-over both programs' towers read alike row by row at every look:
// the dead host's bots hold their place with no plate (racing, neither at
// their box nor out), and the person who retired is out on his own program
// as on the new host's.
void MigracionEnVuelta(Mesa& m) {
    Pasos t;
    const std::string ph = Puerto(), base = BRAKKON_BASE_DIR;
    Proceso& host = t.Partida(m, {"host", ph, "HOSTA", base, "t", "s1", "p1", "q1", "g1", "f1", "v3", "b1"});
    ASSERT_TRUE(t.reloj.PasosHasta(host, "listo 1", 100));
    Proceso& ana = t.Jugador(m, "join " + ph + " reserva");
    ASSERT_TRUE(t.Dice(ana, "listo", kMinuto)) << ana.Salida();
    Proceso& bea = t.Partida(m, {"join", ph, Puerto(), "BEA", base, "t", "s3", "h"});
    ASSERT_FALSE(t.reloj.PasosHastaInicio(bea, "listo ", kMinuto).empty()) << bea.Salida();
    ASSERT_TRUE(t.Dice(bea, "sesion 4 fase 3", 8 * kMinuto)) << bea.Salida();
    ASSERT_TRUE(t.reloj.Pasos(60 * kSegundo));
    ASSERT_EQ(::kill(host.Pid(), SIGKILL), 0);
    t.reloj.Detener(host);
    EXPECT_EQ(host.Fin(kEsperaMs), 128 + SIGKILL);
    ASSERT_TRUE(t.Dice(bea, "pasa a ser el servidor", 2 * kMinuto)) << bea.Salida();
    for (int mirada = 0; mirada < 15; ++mirada) {
        std::string suya, otra;
        // A line crossed in this frame may reach the other program in the next.
        for (int intento = 0; intento < 4 && (suya = Ultima(ana, "torre ")) != (otra = TorrePartida(bea)); ++intento)
            ASSERT_TRUE(t.reloj.Pasos(1));
        EXPECT_EQ(suya, otra) << "mirada " << mirada;
        for (const char* bot : {"HOSTA", "HOSTAB1"}) {
            const std::string fila = FilaTorre(suya, bot);
            EXPECT_TRUE(!fila.empty() && std::isdigit(static_cast<unsigned char>(fila[0])) &&
                        fila.compare(fila.size() - std::strlen(bot), std::string::npos, bot) == 0)
                << "mirada " << mirada << ": " << suya;
        }
        EXPECT_EQ(FilaTorre(suya, "BEA"), "BEA") << "mirada " << mirada << ": " << suya;
        // The new host's player never left the garage: not on the track.
        const std::string suyo = FilaTorre(suya, "PILOTO");
        EXPECT_TRUE(suyo.size() > 10 && suyo.compare(suyo.size() - 10, 10, "PILOTO PIT") == 0)
            << "mirada " << mirada << ": " << suya;
        ASSERT_TRUE(t.reloj.Pasos(4 * kSegundo));
    }
    bea.Orden("fin");
    t.reloj.Detener(bea);
    t.reloj.Soltar(ana);
    Mesa::CerrarDesdeElGaraje(ana);
}

// A whole program hosts a game with its bot and its player, and sends it
// from practice to the race with the garage's button; a runner's driver
// races with it. The host's player watches from the garage: the grid waits
// its whole time for him, the lights go without him. From the lights on,
// both programs' towers read alike row by row at every look, the host's own
// bot holds its place there with no plate, and the host's player, who
// never took the grid, is in his box on both.
void BotDelHostEnCarrera(Mesa& m) {
    Pasos t;
    const std::string puerto = Puerto(), base = BRAKKON_BASE_DIR;
    Proceso& host = t.Jugador(m, "host " + puerto + " piloto");
    ASSERT_TRUE(t.Dice(host, "listo", kMinuto)) << host.Salida();
    std::string bot;
    t.reloj.PasosHasta([&] { return host.Llego("pilotos ", &bot); }, kMinuto);
    ASSERT_GT(bot.size(), 8u) << host.Salida();
    // "pilotos <names>": the one that is not the host's player.
    bot = bot.substr(8);
    if (const size_t k = bot.find("PILOTO"); k != std::string::npos) bot.erase(k, 6);
    std::erase(bot, ',');
    ASSERT_FALSE(bot.empty()) << host.Salida();
    Proceso& bea = t.Partida(m, {"join", puerto, Puerto(), "BEA", base, "t", "s3"});
    ASSERT_FALSE(t.reloj.PasosHastaInicio(bea, "listo ", kMinuto).empty()) << bea.Salida();
    host.Orden("pulsar sb_Carrera");
    ASSERT_TRUE(t.Dice(bea, "sesion 4 fase 3", 4 * kMinuto)) << bea.Salida() << host.Salida();
    for (int mirada = 0; mirada < 8; ++mirada) {
        ASSERT_TRUE(t.reloj.Pasos(3 * kSegundo));
        std::string suya, otra;
        for (int intento = 0; intento < 4 && (suya = Ultima(host, "torre ")) != (otra = TorrePartida(bea)); ++intento)
            ASSERT_TRUE(t.reloj.Pasos(1));
        EXPECT_EQ(suya, otra) << "mirada " << mirada;
        const std::string fila = FilaTorre(suya, bot);
        EXPECT_TRUE(!fila.empty() && std::isdigit(static_cast<unsigned char>(fila[0])) &&
                    fila.compare(fila.size() - bot.size(), std::string::npos, bot) == 0)
            << "mirada " << mirada << ": " << suya;
        const std::string suyo = FilaTorre(suya, "PILOTO");
        EXPECT_TRUE(suyo.size() > 10 && suyo.compare(suyo.size() - 10, 10, "PILOTO PIT") == 0)
            << "mirada " << mirada << ": " << suya;
    }
    bea.Orden("fin");
    t.reloj.Detener(bea);
    t.reloj.Soltar(host);
    Mesa::CerrarDesdeElGaraje(host);
}

// With host migration on, the host's program dies 20 s into a race of
// `vueltas` laps, its two bots in their first lap. The client that offered
// itself is a whole program whose circuit's record is a slow 5:00.000, and
// whose player watches from the garage: it takes the game over and drives
// the bots on to the flag. The lap each bot ran through the hand-over
// counts but is no record: when the player leaves the game, the program
// keeps the circuit's record in its Info.ini, and with one lap it is the
// 5:00.000 still. A lap of the race after that one is a record like any:
// with two laps the file holds the best of the bots' second laps, never a
// lap through the hand-over. On the test's clock.
void RecordTrasElRelevo(Mesa& m, int vueltas) {
    Pasos t;
    const std::string ph = Puerto(), base = BRAKKON_BASE_DIR;
    Proceso& host = t.Partida(
        m, {"host", ph, "HOSTA", base, "t", "s1", "p0", "q0", "g1", "f1", "v" + std::to_string(vueltas), "b1"});
    ASSERT_TRUE(t.reloj.PasosHasta(host, "listo 1", 100));
    Proceso& ana = t.Jugador(m, "join " + ph + " reserva lento");
    ASSERT_TRUE(t.Dice(ana, "listo", kMinuto)) << ana.Salida();
    std::string regreso;
    t.reloj.PasosHasta([&] { return ana.Llego("regreso ", &regreso); }, kMinuto);
    ASSERT_GT(regreso.size(), 8u) << ana.Salida();
    const fs::path info = fs::path(regreso.substr(8)).parent_path() / "Circuitos" / "Brakkonring" / "Info.ini";
    const std::string lento = "record 5:00.000 LENTO";
    EXPECT_EQ(t.UltimaLinea(ana, "record ", lento, kMinuto), lento) << ana.Salida();
    ASSERT_EQ(t.UltimaLinea(ana, "sesion ", "sesion 4", 8 * kMinuto), "sesion 4") << ana.Salida();
    ASSERT_TRUE(t.Dice(ana, "fase " + std::to_string(FaseConduciendo), 2 * kMinuto, ana.Salida().rfind("sesion 4")))
        << ana.Salida();
    ASSERT_TRUE(t.reloj.Pasos(20 * kSegundo));
    ASSERT_EQ(::kill(host.Pid(), SIGKILL), 0);
    t.reloj.Detener(host);
    EXPECT_EQ(host.Fin(kEsperaMs), 128 + SIGKILL);
    ASSERT_TRUE(t.Dice(ana, "pasa a ser el servidor", 2 * kMinuto)) << ana.Salida();
    // Each bot's race laps as the new host counted them, in order.
    auto vueltasDe = [&](const std::string& bot) {
        std::vector<std::string> r;
        std::istringstream in(ana.Salida());
        for (std::string l; std::getline(in, l);)
            if (l.rfind("vuelta " + bot + " ", 0) == 0) r.push_back(l.substr(l.rfind(' ') + 1));
        return r;
    };
    const char* const bots[] = {"HOSTA", "HOSTAB1"};
    ASSERT_TRUE(t.reloj.PasosHasta(
        [&] {
            return std::all_of(std::begin(bots), std::end(bots),
                               [&](const char* b) { return vueltasDe(b).size() >= static_cast<size_t>(vueltas); });
        },
        10 * kMinuto, kSegundo))
        << ana.Salida();
    const std::string enMemoria = Ultima(ana, "record ");
    // Leaving the game keeps the record with the circuit.
    const size_t desde = ana.Salida().size();
    ana.Orden("pulsar sb_salir");
    ASSERT_TRUE(t.Dice(ana, "pagina ts_intro", kMinuto, desde)) << ana.Salida();
    const plat::IniFile fichero(info.string());
    const std::string grabado = FormatoTiempoVuelta(fichero.ReadFloat("VueltaRapida", "Tiempo", SinTiempo)) + " " +
                                fichero.ReadString("VueltaRapida", "Autor", "");
    std::vector<std::string> relevadas, despues;
    for (const char* b : bots) {
        const std::vector<std::string> v = vueltasDe(b);
        relevadas.push_back(v.at(0));
        despues.insert(despues.end(), v.begin() + 1, v.end());
    }
    const std::string todas = ::testing::PrintToString(relevadas) + " then " + ::testing::PrintToString(despues);
    EXPECT_EQ("record " + grabado, enMemoria) << todas;
    for (const std::string& v : relevadas) EXPECT_NE(grabado.substr(0, grabado.find(' ')), v) << todas;
    if (vueltas == 1) {
        EXPECT_EQ("record " + grabado, lento) << todas;
    } else {
        const std::string mejor = *std::min_element(despues.begin(), despues.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        EXPECT_EQ(grabado.substr(0, grabado.find(' ')), mejor) << grabado << ": " << todas;
    }
    t.reloj.Soltar(ana);
    Mesa::CerrarDesdeLaIntro(ana);
}

struct Caso {
    const char* nombre;
    void (*jugar)(Mesa&);
};

const Caso kCasos[] = {
    {"Expelled", Expulsado},
    {"LinkLost", EnlaceCaido},
    {"ServerQuits", ServidorCerrado},
    {"KilledAndBack", MuertoYVuelve},
    {"HungAndStartedAgainWithHisSecret", ColgadoYVuelve},
    {"GuestKilledAndBackAtOnce", InvitadoMuertoYVuelve},
    {"NamesakeOfALivePlayer", HomonimoDeUnJugadorVivo},
    {"KilledAndBackInTheRace", MuertoYVuelveEnCarrera},
    {"KilledInTheRaceAndBackOnDatagramsAgain", MuertoYVuelveEnCarreraConDatagramas},
    {"ProgramKilledInTheRaceAndBackOnDatagramsAgain", ProgramaMuertoEnCarreraConDatagramas},
    {"KilledAndBackOnTheGrid", MuertoYVuelveEnParrilla},
    {"KilledInTheRaceAndBackAfterHisFallWritesTheHostsReport",
     [](Mesa& m) { MuertoYVuelveTrasCaer(m, {"p0", "q0", "g1", "f1", "v2"}, SesionCarreraEnCurso); }},
    {"KilledInQualifyingAndBackAfterHisFallWritesTheHostsReport",
     [](Mesa& m) { MuertoYVuelveTrasCaer(m, {"p0", "q1", "g1", "f1", "v1"}, SesionClasificacion); }},
    {"StrategyDialogOpenThroughTheGridOfADedicatedServer", EstrategiaHastaLaParrilla},
    {"HostDiesWithMigration", MigracionHastaLaBandera},
    {"HostDiesWithMigrationOptionsAfterTheName", MigracionSinCarpeta},
    {"ListedServerDiesAndItsGuestListsTheGame", MigracionListada},
    {"RefusedFromAFullGameInEnglish", LlenaEnIngles},
    {"OwnSalirThenJoinAgain", [](Mesa& m) { DespuesDeUnaPartida(m, FinPartida::Salir, Siguiente::Unirse); }},
    {"ServerRestartsThenJoinAgain",
     [](Mesa& m) { DespuesDeUnaPartida(m, FinPartida::ServidorReiniciado, Siguiente::Unirse); }},
    {"ServerRestartsUnderHisCarThenJoinAgain",
     [](Mesa& m) { DespuesDeUnaPartida(m, FinPartida::ServidorReiniciado, Siguiente::Unirse, true); }},
    {"HostLeavesThenJoinAnother", [](Mesa& m) { DespuesDeUnaPartida(m, FinPartida::AnfitrionSale, Siguiente::Unirse); }},
    {"OwnSalirThenOffline", [](Mesa& m) { DespuesDeUnaPartida(m, FinPartida::Salir, Siguiente::Offline); }},
    {"HostLeavesThenHostAGame", [](Mesa& m) { DespuesDeUnaPartida(m, FinPartida::AnfitrionSale, Siguiente::Hospedar); }},
    {"HostDiesMidLapAndItsBotsRaceOnAlikeOnEveryProgram", MigracionEnVuelta},
    {"TheHostsOwnBotHoldsItsPlaceOnEveryTower", BotDelHostEnCarrera},
    {"TheLapThroughAHandOverIsNoRecordInTheCircuitsFile", [](Mesa& m) { RecordTrasElRelevo(m, 1); }},
    {"ALapAfterAHandOverIsARecordInTheCircuitsFile", [](Mesa& m) { RecordTrasElRelevo(m, 2); }},
};

class PartidaCaida : public ::testing::TestWithParam<Caso> {};

TEST_P(PartidaCaida, EveryProgramLivesOnAndClosesByItsOwnWay) { Jugar(GetParam().jugar); }

INSTANTIATE_TEST_SUITE_P(Casos, PartidaCaida, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace partida_caida
