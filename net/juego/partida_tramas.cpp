// The frame parser: a message is a control message or a game frame of
// sub-frames back to back. Each sub-frame is checked (length, sender),
// applied, and relayed by the host; a bad one ends the frame and what came
// before it stays applied.
#include <algorithm>

#include "engine/coche/comparadores.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/geometria.h"
#include "lang/textos_idioma.h"
#include "net/juego/partida_red.h"
#include "platform/core/rtl_strings.h"

struct PartidaRed::Trama {
    bool cochesCambiados = false, parrillaCambiada = false, refrescar = false;
    int emisor = 0, lapso = 0;
};

namespace {

bool ConCarga(int tipo) { return tipo != SubTramaSinColocar && tipo != SubTramaEsperando; }

// What a car step sends droppable (by datagram where it works): its
// movement, off the track, and placed and waiting.
bool Descartable(int tipo) {
    return tipo == SubTramaMovimientoCorto || tipo == SubTramaMovimiento || tipo == SubTramaSinColocar ||
           tipo == SubTramaEsperando;
}

}  // namespace

PartidaRed::PartidaRed(SesionPrincipal& sesion, CanalJuego& canal) : juez_(VistaJuez(sesion), canal), s_(sesion), canal_(canal) {}

void PartidaRed::OrdenarCarrera() {
    std::stable_sort(s_.ListaCoches.begin(), s_.ListaCoches.end(), [this](const TCoche* a, const TCoche* b) {
        return CompararPosicionCarrera(*a, *b, s_.InicioCarrera) < 0;
    });
}

TCoche* PartidaRed::CochePorNombre(const std::string& nombre) const {
    const std::string n = rtl::UpperCase(nombre);
    for (TCoche* c : s_.ListaCoches)
        if (c->Nombre == n) return c;
    return nullptr;
}

bool PartidaRed::Permitido(int emisor, int tipo, const TCoche* coche, int idCoche, std::string_view carga) const {
    // A client takes what its host sends; during playback the replay is the sender.
    if (!EsServidor() || s_.ModoJuego == 3) return true;
    if (emisor == canal_.IdPropio()) return true;
    switch (tipo) {
        case SubTramaParrilla:
        case SubTramaControlCarrera: return false;
        case SubTramaChat: return idCoche != 0 && coche && DelPrograma(*coche, emisor);
        case SubTramaCoche:
            return carga.size() > 12 && DecodificarByte(carga[12]) == emisor && NumeroSuyo(idCoche, emisor);
        case SubTramaQuitar:
            if (!carga.empty() && (carga[0] == '3' || carga[0] == '4')) return false;
            return coche && DelPrograma(*coche, emisor);
        default: return coche && DelPrograma(*coche, emisor);
    }
}

