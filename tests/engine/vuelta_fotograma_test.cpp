/*
 * Checks how a car's state at one moment is packed into a short string of bytes and read back.
 * CodificarFotograma turns the quantities into codes from 0 to 249, and DecodificarFotograma
 * reverses this with the same scales, at some loss of precision. Three positions stay raw: the
 * flag bytes 11 and 21 and the gear at 12. CompletarFotograma brings frames of other lengths to
 * the current one. Fixed tables cover typical, edge, old and broken frames, and a random run then
 * checks the rules that hold over wide input ranges.
 */
#include "engine/vueltas/vuelta_fotograma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

#include "engine/comun/codigo_numeros.h"

namespace {

// Full scale is code 249, so one step of speed is 9000 / 249, about 36, and finer differences are
// lost.
const TEscalasFotograma kEscalas{/*VelocidadTope*/ 9000, /*TopeRevoluciones*/ 20000, /*MaxTiempoKers*/ 6000,
                                 /*MaxTemperatura*/ 250, /*SegundoCuentaRevoluciones*/ false};

// The two readers differ where a code is remapped: a stored zero is 250 raw and 0 decoded.
uint8_t Crudo(const TFotogramaVuelta& f, size_t i) { return static_cast<uint8_t>(f.at(i)); }
int Codigo(const TFotogramaVuelta& f, size_t i) { return DecodificarByte(f.at(i)); }

// Several fields carry a rounding case of their own: Y 5678.6 becomes 5679, wear 10.9 is cut to 10
// and wear 300 saturates at 249.
TEstadoFotograma EstadoTipico() {
    TEstadoFotograma e;
    e.X = 1234.4;
    e.Y = 5678.6;
    e.RumboPreciso = 90;
    e.Rumbo = 180;
    e.Velocidad = 4500;
    e.Acelerador = 128;
    e.Freno = 12.5;
    e.GiroDerecha = 64;
    e.Marcha = 4;
    e.Revoluciones = 10000;
    e.Gasolina = 55.4;
    e.Direccion = -3;
    e.DesgasteRuedas = {10.9, 20.1, 300, 0};
    e.ProfundidadAgua = 40;
    e.EnergiaKers = 3000;
    e.TemperaturaMotor = 125;
    return e;
}

TEST(VueltaFotograma, EveryByteOfATypicalFrame) {
    // Positions split into 250s and a remainder: 1234 is 4 x 250 + 234, and 5679 is 22 x 250 +
    // 179. Heading 90 is 90 / 6 + 15 = 30 in byte 4, and steering -3 is stored as 4 after adding
    // 7. Byte 5 takes 180 x 249 / 360 = 124.5 up to 125, while the same 124.5 for speed, engine
    // speed, KERS and heat is stored as 124.
    TFotogramaVuelta f = CodificarFotograma(EstadoTipico(), kEscalas);
    ASSERT_EQ(f.size(), LongitudFotograma);
    // Coded values by position; 11 and 21 are raw flag bytes, 12 the gear.
    const int codigos[24] = {4,   234, 22, 179, 30, 125, 124, 128, 12, 64, 0, -1,
                             -1,  124, 55, 4,   10, 20,  249, 0,   40, -1, 124, 124};
    for (size_t i = 0; i < 24; ++i)
        if (codigos[i] >= 0) {
            EXPECT_EQ(Codigo(f, i), codigos[i]) << "byte " << i;
        }
    // The top bit is set even with no flag raised, so an idle flag byte is 128 and not 0.
    EXPECT_EQ(Crudo(f, 11), 128);
    EXPECT_EQ(f[12], '4');
    EXPECT_EQ(Crudo(f, 21), 128);
    // Zero travels as 250, never as NUL.
    EXPECT_EQ(Crudo(f, 10), 250);
}

TEST(VueltaFotograma, ReadsATypicalFrameBack) {
    // Reading needs the scales used for writing, as the frame does not carry them.
    TValoresFotograma v = DecodificarFotograma(CodificarFotograma(EstadoTipico(), kEscalas), kEscalas);
    EXPECT_EQ(v.X, 1234);
    EXPECT_EQ(v.Y, 5679);
    EXPECT_EQ(v.IndiceRumbo, 30);
    EXPECT_EQ(v.Rumbo, 181);          // 125 x 360 / 249
    EXPECT_EQ(v.Velocidad, 4482);     // 124 x 9000 / 249
    EXPECT_EQ(v.Acelerador, 128);
    EXPECT_EQ(v.Freno, 12);
    EXPECT_EQ(v.GiroDerecha, 64);
    EXPECT_EQ(v.GiroIzquierda, 0);
    EXPECT_EQ(v.Marcha, '4');
    EXPECT_EQ(v.Revoluciones, 9920);  // (20000 div 250) x 124
    EXPECT_EQ(v.Gasolina, 55);
    EXPECT_EQ(v.Direccion, -3);
    EXPECT_FALSE(v.DerrapeFrenada);
    EXPECT_FALSE(v.DerrapeFrenada2);
    EXPECT_EQ(v.Desgaste, (std::array<int, 4>{10, 20, 249, 0}));
    EXPECT_EQ(v.ProfundidadAgua, 40);
    EXPECT_EQ(v.EnergiaKers, 2988);   // 124 x 6000 / 249
    EXPECT_EQ(v.TemperaturaMotor, 124);
    // These three take no scales: position and heading index come from the bytes alone.
    EXPECT_EQ(FotogramaX(CodificarFotograma(EstadoTipico(), kEscalas)), 1234);
    EXPECT_EQ(FotogramaY(CodificarFotograma(EstadoTipico(), kEscalas)), 5679);
    EXPECT_EQ(FotogramaRumbo(CodificarFotograma(EstadoTipico(), kEscalas)), 30);
}

// One edge case: cambio alters the typical state or the scales, and the byte at posicion must then
// equal esperado. The nombre becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct CasoByte {
    const char* nombre;
    std::function<void(TEstadoFotograma&, TEscalasFotograma&)> cambio;
    size_t posicion;
    int esperado;   // the coded value, or the raw byte for 11, 12 and 21
};

