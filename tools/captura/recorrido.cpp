#include "tools/captura/recorrido.h"

#include <cstdlib>

#include "lang/textos_idioma.h"
#include "platform/forms/forms.h"
#include "platform/input/vk.h"
#include "shell/f_campeonatos.h"
#include "shell/f_campeonatos_sulka.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_server.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

using namespace plat;

namespace captura {

namespace {

// The middle of a control on the screen.
TPoint Centro(const TControl& c) { return c.ClientToScreen({c.ClientWidth() / 2, c.ClientHeight() / 2}); }

// A shown control of a form by its name, searched through its children.
TControl* Buscar(const TWinControl& w, const std::string& nombre) {
    for (int i = 0; i < w.ControlCount(); ++i) {
        TControl* c = w.Controls(i);
        if (SameName(c->Name(), nombre) && c->Showing()) return c;
        if (auto* cw = dynamic_cast<TWinControl*>(c))
            if (TControl* r = Buscar(*cw, nombre)) return r;
    }
    return nullptr;
}

// The walk's input: clicks and keys posted to the window layer, which the
// program's loops dispatch as SDL's events (a modal form's loop included).
// The awaited dialog is visited and answered (or driven) by its step;
// every other box is answered with a click on its first choice.
class Recorrido {
public:
    Recorrido(TF_Principal& f, const Visitante& ver, std::vector<std::string>* mensajes)
        : f_(f), ver_(ver), mensajes_(mensajes), anterior_(Application->OnModalWait) {
        Application->OnModalWait = [this](TForm& forma) { Esperando(forma); };
    }
    ~Recorrido() { Application->OnModalWait = anterior_; }

    void Pagina(const std::string& nombre) {
        Application->ProcessMessages();
        ver_(Vista{nombre, nullptr});
    }
    // Clicks a control of the main form as the mouse does; false when it is not there to click.
    bool Pulsar(const std::string& control) {
        TControl* c = Buscar(f_, control);
        if (!c) return false;
        Application->Paint();
        Clic(*c);
        while (Application->InputPending()) Application->ProcessMessages();
        return true;
    }
    // Runs `abrir`; when the form named `forma` comes up modally it is
    // visited as `nombre`, then `responder` answers it with input (its
    // cancel button by default). True when it came up.
    bool Dialogo(const std::string& nombre, const std::string& forma, const std::function<void()>& abrir,
                 std::function<void(TForm&)> responder = {}) {
        esperadas_.push_back({nombre, forma, std::move(responder), false});
        abrir();
        const bool visto = esperadas_.back().visto;
        esperadas_.pop_back();
        return visto;
    }
    // A click at a control's middle, queued; a while after the last one
    // there, as two quick ones would make a double click.
    static void Clic(const TControl& c) {
        static TPoint ultimo{-100, -100};
        TPoint p = Centro(c);
        if (std::abs(p.X - ultimo.X) <= 4 && std::abs(p.Y - ultimo.Y) <= 4) p.X += p.X + 6 < c.ClientToScreen({c.ClientWidth(), 0}).X ? 6 : -6;
        ultimo = p;
        Application->PostEvent({TInputEvent::MouseMove, 0, 0, mbLeft, p.X, p.Y});
        Application->PostEvent({TInputEvent::MouseDown, 0, 0, mbLeft, p.X, p.Y});
        Application->PostEvent({TInputEvent::MouseUp, 0, 0, mbLeft, p.X, p.Y});
    }

private:
    struct Espera {
        std::string nombre, forma;
        std::function<void(TForm&)> responder;
        bool visto;
    };
    // A modal form waits for input: the walk gives it, once per showing.
    void Esperando(TForm& forma) {
        if (respondida_ == Application->ModalRuns()) {
            // Its answer went nowhere: it is left to the loop's end.
            Application->Terminate();
            return;
        }
        respondida_ = Application->ModalRuns();
        for (auto it = esperadas_.rbegin(); it != esperadas_.rend(); ++it)
            if (it->forma == forma.Name() && !it->visto) {
                it->visto = true;
                const Espera e = *it;
                Application->ProcessMessages();
                ver_(Vista{e.nombre, &forma});
                if (e.responder) e.responder(forma);
                else Cancelar(forma);
                return;
            }
        if (forma.IsMessageBox()) {
            if (mensajes_ && F_Mensaje && &forma == F_Mensaje) mensajes_->push_back(F_Mensaje->l_Texto->Caption());
            for (int n = 1; n <= 3; ++n)
                if (TControl* b = Buscar(forma, "sb_Boton" + std::to_string(n))) {
                    Clic(*b);
                    return;
                }
        }
        Cancelar(forma);
    }
    // The dialog's own way out: its cancel or leave button, else Esc.
    static void Cancelar(TForm& forma) {
        for (const char* n : {"sb_cancelar", "sb_Salir", "sb_aceptar"})
            if (TControl* b = Buscar(forma, n)) {
                Clic(*b);
                return;
            }
        Application->PostEvent({TInputEvent::KeyDown, VK_ESCAPE, 27});
        Application->PostEvent({TInputEvent::KeyUp, VK_ESCAPE});
    }

