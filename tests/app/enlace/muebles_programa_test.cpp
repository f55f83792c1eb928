// Circuits whose Info.ini names furniture pictures, put in the base folder
// and raced as a player races them: chosen in the quick race, the garage's
// race session and "jugar". The furniture's pictures together stay within a
// budget that follows the circuit's size, whatever their files' bytes:
// many copies of a 2048 x 2048 picture coded in 4.8 KB take what a few
// take, padded or not, and the player is told once that not all are shown
// (and once which object is left out for its own picture, and why);
// an honest circuit's art (an overhead layer the circuit's size, trees,
// buildings and stands) is all shown, dry and wet.
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/enlace/enlazar_programa.h"
#include "engine/sprites/mobiliario.h"
#include "engine/sprites/mobiliario_carga.h"
#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/input/vk.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_carrera_rapida.h"
#include "tests/app/enlace/programa_prueba.h"
#include "tests/platform/draw/bmp_prueba.h"
#include "tests/platform/draw/jpeg_prueba.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;

constexpr int kLadoMueble = 2048;
constexpr double kMB = 1024.0 * 1024.0;

const fs::path kImagenes = fs::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw";
const fs::path kBuenas = fs::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw/good-pictures";

std::string Seccion(int n) {
    char s[16];
    std::snprintf(s, sizeof s, "Objeto%03d", n);
    return s;
}

// An uncompressed BMP of 32 bits a pixel (over 64 MB at 4096 x 4096): dark
// ground, its bottom-left pixel the transparent colour, with a square of
// leaves every 256 pixels.
std::string Arboles(int ancho, int alto) {
    pruebas::BmpPlano b(ancho, alto, 32);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            if (x % 256 > 64 && x % 256 < 192 && y % 256 > 64 && y % 256 < 192)
                b.bytes[b.Pixel(x, y) + 1] = static_cast<char>(0x60 + (x ^ y) % 64);
    return b.bytes;
}

class MueblesPrograma : public pruebas::ProgramaPrueba {
protected:
    void SetUp() override {
        usar_ = std::make_unique<ScopedClock>(reloj);
        ProgramaPrueba::SetUp();
    }
    void TearDown() override {
        ProgramaPrueba::TearDown();
        usar_.reset();
    }
    void Enlazar() override { EnlazarPrograma(); }
    void Desenlazar() override { DesenlazarPrograma(); }
    void Configurar(IniFile& ini) override {
        ini.WriteInteger("Configuracion", "UsarMeteorologia", Mojado() ? 1 : 0);
        PrepararCircuitos();
    }
    // The weather option (the furniture's wet copies).
    virtual bool Mojado() const = 0;
    // What each test adds to the base folder before the program starts.
    virtual void PrepararCircuitos() {}

    // The sample circuit copied as `carpeta` under the name `nombre`, with
    // its own furniture objects when `conMuebles`; its Info.ini.
    IniFile Circuito(const std::string& carpeta, const std::string& nombre, bool conMuebles) {
        const fs::path muestra = dir.path() / "Circuitos" / "Brakkonring";
        fs::copy(muestra, dir.path() / "Circuitos" / carpeta, fs::copy_options::recursive);
        IniFile info((dir.path() / "Circuitos" / carpeta / "Info.ini").string());
        info.WriteString("Circuito", "Nombre", nombre);
        if (!conMuebles) {
            for (int n = 1; info.SectionExists(Seccion(n)); ++n) info.EraseSection(Seccion(n));
            for (int n = 1; n <= 9; ++n) info.EraseSection("Semaforo" + std::to_string(n));
        }
        return info;
    }
    // An object after the last of the Info.ini with the picture's bytes in
    // a file of its own.
    void Objeto(IniFile& info, const std::string& carpeta, const std::string& fichero, const std::string& bytes, int x,
                int y) {
        int n = 1;
        while (info.SectionExists(Seccion(n))) ++n;
        dir.write("Circuitos/" + carpeta + "/" + fichero, bytes);
        info.WriteString(Seccion(n), "Fichero", fichero);
        info.WriteInteger(Seccion(n), "X", x);
        info.WriteInteger(Seccion(n), "Y", y);
        info.WriteInteger(Seccion(n), "Z", 5);
    }

