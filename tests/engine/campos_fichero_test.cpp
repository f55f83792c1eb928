/*
 * Checks the fixed-width fields of a binary record by writing them with TEscritorCampos and
 * reading them back with TLectorCampos. Fields carry no names or lengths, so the reader has to ask
 * for the same kinds and widths in the same order. A failed read latches, which lets a caller read
 * a whole record and test Fallo once at the end.
 */
#include "engine/vueltas/campos_fichero.h"

#include <gtest/gtest.h>

#include "platform/core/datetime.h"

namespace {

TEST(CamposFichero, WritesFixedWidthsAndLittleEndianNumbers) {
    TEscritorCampos c;
    c.Texto("ABC", 5);
    c.Texto("DEMASIADO", 4);
    c.Entero16(-2);
    c.Entero32(0x01020304);
    c.Real(1.5);
    // The real is given with its length because it begins with zero bytes, and a plain literal
    // would end at the first.
    const std::string esperado = std::string("ABC  DEMA") + "\xFE\xFF" + "\x04\x03\x02\x01" +
                                 std::string("\x00\x00\x00\x00\x00\x00\xF8\x3F", 8);
    EXPECT_EQ(c.Datos(), esperado);

    TLectorCampos l(c.Datos());
    // The two spaces that padded the field to 5 are dropped on reading.
    EXPECT_EQ(l.Texto(5), "ABC");
    EXPECT_EQ(l.TextoCrudo(4), "DEMA");
    EXPECT_EQ(l.Entero16(), -2);
    EXPECT_EQ(l.Entero32(), 0x01020304);
    EXPECT_EQ(l.Real(), 1.5);
    EXPECT_FALSE(l.Fallo());
    EXPECT_TRUE(l.Resto().empty());
}

TEST(CamposFichero, ReadingPastTheEndFailsForGood) {
    // Three bytes cannot fill a 32-bit field; the result is 0, not a partial number.
    TLectorCampos l("abc");
    EXPECT_EQ(l.Entero32(), 0);
    EXPECT_TRUE(l.Fallo());
    // Even what would still fit is refused once failed.
    EXPECT_EQ(l.TextoCrudo(1), "");
    EXPECT_EQ(l.Entero16(), 0);
    EXPECT_TRUE(l.Fallo());
}

TEST(CamposFichero, TimeAndDateFields) {
    double t = rtl::EncodeTime(0, 1, 23, 456);
    EXPECT_EQ(TiempoATextoFichero(t), "000123456");
    EXPECT_EQ(FechaATextoFichero(rtl::EncodeDate(2026, 3, 7)), "07032026");

    struct Caso {
        std::string texto;
        bool valido;
    };
    // The layout is hhmmssmmm, so "000160000" is refused for its 60 seconds. Writing an accepted
    // time back must give the same text, so no millisecond may be lost in the double.
    for (const Caso& c : {Caso{"000123456", true}, Caso{"015959997", true}, Caso{"000160000", false},
                          Caso{"00012345x", false}, Caso{"         ", false}}) {
        TLectorCampos l(c.texto);
        double v = l.Tiempo();
        EXPECT_EQ(!l.Fallo(), c.valido) << c.texto;
        if (c.valido) {
            EXPECT_EQ(TiempoATextoFichero(v), c.texto);
        }
    }
    // Dates are ddmmyyyy; 31 February is all digits and still refused.
    for (const Caso& c : {Caso{"07032026", true}, Caso{"30121899", true}, Caso{"31022026", false},
                          Caso{"ab032026", false}}) {
        TLectorCampos l(c.texto);
        double v = l.Fecha();
        EXPECT_EQ(!l.Fallo(), c.valido) << c.texto;
        if (c.valido) {
            EXPECT_EQ(FechaATextoFichero(v), c.texto);
        }
    }
}

}  // namespace
