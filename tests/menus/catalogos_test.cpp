/*
 * Fills a temporary base folder with circuits, pictures, profiles and laps, runs the menu loaders
 * on it and checks the lists, the chosen entry and the index files they leave. An index holds a
 * count on its first line and one entry per line after it; a loader believes it while the count
 * still matches the folder. Many tests therefore load several times in a set order, each load
 * starting from the index and lists of the one before. The scripted answer in avisos decides the
 * fate of invalid files: 1 deletes them, 2 keeps them.
 */
#include "menus/catalogos.h"

#include <gtest/gtest.h>

#include "engine/circuito/circuito.h"
#include "engine/vueltas/escritura_ia.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "menus/catalogos_comun.h"
#include "menus/textos_menus.h"
#include "platform/core/ini_file.h"
#include "platform/draw/picture.h"
#include "platform/sprites/image_list.h"
#include "tests/menus/coche_menus.h"

namespace {

// MundoMenus is a base class, so its dir exists before config takes a path from it. config must
// stay above cfg, which keeps its address.
struct Catalogo : ::testing::Test, MundoMenus {
    Catalogos cat;
    plat::IniFile config{dir.path() / "Brakkon.ini"};
    ConfiguracionCatalogos cfg{&config, ""};

    // A picture file of a size (the decoder goes by the content, so flags can be BMP bytes too).
    void Cuadro(const std::string& rel, int ancho, int alto) {
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        // An ASSERT inside a helper leaves only the helper; the test that called it goes on,
        // already marked as failed.
        ASSERT_TRUE(plat::SaveBmp(plat::Surface(ancho, alto), (dir.path() / rel).string()));
    }
    // With datos false the folder has no Datos.trk, which makes the circuit incomplete. One byte
    // in that file is enough for it to be listed.
    void Circuito(const std::string& carpeta, bool datos, const std::string& nombre = "Pista") {
        dir.write("Circuitos/" + carpeta + "/Info.ini", "[Circuito]\r\nNombre=" + nombre + "\r\n");
        if (datos) dir.write("Circuitos/" + carpeta + "/Datos.trk", "x");
    }
    bool Existe(const std::string& rel) const { return std::filesystem::exists(dir.path() / rel); }
    std::vector<std::string> LineasDe(const std::string& rel) const { return Lineas(Leer(rel)); }
};

}  // namespace

// The count is 5 circuit folders plus 2 for the folder itself and its parent, so 7, although
// SINDATOS is left out of the list. Folder names go into the index in upper case and sorted, each
// followed by a space and the circuit's name.
TEST_F(Catalogo, CircuitsCountTheFolderAndItsParentAndListTheCompleteOnes) {
    Circuito("monza", true, "Monza");
    Circuito("Spa", true, "Spa Francorchamps");
    Circuito("IMOLA", true);
    Circuito("SINDATOS", false);
    // Just made in the editor: no name yet, listed by its folder.
    Circuito("Nuevo", true, "");
    int fatales = 0;
    CargarIndiceCircuitos(cat, ctx, cfg, "", [&](const std::string&) { ++fatales; });
    EXPECT_EQ(LineasDe(IndiceCircuitos),
              (std::vector<std::string>{"7", "IMOLA Pista", "MONZA Monza", "NUEVO Nuevo", "SPA Spa Francorchamps"}));
    EXPECT_EQ(cat.ListaCircuitos, (std::vector<std::string>{"IMOLA", "MONZA", "NUEVO", "SPA"}));
    EXPECT_EQ(cat.NombresCircuitos[2], "Nuevo");
    EXPECT_EQ(cat.NombresCircuitos[3], "Spa Francorchamps");
    EXPECT_EQ(fatales, 0);
    // No circuit at all is fatal.
    std::filesystem::remove_all(dir.path() / "Circuitos");
    // The index goes as well as the folder, so that no old entry can supply a circuit and the
    // fatal message has to come.
    std::filesystem::remove(dir.path() / IndiceCircuitos);
    std::string mensaje;
    CargarIndiceCircuitos(cat, ctx, cfg, "", [&](const std::string& m) { mensaje = m; });
    EXPECT_EQ(mensaje, TextosMenus().NoHayCircuitos);
}

