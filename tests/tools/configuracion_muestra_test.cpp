// The sample configuration and skin: the player's own file is never
// replaced, and the skin is offered and holds the built-in gear values.
#include <gtest/gtest.h>

#include "engine/coche/constantes_fisica.h"
#include "platform/core/ini_file.h"
#include "tests/support/support.h"
#include "tools/generar_configuracion.h"
#include "tools/generar_skin.h"

using namespace generador;

TEST(ConfiguracionMuestra, WrittenOnlyWhenMissing) {
    testsupport::TempDir dir;
    const plat::BaseFolder base(dir.path());
    std::string error;
    ASSERT_TRUE(GenerarConfiguracion(base, error)) << error;
    plat::IniFile ini(base, "Brakkon.ini");
    EXPECT_FALSE(ini.ReadBool("Pantalla", "PantallaCompleta", true));
    EXPECT_EQ(ini.ReadString("Configuracion", "Skin", ""), "f1");

    dir.write("Brakkon.ini", "[Perfil]\r\nNombreJugador=Ana\r\n");
    ASSERT_TRUE(GenerarConfiguracion(base, error)) << error;
    EXPECT_EQ(dir.read("Brakkon.ini"), "[Perfil]\r\nNombreJugador=Ana\r\n");
}

TEST(SkinMuestra, OfferedWithTheBuiltInValues) {
    testsupport::TempDir dir;
    const plat::BaseFolder base(dir.path());
    std::string error;
    ASSERT_TRUE(GenerarSkin(base, {}, error)) << error;
    plat::IniFile ini(base, "skins/F1.ini");
    EXPECT_EQ(ini.ReadInteger("Datos", "Version", 0), 2);  // only version 2 is offered
    EXPECT_EQ(ini.ReadString("Datos", "Nombre", ""), "Formula 1");
    const ValoresMarchas m;
    EXPECT_EQ(ini.ReadInteger("Marchas", "DivVelocidad", 0), m.DivVelocidad);
    EXPECT_EQ(ini.ReadInteger("Marchas", "NumeroMarchas", 0), m.NumeroMarchas);
    EXPECT_EQ(ini.ReadInteger("Marchas", "TopeRevoluciones", 0), m.TopeRevoluciones);
    EXPECT_EQ(ini.ReadInteger("Marchas", "MinRevoluciones", 0), m.MinRevoluciones);
    EXPECT_EQ(ini.ReadInteger("Marchas", "RevolucionesMarchas", 0), m.RevolucionesMarchas);
    EXPECT_EQ(ini.ReadInteger("Marchas", "TiempoPuntoMuerto", 0), m.TiempoPuntoMuerto);
    EXPECT_EQ(ini.ReadInteger("Marchas", "RevPuntoMuerto", 0), m.RevPuntoMuerto);
}
