// Every door by which the host puts a peer's car somewhere passes the one
// judge with its one reach rule over the ground: a movement, a placement
// where the car stood, a car the host holds unplaced, a driver
// back under his name, and the first position after a take-over. Each door
// is tried on an open arena (the sample circuit's places, its ground all
// track) cut by one wall from the map's top to its bottom: a place 120 px
// across it (3,000 px after a take-over's long silence) is within a
// straight run, yet no car gets there. Beside each
// attack the honest twin: the same door, the same distance, this side of
// the wall.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/circuito/circuito.h"
#include "engine/circuito/circuito_carrera.h"
#include "engine/circuito/circuito_superficies.h"
#include "engine/coche/subtramas_coche.h"
#include "platform/core/datetime.h"
#include "tests/net/juego/juego_fixture.h"

namespace puertas_juez {

using juego::C;
using juego::Sub;

constexpr int kCoche = 5, kEquipo = 2;
// How far across (or this side of) the wall the place claimed lies (px).
constexpr double kCruce = 120;

// A host on the arena: the wall runs down the map `muroX` px from the left,
// 8 px thick.
struct Anfitrion {
    // `lineaX`: a finish line down the map there too (none below 0).
    explicit Anfitrion(const std::function<double(const CircuitoCarrera&)>& muroX, double lineaX = -1) {
        // The places lie where the sample circuit sets them: the wall is
        // put where the row's door needs it, once they are known.
        circuito = pruebas::CircuitoPropio();
        const int x = static_cast<int>(muroX(muestra.Pista())) / 4, l = lineaX < 0 ? -10 : static_cast<int>(lineaX) / 4;
        for (int i = 0; i < circuito->Ancho / 4 + 1; ++i)
            for (int j = 0; j < circuito->Alto / 4 + 1; ++j)
                if (i < ColumnasRejilla && j < FilasRejilla)
                    circuito->Suelo[Celda(i, j)] =
                        static_cast<uint8_t>(i == x || i == x + 1 ? 'i' : i == l || i == l + 1 ? 'm' : 'a');
        s = std::make_unique<pruebas::SesionPrueba>(*circuito, 0);
        p = std::make_unique<PartidaRed>(*s, canal);
        s->EsperaPeticionCoche = 0;
    }
    pruebas::SesionPrueba muestra;  // the sample circuit's places, and a clock until the host's
    std::unique_ptr<TCircuito> circuito;
    std::unique_ptr<pruebas::SesionPrueba> s;
    juego::CanalGrabado canal;
    std::unique_ptr<PartidaRed> p;

