/*
 * Runs the loading and saving of player profiles against INI files in the fixture's directory. A
 * test sets fields and change flags on a car, saves it, and then reads the result back through a
 * second car, an IniFile or the raw text. The change flags choose which groups a save writes, and
 * the context can turn a save into a successful no-op. A save that fails returns false, and the
 * read-only case also checks the notice collected in avisos.
 */
#include "menus/perfil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/core/ini_file.h"
#include "tests/menus/coche_menus.h"

namespace fs = std::filesystem;

namespace {

// gtest builds a new fixture object for each test, so the members taken from MundoMenus, such as
// dir, ctx and avisos, are constructed anew each time.
struct Perfiles : ::testing::Test, MundoMenus {};

}  // namespace

TEST_F(Perfiles, ANewHumanReadsTheDefaults) {
    TCoche* c = Coche("Jose");
    // Cleared first, so the check for true further down proves that the load sets it.
    c->Teclado = false;
    ASSERT_TRUE(CargarPerfil(*c, ctx));
    EXPECT_EQ(c->ImagenCoche, "f1-zvk-zvk-ranvel.bmp");
    EXPECT_EQ(c->ImagenMecanicos, "f1-Default-pemo.bmp");
    EXPECT_EQ(c->Pais, "es");
    EXPECT_EQ(c->Escuderia, "ZVK Team");
    // With no file to read, the initials come from the name: "Jose" gives its first three letters
    // in capitals.
    EXPECT_EQ(c->Siglas, "JOS");
    EXPECT_EQ(c->Numero, "1");
    EXPECT_EQ(c->Neumaticos, "B");
    const TeclasConduccion& t = c->Perfil.Teclas;
    const int teclas[] = {t.TeclaAcelerar, t.TeclaFrenar, t.TeclaDerecha, t.TeclaIzquierda, t.TeclaReiniciar,
                          t.TeclaInfo,     t.TeclaBox,    t.TeclaKers,    t.TeclaDRS};
    // Same order as teclas: index 0 is accelerate with 38, index 8 is DRS with 9. Keep both lists
    // in step, since a failure prints only the index.
    const int esperadas[] = {38, 40, 39, 37, 120, 13, 32, 8, 9};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(teclas[i], esperadas[i]) << i;
    EXPECT_TRUE(c->Teclado);
    EXPECT_FALSE(c->Raton);
    EXPECT_FALSE(c->Joystick);
    const int botones[] = {c->TeclaAcelerarJoy, c->TeclaFrenarJoy, c->TeclaReiniciarJoy, c->TeclaInfoJoy,
                           c->TeclaBoxJoy,      c->TeclaKersJoy,   c->TeclaDRSJoy};
    // The buttons default to 1 to 7 in array order, accelerate being 1 and DRS 7.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(botones[i], i + 1);
    EXPECT_EQ(c->SonidosFichero[SonMotor], "Motor.wav");
    EXPECT_EQ(c->SonidosFichero[SonDerrapeLluvia], "DerrapeLluvia.wav");
    EXPECT_TRUE(c->Perfil.Trazada);
    EXPECT_TRUE(c->Perfil.PublicarSetUps);
    EXPECT_FALSE(fs::exists(dir.path() / "Jugadores"));  // reading makes no file
}

