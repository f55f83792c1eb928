// Furniture made from a circuit folder's Info.ini, and taken away when the
// next circuit loads.
#include "engine/sprites/mobiliario_carga.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/picture_budget.h"

#include "engine/sprites/mobiliario.h"
#include "tests/engine/circuito_carpeta.h"
#include "tests/platform/draw/bmp_prueba.h"
#include "tests/engine/mundo_sprites.h"

namespace {

// The marshal pictures of the main image list: eight facings across, and
// 8, 2 or 6 rows of frames.
void PonerImagenesComisarios(plat::ImageList& lista) {
    for (const char* n : {"ComisarioCuadros", "ComisarioAmarillo", "ComisarioVerde", "ComisarioAzul", "ComisarioNegro",
                          "ComisarioRojo", "PantallaAmarilla", "PantallaVerde", "PantallaAzul", "PantallaNegra",
                          "PantallaRoja", "PantallaCuadros"}) {
        const std::string nombre = n;
        const int filas = nombre.starts_with("Comisario") ? 8 : nombre == "PantallaCuadros" ? 6 : 2;
        plat::ImageItem& item = lista.Add(nombre);
        item.SetPicture(plat::Surface(8 * 6, filas * 10));
        item.PatternWidth = 6;
        item.PatternHeight = 10;
    }
}

class CargaMuebles : public ::testing::Test, protected MundoSprites {
protected:
    CargaMuebles() : servicios(destino) {
        entorno.Imagenes = &imagenes;
        destino.Motor = &motor;
        destino.ImagenesCircuito = &imagenesCircuito;
        destino.Entorno = &entorno;
        servicios.Destino = destino;
        f.entorno.Servicios = &servicios;
        PonerImagenesComisarios(imagenes);
    }
    std::unique_ptr<TCircuito> Cargar(const std::string& info, const std::string& carpeta = "Pista") {
        f.Imagen(16, 12, "Circuito.jpg", carpeta);
        f.Escribir("Info.ini", info, carpeta);
        return f.Cargar(carpeta);
    }
    template <class T>
    std::vector<T*> Vivos() {
        std::vector<T*> v;
        for (T* s : motor.SpritesOf<T>())
            if (!s->IsDead()) v.push_back(s);
        return v;
    }

