// The editor opened as the main menu opens it: load, paint, undo, the tool
// window's edits and leaving with the unsaved-changes question.
#include "editor/abrir_editor.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/draw/picture.h"
#include "tests/engine/circuito_carpeta.h"
#include "tests/platform/forms/forms_fixture.h"

namespace {

using namespace plat;

// Opens the editor through AbrirEditorCircuitos with its messages, questions and catalogue rebuild
// replaced by recorders. Each test puts its steps in apertura.AlAbrir, which runs during that
// call, and ends them with a press on bb_salir, the way out of an opened editor. What was recorded
// is then checked once the call has returned.
class AbrirEditor : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        herramientas = MakeForm("F_ControlesCrearCircuito", 700, 0, 300, 320);
        carpeta.Imagen(1024, 768);
        controles = &ControlesEditor(*herramientas);
        controles->Avisar = [this](const char* c) { avisos.push_back(c); };
        // The answer is read from respuesta at the moment of each question, so a test can refuse
        // one and accept the next within a single opening.
        controles->Preguntar = [this](const char* c) {
            preguntas.push_back(c);
            return respuesta;
        };
        apertura.Entorno = carpeta.entorno;
        apertura.ReconstruirCatalogo = [this] { ++catalogos; };
    }
    // The cursor has to be placed first: FormMouseMove receives only the button state, and the
    // position comes from the application's cursor.
    void Mover(TF_CrearCircuito& v, int x, int y, bool boton) {
        Application->SetCursorPos(x, y);
        v.FormMouseMove(boton ? TShiftState(ssLeft) : TShiftState());
    }
    // The editor may not stay on page p: with no circuit loaded, asking for the cars page ends on
    // page 0 with a warning.
    void Pagina(int p) {
        controles->pc_controles->SetActivePageIndex(p);
        controles->pc_controlesChange();
    }

    TForm* herramientas = nullptr;
    TControlesEditor* controles = nullptr;
    CarpetaCircuito carpeta;
    // SetUp leaves Pantalla16Bits and RestaurarPantalla unset, and the editor opens all the same;
    // only the colour depth test fills them in.
    TAperturaEditor apertura;
    // Message keys in the order they came. They pile up over several openings in one test, so a
    // test that loops clears them before each pass.
    std::vector<std::string> avisos, preguntas;
    bool respuesta = true;
    int catalogos = 0;
};

TEST_F(AbrirEditor, CargarPintarDeshacerYSalirPreguntando) {
    bool abierto = false;
    apertura.AlAbrir = [&](TF_CrearCircuito& v, TControlesEditor& c) {
        abierto = true;
        EXPECT_TRUE(herramientas->Visible());
        EXPECT_EQ(herramientas->AlphaBlendValue(), 178);
        EXPECT_EQ(c.cb_pista->Items().Count(), 44);
        // 72 places follow from a limit of 32: 32 grid slots, 8 pit boxes and 32 time-trial
        // starts.
        EXPECT_EQ(c.cb_jugador->Items().Count(), 72);
        EXPECT_EQ(c.cb_datos->Items().Count(), 3);
        // Pages beyond the information need a circuit.
        Pagina(PaginaCoches);
        EXPECT_EQ(c.pc_controles->ActivePageIndex(), 0);
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_EQ(avisos[0], "m216");

        ASSERT_TRUE(CargarCircuitoEditor(c, "Pista", carpeta.entorno));
        EXPECT_EQ(c.cb_datos->Items().Count(), 13);
        // Leaving an unchanged circuit asks nothing; painting changes that.
        EXPECT_TRUE(v.Editor.PuedeCerrar());
        Pagina(PaginaPista);
        c.cb_pista->SetItemIndex(PosicionTipoSuelo('h'));
        c.cb_pistaClick();
        const auto antes = v.Editor.Circuito()->Suelo;
        // A move without the button puts the pointer in place before the stroke; the next two
        // paint from x 100 to x 120.
        Mover(v, 100, 100, false);
        Mover(v, 100, 100, true);
        Mover(v, 120, 100, true);
        EXPECT_EQ(c.l_X->Caption(), "X : 120");
        // Ground cells are 4 pixels wide, so the cursor at (120, 100) is over cell (30, 25). Cell
        // (29, 24) is its neighbour up and to the left, which the brush also covers.
        EXPECT_EQ(v.Editor.Circuito()->SueloEn(29, 24), 'h');
        c.sb_Deshacer->Click();
        // Undo brings the ground back but does not make the circuit count as saved: the presses on
        // bb_salir below still ask.
        EXPECT_EQ(v.Editor.Circuito()->Suelo, antes);

        // Leaving asks m221; "no" keeps the view open.
        respuesta = false;
        c.bb_salir->Click();
        EXPECT_EQ(v.ModalResult(), mrNone);
        respuesta = true;
        c.bb_salir->Click();
    };
    AbrirEditorCircuitos(*herramientas, apertura);
    EXPECT_TRUE(abierto);
    // m220 is asked during the editing, while respuesta is still true. The first m221 is the
    // refused exit and the second the accepted one.
    EXPECT_EQ(preguntas, (std::vector<std::string>{"m220", "m221", "m221"}));
    EXPECT_FALSE(herramientas->Visible());
    EXPECT_EQ(F_CrearCircuito, nullptr);
    EXPECT_EQ(catalogos, 1);
}

