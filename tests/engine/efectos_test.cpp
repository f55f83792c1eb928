/*
 * Steps the short-lived race sprites (rain drops, smoke, sparks, spray) and the terrain overlays
 * by hand-picked numbers of milliseconds and checks position, picture frame, opacity and death
 * after each step. Sprites are made with new and handed to the engine, which frees the dead ones
 * in Dead(), so a pointer may be read after a sprite dies but not after that call. Where behaviour
 * is random, a test copies the generator first and makes the same draws in the same order to know
 * the result.
 */
#include "engine/sprites/efectos.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/sprites/fantasma_sprite.h"
#include "engine/sprites/terreno_coche.h"
#include "tests/engine/mundo_sprites.h"

namespace {

using Mundo = MundoSprites;

// ---- Rain drops ----

TEST(TGota, FrameByDistanceToTheCameraSprite) {
    struct Caso {
        double dx, dy;  // from the reference point
        int fotograma;  // of 4
    };
    // With four frames, every 64 pixels of distance costs one frame: 63 still shows frame 3, 64
    // shows 2 and 128 shows 1. The (300, 400) case is 500 pixels away and is held at 0 instead of
    // going negative.
    const std::vector<Caso> casos = {
        {0, 0, 3}, {63, 0, 3}, {64, 0, 2}, {0, 128, 1}, {-200, 0, 0}, {255, 0, 0}, {300, 400, 0},
    };
    for (const Caso& c : casos) {
        Mundo m;
        m.camara.Hay = true;
        m.camara.Estado.X = 1000;
        m.camara.Estado.Y = 600;
        auto* g = new TGota(&m.motor, m.entorno);
        g->AnimCount = 4;
        g->Vida = 1000;
        // A drop keeps its place relative to (1024, 768), and that point is drawn at the camera
        // sprite. With no speed set, RelX 1024 + dx lands on X 1000 + dx.
        g->RelX = 1024 + c.dx;
        g->RelY = 768 + c.dy;
        g->Mover(15);
        EXPECT_EQ(g->X, 1000 + c.dx);
        EXPECT_EQ(g->Y, 600 + c.dy);
        EXPECT_EQ(g->AnimPos, c.fotograma) << c.dx << "," << c.dy;
    }
}

TEST(TGota, WithoutACameraSpriteFallsTowardsAFixedPointAndDiesAtItsLife) {
    Mundo m;
    auto* g = new TGota(&m.motor, m.entorno);
    g->AnimCount = 2;
    g->Vida = 90;
    g->VelX = 0.5;
    g->VelY = -1;
    g->Mover(30);
    // Drop speeds are in pixels per millisecond: 0.5 x 30 = 15.
    EXPECT_EQ(g->RelX, 15);
    EXPECT_EQ(g->RelY, -30);
    EXPECT_EQ(g->X, 512 - 1024 + 15);
    EXPECT_EQ(g->Y, 382 - 768 - 30);
    EXPECT_EQ(g->AnimPos, 0);
    g->Mover(30);
    // At 60 of its 90 ms the drop is alive; it dies on reaching its life, not one step later.
    EXPECT_FALSE(g->IsDead());
    m.motor.Move(30);  // the engine runs the same step: 90 ms
    EXPECT_TRUE(g->IsDead());
    m.motor.Dead();
    EXPECT_EQ(m.motor.AllCount(), 0);
}

// ---- Smoke ----

THumo* Humo(Mundo& m, bool propio = false) {
    auto* h = new THumo(&m.motor, m.entorno);
    // This flag picks which of the two transparency options governs the puff, the one for the own
    // car or the one for the others.
    h->Propio = propio;
    h->AnimCount = 4;
    h->Width = h->Height = 16;
    return h;
}

TEST(THumo, FirstPhaseFramesByAgeDriftsAndFades) {
    Mundo m;
    THumo* h = Humo(m);
    // The first phase takes 0.5 from the speed and moves the puff by the rest every 30 ms, so 1.5
    // gives one pixel per 30 ms, or 64 / 30 after 64 ms.
    h->VelX = 1.5;
    h->VelY = 0;
    struct Paso {
        int lag;
        int fotograma, alpha;
        double x;
    };
    // Age 64 -> frame 1, opacity 135 - 16; at exactly 256 still the first
    // phase, on the last frame (not one past it) with opacity 71.
    const std::vector<Paso> pasos = {{64, 1, 119, 64 / 30.0}, {128, 3, 87, 64 / 30.0 + 128 / 30.0}, {64, 3, 71, 256 / 30.0}};
    for (const Paso& p : pasos) {
        h->Mover(p.lag);
        EXPECT_EQ(h->AnimPos, p.fotograma);
        EXPECT_EQ(h->Alpha, p.alpha);
        EXPECT_DOUBLE_EQ(h->X, p.x);
        EXPECT_DOUBLE_EQ(h->Y, -0.5 * p.x);  // VelY 0 drifts by -0.5 per 30 ms
        EXPECT_EQ(h->Width, 16);
    }
    // 257 ms: the growing phase.
    h->Mover(1);
    EXPECT_EQ(h->Alpha, 70 - 4);
    EXPECT_EQ(h->Width, 16);  // 2 x 1/30 rounds to 0
    // Taken after the 1 ms step, so that the next check measures drift in the growing phase alone.
    const double x = h->X;
    h->Mover(30);
    EXPECT_EQ(h->Width, 18);
    EXPECT_EQ(h->Height, 18);
    EXPECT_DOUBLE_EQ(h->X, x + 0);  // VelX 1.5 - 1.5
    EXPECT_EQ(h->Alpha, 70 - 4);
    EXPECT_FALSE(h->IsDead());
}

TEST(THumo, DiesAfter256msWhenItMayNotFade) {
    struct Caso {
        bool propio, propia, otros, alpha;
        bool vive;
    };
    // A puff outlives the first phase only if Alpha is on and the option for its kind is on; the
    // other kind's option must make no difference, which is why the two are set against each
    // other.
    const std::vector<Caso> casos = {
        {true, true, false, true, true},   {true, false, true, true, false}, {false, false, true, true, true},
        {false, true, false, true, false}, {false, true, true, false, false}, {true, true, true, false, false},
    };
    for (const Caso& c : casos) {
        Mundo m;
        m.opciones.HumoTransparente = c.propia;
        m.opciones.HumoTransparenteOtros = c.otros;
        m.opciones.Alpha = c.alpha;
        THumo* h = Humo(m, c.propio);
        // 256 ms is still the first phase, where no option can end the puff; the next millisecond
        // decides.
        h->Mover(256);
        EXPECT_FALSE(h->IsDead());
        h->Mover(1);
        EXPECT_EQ(!h->IsDead(), c.vive) << c.propio << c.propia << c.otros << c.alpha;
    }
}

TEST(THumo, WithoutEarlyEndingLivesUntilTheSmokeLifetime) {
    // An early end needs a draw equal to 1. Zero switches the draw off, and a range of 1 can only
    // give 0, so both values leave the smoke lifetime as the one limit.
    for (int16_t desvanecer : {0, 1}) {
        Mundo m;
        m.fisica.TiempoDeHumo = 600;
        THumo* h = Humo(m);
        h->Desvanecer = desvanecer;
        int edad = 0;
        // The age limit keeps a puff that fails to die from hanging the test.
        while (!h->IsDead() && edad < 5000) {
            h->Mover(30);
            edad += 30;
        }
        EXPECT_EQ(edad, 600) << desvanecer;
    }
}

TEST(THumo, EndsEarlyWhenTheDrawIsOne) {
    Mundo m;
    THumo* h = Humo(m);
    h->Desvanecer = 3;
    // Starts past the first phase, so the very first step already makes a draw.
    h->Edad = 300;
    // The copy must be taken before any step. It stays in line with the real generator only while
    // a step makes exactly one draw.
    rtl::Generator copia = m.azar;
    int pasos = 0;
    bool muere = false;
    while (!muere) {
        muere = copia.Random(3) == 1;
        h->Mover(30);
        ++pasos;
        EXPECT_EQ(h->IsDead(), muere) << "step " << pasos;
    }
    // A zero smoke lifetime ends the puff after its first phase, without dividing by it.
    Mundo n;
    n.fisica.TiempoDeHumo = 0;
    THumo* g = Humo(n);
    g->Mover(300);
    EXPECT_TRUE(g->IsDead());
}

// ---- Sparks ----

TEST(TChispas, FramesOverTheLifeAndDeathJustAfterIt) {
    Mundo m;
    auto* c = new TChispas(&m.motor);
    c->AnimCount = 4;
    c->Vida = 400;
    // 400 ms over four frames is 100 ms each, so the frame changes between 99 and 100. At exactly
    // 400 the division would give 4, one past the end, so it is held at 3 and the sparks are still
    // alive.
    const std::vector<std::pair<int, int>> pasos = {{99, 0}, {1, 1}, {200, 3}, {100, 3}};
    for (auto [lag, fotograma] : pasos) {
        c->Mover(lag);
        EXPECT_EQ(c->AnimPos, fotograma) << c->Edad;
        EXPECT_FALSE(c->IsDead());
    }
    c->Mover(1);
    EXPECT_TRUE(c->IsDead());
    EXPECT_EQ(c->AnimPos, 3);
    // No life at all: dead at the first step, no frame past the last.
    auto* d = new TChispas(&m.motor);
    d->AnimCount = 4;
    d->Mover(15);
    EXPECT_TRUE(d->IsDead());
    EXPECT_EQ(d->AnimPos, 0);
}

// ---- Rain spray ----

TEST(TEstela, DriftsGrowsFadesAndDies) {
    Mundo m;
    auto* e = new TEstela(&m.motor, m.entorno);
    e->Vida = 90;
    e->Width = e->Height = 10;
    e->X = e->Y = 100;
    rtl::Generator copia = m.azar;
    double w = 10, h = 10;
    for (int edad = 30; edad <= 90; edad += 30) {
        e->Mover(30);
        // Each 30 ms step adds 4 to 9 pixels to each side. The width is drawn before the height;
        // swapping the two draws in the sprite would break these checks.
        w += 4 + copia.Random(6);
        h += 4 + copia.Random(6);
        EXPECT_EQ(e->Width, w);
        EXPECT_EQ(e->Height, h);
        EXPECT_EQ(e->X, 100 - edad / 10);
        // Integer arithmetic: 70 - 21 = 49 at 30 ms, 28 at 60 and 6 at 90, the last age at which
        // the spray lives.
        EXPECT_EQ(e->Alpha, 70 - (edad * 64) / 90);
        EXPECT_FALSE(e->IsDead());
    }
    e->Mover(1);
    EXPECT_TRUE(e->IsDead());
    // Without the fading option the opacity stays as made.
    m.opciones.HumoTransparenteOtros = false;
    auto* o = new TEstela(&m.motor, m.entorno);
    o->Alpha = 40;
    o->Vida = 90;
    o->Mover(30);
    EXPECT_EQ(o->Alpha, 40);
}

TEST(Efectos, EnteringTheRaceScreenTakesAwayWhatWasLeft) {
    Mundo m;
    new TGota(&m.motor, m.entorno);
    new THumo(&m.motor, m.entorno);
    new TChispas(&m.motor);
    new TEstela(&m.motor, m.entorno);
    new TSpriteFantasma(&m.motor, m.entorno);
    auto* terreno = new TTerrenoCoche(&m.motor);  // rides on a car: stays
    RetirarEfectos(m.motor);
    // Counted after the dead have been freed, so what remains is what the clean-up chose to keep.
    m.motor.Dead();
    EXPECT_EQ(m.motor.AllCount(), 1);
    EXPECT_EQ(m.motor.Items(0), terreno);
}

TEST(Efectos, TheEngineFreesEachWhenItsLifeEnds) {
    Mundo m;
    auto* g = new TGota(&m.motor, m.entorno);
    g->Vida = 100;
    auto* c = new TChispas(&m.motor);
    c->Vida = 200;
    auto* e = new TEstela(&m.motor, m.entorno);
    e->Vida = 300;
    auto* h = Humo(m);
    // Without this the puff could end on a random draw and the counts below would not be fixed.
    h->Desvanecer = 0;
    m.fisica.TiempoDeHumo = 400;
    (void)g, (void)c, (void)e, (void)h;
    std::vector<int> vivos;
    // The steps show how the limits differ: at 300 ms the spray has exactly its life and is still
    // counted, because it dies only beyond it.
    for (int t = 0; t < 16; ++t) {
        m.motor.Move(30);
        m.motor.Dead();
        vivos.push_back(m.motor.AllCount());
    }
    // 100 ms: drop gone at 120; sparks after 210; spray after 330; smoke at 420.
    EXPECT_EQ(vivos, (std::vector<int>{4, 4, 4, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 0, 0, 0}));
}

}  // namespace