class BytesDeBorde : public ::testing::TestWithParam<CasoByte> {};

TEST_P(BytesDeBorde, CodesTheEdgeValue) {
    const CasoByte& c = GetParam();
    TEstadoFotograma e = EstadoTipico();
    TEscalasFotograma s = kEscalas;
    c.cambio(e, s);
    TFotogramaVuelta f = CodificarFotograma(e, s);
    ASSERT_EQ(f.size(), LongitudFotograma);
    // Flag bytes and the gear letter are compared as stored; the other positions go through the
    // decoder first.
    bool crudo = c.posicion == 11 || c.posicion == 12 || c.posicion == 21;
    EXPECT_EQ(crudo ? Crudo(f, c.posicion) : Codigo(f, c.posicion), c.esperado);
}

using E = TEstadoFotograma;
using S = TEscalasFotograma;

// X fits up to 62499 = 249 x 250 + 249. Beyond that only the high part saturates, so 70000 gives
// 249 and remainder 0. Flags are bits added to 128, the blue flag making 128 + 64 = 192. Steering
// is held to -7..8 and stored plus 7, with 16 or 32 added for a skid: straight with the first one
// is 7 + 16 = 23. Speed sums three parts, and 8000 + 800 + 800 passes 9000, so it stores 249. A
// scale of 0 gives code 0.
INSTANTIATE_TEST_SUITE_P(
    Fotograma, BytesDeBorde,
    ::testing::Values(
        CasoByte{"x_largest_high", [](E& e, S&) { e.X = 62499; }, 0, 249},
        CasoByte{"x_largest_low", [](E& e, S&) { e.X = 62499; }, 1, 249},
        CasoByte{"x_beyond_saturates_high", [](E& e, S&) { e.X = 70000; }, 0, 249},
        CasoByte{"x_beyond_keeps_low_part", [](E& e, S&) { e.X = 70000; }, 1, 0},
        CasoByte{"x_negative_as_absolute", [](E& e, S&) { e.X = -1234.4; }, 1, 234},
        CasoByte{"y_exactly_250", [](E& e, S&) { e.Y = 250; }, 2, 1},
        CasoByte{"y_exactly_250_low", [](E& e, S&) { e.Y = 250; }, 3, 0},
        CasoByte{"heading_0_is_index_15", [](E& e, S&) { e.RumboPreciso = 0; }, 4, 15},
        CasoByte{"heading_354_is_index_14", [](E& e, S&) { e.RumboPreciso = 354; }, 4, 14},
        CasoByte{"direction_359", [](E& e, S&) { e.Rumbo = 359; }, 5, 249},
        CasoByte{"speed_above_top_saturates",
                 [](E& e, S&) { e.Velocidad = 8000; e.VelocidadRebufo = 800; e.VelocidadKers = 800; }, 6, 249},
        CasoByte{"reverse_speed_as_absolute", [](E& e, S&) { e.Velocidad = -4500; }, 6, 124},
        CasoByte{"no_top_speed_codes_zero", [](E&, S& s) { s.VelocidadTope = 0; }, 6, 0},
        CasoByte{"throttle_9_avoids_tab", [](E& e, S&) { e.Acelerador = 9; }, 7, 9},
        CasoByte{"blue_flag", [](E& e, S&) { e.BanderaAzul = true; }, 11, 192},
        CasoByte{"drive_through", [](E& e, S&) { e.DriveThrough = 2; }, 11, 160},
        CasoByte{"in_trouble", [](E& e, S&) { e.EnApuros = true; }, 11, 144},
        CasoByte{"wheel_spin", [](E& e, S&) { e.DerrapeTraccion = true; }, 11, 136},
        CasoByte{"reversing", [](E& e, S&) { e.Velocidad = -1; }, 11, 132},
        CasoByte{"slipstream", [](E& e, S&) { e.Rebufo = true; }, 11, 130},
        CasoByte{"bridge_level", [](E& e, S&) { e.Nivel = 1; }, 11, 129},
        CasoByte{"all_state_flags",
                 [](E& e, S&) {
                     // Together the seven flags fill the low bits, 64 + 32 + 16 + 8 + 4 + 2 + 1 =
                     // 127, on top of the fixed 128. The negative speed supplies the 4.
                     e.BanderaAzul = e.EnApuros = e.DerrapeTraccion = e.Rebufo = true;
                     e.DriveThrough = 1;
                     e.Velocidad = -10;
                     e.Nivel = 1;
                 },
                 11, 255},
        CasoByte{"neutral", [](E& e, S&) { e.Marcha = 0; }, 12, 'N'},
        CasoByte{"reverse_gear", [](E& e, S&) { e.Marcha = -1; }, 12, 'R'},
        CasoByte{"gear_change_shows_neutral", [](E& e, S&) { e.TiempoCambio = 50; }, 12, 'N'},
        CasoByte{"gear_change_with_second_rpm_display",
                 [](E& e, S& s) { e.TiempoCambio = 50; s.SegundoCuentaRevoluciones = true; }, 12, '4'},
        CasoByte{"gear_of_two_digits_keeps_one_character", [](E& e, S&) { e.Marcha = 12; }, 12, '1'},
        CasoByte{"rpm_at_the_top", [](E& e, S&) { e.Revoluciones = 20000; }, 13, 249},
        CasoByte{"no_rpm_scale_codes_zero", [](E&, S& s) { s.TopeRevoluciones = 0; }, 13, 0},
        CasoByte{"steering_left_edge", [](E& e, S&) { e.Direccion = -7; }, 15, 0},
        CasoByte{"steering_right_edge", [](E& e, S&) { e.Direccion = 8; }, 15, 15},
        CasoByte{"steering_beyond_is_held_at_the_edge", [](E& e, S&) { e.Direccion = 10; }, 15, 15},
        CasoByte{"steering_beyond_left", [](E& e, S&) { e.Direccion = -12; }, 15, 0},
        CasoByte{"first_front_skid", [](E& e, S&) { e.Direccion = 0; e.DerrapeFrenada = true; }, 15, 23},
        CasoByte{"second_front_skid", [](E& e, S&) { e.Direccion = 0; e.DerrapeFrenada2 = true; }, 15, 39},
        CasoByte{"wear_is_truncated", [](E& e, S&) { e.DesgasteRuedas[0] = 30.99; }, 16, 30},
        CasoByte{"wear_600_saturates", [](E& e, S&) { e.DesgasteRuedas[3] = 600; }, 19, 249},
        CasoByte{"drs_open", [](E& e, S&) { e.DRSAbierto = true; }, 21, 192},
        CasoByte{"drs_available", [](E& e, S&) { e.DRSDisponible = true; }, 21, 160},
        CasoByte{"drs_enabled", [](E& e, S&) { e.DRSActivado = true; }, 21, 144},
        CasoByte{"kers_in_use", [](E& e, S&) { e.KersPulsado = true; }, 21, 136},
        CasoByte{"kers_fitted", [](E& e, S&) { e.TieneKers = true; }, 21, 132},
        CasoByte{"engine_blown", [](E& e, S&) { e.MotorRoto = true; }, 21, 130},
        CasoByte{"no_kers_scale_codes_zero", [](E&, S& s) { s.MaxTiempoKers = 0; }, 22, 0},
        CasoByte{"kers_full", [](E& e, S&) { e.EnergiaKers = 6000; }, 22, 249},
        CasoByte{"no_heat_scale_codes_zero", [](E&, S& s) { s.MaxTemperatura = 0; }, 23, 0},
        CasoByte{"heat_above_the_limit_saturates", [](E& e, S&) { e.TemperaturaMotor = 400; }, 23, 249}),
    [](const ::testing::TestParamInfo<CasoByte>& i) { return std::string(i.param.nombre); });

