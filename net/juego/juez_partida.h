#pragma once
// The host's judge of its peers' cars. Every place the host puts a peer's
// car passes it (a movement, a placement, the grid, a car taken off the
// track, a driver back, the first position after a take-over), and every
// line a car claims; it keeps each car's judged state (its path, its clock,
// the watch of its lap) and tells the operator what it refused. A step the
// host cannot explain is not taken, and costs only what it gained: one reach
// rule over the circuit's ground (juez_pasos.h) decides whether the lap
// stays timed.
// It reads only its view of the session (vista_juez.h: the circuit, its
// ground and weather, the cars, the race's state) and the transport's word
// on the message being read; the game's session calls it at each door and
// keeps the frames, the roster and the relay.
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/juego/canal_juego.h"
#include "net/juego/juez_pasos.h"
#include "net/juego/vista_juez.h"
#include "platform/core/datetime.h"

class JuezPartida {
public:
    JuezPartida(const VistaJuez& sesion, const CanalJuego& canal) : s_(sesion), canal_(canal) {}

    // ---- The doors ----
    // Host: a remote car's reported position (its top-left corner) judged
    // as a step from where its path last put it, by the host's own physics,
    // and watched for the timing lines it passes. True: taken. False: the
    // step is impossible (or the car is held for good), and nothing of it
    // may be applied: the car is held where it stands.
    bool VigilarPosicion(TCoche& coche, double x, double y, int lapso = 0);
    // Host: a placement taken: the car's path starts there, standing, or,
    // placed where it stood (`rodando`), with the speed its path allowed.
    void AnclarPosicion(TCoche& coche, bool rodando = false);
    // Host: a peer's placement of its car (sub-frame 5): refused, at a
    // place the game puts a car (its lap starts anew), or where the car
    // stood (its lap goes on: a pit stop at its box, an answer to 109).
    // `carga` is rewritten as the host takes it: a car placed on the grid
    // stands on its own slot. `Ocupada`: refused too, a place the game puts
    // cars where another car stands: what an honest program does before the
    // news of that car has reached it (players who join or leave their
    // garage together), so no lie of its peer.
    enum class Colocacion { Rechazada, Ocupada, EnPlaza, DondeEstaba };
    Colocacion JuzgarColocacion(const TCoche& coche, std::string& carga) const;
    // The host's judgement of a peer's time (sub-frame 7) on its own count
    // of the car's crossings, its own clock, the order of the lap's lines,
    // the car's reported positions and the circuit's floor. False: refused,
    // nothing changes. True: `carga` is rewritten as the host takes it (its
    // lap count, its race time at the line, no time for a lap it cannot
    // time), and the host's count has moved on.
    bool TiempoCreible(const TCoche& coche, std::string& carga);
    // A car that went to its box, off the track or came anew: its next
    // crossing starts a lap (the count and the peer's numbering stay).
    void ReiniciarCrono(int coche);
    // ---- What the session tells the judge of its cars ----
    // A car anew under that number: nothing judged of it yet.
    void OlvidarCoche(int coche);
    // A driver back under his name: his watch starts afresh, and his first
    // crossing after the pit lane starts his next lap.
    void SigueVueltas(int coche);
    // Every car's judged state and the log's watch, forgotten when a game is
    // hosted, joined or left.
    void OlvidarPartida();
    // Host: its own loop stood (the moment it came back).
    void ParadaPropia(double ms);
    // Host: whether the finish-line claim just taken was crossed in a
    // hand-over's gap (told once).
    bool LineaDelHueco() { return std::exchange(lineaDelHueco_, false); }
    // Host: the pass of the car's path over the finish line the claim just
    // taken is judged on (counted as LineasDelCamino counts them): the
    // last one when its path passed the line since the last line taken,
    // the next one when it has not yet (0: no claim taken).
    unsigned PasoDeLaLinea() const { return pasoLinea_; }
    // Host: whether its path of a remote car started (a position or a
    // placement taken).
    bool ConPosicion(int coche) const;
    // Host: a remote car's clock as its batches told it at its last position
    // (ms), and how many times its path passed the finish line and the
    // splits (counts that start again only with the car).
    double RelojDicho(int coche) const;
    std::pair<unsigned, unsigned> LineasDelCamino(int coche) const;
    // Host: where it last let a remote car stand (its centre, px); false:
    // nowhere yet.
    bool Tomada(int coche, double& x, double& y) const;
    // Host that took the game over: every car's watch begins anew, each
    // from where the old host's relays left it (CronoDe), and a program
    // back closes its cars' gaps.
    void OlvidarCronos() { cronos_.clear(); }
    void CerrarHueco(int coche, double ahora);

