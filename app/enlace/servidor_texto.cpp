#include "app/enlace/servidor_texto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "net/juego/sesion_red.h"
#include "platform/core/line_input.h"
#include "platform/core/rtl_strings.h"
#include "platform/core/stop_signal.h"
#include "platform/core/text_codec.h"
#include "platform/draw/display.h"
#include "shell/consola_texto.h"
#include "shell/f_server.h"
#include "shell/principal.h"

namespace {

// Lines carry what peers wrote (names, chat): no control character of theirs
// reaches the operator's terminal.
void Escribir(const std::string& linea) {
    const std::string texto = plat::Cp1252ToUtf8(SinControles(linea));
    std::fputs(texto.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The game's chat store once a game runs (joins, leaves, chat); none before
// (nothing is said without a game).
const PartidaRed* PartidaServidor() {
    auto* red = dynamic_cast<SesionRed*>(F_Principal->SesionJuego.get());
    return red ? &red->Partida : nullptr;
}

// The running session and its whole minutes left ("Carrera 3 min").
std::string SesionServidor() {
    if (!F_Principal || !F_Principal->SesionJuego) return {};
    const SesionPrincipal& s = *F_Principal->SesionJuego;
    const std::string nombre = NombreSesionConsola(s.TipoSesion);
    if (nombre.empty()) return nombre;
    const int minutos = static_cast<int>(std::ceil(s.TiempoRestante * rtl::SecsPerDay / 60.0 - 1e-4));
    return nombre + " " + std::to_string(std::max(0, minutos)) + " min";
}

// The start of every console line that a peer's chat makes.
const std::string kMarcaPeer = "> ";

struct ServidorTexto {
    std::unique_ptr<TConsolaTexto> consola;
    plat::LineInput entrada;
    bool cierrePedido = false;

    void Latir() {
        // A stop signal closes the main form once, by its own path; a second
        // one finds the closing under way and changes nothing.
        if (plat::StopRequested() && !cierrePedido && F_Server) {
            cierrePedido = true;
            Escribir(FraseConsolaTexto(kConsolaCerrando));
            // The console's own close: the settings saved, then the main form's closing.
            F_Server->Close();
            return;
        }
        for (const std::string& linea : entrada.Poll())
            if (const std::string respuesta = consola->Orden(linea); !respuesta.empty()) Escribir(respuesta);
        if (!consola || !F_Principal) return;
        const PartidaRed* partida = PartidaServidor();
        std::vector<std::string> chat;
        // What a peer said is marked as said: no name or text of a peer
        // reads as the server's own notice.
        if (partida)
            for (const EntradaChat& e : partida->ListaChat)
                chat.push_back(e.Origen == OrigenChat::Jugador ? kMarcaPeer + e.Texto : e.Texto);
        for (const std::string& linea : consola->Novedades(chat, partida ? partida->ChatAnadidas : 0, partida))
            Escribir(linea);
        EscribirJuez(partida);
    }

    // What the host's judge refused of the peers' cars, each line once (a
    // new game's lines start afresh).
    const PartidaRed* juzgada = nullptr;
    uint64_t juezVistas = 0;
    void EscribirJuez(const PartidaRed* partida) {
        if (!partida) return;
        if (partida != juzgada) juezVistas = 0;
        juzgada = partida;
        for (const std::string& linea : partida->RegistroNuevo(juezVistas)) Escribir(linea);
    }
};

ServidorTexto& Servidor() {
    static ServidorTexto s;
    return s;
}

}  // namespace

bool EsArgumentoServidor(const std::string& argumento) { return rtl::UpperCase(argumento) == "-SERVER"; }

void PrepararServidorTexto() {
    // Said once the console is made: the language is loaded by then.
    static bool sinPantalla = false;
    sinPantalla = plat::UseDummyDriversWithoutDisplay();
    plat::InstallStopSignals();
    AlCrearConsola = [](TF_Server& f) {
        if (sinPantalla) Escribir(FraseConsolaTexto(kConsolaSinPantalla));
        ServidorTexto& s = Servidor();
        s.consola = std::make_unique<TConsolaTexto>(f);
        s.consola->Conectado = [] {
            return F_Principal && F_Principal->ConexionRed && F_Principal->ConexionRed->Activa();
        };
        s.consola->DescribirSesion = SesionServidor;
        f.AlLatir = [] { Servidor().Latir(); };
        // A box's text breaks its lines at '|' (or a line end): one console line each.
        f.AlAvisar = [](std::string aviso) {
            std::replace(aviso.begin(), aviso.end(), '|', '\n');
            for (const std::string& linea : rtl::SplitLines(aviso))
                if (!linea.empty()) Escribir(linea);
        };
        Escribir(PalabrasConsola());
    };
}