    CarpetaCircuito f;
    plat::ImageList imagenes;
    plat::ImageList imagenesCircuito;
    TDestinoMuebles destino;
    TServiciosMuebles servicios;
};

TEST_F(CargaMuebles, MarshalsMakeOneSpritePerFlagAndOneEntryEach) {
    auto c = Cargar(
        "[Comisario00]\r\nX=100\r\nY=200\r\nDireccion=2\r\n"
        "[Comisario01]\r\nX=300\r\nY=400\r\nConBandera=0\r\nDireccion=5\r\n"
        "[Comisario02]\r\n"
        "[Comisario04]\r\nX=1\r\n");
    const std::vector<TSpriteComisario*> s = Vivos<TSpriteComisario>();
    ASSERT_EQ(s.size(), 11u);
    std::string banderas;
    for (auto* m : s) banderas += m->Comisario.Bandera;
    EXPECT_EQ(banderas, "FYGBKRYGBKR");
    EXPECT_EQ(s[0]->X, 100);
    EXPECT_EQ(s[0]->Y, 200);
    EXPECT_EQ(s[0]->Z, 13);
    EXPECT_EQ(s[0]->Comisario.Direccion, 2);
    EXPECT_EQ(s[0]->Comisario.Fotograma, 1);
    EXPECT_EQ(s[0]->Comisario.Periodo, 200);
    EXPECT_EQ(s[0]->Image, imagenes.Find("ComisarioCuadros"));
    EXPECT_EQ(s[0]->AnimCount, 64);
    EXPECT_EQ(s[0]->Width, 6);
    // Marshal 01 shows light panels.
    EXPECT_EQ(s[1]->Image, imagenes.Find("PantallaAmarilla"));
    EXPECT_EQ(s[1]->AnimCount, 16);
    EXPECT_EQ(s[4]->Comisario.Fotograma, 6);
    EXPECT_EQ(s[4]->Comisario.Periodo, 175);
    // A section without keys: flags, (20, 20), facing 0.
    EXPECT_EQ(s[6]->Image, imagenes.Find("ComisarioAmarillo"));
    EXPECT_EQ(s[10]->X, 20);
    EXPECT_EQ(s[10]->Y, 20);
    EXPECT_EQ(s[10]->Comisario.Direccion, 0);
    EXPECT_EQ(s[10]->Indice, 2);

    // One entry per marshal, as its last flag; the missing 03 ends the reading.
    ASSERT_EQ(c->ListaComisarios.size(), 3u);
    EXPECT_EQ(c->ListaComisarios[0]->Bandera, 'F');
    EXPECT_EQ(c->ListaComisarios[1]->Bandera, 'R');
    EXPECT_FALSE(c->ListaComisarios[1]->ConBandera);
    EXPECT_EQ(c->ListaComisarios[1]->Direccion, 5);
    EXPECT_EQ(c->ListaComisarios[2]->X, 20);
}

TEST_F(CargaMuebles, ObjectsShareTheirPictureAndKeepEveryRecord) {
    f.Imagen(64, 16, "bandera.bmp");
    f.Imagen(30, 20, "quieto.bmp");
    f.Imagen(60, 40, "gente.bmp");
    f.Imagen(30, 20, "estrecho.bmp");
    const std::string info =
        "[Objeto001]\r\nFichero=bandera.bmp\r\nPosiciones=4\r\nX=10\r\nY=20\r\nZ=30\r\nVelocidad=150\r\n"
        "InicioAleatorio=0\r\n"
        "[Objeto002]\r\nFichero=quieto.bmp\r\nAlpha=128\r\n"
        "[Objeto003]\r\nFichero=gente.bmp\r\nPosiciones=3\r\nPosicionesV=2\r\nRetardo=400\r\n"
        "[Objeto004]\r\nFichero=falta.bmp\r\n"
        "[Objeto005]\r\nFichero=../Pista/quieto.bmp\r\n"
        "[Objeto006]\r\nFichero=BANDERA.bmp\r\nPosiciones=2\r\nInicioAleatorio=0\r\n"
        "[Objeto007]\r\nFichero=estrecho.bmp\r\nPosiciones=40\r\n";  // frames less than a pixel wide
    struct Caso {
        bool animaciones, alpha, meteo;
        std::vector<int> indices;  // of the records that make a sprite
    };
    const std::vector<Caso> casos = {
        {true, true, false, {0, 1, 2, 5}},
        {false, true, true, {1}},
        {true, false, true, {0, 1, 2, 5}},
    };
    for (const Caso& k : casos) {
        opciones.Animaciones = k.animaciones;
        opciones.Alpha = k.alpha;
        opciones.UsarMeteorologia = k.meteo;
        auto c = Cargar(info);
        motor.Dead();
        // Every section stays listed, shown or not, so saving keeps it.
        ASSERT_EQ(c->ListaObjetos.size(), 7u);
        EXPECT_EQ(c->ListaObjetos[2]->FotogramasH, 3);
        EXPECT_EQ(c->ListaObjetos[5]->FotogramasH, 2);
        const std::vector<TSpriteObjetoCircuito*> s = Vivos<TSpriteObjetoCircuito>();
        std::vector<int> indices;
        for (auto* o : s) indices.push_back(o->Indice);
        EXPECT_EQ(indices, k.indices) << k.animaciones;
        for (auto* o : s) {
            EXPECT_EQ(o->AnimSpeed, 0);
            EXPECT_TRUE(o->Objeto.Animando);
            EXPECT_GE(o->AnimPos, 0);
            EXPECT_LT(o->AnimPos, std::max(o->AnimCount, 1));
        }
        // One item per picture file and its wet copy, filled only with the weather on.
        EXPECT_EQ(imagenesCircuito.Find("bandera") != nullptr, k.animaciones);
        EXPECT_EQ(imagenesCircuito.Find("estrecho"), nullptr);
        ASSERT_NE(imagenesCircuito.Find(k.animaciones ? "bandera_2" : "quieto_2"), nullptr);
        EXPECT_EQ(imagenesCircuito.Find(k.animaciones ? "bandera_2" : "quieto_2")->Picture().Empty(), !k.meteo);
        if (k.animaciones) {
            EXPECT_EQ(imagenesCircuito.Count(), 6);
            TSpriteObjetoCircuito* o = s[0];
            EXPECT_EQ(o->X, 10);
            EXPECT_EQ(o->Y, 20);
            EXPECT_EQ(o->Z, 30);
            EXPECT_EQ(o->Width, 16);
            EXPECT_EQ(o->Height, 16);
            EXPECT_EQ(o->AnimCount, 4);
            EXPECT_EQ(o->AnimPos, 0);
            EXPECT_EQ(o->Objeto.Velocidad, 150);
            // The second user of a picture takes the first one's frames.
            EXPECT_EQ(s[3]->Image, o->Image);
            EXPECT_EQ(s[3]->Objeto.FotogramasH, 4);
            EXPECT_EQ(s[3]->Width, 16);
            EXPECT_EQ(s[2]->Width, 20);
            EXPECT_EQ(s[2]->Height, 20);
            EXPECT_EQ(s[2]->AnimCount, 6);
            EXPECT_EQ(s[2]->Objeto.Retardo, 400);
        } else {
            EXPECT_EQ(imagenesCircuito.Count(), 2);
        }
        // Translucent only with the option, and only when it has a reason.
        TSpriteObjetoCircuito* quieto = s[k.animaciones ? 1 : 0];
        EXPECT_EQ(quieto->Mezclado, k.alpha);
        EXPECT_EQ(quieto->Alpha, k.alpha ? 128 : 255);
        if (k.animaciones) {
            EXPECT_FALSE(s[0]->Mezclado);
        }
    }
}

TEST_F(CargaMuebles, ExtraStartLightsNeedTheAnimations) {
    f.Imagen(60, 10, "luces.bmp");
    const std::string info =
        "[Semaforo1]\r\nFichero=luces.bmp\r\nX=50\r\nY=60\r\n"
        "[Semaforo2]\r\nFichero=nada.bmp\r\n"
        "[Semaforo3]\r\nFichero=luces.bmp\r\nX=70\r\n";
    auto c = Cargar(info);
    std::vector<TSpriteSemaforoAux*> s = Vivos<TSpriteSemaforoAux>();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]->X, 50);
    EXPECT_EQ(s[0]->Y, 60);
    EXPECT_EQ(s[0]->Z, 16);
    EXPECT_EQ(s[0]->Width, 10);
    EXPECT_EQ(s[0]->Height, 10);
    EXPECT_EQ(s[0]->AnimCount, 6);
    EXPECT_EQ(s[1]->Indice, 2);
    EXPECT_EQ(c->ListaSemaforos.size(), 3u);

    opciones.Animaciones = false;
    c = Cargar(info);
    EXPECT_TRUE(Vivos<TSpriteSemaforoAux>().empty());
    EXPECT_EQ(c->ListaSemaforos.size(), 3u);
}