// Each case opens the editor again, loads the circuit, makes one edit through the tool window and
// leaves. Exactly one m221 shows that the edit marked the circuit as unsaved and that nothing else
// asked.
TEST_F(AbrirEditor, CadaEdicionDeLaVentanaPideConfirmarAlSalir) {
    struct Caso {
        const char* nombre;
        std::function<void(TControlesEditor&)> editar;
    };
    const Caso casos[] = {
        {"barra de derrape", [](TControlesEditor& c) {
             c.cb_pista->SetItemIndex(PosicionTipoSuelo('g'));
             c.cb_pistaClick();
             // Picks whichever of 3 and 4 is not the current position, so the bar really changes
             // whatever value the circuit was loaded with.
             c.tb_derrape->SetPosition(c.tb_derrape->Position() == 3 ? 4 : 3);
         }},
        {"color", [](TControlesEditor& c) {
             c.cb_pista->SetItemIndex(PosicionTipoSuelo('t'));
             c.cb_pistaClick();
             c.ccb_color->SetSelected(clRed);
             c.ccb_colorClick();
         }},
        {"autor", [](TControlesEditor& c) {
             c.cb_datos->SetItemIndex(4);
             c.cb_datosClick();
             c.e_datos->SetText("Otro autor");
             // Leaving the box is what stores its text in the circuit; SetText alone stands for
             // the typing.
             c.e_datosExit();
         }},
        {"minimapa", [](TControlesEditor& c) {
             c.cb_datos->SetItemIndex(11);
             c.cb_datosClick();
             c.e_datos->SetText("99999");
             c.e_datosExit();
             // The size is kept in 16 bits, so 99999 is cut to 32767, and the box shows the stored
             // value instead of the typed one.
             EXPECT_EQ(c.e_datos->Text(), "32767");
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        preguntas.clear();
        apertura.AlAbrir = [&](TF_CrearCircuito& v, TControlesEditor& c) {
            ASSERT_TRUE(CargarCircuitoEditor(c, "Pista", carpeta.entorno));
            Pagina(PaginaPista);
            EXPECT_TRUE(v.Editor.CircuitoGrabado);
            caso.editar(c);
            c.bb_salir->Click();
        };
        AbrirEditorCircuitos(*herramientas, apertura);
        EXPECT_EQ(preguntas, std::vector<std::string>{"m221"});
    }
}

TEST_F(AbrirEditor, UnaImagenQueNoSeLeeDaM231YNingunCircuito) {
    // Text in place of the picture makes the load fail while the file still exists. The editor
    // stays open without a circuit and can be left as usual.
    carpeta.Escribir("Circuito.jpg", "no es una imagen");
    apertura.AlAbrir = [&](TF_CrearCircuito& v, TControlesEditor& c) {
        EXPECT_FALSE(CargarCircuitoEditor(c, "Pista", carpeta.entorno));
        EXPECT_FALSE(v.Editor.CircuitoCargado());
        c.bb_salir->Click();
    };
    AbrirEditorCircuitos(*herramientas, apertura);
    EXPECT_EQ(avisos, std::vector<std::string>{"m231"});
}

TEST_F(AbrirEditor, AyudaYArrastre) {
    std::vector<std::string> titulos, direcciones;
    controles->MostrarAyuda = [&](const std::string& t, const std::string& d) {
        titulos.push_back(t);
        direcciones.push_back(d);
    };
    apertura.AlAbrir = [&](TF_CrearCircuito&, TControlesEditor& c) {
        ASSERT_TRUE(CargarCircuitoEditor(c, "Pista", carpeta.entorno));
        for (int p : {PaginaDisco, PaginaPista, PaginaComisarios}) {
            Pagina(p);
            c.sb_Ayuda->Click();
        }
        const int x = herramientas->Left(), y = herramientas->Top();
        // Arrastrar takes a displacement, not a position: the window ends 37 pixels further left
        // and 12 lower than it was.
        c.Arrastrar(-37, 12);
        EXPECT_EQ(herramientas->Left(), x - 37);
        EXPECT_EQ(herramientas->Top(), y + 12);

        // By the mouse on the footer label: the window follows the cursor's
        // moves exactly; a right release does not end a left drag.
        const int px = herramientas->Left() + 300, py = herramientas->Top() + c.l_pie->Top() + 60;
        // The same point is given twice, on the screen through the cursor and inside the label as
        // (300, 60); the later move to (250, 40) matches the cursor's shift of (-50, -20).
        Application->SetCursorPos(px, py);
        c.l_pie->OnMouseDown(c.l_pie, mbLeft, TShiftState(ssLeft), 300, 60);
        EXPECT_TRUE(c.Arrastrando());
        const int x0 = herramientas->Left(), y0 = herramientas->Top();
        Application->SetCursorPos(px - 50, py - 20);
        c.l_pie->OnMouseMove(c.l_pie, TShiftState(ssLeft), 250, 40);
        EXPECT_EQ(std::make_pair(herramientas->Left(), herramientas->Top()), std::make_pair(x0 - 50, y0 - 20));
        c.pc_controlesMouseUp(mbRight);
        // The drag began on the label and goes on through the page control's handlers, so both
        // share one drag state. This move, with the cursor still, shifts nothing; the next goes 10
        // pixels right, from x0 - 50 to x0 - 40.
        c.pc_controlesMouseMove();
        Application->SetCursorPos(px - 40, py - 20);
        c.pc_controlesMouseMove();
        EXPECT_EQ(herramientas->Left(), x0 - 40);
        c.pc_controlesMouseUp(mbLeft);
        Application->SetCursorPos(px, py);
        c.pc_controlesMouseMove();
        EXPECT_EQ(herramientas->Left(), x0 - 40) << "released: the window stays";
        c.bb_salir->Click();
    };
    AbrirEditorCircuitos(*herramientas, apertura);
    EXPECT_EQ(titulos, (std::vector<std::string>{"Disco", "Pista", "Comis."}));
    EXPECT_EQ(direcciones.back(), controles->SitioAyuda +
                                      "/wiki/index.php?title=Tutorial_Editor_Circuitos:Posicion_Comisarios_de_Pista");
}

// The editor opens only once the display runs at 16-bit colour; the display
// is put back afterwards whether it opened or not.
TEST_F(AbrirEditor, SoloA16BitsYLaPantallaSeRestauraSiempre) {
    // a16 is what the display change reports; the other members are what must follow from it. A
    // refusal gives m262, never calls AlAbrir and leaves the catalogue alone.
    const struct {
        const char* caso;
        bool a16;
        bool abre;
        std::vector<std::string> avisos;
        int catalogos;
    } casos[] = {
        {"16-bit display", true, true, {}, 1},
        {"display refused 16 bits", false, false, {"m262"}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        avisos.clear();
        catalogos = 0;
        int cambios = 0, restauradas = 0, abiertas = 0;
        apertura.Pantalla16Bits = [&] {
            ++cambios;
            return c.a16;
        };
        apertura.RestaurarPantalla = [&] {
            // The restore has to come last: while it runs, the view's form must no longer be
            // registered with Screen.
            EXPECT_EQ(Screen->FindForm("F_CrearCircuito"), nullptr) << "restored after the view is gone";
            ++restauradas;
        };
        apertura.AlAbrir = [&](TF_CrearCircuito&, TControlesEditor& ct) {
            ++abiertas;
            ct.bb_salir->Click();
        };
        AbrirEditorCircuitos(*herramientas, apertura);
        // One change and one restore are expected in both cases, so a refused change is put back
        // too.
        EXPECT_EQ(std::make_tuple(cambios, restauradas, abiertas > 0), std::make_tuple(1, 1, c.abre));
        EXPECT_EQ(avisos, c.avisos);
        EXPECT_EQ(catalogos, c.catalogos);
        EXPECT_FALSE(herramientas->Visible());
    }
}

}  // namespace