TEST(VueltaFotograma, EngineSpeedReadsBackByTheStoredFactor) {
    // Stored laps have always shown the engine speed as (top div 250) x code.
    TFotogramaVuelta f = CompletarFotograma("");
    // 20000 div 250 is 80, and 80 x 249 is 19920, so the top code does not read back as the full
    // 20000.
    f[13] = CodificarByte(249);
    EXPECT_EQ(DecodificarFotograma(f, kEscalas).Revoluciones, 19920);
    TEscalasFotograma pequena = kEscalas;
    // 200 div 250 is 0, so a top this small makes every code read as 0.
    pequena.TopeRevoluciones = 200;
    EXPECT_EQ(DecodificarFotograma(f, pequena).Revoluciones, 0);
}

TEST(VueltaFotograma, ReadsEveryFlagFromTheTop) {
    TFotogramaVuelta f = CompletarFotograma("");
    f[11] = static_cast<char>(255);
    f[21] = static_cast<char>(255);
    // Straight steering is stored as 7, and 16 and 32 are the two skids; the reader must take them
    // off before it subtracts the 7.
    f[15] = CodificarByte(7 + 16 + 32);
    TValoresFotograma v = DecodificarFotograma(f, kEscalas);
    EXPECT_TRUE(v.BanderaAzul && v.DriveThrough && v.EnApuros && v.DerrapeTraccion && v.MarchaAtras && v.Rebufo &&
                v.OtroNivel);
    EXPECT_TRUE(v.DRSAbierto && v.DRSDisponible && v.DRSActivado && v.KersPulsado && v.TieneKers && v.MotorRoto);
    EXPECT_TRUE(v.DerrapeFrenada && v.DerrapeFrenada2);
    EXPECT_EQ(v.Direccion, 0);

    // A flag byte below 128 cannot come from a writer: it carries nothing.
    f[11] = 'A';
    // 'A' is 65, or 64 + 1: if the top bit were not tested, byte 11 would read as a blue flag on
    // another level and byte 21 as an open DRS.
    f[21] = 'A';
    v = DecodificarFotograma(f, kEscalas);
    EXPECT_FALSE(v.BanderaAzul || v.DriveThrough || v.EnApuros || v.DerrapeTraccion || v.MarchaAtras || v.Rebufo ||
                 v.OtroNivel);
    EXPECT_FALSE(v.DRSAbierto || v.DRSDisponible || v.DRSActivado || v.KersPulsado || v.TieneKers || v.MotorRoto);
}