TEST_F(Perfiles, ABotReadsItsStyleAndNeverThePlayersKeys) {
    // The file mixes keys a bot uses with keys that belong to a human player: password, driving
    // key, ghost and racing line. The latter must have no effect on the car. The file name is in
    // capitals while the car is called "robo".
    dir.write("Bots/F1-2008/ROBO.ini",
              "[Perfil]\r\nSiglas=ABCDE\r\nContrasenya=0123\r\nTeclaAcelerar=65\r\nFantasma=1\r\nTrazada=1\r\n"
              "[IA]\r\nBrusco=40\r\nAgresivo=50\r\n");
    TCoche* c = Coche("robo", true);
    ASSERT_TRUE(CargarPerfil(*c, ctx));
    // Initials are cut to three characters, so ABCDE becomes ABC.
    EXPECT_EQ(c->Siglas, "ABC");
    EXPECT_EQ(c->Perfil.Contrasenya, "");
    // 38 is the default; the 65 in the file was passed over.
    EXPECT_EQ(c->Perfil.Teclas.TeclaAcelerar, 38);
    EXPECT_FALSE(c->Fantasma);
    EXPECT_FALSE(c->Perfil.Trazada);
    EXPECT_EQ(c->IA.IALimiteDerrape(), 56);
    EXPECT_EQ(c->IA.IALimitePatinaje(), 215);
    EXPECT_EQ(c->IA.IAFrenoMaximo(), 112);
    EXPECT_EQ(c->IAAgresivo, 50);
    // The [IA] group above has no keys named for defence, regularity or speed, so 35, 20 and 100
    // are what a bot gets without them.
    EXPECT_EQ(c->IADefensivo, 35);
    EXPECT_EQ(c->IA.IARegular, 20);
    EXPECT_EQ(c->IAVelocidad, 100);
}

