/*
 * Checks which pictures a TCoche loads from disk and what it derives from them: size, half width,
 * steering frames, and the fallback when a name cannot be used. The fixture writes small bitmaps
 * into a temporary folder, makes that folder the base for paths and gives the world an image list.
 * Cars built afterwards load into the list under names made from their id, and the tests compare
 * the car's fields with those entries, also after greying and after switching to the translucent
 * picture.
 */
#include <gtest/gtest.h>

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/sprites/image_list.h"
#include "tests/engine/coche_fixture.h"
#include "tests/support/support.h"

namespace {

struct Recursos : ::testing::Test {
    // Members are destroyed from last to first, so the world goes before the image list it points
    // to, and the path base is dropped before its folder.
    testsupport::TempDir dir;
    std::unique_ptr<plat::ScopedBase> base;
    plat::ImageList imagenes;
    MundoCoche m;

    // The default car and crew pictures must exist before a car is built, as the constructor
    // already loads its pictures and falls back to these two.
    void SetUp() override {
        base = std::make_unique<plat::ScopedBase>(dir.path());
        m.entorno.Imagenes = &imagenes;
        Cuadro("Coches/f1-zvk-zvk-ranvel.bmp", 24, 24 * 3);
        // 480 rows of 32 make 15 squares, three for each of five steering positions, which gives
        // (5 - 1) / 2 = 2.
        Cuadro("Coches/moto-roja.bmp", 32, 32 * 3 * 5);  // two steering frames each side
        Cuadro("Mecanicos/f1-Default-pemo.bmp", 16, 16);
    }
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper:
    // the test is marked as failed but the caller goes on.
    void Cuadro(const std::string& rel, int ancho, int alto) {
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        ASSERT_TRUE(plat::SaveBmp(plat::Surface(ancho, alto), (dir.path() / rel).string()));
    }
    TCoche* Coche(int id, const std::string& imagen, bool local) {
        return new TCoche(m.motor, m.entorno, static_cast<int16_t>(id), static_cast<int16_t>(0), "X", imagen,
                          "nada.bmp", local, false, static_cast<int16_t>(0), static_cast<int16_t>(0));
    }
};

}  // namespace

TEST_F(Recursos, ARemoteMotorbikeGetsItsSteeringFramesAndHalfWidth) {
    TCoche* c = Coche(7, "moto-roja.bmp", false);
    for (const char* e : {"c07", "ca07", "s07", "m07"}) EXPECT_NE(imagenes.Find(e), nullptr) << e;
    EXPECT_EQ(c->Image, imagenes.Find("c07"));
    EXPECT_EQ(imagenes.Find("c07")->PatternWidth, 32);
    EXPECT_EQ(c->Width, 32);
    EXPECT_EQ(c->MitadImagen, 16);
    EXPECT_EQ(c->DesplazamientoFotograma, 2);
    EXPECT_EQ(c->MaxDireccion, 2);
    EXPECT_TRUE(c->EsMoto);
    EXPECT_EQ(c->ImagenMecanicos, "f1-Default-pemo.bmp");  // the crew picture was missing
    EXPECT_EQ(c->Sombra->Image, imagenes.Find("s07"));
}

TEST_F(Recursos, ALocalCarHasNoSteeringFramesUnlessMotorbikesAreAllowed) {
    TCoche* c = Coche(2, "moto-roja.bmp", true);
    EXPECT_EQ(c->MaxDireccion, 0);
    EXPECT_FALSE(c->EsMoto);
    // The option counts while loading, so the car has to load again to pick it up.
    m.opciones.PermitirMotos = true;
    c->CargarRecursos();
    EXPECT_EQ(c->MaxDireccion, 2);
}