TEST(VueltaFotograma, OldShortFramesLackAidsKersAndHeat) {
    TEstadoFotograma e = EstadoTipico();
    // Raised before the cut, so the false values below come from the missing bytes and not from a
    // plain state.
    e.DRSAbierto = e.TieneKers = e.MotorRoto = true;
    TFotogramaVuelta completo = CodificarFotograma(e, kEscalas);
    // The old length ends after the water depth in byte 20; aid flags, KERS and heat, in bytes 21
    // to 23, are gone and read as false and 0.
    TValoresFotograma v = DecodificarFotograma(completo.substr(0, LongitudFotogramaAntiguo), kEscalas);
    EXPECT_EQ(v.X, 1234);
    EXPECT_EQ(v.ProfundidadAgua, 40);
    EXPECT_FALSE(v.DRSAbierto || v.TieneKers || v.MotorRoto);
    EXPECT_EQ(v.EnergiaKers, 0);
    EXPECT_EQ(v.TemperaturaMotor, 0);
}

TEST(VueltaFotograma, EmptyOrBrokenFramesReadAsNothing) {
    // Empty, one byte, and three coded zeros: none holds the full pair for Y, and gear and
    // steering fall back to N and 0.
    for (std::string f : {std::string(), std::string("\x05"), std::string(3, '\xFA')}) {
        TValoresFotograma v = DecodificarFotograma(f, kEscalas);
        EXPECT_EQ(v.Y, 0);
        EXPECT_EQ(v.Marcha, 'N');
        EXPECT_EQ(v.Direccion, 0);
        EXPECT_EQ(FotogramaRumbo(f), 0);
    }
    // The missing low byte counts as 0, which leaves 5 x 250.
    EXPECT_EQ(FotogramaX(std::string("\x05")), 1250);
}

