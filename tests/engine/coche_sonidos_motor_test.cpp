// The car's sounds through a recording sound list: engine pitch from engine
// speed, the off-throttle sound, the skid sound and other cars' engines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/pista_fixture.h"

namespace {

SonidosPrueba& SonidosDe(TCoche* c) { return static_cast<SonidosPrueba&>(*c->Sonidos); }

int Cuenta(const std::vector<std::string>& r, const std::string& s) {
    return static_cast<int>(std::count(r.begin(), r.end(), s));
}

// 95 x 87 - 10000, and the other settings' levels at their defaults.
constexpr int kNivelReducir = 95 * 87 - 10000, kNivelDerrape = 95 * 88 - 10000, kNivelRemotos = 95 * 80 - 10000;

}  // namespace

TEST(SonidoMotor, PitchFollowsEngineSpeedUnderThrottle) {
    MundoPista p{FilasFranjas('a', {}, 400)};
    TCoche* c = p.coche;
    p.Poner(60, 300);
    std::vector<std::pair<int, int>> notas;  // revs, frequency
    for (int i = 0; i < 40; ++i) {
        c->Acelerador = 128;
        c->Freno = 0;
        p.Paso();
        const int hz = SonidosDe(c).frecuencia[SonMotor];
        EXPECT_EQ(hz, std::abs(static_cast<int>(std::nearbyint(c->Revoluciones * 1.5)))) << "step " << i;
        notas.push_back({c->Revoluciones, hz});
    }
    // Revs halve to even: 1.5 x an odd figure rounds to the even neighbour.
    // Higher revs always sound higher, and the revs did rise and fall with the gears.
    std::sort(notas.begin(), notas.end());
    for (size_t i = 1; i < notas.size(); ++i) EXPECT_LE(notas[i - 1].second, notas[i].second);
    EXPECT_GT(notas.back().first, notas.front().first + 3000);
    EXPECT_EQ(Cuenta(p.m.sonidos, "+6"), 0);
}

TEST(SonidoMotor, OffThrottleSoundsLouderNearTopSpeed) {
    MundoPista p{FilasFranjas('a', {}, 400)};
    TCoche* c = p.coche;
    c->VelocidadReferencia = 7000;
    p.Poner(60, 8000);
    c->Acelerador = 0;
    p.Paso();
    // The step reads the speed and reference it starts with.
    const double v = c->Velocidad, ref = c->VelocidadReferencia;
    p.Paso();
    SonidosPrueba& s = SonidosDe(c);
    EXPECT_EQ(Cuenta(p.m.sonidos, "+6"), 1);  // started once, then it plays on
    EXPECT_EQ(s.frecuencia[SonMotor], std::abs(static_cast<int>(c->Revoluciones)));
    EXPECT_EQ(s.volumen[SonReducir], static_cast<int>(std::trunc((v - ref) / 8)) + kNivelReducir);
    EXPECT_GT(s.volumen[SonReducir], kNivelReducir);  // above the reference: louder than the setting
    c->Acelerador = 128;
    p.Paso();
    EXPECT_EQ(Cuenta(p.m.sonidos, "-6"), 1);
    EXPECT_FALSE(s.Sonando(SonReducir));
    // With sound off nothing plays.
    p.m.opciones.Sonidos = false;
    c->Acelerador = 0;
    p.Paso();
    EXPECT_EQ(Cuenta(p.m.sonidos, "+6"), 1);
}

TEST(SonidoDerrape, SoundsEvery33msWhileSkiddingAndAtOnceAfterAPause) {
    MundoPista p{FilasFranjas('a', {}, 400)};
    TCoche* c = p.coche;
    p.Poner(60, 8000);
    c->Acelerador = 0;
    c->Freno = 128;  // locks the front wheels
    for (int i = 0; i < 4; ++i) p.Paso();
    ASSERT_TRUE(c->DerrapeFrenada);
    // 30 ms, then 60: sounds; 30, then 60: sounds again.
    EXPECT_EQ(Cuenta(p.m.sonidos, "+1"), 2);
    EXPECT_EQ(SonidosDe(c).volumen[SonDerrape], kNivelDerrape);
    c->Freno = 0;
    p.Paso();
    ASSERT_FALSE(c->DerrapeFrenada || c->DerrapeFrenada2 || c->DerrapeTraccion);
    EXPECT_EQ(Cuenta(p.m.sonidos, "-1"), 1);
    EXPECT_EQ(Cuenta(p.m.sonidos, "-14"), 1);
    c->Freno = 128;
    p.Paso(10, 10);  // 10 ms later it skids again and sounds at once
    EXPECT_EQ(Cuenta(p.m.sonidos, "+1"), 3);
}

