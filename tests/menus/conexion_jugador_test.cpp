// The web login's reply and the identity block it may impose: markers
// found anywhere, fields cut at "**", and picture names that are only
// taken when they are bare names of installed files.
#include "menus/conexion_jugador.h"

#include <gtest/gtest.h>

#include "engine/coche/coche.h"
#include "platform/core/paths.h"
#include "tests/menus/coche_menus.h"
#include "tests/support/support.h"

namespace {

// "@@" encloses the header, OOOKKK accepts the login, a pair of \xBF\xBF encloses a notice whose
// "/" becomes a line break, and "{{" encloses the identity block. A pair left open gives nothing,
// and markers after FFIINN do not count. The notice is written as two literals because the C of
// Clave would be read as one more hexadecimal digit of \xBF.
TEST(ConexionJugador, TheReplysMarkersAreFoundAnywhereBeforeTheEnd) {
    struct Caso {
        const char* respuesta;
        bool vacia, aceptado, conservar, privado;
        const char* aviso;
        bool bloque;
    } casos[] = {
        {"", true, false, false, false, "", false},
        {"  \r\n", true, false, false, false, "", false},
        {"@@motd@@ OOOKKK FFIINN", false, true, false, false, "", false},
        {"NO ]] \xBF\xBF" "Clave/incorrecta\xBF\xBF", false, false, true, false, "Clave\rincorrecta", false},
        {"FFIINN OOOKKK", false, false, false, false, "", false},
        {"--NMP--- OOOKKK {{ a ** b {{", false, true, false, true, "", true},
        {"OOOKKK {{ sin cierre", false, true, false, false, "", false},
        {"\xBF\xBF solo uno", false, false, false, false, "", false},
    };
    for (const Caso& c : casos) {
        const RespuestaConexion r = LeerRespuestaConexion(c.respuesta);
        EXPECT_EQ(r.Vacia, c.vacia) << c.respuesta;
        EXPECT_EQ(r.Aceptado, c.aceptado) << c.respuesta;
        EXPECT_EQ(r.ConservarClave, c.conservar) << c.respuesta;
        EXPECT_EQ(r.MensajePrivado, c.privado) << c.respuesta;
        EXPECT_EQ(r.Aviso, c.aviso) << c.respuesta;
        EXPECT_EQ(r.HayBloque, c.bloque) << c.respuesta;
    }
    // The header keeps the spaces inside its marks.
    EXPECT_EQ(LeerRespuestaConexion("@@ hola @@").Cabecera, " hola ");
}

// Installs one car and one crew picture. They hold just two bytes, which is enough because a name
// is accepted when its file is there. secreto.bmp really exists outside both folders, so refusing
// it depends on the form of the name and not on a missing file.
class BloqueIdentidadTest : public ::testing::Test {
protected:
    void SetUp() override {
        m.dir.write("Coches/f1-renault-r28-brakkon.bmp", "BM");
        m.dir.write("Mecanicos/f1-rojo-brakkon.bmp", "BM");
        m.dir.write("secreto.bmp", "BM");
    }
    MundoMenus m;
    const plat::BaseFolder& base = m.base;
};

TEST_F(BloqueIdentidadTest, InstalledPicturesAndGoodNumbersAreImposed) {
    // The block gives type, author, model and make, while the file name is put together as type,
    // make, model and author. The crew comes without its extension, and only the first letter of
    // "Mx" is kept.
    const RespuestaConexion r =
        LeerRespuestaConexion("OOOKKK {{ Equipo X ** f1 ** brakkon ** r28 ** renault ** f1-rojo-brakkon ** Mx ** 12 ** 5 "
                              "** SNSNSN {{");
    ASSERT_TRUE(r.HayBloque);
    TCoche* coche = m.Coche("PILOTO");
    coche->Numero = "7";
    const BloqueosIdentidad b = AplicarBloqueIdentidad(*coche, r.Bloque, base);
    EXPECT_EQ(coche->Escuderia, "Equipo X");
    EXPECT_EQ(coche->ImagenCoche, "f1-renault-r28-brakkon.bmp");
    EXPECT_EQ(coche->ImagenMecanicos, "f1-rojo-brakkon.bmp");
    EXPECT_EQ(coche->Neumaticos, "M");
    EXPECT_EQ(coche->Numero, "12");
    EXPECT_EQ(coche->Peso, 5);
    EXPECT_TRUE(b.Equipo && b.Coche && b.Mecanicos && b.Neumaticos && b.Numero);
    const bool opciones[] = {true, false, true, false, true, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(OpcionBloque(r.Bloque, i), opciones[i]) << i;
    // The block has six option letters, 0 to 5; an index past them reads as false.
    EXPECT_FALSE(OpcionBloque(r.Bloque, 6));
}

// The first case names a car that is not installed, the next two carry paths, and the last is
// empty. The number changes only for a whole number, so "x" and "3.5" leave the 7, while the
// weight takes -2 and gives 0 for "abc".
TEST_F(BloqueIdentidadTest, NamesThatAreNoBareInstalledFilesLeaveTheChoiceFree) {
    struct Caso {
        const char* bloque;
        bool coche, mecanicos;
        const char* numero;
        int16_t peso;
    } casos[] = {
        {"{{ ** f1 ** brakkon ** r28 ** ferrari ** ** ** ** ** {{", false, false, "7", 0},
        {"{{ ** ../../secreto ** x ** y ** z ** ../secreto ** ** x ** abc ** {{", false, false, "7", 0},
        {"{{ ** f1 ** brakkon/.. ** r28 ** renault ** /etc/passwd ** ** 3.5 ** -2 ** {{", false, false, "7", -2},
        {"{{ ** ** ** ** ** ** ** ** ** {{", false, false, "7", 0},
    };
    for (const Caso& c : casos) {
        TCoche* coche = m.Coche("PILOTO");
        coche->Numero = "7";
        // These names are in no folder, so finding them unchanged shows that a refused block does
        // not touch the player's own choice.
        coche->ImagenCoche = "antes.bmp";
        coche->ImagenMecanicos = "antes.bmp";
        const BloqueosIdentidad b = AplicarBloqueIdentidad(*coche, LeerRespuestaConexion(c.bloque).Bloque, base);
        EXPECT_EQ(b.Coche, c.coche) << c.bloque;
        EXPECT_EQ(b.Mecanicos, c.mecanicos) << c.bloque;
        EXPECT_EQ(coche->ImagenCoche, "antes.bmp") << c.bloque;
        EXPECT_EQ(coche->ImagenMecanicos, "antes.bmp") << c.bloque;
        EXPECT_EQ(coche->Numero, c.numero) << c.bloque;
        EXPECT_EQ(coche->Peso, c.peso) << c.bloque;
    }
}

}  // namespace
