// The game seen from the player's side: removing drivers, the chat store
// and the chat lines a driver sends, the transport's events and leaving.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/coche/comparadores.h"
#include "engine/comun/codigo_numeros.h"
#include "net/juego/partida_red.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/rtl_strings.h"

namespace {

constexpr size_t kAnchoChat = 50;
constexpr size_t kAnchoPista = 46;
constexpr size_t kMaxLineas = 100;
constexpr int kEfectoChat = 1, kEfectoError = 2, kEfectoJugadorSale = 4;

struct Motivo {
    char letra;
    const char* texto;
    uint8_t estado;
};
constexpr Motivo kMotivos[] = {{'1', "m73c", CocheRetirado}, {'2', "m73d", 0}, {'3', "m73f", 2}, {'4', "m73e", 1}};

// A car that becomes this program's in a race under way drives on in the
// lap the old host last timed: its next crossing of the line ends that lap
// (the time nobody hosted in it), not the start of one.
void SeguirVuelta(TCoche& c, const SesionPrincipal& s) {
    const bool carrera = s.TipoSesion == SesionCarreraEnCurso || s.TipoSesion == SesionFinalizada;
    if (!carrera || s.InicioCarrera == 0 || c.Vueltas < 1) return;
    const int linea = (c.TramoActual + 2) % 3;
    const double inicio = linea == 0 ? c.UltimoTiempoLinea : c.TiempoLineaMeta;
    if (!(inicio > 0 && inicio < LimiteTiempoValido)) return;
    c.InicioDeVuelta = false;
    c.InicioVuelta = s.InicioCarrera + inicio;
}

// Where a text longer than `ancho` is cut: at `ancho`, or with `enPalabras`
// after the last blank within it (a word is never cut while a blank allows).
size_t Corte(const std::string& texto, size_t ancho, bool enPalabras) {
    if (!enPalabras) return ancho;
    const size_t blanco = texto.rfind(' ', ancho - 1);
    return blanco == std::string::npos || blanco == 0 ? ancho : blanco + 1;
}

}  // namespace

bool PartidaRed::QuitarJugador(int idCoche, char motivo, bool definitivo, const std::string& porque) {
    const Motivo* m = nullptr;
    for (const Motivo& x : kMotivos)
        if (x.letra == motivo) m = &x;
    if (!m) return false;
    bool borrado = false;
    std::string expulsado;  // a driver of this instance expelled: he is told
    std::vector<TCoche*> copia = s_.ListaCoches;
    for (TCoche* c : copia) {
        if (c->IDCoche != idCoche) continue;
        bool borrar = definitivo || s_.TipoSesion == SesionContrareloj || s_.TipoSesion == SesionPracticas ||
                      (s_.TipoSesion == SesionClasificacion && !(c->MejorVueltaClasificacion < LimiteTiempoValido));
        // Nobody holds the driver's car any more, whether it goes or stays
        // as out; one that stays keeps its place in the finishing order.
        const auto llegada = std::find(s_.OrdenLlegada.begin(), s_.OrdenLlegada.end(), c);
        const auto puesto = llegada - s_.OrdenLlegada.begin();
        const bool llego = llegada != s_.OrdenLlegada.end();
        s_.OlvidarCoche(*c);
        if (llego && !borrar)
            s_.OrdenLlegada.insert(s_.OrdenLlegada.begin() + std::min<std::ptrdiff_t>(puesto, std::ssize(s_.OrdenLlegada)), c);
        c->ReiniciarEnBox();
        if (!(c->EstadoRedCoche == RedFuera && c->EstadoEspecial)) {
            AgregarLineaChat("cpu", porque.empty() ? s_.Texto("m73a") + NombreDePar(c->Nombre) + " " + s_.Texto(m->texto) : porque,
                             OrigenChat::Sistema);
            // A driver who leaves after his flag is classified by it.
            if (!llego) c->EstadoCoche = m->estado;
        }
        if (motivo != '1' && c->Local && motivo == '4') {
            expulsado = s_.Texto("m73a") + c->Nombre + " " + s_.Texto("m73e");
            // From the second expulsion in a game the player goes back to
            // the menu; the program goes on.
            if (++Expulsiones >= 2) {
                if (MostrarMensaje) MostrarMensaje(expulsado);
                AbandonarPartida(false);
                return true;
            }
        }
        if (borrar) {
            c->RetirarCoche();
            std::erase(s_.ListaCoches, c);
            borrado = true;
        } else {
            c->EstadoRedCoche = RedFuera;
            c->X = c->Y = -100;
            c->Visible = false;
            c->EstadoEspecial = true;
            c->Retirado = !llego;
            c->ClaveOrden = 249;
            c->ImagenEnGris();
        }
        if (ReproducirEfecto) ReproducirEfecto(kEfectoJugadorSale);
    }
    const int tipo = s_.TipoSesion;
    std::stable_sort(s_.ListaCoches.begin(), s_.ListaCoches.end(), [&](const TCoche* a, const TCoche* b) {
        if (tipo == SesionContrareloj || tipo == SesionPracticas) return CompararMejorVueltaEntrenamiento(*a, *b) < 0;
        if (tipo == SesionClasificacion) return CompararMejorVueltaClasificacion(*a, *b) < 0;
        return CompararPosicionCarrera(*a, *b, s_.InicioCarrera) < 0;
    });
    s_.PrimeraFilaParrilla = 1;
    if (RefrescarParrilla) RefrescarParrilla();
    if (!expulsado.empty()) {
        if (Avisar) Avisar(expulsado);
        else if (MostrarMensaje) MostrarMensaje(expulsado);
    }
    return borrado;
}

