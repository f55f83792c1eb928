#include "app/enlace/editor_menus.h"

#include <memory>
#include <string>

#include "app/enlace/pantalla_carrera_menus.h"
#include "editor/abrir_editor.h"
#include "editor/f_crear_circuito.h"
#include "engine/comun/imagenes_defecto.h"
#include "lang/cargar_lenguaje.h"
#include "lang/textos_idioma.h"
#include "menus/paginas_principal.h"
#include "menus/perfil.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_controles_crear_circuito.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/f_web.h"
#include "web/servicios_web.h"

namespace {

constexpr const char* NombreHerramientas = "F_ControlesCrearCircuito";

// The tool window: the program's own form of that name (the one the
// language applies to), else one made for it the first time.
plat::TForm* Herramientas(TF_Principal& f) {
    if (F_ControlesCrearCircuito) return F_ControlesCrearCircuito;
    return f.Find<plat::TForm>(NombreHerramientas);
}

// The tool window's controls, when the editor has been opened at least once
// (asked every frame: never builds them).
TControlesEditor* Controles(TF_Principal& f) {
    auto* herramientas = Herramientas(f);
    if (!herramientas || !herramientas->FindComponent("pc_controles")) return nullptr;
    return &ControlesEditor(*herramientas);
}

// The recording drive runs on the program's own race: the editor's view and
// tool window make way for the race page (the view's modal run goes on
// behind), and come back when the drive ends.
void ConducirIA(TF_Principal& f, bool conduciendo, TCoche*& jugadorAntes) {
    plat::TForm* vista = plat::Screen->FindForm("F_CrearCircuito");
    plat::TForm* herramientas = Herramientas(f);
    if (conduciendo) {
        SesionPrincipal& s = SesionJuegoMenus(f);
        jugadorAntes = f.CocheJugador;
        f.CocheJugador = s.CocheJugador;
        f.SesionEnJuego = &s;
        f.CircuitoEnJuego = s.CircuitoEscribible();
        if (herramientas) herramientas->Hide();
        if (vista) vista->Hide();
        plat::Screen->Activate(&f);
        // The play button starts the drive as it starts any race.
        f.sb_jugarClick();
        // The boxes the race start shows and hides hand the input back to
        // nobody while the editor's modal run blocks the form: the drive's
        // keys must reach it.
        plat::Screen->Activate(&f);
        plat::Screen->SetCursor(plat::crNone);
        return;
    }
    // The recording car has left the session: the game is left and the menu shown.
    if (f.SesionJuego && f.SesionJuego->EnPantallaCarrera) f.SesionJuego->SalirDePista(false, true, true, false);
    // Leaving writes the record of the circuit in play with its lap names:
    // it must name the AI lap the drive has just given the editor's circuit.
    auto* editor = dynamic_cast<TF_CrearCircuito*>(vista);
    TCircuito* enJuego = f.CircuitoDeSesion();
    if (editor && editor->Editor.Circuito() && enJuego &&
        rtl::SameText(enJuego->Directorio, editor->Editor.Circuito()->Directorio))
        enJuego->NombreIA = editor->Editor.Circuito()->NombreIA;
    if (f.Acciones.AbandonarPartida) f.Acciones.AbandonarPartida(0);
    f.CocheJugador = jugadorAntes;
    jugadorAntes = nullptr;
    f.IrAMenu();
    plat::Screen->SetCursor(plat::crDefault);
    if (vista) {
        vista->Show();
        plat::Screen->Activate(vista);
    }
}

}  // namespace