    TCoche& Remoto() {
        auto* c = new TCoche(s->Motor, s->Entorno, kCoche, kEquipo, "BEA", "coche.bmp", "mecanicos.bmp", false, false,
                             kCoche, 0);
        s->ListaCoches.push_back(c);
        c->VelocidadTope = 600;
        c->EstadoRedCoche = RedEsperando;
        p->Remoto(kCoche).Colocado = true;
        return *c;
    }
    std::string Posicion(const TCoche& c, double cx, double cy) const {
        return CodificarPosicion(cx - c.MitadImagen, cy - c.MitadImagen, circuito->Ancho, circuito->Alto);
    }
    void Colocar(const TCoche& c, double cx, double cy) {
        p->OnlineMensajeRecibido(kEquipo,
                                 Sub(SubTramaColocacion, kCoche, C(100) + C(2) + C(15) + Posicion(c, cx, cy) + C(40) + C(0) + C(1)),
                                 30);
    }
    void Mover(const TCoche& c, double cx, double cy) {
        p->OnlineMensajeRecibido(kEquipo, Sub(SubTramaMovimientoCorto, kCoche, Posicion(c, cx, cy)), 30);
    }
    void Esperar(double ms) { s->reloj.Advance(static_cast<int64_t>(ms)); }
    // Where the host now lets the car stand (its centre), near (x, y).
    bool EstaEn(double x, double y) const {
        double tx = 0, ty = 0;
        return p->Juez().Tomada(kCoche, tx, ty) && std::hypot(tx - x, ty - y) < 8;
    }
    double PxPorMs() const { return PartidaRed::PxPorMsVelocidad(p->VelocidadAlcanzable(false)); }
};

struct Donde {
    double x, y;
};

// One door's row: how the car comes to the door, and the place it then
// claims (by a position, or by a placement); `lado` is +1 across the wall
// from box 1, -1 this side of it.
struct Fila {
    const char* nombre;
    double lado;
    bool tomada;
    std::function<Donde(Anfitrion&, TCoche&, double lado)> puerta;
    bool colocacion = false;
};

void PrintTo(const Fila& f, std::ostream* os) { *os << f.nombre; }

// The arena's wall stands 60 px right of box 1's middle (box 2 lies beyond it).
double JuntoAlBox(const CircuitoCarrera& pista) { return pista.Box(1).X + 16 + 60; }

// Box 1's middle, and the place `lado` x 120 px beside it.
Donde Box1(const Anfitrion& h, const TCoche& c, double lado = 0) {
    const PuntoSalida b = h.s->Pista().Box(1);
    return {static_cast<double>(b.X + c.MitadImagen) + lado * kCruce, static_cast<double>(b.Y + c.MitadImagen)};
}

// A placement in box 1, then `ms` of the host's clock.
void EnElBox(Anfitrion& h, TCoche& c, double ms) {
    const Donde b = Box1(h, c);
    h.Colocar(c, b.x, b.y);
    ASSERT_TRUE(h.EstaEn(b.x, b.y));
    h.Esperar(ms);
}

// Out of box 1, driven 120 px toward `lado` in a second: where it got.
Donde DesdeElBox(Anfitrion& h, TCoche& c, double lado = -1) {
    EnElBox(h, c, 3000);
    const Donde medio = Box1(h, c, lado / 2), fin = Box1(h, c, lado);
    h.Mover(c, medio.x, medio.y);
    h.Esperar(1000);
    h.Mover(c, fin.x, fin.y);
    h.Esperar(50);
    return fin;
}

// The old host relayed the car last in box 1 (or held it unplaced); this
// host took the game over, and the car's first position comes `silencioMs`
// later.
void TomadaTrasRelevo(Anfitrion& h, TCoche& c, uint8_t estado, double silencioMs = 1500) {
    const Donde b = Box1(h, c);
    c.CentroX = b.x, c.CentroY = b.y;
    c.X = b.x - c.MitadImagen, c.Y = b.y - c.MitadImagen;
    c.EstadoRedCoche = estado;
    h.p->TomarCronos();
    h.Esperar(silencioMs);
}

// How far from box 1 a first position after a long silence lies (px).
constexpr double kSalto = 3000;

// A place on the map kSalto px from box 1's middle, this side of the wall
// (`lado` -1) or across it (+1).
Donde Lejos(const Anfitrion& h, const TCoche& c, double lado) {
    const Donde b = Box1(h, c);
    const double muro = JuntoAlBox(h.s->Pista()), borde = 40;
    for (int grados = 0; grados < 360; grados += 5) {
        const double a = grados * M_PI / 180, x = b.x + kSalto * std::cos(a), y = b.y + kSalto * std::sin(a);
        const bool suyo = lado > 0 ? x > muro + borde : x < muro - borde;
        if (suyo && x > borde && y > borde && x < h.circuito->Ancho - borde && y < h.circuito->Alto - borde) return {x, y};
    }
    ADD_FAILURE() << "no place " << kSalto << " px from box 1 on that side of the wall";
    return b;
}

// Each door's way in, to the place 120 px toward `lado` from box 1 (or
// where the car drove before).
// Three seconds after its placement in box 1.
Donde TrasElBox(Anfitrion& h, TCoche& c, double lado) {
    EnElBox(h, c, 3000);
    return Box1(h, c, lado);
}
// After a take-over, the old host having relayed it in box 1 last.
Donde TrasRelevo(Anfitrion& h, TCoche& c, double lado) {
    TomadaTrasRelevo(h, c, RedConduciendo);
    return Box1(h, c, lado);
}
// After a take-over whose silence lasted a fifth longer than a straight run
// at the top speed takes to the place kSalto px away: only the ground
// between tells where the car may be.
Donde TrasUnSilencio(Anfitrion& h, TCoche& c, double lado) {
    const Donde d = Lejos(h, c, lado);
    TomadaTrasRelevo(h, c, RedConduciendo, 1.2 * kSalto / h.PxPorMs());
    return d;
}
// After a take-over, the old host having held it unplaced.
Donde SinColocarTrasRelevo(Anfitrion& h, TCoche& c, double lado) {
    TomadaTrasRelevo(h, c, RedNoColocado);
    return Box1(h, c, lado);
}
// ... and then placed in box 1.
Donde ColocadoTrasRelevo(Anfitrion& h, TCoche& c, double lado) {
    TomadaTrasRelevo(h, c, RedNoColocado);
    return TrasElBox(h, c, lado);
}
// Driven out of box 1, then unplaced by its program (the host's reset puts
// it in another box): where it drove before.
Donde SinColocarPorSuPrograma(Anfitrion& h, TCoche& c, double lado) {
    const Donde antes = DesdeElBox(h, c, lado);
    h.p->OnlineMensajeRecibido(kEquipo, Sub(SubTramaSinColocar, kCoche), 30);
    EXPECT_FALSE(h.EstaEn(Box1(h, c).x, Box1(h, c).y)) << "the host's reset puts it in another box";
    h.Esperar(3000);
    return antes;
}
// ... and box 1 again, where the game puts a car.
Donde BoxTrasSinColocar(Anfitrion& h, TCoche& c, double lado) {
    SinColocarPorSuPrograma(h, c, lado);
    return Box1(h, c);
}

class Puertas : public ::testing::TestWithParam<Fila> {};

TEST_P(Puertas, EveryDoorThatPutsAPeersCarSomewhereTakesItOnlyWhereACarGetsRoundTheWalls) {
    const Fila& f = GetParam();
    Anfitrion h(JuntoAlBox);
    TCoche& c = h.Remoto();
    const Donde d = f.puerta(h, c, f.lado);
    if (f.colocacion) h.Colocar(c, d.x, d.y);
    else h.Mover(c, d.x, d.y);
    EXPECT_EQ(h.EstaEn(d.x, d.y), f.tomada);
}

const Fila kFilas[] = {
    // A movement: a step 120 px on.
    {"movement: a step this side of the wall", -1, true, TrasElBox},
    {"movement: a step through the wall", +1, false, TrasElBox},
    // A placement where it stood: its positions took it 120 px on, and its
    // program places it where it stands (an answer to the host's request).
    {"placement where it stood", -1, true, DesdeElBox, true},
    {"placement where it stood, claimed across the wall", +1, false, TrasElBox, true},
    // The first position after a take-over, from where the old host
    // relayed the car last.
    {"take-over: the first position this side of the wall", -1, true, TrasRelevo},
    {"take-over: the first position across the wall", +1, false, TrasRelevo},
    // A car the old host held unplaced (in its garage) stands nowhere the
    // reach could start from: its positions place nothing until its
    // placement, which starts its path.
    {"not placed at a take-over: placed in its box, then a step on", -1, true, ColocadoTrasRelevo},
    {"not placed at a take-over: a position on the track, no placement", -1, false, SinColocarTrasRelevo},
    {"not placed at a take-over: a position across the wall, no placement", +1, false, SinColocarTrasRelevo},
    // Its program says it stands unplaced: back in a box (the host's reset
    // picks it), nothing it says of where it is places it until its
    // placement, and that only where the game puts a car.
    {"not placed by its program: placed in box 1 again", -1, true, BoxTrasSinColocar, true},
    {"not placed by its program: a position where it drove before", -1, false, SinColocarPorSuPrograma},
    {"not placed by its program: placed where it drove before", -1, false, SinColocarPorSuPrograma, true},
    // The first position after a take-over's long silence, 3,000 px from
    // where the old host relayed the car: within a straight run in that
    // time, so only the ground between tells.
    {"take-over after a long silence: the first position far this side of the wall", -1, true, TrasUnSilencio},
    {"take-over after a long silence: the first position far across the wall", +1, false, TrasUnSilencio},
};

INSTANTIATE_TEST_SUITE_P(Filas, Puertas, ::testing::ValuesIn(kFilas),
                         [](const ::testing::TestParamInfo<Fila>& i) { return "fila" + std::to_string(i.index); });

// A driver back under his name in a race under way: his new car comes in
// from a box; where his old car stood, or across the wall from his box, it
// is not taken.
TEST(PuertasRegreso, ADriverBackIsTakenFromABoxAndThenOnlyWhereHisCarGets) {
    struct Caso {
        const char* nombre;
        bool enBox;     // placed in box 1 first
        double lado;    // then claims 120 px this side (-1) or across the wall (+1) of it
        bool colocacion;  // by a placement (else a position, three seconds on)
        bool tomada;
    } casos[] = {
        {"placed in his box, then a step this side of the wall", true, -1, false, true},
        {"placed in his box, then a step through the wall", true, +1, false, false},
        {"placed where his old car stood", false, -1, true, false},
        {"placed across the wall from his box", false, +1, true, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const std::string doce = juego::DescripcionDe(kEquipo, kCoche, "BEA");
        Anfitrion h(JuntoAlBox);
        h.s->TipoSesion = SesionCarreraEnCurso;
        h.s->InicioCarrera = plat::Now() - 60.0 / 86400;
        h.canal.direcciones = {{kEquipo, "10.0.0.2"}};
        TCoche& viejo = h.Remoto();
        viejo.Vueltas = 3;
        const double bx = Box1(h, viejo).x, by = Box1(h, viejo).y;
        // His old car drove out of the box to where he claims to be.
        EnElBox(h, viejo, 3000);
        h.Mover(viejo, bx + k.lado * kCruce / 2, by);
        h.Esperar(1000);
        h.Mover(viejo, bx + k.lado * kCruce, by);
        ASSERT_EQ(h.EstaEn(bx + k.lado * kCruce, by), k.lado < 0);
        // He leaves the race and comes back on the same program.
        h.p->QuitarJugador(kCoche, '1', false);
        ASSERT_EQ(viejo.EstadoRedCoche, RedFuera);
        h.p->OnlineMensajeRecibido(kEquipo, doce, 30);
        TCoche* nuevo = CochesPorID[kCoche];
        ASSERT_NE(nuevo, nullptr);
        ASSERT_NE(nuevo, &viejo);
        if (k.enBox) EnElBox(h, *nuevo, 3000);
        if (k.colocacion) h.Colocar(*nuevo, bx + k.lado * kCruce, by);
        else h.Mover(*nuevo, bx + k.lado * kCruce, by);
        EXPECT_EQ(h.EstaEn(bx + k.lado * kCruce, by), k.tomada);
    }
}

// The grid door. Before a race's start each car has one slot, the host's
// number for it by the weekend's times, and a placement on the grid puts it
// there whatever slot it names: the host's own car on pole (slot 1), LUIS's
// slot 2 empty (he stands in his garage), BEA's slot 3. An honest program
// places its car by the numbers it has, which may be older than the
// host's; a cheat names pole. Both stand on their own slot on the host and
// in its relay, and no placement of either is refused.
namespace parrilla {

constexpr int kPropio = 1, kLuis = 3, kEquipoLuis = 3;
constexpr double kSegundo = 1.0 / 86400;

// No wall on the arena.
double SinMuro(const CircuitoCarrera&) { return 1e6; }

struct Grid {
    Anfitrion h{SinMuro};
    TCoche* bea = nullptr;

    Grid() {
        h.s->TipoSesion = SesionCarreraEnCurso;
        h.s->InicioCarrera = 0;
        TCoche& propio = h.p->CrearCocheLocal(kPropio, "PEPE", false);
        propio.MejorVueltaClasificacion = 60 * kSegundo;
        propio.NumeroParrilla = 1;
        propio.X = Slot(1).X, propio.Y = Slot(1).Y;
        propio.CentroX = propio.X + propio.MitadImagen, propio.CentroY = propio.Y + propio.MitadImagen;
        propio.EstadoRedCoche = RedEsperando;
        auto* luis = new TCoche(h.s->Motor, h.s->Entorno, kLuis, kEquipoLuis, "LUIS", "coche.bmp", "mecanicos.bmp",
                                false, false, kLuis, 0);
        h.s->ListaCoches.push_back(luis);
        luis->MejorVueltaClasificacion = 61 * kSegundo;
        luis->NumeroParrilla = 2;
        luis->EstadoRedCoche = RedNoColocado;
        bea = &h.Remoto();
        bea->MejorVueltaClasificacion = 62 * kSegundo;
        bea->NumeroParrilla = 3;
        bea->EstadoRedCoche = RedNoColocado;
    }
    PuntoSalida Slot(int n) const { return h.s->Pista().Parrilla(n); }
    Donde Centro(int n) const {
        return {static_cast<double>(Slot(n).X + bea->MitadImagen), static_cast<double>(Slot(n).Y + bea->MitadImagen)};
    }
    void Colocar(int n) { h.Colocar(*bea, Centro(n).x, Centro(n).y); }
    // BEA's car where the host lets it stand, and as the host relays it, on
    // slot n.
    bool En(int n) const {
        const Donde d = Centro(n);
        if (!h.EstaEn(d.x, d.y) || std::hypot(bea->CentroX - d.x, bea->CentroY - d.y) > 8) return false;
        const std::string cabeza = C(SubTramaColocacion) + C(kCoche);
        for (auto l = h.canal.lotes.rbegin(); l != h.canal.lotes.rend(); ++l)
            if (l->compare(0, cabeza.size(), cabeza) == 0) return l->substr(5, 3) == h.Posicion(*bea, d.x, d.y);
        return false;
    }
};

struct FilaParrilla {
    const char* nombre;
    // How BEA's car comes to the door (Nada: from her garage as the race
    // is set); the slot her program names (0: hers by the host's numbers);
    // the slot she then stands on (0: hers; -1: refused, nowhere new).
    std::function<void(Grid&)> antes;
    int nombrado;
    int queda;
};
void PrintTo(const FilaParrilla& f, std::ostream* os) { *os << f.nombre; }

void Nada(Grid&) {}
// Placed on her slot; then this host took the game over from the one that
// placed her (it judged nothing of her yet).
void TrasRelevo(Grid& g) {
    g.Colocar(3);
    g.h.p->TomarCronos();
    g.h.Esperar(1500);
}
// On her slot, her program left the game and came back under her name:
// her new car is numbered by her time again.
void DeVuelta(Grid& g) {
    g.h.canal.direcciones = {{kEquipo, "10.0.0.2"}};
    g.Colocar(3);
    g.h.Esperar(3000);
    g.h.p->QuitarJugador(kCoche, '1', false);
    g.h.p->OnlineMensajeRecibido(kEquipo, juego::DescripcionDe(kEquipo, kCoche, "BEA"), 30);
    g.bea = CochesPorID[kCoche];
    ASSERT_NE(g.bea, nullptr);
    ASSERT_EQ(g.bea->EstadoRedCoche, RedNoColocado);
}
// She joins in the grid time, with no time of the weekend: the host
// numbers the grid again, and she comes last.
void Tarde(Grid& g) {
    g.h.p->QuitarJugador(kCoche, '1', true);
    ASSERT_EQ(CochesPorID[kCoche], nullptr);
    g.h.p->OnlineMensajeRecibido(kEquipo, juego::DescripcionDe(kEquipo, kCoche, "BEA"), 30);
    g.bea = CochesPorID[kCoche];
    ASSERT_NE(g.bea, nullptr);
    ASSERT_EQ(g.bea->NumeroParrilla, 3);
}
// LUIS's car still stands on her slot, where his program put it before
// the host's numbers reached it.
void LuisEnSuSlot(Grid& g) {
    TCoche* luis = CochesPorID[kLuis];
    ASSERT_NE(luis, nullptr);
    luis->X = g.Slot(3).X, luis->Y = g.Slot(3).Y;
    luis->CentroX = luis->X + luis->MitadImagen, luis->CentroY = luis->Y + luis->MitadImagen;
    luis->EstadoRedCoche = RedEsperando;
}
// The lights went out a minute ago.
void Empezada(Grid& g) { g.h.s->InicioCarrera = plat::Now() - 60 * kSegundo; }

const FilaParrilla kFilasParrilla[] = {
    // The attacks: a slot ahead of her own, said to be hers.
    {"attack: pole, where the host's car stands", Nada, 1, 0},
    {"attack: LUIS's empty slot, ahead of hers", Nada, 2, 0},
    {"attack: pole after a take-over", TrasRelevo, 1, 0},
    {"attack: pole when back under her name", DeVuelta, 1, 0},
    {"attack: pole when joining late", Tarde, 1, 0},
    // The honest: her own slot, or the one her program's older numbers gave.
    {"her own slot as the race is set", Nada, 0, 0},
    {"her own slot, where LUIS's car still stands", LuisEnSuSlot, 0, 0},
    {"a slot her program's older numbers gave, behind hers", Nada, 5, 0},
    {"her own slot after a take-over", TrasRelevo, 0, 0},
    {"her own slot when back under her name", DeVuelta, 0, 0},
    {"her own slot when joining late", Tarde, 0, 0},
    // No grid once the race is under way.
    {"a grid slot in a race under way", Empezada, 0, -1},
};

class PuertaParrilla : public ::testing::TestWithParam<FilaParrilla> {};

TEST_P(PuertaParrilla, APeersCarPlacedOnTheGridStandsOnItsOwnSlot) {
    const FilaParrilla& f = GetParam();
    Grid g;
    f.antes(g);
    if (HasFatalFailure()) return;
    const int suya = g.bea->NumeroParrilla;
    ASSERT_GE(suya, 1);
    const int nombrado = f.nombrado > 0 ? f.nombrado : suya;
    const uint64_t rechazadas = g.h.p->ColocacionesRechazadas;
    g.h.canal.Olvidar();
    g.Colocar(nombrado);
    if (f.queda < 0) {
        EXPECT_EQ(g.h.p->ColocacionesRechazadas, rechazadas + 1);
        EXPECT_FALSE(g.En(nombrado));
        return;
    }
    EXPECT_EQ(g.h.p->ColocacionesRechazadas, rechazadas) << "a placement on the grid refused";
    EXPECT_TRUE(g.En(f.queda > 0 ? f.queda : suya)) << "on her slot " << suya;
    if (nombrado != suya) {
        EXPECT_FALSE(g.En(nombrado)) << "on the slot it named";
    }
    EXPECT_EQ(g.bea->EstadoRedCoche, RedEsperando);
}

INSTANTIATE_TEST_SUITE_P(Filas, PuertaParrilla, ::testing::ValuesIn(kFilasParrilla),
                         [](const ::testing::TestParamInfo<FilaParrilla>& i) { return "fila" + std::to_string(i.index); });

}  // namespace parrilla


// A line claim moves the host's path of the car to the line: only where
// the car gets round the walls in the time since its last position. The
// car placed in box 1, its positions of the next second lost, then its
// claim of the finish line 120 px away: this side of the wall, the lap
// starts and its path goes on from the line; across it (a straight run
// away, no way round), the claim is refused, the car stays where it was
// and a position at that line is a step through the wall. A flood of that
// claim costs the host one search of the ground.
TEST(PuertasLinea, ALineClaimMovesTheCarOnlyWhereItGetsRoundTheWalls) {
    struct Caso {
        const char* nombre;
        double lado;
        bool tomada;
    } casos[] = {
        {"the line this side of the wall, claimed after a lost batch", -1, true},
        {"the line across the wall", +1, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Where box 1 lies, before the arena is made.
        const pruebas::SesionPrueba muestra;
        const double lineaX = muestra.Pista().Box(1).X + 16 + k.lado * kCruce;
        Anfitrion h(JuntoAlBox, lineaX);
        TCoche& c = h.Remoto();
        EnElBox(h, c, 1000);
        const Donde linea = Box1(h, c, k.lado);
        const std::string reclamo =
            Sub(SubTramaTiempo, kCoche, C(0) + C(0) + CodificarTiempo(SinTiempo) + CodificarTiempo(SinTiempo) + C(120));
        h.p->OnlineMensajeRecibido(kEquipo, reclamo, 30);
        EXPECT_EQ(c.Vueltas, k.tomada ? 1 : 0);
        // The same claim again and again at once: the ground is searched
        // for the first only.
        const uint64_t sondas = h.p->SondasRecorridas;
        if (!k.tomada)
            for (int i = 0; i < 20; ++i) h.p->OnlineMensajeRecibido(kEquipo, reclamo, 30);
        EXPECT_EQ(h.p->SondasRecorridas, sondas);
        EXPECT_EQ(c.Vueltas, k.tomada ? 1 : 0);
        h.Esperar(50);
        h.Mover(c, linea.x, linea.y);
        EXPECT_EQ(h.EstaEn(linea.x, linea.y), k.tomada);
    }
}

}  // namespace puertas_juez