TEST(SonidoDerrape, WetSkidAndASilentBotStillGetTheirVolume) {
    struct Caso {
        int agua;
        bool bot;
        int slot;
        int sonidos;
    } casos[] = {{0, false, SonDerrape, 2}, {40, false, SonDerrapeLluvia, 2}, {0, true, SonDerrape, 0}};
    for (const Caso& k : casos) {
        MundoPista p{FilasFranjas('a', {}, 400)};
        p.sesion.aguaFondo = k.agua;
        TCoche* c = p.coche;
        c->Bot = k.bot;  // a bot the camera does not follow
        p.Poner(60, 8000);
        c->Acelerador = 0;
        c->Freno = 128;
        for (int i = 0; i < 4; ++i) p.Paso();
        EXPECT_EQ(Cuenta(p.m.sonidos, "+" + std::to_string(k.slot)), k.sonidos) << k.agua << k.bot;
        EXPECT_EQ(SonidosDe(c).volumen.count(k.slot), 1u) << k.agua << k.bot;
    }
}

TEST(SonidoMotorOtros, RemoteEngineByDistanceAndSide) {
    struct Caso {
        double dx, dy;
        bool suena;
        int volumen, pan;
    } casos[] = {
        {100, 0, true, kNivelRemotos - 800, 800},  // 800 below the setting's level at 100 px
        {-60, 80, true, kNivelRemotos - 800, -480},
        {0, 0, true, kNivelRemotos, 0},
        {250, 0, false, 0, 0},                       // silent from 250 px on
        {-200, 200, false, 0, 0},
    };
    for (const Caso& k : casos) {
        MundoPista p{FilasFranjas('a', {}, 400)};
        p.Poner(400);
        TCoche* remoto = p.m.Crear(2, false, false, "OTRO");
        remoto->ColocarEnSalida(false);
        remoto->EstadoRedCoche = RedConduciendo;
        remoto->X = p.coche->X + k.dx;
        remoto->Y = p.coche->Y + k.dy;
        remoto->Velocidad = 3000;
        remoto->Visible = true;
        p.sesion.SpriteCamara = p.coche;
        const int antes = static_cast<int>(p.m.sonidos.size());
        remoto->Mover(30);
        SonidosPrueba& s = SonidosDe(remoto);
        EXPECT_EQ(s.Sonando(SonMotor), k.suena) << k.dx << "," << k.dy;
        if (k.suena) {
            EXPECT_EQ(s.volumen[SonMotor], k.volumen) << k.dx << "," << k.dy;
            EXPECT_EQ(s.pan[SonMotor], k.pan) << k.dx << "," << k.dy;
            EXPECT_EQ(s.frecuencia[SonMotor], std::abs(static_cast<int>(std::nearbyint(remoto->Revoluciones * 1.5))));
        } else {
            EXPECT_EQ(std::vector<std::string>(p.m.sonidos.begin() + antes, p.m.sonidos.end()),
                      std::vector<std::string>{"-0"});
        }
    }
}

TEST(SonidoMotorOtros, NothingWithoutTheOptionOrACamera) {
    for (int caso = 0; caso < 3; ++caso) {
        MundoPista p{FilasFranjas('a', {}, 400)};
        TCoche* remoto = p.m.Crear(2, false, false, "OTRO");
        remoto->ColocarEnSalida(false);
        remoto->EstadoRedCoche = RedConduciendo;
        remoto->X = p.coche->X + 10;
        remoto->Y = p.coche->Y;
        remoto->Visible = true;
        p.sesion.SpriteCamara = caso == 0 ? nullptr : p.coche;
        if (caso == 1) p.m.opciones.SonidosOtros = false;
        if (caso == 2) p.m.opciones.Sonidos = false;
        // Loading the car set its slot volumes; the step must leave them.
        const auto volumenes = SonidosDe(remoto).volumen;
        remoto->Mover(30);
        EXPECT_FALSE(SonidosDe(remoto).Sonando(SonMotor)) << caso;
        EXPECT_EQ(SonidosDe(remoto).volumen, volumenes) << caso;
    }
}