TEST(VueltaFotograma, ARandomStateKeepsTheFormatsPromises) {
    // The fixed seed repeats the same generator sequence on each run, so a failing round can be
    // reproduced.
    std::mt19937 azar(20260101);
    std::uniform_real_distribution<double> real(-70000, 70000);
    std::uniform_int_distribution<int> entero(-50, 700);
    std::bernoulli_distribution moneda;
    TEscalasFotograma s = kEscalas;
    for (int vuelta = 0; vuelta < 2000; ++vuelta) {
        TEstadoFotograma e;
        // The range passes the 62499 that fits, on both sides of zero, so saturation and negative
        // positions come up too.
        e.X = real(azar);
        e.Y = real(azar);
        e.RumboPreciso = real(azar) / 100;
        e.Rumbo = real(azar) / 100;
        e.Velocidad = real(azar) / 5;
        e.VelocidadRebufo = entero(azar);
        // The remainder keeps its sign in C++, so this runs from -50 to 128 and includes negative
        // throttle.
        e.Acelerador = entero(azar) % 129;
        e.Freno = entero(azar);
        e.GiroDerecha = entero(azar);
        e.GiroIzquierda = entero(azar);
        e.BanderaAzul = moneda(azar);
        e.EnApuros = moneda(azar);
        e.Nivel = moneda(azar);
        e.Marcha = entero(azar) % 8 - 1;
        e.TiempoCambio = moneda(azar) ? 30 : 0;
        e.Revoluciones = entero(azar) * 30;
        e.Gasolina = entero(azar) / 3.0;
        // Runs from -29 to 9, wider than the -7 to 8 a frame can store, which is why the check
        // below clamps.
        e.Direccion = entero(azar) % 20 - 10;
        e.DerrapeFrenada = moneda(azar);
        e.DerrapeFrenada2 = moneda(azar);
        for (double& d : e.DesgasteRuedas) d = entero(azar);
        e.ProfundidadAgua = entero(azar);
        e.DRSAbierto = moneda(azar);
        e.KersPulsado = moneda(azar);
        e.EnergiaKers = entero(azar) * 10;
        e.TemperaturaMotor = entero(azar);

        TFotogramaVuelta f = CodificarFotograma(e, s);
        ASSERT_EQ(f.size(), LongitudFotograma);
        // No byte may take one of the six reserved values, whatever the state; the flag bytes
        // manage this through their top bit.
        for (char c : f)
            for (int reservado : {0, 9, 10, 13, 30, 31}) ASSERT_NE(static_cast<uint8_t>(c), reservado) << vuelta;
        ASSERT_GE(Crudo(f, 11), 128);
        ASSERT_GE(Crudo(f, 21), 128);

        TValoresFotograma v = DecodificarFotograma(f, s);
        EXPECT_EQ(v.BanderaAzul, e.BanderaAzul);
        EXPECT_EQ(v.EnApuros, e.EnApuros);
        // Reversing has no field of its own in the state: the writer takes it from the sign of the
        // speed.
        EXPECT_EQ(v.MarchaAtras, e.Velocidad < 0);
        EXPECT_EQ(v.OtroNivel, e.Nivel != 0);
        EXPECT_EQ(v.DerrapeFrenada, e.DerrapeFrenada);
        EXPECT_EQ(v.DerrapeFrenada2, e.DerrapeFrenada2);
        EXPECT_EQ(v.Direccion, std::clamp(e.Direccion, -7, 8));
        EXPECT_EQ(v.DRSAbierto, e.DRSAbierto);
        EXPECT_EQ(v.KersPulsado, e.KersPulsado);
        EXPECT_LE(v.Velocidad, s.VelocidadTope);
        // From 62500 up the high part saturates and the position is lost, so only smaller values
        // are compared. The margin of 1 leaves room for a half rounded the other way.
        long x = std::lround(std::fabs(e.X));
        if (x < 62500) {
            EXPECT_NEAR(v.X, x, 1);
        }
    }
}

