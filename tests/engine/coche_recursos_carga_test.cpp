// Loading a car's pictures, flag and sounds with the menus' settings: the
// race-page templates, the picture request of a remote car, the shadow, the
// sound slots with their fallbacks and volumes.
#include <gtest/gtest.h>

#include <map>

#include "engine/coche/recursos_coche.h"
#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/sprites/image_list.h"
#include "tests/engine/coche_fixture.h"
#include "tests/support/support.h"

namespace {

// Answers the loader's questions from fixed values and records its requests by car number, so a
// test can check how many were made and in which order. A test flips `carrera` to move between the
// race screen and the menus.
class ServiciosPrueba : public ServiciosRecursos {
public:
    bool PaginaCarrera() const override { return carrera; }
    // Two countries have an index; every other name gives -1. "xx" is the one an unusable country
    // name ends up with in the flag test.
    int IndiceBandera(const std::string& p) const override { return p == "es" ? 4 : p == "xx" ? 9 : -1; }
    void PedirImagen(TCoche& c) override { peticiones.push_back(c.IDCoche); }
    void AnotarJugador(TCoche& c) override { anotados.push_back(c.IDCoche); }
    void SalirConError(const std::string& t) override { fatales.push_back(t); }
    bool carrera = false;
    std::vector<int> peticiones, anotados;
    std::vector<std::string> fatales;
};

// Plays nothing and keeps the last call per slot, so a second load overwrites what the first one
// noted.
class SonidosAnotados : public SonidosCoche {
public:
    void Cargar(int slot, const std::string&, const std::string& f, bool, int maximo) override {
        ficheros[slot] = f;
        maximos[slot] = maximo;
    }
    // The "=" prefix marks a shared sound, so "=MotorRemotos" cannot be mistaken for a file loaded
    // by path. No maximum is noted here, only in Cargar.
    void Compartir(int slot, const std::string&, const std::string& cue, bool, int) override { ficheros[slot] = "=" + cue; }
    void Volumen(int slot, int v) override { volumenes[slot] = v; }
    std::map<int, std::string> ficheros;
    std::map<int, int> volumenes, maximos;
};

// A temporary folder stands in for the program's own. Members are destroyed in reverse order, so
// `base` goes before the directory it points to.
struct Carga : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<plat::ScopedBase> base;
    plat::ImageList imagenes;
    MundoCoche m;
    ServiciosPrueba servicios;
    // Not owned: it follows the sounds made last, so building a second car leaves it pointing at
    // that car's.
    SonidosAnotados* sonidos = nullptr;

    // The services, the image list and the sound factory must be in place before a car is made,
    // because the constructor already runs a load.
    void SetUp() override {
        base = std::make_unique<plat::ScopedBase>(dir.path());
        m.entorno.Imagenes = &imagenes;
        m.entorno.Recursos = &servicios;
        m.entorno.CrearSonidos = [this] {
            auto s = std::make_unique<SonidosAnotados>();
            sonidos = s.get();
            return s;
        };
        Cuadro("Coches/f1-zvk-zvk-ranvel.bmp", 24, 72, 0x0000FF);
        // Its 40 pixels differ from the 24 of the other car and the 30 of the race templates, so a
        // car's width tells which picture it got.
        Cuadro("Coches/f1-a-b-c.bmp", 40, 120, 0x0000FF);
        Cuadro("Mecanicos/f1-Default-pemo.bmp", 16, 80, 0);
        // Each of the 15 slots gets an empty default file, which is what a slot falls back to when
        // its chosen sound is not there.
        for (int i = 0; i < 15; ++i) {
            const RanuraSonido& r = RanurasSonido[i];
            dir.write(std::string(r.Carpeta) + "/" + r.Nombre + ".wav", "");
        }
        dir.write("Sonidos/MotorRemotos.wav", "");
    }
    // A picture with a transparent bottom-left corner and a body of `color`.
    void Cuadro(const std::string& rel, int ancho, int alto, plat::Color color) {
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        plat::Surface s(ancho, alto);
        s.Fill(color);
        // The loader takes this corner as the transparent colour; white never occurs in the bodies
        // the tests paint.
        s.SetColor(0, alto - 1, 0xFFFFFF);
        ASSERT_TRUE(plat::SaveBmp(s, (dir.path() / rel).string()));
    }
    // Building the car counts as its first load: any request or replay entry it causes is recorded
    // before the test calls CargarRecursos.
    TCoche* Coche(int id, const std::string& imagen, bool local, bool bot = false) {
        return new TCoche(m.motor, m.entorno, static_cast<int16_t>(id), 0, "X", imagen, "", local, bot, 0, 0);
    }
};

}  // namespace

// 95 x 80 is 7600, less 10000 gives -2400. Out of range settings are held to the ends: 150 x 100
// would give 5000 and yields 0, -5 x 50 would give -10250 and yields -10000.
TEST(VolumenCentesimas, CategoryTimesGeneralLessTenThousand) {
    const int casos[][3] = {{100, 100, 0}, {95, 80, -2400}, {0, 100, -10000}, {80, 0, -10000}, {150, 100, 0}, {-5, 50, -10000}};
    for (const auto& k : casos) EXPECT_EQ(VolumenCentesimas(k[0], k[1]), k[2]) << k[0] << " x " << k[1];
}

