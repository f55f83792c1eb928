// A car on the ground of the generated sample circuit: the grid holds the
// kinds of ground the race reads, and a car put on real places of each one
// and stepped through its own step reacts as the race rules say: off the
// track it slows and wears, kerbs and bollards are felt and heard, walls
// throw it back, the pit lane holds its speed, the cut areas warn, the timing
// lines time the lap and the DRS lines work the flap.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/circuito/circuito_superficies.h"
#include "tests/tools/suelos_fixture.h"

using namespace pruebas;


// The kinds of ground the race reads and whether the sample circuit has
// them; every cell holds a code of the ground table.
TEST(SuelosMuestra, TheGridHoldsOnlyKnownCodesAndTheseKinds) {
    const std::array<int, 256>& censo = CensoMuestra();
    int conocidas = 0;
    for (const TSuperficie& s : Superficies) conocidas += censo[static_cast<uint8_t>(s.Codigo)];
    const TCircuito& c = PistaMuestra();
    EXPECT_EQ(conocidas, (c.Ancho / 4 + 1) * (c.Alto / 4 + 1)) << "cells hold codes the race does not know";
    struct Clase {
        const char* nombre;
        std::string_view codigos;
        bool presente;
    };
    const Clase clases[] = {
        {"asphalt", "a", true},
        {"other track surfaces", "bcdxyz", false},
        {"kerb", "f", true},
        {"grass", "g", true},
        {"sand", "h", true},
        {"ground-level wall", "i", true},
        {"bridge walls and the level ramp", "wjk", false},
        {"anything under a bridge", "ABCDEGHXYZ", false},
        {"bollards", "0", true},
        {"pit lane", "e", true},
        {"track-limit area", "l", true},
        {"pit-exit line", "n", false},
        {"penalty area for cars not leaving the pits", "4", false},
        {"finish line on asphalt", "m", true},
        {"finish line on grass or sand", "op", false},
        {"start line on asphalt", "1", true},
        {"start line on grass or sand", "23", false},
        {"split lines on asphalt", "qt", true},
        {"split lines on grass or sand", "rsuv", false},
        {"DRS lines", "567", true},
    };
    for (const Clase& k : clases)
        for (char codigo : k.codigos)
            EXPECT_EQ(censo[static_cast<uint8_t>(codigo)] > 0, k.presente) << k.nombre << " '" << codigo << "'";
}

// Both front wheels off the asphalt: grass and sand slow the car towards
// their limits, wear every tyre by their own amount per step, play their
// sound once and void the lap; the same drive on asphalt does none of it.
TEST(SuelosMuestra, GrassAndSandUnderBothWheelsSlowAndWearMoreThanAsphalt) {
    const ConstantesFisica fisica;
    struct Caso {
        const char* nombre;
        std::vector<Trecho> camino;
        char suelo;
        std::vector<int> sonidos;  // slots played once each
        int limite;                // the speed is at most this after the drive
        bool invalida;
    };
    const Caso casos[] = {
        {"asphalt", {{150, "a", "a"}}, 'a', {}, 3000, false},
        {"grass run-off from the track", {{20, "a", "a"}, {150, "g", "g"}}, 'g', {SonHierba}, fisica.VelocidadMaximaHierba, true},
        {"gravel beyond the grass", {{20, "g", "g"}, {100, "h", "h"}}, 'h', {SonHierba, SonArena}, fisica.VelocidadMaximaArena, true},
    };
    double asfalto = 0;
    for (const Caso& k : casos) {
        const std::optional<Salida> s = Buscar(k.camino);
        ASSERT_TRUE(s) << k.nombre;
        Prueba p;
        const auto lecturas = p.Conducir(*s, 3000, {}, 24);
        // The wear the ground under each probe gives, step by step.
        std::array<double, 4> esperado{};
        int enSuelo = 0;
        for (const auto& l : lecturas) {
            enSuelo += l.sonda1 == k.suelo && l.sonda2 == k.suelo;
            for (const auto& [sonda, delantera, trasera] : {std::tuple{l.sonda1, DD, TD}, {l.sonda2, DI, TI}}) {
                const double d = sonda == 'g' ? fisica.DesgasteHierba : sonda == 'h' ? fisica.DesgasteArena : 0;
                esperado[delantera] += d;
                esperado[trasera] += d;
            }
        }
        EXPECT_GE(enSuelo, 10) << k.nombre << " " << Donde(*s);
        for (size_t r = 0; r < 4; ++r) EXPECT_NEAR(p.coche.DesgasteRuedas[r], esperado[r], 1e-9) << k.nombre << " tyre " << r;
        if (k.suelo == 'a') {
            asfalto = p.coche.Velocidad;
            EXPECT_GT(asfalto, 2000);
            EXPECT_EQ(esperado, (std::array<double, 4>{})) << "coasting on asphalt wears nothing";
        } else {
            EXPECT_LE(p.coche.Velocidad, k.limite) << k.nombre;
            EXPECT_LT(p.coche.Velocidad, asfalto - 1000) << k.nombre;
            EXPECT_GT(p.coche.DesgasteRuedas[DI], 0) << k.nombre;
        }
        for (int slot : {SonHierba, SonArena, SonPiano}) {
            const bool suena = std::find(k.sonidos.begin(), k.sonidos.end(), slot) != k.sonidos.end();
            EXPECT_EQ(p.Sonidos(slot), suena ? 1 : 0) << k.nombre << " slot " << slot;
        }
        EXPECT_EQ(p.coche.VueltaInvalida, k.invalida) << k.nombre;
    }
}