TEST(VueltaFotograma, CompletingAFrameAddsNothingToIt) {
    TFotogramaVuelta corto = CodificarFotograma(EstadoTipico(), kEscalas).substr(0, LongitudFotogramaAntiguo);
    TFotogramaVuelta f = CompletarFotograma(corto);
    ASSERT_EQ(f.size(), LongitudFotograma);
    EXPECT_EQ(f.substr(0, LongitudFotogramaAntiguo), corto);
    // The added bytes must read just as missing ones do: no aid flags and no KERS energy.
    TValoresFotograma v = DecodificarFotograma(f, kEscalas);
    EXPECT_FALSE(v.DRSAbierto || v.TieneKers || v.MotorRoto);
    EXPECT_EQ(v.EnergiaKers, 0);

    // The filler cannot be a coded zero everywhere: in byte 15 that would read as steering -7, and
    // 0 is expected here.
    TValoresFotograma vacio = DecodificarFotograma(CompletarFotograma(""), kEscalas);
    EXPECT_EQ(vacio.X, 0);
    EXPECT_EQ(vacio.Marcha, 'N');
    EXPECT_EQ(vacio.Direccion, 0);
    EXPECT_FALSE(vacio.BanderaAzul);
    // Longer input comes out at the fixed length too, cut instead of padded.
    EXPECT_EQ(CompletarFotograma(std::string(30, 'x')).size(), LongitudFotograma);
}

}  // namespace
