// What the two start dialogs ask of the web: the quick race's name check
// with the offer to register a free name, and both dialogs' help pages.
#include "engine/comun/direcciones_web.h"
#include "lang/estado_idioma.h"
#include "lang/textos_idioma.h"
#include "menus/dialogos_partida.h"
#include "platform/core/rtl_strings.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_crear_partida.h"
#include "shell/mensaje.h"
#include "web/cliente_web.h"
#include "web/servicios_web.h"
#include "web/textos_web.h"

namespace {

// A handler set on the dialog takes precedence over the program's web services; with neither
// bound, nothing opens.
void Abrir(const std::function<void(const std::string&)>& propia, const std::string& direccion) {
    if (propia) {
        propia(direccion);
        return;
    }
    const TServiciosWeb s = ServiciosWebPrograma();
    if (s.AbrirPagina) s.AbrirPagina(direccion, "", true);
}

// Replaces the first "%d" only, so "%d is free" with "Ana" becomes "Ana is free"; a text without
// the mark comes back unchanged.
std::string Sustituir(std::string texto, const std::string& nombre) {
    if (const size_t p = texto.find("%d"); p != std::string::npos) texto.replace(p, 2, nombre);
    return texto;
}

// The section becomes the anchor after "#", so both dialogs open the same help page at different
// places.
std::string Ayuda(const char* seccion) {
    return LeerSitioWeb(ServiciosWebPrograma()).Ayuda +
           "wiki/index.php?title=Tutorial_Brakkon:Opciones_De_Juego#" + seccion;
}

}  // namespace

// Checks the typed name locally, asks the web about it, and offers the registration page when the
// reply does not contain "OOKK". A refused name never causes a request.
void TF_CarreraRapida::sb_ComprobarClick() {
    const std::string nombre = cb_jugador->Text();
    // Only the name's own checks: no circuit or bots are needed to ask.
    const RevisionCarreraRapida r = RevisarCarreraRapida(nombre, true, true, 0);
    if (r.Campo != CampoCarreraRapida::Ninguno) {
        MostrarMensaje(r.Mensaje, "", Boton(1), "");
        if (cb_jugador->CanFocus()) cb_jugador->SetFocus();
        return;
    }
    const std::string limpio = rtl::Trim(nombre);
    MostrarEspera(Mensaje("m156"));
    // The local client must outlive the reference below, which falls back to it when the dialog
    // has no client of its own.
    TClienteWeb programa = ClienteWebPrograma();
    TClienteWeb& cliente = ClienteWeb ? *ClienteWeb : programa;
    const std::string respuesta = cliente.Pedir(TPeticionWeb::ComprobarJugador, {{"Jug", limpio}});
    // An empty reply means no answer came, so it is reported apart and does not lead to the
    // registration offer.
    if (respuesta.empty()) {
        MostrarMensaje(TextoSinRespuesta(), "", Boton(1), "");
        return;
    }
    if (respuesta.find("OOKK") != std::string::npos) {
        MostrarMensaje(Sustituir(Mensaje("m337"), limpio), "", Boton(1), "");
        return;
    }
    // Only the first button goes on to the registration page; any other result ends here.
    if (MostrarMensaje(Sustituir(Mensaje("m338"), limpio) + "\r\r" + Mensaje("m340"), Boton(3), "", Boton(4)) != 1)
        return;
    const std::string sitio = LeerSitioWeb(ServiciosWebPrograma()).Sitio;
    // Language and name are escaped one by one, so a space or "&" in a name cannot break the query
    // into other parameters.
    Abrir(AbrirPagina, sitio + "registro.php?Lng=" + EscaparValorUrl(CodigoIdioma) + "&jugador=" +
                           EscaparValorUrl(nombre));
}

void TF_CarreraRapida::sb_ayuda_menuClick() { Abrir(AbrirPagina, Ayuda("Carrera_Offline")); }

void TF_CrearPartida::sb_ayuda_menuClick() { Abrir(AbrirPagina, Ayuda("Crear_Partida_Online")); }
