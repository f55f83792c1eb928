// Car pictures between instances: one picture across, the checks on what
// comes, five tries, and only the owner's picture on the host.
#include <gtest/gtest.h>

#include "engine/comun/base64.h"
#include "platform/core/compresion.h"
#include "platform/draw/surface.h"
#include "platform/sprites/image_list.h"
#include "tests/net/juego/juego_fixture.h"

namespace juego {
namespace {

// Red is x * 7 and green y * 5, each cut to a byte, and blue is 200 throughout, so a pixel tells
// its own place and no corner is ever black.
plat::Surface Dibujo(int ancho, int alto) {
    plat::Surface s(ancho, alto, 32);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            s.SetColor(x, y, plat::MakeColor(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), 200));
    return s;
}

// The message is its type, the car's number as one coded byte, then base64 of `datos`: four digits
// of width, four of height and the compressed pixels, three bytes each.
std::string Mensaje115(int coche, const std::string& datos) {
    return C(MensajeImagen) + C(coche) + CodificarBase64(datos);
}

// The width of a car's image entry ("c" picture, "s" shadow); -1 without one.
int Ancho(const Instancia& i, const char* letra, int coche) {
    // A car may have no entry at all; -1 keeps that apart from every real width, so a before and
    // after comparison still works.
    const plat::ImageItem* item = i.s.Entorno.Imagenes->Find(NombreImagen(letra, coche));
    return item ? item->Picture().Width() : -1;
}

TEST(Imagenes, APictureGoesFromItsOwnerToAnotherInstance) {
    std::string mensaje;
    {
        // The owner lives only in this block: just the text of its answer reaches the host, so the
        // two instances share no picture.
        Instancia duenyo(false);
        duenyo.Local(4, "ANA");
        duenyo.s.Entorno.Imagenes->Find(NombreImagen("c", 4))->SetPicture(Dibujo(64, 32));
        duenyo.Recibir(1, C(MensajePedirImagen) + C(4));
        ASSERT_EQ(duenyo.canal.enviados.size(), 1u);
        mensaje = duenyo.canal.enviados[0].texto;
    }
    Instancia host(true);
    TCoche& ana = host.Remoto(4, 2, "ANA");
    // The sender has to be 2, the team the car was registered with; the host drops a picture from
    // anyone else.
    host.Recibir(2, mensaje);
    EXPECT_EQ(ana.ImagenCocheCargada, ana.ImagenCoche) << "taken as the car's own picture";
    const plat::Surface& recibida = host.s.Entorno.Imagenes->Find(NombreImagen("c", 4))->Picture();
    ASSERT_EQ(recibida.Width(), 64);
    ASSERT_EQ(recibida.Height(), 32);
    // Dibujo gives 10 * 7 = 70 and 20 * 5 = 100 here; swapped axes or colour channels would show.
    EXPECT_EQ(recibida.ColorAt(10, 20), plat::MakeColor(70, 100, 200));
}

TEST(Imagenes, BrokenPicturesAreAskedForAgainFiveTimesAtMost) {
    const plat::Surface buena = Dibujo(8, 8);
    // Black but for a red bottom left pixel. That one pixel is all that sets it apart from the
    // plain black picture taken in the next test, while Dibujo's corners differ too and pass, its
    // top left not being black.
    plat::Surface cortada(8, 8, 32);
    cortada.Fill(plat::MakeColor(0, 0, 0));
    cortada.SetColor(0, 7, plat::MakeColor(255, 0, 0));
    const std::string datos = DatosImagen(buena);
    struct Caso {
        const char* que;
        std::string mensaje;
    };
    // The eight digits are width then height: "00640064" promises 64 * 64 * 3 = 12288 bytes where
    // 30 follow, and "01282100" is 128 by 2100, or 268800 pixels.
    const Caso casos[] = {
        {"not base64", C(MensajeImagen) + C(4) + "!!!"},
        {"not a picture", Mensaje115(4, "hola")},
        {"larger than its bytes", Mensaje115(4, "00640064" + plat::Comprimir(std::string(30, 'x')))},
        {"its pixels cut", Mensaje115(4, datos.substr(0, datos.size() - 4))},
        {"a size of none", Mensaje115(4, "00000008" + plat::Comprimir(""))},
        {"a giant size", Mensaje115(4, "99999999" + plat::Comprimir(std::string(30, 'x')))},
        // Whole pictures, but none a car picture can be: each is refused
        // before its pixels are inflated.
        {"wider than any car", Mensaje115(4, "02000200" + plat::Comprimir(std::string(200u * 200u * 3u, '\x10')))},
        {"taller than a strip of frames", Mensaje115(4, "00100460" + plat::Comprimir(std::string(10u * 460u * 3u, '\x10')))},
        {"more pixels than a car picture",
         Mensaje115(4, "01282100" + plat::Comprimir(std::string(128u * 2100u * 3u, '\x10')))},
        {"4096 square, mostly zeros", Mensaje115(4, "40964096" + plat::Comprimir(std::string(1u << 22, '\0')))},
        {"empty top rows", Mensaje115(4, DatosImagen(cortada))},
    };
    for (const Caso& k : casos) {
        // A new client for each row, so the tries used up by one broken picture don't count
        // against the next.
        Instancia cliente(false);
        TCoche& ana = cliente.Remoto(4, 3, "ANA");
        const plat::ImageItem* item = cliente.s.Entorno.Imagenes->Find(NombreImagen("c", 4));
        const int ancho = item ? item->Picture().Width() : -1;
        for (int i = 1; i <= 6; ++i) cliente.Recibir(1, k.mensaje);
        EXPECT_FALSE(ana.Recursos.ImagenRecibida) << k.que;
        // Six broken pictures draw four requests: the one that came first and four asked for again
        // make the five tries, and the sixth gets no further request.
        EXPECT_EQ(cliente.canal.Controles(MensajePedirImagen), 4) << k.que;
        // Looked up again, not reused, so that an entry added or replaced by the messages would be
        // noticed.
        item = cliente.s.Entorno.Imagenes->Find(NombreImagen("c", 4));
        EXPECT_EQ(item ? item->Picture().Width() : -1, ancho) << k.que;
    }
}

TEST(Imagenes, APictureWhoseTopLeftEqualsItsBottomLeftIsTakenWhateverTheRest) {
    plat::Surface s(8, 8, 32);
    s.Fill(plat::MakeColor(0, 0, 0));
    Instancia cliente(false);
    TCoche& ana = cliente.Remoto(4, 3, "ANA");
    // Well formed data with both left corners black: equal corners are enough, even though the
    // picture is empty.
    cliente.Recibir(1, Mensaje115(4, DatosImagen(s)));
    EXPECT_EQ(ana.ImagenCocheCargada, ana.ImagenCoche);
    EXPECT_EQ(Ancho(cliente, "c", 4), 8);
}

TEST(Imagenes, TheHostTakesAPictureOnlyFromTheCarsOwner) {
    Instancia host(true);
    TCoche& ana = host.Remoto(4, 2, "ANA");
    // Team 3 sends a sound picture of a car that belongs to team 2, so only the sender can be the
    // reason for refusing it.
    host.Recibir(3, Mensaje115(4, DatosImagen(Dibujo(8, 8))));
    EXPECT_FALSE(ana.Recursos.ImagenRecibida);
    EXPECT_NE(Ancho(host, "c", 4), 8);
    // Unlike a broken picture, one from the wrong team is dropped without asking for it again.
    EXPECT_TRUE(host.canal.enviados.empty());
}

// A remote car's picture is asked of its owner by the host and of the host
// by a client; a local car's never.
TEST(Imagenes, APictureIsAskedOfItsOwnerByTheHostAndOfTheHostByAClient) {
    struct Caso {
        // The remote car belongs to team 3 in both remote rows: the host asks 3 directly, while a
        // client asks the host, team 1.
        bool servidor, local;
        int destino;  // 0: nothing sent
    } casos[] = {{true, false, 3}, {false, false, 1}, {true, true, 0}};
    for (const Caso& k : casos) {
        Instancia i(k.servidor);
        i.canal.host = 1;
        TCoche& c = k.local ? i.Local(4, "ANA") : i.Remoto(4, 3, "ANA");
        // Forgets whatever the setup sent, so the count and enviados[0] below belong to
        // SolicitarImagen alone.
        i.canal.Olvidar();
        i.p.SolicitarImagen(c);
        EXPECT_EQ(i.canal.Controles(MensajePedirImagen), k.destino ? 1 : 0) << k.servidor << k.local;
        // With a local car nothing is sent, and there would be no first message to index.
        if (k.destino) {
            EXPECT_EQ(i.canal.enviados[0].equipo, k.destino);
            EXPECT_EQ(DecodificarByte(i.canal.enviados[0].texto.back()), 4) << "the car's number";
        }
    }
}

// A picture that comes in the menus makes the car's frames and shadow at
// once; on the race screen the car shows it and is marked to be loaded in
// full when the screen is left.
TEST(Imagenes, APictureIsLoadedInFullAtOnceInTheMenusAndOnLeavingTheRaceScreen) {
    for (const bool enCarrera : {false, true}) {
        Instancia cliente(false);
        TCoche& ana = cliente.Remoto(4, 3, "ANA");
        cliente.s.EnPantallaCarrera = enCarrera;
        // Taken before the picture comes: on the race screen the shadow must still have this width
        // afterwards, while in the menus it becomes 16 like the picture.
        const int sombra = Ancho(cliente, "s", 4);
        cliente.Recibir(1, Mensaje115(4, DatosImagen(Dibujo(16, 48))));
        EXPECT_EQ(Ancho(cliente, "c", 4), 16) << enCarrera;
        EXPECT_EQ(ana.Recursos.CargaPendiente, enCarrera);
        EXPECT_EQ(Ancho(cliente, "s", 4), enCarrera ? sombra : 16);
        // The two differ while the full load is pending, which is how the race screen's half-done
        // state shows; the reload below makes them equal.
        EXPECT_EQ(ana.ImagenCocheCargada == ana.ImagenCoche, !enCarrera);
        if (enCarrera) {
            cliente.s.RecargarImagenesCoches();
            EXPECT_EQ(Ancho(cliente, "s", 4), 16);
            EXPECT_EQ(ana.ImagenCocheCargada, ana.ImagenCoche);
            EXPECT_FALSE(ana.Recursos.CargaPendiente);
            EXPECT_EQ(cliente.s.estadisticas, 1) << "the lap statistics go out after a reload";
        }
    }
}

TEST(Imagenes, APictureTooBigForAFrameIsNotSentAndTheCallerKnows) {
    Instancia duenyo(false);
    duenyo.Local(4, "ANA");
    // Noise hardly compresses, so about 400 * 400 * 3 = 480000 bytes remain, and base64 adds a
    // third. An even drawing of this size would shrink far too much to test the limit.
    plat::Surface ruido(400, 400, 32);
    uint32_t v = 1;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            // The fixed start value gives the same noise on every run; unsigned overflow simply
            // wraps. The colours come from the upper bytes because the low bits of such a
            // generator repeat after short cycles.
            v = v * 1664525u + 1013904223u;
            ruido.SetColor(x, y, plat::MakeColor(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                                                 static_cast<uint8_t>(v >> 8)));
        }
    duenyo.s.Entorno.Imagenes->Find(NombreImagen("c", 4))->SetPicture(std::move(ruido));
    // Both halves matter: the caller gets false, and no part of the picture has gone out.
    EXPECT_FALSE(duenyo.p.EnviarImagenCoche(1, 4));
    EXPECT_TRUE(duenyo.canal.enviados.empty());
}

}  // namespace
}  // namespace juego
