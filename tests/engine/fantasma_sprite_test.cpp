#include "engine/sprites/fantasma_sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sprites/dx_timer.h"
#include "engine/sprites/efectos.h"
#include "platform/core/clock.h"
#include "platform/sprites/image_list.h"
#include "tests/engine/mundo_sprites.h"

namespace {

class PantallaPrueba : public PantallaSprites {
public:
    void CambiarCocheCamara(int paso) override { camara.push_back(paso); }
    void CentrarCamara(const plat::Sprite& s) override { centrados.push_back(s.X); }
    void FantasmaTerminado(int id) override { terminados.push_back(id); }
    void AnotarBandera(int tipo, int x, int y) override { banderas.push_back({tipo, x, y}); }
    int NivelAgua() const override { return agua; }
    std::vector<int> camara, terminados;
    std::vector<double> centrados;
    struct Bandera {
        int tipo, x, y;
        bool operator==(const Bandera&) const = default;
    };
    std::vector<Bandera> banderas;
    int agua = 0;
};

const TEscalasFotograma kEscalas{10000, 20000, 4096, 18000, false};

TEstadoFotograma Estado(double x, double y) {
    TEstadoFotograma e;
    e.X = x;
    e.Y = y;
    e.RumboPreciso = 0;
    e.Rumbo = 0;
    e.Marcha = 3;
    e.Gasolina = 40;
    return e;
}

struct Mundo : MundoSprites {
    Mundo() {
        entorno.Pantalla = &pantalla;
        entorno.Imagenes = &imagenes;
        for (int i = 0; i <= ImagenHumoFantasma; ++i) {
            plat::ImageItem& item = imagenes.Add("i" + std::to_string(i));
            item.SetPicture(plat::Surface(64, 16));
            item.PatternWidth = 16;
            item.PatternHeight = 16;
        }
    }
    // A ghost of the frames, as the car step makes the reference ghost.
    TSpriteFantasma* Fantasma(const std::vector<TFotogramaVuelta>& fotogramas, int precision = 90) {
        auto* f = new TSpriteFantasma(&motor, entorno);
        f->Datos.Precision = static_cast<int16_t>(precision);
        f->Datos.VelocidadTope = 10000;
        f->Datos.MaxDireccion = 7;
        f->Datos.Fotogramas = fotogramas;
        f->Width = f->Height = 32;
        f->MitadImagen = 16;
        f->Z = 7;
        f->IDCoche = 4;
        f->X = f->Y = -100;
        return f;
    }
    int Humos() { return static_cast<int>(motor.SpritesOf<THumo>().size()); }