// One front wheel on the grass at speed draws the car towards it, wears that
// side only and leaves the lap valid.
TEST(SuelosMuestra, OneWheelOnTheGrassPullsTheCarTowardsIt) {
    struct Caso {
        const char* nombre;
        Trecho borde;
        double giro;  // degrees in one step: negative to the left
        Rueda delantera, trasera;
    };
    const Caso casos[] = {
        {"left wheel off", {24, "g", "a"}, -1.2, DI, TI},
        {"right wheel off", {24, "a", "g"}, 1.2, DD, TD},
    };
    for (const Caso& k : casos) {
        const std::optional<Salida> s = Buscar({k.borde});
        ASSERT_TRUE(s) << k.nombre;
        Prueba p;
        const auto l = p.Conducir(*s, 3000, {}, 1).at(0);
        EXPECT_EQ(std::string({l.sonda1, l.sonda2}), std::string({k.borde.derecha[0], k.borde.izquierda[0]})) << Donde(*s);
        EXPECT_NEAR(Giro(s->rumbo, p.coche.Rumbo), k.giro, 1e-9) << k.nombre;
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(p.coche.DesgasteRuedas[static_cast<size_t>(r)] > 0, r == k.delantera || r == k.trasera) << k.nombre << " tyre " << r;
        EXPECT_FALSE(p.coche.VueltaInvalida) << k.nombre;
        EXPECT_EQ(p.Sonidos(SonHierba), 1) << k.nombre;
    }
}

// A kerb under one front wheel above speed 1000 plays its sound and wears
// that side once for the touch, and again at the next touch after the car
// has left it; slower, it is not felt.
TEST(SuelosMuestra, AKerbAtSpeedSoundsAndWearsItsSideOncePerTouch) {
    const std::optional<Salida> s = Buscar({{16, "a", "f"}});
    const std::optional<Salida> asfalto = Buscar({{16, "a", "a"}});
    ASSERT_TRUE(s && asfalto);
    const ConstantesFisica fisica;
    struct Caso {
        double velocidad;
        int toques;  // touches felt in two visits
    };
    for (const Caso& k : {Caso{2000, 2}, Caso{800, 0}}) {
        Prueba p;
        for (int visita = 0; visita < 2; ++visita) {
            for (const auto& l : p.Conducir(*s, k.velocidad, {}, 3))
                EXPECT_EQ(std::string({l.sonda1, l.sonda2}), "fa") << Donde(*s);
            EXPECT_EQ(p.coche.SonandoPiano, k.toques > 0) << k.velocidad;
            p.Conducir(*asfalto, k.velocidad, {}, 1);
        }
        EXPECT_EQ(p.Sonidos(SonPiano), k.toques) << k.velocidad;
        const double d = k.toques * fisica.DesgastePiano;
        EXPECT_EQ(p.coche.DesgasteRuedas, (std::array<double, 4>{0, d, 0, d})) << k.velocidad;
    }
}