TEST_F(CargaMuebles, AnotherCircuitTakesTheFurnitureAwayWithoutFreeingItTwice) {
    f.Imagen(64, 16, "bandera.bmp");
    f.Imagen(60, 10, "luces.bmp");
    auto a = Cargar(
        "[Objeto001]\r\nFichero=bandera.bmp\r\nPosiciones=4\r\nVelocidad=30\r\n"
        "[Semaforo1]\r\nFichero=luces.bmp\r\n"
        "[Comisario00]\r\n[Comisario01]\r\n");
    EXPECT_EQ(motor.AllCount(), 1 + 1 + 6);
    motor.Move(30);

    auto b = Cargar("[Comisario00]\r\nX=5\r\n", "Otra");
    // The first circuit's sprites are dead at once and freed by the engine,
    // which alone owns them; the circuit's lists hold records.
    EXPECT_EQ(Vivos<TSpriteMueble>().size(), 1u);
    EXPECT_EQ(imagenesCircuito.Count(), 0);
    a.reset();
    motor.Move(30);
    motor.Dead();
    EXPECT_EQ(motor.AllCount(), 1);
    EXPECT_EQ(Vivos<TSpriteComisario>()[0]->X, 5);
    EXPECT_EQ(b->ListaComisarios.size(), 1u);

    // A circuit of another version loads no furniture and takes the old away.
    f.Imagen(16, 12, "Circuito.jpg", "Vieja");
    f.Escribir("Datos.trk", "zvk_ec_1.0\r\n", "Vieja");
    f.Escribir("Info.ini", "[Comisario00]\r\n", "Vieja");
    auto v = f.Cargar("Vieja");
    motor.Dead();
    EXPECT_EQ(motor.AllCount(), 0);
    b.reset();
    v.reset();
    motor.Move(30);
}

TEST_F(CargaMuebles, WithoutAnEngineTheRecordsAreStillRead) {
    servicios.Destino = TDestinoMuebles{};
    auto c = Cargar("[Objeto001]\r\nFichero=x.bmp\r\n[Comisario00]\r\n[Comisario01]\r\n[Semaforo1]\r\n");
    EXPECT_EQ(c->ListaObjetos.size(), 1u);
    EXPECT_EQ(c->ListaSemaforos.size(), 1u);
    ASSERT_EQ(c->ListaComisarios.size(), 2u);
    EXPECT_EQ(c->ListaComisarios[0]->Bandera, 'F');
    EXPECT_EQ(motor.AllCount(), 0);
}

}  // namespace

