// A circuit whose Info.ini names many furniture objects, each with its own
// copy of a 2048 x 2048 picture coded in 4.8 KB, put in the base folder and
// raced as a player races it: chosen in the quick race, the garage's race
// session and "jugar". Its furniture pictures stay within their budget (the
// heap the race takes beyond the sample circuit's is about four such
// pictures, not one for every object), the player is told once that not
// all are shown, and the objects within the budget stand on the track.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/enlace/enlazar_programa.h"
#include "engine/sprites/mobiliario.h"
#include "engine/sprites/mobiliario_carga.h"
#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/input/vk.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_carrera_rapida.h"
#include "tests/app/enlace/programa_prueba.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;

constexpr int kCopias = 60;
constexpr int kLadoMueble = 2048;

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

    // The sample circuit copied as "Muebles", its Info.ini naming kCopias
    // more objects, each its own copy of the picture.
    void Configurar(IniFile&) override {
        const fs::path muestra = dir.path() / "Circuitos" / "Brakkonring";
        const fs::path muebles = dir.path() / "Circuitos" / "Muebles";
        fs::copy(muestra, muebles, fs::copy_options::recursive);
        std::string gif;
        ASSERT_TRUE(ReadWholeFile(fs::path(BRAKKON_SOURCE_DIR) /
                                      "tests/platform/draw/bad-pictures/gif-2048x2048-4kb-furniture.gif",
                                  gif));
        IniFile info((muebles / "Info.ini").string());
        info.WriteString("Circuito", "Nombre", "Muebles Ring");
        int n = 1;
        while (info.SectionExists(Seccion(n))) ++n;
        for (int i = 0; i < kCopias; ++i, ++n) {
            const std::string fichero = "copia" + std::to_string(i) + ".gif";
            dir.write("Circuitos/Muebles/" + fichero, gif);
            info.WriteString(Seccion(n), "Fichero", fichero);
            info.WriteInteger(Seccion(n), "X", 200 + 40 * i);
            info.WriteInteger(Seccion(n), "Y", 300);
            info.WriteInteger(Seccion(n), "Z", 5);
        }
        ASSERT_TRUE(info.UpdateFile());
    }
    static std::string Seccion(int n) {
        char s[16];
        std::snprintf(s, sizeof s, "Objeto%03d", n);
        return s;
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
    // The bytes of the furniture pictures the race holds (wet copies too).
    double BytesMuebles() {
        const TCircuito& circuito = f().SesionJuego->CircuitoActual();
        const auto* servicios = dynamic_cast<const TServiciosMuebles*>(circuito.Entorno().Servicios);
        if (!servicios || !servicios->Destino.ImagenesCircuito) return -1;
        ImageList& lista = *servicios->Destino.ImagenesCircuito;
        double bytes = 0;
        for (int i = 0; i < lista.Count(); ++i)
            bytes += 4.0 * lista.Items(i)->Picture().Width() * lista.Items(i)->Picture().Height();
        return bytes;
    }
    // The furniture sprites standing on the track of the picture's size.
    int Grandes() {
        int n = 0;
        for (const TSpriteObjetoCircuito* s : f().SesionJuego->Motor.SpritesOf<TSpriteObjetoCircuito>())
            n += !s->IsDead() && s->Width == kLadoMueble;
        return n;
    }

    FakeClock reloj{Now(), GetTicks()};

private:
    std::unique_ptr<ScopedClock> usar_;
};

TEST_F(MueblesPrograma, TooManyFurniturePicturesRaceWithinTheirBudgetAndThePlayerIsToldOnce) {
    ASSERT_NO_FATAL_FAILURE(Correr("Brakkon Ring"));
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(Grandes(), 0);
    const double muestra = BytesMuebles();
    // Back to the intro: Esc to the garage, its "salir" confirmed.
    Tecla(VK_ESCAPE);
    ASSERT_EQ(Pagina(), "ts_Box");
    jugador.respuestas[Mensaje("m14")] = 1;
    Pulsar("sb_salir");
    ASSERT_EQ(Pagina(), "ts_intro") << ::testing::PrintToString(mensajes);
    mensajes.clear();

    ASSERT_NO_FATAL_FAILURE(Correr("Muebles Ring"));
    EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje(kClaveMueblesExcesivos)});
    const int grandes = Grandes();
    EXPECT_GE(grandes, 2);
    EXPECT_LT(grandes, kCopias / 4);
    // Every record stays for the editor's save.
    EXPECT_EQ(f().SesionJuego->CircuitoActual().ListaObjetos.size(), size_t{kCopias} + 7);
    // The pictures within the budget: four of 2048 x 2048 and 64 pixels a
    // byte of the folder's pictures; every copy decoded held 16 MB (twice
    // that with its wet copy).
    uint64_t bytes = 0;
    for (const auto& e : fs::directory_iterator(dir.path() / "Circuitos" / "Muebles"))
        if (e.path().extension() == ".gif" || e.path().extension() == ".bmp") bytes += e.file_size();
    const double presupuesto = 4.0 * (4.0 * kLadoMueble * kLadoMueble + 64.0 * static_cast<double>(bytes));
    const double muebles = BytesMuebles();
    std::printf("%d of %d furniture pictures of 2048 x 2048 shown: %.0f MB of furniture pictures held (the sample "
                "circuit's %.1f MB), %.0f MB allowed\n",
                grandes, kCopias, muebles / (1024 * 1024), muestra / (1024 * 1024), presupuesto / (1024 * 1024));
    EXPECT_GT(muebles, 2 * 4.0 * kLadoMueble * kLadoMueble);
    EXPECT_LE(muebles, presupuesto);
}

}  // namespace