    // ---- What the judge counts and tells ----
    // Lap and split claims the host refused (sub-frame 7), times it took as
    // passages without a time, and times it took later than claimed: the
    // soonest the car's positions either side of both lines allow.
    uint64_t TiemposRechazados = 0, TiemposSinCronometrar = 0, TiemposCorregidos = 0;
    // Steps of a peer's car's positions no car makes, by what they break:
    // a reach beyond the top speed (or off the map), beyond what its engine
    // gives from the speed it had, a wall crossed, ground (grass, sand,
    // bollards) crossed faster than it lets a car, a turn beyond its grip,
    // less road than its brakes leave it from the speed it had.
    // Such a step is not taken: the car stands where its path allowed, seen
    // through on every program (the host's relay of it carries the lag
    // flag), for a moment. It is taken again when a position is a possible
    // step from where it stands (a glitch), or as soon as its own path holds
    // on its own again (a possible step from the position after the one
    // refused) where the reach rule puts it: no further from where the host
    // last let it stand than its top speed takes it since, over the ground
    // between. Then its lap stands, the lines on that way counted; further,
    // its lap is untimed and it stands held until its reach gets there (a
    // placement anew takes it too). No lap is refused for a step alone.
    // In the pit lane, a step beyond what its limiter leaves a car: the
    // lane's deceleration against its engine's push at its strongest, from
    // the speed it may have had as it came in (PasoLimitador).
    enum MotivoPaso : int {
        PasoVelocidad, PasoAceleracion, PasoMuro, PasoSuelo, PasoAgarre, PasoFrenada, PasoLimitador, kMotivosPaso
    };
    uint64_t PasosImposibles = 0;
    std::array<uint64_t, kMotivosPaso> PasosImposiblesPor{};
    // Positions of a held car judged possible that did not take it back (too
    // soon after its last impossible step, or too near another car).
    uint64_t PosicionesRetenidas = 0;
    // Two solid cars do not stay on top of each other: a contact pushes them
    // apart within a few frames. Where the host's paths of two cars, a
    // peer's one at least, keep them on top of each other at the same
    // moment of its clock beyond what a contact lasts, one of them is not
    // where it says, and which one the host cannot tell: a car that sits on
    // an honest one from in front or from behind leaves the honest one on
    // top of it alike. Neither is judged: both are seen through on every
    // program (the lag flag of the host's relay), no longer touching
    // anybody, until they are clear of each other (kDespejePx apart); so no
    // car is slowed by one that will not be pushed away (a bot does not
    // steer round a car seen through, nor round another program's car in
    // its ghost time after a jump). Two cars seen through so are so
    // again as soon as they are on top of each other within kRecuerdoMs.
    // Honest cars in a pile-up may stay on top of each other that long in
    // the host's picture: they are seen through alike, which harms nobody.
    // The pit lane, where cars run on top of each other out of their boxes
    // at one limited speed, is left out. Positions found on
    // top of another car within a contact, and the pairs seen through so.
    uint64_t PosicionesEncima = 0, ParesApartados = 0;
    static constexpr double kContactoMs = 2000;
    // Host: whether a car is seen through for sitting on another.
    bool Apartado(int coche) const;
    // The judge's work: ground cells probed along steps (one per 2 px of a
    // step that could be legal; a step beyond reach costs none).
    uint64_t SondasRecorridas = 0;
    static constexpr double kDespejePx = 200;
    // Host: whether a remote car stands held where its path allowed.
    bool Retenido(int coche) const;
    // Host: whether a remote car taken again near another is seen through
    // until clear of every car.
    bool Traslucido(int coche) const;
    // Host: whether the lap a remote car runs may still be timed (a gain
    // beyond the reach rule took its time).
    bool Cronometrable(int coche) const;
    // Placements of a peer's car the host refused (sub-frame 5).
    uint64_t ColocacionesRechazadas = 0;
    // The floor of a lap, on the host's clock and as claimed: this share of
    // the best lap the circuit brought as installed (the record it came
    // with, its AI lap, its reference ghost); a record set since, in any
    // weekend, game or run of the program, leaves it where it was.
    static constexpr double kSueloVuelta = 0.75;
    // Host: the most speed of its own a car (a bot) holds in the pit lane
    // with its throttle down, against the limiter's deceleration (speed
    // units); the slipstream and KERS it brought in bleed on top of it.
    double VelocidadCarril(bool bot) const;
    // ---- What the host's judge tells the operator ----
    // Host: a line for what it refused of a peer's car (an impossible step,
    // a held position, a lap claim, a placement), naming the car and why:
    // one a car and reason every kRegistroMs of the host's clock at most,
    // the next one telling how many were kept quiet meanwhile. The last
    // kLineasRegistro lines are kept; RegistroAnadidas counts every line
    // ever written (where a reader's new lines start). The dedicated
    // server's console writes them on its log.
    // A reason is one the host decided (the kind of step, claim or
    // placement it refused), never a byte a peer sent. The log is bounded
    // in bytes too: the car's name as notices carry it, a line cut to
    // kLineaRegistro bytes, and each second of the host's clock at most
    // kBytesCocheRegistro of one car's lines and kBytesRegistro of all;
    // the total holds every car a game takes at its own budget
    // (kCochesRegistro), so one car's flood never silences another. A line
    // kept back is counted in the next line of its car and reason.
    enum class Queja { Paso, Retenida, Vuelta, Colocacion };
    std::deque<std::string> Registro;
    uint64_t RegistroAnadidas = 0;
    static constexpr double kRegistroMs = 5000;
    static constexpr size_t kLineaRegistro = 160;
    static constexpr size_t kBytesCocheRegistro = 320;
    static constexpr size_t kCochesRegistro = 32;
    static constexpr size_t kBytesRegistro = 10240;
    // More than a second of the total budget in the shortest lines: a
    // reader that reads once a frame loses none.
    static constexpr size_t kLineasRegistro = 512;
    void Quejarse(const TCoche& coche, Queja queja, int detalle = 0);
    // The lines written since a reader had seen `vistas` of them (it has
    // seen them all then).
    std::vector<std::string> RegistroNuevo(uint64_t& vistas) const;
    // Host: the top speed a car (a bot) can reach on the session's circuit
    // by the host's own physics, whatever set-up it runs (speed units).
    double VelocidadAlcanzable(bool bot) const;
    // Speed units (per 30 ms step, over 512) to pixels a millisecond.
    static constexpr double kUnidadesPorPxMs = 512.0 * 30;
    // Pixels a car covers in a millisecond at a speed.
    static double PxPorMsVelocidad(double velocidad) { return std::max(1.0, velocidad) / kUnidadesPorPxMs; }
    // How long a held car is seen through after it is taken again (ms).
    static constexpr int32_t kFantasmaMs = 1000;

