/*
 * Checks the texts, called sub-frames, that carry one car's state between game instances. Most
 * tests build a frame from a prepared local car, apply it to the same car number in a second
 * world, and have that car build the frame again; equal text shows that nothing the frame carries
 * was lost. Others compare frames with exact characters, or feed in damaged and hostile-looking
 * text and look at what the receiving car keeps. The position code is also tested on its own,
 * without cars, over several picture sizes. Speed codes are scaled by the car's top speed, so a
 * state frame has to be applied before movement frames can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/comun/codigo_numeros.h"
#include "engine/coche/subtramas_coche.h"
#include "tests/engine/coche_fixture.h"
#include "tests/support/support.h"

namespace {

// A car driven here and the same car number on another instance.
struct Subtramas : ::testing::Test {
    // Both worlds use the same track because positions travel as fractions of the picture's size;
    // different pictures would put the car at different pixels.
    MundoCoche aqui{FilasAnillo(300, 100, 30)}, alli{FilasAnillo(300, 100, 30)};
    TCoche *local = nullptr, *remoto = nullptr;
    testsupport::TempDir carpeta;
    plat::BaseFolder base{carpeta.path()};

    // Gives the local car values that differ from a fresh car's, so a field that is not
    // transferred shows up. The three files only need to exist: a received file name is kept only
    // when the receiver's folder has it.
    void SetUp() override {
        aqui.sesion.TipoSesion = alli.sesion.TipoSesion = 4;
        local = aqui.Crear(7);
        local->ColocarEnSalida(false);
        remoto = alli.Crear(7, false);
        local->X = 512.5;
        local->Y = 123.25;
        local->Rumbo = 137;
        local->Velocidad = 6000;
        local->EstadoRedCoche = RedConduciendo;
        local->TieneKers = true;
        local->EnergiaKers = 2048;
        local->Direccion = -3;
        local->DerrapeFrenada2 = local->Trompo = true;
        local->DRSAbierto = true;
        local->BanderaAzul = local->DerrapeTraccion = true;
        local->DriveThrough = 1;
        local->SetUpRuedas = 1;
        carpeta.write("Coches/f1-rojo.bmp", "x");
        carpeta.write("Mecanicos/pemo.bmp", "x");
        carpeta.write("Sonidos/Motor/v10.wav", "x");
    }
    // Applies a sub-frame on the other instance and checks that the car there
    // builds the same text again.
    void IdaYVuelta(const std::string& t, const std::function<std::string(TCoche&)>& crear) {
        // A failed ASSERT leaves only this helper, not the test that called it. The texts are
        // compared rather than the fields, since fields come back rounded to the step of their
        // code and only the rebuilt code must match exactly.
        ASSERT_TRUE(AplicarSubTrama(*remoto, t, base)) << Ver(t);
        EXPECT_EQ(crear(*remoto), t) << Ver(t);
    }
    // Writes the characters as decimal numbers, as many codes are not printable. Going through
    // unsigned char keeps codes from 128 up from showing as negative.
    static std::string Ver(const std::string& t) {
        std::string r;
        for (unsigned char c : t) r += std::to_string(c) + " ";
        return r;
    }
};

}  // namespace

// The 2 in each sum is the header: one character for the kind and one for the car number.
// LongitudSubTrama counts only what follows it, so the short movement's 3 makes a text of 5. The
// time frames are read from the recorded network list because their builder sends them instead of
// returning them.
TEST_F(Subtramas, EveryBuilderHasItsFixedLength) {
    EXPECT_EQ(local->CrearTramaEstado().size(), 2u + 9);
    EXPECT_EQ(local->CrearTramaMovimiento(true).size(), 2u + 8);
    EXPECT_EQ(local->CrearTramaFisica().size(), 2u + 54);
    EXPECT_EQ(local->ResumenFisica().size(), 50u);
    for (int tipo = 0; tipo < 4; ++tipo) local->EnviarTramaTiempo(tipo);
    ASSERT_EQ(aqui.red.enviadas.size(), 4u);
    for (const auto& t : aqui.red.enviadas) EXPECT_EQ(t.size(), 2u + 9);
    EXPECT_EQ(LongitudSubTrama(SubTramaMovimientoCorto), 3);
    EXPECT_EQ(LongitudSubTrama(SubTramaSinColocar), 0);
    EXPECT_EQ(LongitudSubTrama(SubTramaEsperando), 0);
}

TEST_F(Subtramas, EveryStateRebuildsOnTheOtherInstance) {
    IdaYVuelta(local->CrearTramaEstado(), [](TCoche& c) { return c.CrearTramaEstado(); });
    // The top speed has to arrive exactly: the receiver turns speed codes back into speeds with
    // it, and the movement check below allows an error of just one code, VelocidadTope / 249.
    EXPECT_EQ(remoto->VelocidadTope, local->VelocidadTope);
    EXPECT_EQ(remoto->PasoMarcha, local->PasoMarcha);
    EXPECT_TRUE(remoto->TieneKers);
    // The local car is RedConduciendo, yet applying this frame leaves the remote one at
    // RedEsperando.
    EXPECT_EQ(remoto->EstadoRedCoche, RedEsperando);

    IdaYVuelta(local->CrearTramaMovimiento(true), [](TCoche& c) { return c.CrearTramaMovimiento(true); });
    EXPECT_NEAR(remoto->X, local->X, 0.2);
    EXPECT_NEAR(remoto->Y, local->Y, 0.2);
    EXPECT_NEAR(remoto->Rumbo, local->Rumbo, 1.5);
    EXPECT_NEAR(remoto->Velocidad, local->Velocidad, local->VelocidadTope / 249.0);
    EXPECT_EQ(remoto->Direccion, -3);
    EXPECT_TRUE(remoto->DerrapeFrenada2 && remoto->Trompo && remoto->DRSAbierto && remoto->BanderaAzul);
    EXPECT_FALSE(remoto->DerrapeFrenada || remoto->KersPulsado || remoto->MotorRoto);
    EXPECT_EQ(remoto->DriveThrough, 1);

    local->Vueltas = 5;
    // Times are held as fractions of a day, hence seconds divided by 86400.
    local->TiempoVuelta = 83.456 / 86400;
    local->TiempoParcial1 = 30.001 / 86400;
    local->TiempoParcial2 = 61.5 / 86400;
    local->UltimoTiempoLinea = 400.25 / 86400;
    local->TiempoLineaSalida = 1.5 / 86400;
    local->TiempoSalida = 2.25 / 86400;
    for (int tipo = 0; tipo < 4; ++tipo) {
        // Emptying the lists makes enviadas[0] the frame of this kind. It is passed on by
        // reference, which stays valid because the rebuild below appends to the other world's
        // list, not to this one.
        aqui.red.enviadas.clear();
        alli.red.enviadas.clear();
        local->EnviarTramaTiempo(tipo);
        ASSERT_EQ(aqui.red.enviadas.size(), 1u);
        IdaYVuelta(aqui.red.enviadas[0], [this, tipo](TCoche& c) {
            c.EnviarTramaTiempo(tipo);
            return alli.red.enviadas.back();
        });
    }

    local->Pais = "it";
    local->Numero = "27";
    local->Siglas = "ROS";
    local->Neumaticos = "M";
    local->SonidosFichero[0] = "v10.wav";
    local->Escuderia = "Scuderia Rossa";
    local->ImagenCoche = "f1-rojo.bmp";
    local->ImagenMecanicos = "pemo.bmp";
    IdaYVuelta(local->CrearTramaJugador(), [](TCoche& c) { return c.CrearTramaJugador(); });
    EXPECT_EQ(remoto->Escuderia, "Scuderia Rossa");
    EXPECT_EQ(remoto->ImagenCoche, "f1-rojo.bmp");

    local->EstadoEspecial = true;
    local->EstadoCoche = CocheSinGasolina;
    local->CifraReloj = 42;
    local->TextoFisica = local->ResumenFisica();
    IdaYVuelta(local->CrearTramaFisica(), [](TCoche& c) { return c.CrearTramaFisica(); });
    EXPECT_EQ(remoto->EstadoCoche, CocheSinGasolina);
    EXPECT_TRUE(remoto->EstadoEspecial);
}

TEST_F(Subtramas, NumbersThatDoNotFitAreHeldToTheirWidth) {
    aqui.fisica.VelocidadMaxima = 32000;  // five digits for a place of four
    aqui.fisica.Giro = -5;                // below 0
    aqui.fisica.MaxTiempoKers = 1234567;
    local->SetUpRelacion = 5000;
    const std::string r = local->ResumenFisica();
    ASSERT_EQ(r.size(), 50u);
    // Numbers are held to the limits of their place instead of spilling over, so the places after
    // them do not shift: Giro -5 becomes 00, 32000 becomes 9999, SetUpRelacion 5000 becomes 999
    // and 1234567 becomes 99999. The total stays at 50.
    EXPECT_EQ(r.substr(0, 2), "00");
    EXPECT_EQ(r.substr(17, 4), "9999");
    EXPECT_EQ(r.substr(31, 3), "999");
    EXPECT_EQ(r.substr(37, 5), "99999");
    // A summary of 60 characters must not lengthen the frame, and the clock figure 150 is held to
    // 99 in the last two places.
    local->TextoFisica = std::string(60, '7');
    local->CifraReloj = 150;
    const std::string t = local->CrearTramaFisica();
    ASSERT_EQ(t.size(), 56u);
    EXPECT_EQ(t.substr(54), "99");
    IdaYVuelta(t, [](TCoche& c) { return c.CrearTramaFisica(); });
    // Steering beyond its seven steps never reaches the flag values above it.
    local->Direccion = 8;
    // With these off, a flag seen on the remote car could only come from the steering value of 8
    // running over.
    local->DerrapeFrenada = local->DerrapeFrenada2 = local->Trompo = local->KersPulsado = false;
    ASSERT_TRUE(AplicarSubTrama(*remoto, local->CrearTramaMovimiento(true), base));
    EXPECT_EQ(remoto->Direccion, 7);
    EXPECT_FALSE(remoto->DerrapeFrenada);
    // A car pushed past the picture's edge is sent at the edge.
    local->X = -3;
    local->Y = 99999;
    ASSERT_TRUE(AplicarSubTrama(*remoto, local->CrearTramaMovimiento(true), base));
    EXPECT_DOUBLE_EQ(remoto->X, 0);
    EXPECT_DOUBLE_EQ(remoto->Y, alli.circuito.Alto());
}

TEST_F(Subtramas, MovementIsShortWhileNothingButThePositionChanges) {
    local->BanderaAzul = false;
    struct Paso {
        int slot;
        double velocidad;  // total speed: one speed code is VelocidadTope / 249
        bool completa;
    };
    const double codigo = local->VelocidadTope / 249.0;
    const double v0 = 100 * codigo + 0.5;
    // Each slot has its own memory of the last full frame. Slot 1's first frame is therefore full
    // although slot 0 already had one, and its second is short because slot 1 last got v0. The
    // comparison is with the last full frame, not the last one sent: 16 codes above v0 stays
    // short, and 17 is full though only one code above the frame before it.
    for (const Paso& p : {Paso{0, v0, true}, Paso{0, v0, false}, Paso{1, v0, true}, Paso{0, v0 + 16 * codigo, false},
                          Paso{0, v0 + 17 * codigo, true}, Paso{1, v0, false}}) {
        aqui.red.slot = p.slot;
        local->Velocidad = p.velocidad;
        local->X += 5;
        const std::string t = local->CrearTramaMovimiento(false);
        EXPECT_EQ(t.size(), p.completa ? 10u : 5u) << p.slot << " " << p.velocidad;
        EXPECT_EQ(DecodificarByte(t[0]), p.completa ? SubTramaMovimiento : SubTramaMovimientoCorto);
    }
    // A forced full frame is not remembered.
    aqui.red.slot = 2;
    // Slot 2 has received nothing yet. Had the forced frame been recorded, the unforced call after
    // it would give 5 characters instead of 10.
    EXPECT_EQ(local->CrearTramaMovimiento(true).size(), 10u);
    EXPECT_EQ(local->CrearTramaMovimiento(false).size(), 10u);
    // A car that is not running sends no movement.
    local->EstadoCoche = CocheRetirado;
    EXPECT_TRUE(local->CrearTramaMovimiento(false).empty());
}

TEST_F(Subtramas, FlagsAndSpeedCodes) {
    local->BanderaAzul = local->DerrapeTraccion = false;
    local->DriveThrough = 0;
    local->Velocidad = 0;
    std::string t = local->CrearTramaMovimiento(true);
    // The flags character starts from 128 and set states add to it. Further down, reversing,
    // standing in the box and the lag bring it to 128 + 1 + 16 + 64 = 209.
    EXPECT_EQ(static_cast<unsigned char>(t[2]), 128);
    EXPECT_EQ(static_cast<unsigned char>(t[4]), 250);  // the code of 0
    local->Velocidad = -800;
    local->ParadoEnBox = true;
    local->TiempoLAG = 3000;
    aqui.red.edad = 10;
    t = local->CrearTramaMovimiento(true);
    EXPECT_EQ(static_cast<unsigned char>(t[2]), 128 + 1 + 16 + 64);
    // Kind 3 of the time sub-frame sends a negative start-crossing time as its absolute value.
    local->TiempoLineaSalida = -1.5 / 86400;
    local->EnviarTramaTiempo(3);
    EXPECT_EQ(aqui.red.enviadas.back().substr(4, 3), CodificarTiempo(1.5 / 86400));
}

TEST_F(Subtramas, DriverDataIsPaddedCutAndCleaned) {
    local->Pais = "f";
    local->Siglas = "ABCDEF";
    local->Neumaticos = "";
    local->Numero = "abc";
    local->Escuderia = "Team||Two@@";
    local->SonidosFichero[0] = "v10.wav";
    local->ImagenCoche = "coche$$.bmp";
    local->ImagenMecanicos = "m==.bmp";
    const std::string t = local->CrearTramaJugador();
    // Country, number, initials and tyre have fixed widths: "f" is padded to "fX", "abc" becomes
    // "00", "ABCDEF" is cut to "ABC" and an empty tyre becomes "B". The names after them vary in
    // length and end at ==, ||, $$ and @@, so those pairs are removed from inside a name; left in,
    // they would end a field early.
    EXPECT_EQ(t.substr(2), "fX00ABCBv10.wav==TeamTwo||coche.bmp$$m.bmp@@");
    // Building the frame changes the car's own country to the padded form, while its initials stay
    // uncut.
    EXPECT_EQ(local->Pais, "fX");
    EXPECT_EQ(local->Siglas, "ABCDEF");
    local->Numero = "123";
    EXPECT_EQ(local->CrearTramaJugador().substr(4, 2), "12");
}

TEST_F(Subtramas, ReceivedFileNamesAreBareNamesOfTheLocalCatalogue) {
    struct Caso {
        std::string coche, esperado;
    };
    // Upper case still matches the file on disk and keeps the received spelling. The path into
    // Mecanicos names a file that does exist, so it is refused for being a path and not for being
    // absent.
    for (const Caso& c : {Caso{"f1-rojo.bmp", "f1-rojo.bmp"}, Caso{"F1-ROJO.BMP", "F1-ROJO.BMP"}, Caso{"nada.bmp", ""},
                          Caso{"../Mecanicos/pemo.bmp", ""}, Caso{"/etc/passwd", ""}, Caso{"c:pemo.bmp", ""},
                          Caso{"..", ""}}) {
        std::string t{CodificarByte(SubTramaJugador), CodificarByte(7)};
        t += "esXX" + std::string("ABC") + "B" + "v10.wav==Equipo||" + c.coche + "$$pemo.bmp@@";
        // A bad name empties only its own field. The frame is still accepted and the other fields
        // are applied; the number "XX" turns into "0".
        ASSERT_TRUE(AplicarSubTrama(*remoto, t, base)) << c.coche;
        EXPECT_EQ(remoto->ImagenCoche, c.esperado) << c.coche;
        EXPECT_EQ(remoto->ImagenMecanicos, "pemo.bmp");
        EXPECT_EQ(remoto->SonidosFichero[0], "v10.wav");
        EXPECT_EQ(remoto->Numero, "0");
    }
    std::string pais{CodificarByte(SubTramaJugador), CodificarByte(7)};
    pais += "./27ABCBv10.wav==E||f1-rojo.bmp$$pemo.bmp@@";
    ASSERT_TRUE(AplicarSubTrama(*remoto, pais, base));
    // A country of "./" is replaced by "xx", and the number behind it is still read from its
    // place.
    EXPECT_EQ(remoto->Pais, "xx");
    EXPECT_EQ(remoto->Numero, "27");
}

TEST_F(Subtramas, BrokenSubFramesLeaveTheCarAlone) {
    const std::string bien = local->CrearTramaMovimiento(true);
    // A movement frame that got through would move X to about 512, so a value of 1 shows the frame
    // was not applied.
    remoto->X = remoto->Y = 1;
    struct Caso {
        const char* que;
        std::string t;
    };
    std::string otroCoche = bien;
    otroCoche[1] = CodificarByte(8);
    std::string sinBanderas = bien;
    // 'A' is 65, below the 128 that a flags character has even with nothing added.
    sinBanderas[2] = 'A';
    const std::string jugador = local->CrearTramaJugador();
    // The cut driver data fails in two ways: without its last two characters the closing @@ is
    // gone, and at 6 characters it stops after the number, before the initials.
    for (const Caso& c : {Caso{"empty", ""}, Caso{"one character", bien.substr(0, 1)}, Caso{"short", bien.substr(0, 9)},
                          Caso{"long", bien + "x"}, Caso{"another car", otroCoche}, Caso{"flags byte", sinBanderas},
                          Caso{"unknown kind", std::string{CodificarByte(3), CodificarByte(7), 'a', 'b'}},
                          Caso{"driver data unended", jugador.substr(0, jugador.size() - 2)},
                          Caso{"driver data short", jugador.substr(0, 6)},
                          Caso{"status short", local->CrearTramaFisica().substr(0, 40)}}) {
        EXPECT_FALSE(AplicarSubTrama(*remoto, c.t, base)) << c.que;
        EXPECT_DOUBLE_EQ(remoto->X, 1) << c.que;
    }
}

TEST_F(Subtramas, StatusDigitOfTheResetSubFrame) {
    struct Caso {
        bool especial;
        uint8_t estado;
        char digito;
    };
    // Without EstadoEspecial even a retired car sends '1'. With it, the digit depends on
    // EstadoCoche, and a state of 0 gives '2'.
    for (const Caso& c : {Caso{false, CocheRetirado, '1'}, Caso{true, CocheEnCarrera, '1'}, Caso{true, CocheRetirado, '5'},
                          Caso{true, CocheSinGasolina, '6'}, Caso{true, CocheDescalificado, '7'}, Caso{true, 0, '2'}}) {
        local->EstadoEspecial = c.especial;
        local->EstadoCoche = c.estado;
        EXPECT_EQ(local->CrearTramaFisica()[2], c.digito) << int(c.estado);
    }
}

TEST(CodigoPosicion, EveryCellRebuildsToTheSameCode) {
    for (const auto& [ancho, alto] : {std::pair{1200, 400}, std::pair{8196, 4100}, std::pair{333, 77}}) {
        for (int px = 0; px <= 6249; px += 7)
            for (int py : {0, 1, 249, 250, 1249, 2498, 2499}) {
                // The picture is divided into 6250 columns and 2500 rows, grouped in 25 by 10
                // blocks of 250 by 250. The first character is the block, the others the place
                // inside it. Column 1001, row 1249 gives block 4 + 25 * 4 = 104, then 1 and 249.
                // The largest block is 24 + 25 * 9 = 249, so each value stays within 0 to 249.
                const std::string c{CodificarByte(static_cast<int16_t>(px / 250 + 25 * (py / 250))),
                                    CodificarByte(static_cast<int16_t>(px % 250)), CodificarByte(static_cast<int16_t>(py % 250))};
                double x = 0, y = 0;
                ASSERT_TRUE(DecodificarPosicion(c, ancho, alto, x, y));
                // Decoding and encoding again must give the same code, or a position passed on
                // from instance to instance would creep.
                ASSERT_EQ(CodificarPosicion(x, y, ancho, alto), c) << ancho << " " << px << "," << py;
            }
    }
    // Places outside the picture are coded as its nearest corner, and a code of two characters
    // instead of three is refused.
    EXPECT_EQ(CodificarPosicion(-5, -5, 1200, 400), CodificarPosicion(0, 0, 1200, 400));
    EXPECT_EQ(CodificarPosicion(1e6, 1e6, 1200, 400), CodificarPosicion(1200, 400, 1200, 400));
    double x = 0, y = 0;
    EXPECT_FALSE(DecodificarPosicion("ab", 1200, 400, x, y));
}

// What the host's judge allows for a code's rounding: a place on the picture
// comes back from its code no further away than one step of the code
// corner to corner, on wide and tall pictures alike.
TEST(CodigoPosicion, APlaceComesBackWithinOneStepOfTheCode) {
    for (const auto& [ancho, alto] : {std::pair{1200, 400}, std::pair{8196, 4100}, std::pair{333, 77}, std::pair{2000, 6000}}) {
        // For 1200 x 400 one step is about 0.19 pixels across and 0.16 down, so roughly 0.25 from
        // corner to corner.
        const double paso = PasoPosicion(ancho, alto);
        double peor = 0;
        // These odd fractions give 73 by 14 places per picture, falling at varying offsets between
        // the code's steps, where rounding shows.
        for (double fx = 0; fx <= 1; fx += 0.0137)
            for (double fy = 0; fy <= 1; fy += 0.0731) {
                const double x0 = fx * ancho, y0 = fy * alto;
                double x = 0, y = 0;
                ASSERT_TRUE(DecodificarPosicion(CodificarPosicion(x0, y0, ancho, alto), ancho, alto, x, y));
                peor = std::max(peor, std::hypot(x - x0, y - y0));
            }
        EXPECT_LE(peor, paso) << ancho << "x" << alto;
        // Nor a bound far above what the code loses.
        EXPECT_GT(peor, paso / 4) << ancho << "x" << alto;
    }
}

// A car backing away from a wall slower than one speed code still reverses on
// the other instance, which shows it in reverse gear and relays it so.
TEST_F(Subtramas, ASlowReverseKeepsItsFlagOnTheOtherInstance) {
    ASSERT_TRUE(AplicarSubTrama(*remoto, local->CrearTramaEstado(), base));
    const double codigo = local->VelocidadTope / 249.0;
    // Half a code backwards and half a code forwards are the same size, so the sign has to come
    // from the reverse flag. The remote speed must end up below 0 for the first three values, or
    // the frame that car builds would lack the flag.
    for (const double v : {-0.5 * codigo, -codigo, -3 * codigo, 0.5 * codigo}) {
        local->Velocidad = v;
        const std::string t = local->CrearTramaMovimiento(true);
        IdaYVuelta(t, [](TCoche& c) { return c.CrearTramaMovimiento(true); });
        EXPECT_EQ(remoto->Velocidad < 0, v < 0) << v;
    }
}