void PartidaRed::OnlineMensajeRecibido(int emisor, const std::string& texto, uint16_t lapso) {
    if (texto.empty()) return;
    // The first word of a new host: the own lines it never heard of go first.
    if (reenviarTiempos_ && !EsServidor() && emisor == canal_.IdServidor()) ReenviarTiempos();
    const int primero = DecodificarByte(texto[0]);
    // A datagram carries only what may be lost; anything else in one is
    // not the sender's to say that way (a forged or stolen channel).
    const bool porDatagrama = canal_.PorDatagrama();
    if (primero >= 100) {
        if (porDatagrama) {
            ++SubtramasRechazadas;
            return;
        }
        Control(emisor, primero, std::string_view(texto).substr(1));
        return;
    }
    Trama t;
    t.emisor = emisor;
    t.lapso = lapso;
    std::string traza;
    std::string_view resto = texto;
    while (!resto.empty()) {
        const int tipo = DecodificarByte(resto[0]);
        resto.remove_prefix(1);
        if (tipo == SubTramaRelleno) continue;
        if (tipo <= 0 || tipo > SubTramaUltima) {
            if (DepuracionTramas) Volcar(texto, traza, std::string(resto), false);
            break;
        }
        const size_t largo = LongitudConCoche(tipo, resto);
        if (largo == 0) break;  // cut short: nothing of it is applied
        const std::string_view sub(resto.data() - 1, largo + 1);
        const int idCoche = DecodificarByte(resto[0]);
        std::string_view carga = resto.substr(1, largo - 1);
        resto.remove_prefix(largo);
        traza += "(" + std::to_string(tipo) + "-" + std::to_string(idCoche) + "), ";
        if (porDatagrama && !Descartable(tipo)) {
            ++SubtramasRechazadas;
            continue;
        }
        TCoche* coche = idCoche > 0 && idCoche < 100 ? CochesPorID[static_cast<size_t>(idCoche)] : nullptr;
        if (coche && (coche->IsDead() || &coche->Motor != &s_.Motor)) coche = nullptr;
        if (coche) {
            // Whatever the kind, the car was heard from now: its silence is
            // the newest receive interval, and it starts again at 0.
            auto& iv = Remoto(idCoche).Intervalo;
            iv[2] = iv[1];
            iv[1] = coche->TiempoSinTrama;
            iv[0] = 0;
            coche->TiempoSinTrama = 0;
        }
        if (!coche && tipo != SubTramaCoche && !(tipo == SubTramaChat && idCoche == 0)) {
            if (s_.EsperaPeticionCoche >= 5000) {
                canal_.Enviar(Destino(emisor), MensajeControl(MensajePedirCoche, std::string(1, CodificarByte(idCoche))),
                              false);
                s_.EsperaPeticionCoche = 0;
                if (DepuracionTramas) Volcar(texto, traza, std::string(resto), true);
            }
            continue;
        }
        if (ConCarga(tipo) && (tipo == SubTramaChat || tipo == SubTramaJugador || tipo == SubTramaCoche) &&
            carga.size() <= 2)
            break;  // an empty text ends the frame
        if (!Permitido(emisor, tipo, coche, idCoche, carga)) {
            ++SubtramasAjenas;
            continue;
        }
        AplicarSubTrama(t, tipo, coche, idCoche, carga, sub);
    }

    if (t.cochesCambiados && EsServidor() && PublicarPartida) PublicarPartida(false);
    if (t.parrillaCambiada) {
        OrdenarCarrera();
        s_.PrimeraFilaParrilla = 1;
        t.refrescar = true;
    }
    if (s_.TipoSesion == SesionCarreraEnCurso && s_.InicioCarrera == 0 && (t.parrillaCambiada || t.cochesCambiados)) {
        for (TCoche* c : s_.ListaCoches) {
            if (c->EstadoRedCoche == RedNoColocado || c->EstadoRedCoche == RedFuera || c->NumeroParrilla < 1) continue;
            const PuntoSalida p = s_.Pista().Parrilla(c->NumeroParrilla);
            const double antesX = c->X, antesY = c->Y;
            c->X = p.X;
            c->Y = p.Y;
            c->CentroX = c->X + c->MitadImagen;
            c->CentroY = c->Y + c->MitadImagen;
            c->Rumbo = c->RumboPreciso = RumboAGrados(p.Rumbo);
            // The race starts from the slot: its path starts there, standing.
            juez_.AnclarPosicion(*c);
            // A car of this program placed before the host's numbers came
            // stood where its own order put it: the host is told of its slot.
            if (c->Local && !EsServidor() && (c->X != antesX || c->Y != antesY)) c->AnunciarEstado();
        }
    }
    if (t.refrescar && RefrescarParrilla) RefrescarParrilla();
}