    // From the intro: the quick race on the circuit of that name, the
    // garage's race session and "jugar", up to the race page.
    void Correr(const std::string& circuito) {
        Pulsar("i_FondoIntro");
        Pulsar("l_CarreraRapida");
        ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
        const int indice = F_CarreraRapida->cb_circuito->Items().IndexOf(circuito);
        ASSERT_GE(indice, 0) << circuito;
        ElegirCarreraRapida({.circuito = indice, .bots = 0, .meteoFija = true});
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        Pulsar("sb_Carrera");
        PulsarJugar();
        ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    }
    // Back to the intro: Esc to the garage, its "salir" confirmed.
    void Salir() {
        Tecla(VK_ESCAPE);
        ASSERT_EQ(Pagina(), "ts_Box");
        jugador.respuestas[Mensaje("m14")] = 1;
        Pulsar("sb_salir");
        ASSERT_EQ(Pagina(), "ts_intro") << ::testing::PrintToString(mensajes);
        mensajes.clear();
    }
    // The pixels of the furniture pictures the race holds (wet copies too),
    // or of the wet copies alone.
    double PixelesMuebles(bool soloMojados = false) {
        const TCircuito& circuito = f().SesionJuego->CircuitoActual();
        const auto* servicios = dynamic_cast<const TServiciosMuebles*>(circuito.Entorno().Servicios);
        if (!servicios || !servicios->Destino.ImagenesCircuito) return -1;
        ImageList& lista = *servicios->Destino.ImagenesCircuito;
        double pixeles = 0;
        for (int i = 0; i < lista.Count(); ++i)
            if (!soloMojados || lista.Items(i)->Name.ends_with("_2"))
                pixeles += 1.0 * lista.Items(i)->Picture().Width() * lista.Items(i)->Picture().Height();
        return pixeles;
    }
    // The furniture sprites standing on the track of the given width.
    int DeAncho(int ancho) {
        int n = 0;
        for (const TSpriteObjetoCircuito* s : f().SesionJuego->Motor.SpritesOf<TSpriteObjetoCircuito>())
            n += !s->IsDead() && s->Width == ancho;
        return n;
    }
    // What the budget allows a circuit of the size: twice its pixels and
    // four pictures of 2048 x 2048, for every copy kept.
    double Presupuesto(int ancho, int alto) const {
        return (Mojado() ? 2.0 : 1.0) * (2.0 * ancho * alto + 4.0 * kLadoMueble * kLadoMueble);
    }

    FakeClock reloj{Now(), GetTicks()};

private:
    std::unique_ptr<ScopedClock> usar_;
};

// A hundred objects, each its own copy of a 2048 x 2048 picture of 4.8 KB,
// the same followed by 61 KB of zeros, and the same with the padding in
// comment blocks before the image: each circuit shows as many and holds as
// many pixels as its unpadded twin, within the sample circuit's budget; so
// does an honest JPEG of the size padded both ways. A JPEG whose scans cost
// more than their bytes pay for is refused for itself, padded or not, as is
// a PNG cut short, and the player is told once which object and why.
class MueblesRellenos : public MueblesPrograma, public ::testing::WithParamInterface<bool> {
protected:
    bool Mojado() const override { return GetParam(); }
    static constexpr int kCopias = 100;
    void PrepararCircuitos() override {
        for (const Fila& fila : kFilas) {
            std::string imagen;
            ASSERT_TRUE(ReadWholeFile(kImagenes / fila.fichero, imagen));
            if (fila.comentarios + fila.ceros > 0) imagen = pruebas::JpegRelleno(imagen, fila.comentarios, fila.ceros);
            IniFile info = Circuito(fila.carpeta, fila.nombre, true);
            const std::string extension = fs::path(fila.fichero).extension().string();
            for (int i = 0; i < kCopias; ++i)
                Objeto(info, fila.carpeta, "copia" + std::to_string(i) + extension, imagen, 200 + 40 * i, 300);
            ASSERT_TRUE(info.UpdateFile());
        }
    }
    static constexpr size_t kRelleno = 256 * 1024;
    static constexpr char kRefinado[] = "bad-pictures/jpeg-2048-99-refinement-scans.jpg";
    struct Fila {
        const char* carpeta;
        const char* nombre;
        const char* fichero;
        size_t comentarios, ceros;  // a JPEG's padding before its frame and after its end
        const char* motivo;         // why it is refused for itself (a language key), if it is
        bool Rechazada() const { return motivo != nullptr; }
    };
    static constexpr Fila kFilas[] = {
        {"Muebles", "Muebles Ring", "bad-pictures/gif-2048x2048-4kb-furniture.gif", 0, 0, nullptr},
        {"Relleno", "Relleno Ring", "bad-pictures/gif-2048x2048-furniture-padded-64kb.gif", 0, 0, nullptr},
        {"Comentario", "Comentario Ring", "bad-pictures/gif-2048x2048-furniture-comment-padded-64kb.gif", 0, 0,
         nullptr},
        {"Jpeg", "Jpeg Ring", "good-pictures/jpeg-2048-flat-progressive-no-refinement.jpg", kRelleno, kRelleno,
         nullptr},
        {"Refinado", "Refinado Ring", kRefinado, 0, 0, "imagen_datos_cortos"},
        {"RefinadoComentado", "Refinado Comentado Ring", kRefinado, kRelleno, 0, "imagen_datos_cortos"},
        {"RefinadoCeros", "Refinado Ceros Ring", kRefinado, 0, kRelleno, "imagen_datos_cortos"},
        {"RefinadoRelleno", "Refinado Relleno Ring", kRefinado, kRelleno, kRelleno, "imagen_datos_cortos"},
        {"Cortada", "Cortada Ring", "bad-pictures/png-cut-inside-text-chunk.png", 0, 0, "imagen_danyada"},
    };
};

