// The cars whose program left the game, told by the host to each program:
// a client that hosts the game later owns no car to the next holder of a
// team id, though it joined after the id's first holder left or missed his
// leaving while its own link was down (it takes those cars out then).
#include <algorithm>

#include "engine/comun/codigo_numeros.h"
#include "net/juego/partida_red.h"

void PartidaRed::EnviarIdos(int equipo) {
    if (!EsServidor() || !canal_.Activo()) return;
    std::string b;
    for (const TCoche* c : s_.ListaCoches)
        if (idos_.count(c->IDCoche) && c->IDCoche > 0 && c->IDCoche < 100) b += CodificarByte(c->IDCoche);
    if (b.empty()) return;
    canal_.Enviar(equipo, MensajeControl(MensajeIdos, b), false);
}

void PartidaRed::RecibirIdos(int emisor, std::string_view b) {
    if (EsServidor() || emisor != canal_.IdServidor()) return;
    for (const char k : b.substr(0, 99)) {
        const int id = DecodificarByte(k);
        const auto c = std::find_if(s_.ListaCoches.begin(), s_.ListaCoches.end(),
                                    [id](const TCoche* x) { return x->IDCoche == id && !x->Local; });
        if (c == s_.ListaCoches.end()) continue;
        idos_.insert(id);
        // Its removal never reached this program (its link was down then):
        // out here too, as on the host.
        if ((*c)->EstadoRedCoche != RedFuera) QuitarJugador(id, '1', false);
    }
}
