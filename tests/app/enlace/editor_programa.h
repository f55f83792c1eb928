#pragma once
// The track editor inside the running program, opened from the main menu
// and worked as a user works it: the fixture, and the tool window's
// controls given clicks, keys and typing.
#include <SDL/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/abrir_editor.h"
#include "editor/editor_circuito.h"
#include "engine/circuito/circuito.h"
#include "engine/coche/teclas_conduccion.h"
#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/draw/surface.h"
#include "platform/forms/application.h"
#include "platform/input/vk.h"
#include "shell/f_controles_crear_circuito.h"
#include "web/f_web.h"
#include "tests/app/enlace/navegador_anotador.h"
#include "tests/app/enlace/programa_prueba.h"

namespace pruebas {

// The sample circuit the editor loads.
inline constexpr const char* MuestraEditor = "Brakkonring";

// The keys the sample's player drives with, as he set them on the players
// page: not the game's defaults, so that a car that does not read his
// profile does not answer them.
inline TeclasConduccion TeclasDelPiloto() {
    TeclasConduccion t;
    t.TeclaAcelerar = 'W', t.TeclaFrenar = 'S', t.TeclaIzquierda = 'A', t.TeclaDerecha = 'D';
    return t;
}


// The tool window's controls as the user works them: clicks, keys and typing.
struct Herramientas {
    Jugador& j;
    TF_CrearCircuito& v;
    TControlesEditor& c;
    // A click on the page's tab.
    void Pagina(int pagina) {
        plat::TPageControl& pc = *c.pc_controles;
        const plat::TRect t = pc.TabRect(pagina);
        const plat::TPoint o = pc.ClientToScreen({-pc.ClientOffset().X, -pc.ClientOffset().Y});
        j.PulsarEnPunto(o.X + (t.Left + t.Right) / 2, o.Y + (t.Top + t.Bottom) / 2);
        EXPECT_EQ(pc.ActivePageIndex(), pagina);
    }
    // The list's entry chosen with the arrow keys once the list has the focus.
    void Elegir(plat::TComboBox* cb, int i) {
        cb->SetFocus();
        if (cb->ItemIndex() < 0) j.Tecla(plat::VK_DOWN);
        while (cb->ItemIndex() < i) j.Tecla(plat::VK_DOWN);
        while (cb->ItemIndex() > i) j.Tecla(plat::VK_UP);
        EXPECT_EQ(cb->ItemIndex(), i) << cb->Name();
    }
    // An edit given its text as the player leaves it; Tab takes the value.
    void Escribir(plat::TCustomEdit* e, const std::string& texto) {
        j.Rellenar(*e, texto);
        j.Tecla(plat::VK_TAB);
    }
    void Campo(int campo, const std::string& texto) {
        Elegir(c.cb_datos, campo);
        Escribir(campo == 1 ? c.fe_datos : c.e_datos, texto);
    }
    void Teclear(plat::TEdit* e, int valor) { Escribir(e, std::to_string(valor)); }
    // A press on the view: the chosen place takes the heading shown.
    void Pulsar(int x, int y) {
        j.MoverA(x, y);
        j.PresionarEn(x, y);
        j.MoverA(x, y);
        j.SoltarEn(x, y);
    }
    // The list entry at heading `rumbo`, placed by a press and put at (x, y) by typing.
    void Colocar(int entrada, int x, int y, int rumbo) {
        Elegir(c.cb_jugador, entrada);
        while (c.Muebles->AnguloCoche != rumbo) j.Pulsar(*c.bb_MasAngulo);
        Pulsar(400, 400);
        Elegir(c.cb_jugador, entrada);
        Teclear(c.en_XCoche, x);
        Teclear(c.en_YCoche, y);
    }
};

class EditorPrograma : public pruebas::ProgramaPrueba {
protected:
    // The sample's player drives with his own keys (see TeclasDelPiloto).
    void Configurar(plat::IniFile& ini) override {
        plat::IniFile perfil(dir.path() / "Jugadores" / (ini.ReadString("Perfil", "NombreJugador", "") + ".ini"));
        const TeclasConduccion t = TeclasDelPiloto();
        perfil.WriteInteger("Perfil", "TeclaAcelerar", t.TeclaAcelerar);
        perfil.WriteInteger("Perfil", "TeclaFrenar", t.TeclaFrenar);
        perfil.WriteInteger("Perfil", "TeclaIzquierda", t.TeclaIzquierda);
        perfil.WriteInteger("Perfil", "TeclaDerecha", t.TeclaDerecha);
        ASSERT_TRUE(perfil.UpdateFile());
    }
    void SetUp() override {
        // The page window notes where it is sent.
        TF_Web::Fabrica() = [this](TF_Web&) { return std::make_unique<NavegadorAnotador>(&paginas); };
        ProgramaPrueba::SetUp();
        // Questions are answered with their first button, notices closed.
        jugador.respuestas[""] = 1;
    }
    void TearDown() override {
        ProgramaPrueba::TearDown();
        TF_Web::Fabrica() = nullptr;
    }
    std::vector<std::string> paginas;
    void Capturar(const std::string& nombre) {
        const char* carpeta = std::getenv("BRAKKON_CAPTURAS");
        if (!carpeta) return;
        // The whole screen: every form composited, the editor's included.
        plat::Surface pantalla(1024, 768, 32);
        plat::Application->SetTarget(pantalla.Sdl());
        plat::Application->Paint();
        SDL_SaveBMP(pantalla.Sdl(), (std::string(carpeta) + "/" + nombre + ".bmp").c_str());
        plat::Application->SetTarget(nullptr);
    }
    bool Dicho(const char* clave) {
        return std::find(mensajes.begin(), mensajes.end(), Mensaje(clave)) != mensajes.end();
    }
    // One frame: the clock moves with it. Frames of 60 ms (the tick's cap
    // is 66) keep the drives short in the sanitizer build.
    static constexpr int Lag = 60;
    void Tick() {
        clock.Advance(Lag);
        f().DXTimer.OnTimer(f().DXTimer, Lag);
    }
    // The editor from the main menu, its view waiting for the player.
    TF_CrearCircuito* AbrirEditor() {
        Pulsar("l_EditorCircuitos");
        EXPECT_TRUE(EsperarModal("F_CrearCircuito")) << ::testing::PrintToString(mensajes);
        return F_CrearCircuito;
    }
    TControlesEditor& Controles() { return ControlesEditor(*F_ControlesCrearCircuito); }
    // The circuits of the test's base folder, as the program reads them.
    TEntornoCircuito Entorno() const {
        TEntornoCircuito e;
        e.Base = plat::BaseFolder(dir.path());
        return e;
    }
    // The tool window's leave button: the editor closes, back to the menu.
    void Salir(TControlesEditor& c) {
        Pulsar(*c.bb_salir);
        EXPECT_EQ(jugador.EnEspera(), nullptr);
    }
    // The editor opened from the menu, the sample circuit loaded with its
    // button when asked; `hacer` works in it, then the leave button closes it.
    void EnElEditor(bool conMuestra, const std::function<void(Herramientas&)>& hacer) {
        TF_CrearCircuito* vista = AbrirEditor();
        ASSERT_NE(vista, nullptr);
        TControlesEditor& c = Controles();
        Herramientas h{jugador, *vista, c};
        if (conMuestra) {
            h.Elegir(c.cb_Circuito, c.cb_Circuito->Items().IndexOf(MuestraEditor));
            Pulsar(*c.sb_Cargar);
            ASSERT_TRUE(vista->Editor.CircuitoCargado()) << ::testing::PrintToString(mensajes);
        }
        hacer(h);
        Salir(c);
    }
};

}  // namespace pruebas
