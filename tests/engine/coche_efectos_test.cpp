// What the car leaves on the circuit and around itself: skid marks in the
// circuit picture, terrain overlays, sparks, smoke, dust and rain spray.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/coche/quemar_marca.h"
#include "engine/sprites/efectos.h"
#include "platform/sprites/image_list.h"
#include "tests/engine/mundo_sprites.h"
#include "tests/engine/pista_fixture.h"

namespace {

// A car on a strip with a white circuit picture and the effect pictures.
struct MundoEfectos {
    explicit MundoEfectos(std::vector<std::string> filas, int bpp = 32) : p(std::move(filas)) {
        circuito = plat::Surface(p.m.circuito.Ancho(), p.m.circuito.Alto(), bpp);
        circuito.Fill(plat::MakeColor(255, 255, 255));
        p.coche->Entorno.ImagenCircuito = &circuito;
        for (const char* n : {"HumoAsfalto", "HumoNoAsfalto", "HumoMotor", "Estela", "Chispas", "Nieve", "Agua",
                              "Barro", "Lluvia"}) {
            plat::Surface s(24, 24);
            imagenes.Add(n).SetPicture(std::move(s));
        }
        // Three frames by six rows of spray.
        imagenes.Find("Lluvia")->PatternWidth = 8;
        imagenes.Find("Lluvia")->PatternHeight = 4;
        p.coche->Entorno.Imagenes = &imagenes;
        p.coche->Entorno.Sprites = &sprites.entorno;
        // Past the placement's grace time, in which a car makes no smoke.
        p.coche->TiempoSalto = 0;
        sprites.entorno.Imagenes = &imagenes;
        for (int i = 0; i < 4; ++i) p.coche->TerrenoRuedas[static_cast<size_t>(i)]->SetImage(
            imagenes.Find(i == 0 ? "Nieve" : i == 1 ? "Agua" : i == 2 ? "Barro" : "Lluvia"));
    }
    // Pixels of the circuit picture darker than white.
    int Marcas(int x0 = 0, int y0 = 0, int x1 = 100000, int y1 = 100000) {
        const plat::Surface& s = circuito;
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(s.Height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(s.Width(), x1); ++x)
                n += plat::RedOf(s.ColorAt(x, y)) < 255;
        return n;
    }
    int Oscuro() {
        const plat::Surface& s = circuito;
        int m = 255;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) m = std::min<int>(m, plat::RedOf(s.ColorAt(x, y)));
        return m;
    }
    template <class T>
    int Cuantos() {
        int n = 0;
        for (T* t : p.m.motor.SpritesOf<T>()) n += !t->IsDead();
        return n;
    }
    MundoPista p;
    plat::Surface circuito;
    plat::ImageList imagenes;
    MundoSprites sprites;
};

// Full brakes at speed: the front wheels lock.
void Frenar(MundoEfectos& e, int pasos) {
    e.p.Poner(60, 8000);
    e.p.coche->Acelerador = 0;
    e.p.coche->Freno = 128;
    for (int i = 0; i < pasos; ++i) e.p.Paso();
}

}  // namespace

TEST(MarcasDerrape, LockedWheelsBurnMarksUnderThemOncePer33ms) {
    MundoEfectos e{FilasFranjas('a', {}, 200)};
    TCoche* c = e.p.coche;
    Frenar(e, 1);
    ASSERT_TRUE(c->DerrapeFrenada && c->DerrapeFrenada2 && !c->DerrapeTraccion);
    EXPECT_EQ(e.Marcas(), 0);  // 30 ms gathered, below 33
    e.p.Paso();
    ASSERT_GT(e.Marcas(), 0);
    // Only along the front wheels' rows, from the wheel forward over one step's motion.
    const int fy1 = c->RuedaDelanteraDerechaY(true), fy2 = c->RuedaDelanteraIzquierdaY(true);
    EXPECT_EQ(e.Marcas(0, 0, 100000, std::min(fy1, fy2) - 1), 0);
    EXPECT_EQ(e.Marcas(0, std::max(fy1, fy2) + 2, 100000, 100000), 0);
    EXPECT_GT(e.Marcas(c->RuedaDelanteraDerechaX(true) - 1, fy1 - 1, c->RuedaDelanteraDerechaX(true) + 2, fy1 + 2), 0);
    EXPECT_EQ(e.Marcas(0, 0, c->RuedaDelanteraDerechaX(true) - 1, 100000), 0);
    // One stamp of a braking local car: 5 + (128 - 35) / 2 = 51 of 255 black.
    EXPECT_NEAR(e.Oscuro(), 255 - 51, 2);
}