TEST_F(Recursos, MissingOrUnsafePictureNamesFallBackToTheDefaultCar) {
    struct Caso {
        const char* imagen;
        bool local;
        const char* cargada;
    };
    // The third name leads back to a real bitmap 32 wide; if it were followed, Width would be 32
    // and not 24. The first case keeps the name it asked for although its size comes from the
    // default car.
    const Caso casos[] = {
        {"no-existe.bmp", true, "no-existe.bmp"},           // a local driver is not asked again
        {"no-existe.bmp", false, "f1-zvk-zvk-ranvel.bmp"},  // a remote car waits for its owner's picture
        {"../Coches/moto-roja.bmp", false, "f1-zvk-zvk-ranvel.bmp"},
        {"/etc/passwd", false, "f1-zvk-zvk-ranvel.bmp"},
    };
    int id = 10;
    for (const Caso& k : casos) {
        TCoche* c = Coche(id++, k.imagen, k.local);
        EXPECT_EQ(c->ImagenCocheCargada, k.cargada) << k.imagen;
        EXPECT_EQ(c->Width, 24) << k.imagen;
        EXPECT_FALSE(c->EsMoto);
    }
}

TEST_F(Recursos, AnOutCarsPicturesTurnGreyAndTheDrawnOneFollows) {
    // A red car on a blue background: both colours must become their grey.
    plat::Surface rojo(24, 24 * 3);
    rojo.Fill(plat::MakeColor(0, 0, 240));
    rojo.FillRect({4, 4, 16, 16}, plat::MakeColor(240, 30, 0));
    ASSERT_TRUE(plat::SaveBmp(rojo, (dir.path() / "Coches/rojo.bmp").string()));
    TCoche* c = Coche(8, "rojo.bmp", false);
    ASSERT_NE(imagenes.Find("c08"), nullptr);
    c->ImagenEnGris();
    for (const char* n : {"c08", "ca08"}) {
        const plat::Surface& p = imagenes.Find(n)->Picture();
        // One point lies in the red square and one in the background near the bottom of the 72
        // rows, so a conversion that stops early or skips a colour is noticed.
        for (auto [x, y] : {std::pair{10, 10}, std::pair{0, 70}}) {
            const plat::Color col = p.ColorAt(x, y);
            EXPECT_EQ(plat::RedOf(col), plat::GreenOf(col)) << n << " " << x;
            EXPECT_EQ(plat::GreenOf(col), plat::BlueOf(col)) << n << " " << x;
        }
    }
    // Grey is the plain mean of the three channels: (240 + 30 + 0) / 3 = 90.
    EXPECT_EQ(plat::RedOf(imagenes.Find("c08")->Picture().ColorAt(10, 10)), (240 + 30) / 3);
    EXPECT_EQ(c->Image, imagenes.Find("c08"));
    // Another car's pictures keep their colours.
    Coche(9, "rojo.bmp", false);
    EXPECT_NE(plat::RedOf(imagenes.Find("c09")->Picture().ColorAt(10, 10)),
              plat::BlueOf(imagenes.Find("c09")->Picture().ColorAt(10, 10)));
}

TEST_F(Recursos, ATranslucentCarUsesItsSeeThroughPictureExceptWhereNothingIsDrawn) {
    struct Caso {
        const char* que;
        bool translucido, dedicado;
        int alpha;
        const char* imagen;
    };
    const Caso casos[] = {
        {"translucent", true, false, 77, "ca05"},
        {"opaque", false, false, 255, "c05"},
        {"dedicated server: left as it was", true, true, 255, "c05"},
    };
    for (const Caso& k : casos) {
        m.opciones.AlphaLAG = 77;
        m.opciones.ServidorDedicado = k.dedicado;
        TCoche* c = Coche(5, "f1-zvk-zvk-ranvel.bmp", false);
        // Both start from known values, so the dedicated server case can tell that neither was
        // touched.
        c->Alpha = 255;
        c->Image = imagenes.Find("c05");
        c->DibujarTranslucido(k.translucido);
        EXPECT_EQ(c->Alpha, k.alpha) << k.que;
        EXPECT_EQ(c->Image, imagenes.Find(k.imagen)) << k.que;
        c->Dead();
    }
}

TEST(RecursosSinImagenes, ACarWithoutAnImageListIsA32PixelSquare) {
    MundoCoche m;
    TCoche* c = m.Crear(3);
    EXPECT_EQ(c->Width, 32);
    EXPECT_EQ(c->MitadImagen, 16);
    EXPECT_EQ(c->Image, nullptr);
    EXPECT_EQ(c->ImagenActual, "c03");
}