void PartidaRed::AplicarSubTrama(Trama& t, int tipo, TCoche* coche, int idCoche, std::string_view carga,
                                 std::string_view sub) {
    const bool host = EsServidor();
    const bool local = coche && coche->Local;
    const std::string subtrama(sub);
    auto relevo = [&] {
        if (host) canal_.AcumularSubTrama(true, subtrama, false);
    };
    // The host relays only the cars it took in: one of ours in its frames
    // is ours in the game.
    if (local && !host && t.emisor == canal_.IdServidor()) coche->Red.EnServidor = true;
    switch (tipo) {
        case SubTramaMovimientoCorto: RecibirEstadoCoche(t.emisor, *coche, carga, false, t.lapso); break;
        case SubTramaMovimiento: RecibirEstadoCoche(t.emisor, *coche, carga, true, t.lapso); break;
        case SubTramaChat: Chat(t.emisor, idCoche, carga.substr(0, carga.size() - 2), subtrama); break;
        case SubTramaSinColocar:
            // A program takes its car off the track by its reset (sub-frame
            // 9, on the reliable stream); it says the car stands unplaced
            // in its batches of datagrams, so a word of it sent just before
            // the car's placement may come after it: the car stays placed.
            if (host && !local && coche->EstadoRedCoche != RedNoColocado && coche->EstadoRedCoche != RedFuera &&
                ColocadoHace(idCoche) < juez::kSilencioMs)
                break;
            if (!local) RecibirSalidaPista(*coche);
            juez_.ReiniciarCrono(idCoche);
            if (host && !local) ParadaReiniciada(*coche);
            // The host took no placement of this program's car: it goes in
            // again, where no car stands as this program sees them now.
            if (local && !host && t.emisor == canal_.IdServidor()) ColocarOtraVez(*coche);
            // Back in its box: its path goes on from there, standing.
            juez_.AnclarPosicion(*coche);
            break;
        case SubTramaColocacion: {
            if (local) break;
            // The host takes a peer's placement only where the game puts a
            // car; one where the car stood (its pit stop at its box) goes
            // on with its lap. What it takes (a car on the grid stands on
            // its own slot) it applies, relays and records.
            std::string tomada(carga);
            const JuezPartida::Colocacion donde = host && t.emisor != canal_.IdPropio() && s_.ModoJuego != 3
                                         ? juez_.JuzgarColocacion(*coche, tomada)
                                         : JuezPartida::Colocacion::EnPlaza;
            if (donde == JuezPartida::Colocacion::Rechazada || donde == JuezPartida::Colocacion::Ocupada) {
                ++ColocacionesRechazadas;
                if (donde == JuezPartida::Colocacion::Rechazada) Quejarse(*coche, Queja::Colocacion);
                // A car left unplaced (its box held by a car standing there)
                // is told to go in again: an honest driver is not left
                // unplaced on every program. Before a race's start the grid
                // is laid out by the host's numbers instead.
                const bool parrilla = (s_.TipoSesion == SesionCarreraEnCurso || s_.TipoSesion == SesionFinalizada) &&
                                      s_.InicioCarrera == 0;
                if (host && (!Remoto(idCoche).Colocado || coche->EstadoRedCoche == RedNoColocado) && !parrilla &&
                    s_.EsperaPeticionCoche >= 1000) {
                    s_.EsperaPeticionCoche = 0;
                    canal_.Enviar(t.emisor, CabeceraSubTrama(SubTramaSinColocar, idCoche), false);
                }
                break;
            }
            // Placed anew, a car held where its path allowed drives again
            // from here, standing (the watch of its lap reset or not); placed
            // where it stood, at the speed its path allowed.
            if (donde == JuezPartida::Colocacion::EnPlaza) juez_.ReiniciarCrono(idCoche);
            RecibirColocacion(*coche, tomada);
            juez_.AnclarPosicion(*coche, donde == JuezPartida::Colocacion::DondeEstaba);
            if (host) colocadas_[idCoche] = plat::Now();
            const std::string relevo5 = subtrama.substr(0, subtrama.size() - carga.size()) + tomada;
            if (host) canal_.AcumularSubTrama(true, relevo5, false);
            if (s_.Opciones.Repeticion) s_.AnotarRepeticion(relevo5);
            if ((s_.TipoSesion == SesionCarreraEnCurso || s_.TipoSesion == SesionFinalizada) && s_.InicioCarrera == 0 &&
                canal_.Activo() && host)
                EnviarParrilla();
            t.refrescar = true;
            break;
        }
        case SubTramaTiempo: {
            if (local) {
                if (!host) TiempoDelServidor(*coche, carga);
                break;
            }
            // The host takes a peer's time on its own count of the car's
            // laps and its own clock, and tells everybody its own count.
            std::string tomada(carga);
            // A car whose session is over drives no further lap.
            if (host && t.emisor != canal_.IdPropio() && (coche->Terminado || !juez_.TiempoCreible(*coche, tomada))) break;
            std::string relevo7 = subtrama.substr(0, subtrama.size() - carga.size()) + tomada;
            RecibirTiempos(*coche, tomada);
            t.refrescar = true;
            if (host) {
                canal_.Enviar(0, relevo7, false);
                GuardarDelHueco(relevo7);
                if (t.emisor != canal_.IdPropio() && s_.ModoJuego != 3)
                    LineaDeParada(*coche, DecodificarByte(tomada[0]), DecodificarByte(tomada[1]));
            }
            if (s_.Opciones.Repeticion) s_.AnotarRepeticion(relevo7);
            break;
        }
        case SubTramaJugador:
            if (local) break;
            AplicarDatosJugador(*coche, carga, false);
            relevo();
            break;
        case SubTramaFisica:
            if (local) break;
            juez_.ReiniciarCrono(idCoche);
            if (host) ParadaReiniciada(*coche);
            coche->ReiniciarEnBox();
            juez_.AnclarPosicion(*coche);
            if (carga[0] == '1') {
                if (coche->EstadoRedCoche != RedFuera) {
                    coche->EstadoEspecial = false;
                    coche->EstadoCoche = CocheEnCarrera;
                }
            } else if (carga[0] >= '2' && carga[0] <= '7') {
                coche->EstadoEspecial = true;
                coche->EstadoCoche = static_cast<uint8_t>(carga[0] - '2');
            }
            coche->TraccionMaxima = carga[1] != '0';
            coche->TextoFisica = std::string(carga.substr(2, 50));
            {
                const std::string_view cifra = carga.substr(52, 2);
                const bool digitos = std::all_of(cifra.begin(), cifra.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
                coche->CifraReloj = digitos ? static_cast<int16_t>((cifra[0] - '0') * 10 + (cifra[1] - '0')) : 0;
            }
            // A car's final state may be the last one the race's end waits for.
            s_.SubirResultados();
            t.refrescar = true;
            relevo();
            if (s_.Opciones.Repeticion) s_.AnotarRepeticion(subtrama);
            break;
        case SubTramaEstadisticas:
            if (local) break;
            RecibirEstadisticas(*coche, carga);
            relevo();
            break;
        case SubTramaParrilla:
            coche->NumeroParrilla = DecodificarByte(carga[0]);
            t.parrillaCambiada = true;
            break;
        case SubTramaCoche: {
            // The number is in use: neither applied nor relayed, unless it is
            // the number of an out driver who comes back (the host hands it
            // back to him), whose old car then goes.
            const bool devuelto = coche && coche->EstadoRedCoche == RedFuera;
            if (coche && !VueltaDeFuera(*coche, t.emisor, carga)) {
                // An out driver's number handed to a newcomer who is not
                // him: the newcomer is told, rather than left with a car
                // nobody else has.
                if (host && coche->EstadoRedCoche == RedFuera && t.emisor != canal_.IdPropio() &&
                    carga.size() > 12 && DecodificarByte(carga[12]) == t.emisor)
                    canal_.Enviar(t.emisor, TramaQuitar(idCoche, '3'), false);
                if (!host && t.emisor == canal_.IdServidor()) CocheAdoptado(*coche, carga);
                break;
            }
            if (idCoche < 1 || idCoche > 99) break;
            RecibirCoche(t.emisor, idCoche, carga);
            if (!CochesPorID[static_cast<size_t>(idCoche)]) {
                // His new car refused (his program's cars, the places): the
                // old one, gone here, goes on every program, which kept it
                // out waiting for the new one.
                if (host && devuelto) canal_.Enviar(0, TramaQuitar(idCoche, '3'), false);
                break;
            }
            t.cochesCambiados = true;
            if (host) {
                relevo();
                ElegirMaster(false, 0);
            }
            break;
        }
        case SubTramaVoto:
            if (local) break;
            RecibirVoto(*coche, carga[0]);
            relevo();
            break;
        case SubTramaQuitar: {
            const char motivo = carga[0];
            if (motivo < '1' || motivo > '4') break;
            if (local && motivo != '3' && motivo != '4') break;
            // An expulsion counts only from the host.
            if (motivo == '4' && !host && t.emisor != canal_.IdServidor()) break;
            if (host) canal_.Enviar(0, subtrama, false);
            // The host refused a driver offered under a name another
            // program's car bore: that player is still in the game.
            std::string ocupado;
            if (local && motivo == '3' && !host) {
                auto& dudas = s_.NombresEnDuda;
                if (const auto n = std::find(dudas.begin(), dudas.end(), coche->Nombre); n != dudas.end()) {
                    ocupado = *n;
                    dudas.erase(n);
                }
            }
            // The host found no place for it: the player reads that the game
            // is full, and a program left without a driver in the game goes
            // back to where games are chosen.
            std::string lleno;
            if (const auto n = sinSitio_.find(idCoche); local && motivo == '3' && !host && n != sinSitio_.end()) {
                lleno = s_.Texto("m73a") + coche->Nombre + " " + s_.Texto("m73g") + std::to_string(n->second) + " " +
                        s_.Texto("m73h");
                sinSitio_.erase(n);
            }
            // A driver's old car, left by a program of his that died, while
            // he drives here again: the host let him back and deleted it.
            const bool dejado = coche && !host && !local && motivo == '2' && t.emisor == canal_.IdServidor() &&
                                std::any_of(s_.ListaCoches.begin(), s_.ListaCoches.end(), [&](const TCoche* c) {
                                    return c != coche && c->Local && c->Nombre == coche->Nombre && c->Bot == coche->Bot;
                                });
            QuitarJugador(idCoche, motivo, motivo == '3' || motivo == '4' || dejado, lleno);
            if (!ocupado.empty() && MostrarMensaje) MostrarMensaje(s_.Texto("m33") + ocupado + ".");
            if (!lleno.empty()) Rechazado(lleno);
            t.cochesCambiados = true;
            if (host) {
                ElegirMaster(false, 0);
                if (motivo == '3') EnviarCoches(t.emisor, 0);
            }
            break;
        }
        case SubTramaControlCarrera:
            if (local) break;
            s_.MostrarControlCarrera(DecodificarByte(carga[0]), idCoche, host);
            break;
        case SubTramaEsperando:
            // An out car comes back only placed or replaced: this droppable
            // word may overtake the new car that replaces it (the host hands
            // a driver back his number), which then finds it out.
            if (!local && coche->EstadoRedCoche != RedFuera) {
                coche->EstadoRedCoche = RedEsperando;
                coche->TiempoLAG = 0;
            }
            break;
        default: break;
    }
}

void PartidaRed::Chat(int emisor, int idCoche, std::string_view linea, std::string_view subtrama) {
    const TCoche* autor = idCoche > 0 ? CochesPorID[static_cast<size_t>(idCoche)] : nullptr;
    const std::string quien = autor ? autor->Nombre : "???";
    if (!linea.empty() && linea[0] == '/') {
        const size_t blanco = linea.find(' ');
        const std::string destino = rtl::UpperCase(std::string(linea.substr(1, blanco == std::string_view::npos ? 
                                                                                 std::string_view::npos : blanco - 1)));
        const TCoche* para = CochePorNombre(destino);
        if (para && para->Local) {
            const std::string mensaje = blanco == std::string_view::npos ? std::string() : std::string(linea.substr(blanco));
            AgregarLineaChat(Boton(12), "(" + quien + ") " + SinControles(mensaje), OrigenChat::Jugador);
        }
        // A private line goes on only to the instance of its recipient.
        if (EsServidor() && para && !para->Local) canal_.Enviar(para->IDEquipo, std::string(subtrama), false);
        return;
    }
    (void)emisor;
    AgregarLineaChat(quien, SinControles(linea), OrigenChat::Jugador);
    if (EsServidor()) canal_.AcumularSubTrama(true, std::string(subtrama), false);
}

void PartidaRed::Volcar(const std::string& trama, const std::string& traza, const std::string& resto, bool conError) {
    std::string v = "ERROR EN LA TRAMA RECIBIDA\n\n";
    std::string indices;
    for (const TCoche* c : s_.ListaCoches) indices += std::to_string(c->IDCoche) + "=" + c->Nombre + " ";
    v += "Indices = " + indices + "\n";
    v += "Trama inicial = " + trama + "\n";
    v += "SubTramas hasta el error = " + traza + "\n";
    if (conError) v += "SubTrama Error = \n";
    v += "Resto de Trama = " + resto + "\n";
    VolcadoError = v;
    if (MostrarVolcado)
        MostrarVolcado(v);
    else if (MostrarMensaje)
        MostrarMensaje(v);
}
