// The sample configuration and skin as a fresh checkout gets them: the
// player's own file is never replaced, the configuration names a skin that
// is there, and that skin's gearbox is one a car can drive with.
#include <gtest/gtest.h>

#include "platform/core/ini_file.h"
#include "tests/support/support.h"
#include "tools/generar_configuracion.h"
#include "tools/generar_skin.h"

using namespace generador;

namespace {

OpcionesSkin SoloFichero() {
    OpcionesSkin o;
    o.Graficos = false;
    return o;
}

}  // namespace

TEST(ConfiguracionMuestra, NamesASkinThatIsThereAndNeverReplacesThePlayersFile) {
    testsupport::TempDir dir;
    const plat::BaseFolder base(dir.path());
    std::string error;
    ASSERT_TRUE(GenerarConfiguracion(base, error)) << error;
    // The skin's file is what the configuration names; its pictures are
    // checked with the whole skin.
    ASSERT_TRUE(GenerarSkin(base, SoloFichero(), error)) << error;
    const plat::IniFile ini(base, "Brakkon.ini");
    const std::string skin = ini.ReadString("Configuracion", "Skin", "");
    ASSERT_FALSE(skin.empty());
    EXPECT_TRUE(base.FileExists("Skins/" + skin + ".ini")) << skin;

    dir.write("Brakkon.ini", "[Perfil]\r\nNombreJugador=Ana\r\n");
    ASSERT_TRUE(GenerarConfiguracion(base, error)) << error;
    EXPECT_EQ(dir.read("Brakkon.ini"), "[Perfil]\r\nNombreJugador=Ana\r\n");
}

TEST(SkinMuestra, OfferedWithAGearboxACarCanDrive) {
    testsupport::TempDir dir;
    const plat::BaseFolder base(dir.path());
    std::string error;
    ASSERT_TRUE(GenerarSkin(base, SoloFichero(), error)) << error;
    const plat::IniFile ini(base, "skins/F1.ini");
    EXPECT_EQ(ini.ReadInteger("Datos", "Version", 0), 2);  // the skin list offers only version 2
    EXPECT_FALSE(ini.ReadString("Datos", "Nombre", "").empty());
    // Every gear key is there (a missing one would silently take the loader's default).
    for (const char* clave : {"DivVelocidad", "NumeroMarchas", "TopeRevoluciones", "MinRevoluciones",
                              "RevolucionesMarchas", "TiempoPuntoMuerto", "RevPuntoMuerto"})
        EXPECT_TRUE(ini.ValueExists("Marchas", clave)) << clave;
    const int32_t minimo = ini.ReadInteger("Marchas", "MinRevoluciones", 0);
    const int32_t cambio = ini.ReadInteger("Marchas", "RevolucionesMarchas", 0);
    const int32_t tope = ini.ReadInteger("Marchas", "TopeRevoluciones", 0);
    EXPECT_GT(ini.ReadInteger("Marchas", "DivVelocidad", 0), 0);
    EXPECT_GT(ini.ReadInteger("Marchas", "NumeroMarchas", 0), 1);
    EXPECT_LT(minimo, cambio) << "a gear change happens above the lowest revolutions";
    EXPECT_LE(cambio, tope) << "and at or below the limiter";
    EXPECT_LE(tope, 32767) << "revolutions are 16-bit";
}