void PartidaRed::AgregarLineaChat(const std::string& quien, const std::string& linea, OrigenChat origen) {
    const bool sistema = origen != OrigenChat::Jugador;
    // The sender is shown and printed: no control characters in it. (What
    // peers write is cleaned where it comes in; a line may break where it says.)
    const std::string remitente = SinControles(quien);
    std::vector<std::string> piezas;
    std::string resto = linea;
    auto enlace = [&](const std::string& marca) {
        const size_t p = rtl::LowerCase(resto).find(marca);
        if (p == std::string::npos) return false;
        if (p > 0) {
            piezas.push_back(rtl::Trim(resto.substr(0, p)));
            resto = resto.substr(p);
        }
        resto += ' ';
        const size_t blanco = resto.find(' ');
        piezas.push_back(resto.substr(0, blanco + 1));
        resto = rtl::Trim(resto.substr(blanco + 1));
        return true;
    };
    for (int vueltas = 0; vueltas < 10000; ++vueltas) {
        const std::string bajo = rtl::LowerCase(resto);
        const bool conEnlace = !sistema && (bajo.find("http://") != std::string::npos || bajo.find("www.") != std::string::npos);
        if (!(resto.find('\n') != std::string::npos || resto.size() > kAnchoChat || conEnlace)) break;
        const size_t antes = resto.size() + piezas.size();
        if (!sistema) {
            enlace("http://");
            enlace("www.");
        }
        const size_t salto = resto.find('\n');
        if (salto != std::string::npos && salto < kAnchoChat) {
            piezas.push_back(resto.substr(0, salto + 1));
            resto = resto.substr(salto + 1);
        }
        if (resto.size() > kAnchoChat) {
            // The program's own lines (a language's texts) break between words.
            const size_t corte = Corte(resto, kAnchoChat, sistema);
            piezas.push_back(resto.substr(0, corte));
            resto = resto.substr(corte);
        }
        if (resto.size() + piezas.size() == antes) break;  // nothing more to cut
    }
    const std::string marca = "\xAC";
    std::vector<std::string> entradas;
    for (size_t i = 0; i < piezas.size(); ++i)
        entradas.push_back(i == 0 ? rtl::LowerCase(remitente) + marca + piezas[i] : " " + marca + piezas[i]);
    if (!resto.empty()) entradas.push_back(entradas.empty() ? rtl::LowerCase(remitente) + marca + resto : marca + resto);
    if (LeerChatEnPista) ChatEnPista = LeerChatEnPista();
    for (auto& e : entradas) {
        ListaChat.push_back({e, origen});
        ++ChatAnadidas;
        if (ChatGuardado) ChatGuardado(ListaChat.back());
    }

    if (!(s_.FaseCarrera != FaseFueraDePista && !ChatEnPista) && ReproducirEfecto) {
        if (origen == OrigenChat::Error)
            ReproducirEfecto(kEfectoError);
        else if (origen == OrigenChat::Jugador)
            ReproducirEfecto(kEfectoChat);
    }
    if (ChatEnPista) {
        std::string t = linea;
        std::vector<std::string> lineas;
        do {
            const size_t corte = t.size() > kAnchoPista ? Corte(t, kAnchoPista, sistema) : t.size();
            lineas.push_back((lineas.empty() ? remitente + ": " : std::string(8, ' ')) + rtl::Trim(t.substr(0, corte)));
            t = t.substr(corte);
        } while (!t.empty());
        for (const std::string& l : lineas) {
            ListaMensajesPista.push_back(l);
            if (LineaPista) LineaPista(l);
        }
    }
    const int cuenta = static_cast<int>(ListaChat.size());
    if (PrimeraLineaChat >= cuenta - 22) PrimeraLineaChat = std::max(0, cuenta - 19);
    while (ListaMensajesPista.size() > kMaxLineas) ListaMensajesPista.erase(ListaMensajesPista.begin());
    while (ListaChat.size() > kMaxLineas) ListaChat.erase(ListaChat.begin());
}