// On a 16-bit circuit picture (a 16-bit screen's) the same stamp, within
// the picture's steps.
TEST(MarcasDerrape, LockedWheelsMarkA16BitPictureToo) {
    MundoEfectos e{FilasFranjas('a', {}, 200), 16};
    Frenar(e, 2);
    ASSERT_GT(e.Marcas(), 0);
    EXPECT_NEAR(e.Oscuro(), 255 - 51, 9);
}

// Marks burnt again and again into a 16-bit picture darken each channel as
// they darken a 32-bit one, light marks too: cut to 16 bits each time, a
// mark at alpha 5 would leave red and blue as they were. Means of a patch
// of the same colours at both depths, after 1 to 40 burns.
TEST(MarcasDerrape, MarksOnA16BitPictureDarkenAsAt32Bits) {
    const plat::Color colores[] = {plat::MakeColor(96, 96, 96), plat::MakeColor(160, 160, 150), plat::MakeColor(255, 255, 255),
                                   plat::MakeColor(60, 140, 60), plat::MakeColor(8, 4, 8)};
    const plat::Rect parche{0, 0, 64, 64};
    for (const plat::Color color : colores)
        for (int alpha : {5, 12, 51})
            for (int veces : {1, 8, 40}) {
                plat::Surface de16(parche.w, parche.h, 16);
                de16.Fill(color);
                plat::Surface de32 = de16.Converted(32);
                for (int i = 0; i < veces; ++i) {
                    // Dots overlapping as a mark's do.
                    for (int k = 0; k < 4; ++k) {
                        const plat::Rect dot{k, k, parche.w - 3, parche.h - 3};
                        QuemarMarca(de16, dot, alpha, static_cast<uint32_t>(i * 4 + k) * 2654435761u);
                        QuemarMarca(de32, dot, alpha, static_cast<uint32_t>(i * 4 + k) * 2654435761u);
                    }
                }
                double media16[3] = {}, media32[3] = {};
                for (int y = 0; y < parche.h; ++y)
                    for (int x = 0; x < parche.w; ++x) {
                        const plat::Color a = de16.ColorAt(x, y), b = de32.ColorAt(x, y);
                        media16[0] += plat::RedOf(a), media16[1] += plat::GreenOf(a), media16[2] += plat::BlueOf(a);
                        media32[0] += plat::RedOf(b), media32[1] += plat::GreenOf(b), media32[2] += plat::BlueOf(b);
                    }
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(media16[c] / (parche.w * parche.h), media32[c] / (parche.w * parche.h), 4)
                        << "colour " << std::hex << color << std::dec << " alpha " << alpha << " burns " << veces
                        << " channel " << c;
            }
}

TEST(MarcasDerrape, NoMarksWhenOffWetOnTheBridgeOrStanding) {
    for (int caso = 0; caso < 3; ++caso) {
        MundoEfectos e{FilasFranjas('a', {}, 200)};
        if (caso == 0) e.p.m.opciones.Derrapes = false;
        if (caso == 1) e.p.sesion.aguaFondo = 40;
        if (caso == 2) e.p.coche->Entorno.ImagenCircuito = nullptr;
        Frenar(e, 6);
        EXPECT_EQ(e.Marcas(), 0) << caso;
    }
    // A remote car standing still with its skid flags set leaves nothing.
    MundoEfectos e{FilasFranjas('a', {}, 200)};
    TCoche* remoto = e.p.m.Crear(2, false, false, "OTRO");
    remoto->Entorno = e.p.coche->Entorno;
    remoto->ColocarEnSalida(false);
    remoto->EstadoRedCoche = RedConduciendo;
    remoto->DerrapeTraccion = true;
    for (int i = 0; i < 5; ++i) remoto->Mover(30);
    EXPECT_EQ(e.Marcas(), 0);
}

TEST(EfectosTerreno, SnowOverlayAndSoundNeedBothFrontWheels) {
    // Rows 0..14 snow, the rest asphalt: the car's centre row 60 splits its wheels.
    std::vector<std::string> partido = FilasFranjas('a', {}, 200);
    for (int f = 0; f < 15; ++f) partido[static_cast<size_t>(f)] = std::string(200, 'x');
    struct Caso {
        std::vector<std::string> filas;
        bool visible;
        int sonidos;
    } casos[] = {{FilasFranjas('x', {}, 200), true, 1}, {partido, false, 0}};
    for (const Caso& k : casos) {
        MundoEfectos e{k.filas};
        TCoche* c = e.p.coche;
        e.p.Poner(60, 3000);
        for (int i = 0; i < 4; ++i) {
            c->Acelerador = 128;
            e.p.Paso();
        }
        EXPECT_EQ(c->TerrenoRuedas[0]->Visible, k.visible);
        EXPECT_EQ(std::count(e.p.m.sonidos.begin(), e.p.m.sonidos.end(), "+9"), k.sonidos);
        EXPECT_EQ(c->SonandoX, k.sonidos > 0);
        if (k.visible) {
            // Centred on the car.
            EXPECT_DOUBLE_EQ(c->TerrenoRuedas[0]->X + 12, c->X + c->Width / 2);
            EXPECT_EQ(c->TerrenoRuedas[0]->Angle, c->Angle);
        }
        EXPECT_FALSE(c->TerrenoRuedas[1]->Visible || c->TerrenoRuedas[2]->Visible || c->TerrenoRuedas[3]->Visible);
    }
}

