// The players page's joystick-button choosers in the real program, in each
// language it carries: stepped with their arrows through every button they
// offer, each name stays on its plate, between its two arrows.
#include <string>

#include "menus/teclas_jugador.h"
#include "platform/forms/canvas.h"
#include "platform/forms/stdctrls.h"
#include "shell/principal.h"
#include "tests/app/pantallas/programa_completo.h"

namespace {

using namespace plat;

class RotulosBotones : public pruebas::ProgramaCompleto, public ::testing::WithParamInterface<const char*> {
protected:
    void Ajustar(IniFile& ini) override { ini.WriteString("Configuracion", "Idioma", GetParam()); }
};

TEST_P(RotulosBotones, EveryButtonNameFitsBetweenItsArrows) {
    Pulsar("i_FondoIntro");
    CarreraRapida({.bots = 1});
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    Pulsar("sb_Jugadore");
    ASSERT_EQ(Pagina(), "ts_Jugadores");
    for (const SelectorBoton& s : SelectoresBoton) {
        auto* nombre = f().Find<TLabel>(s.Etiqueta);
        auto* izquierda = f().Find<TControl>(s.Izquierda);
        auto* derecha = f().Find<TControl>(s.Derecha);
        ASSERT_TRUE(nombre && izquierda && derecha) << s.Etiqueta;
        const TRect plato = nombre->BoundsRect();
        EXPECT_LE(izquierda->BoundsRect().Right, plato.Left) << s.Etiqueta;
        EXPECT_GE(derecha->BoundsRect().Left, plato.Right) << s.Etiqueta;
        // Round its whole range and one step more: every name it shows.
        for (int paso = 0; paso <= s.Maximo; ++paso) {
            const int ancho = TextExtent(nombre->Font(), nombre->Caption()).X;
            EXPECT_LE(ancho, plato.Width()) << s.Etiqueta << " \"" << nombre->Caption() << "\"";
            Pulsar(*derecha);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Idiomas, RotulosBotones, ::testing::Values("espa\xF1ol", "english"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param[0] == 'e' && i.param[1] == 'n' ? "English" : "Spanish");
                         });

}  // namespace