TEST_F(Perfiles, ASavedProfileReadsBackTheSame) {
    TCoche* c = Coche("ana");
    c->Pais = "fr";
    c->Escuderia = "Bleu";
    c->ImagenCoche = "f1-a-b-c.bmp";
    c->Perfil.Teclas.TeclaAcelerar = 65;
    c->TeclaKersJoy = 12;
    c->Raton = true;
    c->SonidosFichero[SonGolpe] = "fuerte.wav";
    c->Perfil.Contrasenya = "5f4dcc3b5aa765d61d8327deb882cf99";
    c->Perfil.RegistradoWEB = true;
    DatosPerfil& p = c->Perfil;
    p.CambiosIdentidad = p.CambiosWeb = p.CambiosSonidos = p.CambiosControles = true;
    ASSERT_TRUE(GrabarPerfil(*c, ctx));
    EXPECT_FALSE(p.CambiosIdentidad);
    EXPECT_FALSE(p.CambiosControles);
    // A successful save clears the identity and controls flags, but the web and sound flags stay
    // set, so the next save writes those two groups again.
    EXPECT_TRUE(p.CambiosWeb);
    EXPECT_TRUE(p.CambiosSonidos);
    // The password digest is readable by its owner only.
    const auto permisos = fs::status(dir.path() / "Jugadores/ANA.ini").permissions();
    // The mask leaves out the owner's bits; only access for group and others is tested.
    EXPECT_EQ(permisos & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    // A different car, number 2, so the values can only come from the file. "ana" and "ANA" lead
    // to the same ANA.ini.
    TCoche* d = Coche("ANA", false, true, 2);
    ASSERT_TRUE(CargarPerfil(*d, ctx));
    EXPECT_EQ(d->Pais, "fr");
    EXPECT_EQ(d->Escuderia, "Bleu");
    EXPECT_EQ(d->ImagenCoche, "f1-a-b-c.bmp");
    EXPECT_EQ(d->Perfil.Teclas.TeclaAcelerar, 65);
    EXPECT_EQ(d->TeclaKersJoy, 12);
    EXPECT_TRUE(d->Raton);
    EXPECT_EQ(d->SonidosFichero[SonGolpe], "fuerte.wav");
    EXPECT_EQ(d->Perfil.Contrasenya, "5f4dcc3b5aa765d61d8327deb882cf99");
    EXPECT_TRUE(d->Perfil.RegistradoWEB);
}

TEST_F(Perfiles, TheWebAndSoundGroupsAreWrittenAgainTheOthersOnlyWhenChanged) {
    TCoche* c = Coche("ana");
    c->Perfil.CambiosIdentidad = c->Perfil.CambiosWeb = true;
    // This save clears the identity flag and leaves the web flag set, which is the state the
    // second save starts from.
    ASSERT_TRUE(GrabarPerfil(*c, ctx));
    // Hand edits of both groups; the next save rewrites the web keys only.
    plat::IniFile ini(dir.path() / "Jugadores/ANA.ini");
    ini.WriteString("Perfil", "Pais", "it");
    ini.WriteString("Perfil", "RegistradoWEB", "1");
    ASSERT_TRUE(ini.UpdateFile());
    ASSERT_TRUE(GrabarPerfil(*c, ctx));
    plat::IniFile leido(dir.path() / "Jugadores/ANA.ini");
    // The edited country survives because no identity change was pending. RegistradoWEB returns to
    // 0, the value held by the car.
    EXPECT_EQ(leido.ReadString("Perfil", "Pais", ""), "it");
    EXPECT_EQ(leido.ReadString("Perfil", "RegistradoWEB", ""), "0");
}

TEST_F(Perfiles, GuardsWriteNothingAndSucceed) {
    dir.write("Jugadores/ANA.ini", "[Perfil]\r\nPais=it\r\n");
    const std::string antes = Leer("Jugadores/ANA.ini");
    // Each case trips exactly one guard while its other fields would allow a write, so a failure
    // points at the guard named in que.
    struct Caso {
        const char* que;
        std::string nombre;
        bool local, carrera, ia;
    };
    const Caso casos[] = {
        {"race screen", "ANA", true, true, false},
        {"empty name", "", true, false, false},
        {"driven elsewhere", "ANA", false, false, false},
        {"AI lap recording", "ANA", true, false, true},
    };
    for (const Caso& k : casos) {
        TCoche* c = Coche(k.nombre, false, k.local);
        c->Pais = "de";
        // A pending change and a country that differs from the file: if a guard let the save
        // through, the text compared below would change.
        c->Perfil.CambiosIdentidad = true;
        ContextoMenus x = ctx;
        x.PaginaCarrera = k.carrera;
        x.GrabandoIA = k.ia;
        // A guarded save counts as success, unlike one that tries to write and cannot, which
        // returns false.
        EXPECT_TRUE(GrabarPerfil(*c, x)) << k.que;
        EXPECT_TRUE(GrabarImagenesPerfil(*c, x)) << k.que;
        EXPECT_TRUE(GrabarPerfilGuardado(*c, 1, x)) << k.que;
        EXPECT_EQ(Leer("Jugadores/ANA.ini"), antes) << k.que;
    }
    // For a bot not even the folder is created.
    TCoche* bot = Coche("ANA", true);
    EXPECT_TRUE(GrabarPerfilGuardado(*bot, 2, ctx));
    EXPECT_FALSE(fs::exists(dir.path() / "Bots"));
}

TEST_F(Perfiles, SavedSlotsAndPicturesWriteTheirOwnKeysOnly) {
    TCoche* c = Coche("ana");
    c->Pais = "pt";
    c->ImagenCoche = "f1-x-y-z.bmp";
    // The array counts from 0 and the slots from 1: slot 3 is Guardadas[2], and its number ends
    // each key, as in Pais3=br.
    c->Perfil.Guardadas[2] = {"br", "BRA", "7", "Verde", "M", "f1-q-r-s.bmp", "lluvia", "f1-m-n-o.bmp"};
    ASSERT_TRUE(GrabarPerfilGuardado(*c, 3, ctx));
    ASSERT_TRUE(GrabarImagenesPerfil(*c, ctx));
    plat::IniFile ini(dir.path() / "Jugadores/ANA.ini");
    // The exact list, in file order, shows the eight slot keys from the first save, then the two
    // picture keys from the second. A plain Pais would mean that a writer touched the identity
    // group.
    EXPECT_EQ(ini.ReadSection("Perfil"),
              (std::vector<std::string>{"Pais3", "Siglas3", "Numero3", "Escuderia3", "Neumaticos3", "ImagenCoche3",
                                        "NombrePerfil3", "ImagenMecanicos3", "ImagenCoche", "ImagenMecanicos"}));
    TCoche* d = Coche("ana", false, true, 2);
    ASSERT_TRUE(CargarPerfil(*d, ctx));
    EXPECT_EQ(d->Perfil.Guardadas[2].NombrePerfil, "lluvia");
    EXPECT_EQ(d->Pais, "es");  // the identity group was not written
}

TEST_F(Perfiles, HostileOrDamagedProfilesGiveDefaults) {
    // The length is passed because the text starts with a zero byte, where a plain C string would
    // end. The rest has a section without its closing bracket, a key without a value and a value
    // without a key.
    dir.write("Jugadores/ROTO.ini", std::string("\x00\xFF[Perfil\r\nPais\r\n=x\r\nTeclaAcelerar=abc\r\n", 36));
    TCoche* roto = Coche("roto");
    EXPECT_TRUE(CargarPerfil(*roto, ctx));
    EXPECT_EQ(roto->Perfil.Teclas.TeclaAcelerar, 38);
    EXPECT_EQ(roto->Pais, "es");
    for (const char* nombre : {"../Brakkon", "a/b", ".."}) {
        TCoche* c = Coche(nombre);
        // A name with a separator or ".." yields an empty path. Loading then succeeds with the
        // defaults, while saving fails because there is no file to write to.
        EXPECT_EQ(RutaPerfil(*c, ctx), "") << nombre;
        EXPECT_TRUE(CargarPerfil(*c, ctx)) << nombre;
        EXPECT_EQ(c->ImagenCoche, "f1-zvk-zvk-ranvel.bmp");
        c->Perfil.CambiosIdentidad = true;
        EXPECT_FALSE(GrabarPerfil(*c, ctx)) << nombre;
    }
    // "../Brakkon" taken from the Jugadores folder would land here.
    EXPECT_FALSE(fs::exists(dir.path() / "Brakkon.ini"));
}

// A profile the user made read-only is neither made writable nor written:
// every writer fails and leaves the file as it was; the first says so, with
// the file and why, and the others do not say it again until a save works.
TEST_F(Perfiles, AReadOnlyProfileIsNotWrittenAndSaysSoOnce) {
    dir.write("Jugadores/ANA.ini", "[Perfil]\r\nPais=it\r\n");
    const fs::path fichero = dir.path() / "Jugadores/ANA.ini";
    const auto soloLectura = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    TCoche* c = Coche("ana");
    c->Pais = "de";
    // The profile writer goes first, so it is the one that gives the notice. Its lambda uses the
    // comma operator to set the change flag before saving.
    const struct {
        const char* que;
        std::function<bool()> grabar;
    } escritores[] = {
        {"profile", [&] { return c->Perfil.CambiosIdentidad = true, GrabarPerfil(*c, ctx); }},
        {"pictures", [&] { return GrabarImagenesPerfil(*c, ctx); }},
        {"saved slot", [&] { return GrabarPerfilGuardado(*c, 2, ctx); }},
    };
    const std::string aviso = "error guardando datos en el perfil del jugador.\r\r" + fichero.string() +
                              ": Permission denied";
    // Cleared once, before the loop: a single entry after three failures proves that the later
    // ones kept quiet.
    avisos.textos.clear();
    for (const auto& e : escritores) {
        // Set again for each writer, so a change of mode by one cannot help the next.
        fs::permissions(fichero, soloLectura, fs::perm_options::replace);
        EXPECT_FALSE(e.grabar()) << e.que;
        EXPECT_EQ(fs::status(fichero).permissions() & fs::perms::all, soloLectura) << e.que;
        EXPECT_EQ(Leer("Jugadores/ANA.ini"), "[Perfil]\r\nPais=it\r\n") << e.que;
    }
    EXPECT_EQ(avisos.textos, std::vector<std::string>{aviso});
    // Writable again, it is written (and kept private).
    fs::permissions(fichero, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    c->Perfil.CambiosIdentidad = true;
    // This success also arms the notice again, which the last part needs.
    EXPECT_TRUE(GrabarPerfil(*c, ctx));
    EXPECT_EQ(plat::IniFile(fichero).ReadString("Perfil", "Pais", ""), "de");
    // Read-only once more: the next failure is told again.
    fs::permissions(fichero, soloLectura, fs::perm_options::replace);
    avisos.textos.clear();
    // The pictures writer was silent in the loop and speaks now, so the memory of having told is
    // shared by the writers, not kept for each.
    EXPECT_FALSE(GrabarImagenesPerfil(*c, ctx));
    EXPECT_EQ(avisos.textos, std::vector<std::string>{aviso});
}
