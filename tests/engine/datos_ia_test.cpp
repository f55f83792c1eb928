/*
 * Checks the AI lap record as a byte image: a lap is built in memory, written as a fixed header
 * followed by its frames, in some tests altered at known offsets, and read back. Racing-line
 * frames come first and pit frames after them, split by a count in the header, so changing that
 * count moves frames from one list to the other. The later tests cover the writing side: the
 * nearest-frame search, the pit entry and exit indices that rest on it, and the making of an AI
 * lap from a ghost lap.
 */
#include "engine/vueltas/datos_ia.h"

#include <gtest/gtest.h>

#include "engine/vueltas/escritura_ia.h"
#include "engine/comun/tipos.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "tests/engine/vueltas_prueba.h"

namespace {

// The same lap in the old layout: another version and frames of 21 characters.
std::string ImagenAntigua(const TDatosIA& d) {
    std::string nueva = ImagenVueltaIA(d);
    // Only the five version characters are replaced, so every later header field keeps its offset
    // and the old image can be patched at the same places as the new one.
    std::string imagen = "vi1.0" + nueva.substr(5, CabeceraIA - 5);
    // Steps by the full frame length but copies the shorter one, which drops the last three
    // characters of each 24-character frame.
    for (size_t p = CabeceraIA; p < nueva.size(); p += LongitudFotograma)
        imagen += nueva.substr(p, LongitudFotogramaAntiguo);
    return imagen;
}

TEST(DatosIA, ClearingKeepsTopSpeedAndIndices) {
    TDatosIA d = VueltaIADePrueba(3, 2);
    d.IndiceEntradaBoxes = 2;
    d.IndiceSalidaBoxes = 1;
    EXPECT_TRUE(LimpiarDatosIA(d));
    EXPECT_EQ(d.Tiempo, SinTiempo);
    EXPECT_EQ(d.Fecha, 0);
    EXPECT_EQ(d.Precision, 0);
    // Cleared texts become blanks of their full field width, not empty strings, so a check with
    // empty() would take a cleared lap for a filled one.
    EXPECT_EQ(d.Circuito, std::string(25, ' '));
    EXPECT_EQ(d.Piloto, std::string(10, ' '));
    EXPECT_EQ(d.SetUp, std::string(18, ' '));
    EXPECT_EQ(d.VersionPrograma, std::string(10, ' '));
    EXPECT_EQ(d.VerificacionCircuito, std::string(31, ' '));
    EXPECT_TRUE(d.Trazada.empty());
    EXPECT_TRUE(d.TrazadaBoxes.empty());
    EXPECT_EQ(d.VelocidadTope, 9000);
    EXPECT_EQ(d.IndiceEntradaBoxes, 2);
    EXPECT_EQ(d.IndiceSalidaBoxes, 1);
}

TEST(DatosIA, WrittenLapReadsBackFieldByField) {
    TDatosIA escrita = VueltaIADePrueba(10, 4);
    std::string imagen = ImagenVueltaIA(escrita);
    // 10 racing-line frames and 4 pit frames: 129 + 24 x 14 = 465 bytes.
    ASSERT_EQ(imagen.size(), CabeceraIA + 24u * 14);
    EXPECT_EQ(imagen.substr(0, 5), "vi1.1");
    EXPECT_EQ(imagen.substr(42, 9), "000123456");
    EXPECT_EQ(imagen.substr(51, 8), "14122026");
    EXPECT_EQ(imagen.substr(113, 10), "1,12C     ");
    // The racing-line count, 10, low byte first. The explicit length 2 is needed because the
    // second byte is zero and would end the literal early.
    EXPECT_EQ(imagen.substr(123, 2), std::string("\x0A\x00", 2));

    TDatosIA leida;
    ASSERT_TRUE(LeerImagenIA(imagen, leida));
    EXPECT_EQ(leida.Circuito, "MONZA");
    EXPECT_EQ(leida.Precision, 90);
    EXPECT_EQ(leida.Piloto, "JOE");
    // The time passes through nine decimal digits in the image, so it is compared with a tolerance
    // while the other fields must match exactly.
    EXPECT_NEAR(leida.Tiempo, escrita.Tiempo, 1e-12);
    EXPECT_EQ(leida.Fecha, escrita.Fecha);
    EXPECT_EQ(leida.VelocidadTope, 9000);
    EXPECT_EQ(leida.SetUp, escrita.SetUp);
    EXPECT_EQ(leida.VerificacionCircuito, escrita.VerificacionCircuito);
    // The blanks that pad the field to ten characters in the image are gone after reading.
    EXPECT_EQ(leida.VersionPrograma, "1,12C");
    EXPECT_EQ(leida.Trazada, escrita.Trazada);
    EXPECT_EQ(leida.TrazadaBoxes, escrita.TrazadaBoxes);
    EXPECT_EQ(leida.IndiceEntradaBoxes, 0);
    EXPECT_EQ(leida.IndiceSalidaBoxes, 3);
    // Writing the lap again must give the same bytes, which also covers padding and layout that
    // the field checks above cannot see.
    EXPECT_EQ(ImagenVueltaIA(leida), imagen);
}

// The header count and the real number of frames vary independently. The racing line gets n held
// between 0 and cuenta, and the pit line gets the rest: n 9 with 5 frames gives 5 and 0, n -3
// gives 0 and 5.
struct CasoLineas {
    const char* nombre;
    bool antigua;
    int n;          // N written in the header
    int cuenta;     // frames in the file
    size_t trazada, boxes;
};

class RepartoDeFotogramas : public ::testing::TestWithParam<CasoLineas> {};

TEST_P(RepartoDeFotogramas, FirstNFramesAreTheRacingLine) {
    const CasoLineas& c = GetParam();
    TDatosIA d = VueltaIADePrueba(c.cuenta, 0);
    // Move the split point without moving any frame.
    std::string imagen = c.antigua ? ImagenAntigua(d) : ImagenVueltaIA(d);
    // The count is a signed 16-bit value, low byte first: -3 is stored as FD FF and must be read
    // back as negative, not as 65533.
    imagen[123] = static_cast<char>(c.n & 0xFF);
    imagen[124] = static_cast<char>((c.n >> 8) & 0xFF);
    TDatosIA leida;
    ASSERT_TRUE(LeerImagenIA(imagen, leida));
    ASSERT_EQ(leida.Trazada.size(), c.trazada);
    ASSERT_EQ(leida.TrazadaBoxes.size(), c.boxes);
    size_t longitud = c.antigua ? LongitudFotogramaAntiguo : LongitudFotograma;
    // Old frames stay 21 characters long in memory; reading does not pad them to the new length.
    for (const auto* linea : {&leida.Trazada, &leida.TrazadaBoxes})
        for (const TFotogramaVuelta& f : *linea) EXPECT_EQ(f.size(), longitud);
    // Frame N is the last of the racing line: frames keep their order.
    std::vector<TFotogramaVuelta> todas = leida.Trazada;
    todas.insert(todas.end(), leida.TrazadaBoxes.begin(), leida.TrazadaBoxes.end());
    // The test frames carry fuel 1, 2, 3 and so on, so the fuel tells which frame is which. In the
    // split case the fourth racing-line frame has 4 and the first pit frame has 5.
    for (size_t i = 0; i < todas.size(); ++i) EXPECT_EQ(DecodificarFotograma(todas[i], {}).Gasolina, static_cast<int>(i + 1));
}

INSTANTIATE_TEST_SUITE_P(
    IA, RepartoDeFotogramas,
    ::testing::Values(CasoLineas{"split", false, 4, 6, 4, 2}, CasoLineas{"no_racing_line", false, 0, 5, 0, 5},
                      CasoLineas{"negative_count", false, -3, 5, 0, 5},
                      CasoLineas{"count_beyond_frames", false, 9, 5, 5, 0}, CasoLineas{"no_frames", false, 3, 0, 0, 0},
                      CasoLineas{"old_split", true, 4, 6, 4, 2}, CasoLineas{"old_all_racing", true, 6, 6, 6, 0}),
    [](const ::testing::TestParamInfo<CasoLineas>& i) { return std::string(i.param.nombre); });

TEST(DatosIA, OldFramesLackTheAidBytes) {
    TDatosIA leida;
    ASSERT_TRUE(LeerImagenIA(ImagenAntigua(VueltaIADePrueba(3, 1)), leida));
    // The position lies within the first 21 characters and decodes as usual; the aid values would
    // come from the three missing ones, so they stay at false and 0.
    TValoresFotograma v = DecodificarFotograma(leida.Trazada[1], {9000, 20000, 6000, 250, false});
    EXPECT_EQ(v.X, 1100);
    EXPECT_EQ(v.Y, 100);
    EXPECT_FALSE(v.TieneKers);
    EXPECT_EQ(v.TemperaturaMotor, 0);
}

TEST(DatosIA, AShortLastPieceIsKept) {
    std::string imagen = ImagenVueltaIA(VueltaIADePrueba(2, 1)) + "abc";
    TDatosIA leida;
    ASSERT_TRUE(LeerImagenIA(imagen, leida));
    // One whole pit frame plus the three extra characters make two pit frames, so code that walks
    // these lists must cope with a frame shorter than its nominal length.
    ASSERT_EQ(leida.TrazadaBoxes.size(), 2u);
    EXPECT_EQ(leida.TrazadaBoxes[1], "abc");
}

TEST(DatosIA, BrokenImagesFailAndKeepThePreviousLines) {
    // A failed read stamps the lap with the current day. The fixed clock makes that 46005, the
    // whole part of 46005.5.
    plat::FakeClock reloj(46005.5);
    plat::ScopedClock instalado(reloj);
    std::string buena = ImagenVueltaIA(VueltaIADePrueba(5, 3));
    // Overwrites as many bytes as it is given, so the image keeps its length and only the field
    // under test is wrong.
    auto con = [&](size_t posicion, std::string bytes) { return std::string(buena).replace(posicion, bytes.size(), bytes); };
    struct Caso {
        const char* nombre;
        std::string imagen;
    };
    // Each image has one fault. The good lap has 5 racing-line frames, so pit indices run from 0
    // to 4 and an entry of 5 is just one too far; FF FF is -1.
    for (const Caso& c : {Caso{"empty", ""}, Caso{"version_only", "vi1.1"},
                          Caso{"newer_version", con(0, "vi1.2")}, Caso{"ghost_version", con(0, "vf2.5")},
                          Caso{"header_cut_short", buena.substr(0, CabeceraIA - 1)},
                          Caso{"time_not_digits", con(42, "00012345x")}, Caso{"date_out_of_range", con(51, "32122026")},
                          Caso{"no_precision", con(30, std::string("\x00\x00", 2))},
                          Caso{"negative_precision", con(30, "\xFF\xFF")},
                          Caso{"pit_entry_beyond_the_line", con(125, std::string("\x05\x00", 2))},
                          Caso{"pit_exit_negative", con(127, "\xFF\xFF")}}) {
        // The lap starts with line lengths, top speed and precision unlike those in the image, so
        // a read that stores anything before it has checked the whole header shows up below.
        TDatosIA d = VueltaIADePrueba(2, 2);
        d.VelocidadTope = 1234;
        d.Precision = 60;
        TListaFotogramas trazada = d.Trazada, boxes = d.TrazadaBoxes;
        EXPECT_FALSE(LeerImagenIA(c.imagen, d)) << c.nombre;
        EXPECT_EQ(d.Tiempo, SinTiempo) << c.nombre;
        EXPECT_EQ(d.Piloto, "Desconocid") << c.nombre;
        EXPECT_EQ(d.Fecha, 46005) << c.nombre;
        EXPECT_EQ(d.Circuito, "") << c.nombre;
        EXPECT_EQ(d.Trazada, trazada) << c.nombre;
        EXPECT_EQ(d.TrazadaBoxes, boxes) << c.nombre;
        EXPECT_EQ(d.VelocidadTope, 1234) << c.nombre;
        EXPECT_EQ(d.Precision, 60) << c.nombre;
    }
}

TEST(EscrituraIA, NearestRacingLineFrame) {
    TListaFotogramas trazada;
    for (int i = 0; i < 30; ++i) trazada.push_back(FotogramaEn(100 * i, 0));
    // Frames 17 and 18 are equally near: the first wins.
    EXPECT_EQ(IndiceTrazadaMasCercana(trazada, FotogramaEn(1750, 0)), 17);
    // Frame 18 at (1800, 0) is about 45 pixels away and frame 17 about 126.
    EXPECT_EQ(IndiceTrazadaMasCercana(trazada, FotogramaEn(1820, 40)), 18);
    EXPECT_EQ(IndiceTrazadaMasCercana(trazada, FotogramaEn(0, 0)), 0);
    // Nothing within 32000 pixels, or no line at all: 0.
    TListaFotogramas lejos = {FotogramaEn(0, 0), FotogramaEn(100, 0)};
    EXPECT_EQ(IndiceTrazadaMasCercana(lejos, FotogramaEn(40000, 40000)), 0);
    // A result of 0 can mean the first frame or no match, so a caller cannot tell the two apart.
    EXPECT_EQ(IndiceTrazadaMasCercana({}, FotogramaEn(10, 10)), 0);
}

TEST(EscrituraIA, PitIndicesFromTheEndsOfThePitLine) {
    TDatosIA d = VueltaIADePrueba(20, 0);
    // The first pit frame sets the entry index and the last one the exit index; the middle frame
    // has no say.
    d.TrazadaBoxes = {FotogramaEn(1510, 150), FotogramaEn(1800, 400), FotogramaEn(2690, 160)};
    CalcularIndicesBoxes(d);
    EXPECT_EQ(d.IndiceEntradaBoxes, 5);
    EXPECT_EQ(d.IndiceSalidaBoxes, 17);
    // With no pit line both indices go back to 0 instead of keeping the 5 and 17 found before.
    d.TrazadaBoxes.clear();
    CalcularIndicesBoxes(d);
    EXPECT_EQ(d.IndiceEntradaBoxes, 0);
    EXPECT_EQ(d.IndiceSalidaBoxes, 0);
}

TEST(EscrituraIA, FramesAreWrittenAtTheirFullLength) {
    TDatosIA d = VueltaIADePrueba(2, 1);
    // A 21-character frame must be padded when written: the reader cuts the image every 24
    // characters, so otherwise the pit frame after it would be read three characters out of place.
    d.Trazada[1] = d.Trazada[1].substr(0, LongitudFotogramaAntiguo);
    std::string imagen = ImagenVueltaIA(d);
    ASSERT_EQ(imagen.size(), CabeceraIA + 3 * LongitudFotograma);
    TDatosIA leida;
    ASSERT_TRUE(LeerImagenIA(imagen, leida));
    EXPECT_EQ(leida.Trazada[1].substr(0, LongitudFotogramaAntiguo), d.Trazada[1]);
    EXPECT_EQ(leida.TrazadaBoxes, d.TrazadaBoxes);
}

}  // namespace