// A circuit renamed since the index was written (the editor saves its
// information file) is listed by its new name, with no new count.
TEST_F(Catalogo, ACircuitRenamedAfterTheIndexIsListedByItsNewName) {
    Circuito("monza", true, "Monza");
    Circuito("spa", true, "Spa");
    CargarIndiceCircuitos(cat, ctx, cfg, "", {});
    ASSERT_EQ(cat.NombresCircuitos, (std::vector<std::string>{"Monza", "Spa"}));
    // The index's own time is the reference for the file times set below. Two writes in a row
    // could otherwise get the same time, and the test would depend on the clock.
    const auto indice = std::filesystem::last_write_time(dir.path() / IndiceCircuitos);
    Circuito("spa", true, "Spa Francorchamps");
    std::filesystem::last_write_time(dir.path() / "Circuitos/spa/Info.ini", indice + std::chrono::seconds(1));
    CargarIndiceCircuitos(cat, ctx, cfg, "", {});
    EXPECT_EQ(cat.NombresCircuitos, (std::vector<std::string>{"Monza", "Spa Francorchamps"}));
    // The first line stays at 4, 2 circuits plus 2, so it was the newer information file and not
    // the count that brought the new name in.
    EXPECT_EQ(LineasDe(IndiceCircuitos), (std::vector<std::string>{"4", "MONZA Monza", "SPA Spa Francorchamps"}));
    // An information file older than the index leaves the index believed.
    dir.write(IndiceCircuitos, "4\r\nMONZA Monza\r\nSPA Spa\r\n");
    // The index is now 5 seconds past the reference and the information file 1 second, so the
    // older name written by hand in the index wins over the one in the file.
    std::filesystem::last_write_time(dir.path() / IndiceCircuitos, indice + std::chrono::seconds(5));
    CargarIndiceCircuitos(cat, ctx, cfg, "", {});
    EXPECT_EQ(cat.NombresCircuitos, (std::vector<std::string>{"Monza", "Spa"}));
}

TEST_F(Catalogo, TheChosenCircuitShowsThirdOfThePreviews) {
    for (int i = 0; i < 10; ++i) Circuito("C" + std::to_string(i), true);
    struct Caso {
        std::string configurado, actual;
        int elegido, primero;
    };
    // The first preview is two places before the chosen circuit and wraps round the ten: 5 gives
    // 3, 0 gives 8 and 1 gives 9. Names match in upper or lower case, and the current circuit
    // serves when none is configured. A name that is not found gives -1 and starts at 0.
    const Caso casos[] = {{"c0", "", 0, 8}, {"C1", "", 1, 9}, {"C5", "", 5, 3}, {"", "c9", 9, 7}, {"nada", "", -1, 0}};
    for (const Caso& k : casos) {
        config.WriteString("Perfil", "NombreCircuito", k.configurado);
        CargarIndiceCircuitos(cat, ctx, cfg, k.actual, {});
        EXPECT_EQ(cat.CircuitoElegido, k.elegido) << k.configurado << k.actual;
        EXPECT_EQ(cat.PrimerCircuito, k.primero) << k.configurado << k.actual;
        // The same cat serves all cases, so the 0 of the last one also shows that the earlier
        // choice is cleared.
        EXPECT_EQ(cat.CircuitosElegidos.size(), k.elegido < 0 ? 0u : 1u);
    }
}