bool PartidaRed::EnviarLineaChat(int idCoche, const std::string& texto) {
    std::string destino;
    if (!texto.empty() && texto[0] == '/') {
        const size_t blanco = texto.find(' ');
        destino = rtl::UpperCase(texto.substr(1, blanco == std::string::npos ? std::string::npos : blanco - 1));
        if (!CochePorNombre(destino)) {
            if (MostrarMensaje) MostrarMensaje(s_.Texto("m146") + destino);
            return false;
        }
    }
    const std::string sub = TramaChat(idCoche, texto);
    canal_.AcumularSubTrama(true, sub, false);
    const std::string limpio = sub.substr(2, sub.size() - 4);
    const TCoche* propio = idCoche > 0 && idCoche < 100 ? CochesPorID[static_cast<size_t>(idCoche)] : nullptr;
    const std::string quien = propio ? propio->Nombre : "???";
    if (!destino.empty()) {
        const size_t blanco = limpio.find(' ');
        AgregarLineaChat(quien, "(" + destino + ") " + (blanco == std::string::npos ? "" : limpio.substr(blanco + 1)),
                         OrigenChat::Jugador);
    } else if (EsServidor() || !canal_.Activo()) {
        AgregarLineaChat(idCoche == 0 ? "???" : quien, limpio, OrigenChat::Jugador);
    }
    return true;
}

// "The team X has joined / left": a team without a name (a dedicated
// server bears none) is nobody to greet; its drivers are named as they come.
void PartidaRed::LineaEquipo(const std::string& nombre, const char* final) {
    if (rtl::Trim(nombre).empty()) return;
    AgregarLineaChat("cpu", s_.Texto("m73p") + NombreDePar(nombre) + " " + s_.Texto(final), OrigenChat::Sistema);
}

void PartidaRed::OnlineEntraEquipo(int id, const std::string& nombre) {
    LineaEquipo(nombre, "m73m");
    if (!EsServidor()) return;
    EnviarOpcionesPartida(id, false, true);
    EnviarCoches(id, 0);
    EnviarFinesDeSemana(id);
    EnviarIdos(id);
    EnviarEstadoCarrera(id);
    EnviarComentario(id);
    char version[8];
    std::snprintf(version, sizeof version, "%03d", kVersionJuego);
    const TVuelta& r = s_.VueltaRapidaSesion;
    canal_.Enviar(id,
                  MensajeControl(MensajeVersion, std::string(version) + CodificarTiempo(r.TiempoVuelta) +
                                                     CodificarTiempo(r.TiempoParcial1) + CodificarTiempo(r.TiempoParcial2) +
                                                     LimpiarCampo(r.Piloto)),
                  false);
}

void PartidaRed::OnlineVuelveEquipo(int id) {
    if (!EsServidor()) return;
    // A program back after a change of host: what its cars crossed before
    // now is the gap's, what comes after is judged as it comes.
    for (const TCoche* c : s_.ListaCoches)
        if (c->IDEquipo == id) juez_.CerrarHueco(c->IDCoche, plat::Now());
    EnviarOpcionesPartida(id, false, false);
    EnviarCoches(id, 0);
    EnviarIdos(id);
    // The grid, which a race about to start may have changed meanwhile, and
    // a race under way as it went on meanwhile.
    const std::string parrilla = TramasParrilla();
    if (!parrilla.empty()) canal_.Enviar(id, parrilla, false);
    EnviarLineasDelHueco(id);
    EnviarSinRecord(id);
    EnviarEstadoCarrera(id);
    EnviarComentario(id);
}

void PartidaRed::EnviarComentario(int equipo) {
    if (!EsServidor() || !LeerComentarioPartida) return;
    const auto [comentario, banner] = LeerComentarioPartida();
    if (comentario.empty() && banner.empty()) return;
    canal_.Enviar(equipo, MensajeControl(MensajeComentario, LimpiarCampo(comentario) + "##" + LimpiarCampo(banner)), false);
}