namespace {

// What grass under one probe adds to a step: the speed it bleeds, the turn
// it pulls and the wear of its side.
struct Hierba {
    double freno = 0, giro = 0;
    std::array<double, 4> desgaste{};
};
Hierba EnHierba(const TCoche& c, double velocidad, const ConstantesFisica& f) {
    Hierba h;
    const bool h1 = c.Sonda1 == 'g', h2 = c.Sonda2 == 'g';
    if (h1 == h2) return h;
    h.freno = velocidad > f.VelocidadMaximaHierba ? f.DeceleracionHierba / 2.0 : 0;
    h.giro = velocidad > f.VelocidadMaximaHierba ? (h1 ? 1.2 : -1.2) : 0;
    h.desgaste[h1 ? DD : DI] = h.desgaste[h1 ? TD : TI] = f.DesgasteHierba;
    return h;
}

}  // namespace

// Walls throw the car back: head-on it bounces back at a third of its speed
// and the engine takes the blow; a wheel on a wall turns the car away, or at
// high speed spins it. Each hit sounds, wears the front tyre on the wall and
// never leaves the car inside the wall; another hit within the collision
// time only holds the car off. The run-off before a wall is grass, whose own
// share of the step is told apart.
TEST(SuelosMuestra, AWallBouncesTheCarOrTurnsItAway) {
    const ConstantesFisica fisica;
    struct Caso {
        const char* nombre;
        std::vector<Trecho> camino;
        double velocidad;
        double factor;     // speed after the hit over the speed before it
        double giro;       // heading change of the hit, degrees
        double calor;      // engine heat over the speed before the hit
        bool trompo;
        Rueda delantera;   // the front tyre on the wall, DI for both
    };
    const Caso casos[] = {
        {"head-on", {{4, "a", "a"}, {36, "ag", "ag"}, {8, "i", "i"}}, 3000, -1.0 / 3, 0, 0.5, false, DI},
        {"right wheel", {{4, "a", "a"}, {30, "afg", "afg"}, {16, "afg", "i"}}, 3000, 1 / 1.2, -5, 0, false, DD},
        {"right wheel fast", {{4, "a", "a"}, {30, "afg", "afg"}, {16, "afg", "i"}}, 7000, 1 / 1.2, -15, 1, true, DD},
    };
    for (const Caso& k : casos) {
        const std::optional<Salida> s = Buscar(k.camino);
        ASSERT_TRUE(s) << k.nombre;
        Prueba p;
        TCoche& c = p.coche;
        p.Poner(*s, k.velocidad);
        int paso = 0;
        double antes = 0, rumbo = 0;
        int32_t calor = 0;
        std::array<double, 4> desgaste{};
        Salida previa = *s;
        for (; paso < 20 && !c.ContactoPared; ++paso) {
            previa = {c.CentroX, c.CentroY, c.Rumbo};
            antes = c.Velocidad;
            rumbo = c.Rumbo;
            calor = c.TemperaturaMotor;
            desgaste = c.DesgasteRuedas;
            p.Paso();
        }
        ASSERT_TRUE(c.ContactoPared) << k.nombre << " " << Donde(*s);
        // Rolling, and grass under the other wheel, take their share first.
        const Hierba h = EnHierba(c, antes, fisica);
        const double rodado = antes - 2 * c.Deceleracion - h.freno;
        EXPECT_NEAR(c.Velocidad, rodado * k.factor, 1e-6) << k.nombre;
        EXPECT_NEAR(Giro(rumbo, c.Rumbo), k.giro + h.giro, 1e-6) << k.nombre;
        EXPECT_NEAR(c.TemperaturaMotor - calor, rodado * k.calor, 20) << k.nombre;
        EXPECT_EQ(c.Trompo, k.trompo) << k.nombre;
        // The front tyres; the rear ones may feel the wheels turning backwards.
        for (size_t r : {DI, DD}) {
            const bool enPared = r == static_cast<size_t>(k.delantera) || (r == DD && k.delantera == DI);
            EXPECT_NEAR(c.DesgasteRuedas[r] - desgaste[r], (enPared ? fisica.DesgastePared : 0) + h.desgaste[r], 1e-9)
                << k.nombre << " tyre " << r;
        }
        EXPECT_EQ(p.Sonidos(SonGolpe), 1) << k.nombre;
        for (int i = 0; i < 10; ++i) {
            EXPECT_NE(CodigoMuestra(c.CentroX, c.CentroY), 'i') << k.nombre << " step " << paso + i;
            p.Paso();
        }
        if (k.trompo) continue;
        // Into the wall again from where the car hit it, 330 ms later: the
        // move is mirrored, but it neither bounces nor sounds again.
        p.Poner(previa, antes);
        p.Paso();
        EXPECT_TRUE(c.ContactoPared) << k.nombre;
        EXPECT_GT(c.Velocidad, 0) << k.nombre;
        EXPECT_EQ(p.Sonidos(SonGolpe), 1) << k.nombre;
    }
}