    // The last points of a car's path the judge keeps (centres, px; the
    // sender's clock and the host's, ms; what was near them), oldest first.
    struct PuntoPaso {
        double X = 0, Y = 0, Reloj = 0, Vista = 0;
        bool Libre = true;  // no wall or other car near
        bool Tirones = false, Mojado = false;
        bool Frenable = true;  // nor ground that slows it, nor the pit lane
        double Lento = 0;   // the least speed it had there (units)
        double Dicho = 0;   // the car's clock as its batches told it (RelojCoche::Dicho)
    };
    static constexpr size_t kPuntosTraza = 16;
    struct TrazaPasos {
        std::array<PuntoPaso, kPuntosTraza> P{};
        size_t N = 0;
        void Poner(const PuntoPaso& p) {
            if (N == kPuntosTraza) {
                std::move(P.begin() + 1, P.end(), P.begin());
                --N;
            }
            P[N++] = p;
        }
    };
    // A stretch of a car's path: from where the host had it and when (its
    // clock) to where it came next and when (`Llega` false: not yet).
    struct Tramo {
        double X0 = 0, Y0 = 0, Vista0 = 0;
        int Nivel = 0;
        double X1 = 0, Y1 = 0, Vista1 = 0;
        bool Llega = true;
        // The car's least clock (Crono::Menos) at either end (below 0: unknown).
        double Menos0 = -1, Menos1 = -1;
    };
    // The host's view of each remote car's lap.
    struct Crono {
        // The last line taken on this lap (0 the finish line, 1 and 2 the
        // splits; -1: the lap has not started since the last reset) and
        // when the lap started (the host's clock).
        int Linea = -1;
        double Inicio = 0;
        // The earliest it may have started where only a span is known (a
        // line of a hand-over's gap with no moment of its own); 0: Inicio.
        double InicioPronto = 0;
        // The host's own stalls counted when the lap started (ms): by the
        // gaps between its reads, and by its loop's own measure.
        double ParadoInicio = 0, PropioInicio = 0;
        double Parcial = SinTiempo;  // the split time taken last
        bool Cronometrada = true;    // the lap in progress may still get a time
        // The peer's lap numbers run this far ahead of the host's count: a
        // crossing the host refused, or in a race one after a reset, starts
        // a lap on the host, it adds none.
        int Desfase = 0;
        bool Numerado = false;  // a claim told how the peer numbers its laps
        // A driver back under his name goes on with the laps he ran: his
        // first crossing after the pit lane starts his next lap, as the
        // start does for everybody.
        bool Sigue = false;
        // The car's reported positions since the last line taken: the last
        // one and when it came, the distance it may still cover ahead of
        // the clock (px), the lines its path passed (bit k: line k; bit 3:
        // the pit lane's start codes) since the last line taken and on this
        // lap, and when it passed the finish line last.
        bool ConPosicion = false;
        double X = 0, Y = 0, Vista = 0, Margen = 0;
        // After a silence (a host or a peer that stalled) the positions of
        // it come at once: the distance the car could drive in it, theirs
        // until the moment they may take to come.
        double Credito = 0, CreditoHasta = 0;
        unsigned Pasadas = 0, PasadasVuelta = 0;
        // How many times its path passed the finish line and a split while
        // this watch went on (its resets keep them).
        unsigned Metas = 0, Parciales = 0;
        double PasoMeta = 0;
        // The least time its program can have run by its last position (ms
        // of its own clock): what its batches told, and never less than its
        // top speed takes over the ground between two positions (a stretch
        // of lost datagrams told nothing); and the told clock then.
        double Menos = 0, DichoMenos = 0;
        // Its lap's start on that clock, at the latest (below 0: unknown):
        // from the first position past the line, less what its top speed
        // takes from the line to it. `AnclaLineas`: the lines whose next
        // crossing sets it still (its claim came before its positions).
        double Ancla = -1;
        unsigned AnclaLineas = 0;
        // In a race, the moment its lap started as its claim told it (the
        // host's clock; 0: unknown), each claim kept no sooner than the
        // last one and the least lap since.
        double InicioDicho = 0;
        // The stretch of its path that passed each line last: its claim of
        // when it crossed is judged on it.
        std::array<Tramo, 4> Cruces{};
        // A line claimed beyond its reach over the ground, when (the host's
        // clock): the next claim's way is searched only a while later.
        double LineaLejos = 0;
        // The ground under its path: the speed grass and sand left it (speed
        // units), and its bridge level with the code it came from.
        double VelocidadSuelo = 0;
        int Nivel = 0;
        char CodigoAnterior = 0;
        // A host that took the game over did not see the car between the
        // old host's last relay of it and its program's return: where it was
        // known last in that gap and when (the claims of the gap move it
        // along the lines they pass), and when its positions came again.
        bool Hueco = false;
        double HuecoX = 0, HuecoY = 0, HuecoVista = 0, HuecoFin = 0;
        // Where the host last let the car stand (a placement taken, a step
        // taken; a held car stands there) and when: where it stood, and what
        // a held car's way back is judged from.
        double TomadaX = 0, TomadaY = 0, TomadaVista = 0;
        int TomadaNivel = 0;
        // Taken again near another car: seen through until clear of every
        // car (kDespejePx), so a car held does not come back in anyone's way.
        bool Traslucido = false;
        // A held car's last position as its program told it.
        double DichoX = 0, DichoY = 0;
        // When a held car's way back from there was last looked at (the
        // host's clock): the ground is probed twice a second at most.
        double VueltaMirada = 0;
        // The judge of its steps: the most speed it may have at the last
        // position (speed units: its engine from a standstill, or what its
        // path showed) and the least (what its path showed, less what its
        // brakes took off since), the last points of its path far enough apart to show
        // where it heads, the probes it may still walk, and whether it is
        // held (since when; for good once the pardon passed).
        double Impulso = 0, Lento = 0;
        TrazaPasos Traza;
        // Held, and since its last impossible step; whether its path was
        // broken since it stood (its positions judged from where they went).
        bool Retenido = false, Roto = false;
        double UltimoImposible = 0;
        // The sender's clock at the last position (ms) and at the last look
        // at its reach (with the host's then), the reach at its top speed
        // beside the one its engine gives (what a refused step broke), and
        // what the stretch since the last point of the path passed near.
        double Reloj = 0, RelojRecarga = 0, Recarga = 0;
        double MargenTope = 0, CreditoTope = 0;
        bool TramoLibre = true, TramoTirones = false, TramoMojado = false, TramoFrenable = true;
        // The position taken before the last one and when (the host's
        // clock): where the car goes on to between its positions.
        double XAntes = 0, YAntes = 0, VistaAntes = 0;
        // In the pit lane: whether its path is in it since its last
        // position, the most speed it may have had there (units; below 0:
        // unknown, its top speed) by its clock then, the distance it may
        // still cover ahead of its clock (px), and after a silence the
        // distance the silence gives it until when (the host's clock).
        struct EnCarril {
            bool Dentro = false;
            // Cota: the most speed of its own (Velocidad) it may have had at
            // its last position in the lane, or its total speed out of it;
            // Rebufo, Kers: the most slipstream and KERS it may carry still.
            double Cota = -1, Rebufo = 0, Kers = 0, Margen = 0, Credito = 0, CreditoHasta = 0, Recarga = 0;
            // The lines painted across the lane it crossed on this visit
            // (a bit each): each lets the limiter go once.
            unsigned Lineas = 0;
        } Carril;
        // Its positions on top of another car: since when, and the last one
        // (the host's clock; 0: none); the car it is seen through with for
        // it (-1: none).
        double EncimaDesde = 0, EncimaUltima = 0;
        int Pareja = -1;
        // The cars it has been seen through with, and when last (the host's
        // clock): on top of one of them again within kRecuerdoMs, it gets
        // no new contact's grace (kept through a placement).
        std::map<int, double> Apartados;
    };
    // The watch of a car (made when first asked for).
    Crono& CronoDe(int coche) { return cronos_[coche]; }

private:
    bool EsServidor() const { return canal_.EsServidor(); }
    // A span of the host's clock (days) in ms.
    static double MsDeDias(double dias) { return dias * rtl::MSecsPerDay; }
    double SueloVuelta() const;
    // A placement of the car with its centre at cx, cy would put it onto
    // another car.
    bool SobreOtroCoche(const TCoche& coche, double cx, double cy) const;
    // One step of a car's path over the circuit: through a wall or off the
    // map, the distance on the track it takes as long as, and the timing
    // lines it passes in order.
    struct Recorrido {
        bool Muro = false;
        double Equivalente = 0;
        std::vector<unsigned> Lineas;
        // Near a wall (a bounce may turn it at once), on grass, sand or
        // bollards (which pull it), on wet ground; probes walked.
        bool CercaMuro = false, Tirones = false, Mojado = false, Boxes = false;
        // Within the codes' rounding of the last position: no ground probed,
        // and the path's last point stays.
        bool Quieto = false;
        // Some probe of it off the pit lane's code, and how long a stretch
        // of it was so (px).
        bool FueraBoxes = false;
        double FueraBoxesPx = 0;
        uint64_t Sondas = 0;
        // The ground state at the end of the step, taken only with it.
        double VelocidadSuelo = 0;
        int Nivel = 0;
        char CodigoAnterior = 0;
    };
    Recorrido Recorrer(const Crono& k, double x0, double y0, double x1, double y1, double tope) const;
    // What the host's physics lets any car (a bot) do on the session's
    // circuit, whatever its set-up: top speed, the most speed gained and
    // lost in a 30 ms step, the steering's turn at a speed and the slides' and the
    // wheel spin's share of it; cached for the circuit.
    struct LimitesCoche {
        const void* Circuito = nullptr;
        size_t Celdas = 0;
        std::array<double, 2> Tope{}, Aceleracion{}, Frenada{}, VelocidadGiro{}, Referencia{};
        // The engine's push alone at its strongest (units a step); in the
        // pit lane, the most speed of its own a car holds (units) and how
        // fast one above it comes down to it (ms for its excess to fall by
        // e); the slipstream and KERS it carries in bleed on top of it.
        std::array<double, 2> Motor{}, Carril{}, BajadaCarril{};
        double DerrapeSeco = 0, DerrapeHierba = 0, DerrapeArena = 0, DerrapeMaximo = 0;
        // Blocks of cells within a car's reach of a wall (a bounce).
        std::vector<uint8_t> CercaMuro;
        int ColumnasBloques = 0, FilasBloques = 0;
    };
    mutable LimitesCoche limites_;
    // The pit lane's share of them, for a human (b 0) or a bot (b 1).
    static void LimitarCarril(LimitesCoche& l, size_t b, const ConstantesFisica& f);
    const LimitesCoche& Limites() const;
    // The most a car's heading may turn in a 30 ms step at a speed.
    double GiroMaximo(double velocidad, bool bot, bool tirones, bool mojado) const;
    // A step possible by JuzgarPaso judged against the pit lane's limiter
    // (taken as the path's state when possible: nothing follows it that
    // may still refuse the step).
    std::optional<MotivoPaso> JuzgarCarril(Crono& k, const TCoche& coche, double cx, double cy, double ahora,
                                           double reloj, const Recorrido& r);
    // The judge's lines kept quiet, by car and reason: when the last one
    // went out (the host's clock) and how many were kept since.
    std::map<std::pair<int, int>, std::pair<double, uint64_t>> quejas_;
    // The bytes written in the log's current second, by car and in all.
    int64_t segundoRegistro_ = -1;
    size_t bytesRegistro_ = 0;
    std::map<int, size_t> bytesCocheRegistro_;
    // Host: the first position of a car after this host took the game over,
    // judged from where the old host relayed it last over the gap; false:
    // beyond any car's reach, held there.
    bool PrimeraTrasRelevo(Crono& k, TCoche& coche, double cx, double cy, double reloj, double ahora);
    // The reach rule every door passes: whether the car may have got from
    // (x0, y0) on level `nivel`, where the host let it stand at `desde`
    // (its clock), to its centre cx, cy by `ahora`: its top speed over that
    // time and `holguraMs` more, over the ground between, round every wall.
    // `camino`: the way found (the lines on it, the blocks searched).
    bool AlAlcance(const TCoche& coche, int nivel, double x0, double y0, double desde, double cx, double cy,
                   double ahora, MapaAlcance::Camino* camino = nullptr, double holguraMs = juez::kEnCaminoMs) const;
    mutable std::array<MapaAlcance, 2> alcance_;  // a human's, a bot's
    // Host: a held car taken again at its centre cx, cy if the reach rule
    // puts it there from where the host last let it stand (the lines on the
    // way counted); beyond it, its lap is untimed and it stays held.
    bool Retomar(Crono& k, const TCoche& coche, double cx, double cy, double ahora);
    // Host: a held car's line claim: the car taken again first where it
    // said it was last, by the reach rule; false: it stays held.
    bool RetomarDicho(Crono& k, const TCoche& coche, double ahora);
    // No other placed car within kDespejePx of the place.
    bool Despejado(const TCoche& coche, double cx, double cy) const;
    // The path of a car judged anew from cx, cy, as a car of unknown speed.
    void ReiniciarTraza(Crono& k, const TCoche& coche, double cx, double cy, double reloj, double ahora);
    // Lines a car's way passed (along `tramo`), taken for its lap in their order.
    void AnotarLineas(Crono& k, const std::vector<unsigned>& lineas, const Tramo& tramo);
    // The car's least clock moved on to a position `px` of ground (track's
    // worth, as its codes put it) from the last: by what its batches told
    // since, at least what its top speed takes over that ground.
    void ContarMenos(Crono& k, const TCoche& coche, double px = 0);
    // The least time (ms) its top speed takes from the nearest point of
    // lines `bits` to (x, y), or from (x, y) to it.
    double MenosHastaLinea(const TCoche& coche, unsigned bits, double x, double y) const;
    // A step that passed lines (along `tramo`; its clock unknown when not
    // judged step by step): the lap's start on the least clock, while its
    // claim still waits for the positions past it.
    void AnclarInicio(Crono& k, const TCoche& coche, const std::vector<unsigned>& lineas, const Tramo& tramo);
    // The least a claim's lap (or split) lasted on the car's own clock: from
    // its start to the line `bits` its positions passed along `tramo` (or
    // have not yet, `Llega` false); 0 when its start is unknown.
    double MenosVuelta(const Crono& k, const TCoche& coche, unsigned bits, const Tramo& tramo) const;
    // Whether a car on `tramo` may have crossed one of the lines `bits` at
    // `momento` (the host's clock): by the reach rule from where the stretch
    // starts to the line by then, and from the line on to where it ends.
    bool CruceAlAlcance(const TCoche& coche, const Tramo& tramo, unsigned bits, double momento);
    // A step judged: nullopt when possible, else what it breaks (`enLote`:
    // its position came in a batch, which told its time).
    std::optional<MotivoPaso> JuzgarPaso(Crono& k, const TCoche& coche, double cx, double cy, double ahora,
                                         double reloj, bool enLote, Recorrido& r);
    // Another car near enough to touch a car whose centre is at cx, cy;
    // given the way it heads (rx, ry), only one not behind it (a car hit
    // from behind is pushed on, never stopped).
    bool EnContacto(const TCoche& coche, double cx, double cy, double rx = 0, double ry = 0) const;
    // The way a path heads at its end (cx, cy): from its last point apart.
    static void Rumbo(const TrazaPasos& traza, double cx, double cy, double& rx, double& ry);
    // Where the host's path of another car puts its centre at the host's
    // moment `ahora`: a car of its own where it stands, a peer's where its
    // last positions lead (false: none told lately, or held).
    bool CentroEn(const TCoche& otro, double ahora, double& x, double& y) const;
    // The car a peer's car (its centre at cx, cy) is on top of at the
    // host's moment `ahora` (a solid one, or one seen through with it), or
    // nullptr.
    TCoche* CocheDebajo(const Crono& k, const TCoche& coche, double cx, double cy, double ahora) const;
    // A peer's car's position taken: on top of another beyond a contact, the
    // two are seen through until they are clear of each other.
    void VigilarEncima(Crono& k, TCoche& coche, double cx, double cy, double ahora);
    void Apartar(TCoche& coche, int pareja, double ahora);
    // The gap between the touches of one contact, at most (ms): half what a
    // contact lasts; touches further apart are two contacts.
    static constexpr double kHuecoContactoMs = kContactoMs / 2;
    // How long two cars seen through for sitting on each other are so again
    // at once when on top of each other (ms).
    static constexpr double kRecuerdoMs = 60000;
    // How far the host's path of a peer's car is taken on past its last
    // position to compare it with another car (ms).
    static constexpr double kProrrogaMs = 300;
    // The sender's clock of each remote car (ms): the elapsed times of the
    // batches that brought its positions (lost datagrams counted in), taken
    // only as far as the host's clock ran: `Saldo` is what they may still
    // tell, the time the host saw pass since the frame before the last
    // batch, with juez::kEnCaminoMs carried over from before (all of it until
    // `Gracia`, for juez::kEnCaminoMs after a silence). Its steps take their
    // time from it.
    struct RelojCoche {
        double Reloj = 0, Lote = -1, Saldo = 0, Gracia = 0;  // Lote: when its last batch came (the host's clock)
        // The same clock moved on only by what the batches told: a batch
        // whose time did not fit its count took what the host waited for
        // it at most, and as little as it told (its program may have stood
        // meanwhile, its cars with it); a lost batch, nothing.
        double Dicho = 0;
        // The host's own stalls (paradoPropio_) at its last batch, and what of
        // the last one the batches of its burst may still tell.
        double Parado = 0, PorDecir = 0;
    };
    std::map<int, RelojCoche> relojes_;
    // Host: when it last read a peer's position or line, and the time its
    // own loop stood since the game began (ms): a line read after a stall
    // of the host waited for it, not the car.
    double atendido_ = 0, parado_ = 0;
    void Atender();
    // The car's clock at a position that came with `lapso` (0: none, as for
    // a placement): moved on by a batch's time, or the host's otherwise.
    double RelojDe(int coche, int lapso);
    std::map<int, Crono> cronos_;
    // The ground codes of the finish line, the splits, and the pit lane's
    // start of the first lap (which counts as the finish line before it).
    static constexpr const char* kCodigosLinea[4] = {"mop", "qrs", "tuv", "123"};
    static constexpr unsigned kMeta = 1u | 8u;
    // The cells of the circuit's timing lines (centres, px), by line, for
    // the circuit they were taken from: known by what it is (its folder,
    // check value and size), not by where it lies (a new circuit may lie
    // where the last one did).
    struct LineasCircuito {
        std::string Clave;
        std::array<std::vector<std::pair<double, double>>, 4> Puntos;
    };
    mutable LineasCircuito lineas_;
    const LineasCircuito& Lineas() const;
    // Host: the last moment its own loop stood.
    double silencioHasta_ = 0;
    double paradoPropio_ = 0;   // host: how long its own loop stood, in all (ms)
    double ultimaParada_ = 0;   // host: how long it stood the last time (ms)
    // Host: the finish-line claim just taken was crossed in a hand-over's gap.
    bool lineaDelHueco_ = false;
    unsigned pasoLinea_ = 0;

    const VistaJuez s_;
    const CanalJuego& canal_;
};