TEST_F(Carga, ACarMadeOnTheRaceScreenUsesTheTemplatesAndWaitsForAFullLoad) {
    plat::Surface plantilla(30, 90);
    for (const char* n : {"c00", "ca00", "s00", "m00"}) imagenes.Add(n).SetPicture(plantilla.Clone());
    // The 30 x 90 template holds three square frames, and the car takes its Width from the frame
    // size.
    imagenes.Find("c00")->PatternWidth = imagenes.Find("c00")->PatternHeight = 30;
    servicios.carrera = true;
    TCoche* c = Coche(7, "f1-a-b-c.bmp", false);
    EXPECT_TRUE(c->Recursos.CargaPendiente);
    EXPECT_EQ(imagenes.Find("c07")->Picture().Width(), 30);  // the template, not the 40-pixel file
    EXPECT_EQ(c->Width, 30);
    EXPECT_EQ(c->Sombra->Image, imagenes.Find("s00"));
    EXPECT_EQ(c->Mecanicos->Image, imagenes.Find("m00"));
    EXPECT_TRUE(servicios.peticiones.empty());
    c->SonidosFichero[SonMotor] = "Motor.wav";
    c->CargarRecursos();
    EXPECT_EQ(sonidos->ficheros[SonMotor], "=MotorRemotos");  // even though its own engine file exists
    // Leaving the race screen loads it in full.
    servicios.carrera = false;
    // The same call now does the full load: it clears the pending mark, swaps the template for the
    // 40-pixel file and gives the car its own shadow s07 in place of the shared s00.
    c->CargarRecursos();
    EXPECT_FALSE(c->Recursos.CargaPendiente);
    EXPECT_EQ(c->Width, 40);
    EXPECT_EQ(c->Sombra->Image, imagenes.Find("s07"));
    EXPECT_EQ(sonidos->ficheros[SonMotor], "Sonidos/Motor/Motor.wav");
}

TEST_F(Carga, ARemoteCarLackingItsPictureAsksItsOwnerOncePerLoad) {
    TCoche* remoto = Coche(5, "f1-no-esta-aqui.bmp", false);
    // One request from the load inside the constructor; the explicit load below adds the second.
    EXPECT_EQ(servicios.peticiones, std::vector<int>{5});
    EXPECT_TRUE(remoto->Recursos.EsperandoImagen);
    remoto->CargarRecursos();
    EXPECT_EQ(servicios.peticiones, (std::vector<int>{5, 5}));
    // The picture arrives over the network: no file is looked for.
    remoto->Recursos.ImagenRecibida = true;
    remoto->CargarRecursos();
    EXPECT_EQ(servicios.peticiones.size(), 2u);
    // The name counts as loaded although no such file exists, and the received mark is used up, so
    // a later load starts afresh.
    EXPECT_EQ(remoto->ImagenCocheCargada, "f1-no-esta-aqui.bmp");
    EXPECT_FALSE(remoto->Recursos.ImagenRecibida);
    // A local car lacking its picture has no other owner to ask, so neither of its two loads adds
    // a request.
    TCoche* local = Coche(6, "f1-no-esta-aqui.bmp", true);
    local->CargarRecursos();
    EXPECT_EQ(servicios.peticiones.size(), 2u);
}

TEST_F(Carga, ShadowColourAndTranslucency) {
    // The settings come before the cars because the shadows are coloured during construction.
    servicios.Ajustes.ColorSombra = 0x202020;
    servicios.Ajustes.Alpha = true;
    servicios.Ajustes.HumoTransparente = true;
    servicios.Ajustes.VerFisica1 = true;
    TCoche* humano = Coche(1, "f1-a-b-c.bmp", true);
    TCoche* bot = Coche(2, "f1-a-b-c.bmp", true, true);
    TCoche* remoto = Coche(3, "f1-a-b-c.bmp", false);
    const plat::Surface& s1 = imagenes.Find("s01")->Picture();
    EXPECT_EQ(s1.ColorAt(10, 10), 0x202020u);
    EXPECT_EQ(s1.ColorAt(0, 119), 0xFFFFFFu);  // the transparent corner stays
    // With the physics view on, a bot's shadow is painted in this fixed colour and ColorSombra is
    // not used.
    EXPECT_EQ(imagenes.Find("s02")->Picture().ColorAt(10, 10), 0x008000u);
    EXPECT_EQ(humano->Sombra->Alpha, 64);
    EXPECT_EQ(bot->Sombra->Alpha, 255);     // the physics view shows bots' shadows opaque
    EXPECT_EQ(remoto->Sombra->Alpha, 255);  // translucent smoke is for local cars only
    // The human's car is drawn at a different depth from the bot's, 11 against 10.
    EXPECT_EQ(humano->Z, 11);
    EXPECT_EQ(bot->Z, 10);
    EXPECT_EQ(humano->Sombra->X, humano->X - 2);
    EXPECT_EQ(humano->TerrenoRuedas[3]->Alpha, 70);
    EXPECT_EQ(remoto->TerrenoRuedas[3]->Alpha, 255);
    // The 8-bit copy keeps 3 bits of red.
    EXPECT_EQ(imagenes.Find("ca01")->Picture().ColorAt(10, 10), 0x0000FFu);
}

