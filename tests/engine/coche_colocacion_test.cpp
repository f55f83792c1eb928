/*
 * Checks the state a car is left in when it is placed for a session or reset to its box.
 * ColocarEnSalida(true) puts it in a box and ColocarEnSalida(false) on its grid slot or time-trial
 * start, while ReiniciarEnBox takes it back to a box. Each test builds a world, sets the session,
 * options and circuit, adds cars in race order, calls the method and reads the car's fields.
 * Placement reads those settings when it is called, so they must be set first, and a second call
 * on the same car shows what is worked out afresh. Bots also need an AI lap that belongs to the
 * circuit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/coche_fixture.h"

namespace {

// Googletest builds a new fixture for each test, so cars and settings put in m do not reach the
// next one. Box n is at X = 100 + n and Y = 200 + n, which lets a coordinate name its box: X 103
// is box 3.
struct Colocacion : ::testing::Test {
    MundoCoche m;
    void SetUp() override {
        for (int n = 1; n <= 8; ++n) m.circuito.boxes[n] = {100 + n, 200 + n, 30};  // heading 90 degrees
        // The third value is the direction. The two directions checked in these tests, 30 read as
        // 90 degrees and 0 read as -90, fit 6 degrees a unit starting from -90.
        m.circuito.salidas[3] = {11, 12, 0};
        m.sesion.TipoSesion = 2;
    }
    // A car at race position p (p - 1 cars ahead of it).
    TCoche* EnPosicion(int p, bool bot = false) {
        TCoche* c = nullptr;
        // Race position follows the order of creation, so the cars ahead are made first and the
        // last one is returned. Only that last car can be a bot. With p below 1 the loop does not
        // run and the result is null.
        for (int i = 1; i <= p; ++i) c = m.Crear(i, true, bot && i == p);
        return c;
    }
};

}  // namespace

// The eight boxes are shared out in rotation. Placement fits (p - 1) % 8 + 1, so position 9 is
// back at box 1; the reset fits p % 8 + 1, one box further on, so position 8 goes to box 1 and
// position 9 to box 2.
TEST_F(Colocacion, BoxesOnPlacementAndOnReset) {
    struct Caso {
        int posicion, boxColocar, boxReiniciar;
    };
    for (const Caso& c : {Caso{1, 1, 2}, Caso{8, 8, 1}, Caso{9, 1, 2}}) {
        // A world of its own for each case: cars left from the case before would stand ahead and
        // shift the position.
        MundoCoche mundo;
        for (int n = 1; n <= 8; ++n) mundo.circuito.boxes[n] = {100 + n, 200 + n, 30};
        TCoche* coche = nullptr;
        for (int i = 1; i <= c.posicion; ++i) coche = mundo.Crear(i);
        coche->ColocarEnSalida(true);
        EXPECT_EQ(coche->X, 100 + c.boxColocar) << c.posicion;
        EXPECT_EQ(coche->EstadoRedCoche, RedConduciendo);
        EXPECT_TRUE(coche->Arrancado);
        EXPECT_DOUBLE_EQ(coche->RumboPreciso, 90);
        EXPECT_DOUBLE_EQ(coche->Rumbo, 90);
        coche->ReiniciarEnBox();
        EXPECT_EQ(coche->X, 100 + c.boxReiniciar) << c.posicion;
        // The centre is stored apart from the sprite's corner, so a reset has to move both, half
        // an image apart.
        EXPECT_EQ(coche->CentroY, 200 + c.boxReiniciar + coche->MitadImagen);
        // A reset leaves the car not placed, whereas placement in a box leaves it driving at once.
        EXPECT_EQ(coche->EstadoRedCoche, RedNoColocado);
    }
}

// Outside a time trial a car placed on the track waits: it is visible and opaque on its slot, but
// has not started. Compare the time trial below, where it drives straight away.
TEST_F(Colocacion, GridSlotWaitsForTheStart) {
    TCoche* c = EnPosicion(5);
    c->ColocarEnSalida(false);
    const PuntoSalida slot = m.circuito.Parrilla(5);
    EXPECT_EQ(c->X, slot.X);
    EXPECT_EQ(c->Y, slot.Y);
    EXPECT_EQ(c->CentroX, slot.X + c->MitadImagen);
    EXPECT_EQ(c->EstadoRedCoche, RedEsperando);
    EXPECT_FALSE(c->Arrancado);
    // The image name carries the car's number in two digits; the time trial uses the prefix "ca"
    // in place of "c".
    EXPECT_EQ(c->ImagenActual, "c05");
    EXPECT_EQ(c->Alpha, 255);
    EXPECT_TRUE(c->Visible);
    EXPECT_EQ(c->PosicionUltimaVuelta, 5);
    EXPECT_EQ(c->TiempoSalto, 3000);
    EXPECT_EQ(c->Revoluciones, 6000);
    // The PingCoche object keeps a position of its own, which must follow the car's.
    EXPECT_EQ(c->PingCoche->X, c->X);
}

TEST_F(Colocacion, TimeTrialStartIsTranslucentAndDriving) {
    m.sesion.TipoSesion = 1;
    // A value other than 255, the opaque one, so that the check on Alpha shows it came from this
    // option.
    m.opciones.AlphaLAG = 99;
    TCoche* c = EnPosicion(3);
    c->ColocarEnSalida(false);
    // Position 3 takes salidas[3], set in SetUp, and not the grid slot that Parrilla would give.
    EXPECT_EQ(c->X, 11);
    EXPECT_DOUBLE_EQ(c->RumboPreciso, -90);
    EXPECT_DOUBLE_EQ(c->Rumbo, -90);
    EXPECT_EQ(c->EstadoRedCoche, RedConduciendo);
    EXPECT_EQ(c->Alpha, 99);
    EXPECT_EQ(c->ImagenActual, "ca03");
}

// Placement must not bring back a car that is out of the session. One already RedFuera keeps that
// state, while a retired one becomes RedNoColocado and is announced in the chat.
TEST_F(Colocacion, CarsThatAreOutOrRetiredStayHidden) {
    TCoche* fuera = m.Crear(1);
    fuera->EstadoRedCoche = RedFuera;
    fuera->ColocarEnSalida(false);
    EXPECT_EQ(fuera->EstadoRedCoche, RedFuera);
    EXPECT_FALSE(fuera->Visible);

    TCoche* retirado = m.Crear(2, true, false, "Lola");
    retirado->Retirado = true;
    retirado->ColocarEnSalida(false);
    EXPECT_EQ(retirado->EstadoRedCoche, RedNoColocado);
    // Comparing the whole list also proves that the first car added no line. The name goes in
    // upper case between the two message texts.
    EXPECT_EQ(m.sesion.chat, std::vector<std::string>{"cpu:m73aLOLA m73b"});
}

// Steering, traction and ABS are stored backwards, from 64 for 0% to 1 for 100%. The summary
// undoes this: 32 gives (64 - 32) / 63 = 50.8, shown as 051%, and 1 gives 63 / 63, shown as 100%.
// The gear ratio is already a percentage.
TEST_F(Colocacion, SetUpBecomesTheParameterBlocks) {
    TCoche* c = EnPosicion(1);
    c->SetUpRelacion = 50;
    c->SetUpDireccion = 32;
    c->SetUpTraccion = 1;
    c->SetUpABS = 32;
    c->ColocarEnSalida(false);
    EXPECT_EQ(c->BloqueNormal.VelocidadesTope[0], 6845);
    EXPECT_EQ(c->BloqueDRS.VelocidadesTope[0], 7408);
    EXPECT_EQ(c->VelocidadTope, 7920);
    EXPECT_EQ(c->PasoMarcha, 919);
    // The reference speed is the first top speed of the normal block, 6845, not the 7408 of the
    // DRS block.
    EXPECT_EQ(c->VelocidadReferencia, 6845);
    EXPECT_EQ(c->Aceleracion, 66);
    EXPECT_TRUE(c->TraccionMaxima);
    EXPECT_EQ(c->ResumenSetUp, "050% 051% 051% 100% ");
}

// The multipliers belong to the car, not to the class or the session. Several cars with different
// tyres are placed before the first one is read again, so a shared value would show up as the last
// car's.
TEST_F(Colocacion, EachCarKeepsItsOwnTyreMultipliers) {
    TCoche* duras = m.Crear(1);
    TCoche* blandas = m.Crear(2);
    duras->SetUpRuedas = 1;
    blandas->SetUpRuedas = 0;
    duras->ColocarEnSalida(false);
    blandas->ColocarEnSalida(false);
    // The .0 makes this a floating-point division; 63 / 64 in integers would be 0.
    EXPECT_DOUBLE_EQ(duras->MultiplicadorPerdida, 63 / 64.0);
    EXPECT_DOUBLE_EQ(duras->MultiplicadorDesgaste, 9 / 16.0);
    EXPECT_DOUBLE_EQ(blandas->MultiplicadorPerdida, 1.0);
    TCoche* lluvia = m.Crear(3);
    lluvia->SetUpRuedas = 2;
    lluvia->ColocarEnSalida(false);
    EXPECT_DOUBLE_EQ(lluvia->MultiplicadorPerdida, 55 / 64.0);
    EXPECT_DOUBLE_EQ(lluvia->MultiplicadorDesgaste, 2.0);
    // Read again after the wet-tyred car was placed: a shared multiplier would now be 55/64.
    EXPECT_DOUBLE_EQ(duras->MultiplicadorPerdida, 63 / 64.0);
}

// Tank size and load are separate results. A fuel lock below 200 shrinks the tank, as 80 does
// here, but the 30 litres still fit and stay; turning fuel off empties the car and leaves the tank
// at 150.
TEST_F(Colocacion, FuelTankAndLoad) {
    struct Caso {
        bool gasolina, bloqueados;
        int bloqueo, tipo;
        int deposito;
        double litros;
    };
    const Caso casos[] = {
        {true, false, 201, 2, 150, 30},   // practice: the qualifying load
        {true, false, 201, 4, 150, 100},  // race: the race load
        {false, false, 201, 4, 150, 0},   // fuel not simulated: empty
        {true, true, 200, 2, 150, 30},    // exactly 200 leaves the tank alone
        {true, true, 80, 2, 80, 30},
    };
    for (const Caso& k : casos) {
        MundoCoche mundo;
        mundo.opciones.Gasolina = k.gasolina;
        mundo.opciones.SetupsBloqueados = k.bloqueados;
        mundo.opciones.BloqueoGasolina = k.bloqueo;
        mundo.sesion.TipoSesion = k.tipo;
        TCoche* c = mundo.Crear(1);
        c->ColocarEnSalida(false);
        EXPECT_EQ(c->CapacidadDeposito, k.deposito);
        EXPECT_DOUBLE_EQ(c->Gasolina, k.litros);
        EXPECT_DOUBLE_EQ(c->GasolinaCargada, k.litros);
    }
}

// The plan codes are 1 for fuel and tyres, 2 for fuel only, 3 for tyres only and 5 for neither.
// Repostar off bars fuel in the race but not in sessions 2 and 3: {true, false, true} gives 3 in
// session 4 and 1 in session 2.
TEST_F(Colocacion, PitPlanFromTheOptions) {
    struct Caso {
        bool gasolina, repostar, ruedas;
        int tipo, plan;
    };
    const Caso casos[] = {
        {true, true, true, 4, 1},   {true, false, true, 4, 3},  {true, false, true, 2, 1},
        {false, true, true, 4, 3},  {true, true, false, 4, 2},  {true, false, false, 4, 5},
        {true, false, false, 3, 2}, {false, false, false, 2, 5},
    };
    for (const Caso& k : casos) {
        MundoCoche mundo;
        mundo.opciones.Gasolina = k.gasolina;
        mundo.opciones.Repostar = k.repostar;
        mundo.opciones.Ruedas = k.ruedas;
        mundo.sesion.TipoSesion = k.tipo;
        TCoche* c = mundo.Crear(1);
        c->ColocarEnSalida(false);
        EXPECT_EQ(c->PlanParada, k.plan) << k.gasolina << k.repostar << k.ruedas << " kind " << k.tipo;
    }
}

TEST_F(Colocacion, HumanTyresFollowTheWeatherWhenTyreChangesAreOff) {
    m.opciones.Ruedas = false;
    // 65 is the lowest value that counts as wet and 64 the highest that counts as dry; the two
    // placements test both sides of that limit.
    m.sesion.ValorMeteo = 65;
    TCoche* c = m.Crear(1);
    c->ColocarEnSalida(false);
    EXPECT_EQ(c->SetUpRuedas, 2);
    m.sesion.ValorMeteo = 64;
    c->ColocarEnSalida(false);
    // The tyre goes back from 2 to 0, so each placement chooses it again instead of keeping the
    // earlier choice.
    EXPECT_EQ(c->SetUpRuedas, 0);
}

// The saved strategy has to reach SetUpRuedas before the multipliers are worked out: tyre 1 must
// give 63/64 in the same placement. The saved wear is copied wheel by wheel, hence 8 at index 3.
TEST_F(Colocacion, TheRaceTakesTheSavedStrategy) {
    m.sesion.TipoSesion = 4;
    TCoche* c = m.Crear(1);
    c->EstrategiaGuardada = true;
    c->RuedasEstrategia = 1;
    c->DesgasteGuardado = {5, 6, 7, 8};
    c->ColocarEnSalida(false);
    EXPECT_EQ(c->SetUpRuedas, 1);
    EXPECT_DOUBLE_EQ(c->DesgasteSalida[3], 8);
    EXPECT_DOUBLE_EQ(c->MultiplicadorPerdida, 63 / 64.0);
}

TEST_F(Colocacion, KersFittedByTheSetUp) {
    TCoche* c = m.Crear(1);
    c->SetUpKers = true;
    c->SetUpValorKers = 40;
    c->ColocarEnSalida(false);
    EXPECT_TRUE(c->TieneKers);
    EXPECT_DOUBLE_EQ(c->DivisorKers, 1.6);
    EXPECT_DOUBLE_EQ(c->EnergiaKers, 4096);
    // The car still holds 4096 from the placement before, so this shows that a set-up without KERS
    // clears the energy rather than just skipping it.
    c->SetUpKers = false;
    c->ColocarEnSalida(false);
    EXPECT_DOUBLE_EQ(c->EnergiaKers, 0);
}

namespace {

// Adds an AI lap to the base fixture: the circuit it names, its set-up text and its driving line.
// Tests change one of these and place the bot afterwards, which works because placement reads them
// at the call.
struct ColocacionBot : Colocacion {
    TCoche* bot = nullptr;
    void SetUp() override {
        // This override replaces the base one, so the boxes, the start point and the session kind
        // are set only if it is called here.
        Colocacion::SetUp();
        m.circuito.nombreIA = "prueba";
        // Four percentages of three digits each, in the order gear ratio 70, steering 30, ABS 60,
        // traction 40.
        m.circuito.setupIA = "070030060040";
        m.circuito.linea.Puntos = {{500, 500}, {40, 24}, {41, 25}, {300, 30}};
        m.circuito.linea.LongitudPrimerFotograma = 24;
        bot = m.Crear(1, true, true);
    }
};

}  // namespace

TEST_F(ColocacionBot, NoAiLapOrOneFromAnotherCircuitKeepsTheBotOut) {
    for (const std::string nombre : {"", "otro"}) {
        m.circuito.nombreIA = nombre;
        bot->ColocarEnSalida(false);
        EXPECT_EQ(bot->EstadoRedCoche, RedNoColocado) << nombre;
        EXPECT_FALSE(bot->Visible);
        // Gearing still at 0 shows that placement stopped before turning the set-up into driving
        // parameters.
        EXPECT_EQ(bot->PasoMarcha, 0);
    }
}

TEST_F(ColocacionBot, AnAiLapNamingTheCircuitInUpperCaseIsItsOwn) {
    // The editor writes the circuit of a recorded AI lap in upper case.
    m.circuito.nombreIA = "PRUEBA";
    bot->ColocarEnSalida(false);
    // An exact comparison would leave the bot RedNoColocado, as a foreign name does in the test
    // above.
    EXPECT_EQ(bot->EstadoRedCoche, RedEsperando);
}

TEST_F(ColocacionBot, ALongFolderNameMatchesItsFirst25Characters) {
    // This name has 31 characters and the one in the lap has 25. Comparing them whole would take
    // the lap for another circuit's and keep the bot out.
    m.circuito.identificador = "un-circuito-de-nombre-muy-largo";
    m.circuito.nombreIA = "un-circuito-de-nombre-muy";
    bot->ColocarEnSalida(false);
    EXPECT_EQ(bot->EstadoRedCoche, RedEsperando);
}

// Percentages from the lap are scaled to 63, rounded and taken from 64, so 30% becomes 64 - 19 =
// 45. An imposed value then replaces the lap's own.
TEST_F(ColocacionBot, SetUpFromTheAiLapUnlessImposed) {
    bot->ColocarEnSalida(false);
    EXPECT_EQ(bot->SetUpRelacion, 70);
    EXPECT_EQ(bot->SetUpDireccion, 64 - 19);  // 30% of 63 = 18.9
    EXPECT_EQ(bot->SetUpABS, 64 - 38);        // 37.8
    EXPECT_EQ(bot->SetUpTraccion, 64 - 25);   // 25.2
    EXPECT_EQ(bot->EstadoRedCoche, RedEsperando);
    EXPECT_TRUE(bot->TieneKers);              // the line's frames carry KERS
    EXPECT_DOUBLE_EQ(bot->DivisorKers, 1.0);
    EXPECT_EQ(bot->IndiceTrazada, 1);         // nearest frame; ties keep the earlier one
    EXPECT_EQ(bot->IndiceAnticipacion, 1);

    // 201 imposes nothing, so traction keeps 64 - 25 = 39, while 200 is still a real value.
    // Imposed steering is on another scale than the lap's percentages: 10 gives 55, where 10%
    // would give 64 - 6 = 58.
    m.opciones.BloqueoRelacion = 200;
    m.opciones.BloqueoDireccion = 10;
    m.opciones.BloqueoTraccion = 201;
    bot->ColocarEnSalida(false);
    EXPECT_EQ(bot->SetUpRelacion, 200);
    EXPECT_EQ(bot->SetUpDireccion, 55);
    EXPECT_EQ(bot->SetUpTraccion, 39);
}

TEST_F(ColocacionBot, ABrokenSetUpTextReadsAsZero) {
    // Neither a field that is not a number nor a missing one may stop the placement. Both count as
    // 0%, which for steering is stored as 64 - 0.
    m.circuito.setupIA = "07x";
    bot->ColocarEnSalida(false);
    EXPECT_EQ(bot->SetUpRelacion, 0);
    EXPECT_EQ(bot->SetUpDireccion, 64);
}

// Without refuelling the bot carries the whole race: 20 laps at 2.5, one lap more and 2 litres
// make 54.5, stored as 55. The session is still practice, so the race load is worked out ahead of
// the race.
TEST_F(ColocacionBot, FuelForTheRaceWithoutRefuelling) {
    m.opciones.Repostar = false;
    m.sesion.VueltasCarrera = 20;
    bot->SetUpConsumo = 2.5;
    bot->ColocarEnSalida(false);
    EXPECT_DOUBLE_EQ(bot->GasolinaCarrera, 20 * 2.5 + 2.5 + 2);
    EXPECT_EQ(bot->SetUpGasolinaR, 55);
}

// With no fuel allowed a stint lasts zero laps, and dividing the race by it would give infinity or
// NaN. Both refuelling settings must avoid that and end at the same minimum.
TEST_F(ColocacionBot, ANoFuelLimitNeverDividesByAZeroStint) {
    m.opciones.BloqueoGasolina = 0;
    m.sesion.VueltasCarrera = 30;
    for (bool repostar : {true, false}) {
        m.opciones.Repostar = repostar;
        bot->ColocarEnSalida(false);
        EXPECT_TRUE(std::isfinite(bot->GasolinaCarrera));
        EXPECT_DOUBLE_EQ(bot->GasolinaCarrera, 5);  // raised to the 5-litre minimum
        EXPECT_EQ(bot->SetUpGasolinaQ, 0);
    }
}

// The bot looks at the forecast and at the present weather, and either one can call for wet tyres;
// an imposed tyre overrides both.
TEST_F(ColocacionBot, WetTyresFromTheForecastTwoMinutesAhead) {
    // In the forecast 250 is a dry minute and 100 a wet one. Where char is signed, 250 is held as
    // -6, so the byte has to be read as unsigned or dry would look lower than wet.
    m.sesion.PrevisionMeteo = std::string(61, static_cast<char>(250));
    m.sesion.MinutoSesion = 10;
    // Positions count from 1, so minute 10 + 2 = 12 is at index 11.
    m.sesion.PrevisionMeteo[11] = static_cast<char>(100);  // minute 12 is wet
    bot->ColocarEnSalida(false);
    EXPECT_EQ(bot->SetUpRuedas, 2);
    // Minute 59 points at position 0, before the text: a dry minute.
    m.sesion.MinutoSesion = 59;
    // Wet throughout, so a read that landed anywhere inside the text would choose tyre 2 and fail
    // the check.
    m.sesion.PrevisionMeteo = std::string(61, static_cast<char>(100));
    bot->ColocarEnSalida(false);
    EXPECT_NE(bot->SetUpRuedas, 2);
    // A forecast shorter than the minute asked for reads as dry too.
    m.sesion.MinutoSesion = 30;
    // The letter d is byte 100, a wet minute; falling back on the only character present would
    // wrongly give wet tyres.
    m.sesion.PrevisionMeteo = "d";
    bot->ColocarEnSalida(false);
    EXPECT_NE(bot->SetUpRuedas, 2);
    m.sesion.ValorMeteo = 65;
    bot->ColocarEnSalida(false);
    EXPECT_EQ(bot->SetUpRuedas, 2);
    m.opciones.BloqueoRuedas = 1;
    bot->ColocarEnSalida(false);
    EXPECT_EQ(bot->SetUpRuedas, 1);
}

TEST_F(Colocacion, ResetTellsThePeersOnlyWhileTheSessionIsActive) {
    m.sesion.TipoSesion = 4;
    m.sesion.InicioCarrera = 1;
    m.sesion.CifraReloj = 150;
    TCoche* c = m.Crear(1);
    c->ColocarEnSalida(false);
    c->ReiniciarEnBox();
    EXPECT_TRUE(m.red.enviadas.empty());
    EXPECT_TRUE(m.sesion.repeticion.empty());
    EXPECT_EQ(c->TiempoParaSalir, 30000);
    // The car keeps the session's clock figure limited to 99, so 150 is cut.
    EXPECT_EQ(c->CifraReloj, 99);

    m.red.activo = true;
    m.opciones.Repeticion = true;
    // Needed before the second reset: the car is already in its box from the first, and resetting
    // it there sends nothing.
    c->ColocarEnSalida(false);
    c->ReiniciarEnBox();
    // ASSERT ends the test here if nothing was sent, before enviadas[0] is read from an empty
    // list.
    ASSERT_EQ(m.red.enviadas.size(), 1u);
    EXPECT_EQ(m.red.enviadas[0].substr(0, 2), "\xFB\x01");  // kind 9 in the one-byte code, car 1
    EXPECT_EQ(m.sesion.repeticion.size(), 1u);

    // A car already back in its box sends nothing more.
    c->ReiniciarEnBox();
    EXPECT_EQ(m.red.enviadas.size(), 1u);
}

// Outside a race the wait to leave drops to 0, where a race sets 30000, and the
// running-out-of-fuel state is undone.
TEST_F(Colocacion, ResetOutsideARaceRevivesARetiredCarAndRedrawsABotsDelay) {
    TCoche* bot = m.Crear(1, true, true);
    // The plain fixture gives the bot no AI lap; without this name the placement would keep it
    // out.
    m.circuito.nombreIA = "prueba";
    bot->ColocarEnSalida(false);
    bot->EstadoCoche = CocheSinGasolina;
    bot->EstadoEspecial = true;
    bot->TiempoParaSalir = 500;
    const int32_t antes = bot->RetrasoSalida;
    bot->ReiniciarEnBox();
    EXPECT_EQ(bot->EstadoCoche, CocheEnCarrera);
    EXPECT_FALSE(bot->EstadoEspecial);
    EXPECT_EQ(bot->TiempoParaSalir, 0);
    // Holds only while two draws in a row differ, so it depends on the world's random sequence.
    EXPECT_NE(bot->RetrasoSalida, antes);
    EXPECT_LT(bot->RetrasoSalida, 120000);
}

// Whatever the last session left on a car, its placement for the next one
// starts it clean: the pit lane's warnings and penalties, the timers of the
// stop, the step's marks, the sound latches, harvested KERS energy and the
// best lap of its own ghost.
TEST_F(Colocacion, APlacementClearsWhatTheLastSessionLeft) {
    // One row for each field: ensuciar gives it a leftover value and limpio tells whether
    // placement removed it. The lambdas capture nothing, which is what lets them convert to plain
    // function pointers. A new field that must not outlive a session needs a row here.
    struct Campo {
        const char* que;
        void (*ensuciar)(TCoche&);
        bool (*limpio)(const TCoche&);
    };
    const Campo campos[] = {
        {"pit-lane speeding", [](TCoche& c) { c.ExcesoVelocidadBoxes = true; }, [](const TCoche& c) { return !c.ExcesoVelocidadBoxes; }},
        {"pit-lane speed warning", [](TCoche& c) { c.AvisoExcesoBoxes = true; }, [](const TCoche& c) { return !c.AvisoExcesoBoxes; }},
        {"track-limit warning", [](TCoche& c) { c.AvisoLimitesPista = true; }, [](const TCoche& c) { return !c.AvisoLimitesPista; }},
        {"drive-through", [](TCoche& c) { c.DriveThrough = 1; }, [](const TCoche& c) { return c.DriveThrough == 0; }},
        {"drive-through served", [](TCoche& c) { c.DriveThroughCumplido = true; }, [](const TCoche& c) { return !c.DriveThroughCumplido; }},
        {"through the pits", [](TCoche& c) { c.PasoPorBoxes = true; }, [](const TCoche& c) { return !c.PasoPorBoxes; }},
        {"pits enabled", [](TCoche& c) { c.BoxesHabilitado = true; }, [](const TCoche& c) { return !c.BoxesHabilitado; }},
        {"stop requested", [](TCoche& c) { c.ParadaIniciada = true; }, [](const TCoche& c) { return !c.ParadaIniciada; }},
        {"drive-through timer", [](TCoche& c) { c.TiempoDriveThrough = 900; }, [](const TCoche& c) { return c.TiempoDriveThrough == 0; }},
        {"time in the pits", [](TCoche& c) { c.TiempoEnBoxes = 4000; }, [](const TCoche& c) { return c.TiempoEnBoxes == 0; }},
        {"stop time", [](TCoche& c) { c.TiempoParada = 0.0001; }, [](const TCoche& c) { return c.TiempoParada == -1; }},
        {"stop start", [](TCoche& c) { c.InicioParada = 0.5; }, [](const TCoche& c) { return c.InicioParada == 0; }},
        {"bollard timer", [](TCoche& c) { c.TiempoBolardo = 300; }, [](const TCoche& c) { return c.TiempoBolardo == 0; }},
        {"bollards hit", [](TCoche& c) { c.ContadorBolardos = 3; }, [](const TCoche& c) { return c.ContadorBolardos == 0; }},
        {"off the track", [](TCoche& c) { c.TiempoFueraDePista = 9000; }, [](const TCoche& c) { return c.TiempoFueraDePista == 0; }},
        {"invalid-lap mark", [](TCoche& c) { c.TiempoSenalInvalida = 200; }, [](const TCoche& c) { return c.TiempoSenalInvalida == 0; }},
        {"tyre-state mark", [](TCoche& c) { c.TiempoEstadoRuedas = 2000; }, [](const TCoche& c) { return c.TiempoEstadoRuedas == 0; }},
        {"after a yellow", [](TCoche& c) { c.TiempoTrasAmarilla = 2000; }, [](const TCoche& c) { return c.TiempoTrasAmarilla == 0; }},
        {"DRS notice", [](TCoche& c) { c.TiempoAvisoDRS = 2000; }, [](const TCoche& c) { return c.TiempoAvisoDRS == 0; }},
        {"grass sound", [](TCoche& c) { c.SonandoHierba = true; }, [](const TCoche& c) { return !c.SonandoHierba; }},
        {"sand sound", [](TCoche& c) { c.SonandoArena = true; }, [](const TCoche& c) { return !c.SonandoArena; }},
        {"kerb sound", [](TCoche& c) { c.SonandoPiano = true; }, [](const TCoche& c) { return !c.SonandoPiano; }},
        {"snow sound", [](TCoche& c) { c.SonandoX = true; }, [](const TCoche& c) { return !c.SonandoX; }},
        {"water sound", [](TCoche& c) { c.SonandoY = true; }, [](const TCoche& c) { return !c.SonandoY; }},
        {"mud sound", [](TCoche& c) { c.SonandoZ = true; }, [](const TCoche& c) { return !c.SonandoZ; }},
        {"spray sound", [](TCoche& c) { c.SonandoEstela = true; }, [](const TCoche& c) { return !c.SonandoEstela; }},
        {"harvested KERS", [](TCoche& c) { c.KersRecuperado = 800; }, [](const TCoche& c) { return c.KersRecuperado == 0; }},
        {"contact points", [](TCoche& c) { c.ContadorColisiones = 60; }, [](const TCoche& c) { return c.ContadorColisiones == 0; }},
        {"own ghost's best lap",
         [](TCoche& c) {
             // Read as a fraction of a day, like the other lap times, 0.001 is 86.4 seconds.
             // Cleared means above 0.04, nearly an hour, and not 0, which no later lap could beat.
             c.MejorVuelta.Tiempo = 0.001;
             c.MejorVuelta.Fotogramas.push_back("x");
         },
         [](const TCoche& c) { return c.MejorVuelta.Fotogramas.empty() && c.MejorVuelta.Tiempo > 0.04; }},
    };
    // One car serves all rows. Each row dirties its own field just before a placement, so a
    // failure message names the field that was not cleared.
    TCoche* c = EnPosicion(1);
    for (const Campo& f : campos) {
        f.ensuciar(*c);
        c->ColocarEnSalida(false);
        EXPECT_TRUE(f.limpio(*c)) << f.que;
    }
}

TEST_F(Colocacion, ClearingAllLapsClearsEveryLapAndSplitTime) {
    TCoche* c = EnPosicion(1);
    // Pointers to the fields, so one loop can fill them and another check them. A failure prints
    // the index: 0 is TiempoParcial1 and 7 is TiempoLineaParcial2.
    double* tiempos[] = {&c->TiempoParcial1, &c->TiempoParcial2,      &c->TiempoVuelta,        &c->TiempoSector2,
                         &c->TiempoSector3,  &c->TiempoLineaMeta,     &c->TiempoLineaParcial1, &c->TiempoLineaParcial2};
    for (double* t : tiempos) *t = 0.0007;
    c->BorrarTodasLasVueltas();
    for (size_t i = 0; i < std::size(tiempos); ++i) EXPECT_EQ(*tiempos[i], 0) << i;
}
