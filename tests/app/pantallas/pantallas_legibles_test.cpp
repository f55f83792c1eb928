// Every menu page and dialog of the real program with the sample skin, at
// 1024 x 768 and at 1920 x 1080, walked by clicks as a player reaches
// them: nothing of the pictures' key colour reaches the screen, every
// caption stands out from what lies under it, no control covers another
// unless it is meant to lie on it, no control of a page stands off the
// page's picture, and nothing behind a translucent dialog shows through its
// fields and labels.
#include <SDL/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/draw/display.h"
#include "platform/net/net_start.h"
#include "shell/estado_programa.h"
#include "shell/f_server.h"
#include "shell/inicio.h"
#include "tests/app/pantallas/programa_completo.h"
#include "tests/app/pantallas/revision_pantalla.h"
#include "tools/captura/recorrido.h"

namespace {

using namespace plat;

struct Tamano {
    int ancho, alto;
};

// Controls that are meant to lie on others: marks and pictures on the
// pictures and plates they mark, bars in their frames.
const std::vector<std::pair<std::string, std::string>>& Permitidos() {
    static const std::vector<std::pair<std::string, std::string>> lista = {
        // The pages' backgrounds and the dialogs' frames lie under everything.
        {"i_Fondo*", "*"},
        {"Shape1*", "*"},
        // The selected circuit's frame and number on its preview; the game
        // mode's picture on its button; a roster row's car on its button and
        // the chosen mark under its name; the session in progress under its
        // button; a rank bar in its frame; the forecast in its frame; a
        // message box's button on its plate.
        {"i_PrevCircuito#", "i_SelCircuito#"},
        {"i_PrevCircuito#", "l_SelCircuito#"},
        {"i_SelCircuito#", "l_SelCircuito#"},
        {"sb_mj*", "i_mj*"},
        {"sb_CochePer#", "i_Perfil#"},
        {"i_SelPer#", "sb_NombrePer#"},
        {"sb_Practica", "i_Practicas"},
        {"sb_Clasificacion", "i_Clasificacion"},
        {"sb_Carrera", "i_Carrera"},
        {"l_FRankPiloto*", "l_CRankPiloto*"},
        {"s_meteo0", "i_meteo_box"},
        {"s_Boton#", "sb_Boton#"},
        {"s_sb_*", "sb_*"},
    };
    return lista;
}

// Controls anchored to the screen's corners rather than to the page.
const std::vector<std::string>& Anclados() {
    static const std::vector<std::string> lista = {"l_skin_by", "l_Version", "l_nebbo*", "l_web", "l_miemail",
                                                   "rl_minimizar"};
    return lista;
}

class PantallasLegibles : public pruebas::ProgramaCompleto, public ::testing::WithParamInterface<Tamano> {
protected:
    void Ajustar(IniFile& ini) override {
        const Tamano t = GetParam();
        // The size the player chose, full screen.
        ini.WriteInteger("Pantalla", "AnchoP", t.ancho);
        ini.WriteInteger("Pantalla", "AltoP", t.alto);
        ini.WriteBool("Pantalla", "PantallaCompleta", true);
        modos_ = std::make_unique<FixedModeSource>(std::vector<DisplayMode>{{t.ancho, t.alto, 32}, {t.ancho, t.alto, 16}},
                                                   DisplayMode{t.ancho, t.alto, 32});
        SetModeSource(modos_.get());
        ASSERT_TRUE(InitVideo());
        ASSERT_TRUE(OpenScreen(t.ancho, t.alto, 32, false));
        Screen->SetSize(t.ancho, t.alto);
        if (servidor) ArgumentosPrograma = {"-SERVER"};
    }
    void Desatar() override { ArgumentosPrograma.clear(); }
    void TearDown() override {
        ProgramaPrueba::TearDown();
        CloseScreen();
        SetModeSource(nullptr);
    }

