#include "tools/captura/recorrido.h"

#include <algorithm>
#include <cstdlib>

#include "lang/textos_idioma.h"
#include "platform/forms/forms.h"
#include "platform/input/vk.h"
#include "shell/f_campeonatos.h"
#include "shell/f_chat.h"
#include "shell/f_sub_menu.h"
#include "shell/f_sub_menu_chat.h"
#include "shell/f_campeonatos_sulka.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_controles_crear_circuito.h"
#include "shell/f_server.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/f_web.h"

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
    using Paso = std::function<void(TForm&)>;
    Recorrido(TF_Principal& f, const Visitante& ver, std::vector<std::string>* mensajes, const Visitante* cajas = nullptr)
        : f_(f), ver_(ver), mensajes_(mensajes), cajas_(cajas), anterior_(Application->OnModalWait) {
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
                 Paso responder = {}) {
        return Dialogo(nombre, forma, abrir, std::vector<Paso>{std::move(responder)});
    }
    // The same with one answer per wait of the form (each but the last
    // raises a box, whose closing makes the form wait again); after the
    // last the form is left by its cancel button.
    bool Dialogo(const std::string& nombre, const std::string& forma, const std::function<void()>& abrir,
                 std::vector<Paso> pasos) {
        esperadas_.push_back({nombre, forma, std::move(pasos), 0, false});
        abrir();
        const bool visto = esperadas_.back().visto;
        esperadas_.pop_back();
        return visto;
    }
    // A right click on a shown control of the main form by its name, as
    // the mouse gives it; false when it is not there.
    bool PulsarDerecho(const std::string& control) {
        TControl* c = Buscar(f_, control);
        if (!c) return false;
        Application->Paint();
        const TPoint p = Centro(*c);
        Application->PostEvent({TInputEvent::MouseMove, 0, 0, mbRight, p.X, p.Y});
        Application->PostEvent({TInputEvent::MouseDown, 0, 0, mbRight, p.X, p.Y});
        Application->PostEvent({TInputEvent::MouseUp, 0, 0, mbRight, p.X, p.Y});
        while (Application->InputPending()) Application->ProcessMessages();
        return true;
    }
    // A window that shows without a modal run (the chat, a pop-up menu, the
    // page window), visited when it came up; then `cerrar` closes it as a
    // player does. False when it did not come up.
    bool Ventana(const std::string& nombre, TForm* forma, const std::function<void(TForm&)>& cerrar) {
        Application->ProcessMessages();
        if (!forma || !forma->Visible()) return false;
        Ver(nombre, forma);
        cerrar(*forma);
        while (Application->InputPending()) Application->ProcessMessages();
        return true;
    }
    // A click at a control's middle, queued; a while after the last one
    // there, as two quick ones would make a double click.
    static void Clic(const TControl& c) { ClicEn(c, Centro(c)); }
    // A click at a point of a control (a tab of a page control).
    static void ClicEn(const TControl& c, TPoint p) {
        static TPoint ultimo{-100, -100};
        if (std::abs(p.X - ultimo.X) <= 4 && std::abs(p.Y - ultimo.Y) <= 4) p.X += p.X + 6 < c.ClientToScreen({c.ClientWidth(), 0}).X ? 6 : -6;
        ultimo = p;
        Application->PostEvent({TInputEvent::MouseMove, 0, 0, mbLeft, p.X, p.Y});
        Application->PostEvent({TInputEvent::MouseDown, 0, 0, mbLeft, p.X, p.Y});
        Application->PostEvent({TInputEvent::MouseUp, 0, 0, mbLeft, p.X, p.Y});
    }
    // Letters, digits and blanks typed as the keyboard gives them.
    static void Escribir(const std::string& texto) {
        for (char ch : texto) {
            const auto u = static_cast<unsigned char>(ch);
            const uint16_t vk = u >= 'a' && u <= 'z' ? static_cast<uint16_t>(u - 'a' + 'A')
                                : u == ' '            ? static_cast<uint16_t>(VK_SPACE)
                                                      : static_cast<uint16_t>(u);
            Tecla(vk, ch, u >= 'A' && u <= 'Z');
        }
    }
    static void Tecla(uint16_t vk, char ch = 0, bool mayusculas = false) {
        if (mayusculas) Application->PostEvent({TInputEvent::KeyDown, VK_SHIFT, 0, mbLeft, 0, 0});
        Application->PostEvent({TInputEvent::KeyDown, vk, ch, mbLeft, 0, 0});
        Application->PostEvent({TInputEvent::KeyUp, vk});
        if (mayusculas) Application->PostEvent({TInputEvent::KeyUp, VK_SHIFT});
    }
    // An edit's text replaced as a player does: a click, all of it selected
    // and deleted, the new text typed.
    static void Rellenar(const TControl& edit, const std::string& texto) {
        Clic(edit);
        Tecla(VK_HOME);
        Tecla(VK_END, 0, true);
        Tecla(VK_DELETE);
        Escribir(texto);
    }
    // A drop-down list's entry by the arrow keys after the click that drops
    // it down, closed with Enter (the keys counted from its entry now).
    static void Elegir(const TComboBox& lista, int indice) {
        if (indice >= lista.Items().Count()) return;
        Clic(lista);
        int actual = lista.ItemIndex();
        if (actual < 0) Tecla(VK_DOWN), actual = 0;
        for (; actual < indice; ++actual) Tecla(VK_DOWN);
        for (; actual > indice; --actual) Tecla(VK_UP);
        Tecla(VK_RETURN);
    }
    // A track bar focused by a click, then Home and single steps.
    static void Deslizar(const TTrackBar& barra, int posicion) {
        Clic(barra);
        Tecla(VK_HOME);
        for (int p = barra.Min(); p < posicion; p += barra.LineSize) Tecla(VK_RIGHT);
    }
    // A click on a shown control of a form by its name.
    static void ClicEn(const TWinControl& forma, const std::string& nombre) {
        if (TControl* c = Buscar(forma, nombre)) Clic(*c);
    }
    void Ver(const std::string& nombre, TForm* forma) {
        Application->ProcessMessages();
        ver_(Vista{nombre, forma});
    }

