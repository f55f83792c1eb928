/*
 * Tests the byte image of a ghost lap: a header of CabeceraFantasma bytes, then frames of 24
 * bytes. ImagenVueltaFantasma writes it, with the check value from VerificacionFantasma inside;
 * LeerImagenFantasma reads it and answers Correcta, Danada for an image it cannot parse or a
 * version it does not accept, or Manipulada when the check value and the ranked fields disagree.
 * The tests start from FantasmaDePrueba and alter fields or bytes. Both failing answers leave the
 * record that MarcaDeFallo describes, dated by the clock, so a FakeClock has to be installed
 * before the read.
 */
#include "engine/vueltas/datos_fantasma.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/comun/tipos.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/digest.h"
#include "tests/engine/vueltas_prueba.h"

namespace {

// A cleared lap has SinTiempo as its lap time but 0 in Parcial1 and Sector3, whereas a failed read
// puts SinTiempo in those as well.
TEST(DatosFantasma, ClearingBlanksTheTextsAndKeepsTheCarFields) {
    TDatosFantasma d = FantasmaDePrueba();
    d.Transcurrido = 500;
    d.Version = "vf2.5";
    EXPECT_TRUE(LimpiarDatosFantasma(d));
    EXPECT_EQ(d.Tiempo, SinTiempo);
    EXPECT_EQ(d.Parcial1, 0);
    EXPECT_EQ(d.Sector3, 0);
    EXPECT_EQ(d.Fecha, 0);
    EXPECT_EQ(d.Precision, 0);
    EXPECT_EQ(d.CifraReloj, 0);
    EXPECT_EQ(d.Piloto, std::string(10, ' '));
    EXPECT_EQ(d.ImagenCoche, std::string(60, ' '));
    EXPECT_EQ(d.VerificacionCircuito, std::string(31, ' '));
    EXPECT_TRUE(d.Fotogramas.empty());
    // Untouched:
    EXPECT_EQ(d.MaxDireccion, 6);
    EXPECT_EQ(d.VelocidadTope, 9000);
    EXPECT_EQ(d.Vuelta, 3);
    EXPECT_EQ(d.NumeroCoches, 12);
    EXPECT_EQ(d.Reservado, "reserved");
    EXPECT_EQ(d.Transcurrido, 500);
    EXPECT_EQ(d.Digito, 7);
    EXPECT_EQ(d.Version, "vf2.5");
}

// Each field starts where the one before it ends: 5 bytes of version, 25 of circuit and 2 of
// Precision put the driver at 32. Widening one field moves all that follow, and images already
// written no longer read correctly.
TEST(DatosFantasma, HeaderFieldsSitAtTheirOffsets) {
    TDatosFantasma d = FantasmaDePrueba();
    std::string imagen = ImagenVueltaFantasma(d);
    // With a header of 654 bytes, five frames make 654 + 120 = 774.
    ASSERT_EQ(imagen.size(), CabeceraFantasma + 5 * 24);
    EXPECT_EQ(imagen.substr(0, 5), "vf2.5");
    EXPECT_EQ(imagen.substr(5, 25), "MONZA" + std::string(20, ' '));
    // Numbers are stored low byte first, so 5A 00 is 90. The explicit length keeps the zero byte,
    // at which the literal would otherwise end.
    EXPECT_EQ(imagen.substr(30, 2), std::string("\x5A\x00", 2));
    EXPECT_EQ(imagen.substr(32, 10), "JOE       ");
    // Times are nine digits, two each for hours, minutes and seconds and three for milliseconds:
    // 000123456 is 1:23.456.
    EXPECT_EQ(imagen.substr(74, 9), "000123456");
    EXPECT_EQ(imagen.substr(83, 32), VerificacionFantasma(d));
    EXPECT_EQ(imagen.substr(115, 9), "000030100");
    EXPECT_EQ(imagen.substr(124, 9), "000058002");
    EXPECT_EQ(imagen.substr(157, 8), "14122026");
    EXPECT_EQ(imagen.substr(235, 4), std::string("\x28\x23\x00\x00", 4));
    EXPECT_EQ(imagen.substr(257, 12), "Clasificacio");
    EXPECT_EQ(imagen.substr(271, 1), "N");
    EXPECT_EQ(imagen.substr(274, 2), std::string("\x06\x00", 2));
    EXPECT_EQ(imagen.substr(308, 10), "1,12C     ");
    EXPECT_EQ(imagen.substr(400, 4), std::string("\x2A\x00\x00\x00", 4));
    EXPECT_EQ(imagen.substr(404, 1), "7");
    EXPECT_EQ(imagen.substr(405, 249), "reserved" + std::string(241, ' '));
    EXPECT_EQ(imagen.substr(654, 24), std::string(24, 'a'));
}

TEST(DatosFantasma, BlankFieldsAreWrittenAsBlanksNotAsLeftovers) {
    TDatosFantasma d = FantasmaDePrueba();
    LimpiarDatosFantasma(d);
    d.Precision = 90;
    std::string imagen = ImagenVueltaFantasma(d);
    // Every text field, the circuit check value cleared to 31 characters
    // among them, fills its whole width with blanks.
    const std::pair<size_t, size_t> textos[] = {{5, 25},  {32, 10},  {42, 32},  {165, 10}, {175, 60},  {239, 18},
                                                {257, 12}, {271, 1}, {276, 32}, {308, 10}, {318, 32}, {350, 50}};
    for (auto [posicion, ancho] : textos) EXPECT_EQ(imagen.substr(posicion, ancho), std::string(ancho, ' ')) << posicion;
}

TEST(DatosFantasma, CheckValueCoversTheRankedFields) {
    TDatosFantasma d = FantasmaDePrueba();
    // The digest input is the driver without trailing blanks, lap time, both splits, date, setup
    // and version, joined without separators. Changing the order or the format of any part makes
    // existing images read as Manipulada.
    EXPECT_EQ(VerificacionFantasma(d),
              plat::Md5Hex("JOE000123456000030100000058002" "14122026" "050064032040100050vf2.5"));
    // A name read back without its trailing blanks still matches.
    TDatosFantasma conBlancos = d;
    conBlancos.Piloto = "JOE   ";
    EXPECT_EQ(VerificacionFantasma(conBlancos), VerificacionFantasma(d));
}

TEST(DatosFantasma, ReadsBackFieldByFieldAndRewritesTheSameBytes) {
    TDatosFantasma escrita = FantasmaDePrueba();
    std::string imagen = ImagenVueltaFantasma(escrita);
    TDatosFantasma leida;
    // Set beforehand to show that the reader leaves Transcurrido alone.
    leida.Transcurrido = 77;
    ASSERT_EQ(LeerImagenFantasma(imagen, leida), TLecturaFantasma::Correcta);
    EXPECT_EQ(leida.Version, "vf2.5");
    EXPECT_EQ(leida.Verificacion, VerificacionFantasma(escrita));
    EXPECT_EQ(leida.Circuito, "MONZA");
    EXPECT_EQ(leida.Precision, 90);
    EXPECT_EQ(leida.Piloto, "JOE");
    EXPECT_EQ(leida.FirmaPiloto, escrita.FirmaPiloto);
    EXPECT_NEAR(leida.Tiempo, escrita.Tiempo, 1e-12);
    EXPECT_NEAR(leida.Parcial1, escrita.Parcial1, 1e-12);
    EXPECT_NEAR(leida.Parcial2, escrita.Parcial2, 1e-12);
    // Sectors have to agree with the splits: 58.002 - 30.100 gives 27.902 s here, and 83.456 -
    // 58.002 gives 25.454 s for the third.
    EXPECT_NEAR(leida.Sector2, escrita.Parcial2 - escrita.Parcial1, 1e-12);
    EXPECT_NEAR(leida.Sector3, escrita.Tiempo - escrita.Parcial2, 1e-12);
    EXPECT_EQ(leida.Velocidades, escrita.Velocidades);
    EXPECT_EQ(leida.Fecha, escrita.Fecha);
    EXPECT_EQ(leida.Escuderia, "ZVK Team");
    EXPECT_EQ(leida.ImagenCoche, escrita.ImagenCoche);
    EXPECT_EQ(leida.MaxDireccion, 6);
    EXPECT_EQ(leida.VelocidadTope, 9000);
    EXPECT_EQ(leida.SetUp, escrita.SetUp);
    EXPECT_EQ(leida.Sesion, "Clasificacio");
    EXPECT_EQ(leida.Vuelta, 3);
    EXPECT_EQ(leida.EnLinea, "N");
    EXPECT_EQ(leida.NumeroCoches, 12);
    EXPECT_EQ(leida.VerificacionCircuito, escrita.VerificacionCircuito);
    EXPECT_EQ(leida.VersionPrograma, "1,12C");
    EXPECT_EQ(leida.DigestoPrograma, escrita.DigestoPrograma);
    EXPECT_EQ(leida.ResumenFisica, "opaque physics");
    EXPECT_EQ(leida.CifraReloj, 42);
    EXPECT_EQ(leida.Digito, 7);
    EXPECT_EQ(leida.Reservado, "reserved");
    EXPECT_EQ(leida.Fotogramas, escrita.Fotogramas);
    EXPECT_EQ(leida.Transcurrido, 77);
    // Reading drops the padding, so this also proves that writing restores it: "JOE" becomes ten
    // characters again.
    EXPECT_EQ(ImagenVueltaFantasma(leida), imagen);
}

// The record after a failed read, whatever it held before. The date is the current day as a whole
// number, and the driver text is ten characters, exactly the width of its field.
void MarcaDeFallo(const TDatosFantasma& d, double hoy) {
    EXPECT_EQ(d.Tiempo, SinTiempo);
    EXPECT_EQ(d.Parcial1, SinTiempo);
    EXPECT_EQ(d.Sector2, SinTiempo);
    EXPECT_EQ(d.Parcial2, SinTiempo);
    EXPECT_EQ(d.Sector3, SinTiempo);
    EXPECT_EQ(d.Velocidades, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(d.Piloto, "Desconocid");
    EXPECT_EQ(d.Fecha, hoy);
    EXPECT_EQ(d.Circuito, "");
}

// One byte to change in a good image and the answer expected. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct CasoManipulado {
    const char* nombre;
    size_t posicion;
    TLecturaFantasma esperado;
};

class ImagenManipulada : public ::testing::TestWithParam<CasoManipulado> {};

TEST_P(ImagenManipulada, OnlyTheRankedFieldsAreChecked) {
    // The fraction is past noon so that rounding would show: the failure record must carry 46005,
    // not 46006.
    plat::FakeClock reloj(46005.75);
    plat::ScopedClock instalado(reloj);
    std::string imagen = ImagenVueltaFantasma(FantasmaDePrueba());
    // A digit for a digit, so that the texts still parse.
    char& c = imagen.at(GetParam().posicion);
    // The byte always ends up different. At offset 80 the lap time 000123456 becomes 000123156,
    // still all digits, so only the check value can reveal the change.
    c = c == '1' ? '2' : (c == ' ' ? 'x' : '1');
    TDatosFantasma d;
    d.Fotogramas = {"previous"};
    EXPECT_EQ(LeerImagenFantasma(imagen, d), GetParam().esperado);
    if (GetParam().esperado != TLecturaFantasma::Correcta) {
        MarcaDeFallo(d, 46005);
        // A refused image must not touch the frames the caller already holds.
        EXPECT_EQ(d.Fotogramas, TListaFotogramas{"previous"});
    }
}

// Changes to the team, pictures, circuit check, reserved bytes or frames pass as Correcta because
// the digest leaves them out. The version is in the digest too, but an unknown one gives Danada
// rather than Manipulada.
INSTANTIATE_TEST_SUITE_P(
    Fantasma, ImagenManipulada,
    ::testing::Values(CasoManipulado{"driver", 32, TLecturaFantasma::Manipulada},
                      CasoManipulado{"lap_time", 80, TLecturaFantasma::Manipulada},
                      CasoManipulado{"check_value", 90, TLecturaFantasma::Manipulada},
                      CasoManipulado{"first_split", 120, TLecturaFantasma::Manipulada},
                      CasoManipulado{"second_split", 130, TLecturaFantasma::Manipulada},
                      CasoManipulado{"date", 158, TLecturaFantasma::Manipulada},
                      CasoManipulado{"setup", 240, TLecturaFantasma::Manipulada},
                      CasoManipulado{"team", 170, TLecturaFantasma::Correcta},
                      CasoManipulado{"car_picture", 180, TLecturaFantasma::Correcta},
                      CasoManipulado{"circuit_check", 280, TLecturaFantasma::Correcta},
                      CasoManipulado{"reserved", 500, TLecturaFantasma::Correcta},
                      CasoManipulado{"frame", 660, TLecturaFantasma::Correcta},
                      CasoManipulado{"version", 1, TLecturaFantasma::Danada}),
    [](const ::testing::TestParamInfo<CasoManipulado>& i) { return std::string(i.param.nombre); });

TEST(DatosFantasma, BrokenImagesFailWithTheFailureRecord) {
    plat::FakeClock reloj(46005.25);
    plat::ScopedClock instalado(reloj);
    std::string buena = ImagenVueltaFantasma(FantasmaDePrueba());
    struct Caso {
        const char* nombre;
        std::string imagen;
    };
    std::string sinPrecision = buena;
    // Precision is not part of the digest, so a zero has to be refused by a test of its own.
    sinPrecision[30] = sinPrecision[31] = '\0';
    std::string tiempoRoto = buena;
    // The x also upsets the check value, yet the expected answer is Danada: text that does not
    // parse takes precedence over a mismatch.
    tiempoRoto.replace(74, 9, "0001x3456");
    for (const Caso& c : {Caso{"empty", ""}, Caso{"version_only", "vf2.5"}, Caso{"old_version", "vf2.3" + buena.substr(5)},
                          Caso{"header_cut_short", buena.substr(0, CabeceraFantasma - 1)},
                          Caso{"no_precision", sinPrecision}, Caso{"time_not_digits", tiempoRoto}}) {
        TDatosFantasma d = FantasmaDePrueba();
        EXPECT_EQ(LeerImagenFantasma(c.imagen, d), TLecturaFantasma::Danada) << c.nombre;
        MarcaDeFallo(d, 46005);
        // The five frames are those d had before the read.
        EXPECT_EQ(d.Fotogramas.size(), 5u) << c.nombre;
    }
}

TEST(DatosFantasma, FramesToTheEndOfTheImage) {
    TDatosFantasma d = FantasmaDePrueba();
    d.Fotogramas.clear();
    std::string soloCabecera = ImagenVueltaFantasma(d);
    ASSERT_EQ(soloCabecera.size(), CabeceraFantasma);
    TDatosFantasma leida;
    // An old frame shows that a successful read replaces the list, even with nothing, instead of
    // adding to it.
    leida.Fotogramas = {"old"};
    ASSERT_EQ(LeerImagenFantasma(soloCabecera, leida), TLecturaFantasma::Correcta);
    EXPECT_TRUE(leida.Fotogramas.empty());

    // A last piece shorter than a frame is kept as a short frame.
    ASSERT_EQ(LeerImagenFantasma(soloCabecera + std::string(24, 'a') + "bcd", leida), TLecturaFantasma::Correcta);
    // The 27 bytes after the header split into 24 and 3. Appending them does not disturb the check
    // value, which ignores frames.
    EXPECT_EQ(leida.Fotogramas, (TListaFotogramas{std::string(24, 'a'), "bcd"}));
}

TEST(DatosFantasma, DigitIsOneCharacterOfItsDecimalText) {
    // The field is one byte wide, so 12 is cut to "1" and reads as 1, while -3 is cut to "-",
    // which is no digit and reads as 0.
    for (auto [digito, leido] : {std::pair{0, 0}, std::pair{9, 9}, std::pair{12, 1}, std::pair{-3, 0}}) {
        TDatosFantasma d = FantasmaDePrueba();
        d.Digito = static_cast<int16_t>(digito);
        TDatosFantasma leida;
        ASSERT_EQ(LeerImagenFantasma(ImagenVueltaFantasma(d), leida), TLecturaFantasma::Correcta);
        EXPECT_EQ(leida.Digito, leido) << digito;
    }
    std::string imagen = ImagenVueltaFantasma(FantasmaDePrueba());
    // Offset 404 lies outside the digest, so the zero byte gets through the check and reads as
    // digit 0.
    imagen[404] = '\0';
    TDatosFantasma leida;
    ASSERT_EQ(LeerImagenFantasma(imagen, leida), TLecturaFantasma::Correcta);
    EXPECT_EQ(leida.Digito, 0);
}

TEST(DatosFantasma, TimesAreReadAsAbsoluteValues) {
    TDatosFantasma d = FantasmaDePrueba();
    // A split after the lap time makes the third sector negative.
    d.Parcial2 = rtl::EncodeTime(0, 1, 30, 0);
    TDatosFantasma leida;
    // The writer computes the check value from the changed split, so the image is still Correcta.
    // The lap of 1:23.456 less the split of 1:30.000 is -6.544 s, which is read as 6.544.
    ASSERT_EQ(LeerImagenFantasma(ImagenVueltaFantasma(d), leida), TLecturaFantasma::Correcta);
    EXPECT_NEAR(leida.Sector3, rtl::EncodeTime(0, 0, 6, 544), 1e-12);
}

}  // namespace