// The car index counts the files alone, without the 2 that the circuit index adds. The types come
// from the part of each name before the first hyphen.
TEST_F(Catalogo, AnIndexWithTheSameCountIsBelievedANewCountRescans) {
    Cuadro("Coches/f1-abc-def-ghi.bmp", 40, 120);
    CargarCoches(cat, ctx);
    EXPECT_EQ(cat.ListaImagenesCoches, std::vector<std::string>{"f1-abc-def-ghi.bmp"});
    // Same count: a replaced picture is not seen, and an unreadable file is not opened.
    std::filesystem::rename(dir.path() / "Coches/f1-abc-def-ghi.bmp", dir.path() / "Coches/f1-new-def-ghi.bmp");
    CargarCoches(cat, ctx);
    EXPECT_EQ(cat.ListaImagenesCoches, std::vector<std::string>{"f1-abc-def-ghi.bmp"});
    EXPECT_TRUE(avisos.textos.empty());
    // A new count rescans and writes the index again.
    Cuadro("Coches/kart-x-y-z.bmp", 40, 40);
    CargarCoches(cat, ctx);
    EXPECT_EQ(cat.ListaImagenesCoches, (std::vector<std::string>{"f1-new-def-ghi.bmp", "kart-x-y-z.bmp"}));
    EXPECT_EQ(cat.ListaTipos, (std::vector<std::string>{"f1", "kart"}));
    EXPECT_EQ(LineasDe(IndiceCoches), (std::vector<std::string>{"2", "f1-new-def-ghi.bmp", "kart-x-y-z.bmp"}));
    // A damaged index counts as 0 and a hostile line never becomes a name.
    dir.write(IndiceCoches, "2\r\n../../etc/passwd\r\nf1-a-b-c.bmp\r\n");
    CargarCoches(cat, ctx);
    EXPECT_EQ(cat.ListaImagenesCoches, std::vector<std::string>{"f1-a-b-c.bmp"});
    // A first line that is no number reads as 0, which differs from the 2 files, so the folder is
    // scanned again and both real pictures return.
    dir.write(IndiceCoches, "dos\r\nf1-a-b-c.bmp\r\n");
    CargarCoches(cat, ctx);
    EXPECT_EQ(cat.ListaImagenesCoches.size(), 2u);
}

TEST_F(Catalogo, InvalidCarsAreOfferedForDeletion) {
    struct Caso {
        const char* fichero;
        int ancho, alto;
        bool listado;
    };
    // Refused here are a height of 100 for a width of 40, squares of 35 and of 52, and a name with
    // three parts instead of four. The last row has a good size and four parts, yet it is neither
    // listed nor offered for deletion.
    const Caso casos[] = {
        {"f1-abc-def-ghi.bmp", 40, 120, true}, {"f1-a-b-c1.bmp", 40, 100, false}, {"f1-a-b-c2.bmp", 35, 35, false},
        {"f1-a-b-c3.bmp", 52, 52, false},      {"f1-ab-c.bmp", 40, 40, false},    {"f1-zvk-zvk-ranvel.bmp", 40, 40, false},
    };
    for (const Caso& k : casos) Cuadro(std::string("Coches/") + k.fichero, k.ancho, k.alto);
    dir.write("Coches/f1-roto-x-y.bmp", "no es una imagen");
    avisos.respuesta = 2;  // keep them
    CargarCoches(cat, ctx);
    EXPECT_EQ(cat.ListaImagenesCoches, std::vector<std::string>{"f1-abc-def-ghi.bmp"});
    // The unreadable file gets a message of its own. The second message counts the other four
    // refused pictures and leaves out the last row of the table.
    ASSERT_EQ(avisos.textos.size(), 2u);
    EXPECT_EQ(avisos.textos[0], "f1-roto-x-y.bmp\r" + TextosMenus().CocheIncorrecto);
    EXPECT_EQ(avisos.textos[1], "se ha encontrado 4 coches no validos\r\xBF desea borrarlos ?");
    // The count takes in the refused files too, 6 from the table and the unreadable one. If it
    // held only the listed ones, it would never match the folder and each load would scan again.
    EXPECT_EQ(LineasDe(IndiceCoches)[0], "7");
    // With the index in place the 7 would still match, the folder would not be scanned and the
    // question would not be asked again.
    std::filesystem::remove(dir.path() / IndiceCoches);
    avisos.respuesta = 1;
    CargarCoches(cat, ctx);
    for (const Caso& k : casos)
        EXPECT_EQ(Existe(std::string("Coches/") + k.fichero), k.listado || std::string(k.fichero) == "f1-zvk-zvk-ranvel.bmp")
            << k.fichero;
    EXPECT_FALSE(Existe("Coches/f1-roto-x-y.bmp"));
}