TEST_F(Carga, SoundSlotsFallBackToTheirDefaultsAndTakeTheirVolumes) {
    servicios.Ajustes.Volumenes.General = 80;
    dir.write("Sonidos/Golpe/Fuerte.wav", "");
    m.entorno.Recursos = &servicios;
    TCoche* c = Coche(1, "f1-a-b-c.bmp", true);
    // Three cases: a file that exists is used, while a missing one and a name that climbs out of
    // the slot's folder both end at the default.
    c->SonidosFichero[SonGolpe] = "Fuerte.wav";
    c->SonidosFichero[SonPiano] = "borrado.wav";
    c->SonidosFichero[SonBarro] = "../../etc/passwd";
    c->CargarRecursos();
    EXPECT_EQ(sonidos->ficheros[SonGolpe], "Sonidos/Golpe/Fuerte.wav");
    EXPECT_EQ(sonidos->ficheros[SonPiano], "Sonidos/Piano.wav");
    EXPECT_EQ(sonidos->ficheros[SonBarro], "Sonidos/Barro.wav");
    EXPECT_EQ(sonidos->ficheros.size(), 15u);
    EXPECT_EQ(sonidos->maximos[SonMotor], 99);
    EXPECT_EQ(sonidos->maximos[SonBolardo], 25);
    // 6400 - 10000 = -3600, the engine category standing at 80.
    EXPECT_EQ(sonidos->volumenes[SonMotor], 80 * 80 - 10000);
    EXPECT_EQ(sonidos->volumenes[SonLluvia], 95 * 80 - 10000);   // -2400
    EXPECT_EQ(sonidos->volumenes[SonSubirMarcha], 83 * 80 - 10000);
    EXPECT_EQ(sonidos->volumenes[SonBolardo], 80 * 80 - 10000);
    // Falling back to a default is not an error; no message has been raised so far.
    EXPECT_TRUE(servicios.fatales.empty());
    // Only a missing default file ends the program.
    std::filesystem::remove(dir.path() / "Sonidos/Piano.wav");
    c->CargarRecursos();
    EXPECT_EQ(servicios.fatales, std::vector<std::string>{"No se encuentra el fichero ..\\Sonidos\\Piano.wav"});
    // A remote car has its engine only, at the remote-engine volume.
    TCoche* remoto = Coche(2, "f1-a-b-c.bmp", false);
    EXPECT_EQ(sonidos->ficheros[SonMotor], "=MotorRemotos");  // no engine named yet
    remoto->SonidosFichero[SonMotor] = "Motor.wav";
    remoto->CargarRecursos();
    // Of the 15 slots a remote car fills only the engine, now from its own file instead of the
    // shared one.
    EXPECT_EQ(sonidos->ficheros.size(), 1u);
    EXPECT_EQ(sonidos->ficheros[SonMotor], "Sonidos/Motor/Motor.wav");
    EXPECT_EQ(sonidos->volumenes[SonMotor], 80 * 80 - 10000);
}

TEST_F(Carga, FlagAndReplayEntry) {
    // Cuadro writes BMP data whatever the extension, so these .gif files hold bitmaps. Their
    // different colours show which flag was loaded.
    Cuadro("Paises/es.gif", 22, 18, 0x00FF00);
    Cuadro("Paises/xx.gif", 22, 18, 0xFF0000);
    // Set before the car is made, so that the constructor's load is entered too.
    m.opciones.Repeticion = true;
    TCoche* c = Coche(3, "f1-a-b-c.bmp", false);
    c->Pais = "es";
    c->CargarRecursos();
    EXPECT_EQ(c->Recursos.ImagenBandera.Width(), 20);
    EXPECT_EQ(c->Recursos.ImagenBandera.ColorAt(10, 10), 0x00FF00u);
    EXPECT_EQ(c->IndicePais, 4);
    // A country name with a path in it gets the "xx" flag and its index 9, even though es.gif
    // exists.
    c->Pais = "../es";
    c->CargarRecursos();
    EXPECT_EQ(c->Recursos.ImagenBandera.ColorAt(10, 10), 0xFF0000u);
    EXPECT_EQ(c->IndicePais, 9);
    // One entry for the constructor and one for each of the two explicit loads.
    EXPECT_EQ(servicios.anotados, (std::vector<int>{3, 3, 3}));
    Coche(0, "f1-a-b-c.bmp", true);  // the profile car is never entered
    EXPECT_EQ(servicios.anotados.size(), 3u);
}
