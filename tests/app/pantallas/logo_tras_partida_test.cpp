// The picture the intro page reveals when a game ends, seen by a player of
// the English program (the language of his settings): it carries no words
// but the game's name, which reads alike in every language.
#include <set>
#include <string>
#include <vector>

#include "lang/textos_idioma.h"
#include "platform/forms/canvas.h"
#include "shell/principal.h"
#include "tests/app/pantallas/programa_completo.h"

namespace {

using namespace plat;

class LogoTrasPartida : public pruebas::ProgramaCompleto {
protected:
    void Ajustar(IniFile& ini) override { ini.WriteString("Configuracion", "Idioma", "english"); }
};

TEST_F(LogoTrasPartida, TheIntroPictureAfterAGameHoldsNoWordsButTheName) {
    jugador.respuestas[Mensaje("m14")] = 1;
    Pulsar("i_FondoIntro");
    ASSERT_EQ(f().ListaLenguajes.at(static_cast<size_t>(f().IndiceLenguaje)), "english");
    CarreraRapida({.bots = 1});
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    Pulsar("sb_salir");
    ASSERT_EQ(Pagina(), "ts_intro") << ::testing::PrintToString(mensajes);
    // The frames reveal the picture from its top, and go on to the menu
    // once it has been shown a while.
    auto* fondo = f().Find<TImage>("i_FondoIntro");
    ASSERT_NE(fondo, nullptr);
    const TPicture& imagen = fondo->Picture();
    auto caja = [&imagen] {
        TRect r{imagen.Width(), imagen.Height(), 0, 0};
        for (int y = 0; y < imagen.Height(); ++y)
            for (int x = 0; x < imagen.Width(); ++x)
                if (imagen.Pixel(x, y) != 0)
                    r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
        return r;
    };
    auto* intro = f().Find<TImage>("i_intro");
    ASSERT_NE(intro, nullptr);
    for (int i = 0; i < 200 && Pagina() == "ts_intro" && f().DesplazamientoIntro < intro->Picture().Height() + 1; ++i)
        f().DXTimer.OnTimer(f().DXTimer, 50);
    ASSERT_EQ(Pagina(), "ts_intro") << "the picture is still shown";
    const TRect logo = caja();
    ASSERT_GT(logo.Right - logo.Left, 100) << "the picture showed";
    // Rows with lettering across the middle of the picture (more colours
    // than a painted band's), in blocks: the lowest block is the name
    // (white letters), and nothing is written under it.
    const int x0 = logo.Left + (logo.Right - logo.Left) / 5, x1 = logo.Right - (logo.Right - logo.Left) / 5;
    struct Bloque {
        int desde, hasta;
        bool blanco;
    };
    std::vector<Bloque> bloques;
    for (int y = logo.Top; y < logo.Bottom; ++y) {
        std::set<TColor> colores;
        bool blanco = false;
        for (int x = x0; x < x1; ++x) {
            colores.insert(imagen.Pixel(x, y));
            blanco |= imagen.Pixel(x, y) == 0xFFFFFF;
        }
        if (colores.size() <= 3) continue;
        if (!bloques.empty() && bloques.back().hasta == y - 1) {
            bloques.back().hasta = y;
            bloques.back().blanco |= blanco;
        } else {
            bloques.push_back({y, y, blanco});
        }
    }
    ASSERT_FALSE(bloques.empty());
    int conNombre = 0;
    for (const Bloque& b : bloques) conNombre += b.blanco;
    EXPECT_EQ(conNombre, 1) << "one name in white letters";
    EXPECT_TRUE(bloques.back().blanco) << "lettering under the name, rows " << bloques.back().desde << " to "
                                       << bloques.back().hasta;
}

}  // namespace