TEST_F(Catalogo, CrewsFlagsAndTheirOverlayPictures) {
    Cuadro("Mecanicos/f1-default-pemo.bmp", 32, 160);
    Cuadro("Mecanicos/f1-corto-pemo.bmp", 32, 128);
    // This name differs from the first only in case, so the test needs a file system that tells
    // them apart; elsewhere this 40 by 80 picture would replace the good one.
    Cuadro("Mecanicos/f1-Default-pemo.bmp", 40, 80);  // never offered: the program needs it
    Cuadro("Paises/es.gif", 22, 18);
    Cuadro("Paises/FR.gif", 22, 18);
    Cuadro("Paises/xx.gif", 22, 19);
    Cuadro("Graficos/Paises/ES.bmp", 16, 11);
    avisos.respuesta = 2;
    CargarMecanicos(cat, ctx);
    plat::ImageList osd;
    // An entry from an earlier load, which must be gone afterwards: the list is rebuilt, not added
    // to.
    osd.Add("viejo");
    CargarBanderas(cat, ctx, &osd);
    EXPECT_EQ(cat.ListaMecanicos, std::vector<std::string>{"f1-default-pemo.bmp"});
    // Checked after both loads, so the single message also shows that the flag of the wrong size,
    // 22 by 19, raised none.
    ASSERT_EQ(avisos.textos.size(), 1u);
    EXPECT_EQ(avisos.textos[0], "se ha encontrado 1 mecanicos no validos\r\xBF desea borrarlos ?");
    EXPECT_EQ(cat.ListaPaises, (std::vector<std::string>{"es", "fr"}));
    EXPECT_TRUE(Existe("Paises/xx.gif"));  // never deleted
    // The count of 3 includes the refused flag, and the names are stored in lower case without
    // their extension.
    EXPECT_EQ(LineasDe(IndiceBanderas), (std::vector<std::string>{"3", "es", "fr"}));
    // Only es has an overlay picture, found although its file is named in upper case. fr is still
    // a listed flag without one.
    ASSERT_EQ(osd.Count(), 1);
    EXPECT_EQ(osd.Items(0)->Name, "es");
    EXPECT_EQ(osd.Items(0)->Width(), 16);
}

// Good pictures are in place, so the empty lists come from ServidorDedicado alone. No index is
// written either, and the flags can be loaded with no overlay list.
TEST_F(Catalogo, ADedicatedServerListsNoPictures) {
    Cuadro("Coches/f1-abc-def-ghi.bmp", 40, 120);
    Cuadro("Paises/es.gif", 22, 18);
    ctx.ServidorDedicado = true;
    CargarCoches(cat, ctx);
    CargarMecanicos(cat, ctx);
    CargarBanderas(cat, ctx, nullptr);
    EXPECT_TRUE(cat.ListaImagenesCoches.empty());
    EXPECT_TRUE(cat.ListaPaises.empty());
    EXPECT_FALSE(Existe(IndiceCoches));
}