    TF_Principal& f_;
    const Visitante& ver_;
    std::vector<std::string>* mensajes_;
    std::function<void(TForm&)> anterior_;
    std::vector<Espera> esperadas_;
    unsigned respondida_ = 0;
};

}  // namespace

const std::vector<std::string>& NombresRecorrido() {
    static const std::vector<std::string> nombres = {
        "menu",           "mensaje",      "opciones",   "conexion",   "crear-partida",
        "repeticiones",   "patrocinados", "carrera-rapida", "box",    "setups-cargar",
        "setups-guardar", "prevision",    "teamspeak",  "estrategia", "circuitos",
        "opciones-campeonatos", "crear-campeonato", "campeonatos", "jugadores", "bots",
        "opciones-box"};
    return nombres;
}

void RecorrerPrograma(TF_Principal& f, const Visitante& ver, std::vector<std::string>* mensajes) {
    Recorrido r(f, ver, mensajes);
    auto alMenu = [&] {
        if (f.PaginaActiva() == "ts_intro") r.Pulsar("i_FondoIntro");
    };
    alMenu();
    r.Pagina("menu");
    r.Dialogo("mensaje", "F_Mensaje", [] { MostrarMensaje(Mensaje("m15"), "", Boton(1), ""); });

    r.Pulsar("l_Opciones");
    r.Pagina("opciones");
    r.Pulsar("sb_AtrasOpciones");
    alMenu();
    r.Pulsar("l_Jugar");
    r.Pagina("conexion");
    r.Pulsar("sb_AtrasConexion");
    alMenu();

    r.Dialogo("crear-partida", "F_CrearPartida", [&] { r.Pulsar("l_Creditos"); });
    r.Dialogo("repeticiones", "F_Repeticiones", [&] { r.Pulsar("l_repeticiones"); });
    // Without the web service the sponsored events never come; the dialog
    // is then seen as it would show them.
    r.Dialogo("patrocinados", "F_CampeonatosSulka", [&] {
        r.Pulsar("sb_sulka");
        if (F_CampeonatosSulka && !F_CampeonatosSulka->Visible()) F_CampeonatosSulka->ShowModal();
    });
    // The quick race for the sample player on the sample circuit, against five bots.
    r.Dialogo("carrera-rapida", "F_CarreraRapida", [&] { r.Pulsar("l_CarreraRapida"); }, [](TForm&) {
        TF_CarreraRapida& d = *F_CarreraRapida;
        d.cb_jugador->SetText("PILOTO");
        if (d.cb_circuito->Items().Count() > 0) d.cb_circuito->SetItemIndex(0);
        d.cb_tipo->SetItemIndex(1);
        d.tb_NumBots->SetPosition(5);
        Recorrido::Clic(*d.sb_Jugar);
    });
    r.Pagina("box");
    r.Dialogo("setups-cargar", "F_SetUps", [&] { r.Pulsar("sb_cargar"); });
    r.Dialogo("setups-guardar", "F_SetUps", [&] { r.Pulsar("sb_guardar"); });
    r.Dialogo("prevision", "F_Prevision", [&] { r.Pulsar("i_meteo_box"); });
    r.Dialogo("teamspeak", "F_TeamSpeak", [&] { r.Pulsar("sb_ts"); });
    r.Dialogo("estrategia", "F_Estrategia", [&] {
        if (f.Acciones.MostrarEstrategia) f.Acciones.MostrarEstrategia();
    });

    r.Pulsar("sb_circuitos");
    r.Pagina("circuitos");
    // The championship menu, and from it the making of a championship.
    r.Dialogo("opciones-campeonatos", "F_OpcionesCampeonatos", [&] {
        r.Dialogo("crear-campeonato", "F_CrearCampeonato", [&] { r.Pulsar("sb_mjCampeonato"); });
    }, [](TForm& menu) {
        if (TControl* b = Buscar(menu, "sb_CrearCampeonato")) Recorrido::Clic(*b);
    });
    r.Dialogo("campeonatos", "F_Campeonatos", [] {
        if (F_Campeonatos) F_Campeonatos->ShowModal();
    });
    r.Pulsar("sb_AtrasCircuitos");

    r.Pulsar("sb_Jugadore");
    r.Pagina("jugadores");
    r.Pulsar("sb_Bots");
    r.Pagina("bots");
    r.Pulsar("sb_Jugadores");
    r.Pulsar("sb_SiguienteJugadores");
    r.Pulsar("sb_opciones");
    r.Pagina("opciones-box");
    r.Pulsar("sb_AtrasOpciones");
}

void VerConsola(const Visitante& ver) {
    Application->ProcessMessages();
    if (F_Server) ver(Vista{"consola", F_Server});
}

}  // namespace captura