TEST(EfectosTerreno, RainSprayIsAnOverlayOrPuffsByTheAlphaOption) {
    for (bool alpha : {true, false}) {
        MundoEfectos e{FilasFranjas('a', {}, 400)};
        e.sprites.opciones.Alpha = alpha;
        e.p.sesion.aguaFondo = 40;
        TCoche* c = e.p.coche;
        e.p.Poner(60, 3000);
        for (int i = 0; i < 6; ++i) {
            c->Acelerador = 128;
            e.p.Paso();
        }
        EXPECT_EQ(c->TerrenoRuedas[3]->Visible, !alpha) << alpha;
        EXPECT_EQ(e.Cuantos<TEstela>() > 0, alpha) << alpha;
        EXPECT_EQ(e.Cuantos<THumo>(), 0) << alpha;
        EXPECT_TRUE(c->SonandoEstela) << alpha;
        EXPECT_EQ(std::count(e.p.m.sonidos.begin(), e.p.m.sonidos.end(), "+13"), 1) << alpha;
    }
}

TEST(EfectosTerreno, SparksOfABlownEngineNeverOnAWetSpot) {
    for (int agua : {0, 40}) {
        MundoEfectos e{FilasFranjas('a', {}, 2000)};
        e.p.sesion.aguaFondo = agua;
        TCoche* c = e.p.coche;
        e.p.Poner(60, 3000);
        c->MotorRoto = true;
        for (int i = 0; i < 60; ++i) {
            c->Velocidad = 3000;
            c->Acelerador = 0;
            e.p.Paso();
        }
        const int chispas = e.Cuantos<TChispas>();
        if (agua)
            EXPECT_EQ(chispas, 0);
        else
            EXPECT_GT(chispas, 1);  // about one step in ten
        // The blown engine smokes wet or dry.
        int motor = 0;
        for (THumo* h : e.p.m.motor.SpritesOf<THumo>()) motor += h->Image == e.imagenes.Find("HumoMotor");
        EXPECT_GT(motor, 0) << agua;
    }
}

TEST(EfectosTerreno, WheelsOnGrassRaiseDustAndLockedWheelsSmoke) {
    struct Caso {
        char suelo;
        bool frenar;
        const char* imagen;
        bool humo;
    } casos[] = {{'g', false, "HumoNoAsfalto", true}, {'a', true, "HumoAsfalto", true}, {'a', false, "", false}};
    for (const Caso& k : casos) {
        MundoEfectos e{FilasFranjas(k.suelo, {}, 2000)};
        TCoche* c = e.p.coche;
        e.p.Poner(60, 3000);
        for (int i = 0; i < 8; ++i) {
            c->Velocidad = 3000;
            c->Acelerador = k.frenar ? 0 : 128;
            c->Freno = k.frenar ? 128 : 0;
            e.p.Paso();
        }
        int puffs = 0;
        for (THumo* h : e.p.m.motor.SpritesOf<THumo>()) {
            EXPECT_EQ(h->Image, e.imagenes.Find(k.imagen)) << k.suelo;
            EXPECT_EQ(h->Alpha, 170);
            ++puffs;
        }
        EXPECT_EQ(puffs > 0, k.humo) << k.suelo << k.frenar;
        // Without the own-smoke option the player's car makes none.
        e.sprites.opciones.Humo = false;
        const int antes = e.Cuantos<THumo>();
        for (int i = 0; i < 8; ++i) {
            c->Velocidad = 3000;
            e.p.Paso();
        }
        EXPECT_EQ(e.Cuantos<THumo>(), antes) << k.suelo;
    }
}

TEST(EfectosTerreno, AWallContactThatSoundsPuffsSmoke) {
    MundoEfectos e{FilasFranjas('a', {{40, 'i'}}, 200)};
    TCoche* c = e.p.coche;
    e.p.Poner(150, 3000);
    for (int i = 0; i < 3; ++i) {
        c->Acelerador = 128;
        e.p.Paso();
    }
    ASSERT_GT(std::count(e.p.m.sonidos.begin(), e.p.m.sonidos.end(), "+2"), 0);
    int pared = 0;
    for (THumo* h : e.p.m.motor.SpritesOf<THumo>()) pared += h->Desvanecer == 32;
    EXPECT_EQ(pared, 1);
}