void PartidaRed::RecibirComentario(int emisor, std::string_view b) {
    if (EsServidor() || emisor != canal_.IdServidor()) return;
    const size_t marca = b.find("##");
    // Shown in the lobby: no control characters, nor the list's marks.
    auto campo = [](std::string_view t) {
        std::string r = SinControles(t.substr(0, kMaxComentario));
        for (char& c : r)
            if (c == '\xBF' || c == '#') c = ' ';
        return r;
    };
    ComentarioServidor = campo(b.substr(0, marca));
    BannerServidor = marca == std::string_view::npos ? std::string() : campo(b.substr(marca + 2));
}

void PartidaRed::EnviarFinCarrera(int equipo) {
    if (!EsServidor() || !canal_.Activo() || s_.TipoSesion != SesionFinalizada || s_.FinCarrera <= 0) return;
    char momento[32];
    std::snprintf(momento, sizeof momento, "%.9f", s_.FinCarrera);
    canal_.Enviar(equipo, MensajeControl(MensajeFinCarrera, std::string(momento) + "##" + LimpiarCampo(s_.NombreCircuitoCarrera())),
                  false);
}

void PartidaRed::RecibirFinCarrera(int emisor, std::string_view b) {
    if (EsServidor() || emisor != canal_.IdServidor()) return;
    // Only a race that ran here takes the host's finish: a game joined after
    // it, or a circuit changed since, has none to report.
    if (s_.TipoSesion != SesionFinalizada || s_.FinCarrera <= 0) return;
    const size_t marca = b.find("##");
    const std::string momento(b.substr(0, std::min<size_t>(marca, 31)));
    char* fin = nullptr;
    const double v = std::strtod(momento.c_str(), &fin);
    // A day of the calendar the report can write (years 1900 to 9999).
    if (fin == momento.c_str() || *fin != '\0' || !(v >= 1 && v < 2958466)) return;
    s_.FinCarrera = v;
    if (marca == std::string_view::npos) return;
    std::string nombre = SinControles(b.substr(marca + 2, kMaxComentario));
    std::replace(nombre.begin(), nombre.end(), '#', ' ');
    s_.NombreCircuitoHost = rtl::Trim(nombre);
}

void PartidaRed::OnlineSaleEquipo(int id, const std::string& nombre, bool perdido) {
    LineaEquipo(nombre, perdido ? "m73q" : "m73n");
    if (EsServidor()) OlvidarDelHueco(id);
    QuitarCochesEquipo(id, perdido ? '2' : '1');
}

void PartidaRed::QuitarCochesEquipo(int id, char motivo) {
    // Its cars' program is gone, whoever holds its id next (on every
    // program: a client may take the game over).
    for (const TCoche* c : s_.ListaCoches)
        if (c->IDEquipo == id && !c->Local) idos_.insert(c->IDCoche);
    // The numbers handed to it wait for nobody now.
    for (auto d = numerosDados_.begin(); d != numerosDados_.end();)
        d = d->second.erase(id) && d->second.empty() ? numerosDados_.erase(d) : std::next(d);
    for (int vueltas = 0; vueltas < 100; ++vueltas) {
        const auto it = std::find_if(s_.ListaCoches.begin(), s_.ListaCoches.end(),
                                     [id](const TCoche* c) { return c->IDEquipo == id && c->EstadoRedCoche != RedFuera; });
        if (it == s_.ListaCoches.end()) break;
        const int coche = (*it)->IDCoche;
        // A car whose owner's link died as soon as it came in leaves no
        // place taken behind it.
        const auto llegada = llegadas_.find(coche);
        const bool abandonado = motivo == '2' && EsServidor() && llegada != llegadas_.end() &&
                                (plat::Now() - llegada->second) * rtl::MSecsPerDay < kAbandonoMs;
        if (canal_.Activo() && EsServidor()) canal_.Enviar(0, TramaQuitar(coche, abandonado ? '3' : motivo), false);
        QuitarJugador(coche, motivo, abandonado);
    }
    s_.PrimeraFilaParrilla = 1;
    if (RefrescarParrilla) RefrescarParrilla();
    if (EsServidor()) {
        ElegirMaster(false, 0);
        if (PublicarPartida) PublicarPartida(false);
    }
}

void PartidaRed::OnlineNuevoServidor(int id, const std::string& nombre) {
    if (id == canal_.IdPropio()) {
        AgregarLineaChat("cpu", s_.Texto("m93"), OrigenChat::Sistema);
        if (PublicarPartida) PublicarPartida(false);
    } else {
        AgregarLineaChat("cpu", s_.Texto("m73p") + NombreDePar(nombre) + " " + s_.Texto("m73o"), OrigenChat::Sistema);
    }
}