// ---- Terrain overlays ----

namespace {

TEST(TTerrenoCoche, StepsAFrameOnlyAfterMoreThan100ms) {
    plat::SpriteEngine motor;
    auto* t = new TTerrenoCoche(&motor);
    t->AnimCount = 3;
    std::vector<int> fotogramas;
    for (int i = 0; i < 12; ++i) {
        // The gathered time goes 30, 60, 90, 120 and then back to 0. Carrying over the extra 20
        // would bring the second change one step sooner, at the seventh step instead of the
        // eighth.
        motor.Move(30);
        fotogramas.push_back(t->Fotograma);
    }
    // Every fourth frame of 30 ms, round the three frames.
    EXPECT_EQ(fotogramas, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0}));
    // While hidden nothing gathers.
    t->Visible = false;
    motor.Move(500);
    EXPECT_EQ(t->Acumulado, 0);
    EXPECT_EQ(t->Fotograma, 0);
}

TEST(TTerrenoCoche, SprayRowFromSpeedAndDepth) {
    struct Caso {
        int velocidad, profundidad, fila;
    };
    // Below 2000 the row is 0 even at full depth. At 2000 the depth decides between 0 and 1, row 1
    // holds up to 3999, and from 4000 the rows jump to 4 and above.
    const std::vector<Caso> casos = {
        {1999, 255, 0}, {2000, 20, 0}, {2000, 44, 1}, {3000, 200, 1}, {3999, 255, 1}, {4000, 200, 4}, {5000, 255, 5},
    };
    for (const Caso& c : casos) {
        plat::SpriteEngine motor;
        auto* t = new TTerrenoCoche(&motor);
        t->Rocio = true;
        t->AnimCount = 18;
        t->VelocidadCoche = static_cast<int16_t>(c.velocidad);
        t->Profundidad = static_cast<int16_t>(c.profundidad);
        // The row is chosen only when the frame changes, and exactly 100 ms is not yet enough for
        // that.
        t->Mover(100);
        EXPECT_EQ(t->Fila, 0) << "no step yet";
        t->Mover(1);
        EXPECT_EQ(t->Fila, c.fila) << c.velocidad << " " << c.profundidad;
        // Three frames whatever the picture holds.
        for (int i = 0; i < 3; ++i) t->Mover(101);
        // The first change left frame 1, and three more go 2, 0, 1. Going round all 18 pictures
        // would give 4.
        EXPECT_EQ(t->Fotograma, 1);
    }
}

}  // namespace