TEST_F(Catalogo, PlayersBotSetsAndBots) {
    for (const char* n : {"ana", "BEA", "carla", "dani", "eva", "fede", "gus", "hugo"})
        dir.write(std::string("Jugadores/") + n + ".ini", "[Perfil]\r\nPais=it\r\n");
    config.WriteString("Perfil", "NombreJugador", "gus");
    // The car starts with no name: the loader gives it the configured player, in upper case, and
    // the country from that player's profile.
    TCoche* c = Coche("");
    CargarJugadores(cat, ctx, cfg, *c);
    EXPECT_EQ(cat.ListaPerfilesJugadores.size(), 8u);
    EXPECT_EQ(c->Nombre, "GUS");
    EXPECT_EQ(c->Pais, "it");
    EXPECT_EQ(cat.JugadoresElegidos, std::vector<std::string>{"GUS"});
    // GUS is number 6 of 0 to 7. With six rows, 8 - 6 = 2 is the last start that leaves no row
    // empty.
    EXPECT_EQ(cat.PrimerJugador, 2);  // held so that six rows stay full

    // Nothing exists under Bots yet: the loader makes the default folder, but a category without
    // bots is not listed.
    CargarCategoriasBots(cat, ctx, cfg);
    EXPECT_TRUE(cat.ListaCategoriasBots.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Bots/F1-2008"));
    CargarBots(cat, ctx);
    EXPECT_EQ(cat.PrimerBot, -1);
    dir.write("Bots/GT/lento.ini", "");
    dir.write("Bots/F1-2008/rapido.ini", "");
    dir.write("Bots/F1-2008/veloz.ini", "");
    config.WriteString("Perfil", "CategoriaBots", "gt");
    CargarCategoriasBots(cat, ctx, cfg);
    EXPECT_EQ(cat.CategoriaBots(), "GT");
    // No category was written under this instance's key, so the gt set above does not count and
    // F1-2008 is chosen.
    cfg.SufijoInstancia = "01";  // a server instance reads its own key
    CargarCategoriasBots(cat, ctx, cfg);
    EXPECT_EQ(cat.CategoriaBots(), "F1-2008");
    cat.BotsElegidos = {"VELOZ"};
    CargarBots(cat, ctx);
    // Only the bots of the current category are listed, so lento from GT is absent. PrimerBot is
    // the place of the chosen VELOZ, and was -1 when there were no bots.
    EXPECT_EQ(cat.ListaPerfilesBots, (std::vector<std::string>{"RAPIDO", "VELOZ"}));
    EXPECT_EQ(cat.PrimerBot, 1);
}

// With no files at all each list still gets one default entry. Of the three skins written later,
// the one with Version=1 is left out; the rest are listed in lower case and the configured name
// matches in either case.
TEST_F(Catalogo, SkinsAndLanguagesFallBackToTheirDefaults) {
    CargarSkins(cat, ctx, cfg);
    CargarLenguajes(cat, ctx, cfg);
    EXPECT_EQ(cat.ListaSkins, std::vector<std::string>{"f1"});
    EXPECT_EQ(cat.ListaLenguajes, std::vector<std::string>{"espa\xF1ol"});
    dir.write("Skins/Vieja.ini", "[Datos]\r\nVersion=1\r\n");
    dir.write("Skins/Nueva.ini", "[Datos]\r\nVersion=2\r\n");
    dir.write("Skins/Otra.ini", "[Datos]\r\nVersion=2\r\n");
    config.WriteString("Configuracion", "Skin", "OTRA");
    CargarSkins(cat, ctx, cfg);
    EXPECT_EQ(cat.ListaSkins, (std::vector<std::string>{"nueva", "otra"}));
    EXPECT_EQ(cat.IndiceSkin, 1);
}

// The names are cut at the hyphens into type, make, model and author, and each chooser filters by
// the parts before its own. Repeated makes and models appear once, and the filters ignore case.
// ListaAutores holds whole file names, since these are what tells the last choices apart.
TEST_F(Catalogo, CarChoosers) {
    cat.ListaImagenesCoches = {"f1-ferrari-f2008-ana.bmp", "f1-ferrari-f2008-bea.bmp", "f1-ferrari-f60-ana.bmp",
                               "f1-mclaren-mp4-ana.bmp", "kart-tony-k1-ana.bmp"};
    ListarMarcas(cat, "F1");
    EXPECT_EQ(cat.ListaMarcas, (std::vector<std::string>{"ferrari", "mclaren"}));
    ListarModelos(cat, "f1", "Ferrari");
    EXPECT_EQ(cat.ListaModelos, (std::vector<std::string>{"f2008", "f60"}));
    ListarAutores(cat, "f1", "ferrari", "f2008");
    EXPECT_EQ(cat.ListaAutores, (std::vector<std::string>{"f1-ferrari-f2008-ana.bmp", "f1-ferrari-f2008-bea.bmp"}));
}

TEST_F(Catalogo, AILapsOfTheCircuitOnly) {
    TEntornoCircuito ec;
    ec.Base = base;
    TCircuito circuito(ec);
    circuito.Directorio = "MONZA";
    circuito.CRC = "0123456789abcdef0123456789abcdef";
    // Saves a lap in the MONZA folder with the given circuit check value. The loader compares it
    // with the circuit's CRC, so the value and not the folder decides whether a lap is listed.
    auto vuelta = [&](const std::string& fichero, const std::string& crc) {
        TDatosIA d;
        LimpiarDatosIA(d);
        d.Circuito = "MONZA";
        d.Precision = 60;
        d.Piloto = "ANA";
        d.Tiempo = 0.001;
        d.Fecha = 46000;
        d.VerificacionCircuito = crc;
        d.Trazada = {std::string(24, 'a'), std::string(24, 'b')};
        d.TrazadaBoxes = {std::string(24, 'c')};
        ASSERT_TRUE(GrabarVueltaIA("MONZA", fichero, d, base));
    };
    dir.write("Circuitos/MONZA/Info.ini", "");
    vuelta("buena", circuito.CRC);
    vuelta("otra", "ffffffffffffffffffffffffffffffff");
    dir.write("Circuitos/MONZA/rota.iab", "basura");
    // One load fills the list, chooses the lap, puts its file name in the circuit and returns the
    // labels, where the driver is in lower case and the name has no extension.
    const EtiquetasIA e = CargarFicherosIA(cat, ctx, &circuito);
    EXPECT_EQ(cat.ListaFicherosIA, std::vector<std::string>{"buena.iab"});
    EXPECT_EQ(cat.FicheroIAActual, 0);
    EXPECT_EQ(circuito.NombreIA, "buena.iab");
    EXPECT_EQ(e.Autor, "ana");
    EXPECT_EQ(e.Nombre, "buena");
    // Neither the other circuit's lap nor the unreadable one is deleted.
    EXPECT_TRUE(Existe("Circuitos/MONZA/otra.iab"));
    EXPECT_TRUE(Existe("Circuitos/MONZA/rota.iab"));
    // A circuit with no folder set gives the blank time, and the choice made by the load before
    // goes back to -1.
    TCircuito vacio(ec);
    EXPECT_EQ(CargarFicherosIA(cat, ctx, &vacio).Tiempo, "-:--.---");
    EXPECT_EQ(cat.FicheroIAActual, -1);
}

TEST_F(Catalogo, GhostLapsOfTheCircuitFolder) {
    // A save goes to the folder of the circuit named in the data. For another circuit the lap is
    // therefore saved there and then moved over the MONZA copy, leaving a file whose content and
    // folder disagree.
    auto fantasma = [&](const std::string& fichero, const std::string& circuito) {
        TDatosFantasma f;
        LimpiarDatosFantasma(f);
        f.Circuito = "MONZA";
        f.Precision = 90;
        f.Piloto = "ANA";
        f.Sesion = "Carrera";
        f.EnLinea = "N";
        f.Tiempo = 0.001;
        f.Fotogramas.push_back(std::string(24, 'a'));
        ASSERT_TRUE(GrabarVueltaFantasma(f, fichero, nullptr, base));
        if (circuito != "MONZA") {
            // A file of another circuit copied into this folder.
            f.Circuito = circuito;
            ASSERT_TRUE(GrabarVueltaFantasma(f, fichero, nullptr, base));
            std::filesystem::rename(dir.path() / ("VueltasFantasma/" + circuito + "/" + fichero + ".zip"),
                                    dir.path() / ("VueltasFantasma/MONZA/" + fichero + ".zip"));
        }
    };
    fantasma("ANA-MONZA", "MONZA");
    fantasma("BEA-MONZA", "MONZA");
    fantasma("COPIA", "SPA");
    dir.write("VueltasFantasma/MONZA/rota.zip", "basura");
    TEntornoCircuito ec;
    ec.Base = base;
    TCircuito circuito(ec);
    circuito.Directorio = "MONZA";
    circuito.NombreFantasma = "BEA-MONZA.zip";
    avisos.respuesta = 2;
    CargarVueltasFantasma(cat, ctx, "monza", &circuito);
    // COPIA is left out of the list, yet the message below counts 1: only the unreadable rota.zip
    // is offered for deletion. The choice is 1 because NombreFantasma names the second file.
    EXPECT_EQ(cat.ListaFantasmas, (std::vector<std::string>{"ANA-MONZA.zip", "BEA-MONZA.zip"}));
    EXPECT_EQ(cat.FantasmaElegido, 1);
    ASSERT_FALSE(avisos.textos.empty());
    EXPECT_EQ(avisos.textos.back(), "se ha encontrado 1 fantasmas no validos\r\xBF desea borrarlos ?");
    EXPECT_TRUE(Existe("VueltasFantasma/MONZA/rota.zip"));
    avisos.respuesta = 1;
    CargarVueltasFantasma(cat, ctx, "MONZA", nullptr);
    EXPECT_FALSE(Existe("VueltasFantasma/MONZA/rota.zip"));
    // A circuit without a ghost folder gets one made by the load.
    CargarVueltasFantasma(cat, ctx, "NUEVO", nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "VueltasFantasma/NUEVO"));
}