namespace {

struct ServiciosMueblesAvisados : TServiciosMuebles {
    using TServiciosMuebles::TServiciosMuebles;
    std::vector<std::string> mensajes;
    void MostrarMensaje(std::string_view clave, std::string_view, std::string_view) override { mensajes.emplace_back(clave); }
};

// A circuit may name up to 999 objects, each with its own copy of a picture
// of 2048 x 2048 coded in 4.8 KB: the pictures together stay within the
// furniture's budget, which follows the circuit's size (twice its pixels
// and four such pictures beyond, for every copy kept: the weather's wet
// copies double what each costs and what may be taken alike). Bytes the
// decoder never reads buy nothing: the same picture followed by 61 KB of
// zeros, or with them in comment blocks before its image, takes what its
// unpadded twin takes. The rest make no sprite and the player is told once;
// a small picture after them still loads, and every record stays in the
// list for the editor's save.
TEST_F(CargaMuebles, TheFurnituresPicturesTogetherStayWithinTheirBudget) {
    const std::filesystem::path malas = std::filesystem::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw/bad-pictures";
    ServiciosMueblesAvisados avisados(destino);
    f.entorno.Servicios = &avisados;
    const struct {
        const char* que;
        const char* gif;
        int ancho, alto;  // the circuit's picture
        int copias;
        bool meteo;
        size_t cargadas;  // sprites of the big picture
    } casos[] = {
        {"four copies", "gif-2048x2048-4kb-furniture.gif", 16, 12, 4, false, 4},
        {"thirty copies", "gif-2048x2048-4kb-furniture.gif", 16, 12, 30, false, 4},
        {"thirty copies padded at the end", "gif-2048x2048-furniture-padded-64kb.gif", 16, 12, 30, false, 4},
        {"thirty copies padded with comments", "gif-2048x2048-furniture-comment-padded-64kb.gif", 16, 12, 30, false, 4},
        {"thirty copies padded, wet", "gif-2048x2048-furniture-padded-64kb.gif", 16, 12, 30, true, 4},
        // Twice 4100 x 2048 is four such pictures more, and the post.
        {"a larger circuit padded", "gif-2048x2048-furniture-comment-padded-64kb.gif", 4100, 2048, 30, false, 8},
        {"a larger circuit, wet", "gif-2048x2048-furniture-padded-64kb.gif", 4100, 2048, 30, true, 8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        std::string gif;
        ASSERT_TRUE(plat::ReadWholeFile(malas / c.gif, gif));
        opciones.UsarMeteorologia = c.meteo;
        avisados.mensajes.clear();
        std::string info;
        auto objeto = [&info](int n, const std::string& fichero) {
            const std::string numero = std::to_string(n);
            info += "[Objeto" + std::string(3 - numero.size(), '0') + numero + "]\r\nFichero=" + fichero + "\r\n";
        };
        for (int i = 1; i <= c.copias; ++i) {
            const std::string fichero = "copia" + std::to_string(i) + ".gif";
            f.Escribir(fichero, gif);
            objeto(i, fichero);
        }
        ASSERT_TRUE(plat::SaveBmp(plat::Surface(10, 10, 32), (f.dir.path() / "Circuitos/Pista/poste.bmp").string()));
        objeto(c.copias + 1, "poste.bmp");
        f.Escribir("Circuito.bmp", pruebas::BmpPlano(c.ancho, c.alto, 24).bytes);
        auto circuito = Cargar(info + "[Datos]\r\nFichero=Circuito.bmp\r\n");
        ASSERT_EQ(circuito->Ancho, c.ancho);
        EXPECT_EQ(circuito->ListaObjetos.size(), size_t(c.copias) + 1);
        size_t grandes = 0, postes = 0;
        for (auto* s : Vivos<TSpriteObjetoCircuito>()) (s->Width == 2048 ? grandes : postes) += 1;
        EXPECT_EQ(grandes, c.cargadas);
        EXPECT_EQ(postes, 1u);
        const bool avisado = size_t(c.copias) > c.cargadas;
        EXPECT_EQ(avisados.mensajes, avisado ? std::vector<std::string>{kClaveMueblesExcesivos} : std::vector<std::string>{});
        // Nothing past the budget is held: the pictures and their wet copies.
        uint64_t pixeles = 0;
        for (int i = 0; i < imagenesCircuito.Count(); ++i) {
            const plat::Surface& p = imagenesCircuito.Items(i)->Picture();
            pixeles += uint64_t(p.Width()) * uint64_t(p.Height());
        }
        const uint64_t copias = c.meteo ? 2 : 1;
        EXPECT_EQ(pixeles, copias * (c.cargadas * 2048 * 2048 + 100));
    }
}

}  // namespace