TEST_P(MueblesRellenos, PaddedPicturesCostWhatTheirUnpaddedTwinsCostAndThePlayerIsToldOnce) {
    ASSERT_NO_FATAL_FAILURE(Correr("Brakkon Ring"));
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(DeAncho(kLadoMueble), 0);
    const double muestra = PixelesMuebles();
    ASSERT_NO_FATAL_FAILURE(Salir());

    // Refused for its picture: the first copy (after the sample's seven
    // objects), why, and how many more.
    auto rechazo = [](const Fila& fila) {
        return Mensaje(kClaveMuebleRechazado) + "\r" + Seccion(8) + " (copia0" +
               fs::path(fila.fichero).extension().string() + ")\r" + Mensaje(fila.motivo) + "\r" +
               Mensaje(kClaveMueblesRechazadosOtros) + " " + std::to_string(kCopias - 1) + ".";
    };
    // Each row against the first row of its kind: shown within the budget,
    // or refused for itself.
    int grandesGemelo[2] = {-1, -1};
    double pixelesGemelo[2] = {-1, -1};
    for (const Fila& fila : kFilas) {
        SCOPED_TRACE(fila.nombre);
        ASSERT_NO_FATAL_FAILURE(Correr(fila.nombre));
        EXPECT_EQ(mensajes, std::vector<std::string>{fila.Rechazada() ? rechazo(fila) : Mensaje(kClaveMueblesExcesivos)});
        const int grandes = DeAncho(kLadoMueble);
        const double pixeles = PixelesMuebles();
        // Every record stays for the editor's save.
        EXPECT_EQ(f().SesionJuego->CircuitoActual().ListaObjetos.size(), size_t{kCopias} + 7);
        std::printf("%s, %s: %d of %d pictures of 2048 x 2048 shown, %.0f MB of furniture pictures held at 32 bits "
                    "(the sample circuit's own %.1f MB)\n",
                    fila.nombre, Mojado() ? "wet" : "dry", grandes, kCopias, 4 * pixeles / kMB, 4 * muestra / kMB);
        if (grandesGemelo[fila.Rechazada()] < 0) {
            grandesGemelo[fila.Rechazada()] = grandes;
            pixelesGemelo[fila.Rechazada()] = pixeles;
        }
        EXPECT_EQ(grandes, grandesGemelo[fila.Rechazada()]);
        EXPECT_EQ(pixeles, pixelesGemelo[fila.Rechazada()]);
        if (fila.Rechazada()) {
            EXPECT_EQ(grandes, 0);
            EXPECT_EQ(pixeles, muestra);
        } else {
            EXPECT_GE(grandes, 4);
            EXPECT_LT(grandes, kCopias / 5);
        }
        EXPECT_LE(pixeles, Presupuesto(6144, 4096));
        ASSERT_NO_FATAL_FAILURE(Salir());
    }
}

