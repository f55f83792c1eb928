// The sample drivers and content pass the game's own catalogue checks.
#include <gtest/gtest.h>

#include "engine/coche/coche.h"
#include "menus/catalogos.h"
#include "menus/perfil.h"
#include "platform/core/ini_file.h"
#include "platform/draw/picture.h"
#include "tests/support/support.h"
#include "tools/generar_configuracion.h"
#include "tools/graficos_muestra.h"
#include "tools/muestra_perfiles.h"

using namespace generador;

// Generates configuration, graphics and profiles in a temporary folder, reads them back through
// the menus' catalogue loaders, then follows each bot profile to the car, crew and flag it names.
TEST(PerfilesMuestra, TheCataloguesListEveryGeneratedDriverCarAndFlag) {
    testsupport::TempDir dir;
    const plat::BaseFolder base(dir.path());
    plat::ScopedBase global(dir.path());
    std::string error;
    ASSERT_TRUE(GenerarConfiguracion(base, error)) << error;
    ASSERT_TRUE(GenerarGraficos(base, error)) << error;
    // An old index is planted before the profiles are generated, so the check below shows that it
    // was removed and not merely never written.
    dir.write("IndiceCoches", "99\r\n");
    ASSERT_TRUE(GenerarPerfiles(base, error)) << error;
    EXPECT_FALSE(base.FileExists("IndiceCoches"));  // regenerating drops the indexes

    const plat::IniFile config(base, "Brakkon.ini");
    ConfiguracionCatalogos cfg{&config, ""};
    ContextoMenus ctx;
    ctx.Base = &base;
    Catalogos cat;
    CargarCoches(cat, ctx);
    CargarMecanicos(cat, ctx);
    CargarBanderas(cat, ctx, nullptr);
    CargarCategoriasBots(cat, ctx, cfg);
    CargarBots(cat, ctx);
    // Compared with the generator's own list and with a fixed number: the first finds a car the
    // catalogue misses, the second a car lost from both.
    EXPECT_EQ(cat.ListaImagenesCoches.size(), CochesMuestra().size());
    EXPECT_EQ(cat.ListaImagenesCoches.size(), 12u);
    EXPECT_EQ(cat.ListaTipos, (std::vector<std::string>{"f1", "gp2", "kart"}));
    EXPECT_EQ(cat.ListaMecanicos.size(), 2u);  // the default crew is two frames, not five
    EXPECT_EQ(cat.ListaPaises.size(), 11u);    // ten countries and the neutral flag
    EXPECT_EQ(cat.CategoriaBots(), "F1-2008");
    EXPECT_EQ(cat.ListaPerfilesBots.size(), 19u);

    plat::SpriteEngine motor;
    EntornoCoche entorno;
    TCoche* jugador = new TCoche(motor, entorno, 1, 0, "", "", "", true, false, 0, 0);
    CargarJugadores(cat, ctx, cfg, *jugador);
    EXPECT_EQ(cat.ListaPerfilesJugadores, std::vector<std::string>{JugadorMuestra});
    EXPECT_EQ(jugador->Nombre, JugadorMuestra);
    EXPECT_EQ(jugador->SonidosFichero[SonMotor], "V10.wav");
    EXPECT_TRUE(base.FileExists("Sonidos/Motor/V10.wav"));
    // Every bot names an installed car, crew and flag.
    ctx.CategoriaBots = cat.CategoriaBots();
    for (const std::string& nombre : cat.ListaPerfilesBots) {
        TCoche* bot = new TCoche(motor, entorno, 2, 0, nombre, "", "", true, true, 0, 0);
        // A profile that does not load ends the test here, while the checks below carry on and
        // name the bot that failed.
        ASSERT_TRUE(CargarPerfil(*bot, ctx));
        // The car is looked up in the catalogue, so it has to be one the menus offer.
        EXPECT_NE(std::find(cat.ListaImagenesCoches.begin(), cat.ListaImagenesCoches.end(), bot->ImagenCoche),
                  cat.ListaImagenesCoches.end())
            << nombre;
        // The crew's name is used as the file name as it stands; the flag's needs its extension
        // added.
        EXPECT_TRUE(base.FileExists("Mecanicos/" + bot->ImagenMecanicos)) << nombre;
        EXPECT_TRUE(base.FileExists("Graficos/Paises/" + bot->Pais + ".bmp")) << nombre;
    }
}
