/*
 * Turns the name of a control on the main form into a web address and opens it in the page window.
 * EnlazarEnlacesWeb attaches a click handler to the listed controls; a click calls AbrirEnlace,
 * which gathers the form's state at that moment and lets DireccionEnlace build the address. An
 * empty address means that there is nothing to open, and the click then ends quietly.
 */
#include "web/enlaces_web.h"

#include "engine/comun/direcciones_web.h"
#include "platform/forms/stdctrls.h"
#include "shell/principal.h"
#include "web/f_web.h"
#include "web/servicios_web.h"

using namespace plat;

namespace {

// Goes straight after the help site's base address, with the page title appended directly to it.
const std::string kTutorial = "wiki/index.php?title=Tutorial_Brakkon:";

}  // namespace

// The names must match both the components of the main form and the cases in DireccionEnlace; a
// name missing from this list gets no handler.
const std::vector<std::string>& ControlesEnlaces() {
    static const std::vector<std::string> c = {"sb_Rank",         "sb_Perfil",         "lrx_VerTiempos2",  "lrx_VerTiempos",
                                               "lrx_Records",     "l_mas_circuitos",   "sb_ayuda_menu",    "sb_ayuda_conexion",
                                               "sb_ayuda_circuito", "sb_ayuda_jugador", "sb_ayuda_box",     "sb_ayuda_opciones",
                                               "Button1"};
    return c;
}

std::string DireccionEnlace(const std::string& c, const TDatosEnlaces& d, const std::string& sitio, const std::string& ayuda) {
    const std::string piloto = EscaparValorUrl(d.Piloto);
    // The profile and rank links belong to players, so they open nothing while the page shows
    // bots.
    if (c == "sb_Rank") return d.VerJugadores ? sitio + "jugadores.php?nombre=" + piloto + "&publi=n" : "";
    if (c == "sb_Perfil")
        return d.VerJugadores ? sitio + "foro/memberlist.php?mode=viewprofile&un=" + piloto + "&publi=n" : "";
    if (c == "lrx_VerTiempos2")
        return d.CarpetaElegida.empty() ? "" : sitio + "tiempos.php?Circuito=" + EscaparValorUrl(d.CarpetaElegida) + "&publi=n";
    if (c == "lrx_VerTiempos")
        return d.CircuitoActual.empty() ? "" : sitio + "tiempos.php?Circuito=" + EscaparValorUrl(d.CircuitoActual) + "&publi=n";
    if (c == "lrx_Records") return sitio + "crecords.php?publi=n";
    if (c == "l_mas_circuitos") return sitio + "circuitos.php?publi=n";
    if (c == "sb_ayuda_menu") return ayuda + kTutorial + "El_Menu_Principal";
    if (c == "sb_ayuda_conexion") return ayuda + kTutorial + "Opciones_De_Partida#Jugar_Online";
    if (c == "sb_ayuda_circuito") return ayuda + kTutorial + "El_Menu_De_Circuito";
    if (c == "sb_ayuda_jugador") return ayuda + kTutorial + (d.VerJugadores ? "El_Menu_De_Jugadores" : "El_Menu_De_Bots");
    if (c == "sb_ayuda_box") return ayuda + kTutorial + "El_Menu_De_Boxes";
    if (c == "sb_ayuda_opciones") return ayuda + kTutorial + "Configurando_Brakkon._Menu_Opciones";
    if (c == "Button1") return sitio + "log.php?publi=n";
    return "";
}

void AbrirEnlace(TF_Principal& f, const std::string& nombre) {
    TDatosEnlaces d;
    // Without a player's car the driver's name is simply empty; the loaded circuit is handled the
    // same way when its hook is unset.
    d.Piloto = f.CocheJugador ? f.CocheJugador->Nombre : std::string();
    d.CircuitoActual = f.NombreCircuitoActual ? f.NombreCircuitoActual() : std::string();
    d.VerJugadores = !f.MostrandoBots;
    const TSitioWeb sitio = LeerSitioWeb(ServiciosWebPrograma());
    TPaginaWeb p;
    p.Direccion = DireccionEnlace(nombre, d, sitio.Sitio, sitio.Ayuda);
    if (!p.Direccion.empty()) AbrirPaginaWeb(p);
}

// Must run after the pages have set their own handlers, since a control that already has one is
// skipped. For the same reason a second call changes nothing.
void EnlazarEnlacesWeb(TF_Principal& f) {
    for (const std::string& nombre : ControlesEnlaces()) {
        auto* control = dynamic_cast<TControl*>(f.FindComponent(nombre));
        // A page that answers the control itself keeps it (the players
        // page's first two buttons also choose bots).
        if (!control || control->OnClick) continue;
        // The name is captured by value, and the form by reference, so the form must outlive the
        // handler.
        control->OnClick = [&f, nombre](TObject*) {
            // Releases a speed button that the click left pressed; for labels the cast gives null
            // and nothing happens.
            if (auto* b = dynamic_cast<TSpeedButton*>(f.FindComponent(nombre))) b->SetDown(false);
            AbrirEnlace(f, nombre);
        };
    }
}