INSTANTIATE_TEST_SUITE_P(Tiempo, MueblesRellenos, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Wet" : "Dry"; });

// An honest circuit's art, all shown without a word: an overhead layer of
// roofs and bridges the size of the largest circuit (a 174 KB PNG, mostly
// transparent) as the sample circuit's only furniture; a 4096 x 4096 layer
// of trees (an uncompressed BMP of 64 MB), twenty distinct buildings of
// 1024 x 1024 and sixty stands of 512 x 512 beside the sample's own; and a
// circuit of the largest size the editor makes carrying an overhead layer
// covering it and forty buildings.
struct FilaHonrada {
    const char* nombre;
    int ancho, alto;                           // the circuit
    std::vector<std::pair<int, int>> deAncho;  // sprites of each width
};
constexpr int kEdificiosGrande = 40;
const FilaHonrada kFilasHonradas[] = {
    {"Tejado Ring", 6144, 4096, {{8192, 1}}},
    {"Bosque Ring", 6144, 4096, {{4096, 1}, {1024, 20}, {512, 60}}},
    {"Grande Ring", 8192, 4096, {{8192, 1}, {1024, kEdificiosGrande}}},
};

class MueblesHonrados : public MueblesPrograma, public ::testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    bool Mojado() const override { return std::get<1>(GetParam()); }
    const FilaHonrada& Fila() const { return kFilasHonradas[std::get<0>(GetParam())]; }
    void PrepararCircuitos() override {
        std::string tejado, edificio;
        ASSERT_TRUE(ReadWholeFile(kBuenas / "furniture-8192x4096-sparse-roof-layer.png", tejado));
        ASSERT_TRUE(ReadWholeFile(kBuenas / "furniture-1024x1024-building.png", edificio));
        const std::string nombre = Fila().nombre;
        if (nombre == "Tejado Ring") {
            IniFile solo = Circuito("Tejado", nombre, false);
            Objeto(solo, "Tejado", "tejado.png", tejado, 0, 0);
            ASSERT_TRUE(solo.UpdateFile());
        } else if (nombre == "Bosque Ring") {
            IniFile bosque = Circuito("Bosque", nombre, true);
            Objeto(bosque, "Bosque", "arboles.bmp", Arboles(4096, 4096), 1000, 0);
            for (int i = 0; i < 20; ++i)
                Objeto(bosque, "Bosque", "edificio" + std::to_string(i) + ".png", edificio, 300 * i, 100);
            const plat::Surface grada(512, 512, 32);
            for (int i = 0; i < 60; ++i) {
                const std::string fichero = "grada" + std::to_string(i) + ".bmp";
                Objeto(bosque, "Bosque", fichero, "", 100 * i, 3000);
                ASSERT_TRUE(SaveBmp(grada, (dir.path() / "Circuitos/Bosque" / fichero).string()));
            }
            ASSERT_TRUE(bosque.UpdateFile());
        } else {
            // The largest circuit: its picture drawn at 8192 x 4096, its grid
            // the sample's (the cells beyond it are plain ground).
            IniFile grande = Circuito("Grande", nombre, false);
            dir.write("Circuitos/Grande/" + grande.ReadString("Datos", "Fichero", "Circuito.jpg"),
                      pruebas::JpegCircuitoDibujado(8192, 4096, 75, false));
            Objeto(grande, "Grande", "tejado.png", tejado, 0, 0);
            for (int i = 0; i < kEdificiosGrande; ++i)
                Objeto(grande, "Grande", "edificio" + std::to_string(i) + ".png", edificio, 200 * i, 2000);
            ASSERT_TRUE(grande.UpdateFile());
        }
    }
};

TEST_P(MueblesHonrados, AllShownWithoutAWord) {
    const FilaHonrada& fila = Fila();
    ASSERT_NO_FATAL_FAILURE(Correr(fila.nombre));
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    ASSERT_EQ(f().SesionJuego->CircuitoActual().Ancho, fila.ancho);
    for (const auto& [ancho, cuantos] : fila.deAncho) EXPECT_EQ(DeAncho(ancho), cuantos) << ancho;
    const double pixeles = PixelesMuebles();
    // With the weather on, every picture has its wet copy, from the first
    // race the program runs.
    EXPECT_EQ(PixelesMuebles(true), Mojado() ? pixeles / 2 : 0);
    std::printf("%s (%d x %d), %s: %.0f MB of furniture pictures held at 32 bits, %.0f MB allowed\n", fila.nombre,
                fila.ancho, fila.alto, Mojado() ? "wet" : "dry", 4 * pixeles / kMB, 4 * Presupuesto(fila.ancho, fila.alto) / kMB);
    EXPECT_LE(pixeles, Presupuesto(fila.ancho, fila.alto));
}

INSTANTIATE_TEST_SUITE_P(Tiempo, MueblesHonrados, ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Bool()),
                         [](const auto& i) {
                             const std::string nombre = kFilasHonradas[std::get<0>(i.param)].nombre;
                             return nombre.substr(0, nombre.find(' ')) + (std::get<1>(i.param) ? "Wet" : "Dry");
                         });

}  // namespace