namespace {

TEST(EscrituraIA, AnAILapFromAGhostLapAndAPitDrive) {
    TDatosFantasma fantasma = FantasmaDePrueba();
    // Mixed case on purpose: the AI lap must hold the circuit name in capitals.
    fantasma.Circuito = "Monza";
    fantasma.Fotogramas.clear();
    for (int i = 0; i < 10; ++i) fantasma.Fotogramas.push_back(FotogramaEn(100 * i, 0));
    TListaFotogramas boxes = {FotogramaEn(310, 30), FotogramaEn(500, 60), FotogramaEn(690, 20)};
    TDatosIA d = VueltaIADesdeFantasma(fantasma, boxes);
    EXPECT_EQ(d.Circuito, "MONZA");
    EXPECT_EQ(d.Precision, 90);
    EXPECT_EQ(d.Piloto, "JOE");
    EXPECT_EQ(d.Tiempo, fantasma.Tiempo);
    EXPECT_EQ(d.Fecha, fantasma.Fecha);
    EXPECT_EQ(d.VelocidadTope, 9000);
    EXPECT_EQ(d.SetUp, fantasma.SetUp);
    EXPECT_EQ(d.VerificacionCircuito, fantasma.VerificacionCircuito);
    EXPECT_EQ(d.VersionPrograma, "1,12C");
    EXPECT_EQ(d.Trazada, fantasma.Fotogramas);
    EXPECT_EQ(d.TrazadaBoxes, boxes);
    // The pit drive starts at (310, 30), nearest to frame 3 at X 300, and ends at (690, 20),
    // nearest to frame 7 at X 700.
    EXPECT_EQ(d.IndiceEntradaBoxes, 3);
    EXPECT_EQ(d.IndiceSalidaBoxes, 7);
    // With N racing-line frames and M pit frames the image is 129 + 24 (N + M) bytes.
    EXPECT_EQ(ImagenVueltaIA(d).size(), CabeceraIA + 24u * 13);
}

}  // namespace