// Bollards: a pass through them counts one hit (hits closer than a second
// count once), sounds, wears the side that hit and voids the lap; the hit
// after the allowed number gives a drive-through.
TEST(SuelosMuestra, BollardsCountHitsAndTheOneTooManyGivesADriveThrough) {
    const std::optional<Salida> s = Buscar({{24, "afgl", "afgl"}, {10, "", "0"}});
    ASSERT_TRUE(s);
    const ConstantesFisica fisica;
    Prueba p;
    TCoche& c = p.coche;
    // A pass at 2000 with the tyre wear of the step that hit.
    auto pasada = [&] {
        p.Poner(*s, 2000);
        double golpe = -1;
        bool bolardo = false;
        for (int i = 0; i < 15; ++i) {
            const auto antes = c.DesgasteRuedas;
            const int cuenta = c.ContadorBolardos;
            p.Paso();
            bolardo = bolardo || c.Sonda1 == '0' || c.Sonda2 == '0';
            if (c.ContadorBolardos != cuenta && golpe < 0) golpe = c.DesgasteRuedas[DD] - antes[DD];
        }
        EXPECT_TRUE(bolardo) << Donde(*s);
        EXPECT_LT(c.Velocidad, 2000 - 15 * 2 * c.Deceleracion) << "the bollards slow the car";
        // Standing clear of them until another hit may count.
        p.Poner(*s, 0);
        for (int i = 0; i * 30 <= fisica.TiempoEntreColBolardo; ++i) p.Paso();
        return golpe;
    };
    EXPECT_EQ(pasada(), fisica.DesgasteBolardo);
    EXPECT_EQ(c.ContadorBolardos, 1);
    EXPECT_EQ(p.Sonidos(SonBolardo), 1);
    EXPECT_TRUE(c.VueltaInvalida);
    EXPECT_EQ(c.DriveThrough, 0);
    pasada();
    EXPECT_EQ(c.ContadorBolardos, 2);
    c.ContadorBolardos = fisica.MaxColiBolardos;
    pasada();
    EXPECT_EQ(c.ContadorBolardos, 0);
    EXPECT_EQ(p.sesion.Tableros(3), 1);
    // Race Control's voice: one of its two penalty calls.
    const auto& voces = p.sesion.efectos;
    EXPECT_EQ(std::count(voces.begin(), voces.end(), 44) + std::count(voces.begin(), voces.end(), 25), 1);
    EXPECT_EQ(c.DriveThrough, 1);
    EXPECT_EQ(c.PlanParada, 4);
    EXPECT_EQ(c.Penalizaciones, 1);
}

// The pit lane holds the speed at its limit: a faster car is slowed step by
// step and, well above the limit, warned once; a car under it only rolls;
// full throttle in the lane never gets far past the limit.
TEST(SuelosMuestra, ThePitLaneHoldsItsSpeedLimit) {
    const std::optional<Salida> s = Buscar({{600, "e", "e"}});
    ASSERT_TRUE(s);
    const ConstantesFisica fisica;
    const double limite = fisica.VelocidadMaximaBoxes;
    struct Caso {
        const char* nombre;
        double velocidad;
        Mandos mandos;
        int pasos;
        int avisos;         // pit-lane speeding boards
        double maxima;      // the speed over the last steps stays under this
    };
    const Caso casos[] = {
        {"well over the limit", 3200, {}, 12, 1, limite},
        {"under the limit", 2400, {}, 12, 0, 2400},
        {"full throttle", 1000, {true}, 120, 0, limite + 100},
    };
    for (const Caso& k : casos) {
        Prueba p;
        TCoche& c = p.coche;
        p.Poner(*s, k.velocidad);
        double maxima = 0;
        for (int i = 0; i < k.pasos; ++i) {
            const double antes = c.Velocidad;
            p.Paso(k.mandos);
            ASSERT_EQ(std::string({c.Sonda1, c.Sonda2}), "ee") << k.nombre << " step " << i << " " << Donde(*s);
            if (i >= k.pasos - 5) maxima = std::max(maxima, c.Velocidad);
            // Coasting over the limit loses the lane's deceleration besides rolling.
            if (!k.mandos.Acelerar) {
                const double rodado = antes - 2 * c.Deceleracion;
                const double freno = rodado > limite ? fisica.DeceleracionBoxes : 0;
                EXPECT_NEAR(c.Velocidad, rodado - freno, 1e-6) << k.nombre << " step " << i;
            }
        }
        EXPECT_LE(maxima, k.maxima) << k.nombre;
        EXPECT_GT(maxima, k.maxima - 400) << k.nombre;
        EXPECT_EQ(p.sesion.Tableros(10), k.avisos) << k.nombre;
        EXPECT_EQ(c.ExcesoVelocidadBoxes, k.avisos > 0) << k.nombre;
        EXPECT_TRUE(c.EnBoxes) << k.nombre;
        EXPECT_TRUE(c.VueltaInvalida) << k.nombre;
    }
}

