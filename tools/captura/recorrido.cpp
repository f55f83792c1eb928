#include "tools/captura/recorrido.h"

#include "lang/textos_idioma.h"
#include "platform/forms/driver.h"
#include "platform/forms/forms.h"
#include "shell/f_campeonatos.h"
#include "shell/f_campeonatos_sulka.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_server.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

using namespace plat;

namespace captura {

namespace {

// The walk's answers to the modal forms: the awaited dialog is visited
// and answered (or driven) by its step; every other box is answered with
// its first choice.
class Recorrido {
public:
    Recorrido(TF_Principal& f, const Visitante& ver, std::vector<std::string>* mensajes)
        : f_(f), ver_(ver), mensajes_(mensajes) {
        Application->SetModalResponder([this](TForm& forma) { return Responder(forma); });
    }
    ~Recorrido() { Application->SetModalResponder({}); }

    void Pagina(const std::string& nombre) {
        Application->ProcessMessages();
        ver_(Vista{nombre, nullptr});
    }
    // Clicks a control of the main form as the mouse does; false when it is not there to click.
    bool Pulsar(const std::string& control) {
        auto* c = f_.Find<TControl>(control);
        if (!c || !c->Visible()) return false;
        Application->Paint();
        drive::Click(*c);
        Application->ProcessMessages();
        return true;
    }
    // Runs `abrir`; when the form named `forma` comes up modally it is
    // visited as `nombre`, then `responder` answers it (cancel by default).
    // True when it came up.
    bool Dialogo(const std::string& nombre, const std::string& forma, const std::function<void()>& abrir,
                 std::function<TModalResult(TForm&)> responder = {}) {
        esperadas_.push_back({nombre, forma, std::move(responder), false});
        abrir();
        const bool visto = esperadas_.back().visto;
        esperadas_.pop_back();
        return visto;
    }

private:
    struct Espera {
        std::string nombre, forma;
        std::function<TModalResult(TForm&)> responder;
        bool visto;
    };
    TModalResult Responder(TForm& forma) {
        for (auto it = esperadas_.rbegin(); it != esperadas_.rend(); ++it)
            if (it->forma == forma.Name()) {
                it->visto = true;
                const Espera e = *it;
                Application->ProcessMessages();
                ver_(Vista{e.nombre, &forma});
                return e.responder ? e.responder(forma) : mrCancel;
            }
        if (forma.Name() == "F_Mensaje" && F_Mensaje) {
            if (mensajes_) mensajes_->push_back(F_Mensaje->l_Texto->Caption());
            for (int n = 1; n <= 3; ++n)
                if (F_Mensaje->Boton(n)->Visible()) {
                    F_Mensaje->Boton(n)->Click();
                    break;
                }
            return mrOk;
        }
        return mrCancel;
    }

    TF_Principal& f_;
    const Visitante& ver_;
    std::vector<std::string>* mensajes_;
    std::vector<Espera> esperadas_;
};

}  // namespace

const std::vector<std::string>& NombresRecorrido() {
    static const std::vector<std::string> nombres = {
        "menu",          "mensaje",        "opciones",          "conexion",         "crear-partida",
        "repeticiones",  "patrocinados",   "carrera-rapida",    "box",              "setups-cargar",
        "setups-guardar", "prevision",     "estrategia",        "circuitos",        "opciones-campeonatos",
        "crear-campeonato", "campeonatos", "jugadores",         "bots",             "opciones-box"};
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
        drive::Click(*d.sb_Jugar);
        return d.ModalResult();
    });
    r.Pagina("box");
    r.Dialogo("setups-cargar", "F_SetUps", [&] { r.Pulsar("sb_cargar"); });
    r.Dialogo("setups-guardar", "F_SetUps", [&] { r.Pulsar("sb_guardar"); });
    r.Dialogo("prevision", "F_Prevision", [&] { r.Pulsar("i_meteo_box"); });
    r.Dialogo("estrategia", "F_Estrategia", [&] {
        if (f.Acciones.MostrarEstrategia) f.Acciones.MostrarEstrategia();
    });

    r.Pulsar("sb_circuitos");
    r.Pagina("circuitos");
    // The championship menu, and from it the making of a championship.
    r.Dialogo("opciones-campeonatos", "F_OpcionesCampeonatos", [&] {
        r.Dialogo("crear-campeonato", "F_CrearCampeonato", [&] { r.Pulsar("sb_mjCampeonato"); });
    }, [](TForm&) { return static_cast<TModalResult>(3); });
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
