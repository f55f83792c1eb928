// The clock box, the towers' windows and the ticker's pages.
#include "race/informacion/torres.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/coche/coche.h"
#include "engine/vueltas/vuelta.h"
#include "race/informacion/panel_tv.h"
#include "tests/race/informacion/lienzo_prueba.h"

namespace {

// The times below are fractions of a day, so plain seconds are multiplied by this: 754 * S is 12
// min 34 s. A moment such as 45000 counts whole days, and 45000 - 20 * S lies twenty seconds
// before it.
constexpr double S = 1.0 / 86400;

// A car's row of the race tower at that index.
std::string TextoFilaTorreDe(TCoche& c, int indice) {
    // The list repeats one car up to the wanted index, so the tower has a row there whatever else
    // it shows. Rows are parted by '|', and the text after the last one belongs to that index.
    // With index 1 the list holds two entries and the second row is returned.
    std::vector<TCoche*> coches(static_cast<size_t>(indice) + 1, &c);
    const std::string t = TextoTorreCarrera(coches);
    return t.substr(t.rfind('|') + 1);
}

// Both ends are included: Rango(5, 24) gives 20 values. `hasta` must not be more than one below
// `desde`, as the size is cast to an unsigned type.
std::vector<int> Rango(int desde, int hasta) {
    std::vector<int> v(static_cast<size_t>(hasta - desde + 1));
    std::iota(v.begin(), v.end(), desde);
    return v;
}

TEST(Torres, TheTowerWindowFollowsTheCamera) {
    // 25 cars, camera at P18: the leader, then positions 6 to 25.
    const int w18 = InicioVentanaTorre(18, 25);
    // The start is a zero-based index, so 5 means position 6. The tower has 21 rows, the leader
    // and 20 more, and 25 - 20 = 5 is the last start that still fills them all.
    EXPECT_EQ(w18, 5);
    std::vector<int> esperado{0};
    for (int i : Rango(5, 24)) esperado.push_back(i);
    EXPECT_EQ(FilasTorre(w18, 25), esperado);
    // Camera at P3: positions 1 to 21 with no gap.
    EXPECT_EQ(InicioVentanaTorre(3, 25), 1);
    // A window starting at 1 follows directly on the leader's index 0, so the two parts join into
    // one run of 21 indexes.
    EXPECT_EQ(FilasTorre(1, 25), Rango(0, 20));
    // No followed car, or fewer cars than rows.
    EXPECT_EQ(InicioVentanaTorre(0, 25), 1);
    // Position 12 does not exist among 8 cars; the start still has to be 1 so that no row points
    // past the list.
    EXPECT_EQ(InicioVentanaTorre(12, 8), 1);
    EXPECT_EQ(FilasTorre(1, 8), Rango(0, 7));
    // With no cars even the fixed leader row has to go, or index 0 would be read from an empty
    // list.
    EXPECT_TRUE(FilasTorre(1, 0).empty());
}

// A page holds seven cars and lasts 4000 on the clock, and the clock wraps at the end of the
// cycle. With 15 cars there are three pages: 8100 / 4000 gives page 2, which starts at index 14
// and has just that car. With 8 cars the cycle is 8000, so 8000 is page 0 again.
TEST(Torres, TickerPages) {
    struct Caso {
        int coches, reloj;
        std::vector<int> pagina;
    } casos[] = {
        {0, 0, {}},
        {0, 5000, {}},
        {7, 0, Rango(0, 6)},
        {7, 4500, Rango(0, 6)},
        {8, 0, Rango(0, 6)},
        {8, 3999, Rango(0, 6)},
        {8, 4000, {7}},
        {8, 8000, Rango(0, 6)},
        {15, 8100, {14}},
    };
    for (const Caso& k : casos) EXPECT_EQ(CochesPaginaTeletipo(k.reloj, k.coches), k.pagina) << k.coches << " " << k.reloj;
    // No cars means a cycle of zero, so the clock cannot be wrapped by it; the rows {0, 0} and {0,
    // 5000} above cover that case.
    EXPECT_EQ(CicloTeletipo(0), 0);
    EXPECT_EQ(CicloTeletipo(7), 4000);
    EXPECT_EQ(CicloTeletipo(8), 8000);
}

// A field of n cars in list order, numbered from 1 and named PIL1, PIL2 and so on, with the
// session data the panels read. Tests change the cars through `lista` and the session through `p`.
struct Carrera {
    plat::SpriteEngine motor;
    std::vector<TCoche*> lista;
    SesionPaneles p;
    explicit Carrera(int n) {
        for (int i = 1; i <= n; ++i)
            lista.push_back(new TCoche(motor, EntornoCoche{}, static_cast<int16_t>(i), 0, "PIL" + std::to_string(i), "",
                                       "", false, true, 0, 0));
        // The session keeps a pointer to this object's own list. A copied Carrera would still
        // point at the list of the one it was copied from, so build it in place.
        p.Coches = &lista;
        p.VueltasCarrera = 40;
    }
};

// Time left wins over laps: session 4 shows 01:00 with the leader on lap 3, and 03/40 once the
// time is 0. Before the leader's first lap there is nothing to show, and session 1 shows no clock
// even with time left.
TEST(Torres, TheClockText) {
    Carrera c(2);
    struct Caso {
        int tipo;
        double restante;
        int vueltasLider;
        const char* texto;
    } casos[] = {
        {2, 754 * S, 0, "12:34"}, {3, 9 * S, 0, "00:09"}, {1, 754 * S, 0, ""}, {2, 0, 0, ""},
        {4, 60 * S, 3, "01:00"},  {4, 0, 3, "03/40"},     {4, 0, 0, ""},       {5, 0, 40, ""},
        {5, 120 * S, 40, "02:00"},
    };
    for (const Caso& k : casos) {
        c.p.TipoSesion = k.tipo;
        c.p.TiempoRestante = k.restante;
        // The lap count comes from the first car of the list, and the 40 after the slash from
        // VueltasCarrera as set by Carrera.
        c.lista[0]->Vueltas = static_cast<int16_t>(k.vueltasLider);
        EXPECT_EQ(TextoReloj(c.p), k.texto) << k.tipo;
    }
}

TEST(Torres, TheClockBoxFrame) {
    struct Caso {
        int tipo;
        double restante;
        bool amarilla;
        int celda;
    } casos[] = {
        {2, 10 * S, false, 3},  // under 11 s outside the race
        {4, 10 * S, false, 0},  // not in the race
        {4, 10 * S, true, 1},   // yellow flag
        {5, 60 * S, false, 2},  // after the race
        {2, 600 * S, false, 0},
    };
    for (const Caso& k : casos) {
        pruebas::Lienzo l;
        l.Imagen("OSD011", 120, 20, 5);
        l.r.Diseno.VueltasX = 485;
        l.r.Diseno.VueltasY = 20;
        Carrera c(1);
        c.p.TipoSesion = k.tipo;
        c.p.TiempoRestante = k.restante;
        c.p.BanderaAmarillaEnPista = k.amarilla;
        DibujarReloj(l.s, l.r, c.p);
        // The point tested is one pixel inside the corner set by VueltasX and VueltasY, so it
        // falls within the box frame.
        EXPECT_EQ(l.Celda("OSD011", 486, 21), k.celda) << k.tipo;
        if (k.tipo == 5) {
            // After the race a further cell of the same image is expected left of and below the
            // box, at 475, 58.
            EXPECT_EQ(l.Celda("OSD011", 485 - 11 + 1, 20 + 19 + 19), 4);
        }
    }
}

TEST(Torres, TheRaceTowerMarksPlacesGainedWhileThePositionsBoardIsUp) {
    pruebas::Lienzo l;
    l.Imagen("OSD008", 160, 19, 17);
    l.r.Diseno.PoleX = 10;
    l.r.Diseno.PoleY = 40;
    Carrera c(3);
    c.p.TipoSesion = 4;
    // Started 3rd, 1st, 2nd: the leader gained two places, the others lost one.
    c.lista[0]->NumeroParrilla = 3;
    c.lista[1]->NumeroParrilla = 1;
    c.lista[2]->NumeroParrilla = 2;
    PanelTVCarrera tv;
    EstadoPaneles e;
    DibujarTorreCarrera(l.s, l.r, c.p, tv, e);
    // The first row is sampled at y 46 and the next one 19 pixels lower.
    EXPECT_EQ(l.Celda("OSD008", 11, 46), 0);
    EXPECT_EQ(l.Celda("OSD008", 11, 46 + 19), 5);
    // Nothing but the panel type changes between the two draws, so the new cells come from it
    // alone: 0 becomes 4 for the car that gained, 5 becomes 10 for the one that lost.
    tv.Tipo = PanelPosiciones;
    DibujarTorreCarrera(l.s, l.r, c.p, tv, e);
    EXPECT_EQ(l.Celda("OSD008", 11, 46), 4);
    EXPECT_EQ(l.Celda("OSD008", 11, 46 + 19), 10);
}

// The marks of a race tower row come from the car's state as every
// program holds it: a person retired off the track (his `Retirado` clear,
// his state saying why) is out like a retired bot; the pit lane, which only
// the car's own program sees, shows nothing until a stop is under way.
TEST(Torres, TheRaceTowersMarksComeFromWhatEveryProgramKnowsOfTheCar) {
    struct Caso {
        const char* que;
        uint8_t red;
        bool retirado, especial;
        uint8_t estado;
        bool enBoxes, parada, parado;
        const char* fila;
    } casos[] = {
        {"racing", RedConduciendo, false, false, CocheEnCarrera, false, false, false, "2 PIL1"},
        {"down the pit lane", RedConduciendo, false, false, CocheEnCarrera, true, false, false, "2 PIL1"},
        {"a stop under way", RedConduciendo, false, false, CocheEnCarrera, false, true, false, "2 PIL1 OUT"},
        {"stopped at its box", RedConduciendo, false, false, CocheEnCarrera, true, true, true, "2 PIL1 OUT"},
        {"not placed", RedNoColocado, false, false, CocheEnCarrera, false, false, false, "2 PIL1 PIT"},
        {"a retired bot", RedNoColocado, true, true, CocheRetirado, false, false, false, "PIL1"},
        {"a retired person", RedNoColocado, false, true, CocheRetirado, false, false, false, "PIL1"},
        {"out of fuel", RedNoColocado, false, true, CocheSinGasolina, false, false, false, "PIL1"},
        {"gone with its program", RedFuera, true, true, 0, false, false, false, "PIL1"},
    };
    for (const Caso& k : casos) {
        // A new car for each row keeps the state of one case out of the next.
        Carrera c(1);
        TCoche& x = *c.lista[0];
        x.EstadoRedCoche = k.red;
        x.Retirado = k.retirado;
        x.EstadoEspecial = k.especial;
        x.EstadoCoche = k.estado;
        x.EnBoxes = k.enBoxes;
        x.ParadaEnCurso = k.parada;
        x.ParadoEnBox = k.parado;
        // Index 1 is shown as position 2. A car that is out loses both its number and its mark,
        // leaving the bare name.
        EXPECT_EQ(TextoFilaTorreDe(x, 1), k.fila) << k.que;
    }
}

TEST(Torres, TheTimeTowerAlternatesGapsButTheLeaderKeepsItsTime) {
    Carrera c(2);
    c.p.TipoSesion = 2;
    c.lista[0]->MejorVueltaPractica = 90 * S;
    c.lista[1]->MejorVueltaPractica = 91 * S;
    c.p.VueltaRapidaSesion = 90 * S;
    // A last crossing at moment 0 is 45000 days before the time drawn, so no row starts out
    // highlighted.
    for (TCoche* k : c.lista) k->MomentoUltimaLinea = 0;
    pruebas::Lienzo l;
    l.Imagen("OSD008", 160, 19, 17);
    l.r.Diseno.PoleX = 10;
    l.r.Diseno.PoleY = 40;
    EstadoPaneles e;
    DibujarTorreTiempos(l.s, l.r, c.p, e, 45000);
    EXPECT_EQ(l.Celda("OSD008", 11, 46), 1);
    EXPECT_EQ(l.Celda("OSD008", 11, 46 + 19), 6);
    // Just across a line: highlighted for 3 s.
    c.lista[1]->MomentoUltimaLinea = 45000 - 1 * S;
    c.lista[1]->InicioDeVuelta = false;
    c.lista[1]->InicioVuelta = 45000 - 20 * S;
    DibujarTorreTiempos(l.s, l.r, c.p, e, 45000);
    EXPECT_EQ(l.Celda("OSD008", 11, 46 + 19), 7);
    // Without a session fastest lap the tower is not drawn.
    pruebas::Lienzo vacio;
    // The first canvas already holds drawn rows, so a new one is needed. The image is loaded here
    // too, so that -1 means nothing was drawn and not that the image was lacking.
    vacio.Imagen("OSD008", 160, 19, 17);
    c.p.VueltaRapidaSesion = SinTiempo;
    DibujarTorreTiempos(vacio.s, vacio.r, c.p, e, 45000);
    EXPECT_EQ(vacio.Celda("OSD008", 11, 46), -1);
}

}  // namespace

namespace {

// The network state decides first: red and yellow do not depend on who drives. Among cars that are
// driving, green is kept for the local person, while a local bot gets white, as does the remote
// car waiting at the lights.
TEST(Torres, TheCompactListsFontByCarState) {
    plat::SpriteEngine motor;
    TCoche* c = new TCoche(motor, EntornoCoche{}, 1, 0, "X", "", "", true, false, 0, 0);
    struct Caso {
        uint8_t estado;
        bool local, bot;
        const char* fuente;
    } casos[] = {
        {RedFuera, true, false, "FontsPequesRojo"},       {RedNoColocado, true, false, "FontsPequesAmarillo"},
        {RedConduciendo, true, false, "FontsPequesVerde"}, {RedConduciendo, true, true, "FontsPequesBlanco"},
        {RedSemaforo, false, false, "FontsPequesBlanco"},  {RedNoColocado, false, false, "FontsPequesAmarillo"},
    };
    for (const Caso& k : casos) {
        // One car serves all the rows, so all three fields have to be set again each time.
        c->EstadoRedCoche = k.estado;
        c->Local = k.local;
        c->Bot = k.bot;
        EXPECT_STREQ(FuentePequenaCompacta(*c), k.fuente);
    }
}

}  // namespace
