// The shadow follows its car, and a car turns solid or ghost by its jump
// time, its lag mark and blue flags, as the step decides each frame.
#include <gtest/gtest.h>

#include "platform/sprites/image_list.h"
#include "tests/engine/coche_fixture.h"

namespace {

struct Sombra : ::testing::Test {
    MundoCoche m{FilasAnillo(300, 100, 30)};
    plat::ImageList lista;

    void SetUp() override {
        m.sesion.TipoSesion = 2;
        m.sesion.FaseCarrera = 3;
        m.entorno.Imagenes = &lista;
        for (const char* n : {"c01", "ca01", "c02", "ca02"}) lista.Add(n);
    }
    TCoche* Poner(int id, bool local) {
        TCoche* c = m.Crear(id, local, false, "PILOTO" + std::to_string(id));
        c->ColocarEnSalida(false);
        c->EstadoRedCoche = RedConduciendo;
        return c;
    }
};

}  // namespace

TEST_F(Sombra, TheShadowFollowsTheCarOffsetByTheSkinValue) {
    m.opciones.DesplazamientoSombra = 3;
    TCoche* c = Poner(1, true);
    c->Velocidad = 2000;
    c->Gasolina = 50;
    for (int i = 0; i < 5; ++i) c->Mover(30);
    EXPECT_TRUE(c->Sombra->Visible);
    EXPECT_DOUBLE_EQ(c->Sombra->X, c->X - 3);
    EXPECT_DOUBLE_EQ(c->Sombra->Y, c->Y + 3);
    EXPECT_EQ(c->Sombra->Angle, c->Angle);
    EXPECT_EQ(c->Sombra->Width, c->Width);
    EXPECT_EQ(c->Sombra->Height, c->Height);
    // Hidden while the car shows a special state; the lag mark takes its
    // place when the prediction view is on.
    c->EstadoEspecial = true;
    c->Mover(30);
    EXPECT_FALSE(c->Sombra->Visible);
    c->EstadoEspecial = false;
    m.opciones.VerCochePrediccion = true;
    const double x = c->Sombra->X;
    c->Mover(30);
    EXPECT_TRUE(c->Sombra->Visible);
    EXPECT_DOUBLE_EQ(c->Sombra->X, x);
    // Without shadows for the own car none is drawn.
    m.opciones.Sombras = false;
    c->Mover(30);
    EXPECT_FALSE(c->Sombra->Visible);
}

TEST_F(Sombra, ARemoteCarIsAGhostUntilItsJumpTimeRunsOut) {
    m.lag.TiempoSalto = 300;
    TCoche* c = Poner(1, false);
    ASSERT_EQ(c->Alpha, 255);
    c->Mover(30);
    EXPECT_FALSE(c->Solido);
    EXPECT_EQ(c->Alpha, m.opciones.AlphaLAG);
    EXPECT_EQ(c->ImagenActual, "ca01");
    EXPECT_FALSE(c->Sombra->Visible);
    int pasos = 1;
    while (!c->Solido && pasos < 100) {
        c->Mover(30);
        ++pasos;
    }
    EXPECT_EQ(pasos, 10) << "300 ms of ghost time run out in the tenth step of 30 ms";
    EXPECT_EQ(c->Alpha, 255);
    EXPECT_EQ(c->ImagenActual, "c01");
    EXPECT_TRUE(c->Sombra->Visible);
}

TEST_F(Sombra, SolidOrGhostByLagMarkBlueFlagAndOptions) {
    struct Caso {
        const char* que;
        bool local;
        int lag;
        bool azul, simulacion, colisiones;
        bool solido;
    };
    const Caso casos[] = {
        {"local car", true, 500, true, false, true, true},
        {"remote, clear", false, 0, false, false, true, true},
        {"remote with the lag mark", false, 500, false, true, true, false},
        {"remote being lapped, arcade", false, 0, true, false, true, false},
        {"remote being lapped, simulation", false, 0, true, true, true, true},
        {"remote being lapped, no collisions", false, 0, true, false, false, true},
    };
    m.lag.TiempoSalto = 0;
    int id = 1;
    for (const Caso& k : casos) {
        m.opciones.Simulacion = k.simulacion;
        m.opciones.Colisiones = k.colisiones;
        TCoche* c = Poner(id, k.local);
        c->TiempoLAG = k.lag;
        c->BanderaAzulOtro = k.azul;
        c->DerrapeTraccion = c->DerrapeFrenada = c->DerrapeFrenada2 = true;
        // The own step of a local car leaves its lag time alone only on a
        // client that hears from peers; the solid rule does not ask it.
        c->Mover(30);
        EXPECT_EQ(c->Solido, k.solido) << k.que;
        if (!k.solido) {
            EXPECT_FALSE(c->DerrapeTraccion || c->DerrapeFrenada || c->DerrapeFrenada2) << k.que << ": no marks";
            EXPECT_EQ(c->Alpha, m.opciones.AlphaLAG) << k.que;
        }
        c->Dead();
        m.motor.Dead();
        id = id == 1 ? 2 : 1;
    }
}

TEST_F(Sombra, OnTheOtherLevelOfABridgeASolidCarIsDrawnFaint) {
    m.lag.TiempoSalto = 0;
    TCoche* c = Poner(1, false);
    c->Nivel = 1;
    c->Mover(30);
    EXPECT_TRUE(c->Solido);
    EXPECT_EQ(c->Alpha, m.opciones.AlphaInvisible);
    EXPECT_EQ(c->ImagenActual, "ca01");
    c->Nivel = 0;
    c->Mover(30);
    EXPECT_EQ(c->Alpha, 255);
    // A dedicated server draws nothing, so it never changes the picture.
    m.opciones.ServidorDedicado = true;
    c->Nivel = 1;
    c->Mover(30);
    EXPECT_TRUE(c->Solido);
    EXPECT_EQ(c->Alpha, 255);
}