    PantallaPrueba pantalla;
    plat::ImageList imagenes;
};

// A straight lap: frame k at (100 + 30k, 200 + 15k).
std::vector<TFotogramaVuelta> Recta(int n) {
    std::vector<TFotogramaVuelta> v;
    for (int k = 0; k < n; ++k) v.push_back(CodificarFotograma(Estado(100 + 30 * k, 200 + 15 * k), kEscalas));
    return v;
}

TEST(TSpriteFantasma, PlaysItsFramesOnTheFrameTimerAndEndsAfterTheLast) {
    plat::FakeClock reloj{45000.5, 5000};
    plat::ScopedClock instalado{reloj};
    Mundo m;
    const int n = 5, p = 90;
    TSpriteFantasma* f = nullptr;
    TDXTimer timer;
    timer.IniciarCarga();
    timer.SetEnabled(false);
    timer.SetInterval(15);
    timer.SetActiveOnly(false);
    timer.Loaded();
    int t = 0, ticks = 0;
    bool vivo = true;
    timer.OnTimer = [&](TCustomDXTimer&, int lag) {
        if (!f) return;  // the timer's first frame, at once
        m.motor.Move(lag);
        t += lag;
        ++ticks;
        if (!f->IsDead()) {
            // Frame k shows one period after it was recorded; in between the
            // ghost runs straight towards the next frame.
            if (t < p) {
                EXPECT_EQ(f->X, -100) << t;
            } else {
                const int k = t / p - 1;
                const double parte = (t % p) / static_cast<double>(p);
                EXPECT_NEAR(f->X, 100 + 30 * (k + parte), 1e-9) << t;
                EXPECT_NEAR(f->Y, 200 + 15 * (k + parte), 1e-9) << t;
                EXPECT_EQ(f->CentroX, f->X + 16);
                EXPECT_EQ(f->IndiceFotograma, k + 1);
            }
        } else if (vivo) {
            vivo = false;
            // The last frame is reached as its period ends, and there it ends.
            EXPECT_EQ(t, n * p);
        }
        m.motor.Dead();
    };
    timer.SetEnabled(true);
    timer.ProcesarInactividad();
    // Made at the start of a lap, as the car step makes it.
    f = m.Fantasma(Recta(n), p);
    for (int i = 0; i < 200 && vivo; ++i) timer.ProcesarInactividad();
    EXPECT_FALSE(vivo);
    EXPECT_EQ(ticks, n * p / 15);
    EXPECT_EQ(m.motor.AllCount(), 0);
    // Its car may make another ghost; the camera did not follow it.
    EXPECT_EQ(m.pantalla.terminados, std::vector<int>{4});
    EXPECT_TRUE(m.pantalla.camara.empty());
}

TEST(TSpriteFantasma, LapsTooShortToPlayEndAtOnce) {
    struct Caso {
        int fotogramas;
        int precision;
    };
    // No frames, one frame, and a lap without a frame period.
    for (Caso c : std::vector<Caso>{{0, 90}, {1, 90}, {5, 0}, {5, -3}}) {
        Mundo m;
        TSpriteFantasma* f = m.Fantasma(Recta(c.fotogramas), c.precision);
        f->SeguidoPorCamara = true;
        m.motor.Move(15);
        m.motor.Move(100);
        EXPECT_TRUE(f->IsDead()) << c.fotogramas << " " << c.precision;
        EXPECT_EQ(m.pantalla.terminados, std::vector<int>{4});
        EXPECT_EQ(m.pantalla.camara, std::vector<int>{1});
    }
}

TEST(TSpriteFantasma, SlowReplayDoublesThePeriodAndWaitsFirst) {
    Mundo m;
    TSpriteFantasma* f = m.Fantasma(Recta(4), 90);
    f->CamaraLenta = true;
    f->IndiceFotograma = 1;
    f->Datos.Transcurrido = -2 * f->Periodo();
    f->X = 100;
    f->Y = 200;
    int t = 0;
    std::vector<int> decodificados;  // the times frames were decoded
    int indice = f->IndiceFotograma;
    while (!f->IsDead() && t < 5000) {
        f->Mover(30);
        t += 30;
        if (f->IndiceFotograma != indice) {
            decodificados.push_back(t);
            indice = f->IndiceFotograma;
        }
    }
    // 360 ms of pause and one 180 ms period, then one frame every 180 ms.
    EXPECT_EQ(decodificados, (std::vector<int>{540, 720}));
    EXPECT_EQ(t, 900);
    // Every step it was alive marked the slow car.
    ASSERT_EQ(m.pantalla.banderas.size(), 900u / 30 - 1);
    EXPECT_EQ(m.pantalla.banderas[0], (PantallaPrueba::Bandera{3, 90, 240}));
}

TEST(TSpriteFantasma, ShortFramesArePassedOverAndTheGhostKeepsGoing) {
    Mundo m;
    std::vector<TFotogramaVuelta> lap = Recta(5);
    lap[2] = "abcd";
    TSpriteFantasma* f = m.Fantasma(lap, 90);
    for (int i = 0; i < 12; ++i) f->Mover(15);  // frames 0 and 1 decoded
    EXPECT_EQ(f->X, 130);
    f->Mover(90);  // frame 2 is skipped: no decode, the steps towards it go on
    EXPECT_EQ(f->IndiceFotograma, 3);
    f->Mover(45);
    EXPECT_NEAR(f->X, 130 + 30 * 0.5, 1e-9);
    f->Mover(45);  // frame 3 decoded in place
    EXPECT_EQ(f->X, 190);
    EXPECT_EQ(f->IndiceFotograma, 4);
}

TEST(TSpriteFantasma, DecodesTheFrameValues) {
    Mundo m;
    TEstadoFotograma e = Estado(321, 654);
    e.RumboPreciso = 90;
    e.Rumbo = 180;
    e.Velocidad = 5000;
    e.Acelerador = 128;
    e.Freno = 10;
    e.GiroDerecha = 20;
    e.GiroIzquierda = 30;
    e.Revoluciones = 15000;
    e.Direccion = 9;  // beyond the lock: drawn at the edge
    e.DesgasteRuedas = {1, 2, 3, 4};
    e.BanderaAzul = true;
    e.EnApuros = true;
    e.DRSAbierto = true;
    e.TieneKers = true;
    e.EnergiaKers = 2048;
    e.TemperaturaMotor = 9000;
    TEstadoFotograma e2 = Estado(400, 654);
    e2.Nivel = 1;
    std::vector<TFotogramaVuelta> lap = {CodificarFotograma(e, kEscalas), CodificarFotograma(e2, kEscalas),
                                         CodificarFotograma(e, kEscalas).substr(0, 21),
                                         CodificarFotograma(e, kEscalas)};
    TSpriteFantasma* f = m.Fantasma(lap, 90);
    f->Mover(90);
    EXPECT_EQ(f->X, 321);
    EXPECT_EQ(f->Y, 654);
    EXPECT_EQ(f->RumboDibujo, 90);
    EXPECT_EQ(f->Angle, 128);  // round(180 x 255 / 359)
    EXPECT_EQ(f->Rumbo, 181);  // through the 249-step code
    EXPECT_EQ(f->Velocidad, 4980);  // code 124 x 10000 / 249
    EXPECT_EQ(f->Acelerador, 128);
    EXPECT_EQ(f->Freno, 10);
    EXPECT_EQ(f->GiroDerecha, 20);
    EXPECT_EQ(f->GiroIzquierda, 30);
    EXPECT_EQ(f->Marcha, '3');
    EXPECT_EQ(f->Revoluciones, 80 * 187);
    EXPECT_EQ(f->Gasolina, 40);
    EXPECT_EQ(f->Direccion, 8);
    EXPECT_EQ(f->AnimPos, 14);  // held to the lap's steering limit 7, plus 7
    EXPECT_EQ(f->Desgaste, (std::array<int16_t, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(f->BanderaAzul);
    EXPECT_TRUE(f->EnApuros);
    EXPECT_FALSE(f->DriveThrough);
    EXPECT_TRUE(f->DRSAbierto);
    EXPECT_TRUE(f->DRSVisto);
    EXPECT_TRUE(f->TieneKers);
    EXPECT_EQ(f->EnergiaKers, 2040);
    EXPECT_EQ(f->TemperaturaMotor, 8964);
    EXPECT_TRUE(f->Visible);
    // Towards the next frame: speed falls to 0 over the period.
    EXPECT_NEAR(f->PasoVelocidad, -4980 / 90.0, 1e-9);
    f->Mover(45);
    EXPECT_EQ(f->Velocidad, 2490);
    // On the other level the ghost is hidden.
    f->Mover(45);
    EXPECT_FALSE(f->Visible);
    EXPECT_EQ(f->Velocidad, 0);
    // An old 21-character frame has no aid flags; DRS once seen stays seen.
    f->Mover(90);
    EXPECT_TRUE(f->Visible);
    EXPECT_FALSE(f->DRSAbierto);
    EXPECT_FALSE(f->TieneKers);
    EXPECT_EQ(f->EnergiaKers, 0);
    EXPECT_EQ(f->TemperaturaMotor, 0);
    EXPECT_TRUE(f->DRSVisto);
}

TEST(TSpriteFantasma, AFrameCutBeforeItsFlagsOnlyMovesTheGhost) {
    Mundo m;
    TEstadoFotograma e = Estado(50, 60);
    e.Velocidad = 5000;
    TEstadoFotograma e2 = Estado(70, 80);
    e2.Velocidad = 9000;
    std::vector<TFotogramaVuelta> lap = {CodificarFotograma(e, kEscalas), CodificarFotograma(e2, kEscalas).substr(0, 9),
                                         CodificarFotograma(e, kEscalas)};
    TSpriteFantasma* f = m.Fantasma(lap, 90);
    f->Mover(90);
    f->Mover(90);
    EXPECT_EQ(f->X, 70);
    EXPECT_EQ(f->Y, 80);
    EXPECT_EQ(f->Velocidad, 4980);  // the cut frame's speed cannot be read: kept
}

TEST(TSpriteFantasma, SmokeFromTheSkidFlagsWhereTheTrackIsDry) {
    struct Caso {
        bool humoOtros;
        int agua;
        bool traccion, frenada, frenada2;
        int humos;
    };
    const std::vector<Caso> casos = {
        {true, 0, true, false, false, 2},  {true, 0, false, true, false, 1}, {true, 0, false, false, true, 1},
        {true, 23, true, true, true, 4},   {true, 24, true, true, true, 0},  {false, 0, true, true, true, 0},
        {true, 0, false, false, false, 0},
    };
    for (const Caso& c : casos) {
        Mundo m;
        m.opciones.HumoOtros = c.humoOtros;
        m.pantalla.agua = c.agua;
        TEstadoFotograma e = Estado(200, 300);
        e.DerrapeTraccion = c.traccion;
        e.DerrapeFrenada = c.frenada;
        e.DerrapeFrenada2 = c.frenada2;
        e.Velocidad = 2560;
        TSpriteFantasma* f = m.Fantasma({CodificarFotograma(e, kEscalas), CodificarFotograma(e, kEscalas)}, 90);
        f->Mover(90);
        EXPECT_EQ(m.Humos(), c.humos) << c.humoOtros << c.agua << c.traccion << c.frenada << c.frenada2;
    }
}

TEST(TSpriteFantasma, SmokePuffsSitAtTheWheels) {
    Mundo m;
    TEstadoFotograma e = Estado(200, 300);
    e.DerrapeTraccion = true;
    e.DerrapeFrenada = true;
    e.Velocidad = 2560;
    TSpriteFantasma* f = m.Fantasma({CodificarFotograma(e, kEscalas), CodificarFotograma(e, kEscalas)}, 90);
    f->Mover(90);
    const std::vector<THumo*> humos = m.motor.SpritesOf<THumo>();
    ASSERT_EQ(humos.size(), 3u);
    // Heading 0, width 32: a = 10, b = 8 about (centre - 2) = (214, 314); the
    // 16-pixel puff's corner is 8 - 2 pixels up and left of the point.
    const std::vector<std::pair<double, double>> esquinas = {{198, 316}, {198, 300}, {218, 300}};
    for (size_t i = 0; i < humos.size(); ++i) {
        EXPECT_EQ(humos[i]->X, esquinas[i].first) << i;
        EXPECT_EQ(humos[i]->Y, esquinas[i].second) << i;
        EXPECT_EQ(humos[i]->Z, 15);
        EXPECT_EQ(humos[i]->Alpha, 170);
        EXPECT_EQ(humos[i]->AnimCount, 4);
        EXPECT_FALSE(humos[i]->Propio);
        EXPECT_EQ(humos[i]->VelX, 1);
        EXPECT_EQ(humos[i]->Desvanecer, 10);  // round(2560 / 256), with 2570 decoded
    }
}

TEST(TSpriteFantasma, AFollowedGhostCentresTheCameraAndPassesItOnAtTheEnd) {
    Mundo m;
    TSpriteFantasma* f = m.Fantasma(Recta(2), 90);
    f->SeguidoPorCamara = true;
    f->Mover(90);
    f->Mover(45);
    EXPECT_EQ(m.pantalla.centrados, (std::vector<double>{100, 115}));
    f->Mover(45);
    EXPECT_TRUE(f->IsDead());
    EXPECT_EQ(m.pantalla.camara, std::vector<int>{1});
    EXPECT_EQ(m.pantalla.centrados.size(), 2u);
}

}  // namespace