// The cut area inside the chicane: with both front wheels on it the car is
// warned once a lap and its lap is void; one wheel on it is not a cut.
TEST(SuelosMuestra, TheTrackLimitAreaWarnsOnceALap) {
    struct Caso {
        const char* nombre;
        std::vector<Trecho> camino;
        int avisos;
    };
    const Caso casos[] = {
        {"both wheels", {{24, "af", "af"}, {12, "l", "l"}}, 1},
        {"one wheel", {{24, "af", "af"}, {12, "l", "af"}}, 0},
    };
    for (const Caso& k : casos) {
        const std::optional<Salida> s = Buscar(k.camino);
        ASSERT_TRUE(s) << k.nombre;
        Prueba p;
        bool ambas = false, una = false;
        for (int vez = 0; vez < 2; ++vez)
            for (const auto& l : p.Conducir(*s, 2000, {}, 8)) {
                ambas = ambas || (l.sonda1 == 'l' && l.sonda2 == 'l');
                una = una || l.sonda1 == 'l' || l.sonda2 == 'l';
            }
        EXPECT_TRUE(una) << k.nombre << " " << Donde(*s);
        EXPECT_EQ(ambas, k.avisos > 0) << k.nombre << " " << Donde(*s);
        EXPECT_EQ(p.sesion.Tableros(11), k.avisos) << k.nombre;
        EXPECT_EQ(p.coche.AvisoLimitesPista, k.avisos > 0) << k.nombre;
        EXPECT_EQ(p.coche.VueltaInvalida, k.avisos > 0) << k.nombre;
        EXPECT_EQ(p.coche.DriveThrough, 0) << k.nombre;
    }
}