    // Every fault of the view, as "view: fault".
    void Revisar(const captura::Vista& v) {
        vistas.push_back(v.nombre);
        TWinControl* raiz = v.dialogo ? static_cast<TWinControl*>(v.dialogo) : f().PageControl->ActivePage();
        ASSERT_NE(raiz, nullptr) << v.nombre;
        const std::vector<revision::Visible> visibles = revision::ControlesVisibles(*raiz);
        const std::string vista = v.nombre + " " + std::to_string(GetParam().ancho) + ": ";
        if (const std::string clave = revision::ColorClave(revision::Componer()); !clave.empty())
            fallos.push_back(vista + clave);
        for (const std::string& s : revision::CaptionsIlegibles(visibles)) fallos.push_back(vista + "contrast " + s);
        for (const std::string& s : revision::Solapes(visibles, Permitidos())) fallos.push_back(vista + "overlap " + s);
        if (v.dialogo)
            for (const std::string& s : revision::CamposTranslucidos(*v.dialogo, visibles))
                fallos.push_back(vista + "shows through " + s);
        else
            for (const std::string& s : revision::FueraDelFondo(visibles, Anclados()))
                fallos.push_back(vista + "off the page " + s);
        if (const char* carpeta = std::getenv("BRAKKON_CAPTURAS")) {
            Application->FullRepaint();
            Application->Paint();
            SDL_SaveBMP(ScreenSurface().Sdl(),
                        (std::string(carpeta) + "/" + v.nombre + "-" + std::to_string(GetParam().ancho) + ".bmp").c_str());
        }
    }
    static std::string Lineas(const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& l : v) s += "\n  " + l;
        return s;
    }

    bool servidor = false;
    std::vector<std::string> vistas, fallos;

private:
    std::unique_ptr<FixedModeSource> modos_;
};

TEST_P(PantallasLegibles, EveryPageAndDialogIsReadableAndTidy) {
    std::vector<std::string> avisos;
    captura::RecorrerPrograma(f(), [this](const captura::Vista& v) { Revisar(v); }, &avisos);
    EXPECT_EQ(vistas, captura::NombresRecorrido()) << "boxes on the way:" << Lineas(avisos);
    EXPECT_TRUE(fallos.empty()) << fallos.size() << " faults:" << Lineas(fallos);
}

class ConsolaLegible : public PantallasLegibles {
protected:
    void SetUp() override {
        servidor = true;
        PantallasLegibles::SetUp();
    }
    void TearDown() override {
        PantallasLegibles::TearDown();
        EsServidorDedicado = false;
    }
};

TEST_P(ConsolaLegible, TheServerConsoleIsReadableAndShowsNoPageBehindIt) {
    captura::VerConsola([this](const captura::Vista& v) { Revisar(v); });
    EXPECT_EQ(vistas, std::vector<std::string>{"consola"});
    EXPECT_TRUE(fallos.empty()) << fallos.size() << " faults:" << Lineas(fallos);
    ASSERT_NE(F_Server, nullptr);
    // Every button of the console says what it does.
    for (const revision::Visible& v : revision::ControlesVisibles(*F_Server))
        if (auto* b = dynamic_cast<TSpeedButton*>(v.control)) {
            EXPECT_FALSE(b->Caption().empty()) << b->Name();
        }
    // Around the console lies the bare desktop: no menu page of the main form.
    const TRect consola = F_Server->BoundsRect();
    auto fuera = [&consola] {
        const revision::Imagen i = revision::Componer();
        int n = 0;
        for (int y = 0; y < i.alto; ++y)
            for (int x = 0; x < i.ancho; ++x)
                if (!consola.Contains(x, y) && i.En(x, y) != 0) ++n;
        return n;
    };
    EXPECT_EQ(fuera(), 0) << "pixels of the main form around the console";
    // A click beside the console reaches nothing of the hidden main form.
    const std::string antes = f().PaginaActiva();
    jugador.PulsarEnPunto(consola.Right + 10 < Screen->Width() ? consola.Right + 10 : 5, Screen->Height() - 40);
    EXPECT_EQ(f().PaginaActiva(), antes);
    // Hosting (unpublished, on a free port) takes the main form to the
    // garage; still only the console shows.
    Rellenar(*F_Server->e_Puerto1, std::to_string(net::FreePort()));
    Marcar(*F_Server->cb_publicar, false);
    Pulsar(*F_Server->sb_Conectar);
    EXPECT_EQ(f().PaginaActiva(), "ts_Box");
    EXPECT_EQ(fuera(), 0) << "pixels of the garage around the console";
    Pulsar(*F_Server->sb_Conectar);
}

std::string NombreTamano(const ::testing::TestParamInfo<Tamano>& i) {
    return std::to_string(i.param.ancho) + "x" + std::to_string(i.param.alto);
}

INSTANTIATE_TEST_SUITE_P(Tamanos, PantallasLegibles, ::testing::Values(Tamano{1024, 768}, Tamano{1920, 1080}),
                         NombreTamano);
INSTANTIATE_TEST_SUITE_P(Tamanos, ConsolaLegible, ::testing::Values(Tamano{1024, 768}, Tamano{1920, 1080}), NombreTamano);

}  // namespace
