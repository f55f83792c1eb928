// brakkon-red: one transport in a process of its own, driven by lines on
// standard input and telling what happens on standard output. Tests start
// three of them on loopback (a host and two clients) to see a session join,
// carry batches and survive the loss of its host.
//
//   brakkon-red host <port> <name> [speed]
//   brakkon-red join <host port> <own port> <name> <S|N> [speed]
//
// speed multiplies the milliseconds each step hands to the transport's
// timers, so that time-outs of seconds pass in a fraction of that; "t" puts
// the program on the test's clock instead: it stands still and a step runs
// only on the order "paso <n> [ms]" (n steps of ms milliseconds, 15 by
// default, then a line "hecho"), its writes gone when it says so.
// Input lines: "lote <text>" (a batch for every peer: droppable),
// "fiable <text>" (reliable), "eco" (from then on the last message received
// goes out again in every frame's slot as droppable, as a host sends the
// cars it holds), "bytes" (prints "bytes <sent>"), "salir",
// "fin". Output lines: "id <n>",
// "entra|sale|pierde|nuevo <id>", "msg <from id> <text>", "udp 1|0",
// "salida", "perdida", "cerrado".
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/comun/codigo_numeros.h"
#include "tools/lineas_programa.h"
#include "net/qnb_online.h"
#include "platform/core/clock.h"

int main(int argc, char** argv) {
    const std::string modo = argc > 1 ? argv[1] : "";
    const bool host = modo == "host" && argc >= 4;
    const bool join = modo == "join" && argc >= 6;
    if (!host && !join) {
        std::fprintf(stderr, "uso: brakkon-red host <puerto> <nombre> [velocidad]\n"
                             "     brakkon-red join <puerto host> <puerto propio> <nombre> <S|N> [velocidad]\n");
        return 2;
    }
    const int pos = host ? 4 : 6;
    const bool pasos = argc > pos && std::string(argv[pos]) == "t";
    const int velocidad = argc > pos && !pasos ? std::max(1, std::atoi(argv[pos])) : 1;
    plat::FakeClock reloj(plat::Now(), 1000);
    if (pasos) plat::SetClock(&reloj);
    TQNBOnline red(true, true, 8);
    // On the test's clock a step's writes and connects leave within the step.
    if (pasos) {
        red.Asincrono = false;
        red.ReconexionEnElPaso = true;
    }
    bool sigue = true;
    auto marcar = [](const char* que) { return [que](TQNBEquipo& e) { Decir(std::string(que) + " " + std::to_string(e.Id)); }; };
    red.OnEntraEquipo = marcar("entra");
    red.OnSaleEquipo = marcar("sale");
    red.OnPierdeEquipo = marcar("pierde");
    red.OnNuevoServidor = marcar("nuevo");
    red.OnSalida = [&] { Decir("salida"); sigue = false; };
    red.OnConexionPerdida = [&] { Decir("perdida"); sigue = false; };
    bool eco = false;
    std::string ultimo;
    red.OnMensajeRecibido = [&](TQNBEquipo& e, const std::string& texto, uint16_t) {
        if (eco)
            ultimo = texto;
        else
            Decir("msg " + std::to_string(e.Id) + " " + texto.substr(1));
    };
    red.Registro = [](const std::string& l) { std::fprintf(stderr, "%s\n", l.c_str()); };
    const bool abierto = host ? red.CrearServidor(static_cast<uint16_t>(std::atoi(argv[2])), argv[3])
                              : red.Conectar("127.0.0.1", static_cast<uint16_t>(std::atoi(argv[2])),
                                             static_cast<uint16_t>(std::atoi(argv[3])), argv[4], argv[5][0] == 'S');
    if (!abierto) {
        Decir("cerrado");
        return 1;
    }
    int16_t id = 0;
    bool udp = false;
    std::string pendiente, linea;
    uint32_t antes = plat::GetTicks();
    auto paso = [&] {
        const uint32_t ahora = plat::GetTicks();
        const uint32_t lapso = ahora - antes;
        antes = ahora;
        red.AtenderRed(lapso * static_cast<uint32_t>(velocidad));
        if (!red.Activo) return;
        if (red.EquipoPropio->Id != id) Decir("id " + std::to_string(id = red.EquipoPropio->Id));
        if (red.EquipoPropio->UDPFunciona != udp) Decir(std::string("udp ") + ((udp = !udp) ? "1" : "0"));
        if (!ultimo.empty()) red.AcumularSubTrama(false, ultimo, true);
        red.EnviarTramaTurno(lapso);
    };
    auto atender = [&](const std::string& orden) {
        if (orden.rfind("lote ", 0) == 0 || orden.rfind("fiable ", 0) == 0) {
            const bool descartable = orden[0] == 'l';
            red.AcumularSubTrama(true, std::string(1, CodificarByte(5)) + orden.substr(orden.find(' ') + 1), descartable);
        } else if (orden == "eco") {
            eco = true;
        } else if (orden == "bytes") {
            Decir("bytes " + std::to_string(red.BytesEnviados));
        } else if (orden == "salir") {
            red.Salir();
        } else if (orden == "fin") {
            sigue = false;
        } else if (pasos && orden.rfind("paso", 0) == 0) {
            int n = 1, ms = 15;
            std::sscanf(orden.c_str() + 4, "%d %d", &n, &ms);
            for (int k = 0; k < n && sigue && red.Activo; ++k) {
                reloj.Advance(static_cast<uint32_t>(std::clamp(ms, 1, 1000)));
                paso();
            }
            if (sigue && red.Activo) Decir("hecho");
        }
    };
    while (sigue && red.Activo) {
        if (pasos) {
            // Nothing moves until the test says so.
            if (LineaDisponible(pendiente, linea)) {
                atender(linea);
            } else {
                pollfd p{0, POLLIN, 0};
                ::poll(&p, 1, -1);
            }
            continue;
        }
        paso();
        while (sigue && red.Activo && LineaDisponible(pendiente, linea)) atender(linea);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!red.Activo) Decir("cerrado");
    return 0;
}
