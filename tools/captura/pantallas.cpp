/*
 * Keeps the table of screens that can be captured, each name tied to a function that brings the
 * program there and returns its picture. Every entry except the splash first runs the whole
 * start-up, then copies the screen, builds a sample page on the main form, or hands that form to
 * the race still or a race scene. An empty surface means failure and is passed up to the caller.
 * Forms and controls created on the way stay alive after the call, for the caller to free.
 */
#include "tools/captura/pantallas.h"

#include "engine/comun/colores.h"
#include "platform/core/paths.h"
#include "platform/draw/display.h"
#include "platform/forms/application.h"
#include "platform/forms/stdctrls.h"
#include "shell/inicio.h"
#include "shell/principal.h"
#include "tools/captura/escenas_carrera.h"
#include "tools/captura/maqueta_carrera.h"

namespace captura {

namespace {

plat::Surface Pantallazo() {
    // Pending messages are handled first so that forms and controls just added get painted before
    // the copy is taken.
    plat::Application->ProcessMessages();
    return plat::ScreenSurface().Clone();
}

plat::Surface Inicio() {
    plat::Application->DesktopColor = plat::clBlack;
    auto* splash = new TF_Inicio(plat::Application);
    splash->Show();
    return Pantallazo();
}

// The whole start-up, up to the main form.
bool Arrancar() {
    plat::Application->DesktopColor = plat::clBlack;
    // Boxes of the start (the notice of a version's first run) are answered at once.
    plat::Application->SetModalResponder([](plat::TForm&) { return plat::mrOk; });
    IniciarPrograma();
    plat::Application->SetModalResponder({});
    // A start-up that ends without a main form counts as a failure, which the callers turn into an
    // empty surface.
    return F_Principal != nullptr;
}

plat::Surface Principal() { return Arrancar() ? Pantallazo() : plat::Surface(); }

// A page as its background and a few of its controls show it: the title,
// a section title and option rows with the skin's switch and arrow pictures,
// in the skin's colours.
plat::Surface Pagina(const std::string& seccion, const std::string& fondo, const std::string& titulo) {
    if (!Arrancar()) return plat::Surface();
    TF_Principal& p = *F_Principal;
    const plat::IniFile& skin = *p.Skin->IniSkin;
    // The background is added before the other controls and fills the client area, so that they
    // lie over it.
    auto* i = new plat::TImage(&p);
    i->SetParent(&p);
    i->SetBounds(0, 0, p.ClientWidth(), p.ClientHeight());
    // A picture already loaded by the program is preferred; otherwise the file named by the
    // section's "Fondo" key is tried. If neither turns up, the page is still built, without a
    // background.
    auto cargada = p.GraficosMenu->Imagenes.find(fondo);
    if (cargada != p.GraficosMenu->Imagenes.end()) {
        i->Picture() = cargada->second;
    } else if (auto ruta = plat::Base().Find("Graficos/" + skin.ReadString(seccion, "Fondo", ""))) {
        i->Picture().LoadFromFile(ruta->string());
    }
    auto etiqueta = [&](const std::string& texto, int x, int y, const char* clave, int tam) {
        auto* l = new plat::TLabel(&p);
        l->SetParent(&p);
        l->SetTransparent(true);
        l->Font().Name = "DejaVu Sans";
        l->Font().SetSize(tam);
        l->Font().Style = plat::fsBold;
        // Each caption takes its colour from its own key in the page's section, and a skin without
        // that key gets white.
        l->Font().Color = static_cast<plat::TColor>(TextoAColor(skin.ReadString(seccion, clave, "FFFFFF")));
        l->SetCaption(texto);
        l->SetBounds(x, y, 0, 0);
    };
    etiqueta(titulo, 40, 16, "col_letras_titulo", 20);
    if (seccion == "Menu") {
        // Accented letters are single bytes written as hex escapes. The fifth-from-last letter of
        // the credits caption is why that literal is split: D is a hex digit and would otherwise
        // be read as part of the escape before it.
        const char* opciones[] = {"JUGAR", "CARRERA R\xC1PIDA", "OPCIONES", "EDITOR DE CIRCUITOS", "REPETICIONES", "CR\xC9" "DITOS"};
        for (int k = 0; k < 6; ++k) etiqueta(opciones[k], 80, 160 + k * 50, "col_letras_menu", 18);
        etiqueta("SALIR", 80, 470, "col_letras_salir", 18);
    } else {
        etiqueta("SECCI\xD3N", 56, 110, "col_letras_secciones", 12);
        const char* filas[] = {"Sombras", "Humo", "Derrapes", "M\xFAsica"};
        for (int k = 0; k < 4; ++k) {
            etiqueta(filas[k], 56, 150 + k * 34, "col_letras_opciones", 11);
            auto* b = new TBitCheckBox(&p);
            b->SetParent(&p);
            b->SetCheckedGlyph(&p.GraficosMenu->ImagenActivo);
            b->SetUncheckedGlyph(&p.GraficosMenu->ImagenInactivo);
            b->SetColor(plat::MakeColor(20, 27, 40));
            b->SetBounds(400, 148 + k * 34, 40, 20);
            // Rows 0 and 2 are checked and rows 1 and 3 are not, so one capture shows both switch
            // pictures.
            b->SetChecked(k % 2 == 0);
        }
        // The arrow strip's three frames: normal, hover, pressed.
        const auto izq = p.GraficosMenu->Tiras.find("Circuitos/BotonIzquierda");
        const auto der = p.GraficosMenu->Tiras.find("Circuitos/BotonDerecha");
        // Arrows and values appear only if both strips are loaded. Row k uses frame k of each, so
        // a strip needs at least three frames.
        if (izq != p.GraficosMenu->Tiras.end() && der != p.GraficosMenu->Tiras.end())
            for (int k = 0; k < 3; ++k) {
                // The left arrow goes at 560 and the right one at 700, leaving room for the value
                // text at 610 between them.
                for (auto [tira, x] : {std::pair{izq, 560}, std::pair{der, 700}}) {
                    auto* b = new plat::TImage(&p);
                    b->SetParent(&p);
                    b->Picture() = tira->second[k];
                    b->Picture().Transparent = true;
                    b->SetTransparent(true);
                    b->SetBounds(x, 148 + k * 34, 24, 24);
                }
                etiqueta("Valor " + std::to_string(k + 1), 610, 151 + k * 34, "col_letras_valores", 11);
            }
    }
    return Pantallazo();
}

plat::Surface Carrera(int w, int h) {
    if (!Arrancar()) return plat::Surface();
    // The still has a surface of its own, so its size need not match the open screen: 1920 x 1080
    // can be drawn while the screen is 1024 x 768.
    return MaquetaCarrera(*F_Principal, w, h);
}

plat::Surface Escena(const char* escena) {
    if (!Arrancar()) return plat::Surface();
    // The scene returns the race's own frame, so no screen copy is taken here; it is empty if the
    // moment is not reached.
    return EscenaCarrera(*F_Principal, escena, 1024, 768);
}

}  // namespace

const std::vector<Pantalla>& Pantallas() {
    // Built on the first call and kept until the program ends, so pointers to entries stay valid.
    // Listing the entries starts nothing; the work happens when an entry's function is called.
    // Names must differ, because the lookup in main keeps the last match.
    static const std::vector<Pantalla> lista = {
        {"inicio", "the start-up splash", Inicio},
        {"principal", "the main form after the start-up", Principal},
        {"menu", "the main menu page's background and captions", [] { return Pagina("Menu", "i_FondoMenu", "BRAKKON"); }},
        {"opciones", "the options page's background", [] { return Pagina("Opciones", "i_FondoOpciones", "OPCIONES"); }},
        {"conexion", "the connection page's background", [] { return Pagina("Conexion", "i_FondoConexion", "CONEXI\xD3N"); }},
        {"circuitos", "the circuits page's background", [] { return Pagina("Circuitos", "i_FondoCircuitos", "CIRCUITOS"); }},
        {"jugadores", "the players page's background", [] { return Pagina("Jugadores", "", "JUGADORES"); }},
        {"bots", "the bots page's background", [] { return Pagina("Bots", "", "BOTS"); }},
        {"boxes", "the Box page's background", [] { return Pagina("Boxes", "i_FondoBox", "BOXES"); }},
        {"carrera", "a race-screen still with the skin's HUD at 1024 x 768", [] { return Carrera(1024, 768); }},
        {"carrera-1920", "the same still at 1920 x 1080", [] { return Carrera(1920, 1080); }},
        {"grid", "an offline race of 20 bots: the cars taking the grid", [] { return Escena("grid"); }},
        {"lights", "the same race: four start lights on", [] { return Escena("lights"); }},
        {"racing", "the same race under way, the camera on a mid-field car", [] { return Escena("racing"); }},
        {"rain", "the same race in heavy rain on a wet track", [] { return Escena("rain"); }},
        {"pitstop", "the same race, a bot's pit stop with its crew and the pit board", [] { return Escena("pitstop"); }},
        {"finish", "a short race as the winner takes the flag", [] { return Escena("finish"); }},
        {"flag", "the same race after the flag, a car still on its last lap", [] { return Escena("flag"); }},
        {"ghost", "the race with the camera on a ghost of the AI lap and its telemetry board", [] { return Escena("ghost"); }},
    };
    return lista;
}

}  // namespace captura
