/*
 * Each test builds small worlds, puts furniture sprites in them, sets the state of the camera car
 * and the session, and runs the sprites with motor.Move, whose argument is in milliseconds. The
 * results are then read from the sprites themselves: frame, opacity and visibility. The sprites
 * look up that state again at each step, so a test can change it between two moves and expect the
 * next one to follow. The extra start lights differ: they take their frame from CopiarSemaforo and
 * not from elapsed time.
 */
#include "engine/sprites/mobiliario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/mundo_sprites.h"

namespace {

// A sprite joins motor through its constructor, so making one is enough for Move to reach it. The
// sprites read the camera and session through entorno, which points at members of this same
// object.
struct Mundo : MundoSprites {
    TSpriteObjetoCircuito* Objeto(int fotogramas, int velocidad, int retardo) {
        auto* o = new TSpriteObjetoCircuito(&motor, entorno);
        o->AnimCount = fotogramas;
        // Velocidad is the time a frame lasts in milliseconds, so a larger number runs slower.
        // Retardo is a rest added once per cycle, after the last frame.
        o->Objeto.Velocidad = velocidad;
        o->Objeto.Retardo = retardo;
        o->Objeto.Animando = true;
        return o;
    }
    // The default of 64 frames gives eight rows of the eight facings. The fixed place (1000, 1000)
    // is the origin from which the distance cases are worked out.
    TSpriteComisario* Comisario(char bandera, int fotogramas = 64) {
        auto* c = new TSpriteComisario(&motor, entorno);
        c->Comisario.Bandera = bandera;
        c->Comisario.Periodo = 100;
        c->Comisario.Fotograma = 0;
        c->AnimCount = fotogramas;
        c->X = 1000;
        c->Y = 1000;
        return c;
    }
    // A camera car with its top-left corner at (x, y).
    void CocheCamara(double x, double y) {
        camara.Hay = true;
        // The whole state is replaced, so pit, flag, lap and Z values set before this call are
        // lost. Callers set theirs afterwards.
        camara.Estado = EstadoCamara{};
        camara.Estado.EsCoche = true;
        camara.Estado.X = x;
        camara.Estado.Y = y;
        camara.Estado.Ancho = camara.Estado.Alto = 40;
    }
};

// ---- Track objects ----

TEST(TSpriteObjetoCircuito, RunsItsFramesAndRestsAfterEachCycle) {
    struct Caso {
        int velocidad, retardo;
        // The length of this list also sets how many steps the case runs. With a frame time of 200
        // the first step only gathers 100 ms and stays on 0, and the second reaches 200 and shows
        // 1.
        std::vector<int> fotogramas;  // after each 100 ms step
    };
    const std::vector<Caso> casos = {
        // Back on frame 0 for the 500 ms rest and one more frame time.
        {100, 500, {1, 2, 3, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0}},
        {100, 0, {1, 2, 3, 0, 1, 2, 3, 0, 1}},
        {200, 0, {0, 1, 1, 2, 2, 3, 3, 0}},
        // At most one frame per step, however long the step.
        {30, 0, {1, 2, 3, 0, 1}},
        // A frame time of 0 runs one frame per step and gathers nothing.
        {0, 0, {1, 2, 3, 0, 1}},
    };
    for (const Caso& c : casos) {
        Mundo m;
        TSpriteObjetoCircuito* o = m.Objeto(4, c.velocidad, c.retardo);
        std::vector<int> vistos;
        for (size_t i = 0; i < c.fotogramas.size(); ++i) {
            m.motor.Move(100);
            // AnimPos can hold a fraction, so it is cut to the whole frame before comparing.
            vistos.push_back(static_cast<int>(o->AnimPos));
        }
        EXPECT_EQ(vistos, c.fotogramas) << c.velocidad << "/" << c.retardo;
        if (c.velocidad == 0) {
            EXPECT_EQ(o->Objeto.Acumulado, 0);
        }
    }
}

TEST(TSpriteObjetoCircuito, SeeThroughWhileTheCameraSpritePassesUnderIt) {
    struct Caso {
        bool alpha;
        int zCamara;
        // At x 30 the car covers 30..70 by 10..50, inside the object. At x 200 it is clear of the
        // right edge at 100.
        double xCamara;  // the object stands at 0..100 x 0..60; the car is 40 x 40
        int opacidad;
        bool visible;
    };
    const std::vector<Caso> casos = {
        {true, 5, 30, 100, true},     // under it and near: min(Alpha 200, AlphaAuto 100)
        {true, 5, 200, 200, true},    // far: its own opacity
        {true, 25, 30, 200, true},    // drawn above it: nothing changes
        {false, 5, 30, 200, false},   // without translucency it disappears instead
        {false, 5, 200, 200, true},
    };
    for (const Caso& c : casos) {
        Mundo m;
        m.opciones.Alpha = c.alpha;
        TSpriteObjetoCircuito* o = m.Objeto(1, 1000, 0);
        o->Width = 100;
        o->Height = 60;
        // The camera's Z is compared with this 20: a car at 5 passes underneath, one at 25 is
        // drawn on top.
        o->Z = 20;
        o->Objeto.TipoAlpha = 1;
        o->Objeto.Alpha = 200;
        o->Objeto.AlphaAuto = 100;
        o->Mezclado = c.alpha;
        o->FijarOpacidad(200);
        m.CocheCamara(c.xCamara, 10);
        m.camara.Estado.Z = c.zCamara;
        m.motor.Move(15);
        EXPECT_EQ(o->Opacidad(), c.opacidad) << c.alpha << c.zCamara << c.xCamara;
        EXPECT_EQ(o->Visible, c.visible) << c.alpha << c.zCamara << c.xCamara;
        // Without translucency the drawn Alpha stays at 255 even though Opacidad() still answers
        // 200, so the two values must not be taken for one.
        EXPECT_EQ(o->Alpha, c.alpha ? c.opacidad : 255);
        // And back when the car moves away.
        m.camara.Estado.X = 500;
        // One step is enough to undo either effect. The case that had disappeared comes back too,
        // so a hidden object must go on being stepped or it could never reappear.
        m.motor.Move(15);
        EXPECT_EQ(o->Opacidad(), 200);
        EXPECT_TRUE(o->Visible);
    }
}

TEST(TSpriteObjetoCircuito, PitObjectsShowOnlyNearACameraCarFromThePitLane) {
    struct Caso {
        bool camara, esCoche, boxes;
        double x;
        bool visible;
    };
    // The first case meets all four conditions, and each of the others breaks just one: nearness,
    // pit lane, being a car, having a camera. A failure therefore points at a single condition.
    const std::vector<Caso> casos = {
        {true, true, true, 30, true},   {true, true, true, 300, false}, {true, true, false, 30, false},
        {true, false, true, 30, false}, {false, true, true, 30, false},
    };
    for (const Caso& c : casos) {
        Mundo m;
        TSpriteObjetoCircuito* o = m.Objeto(1, 1000, 0);
        o->Width = o->Height = 80;
        o->Objeto.TipoAlpha = 2;
        m.CocheCamara(c.x, 20);
        // These lines overwrite what CocheCamara has just set, so they have to follow it.
        m.camara.Hay = c.camara;
        m.camara.Estado.EsCoche = c.esCoche;
        m.camara.Estado.PasoPorBoxes = c.boxes;
        m.motor.Move(15);
        EXPECT_EQ(o->Visible, c.visible) << c.camara << c.esCoche << c.boxes << c.x;
    }
}

// ---- Marshals ----

TEST(TSpriteComisario, EachFlagShowsWhileItAppliesToTheCameraCar) {
    struct Caso {
        const char* estado;
        void (*poner)(EstadoCamara&, SesionSprites&);
        // The letters must keep the order of the loop below, since the result is built in that
        // order.
        std::string muestran;  // of "YGBKRF"
    };
    const std::vector<Caso> casos = {
        {"nothing", [](EstadoCamara&, SesionSprites&) {}, ""},
        {"in trouble", [](EstadoCamara& c, SesionSprites&) { c.EnApuros = true; }, "Y"},
        {"yellow ahead", [](EstadoCamara& c, SesionSprites&) { c.AmarillaDelante = true; }, "Y"},
        {"after yellow", [](EstadoCamara& c, SesionSprites&) { c.TiempoTrasAmarilla = 1; }, "G"},
        {"blue", [](EstadoCamara& c, SesionSprites&) { c.BanderaAzul = true; }, "B"},
        {"blue other", [](EstadoCamara& c, SesionSprites&) { c.BanderaAzulOtro = true; }, "B"},
        {"drive-through", [](EstadoCamara& c, SesionSprites&) { c.DriveThrough = 2; }, "K"},
        {"last lap at the line",
         [](EstadoCamara& c, SesionSprites& s) {
             // The F flag needs a race session (4 or 5 here), the lap count reached and the car in
             // section 0. The later cases change the section or the session type and expect no
             // flag.
             s.TipoSesion = 4;
             s.VueltasCarrera = 5;
             c.Vueltas = 5;
         },
         "F"},
        {"finished",
         [](EstadoCamara& c, SesionSprites& s) {
             s.TipoSesion = 5;
             s.VueltasCarrera = 5;
             c.Vueltas = 5;
         },
         "F"},
        {"last lap mid-lap",
         [](EstadoCamara& c, SesionSprites& s) {
             s.TipoSesion = 4;
             s.VueltasCarrera = 5;
             c.Vueltas = 5;
             c.TramoActual = 1;
         },
         ""},
        {"laps done in qualifying",
         [](EstadoCamara& c, SesionSprites& s) {
             s.TipoSesion = 3;
             s.VueltasCarrera = 5;
             c.Vueltas = 5;
         },
         ""},
        {"a replayed record lap",
         [](EstadoCamara& c, SesionSprites&) {
             c.EsCoche = false;
             c.EsFantasmaRepeticion = true;
         },
         "YGBKRF"},
        {"another ghost",
         [](EstadoCamara& c, SesionSprites&) {
             // The same trouble that brings out Y for a car is ignored for a ghost that is not the
             // replayed record lap.
             c.EsCoche = false;
             c.EnApuros = true;
         },
         ""},
    };
    for (const Caso& c : casos) {
        Mundo m;
        m.CocheCamara(1100, 1100);
        c.poner(m.camara.Estado, m.sesion);
        std::string muestran;
        for (char b : std::string("YGBKRF")) {
            TSpriteComisario* s = m.Comisario(b);
            // Marshals from earlier turns are still in the engine and step again, but only the
            // newest one is read.
            m.motor.Move(15);
            if (s->Visible) muestran += b;
        }
        EXPECT_EQ(muestran, c.muestran) << c.estado;
    }
}

TEST(TSpriteComisario, HiddenFrom600PixelsAndWithoutACameraSprite) {
    struct Caso {
        bool camara;
        double dx, dy;
        bool visible;
    };
    // The limit is a straight-line distance and 600 itself is outside. With 360 and 480 each axis
    // is under 600, yet the distance is exactly 600, so the marshal hides.
    const std::vector<Caso> casos = {
        {true, 599, 0, true}, {true, 600, 0, false}, {true, 0, -599.9, true}, {true, 360, 480, false}, {false, 0, 0, false},
    };
    for (const Caso& c : casos) {
        Mundo m;
        TSpriteComisario* s = m.Comisario('B');
        // Starting visible means that a hidden result has to come from the step.
        s->Visible = true;
        m.CocheCamara(1000 + c.dx, 1000 + c.dy);
        m.camara.Hay = c.camara;
        // The blue flag applies in every case, which leaves distance and the camera to decide.
        m.camara.Estado.BanderaAzul = true;
        m.motor.Move(15);
        EXPECT_EQ(s->Visible, c.visible) << c.dx << "," << c.dy;
    }
}

TEST(TSpriteComisario, WavesByItsPeriodThroughTheRowsOfItsPicture) {
    struct Caso {
        int fotogramas;  // 8 facings x rows
        std::vector<int> pos;
    };
    // Facing 3: frame 3 + 8 x row; a panel picture of two rows, a flag of eight.
    const std::vector<Caso> casos = {
        {16, {3, 11, 3, 3, 11, 3}},
        {64, {3, 11, 19, 19, 27, 35}},
    };
    for (const Caso& c : casos) {
        Mundo m;
        m.CocheCamara(1000, 1000);
        // The R marshal needs the replayed record lap to be visible, and a hidden one would not
        // advance.
        m.camara.Estado.EsFantasmaRepeticion = true;
        TSpriteComisario* s = m.Comisario('R', c.fotogramas);
        s->Comisario.Direccion = 3;
        s->Comisario.Periodo = 100;
        s->AnimPos = 3;
        std::vector<int> pos;
        for (int i = 0; i < 6; ++i) {
            // The uneven steps check that leftover time is carried. At 125 ms one period has
            // passed and 25 ms remain, so the next 75 ms complete the second period at 200: row 2
            // of eight is frame 3 + 16 = 19, while with two rows it wraps to frame 3.
            m.motor.Move(i == 0 ? 50 : 75);  // 50, 125, 200, 275, 350, 425 ms
            pos.push_back(static_cast<int>(s->AnimPos));
        }
        EXPECT_EQ(pos, c.pos) << c.fotogramas;
        // Hidden, it does not wave.
        m.camara.Hay = false;
        const int fotograma = s->Comisario.Fotograma;
        // 500 ms is five periods, which would end on a different row with either two or eight
        // rows, so an unchanged Fotograma cannot be a full turn.
        m.motor.Move(500);
        EXPECT_EQ(s->Comisario.Fotograma, fotograma);
    }
}

// ---- Extra start lights ----

TEST(TSpriteSemaforoAux, FollowTheMainLight) {
    Mundo m;
    auto* a = new TSpriteSemaforoAux(&m.motor, m.entorno);
    auto* b = new TSpriteSemaforoAux(&m.motor, m.entorno);
    // An ordinary object in the same engine, with enough frames to show number 4, proves that the
    // copy picks its sprites by type.
    TSpriteObjetoCircuito* otro = m.Objeto(6, 100, 0);
    CopiarSemaforo(m.motor, 4);
    EXPECT_EQ(a->AnimPos, 4);
    EXPECT_EQ(b->AnimPos, 4);
    EXPECT_EQ(otro->AnimPos, 0);
    // They have no step of their own.
    m.motor.Move(1000);
    EXPECT_EQ(a->AnimPos, 4);
}

}  // namespace