private:
    struct Espera {
        std::string nombre, forma;
        std::vector<Paso> pasos;
        size_t paso;
        bool visto;
    };
    // A modal form waits for input: the walk gives it, once per showing.
    void Esperando(TForm& forma) {
        if (respondida_ == &forma && respondidaEn_ == Application->ModalRuns()) {
            // Its answer went nowhere: it is left to the loop's end.
            Application->Terminate();
            return;
        }
        respondida_ = &forma;
        respondidaEn_ = Application->ModalRuns();
        for (auto it = esperadas_.rbegin(); it != esperadas_.rend(); ++it) {
            if (it->forma != forma.Name() || (it->visto && it->paso >= it->pasos.size())) continue;
            if (!it->visto) {
                it->visto = true;
                Ver(it->nombre, &forma);
            }
            const Paso paso = it->pasos[it->paso++];
            if (paso) paso(forma);
            else Cancelar(forma);
            return;
        }
        if (forma.IsMessageBox()) {
            if (mensajes_ && F_Mensaje && &forma == F_Mensaje) mensajes_->push_back(F_Mensaje->l_Texto->Caption());
            if (cajas_) {
                Application->ProcessMessages();
                (*cajas_)(Vista{"caja", &forma});
            }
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
    const Visitante* cajas_;
    std::function<void(TForm&)> anterior_;
    std::vector<Espera> esperadas_;
    // The form answered last, and the modal runs started by then: the same
    // form waiting again with none started since got nothing from its answer.
    const TForm* respondida_ = nullptr;
    unsigned respondidaEn_ = 0;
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

const std::vector<std::string>& NombresPaginasEditor() {
    static const std::vector<std::string> nombres = {"editor-grafico",   "editor-disco",   "editor-datos",
                                                     "editor-pista",     "editor-coches",  "editor-comisarios",
                                                     "editor-semaforos", "editor-objetos", "editor-ia"};
    return nombres;
}

const std::vector<std::string>& NombresRecorridoConAvisos() {
    static const std::vector<std::string> nombres = [] {
        std::vector<std::string> n = NombresRecorrido();
        n.insert(std::find(n.begin(), n.end(), "estrategia") + 1, {"submenu", "submenu-chat", "pagina"});
        n.insert(n.begin() + 4, {"chat", "editor", "editor-herramientas"});
        const std::vector<std::string>& editor = NombresPaginasEditor();
        n.insert(std::find(n.begin(), n.end(), "editor-herramientas") + 1, editor.begin(), editor.end());
        return n;
    }();
    return nombres;
}

namespace {

// The edit of a form by its name is empty (a check the walk's wrong input needs).
bool Vacio(const TWinControl& forma, const char* nombre) {
    const TControl* c = Buscar(forma, nombre);
    return c && c->Caption().empty();
}

// A click on a tab of the editor's tool window.
void ClicPestanya(int pagina) {
    if (auto* pc = dynamic_cast<TPageControl*>(Buscar(*F_ControlesCrearCircuito, "pc_controles"))) {
        const TRect t = pc->TabRect(pagina);
        const TPoint o = pc->ClientToScreen({-pc->ClientOffset().X, -pc->ClientOffset().Y});
        Recorrido::ClicEn(*pc, TPoint{o.X + (t.Left + t.Right) / 2, o.Y + (t.Top + t.Bottom) / 2});
    }
}

void Procesar() {
    while (Application->InputPending()) Application->ProcessMessages();
}

// The editor: the picture chooser of a new circuit, opened by the picture
// field's button on the information page (and cancelled); then, with the
// first circuit of the list loaded, every page of the tool window by its tab.
void RecorrerEditor(Recorrido& r) {
    TForm& h = *F_ControlesCrearCircuito;
    const std::vector<std::string>& nombres = NombresPaginasEditor();
    ClicPestanya(1);
    Procesar();
    if (auto* datos = dynamic_cast<TComboBox*>(Buscar(h, "cb_datos"))) {
        Recorrido::Elegir(*datos, 1);
        Procesar();
    }
    r.Dialogo(nombres[0], "FileChooser", [&h] {
        // The field's button at its right end.
        if (TControl* c = Buscar(h, "fe_datos"))
            Recorrido::ClicEn(*c, c->ClientToScreen({c->ClientWidth() - 4, c->ClientHeight() / 2}));
        Procesar();
    });
    ClicPestanya(0);
    Procesar();
    Recorrido::ClicEn(h, "sb_cargar");
    Procesar();
    for (int pagina = 0; pagina < 8; ++pagina) {
        ClicPestanya(pagina);
        Procesar();
        r.Ver(nombres[size_t(pagina) + 1], &h);
    }
}

void Recorrer(TF_Principal& f, const Visitante& ver, std::vector<std::string>* mensajes, const Visitante* cajas) {
    const bool avisos = cajas != nullptr;
    Recorrido r(f, ver, mensajes, cajas);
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
    if (avisos) {
        // The lobby without its service, and joining or chatting without a team.
        r.Pulsar("sb_BuscarPartidas");
        r.Pulsar("sb_SiguienteConexion");
        r.Pulsar("sb_chat");
        // With a team the web chat opens (its service silent), and is hidden
        // again; the team is taken away for the wrong input further on.
        if (TControl* equipo = Buscar(f, "te_Equipo")) {
            Recorrido::Rellenar(*equipo, "ESCUDERIA");
            r.Pulsar("sb_chat");
            r.Ventana("chat", F_Chat, [](TForm& chat) { Recorrido::ClicEn(chat, "sb_ocultar"); });
            Recorrido::Rellenar(*equipo, "");
            while (Application->InputPending()) Application->ProcessMessages();
        }
    }
    r.Pulsar("sb_AtrasConexion");
    alMenu();

    if (avisos) {
        // The editor without a circuit: a page that needs one is refused.
        r.Dialogo("editor", "F_CrearCircuito", [&] { r.Pulsar("l_EditorCircuitos"); },
                  std::vector<Recorrido::Paso>{
                      [&r](TForm&) {
                          r.Ver("editor-herramientas", F_ControlesCrearCircuito);
                          ClicPestanya(2);
                      },
                      [&r](TForm&) {
                          RecorrerEditor(r);
                          Recorrido::ClicEn(*F_ControlesCrearCircuito, "bb_salir");
                      }});
        alMenu();
    }

    // With wrong input on the way, the game is not made: no team.
    r.Dialogo("crear-partida", "F_CrearPartida", [&] { r.Pulsar("l_Creditos"); },
              avisos ? std::vector<Recorrido::Paso>{[](TForm& d) {
                  if (Vacio(d, "te_Equipo")) Recorrido::ClicEn(d, "sb_crear");
              }}
                     : std::vector<Recorrido::Paso>{{}});
    r.Dialogo("repeticiones", "F_Repeticiones", [&] { r.Pulsar("l_repeticiones"); });
    // Without the web service the sponsored events never come; the dialog
    // is then seen as it would show them.
    r.Dialogo("patrocinados", "F_CampeonatosSulka", [&] {
        r.Pulsar("sb_sulka");
        if (F_CampeonatosSulka && !F_CampeonatosSulka->Visible()) F_CampeonatosSulka->ShowModal();
    });
    // The quick race for the sample player on the sample circuit, against five bots.
    std::vector<Recorrido::Paso> rapida;
    if (avisos)
        // The name checked with the service, which does not answer.
        rapida.push_back([](TForm& d) {
            Recorrido::Rellenar(*F_CarreraRapida->cb_jugador, "PILOTO");
            Recorrido::ClicEn(d, "sb_Comprobar");
        });
    rapida.push_back([](TForm&) {
        TF_CarreraRapida& d = *F_CarreraRapida;
        Recorrido::Rellenar(*d.cb_jugador, "PILOTO");
        Recorrido::Elegir(*d.cb_circuito, 0);
        Recorrido::Elegir(*d.cb_tipo, 1);
        Recorrido::Deslizar(*d.tb_NumBots, 5);
        Recorrido::Clic(*d.sb_Jugar);
    });
    r.Dialogo("carrera-rapida", "F_CarreraRapida", [&] { r.Pulsar("l_CarreraRapida"); }, rapida);
    r.Pagina("box");
    r.Dialogo("setups-cargar", "F_SetUps", [&] { r.Pulsar("sb_cargar"); });
    r.Dialogo("setups-guardar", "F_SetUps", [&] { r.Pulsar("sb_guardar"); });
    r.Dialogo("prevision", "F_Prevision", [&] { r.Pulsar("i_meteo_box"); });
    // Connecting without a server, then with a server and no room.
    r.Dialogo("teamspeak", "F_TeamSpeak", [&] { r.Pulsar("sb_ts"); },
              avisos ? std::vector<Recorrido::Paso>{[](TForm& d) {
                                                        if (Vacio(d, "e_servidor")) Recorrido::ClicEn(d, "sb_Conectar");
                                                    },
                                                    [](TForm& d) {
                                                        if (!Vacio(d, "e_canal")) return Recorrido::ClicEn(d, "sb_cancelar");
                                                        Recorrido::ClicEn(d, "e_servidor");
                                                        Recorrido::Escribir("ts");
                                                        Recorrido::ClicEn(d, "sb_Conectar");
                                                    }}
                     : std::vector<Recorrido::Paso>{{}});
    r.Dialogo("estrategia", "F_Estrategia", [&] {
        if (f.Acciones.MostrarEstrategia) f.Acciones.MostrarEstrategia();
    });
    if (avisos) {
        // A click elsewhere closes a pop-up menu.
        auto fuera = [&r](TForm&) { r.Pulsar("l_boxes"); };
        // The driver's menu on his own row of the grid table.
        for (int fila = 1; fila <= 8; ++fila) {
            const TControl* nombre = Buscar(f, "l_NombrePiloto" + std::to_string(fila));
            if (!nombre || nombre->Caption().find("PILOTO") == std::string::npos) continue;
            r.PulsarDerecho("l_NombrePiloto" + std::to_string(fila));
            r.Ventana("submenu", F_SubMenu, fuera);
            break;
        }
        // The chat line's menu on the first line the garage's chat shows.
        for (int fila = 1; fila <= 19; ++fila) {
            const std::string n = (fila < 10 ? "l_m0" : "l_m") + std::to_string(fila);
            const TControl* linea = Buscar(f, n);
            if (!linea || linea->Caption().empty()) continue;
            r.PulsarDerecho(n);
            r.Ventana("submenu-chat", F_SubMenuChat, fuera);
            break;
        }
        // The results report in the page window, left by its own button.
        r.Pulsar("sb_res_carrera");
        r.Ventana("pagina", F_Web, [](TForm& web) { Recorrido::ClicEn(web, "sb_Boton"); });
    }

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

}  // namespace

void RecorrerPrograma(TF_Principal& f, const Visitante& ver, std::vector<std::string>* mensajes) {
    Recorrer(f, ver, mensajes, nullptr);
}

void RecorrerConAvisos(TF_Principal& f, const Visitante& ver, const Visitante& cajas) {
    Recorrer(f, ver, nullptr, &cajas);
}

void VerConsola(const Visitante& ver) {
    Application->ProcessMessages();
    if (F_Server) ver(Vista{"consola", F_Server});
}

const std::vector<std::string>& NombresRecorridoConsola() {
    static const std::vector<std::string> nombres = {"consola", "consola-hospedando", "consola-desconectada"};
    return nombres;
}

void RecorrerConsola(int puerto, const Visitante& ver) {
    Application->ProcessMessages();
    if (!F_Server || !F_Principal) return;
    Recorrido r(*F_Principal, ver, nullptr);
    TF_Server& s = *F_Server;
    auto clic = [](const TControl& c) {
        Application->Paint();
        Recorrido::Clic(c);
        Procesar();
    };
    r.Ver("consola", &s);
    // A port that cannot be: the console refuses it with its notice.
    Recorrido::Rellenar(*s.e_Puerto1, "0");
    clic(*s.sb_Conectar);
    // Hosting unpublished on the port given, then leaving the game.
    Recorrido::Rellenar(*s.e_Puerto1, std::to_string(puerto));
    if (s.cb_publicar->Checked()) clic(*s.cb_publicar);
    clic(*s.sb_Conectar);
    r.Ver("consola-hospedando", &s);
    clic(*s.sb_Conectar);
    r.Ver("consola-desconectada", &s);
}

}  // namespace captura