// The timing lines of the circuit, crossed where the racing line crosses
// them with the race clock moved on between them: the finish line starts the
// lap, the two split lines and the finish line again time it; a line crossed
// out of order disqualifies, and the penalties noted on the way (speeding in
// the pit lane, cutting the chicane) are given at the next split line.
TEST(SuelosMuestra, TheTimingLinesTimeTheLapInOrder) {
    struct Caso {
        const char* nombre;
        std::string_view estaciones;  // m, q, t: the lines; E: pit lane at 3200; L: both wheels on the cut area
        std::vector<int> tableros;
        size_t vueltas;
        int driveThrough;
        bool descalificado;
    };
    const Caso casos[] = {
        {"a lap in order", "mqtm", {}, 1, 0, false},
        {"split 1 missed", "mt", {9}, 0, 0, true},
        {"speeding in the pit lane", "mEq", {10, 4}, 0, 1, false},
        {"cutting the chicane", "mqLt", {11, 2}, 0, 1, false},
    };
    const std::optional<Salida> boxes = Buscar({{200, "e", "e"}});
    const std::optional<Salida> corte = Buscar({{24, "af", "af"}, {12, "l", "l"}});
    ASSERT_TRUE(boxes && corte);
    const double ms = 1 / 86400000.0;
    for (const Caso& k : casos) {
        Prueba p;
        TCoche& c = p.coche;
        std::map<std::string, double> cruces;  // clock at each line crossing, by line and turn
        for (const char e : k.estaciones) {
            p.carrera.Reloj.Advance(20000);
            if (e == 'E') {
                p.Conducir(*boxes, 3200, {}, 3);
                continue;
            }
            if (e == 'L') {
                p.Conducir(*corte, 2000, {}, 8);
                continue;
            }
            const std::string codigos = e == 'm' ? "m1" : std::string(1, e);
            const std::optional<Salida> s = EnTrazada(codigos);
            ASSERT_TRUE(s) << e;
            p.Poner(*s, 3000);
            const int16_t tramo = c.TramoActual;
            double ahora = 0;
            for (int i = 0; i < 60 && c.TramoActual == tramo && c.EstadoCoche != CocheDescalificado; ++i) {
                ahora = p.carrera.Reloj.Now();
                p.Paso();
            }
            ASSERT_TRUE(c.TramoActual != tramo || c.EstadoCoche == CocheDescalificado) << k.nombre << " line " << e << " " << Donde(*s);
            EXPECT_TRUE(Entre(codigos, c.Sonda1) || Entre(codigos, c.Sonda2)) << k.nombre << " line " << e;
            cruces[std::string(1, e) + std::to_string(cruces.size())] = ahora;
        }
        EXPECT_EQ(p.sesion.tableros, k.tableros) << k.nombre;
        EXPECT_EQ(p.sesion.vueltas.size(), k.vueltas) << k.nombre;
        EXPECT_EQ(c.DriveThrough, k.driveThrough) << k.nombre;
        EXPECT_EQ(c.EstadoCoche == CocheDescalificado, k.descalificado) << k.nombre;
        if (k.vueltas == 0) continue;
        const TVuelta& v = p.sesion.vueltas.at(0);
        const double inicio = cruces.at("m0"), p1 = cruces.at("q1"), p2 = cruces.at("t2"), fin = cruces.at("m3");
        EXPECT_NEAR(v.TiempoParcial1, p1 - inicio, ms);
        EXPECT_NEAR(v.TiempoParcial2, p2 - inicio, ms);
        EXPECT_NEAR(v.TiempoVuelta, fin - inicio, ms);
        EXPECT_NEAR(v.TiempoSector2, p2 - p1, ms);
        EXPECT_NEAR(v.TiempoSector3, fin - p2, ms);
        ASSERT_EQ(c.ListaVueltasCarrera.size(), 1u);
        EXPECT_NEAR(c.ListaVueltasCarrera[0].TiempoVuelta, fin - inicio, ms);
        EXPECT_GT(v.VelocidadVuelta, 0);
    }
}

// The DRS lines where the racing line crosses them: the detection line arms
// the flap after the first lap on a dry track, the activation line offers it
// in a race from the third lap only to a car close behind another, and the
// end of the zone closes it.
TEST(SuelosMuestra, TheDRSLinesArmOfferAndCloseTheFlap) {
    struct Caso {
        const char* nombre;
        char linea;
        int16_t vueltas;
        int meteo;
        bool cocheDelante, abierto;
        bool activado, disponible, abiertoDespues;
    };
    const Caso casos[] = {
        {"detection, dry", '5', 2, 0, false, false, true, false, false},
        {"detection, wet", '5', 2, 90, false, false, false, false, false},
        {"detection, first lap", '5', 1, 0, false, false, false, false, false},
        {"activation alone", '6', 3, 0, false, false, false, false, false},
        {"activation behind a car", '6', 3, 0, true, false, false, true, false},
        {"end of the zone", '7', 3, 0, false, true, false, false, false},
    };
    for (const Caso& k : casos) {
        const std::optional<Salida> s = EnTrazada(std::string(1, k.linea));
        ASSERT_TRUE(s) << k.nombre;
        Prueba p;
        TCoche& c = p.coche;
        p.sesion.ValorMeteo = k.meteo;
        c.Vueltas = k.vueltas;
        c.DRSActivado = c.DRSDisponible = c.DRSAbierto = k.abierto;
        if (k.cocheDelante) {
            const double a = s->rumbo * kGradARad;
            Poner(p.carrera.AgregarHumano("DELANTE"), {s->x + 100 * std::cos(a), s->y + 100 * std::sin(a), s->rumbo}, 3000);
        }
        p.Poner(*s, 3000);
        bool cruzada = false;
        for (int i = 0; i < 40 && !cruzada; ++i) {
            p.Paso();
            cruzada = c.Sonda1 == k.linea || c.Sonda2 == k.linea;
        }
        ASSERT_TRUE(cruzada) << k.nombre << " " << Donde(*s);
        EXPECT_EQ(c.DRSActivado, k.activado) << k.nombre;
        EXPECT_EQ(c.DRSDisponible, k.disponible) << k.nombre;
        EXPECT_EQ(c.DRSAbierto, k.abiertoDespues) << k.nombre;
    }
}