void EnlazarEditor(TF_Principal& f) {
    TF_Principal* forma = &f;
    f.Acciones.AbrirEditorCircuitos = [forma] {
        // The tool window, made the first time and kept (hidden) for the next opening.
        auto* herramientas = Herramientas(*forma);
        if (!herramientas) {
            herramientas = new plat::TForm(forma);
            herramientas->SetName(NombreHerramientas);
            herramientas->SetBorderStyle(plat::bsNone);
        }
        const bool nueva = !herramientas->FindComponent("pc_controles");
        if (nueva) herramientas->SetBounds(700, 0, 300, 320);
        TAperturaEditor apertura;
        apertura.Entorno.Base = plat::Base();
        if (forma->IniConfiguracion)
            apertura.LimiteJugadores = forma->IniConfiguracion->ReadInteger("Configuracion", "LimiteJugadores", 32);
        apertura.AnchoPantalla = forma->ClientWidth();
        apertura.AltoPantalla = forma->ClientHeight();
        apertura.ReconstruirCatalogo = [forma] {
            if (forma->Acciones.CargarCatalogos) forma->Acciones.CargarCatalogos();
        };
        if (forma->CocheJugador && !forma->CocheJugador->Nombre.empty())
            apertura.NombreJugador = forma->CocheJugador->Nombre;
        // The AI-lap drive: the weekend's session, whose car step feeds the recording.
        SesionPrincipal& sesion = SesionJuegoMenus(*forma);
        TControlesEditor& controles = ControlesEditor(*herramientas);
        // Built now: its captions and hints in the language the program shows.
        if (nueva) AplicarIdiomaACreados();
        // The editor speaks through the program's message box.
        controles.Avisar = [](const char* clave) { MostrarMensaje(Mensaje(clave), "", Boton(1), ""); };
        controles.AvisarDato = [](const char* clave, const std::string& dato) {
            MostrarMensaje(Mensaje(clave) + dato, "", Boton(1), "");
        };
        controles.Preguntar = [](const char* clave) { return MostrarMensaje(Mensaje(clave), Boton(3), "", Boton(4)) == 1; };
        TGrabacionIA& grabacion = controles.GrabacionIA;
        EntregarGrabacionIA(
            sesion, [&grabacion](const std::string& fotograma) { grabacion.Anotar(fotograma); },
            [&grabacion] { grabacion.Pedir(); });
        apertura.SesionIA = &sesion;
        // The drive's car is the player's as the roster makes it: his
        // profile's keys, joystick and switches, its pictures and sounds;
        // the default car and crew pictures the drive shows.
        apertura.PrepararPilotoIA = [forma](TCoche& coche) {
            CargarPerfil(coche, ContextoPaginas(*forma));
            coche.ImagenCoche = kImagenCocheDefecto;
            coche.ImagenMecanicos = kImagenMecanicosDefecto;
            coche.CargarRecursos();
        };
        // Each tool page's tutorial in the page window, on the help site of
        // the service the player set.
        apertura.SitioAyuda = LeerSitioWeb(ServiciosWebPrograma()).Ayuda;
        apertura.MostrarAyuda = [](const std::string&, const std::string& direccion) {
            AbrirPaginaWeb({direccion, "", "", true});
        };
        apertura.AlConducirIA = [forma, antes = std::make_shared<TCoche*>(nullptr)](bool conduciendo) {
            ConducirIA(*forma, conduciendo, *antes);
        };
        AbrirEditorCircuitos(*herramientas, apertura);
    };
    // The exit key abandons a drive (nothing is written).
    f.Acciones.GrabandoIA = [forma] {
        const TControlesEditor* c = Controles(*forma);
        return c && c->GrabacionIA.EnCurso();
    };
    f.Acciones.GrabarIA = [forma] {
        if (TControlesEditor* c = Controles(*forma)) c->GrabarIA();
    };
    // The drive ends after the frame's tick, never inside the car step that
    // reached the first split line.
    auto previo = f.DXTimer.OnTimer;
    f.DXTimer.OnTimer = [forma, previo](TCustomDXTimer& t, int lag) {
        if (previo) previo(t, lag);
        TControlesEditor* c = Controles(*forma);
        if (c && c->GrabacionIA.Pendiente()) c->GrabarIA();
    };
}