void PartidaRed::AdoptarBots(int anterior) {
    if (anterior <= 0 || !EsServidor()) return;
    for (TCoche* c : s_.ListaCoches) {
        if (c->Local || !c->Bot || c->IDEquipo != anterior || c->EstadoRedCoche == RedFuera) continue;
        c->IDEquipo = canal_.IdPropio();
        c->Local = true;
        c->Red.EnServidor = true;
        // It goes on from where the old host last put it, in every session:
        // its lap there is what the old host told; the drift since carried
        // it past lines nobody took (a split it would then miss puts it out).
        if (c->EstadoRedCoche == RedConduciendo && PosicionDicha(c->IDCoche, c->X, c->Y)) {
            c->CentroX = c->X + c->MitadImagen;
            c->CentroY = c->Y + c->MitadImagen;
        }
        // Its driver takes up the racing line there, not where the drift had
        // got to (a point far ahead, across the grass).
        c->ConducirComoBot();
        SeguirVuelta(*c, s_);
        Remoto(c->IDCoche) = EstadoRemoto{};
        EnviarCoches(0, c->IDCoche);
    }
}

void PartidaRed::CocheAdoptado(TCoche& coche, std::string_view carga) {
    DescripcionCoche d;
    if (EsServidor() || coche.Local || coche.EstadoRedCoche == RedFuera || !LeerDescripcion(carga, d)) return;
    if (d.Equipo != canal_.IdServidor() || d.Bot != coche.Bot || !coche.Bot) return;
    if (rtl::UpperCase(SinControles(d.Nombre)) != coche.Nombre) return;
    coche.IDEquipo = d.Equipo;
}

void PartidaRed::Rechazado(const std::string& porque) {
    for (const TCoche* c : s_.ListaCoches)
        if (c->Local && c->EstadoRedCoche != RedFuera) {
            // Others of its drivers play on: the player is told of the one refused.
            if (Avisar) Avisar(porque);
            else if (MostrarMensaje) MostrarMensaje(porque);
            return;
        }
    // Drivers of a roster refused one after another: the player is told of
    // the first (his own driver comes first), once.
    if (rechazo_.empty() && !avisandoRechazo_) rechazo_ = porque;
}

void PartidaRed::AtenderRechazo() {
    if (rechazo_.empty() || avisandoRechazo_) return;
    // The game ends with it: told at once, as the game is left, and not
    // after the frame, where the connection page, which searches the games
    // list as it opens, would put its own word (a games server out of
    // reach) first, standing for the reason. The roster's next refusals,
    // arriving while the player reads, are of the same game.
    avisandoRechazo_ = true;
    const std::string porque = rechazo_;
    if (MostrarMensaje) MostrarMensaje(porque);
    else if (Avisar) Avisar(porque);
    AbandonarPartida(false, true);
    rechazo_.clear();
    avisandoRechazo_ = false;
}

void PartidaRed::AbandonarPartida(bool perdida, bool aPartidas) {
    s_.MostrarEspera(s_.Texto(s_.ModoJuego == 3 ? "m201" : perdida ? "m54" : "m92"));
    s_.TipoSesion = SesionNinguna;
    s_.FinCarrera = 0;
    MaxJugadores = 32;
    std::string quitar;
    std::vector<TCoche*> copia = s_.ListaCoches;
    for (TCoche* c : copia) {
        c->ReiniciarEnBox();
        if (c->Local) quitar += TramaQuitar(c->IDCoche, '1');
    }
    for (TCoche* c : copia)
        if (c->Local) QuitarJugador(c->IDCoche, '1', true);
    if (canal_.Activo() && !quitar.empty()) canal_.Enviar(0, quitar, false);
    if (canal_.Activo() && EsServidor() && BorrarPartidaWeb) BorrarPartidaWeb();
    if (Desconectar) Desconectar();
    // Retiring a car can re-sort the list (in a race): the walk goes over a copy.
    const std::vector<TCoche*> restantes = s_.ListaCoches;
    for (TCoche* c : restantes) c->RetirarCoche();
    s_.ListaCoches.clear();
    s_.CocheJugador = nullptr;
    s_.SpriteCamara = nullptr;
    OlvidarPartida();
    Expulsiones = 0;
    // The game's chat goes with it.
    ListaChat.clear();
    PrimeraLineaChat = 0;
    s_.OcultarEspera();
    if (aPartidas && IrAPartidas) IrAPartidas();
    else if (IrAIntro) IrAIntro();
}
