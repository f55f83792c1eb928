/*
 * Checks how skins are listed, chosen, applied and given up when their pictures fail. Carpeta sets
 * up a temporary folder, the configuration and a TSkin whose picture loading, warnings and fatal
 * exits are replaced by recorders. A test writes its skin files, calls Abrir, may pick another
 * IndiceSkin, then calls AplicarSkin and compares the recorded loads and messages with what the
 * configuration holds afterwards. The files have to be there before Abrir, because that is where
 * the list is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/comun/avisos.h"
#include "lang/textos_idioma.h"
#include "platform/core/paths.h"
#include "shell/skin.h"
#include "tests/shell/avisos_anotados.h"
#include "tests/support/support.h"

namespace {

// extra follows straight after Nombre, so its first lines still belong to [Datos] until it opens a
// section of its own.
std::string Skin(int version, const std::string& nombre, const std::string& extra = "") {
    return "[Datos]\r\nVersion=" + std::to_string(version) + "\r\nNombre=" + nombre + "\r\n" + extra;
}

// A base folder with a configuration file and the skin loader on it.
struct Carpeta {
    // The order of these members matters: base is built from dir.path(), and destruction in
    // reverse drops the skin before the configuration it was given.
    testsupport::TempDir dir;
    plat::BaseFolder base{dir.path()};
    std::unique_ptr<plat::IniFile> config;
    std::unique_ptr<TSkin> skin;
    AvisosAnotados avisos;
    std::vector<std::string> fatales;
    std::vector<std::string> cargadas;  // skins whose pictures were loaded, in order
    std::vector<std::string> fallan;    // skins whose pictures fail
    bool yaTerminado = false;           // the loader ended the program itself

    // An empty configuracion writes no file. A second call builds a new configuration and a new
    // skin from the rewritten file, while the recorded lists carry on.
    void Abrir(const std::string& configuracion = "") {
        if (!configuracion.empty()) dir.write("Brakkon.ini", configuracion);
        config = std::make_unique<plat::IniFile>(base, "Brakkon.ini");
        skin = std::make_unique<TSkin>(base, *config);
        skin->Avisos = &avisos;
        skin->SalirConError = [this](const std::string& t) { fatales.push_back(t); };
        // Asking the skin for its current name at load time records which skin is really being
        // tried, so a fallback shows up as a further entry in cargadas.
        skin->CargarGraficos = [this](bool, std::string& fichero) {
            const std::string nombre = skin->NombreActual();
            cargadas.push_back(nombre);
            for (const std::string& f : fallan)
                if (f == nombre) {
                    // A failing load names its picture, such as rpm_azul.bmp, and that name ends
                    // up in the fatal message. An empty name says the program has already been
                    // ended, so nothing more is to be reported.
                    fichero = yaTerminado ? "" : "rpm_" + nombre + ".bmp";
                    return false;
                }
            return true;
        };
        skin->CargarLista();
    }
};

}  // namespace

TEST(ListaSkins, OnlyVersionTwoLowerCasedOrF1WhenNone) {
    struct Caso {
        std::vector<std::pair<std::string, std::string>> ficheros;
        std::vector<std::string> lista;
    };
    // The f1 entry is supplied only when no file qualifies: the last case lists rojo alone. An
    // extension in capitals counts, while a file without Version, one with unreadable contents and
    // one that is not an ini are left out.
    const Caso casos[] = {
        {{}, {"f1"}},
        {{{"Skins/Viejo.ini", Skin(1, "Viejo")}}, {"f1"}},
        {{{"Skins/Azul.INI", Skin(2, "Azul")}, {"Skins/f1.ini", Skin(2, "F1")}, {"Skins/sinversion.ini", "[Datos]\r\n"}},
         {"azul", "f1"}},
        {{{"Skins/Roto.ini", "basura\x01\x02"}, {"Skins/Rojo.ini", Skin(2, "Rojo")}, {"Skins/nota.txt", Skin(2, "x")}},
         {"rojo"}},
    };
    for (const Caso& c : casos) {
        testsupport::TempDir dir;
        for (const auto& [ruta, texto] : c.ficheros) dir.write(ruta, texto);
        EXPECT_EQ(ListarSkins(plat::BaseFolder(dir.path())), c.lista);
    }
}

TEST(ListaSkins, TheConfiguredSkinIsFoundWhateverItsCase) {
    Carpeta c;
    c.dir.write("Skins/Azul.ini", Skin(2, "Azul"));
    c.dir.write("Skins/f1.ini", Skin(2, "F1"));
    c.Abrir("[Configuracion]\r\nSkin=F1\r\n");
    // The list is azul, f1, so the configured F1 matches the lower-cased entry at index 1.
    EXPECT_EQ(c.skin->IndiceSkin, 1);
    c.Abrir("[Configuracion]\r\nSkin=perdido\r\n");
    // A name that is not in the list selects the first entry.
    EXPECT_EQ(c.skin->IndiceSkin, 0);
}

TEST(AplicarSkin, ReadsNameShadowAndGearsAndStoresTheChoice) {
    Carpeta c;
    c.dir.write("Skins/Azul.ini",
                Skin(2, "Azul", "Autor=Ana\r\n[Sombra]\r\nColor=102030\r\nDesplazamiento=5\r\nAlpha=99\r\n"
                                "[Marchas]\r\nNumeroMarchas=6\r\nDivVelocidad=0\r\nTopeRevoluciones=70000\r\n"));
    c.Abrir();
    ASSERT_TRUE(c.skin->AplicarSkin(true));
    const TSkin& s = *c.skin;
    // Color is read as hexadecimal red, green, blue: 102030 has red 0x10, which moves to the low
    // byte and gives 0x302010.
    EXPECT_EQ(s.ColorSombra, 0x302010u);  // red in the low byte
    EXPECT_EQ(s.DesplazamientoSombra, 5);
    EXPECT_EQ(s.AlphaSombra, 99);
    EXPECT_EQ(s.Marchas.NumeroMarchas, 6);
    EXPECT_EQ(s.Marchas.DivVelocidad, 1);          // speeds are divided by it
    // 70000 does not fit in 16 bits, and 70000 - 65536 leaves 4464.
    EXPECT_EQ(s.Marchas.TopeRevoluciones, 4464);   // 16 bits
    // From here on the keys are absent from the file, so these are the defaults.
    EXPECT_EQ(s.Marchas.MinRevoluciones, 6500);
    EXPECT_EQ(s.Marchas.RevolucionesMarchas, 18500);
    EXPECT_EQ(s.Marchas.TiempoPuntoMuerto, 150);
    EXPECT_EQ(s.Marchas.RevPuntoMuerto, 700);
    // What gets stored is the lower-cased list name, not the Nombre shown to the player.
    EXPECT_EQ(c.config->ReadString("Configuracion", "Skin", ""), "azul");
}

TEST(AplicarSkin, AMissingSkinFileGivesEveryDefault) {
    Carpeta c;
    c.Abrir("[Configuracion]\r\nSkin=f1\r\n");
    // No skin file exists, so this entry is the one supplied for an empty list. Applying it still
    // succeeds, because the values fall back to defaults and the picture loader reports no
    // failure.
    ASSERT_EQ(c.skin->ListaSkins, std::vector<std::string>{"f1"});
    ASSERT_TRUE(c.skin->AplicarSkin(true));
    EXPECT_EQ(c.skin->ColorSombra, 0u);
    EXPECT_EQ(c.skin->DesplazamientoSombra, 2);
    EXPECT_EQ(c.skin->AlphaSombra, 64);
    EXPECT_EQ(c.skin->Marchas.NumeroMarchas, 7);
    EXPECT_EQ(c.skin->Marchas.DivVelocidad, 25);
    EXPECT_EQ(c.skin->Marchas.TopeRevoluciones, 20000);
    EXPECT_TRUE(c.fatales.empty());
}

TEST(AplicarSkin, AChosenSkinThatFailsFallsBackToF1WithItsName) {
    Carpeta c;
    c.dir.write("Skins/azul.ini", Skin(2, "Cielo Azul"));
    c.dir.write("Skins/f1.ini", Skin(2, "F1"));
    c.Abrir("[Configuracion]\r\nSkin=f1\r\n");
    ASSERT_TRUE(c.skin->AplicarSkin(true));
    // Set only after f1 has been applied, so the failure strikes a later choice and not the skin
    // the program started with.
    c.fallan = {"azul"};
    c.skin->IndiceSkin = 0;  // the menu's skin button
    // The result is false even though f1 was loaded in its place: it tells whether the requested
    // skin was applied.
    EXPECT_FALSE(c.skin->AplicarSkin(false));
    EXPECT_EQ(c.cargadas, (std::vector<std::string>{"f1", "azul", "f1"}));
    ASSERT_EQ(c.avisos.textos.size(), 1u);
    // The warning shows Nombre from the file, Cielo Azul, and not the list name azul.
    EXPECT_EQ(c.avisos.textos[0], Mensaje("m342") + " Cielo Azul");
    EXPECT_EQ(c.skin->NombreActual(), "f1");
    EXPECT_EQ(c.config->ReadString("Configuracion", "Skin", ""), "f1");
    EXPECT_TRUE(c.fatales.empty());
}

TEST(AplicarSkin, TheConfiguredSkinFailingIsFatalWithTheFileName) {
    Carpeta c;
    c.dir.write("Skins/azul.ini", Skin(2, "Azul"));
    c.Abrir("[Configuracion]\r\nSkin=Azul\r\n");
    c.fallan = {"azul"};
    // No fallback is tried here: the failure goes straight to SalirConError and no warning is
    // shown.
    EXPECT_FALSE(c.skin->AplicarSkin(true));
    ASSERT_EQ(c.fatales.size(), 1u);
    EXPECT_EQ(c.fatales[0], Mensaje("m97") + " ..\\Graficos\\rpm_azul.bmp");
    EXPECT_TRUE(c.avisos.textos.empty());
}

TEST(AplicarSkin, F1FailingAfterAnotherSkinFailedStopsInsteadOfLooping) {
    Carpeta c;
    c.dir.write("Skins/azul.ini", Skin(2, "Azul"));
    c.dir.write("Skins/f1.ini", Skin(2, "F1"));
    c.dir.write("Skins/rojo.ini", Skin(2, "Rojo"));
    c.Abrir("[Configuracion]\r\nSkin=rojo\r\n");
    c.fallan = {"azul", "f1"};
    // The list is azul, f1, rojo, so index 0 asks for azul while the configuration still says
    // rojo.
    c.skin->IndiceSkin = 0;
    EXPECT_FALSE(c.skin->AplicarSkin(false));
    // Each skin is tried once. The failure of azul gives the one warning and leads to f1, whose
    // own failure is fatal instead of starting another fallback.
    EXPECT_EQ(c.cargadas, (std::vector<std::string>{"azul", "f1"}));
    EXPECT_EQ(c.avisos.textos.size(), 1u);
    ASSERT_EQ(c.fatales.size(), 1u);
    // Neither attempt succeeded, so the stored choice is untouched.
    EXPECT_EQ(c.config->ReadString("Configuracion", "Skin", ""), "rojo");
}

TEST(AplicarSkin, APictureThatEndedTheProgramTakesNoFallback) {
    Carpeta c;
    c.dir.write("Skins/azul.ini", Skin(2, "Azul"));
    c.dir.write("Skins/f1.ini", Skin(2, "F1"));
    c.Abrir("[Configuracion]\r\nSkin=f1\r\n");
    c.fallan = {"azul"};
    c.yaTerminado = true;
    c.skin->IndiceSkin = 0;
    EXPECT_FALSE(c.skin->AplicarSkin(false));
    // The empty file name stops everything after the first load: no f1, no warning, no second
    // fatal message, and the stored skin stays as it was.
    EXPECT_EQ(c.cargadas, (std::vector<std::string>{"azul"}));
    EXPECT_TRUE(c.avisos.textos.empty());
    EXPECT_TRUE(c.fatales.empty());
    EXPECT_EQ(c.config->ReadString("Configuracion", "Skin", ""), "f1");
}
