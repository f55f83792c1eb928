// The roster's online steps on the main form: a new human driver logs in
// to the web service (which may refuse him or impose his identity), and a
// client asks the host for the race number of a new car.
#include "lang/estado_idioma.h"
#include "lang/textos_idioma.h"
#include "menus/catalogos.h"
#include "menus/conexion_jugador.h"
#include "menus/paginas_principal.h"
#include "menus/perfil.h"
#include "platform/core/clock.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/cliente_web.h"

using namespace plat;

// The single shared instance is built on the first call; whatever is bound through the returned
// reference is seen by every later caller.
ServiciosConexion& ServiciosConexionActuales() {
    static ServiciosConexion s;
    return s;
}

namespace {

// Joins the names of the cars that are not bots, for example "Ana , Luis"; with no human driver
// the text is empty.
std::string TextoPilotos(const TF_Principal& f) {
    std::string r;
    for (const TCoche* c : const_cast<TF_Principal&>(f).SesionActual().ListaCoches)
        if (!c->Bot) r += (r.empty() ? "" : " , ") + rtl::Trim(c->Nombre);
    return r;
}

}  // namespace

// Logs a driver in through the profile car and returns whether he may join. It loads his profile,
// obtains a password digest if needed, sends the request, and then acts on the reply. A cancelled
// dialog, a refusal or a closing program gives false.
bool TF_Principal::ConectarJugadorWeb(const std::string& nombre) {
    if (!CochePerfil) return false;
    ServiciosConexion& s = ServiciosConexionActuales();
    const ContextoMenus ctx = ContextoPaginas(*this);
    TCoche& c = *CochePerfil;
    CocheJugador = &c;
    c.Nombre = nombre;
    c.Bot = false;
    c.Peso = 0;
    CargarPerfil(c, ctx);
    std::string digesto = c.Perfil.Contrasenya;
    // Only an Internet game without a stored digest asks for the password; in other cases the
    // stored digest, possibly empty, is sent as it is.
    if (PartidaEnInternet && digesto.empty()) {
        const int boton = MostrarMensaje(Mensaje("m170a") + " " + nombre + " " + Mensaje("m170b"), Mensaje("m172"), "",
                                         Mensaje("m171"));
        if (boton == 3 && Acciones.AbrirWeb)
            Acciones.AbrirWeb("/zvkonline/registro.php?Lng=" + CodigoIdioma + "&jugador=" + nombre + "&pais=" + c.Pais +
                              "&equipo=" + c.Escuderia + "&publi=n");
        // Waits until both the message window and the web page are closed. Messages are pumped
        // meanwhile, since those windows could not respond otherwise, and program termination
        // breaks the wait.
        while ((F_Mensaje && F_Mensaje->Visible()) || Screen->FindForm("F_Web")) {
            if (Application->Terminated()) return false;
            Application->ProcessMessages();
        }
        bool recordar = false;
        if (!s.PedirContrasenya || !s.PedirContrasenya(nombre, digesto, recordar)) return false;
        // The typed digest is used for this login either way, but it stays in the profile only if
        // the remember box was ticked.
        c.Perfil.Contrasenya = recordar ? digesto : std::string();
        c.Perfil.CambiosWeb = true;
        MostrarEspera(Mensaje("m155"));
    }
    MostrarEspera(Mensaje("m156"));
    // Every value is escaped on its own and the digest travels in the body, never in the address.
    const std::vector<std::pair<std::string, std::string>> pares = {
        {"Jug", nombre},           {"Con", digesto},        {"Ver", "112"},
        {"Lng", CodigoIdioma},     {"Cam", CodigoCampeonato}, {"NCa", std::to_string(NumeroCarrera)},
        {"Firma", FirmaDigital},   {"NIL", NickSulka},      {"JIni", TextoPilotos(*this)}};
    std::string texto;
    // A bound service replaces the built-in web client altogether.
    if (s.PedirConexion) {
        texto = s.PedirConexion(pares);
    } else {
        TClienteWeb cliente;
        cliente.URLBase = URLBase;
        texto = cliente.Pedir(TPeticionWeb::ConectarJugador, pares);
    }
    const RespuestaConexion r = LeerRespuestaConexion(texto);
    if (r.Vacia) {
        // Only game mode 2 turns a missing reply into a refusal.
        if (ModoJuego == 2) {
            OcultarEspera();
            MostrarMensaje(Mensaje("m22a") + "\r\r" + Mensaje("m22b"), "", Boton(1), "");
            return false;
        }
        // No answer outside a championship lets the driver in, but not as registered.
        return true;
    }
    Application->ProcessMessages();
    if (r.MensajePrivado) {
        if (Acciones.AbrirWeb) Acciones.AbrirWeb("/foro/ucp.php?i=pm&folder=inbox&publi=n");
        MostrarMensaje(Mensaje("m181"), "", Boton(1), "");
    }
    if (!r.Aviso.empty()) MostrarMensaje(r.Aviso, "", Boton(1), "");
    // The message pump and the boxes above may have let the form start closing, so this is checked
    // before the profile or controls are touched.
    if (Cerrando) return false;
    if (!r.Aceptado) {
        // A refusal without the "]]" mark drops the stored digest and saves that, so the next
        // Internet login asks for the password again. With the mark the digest survives.
        if (!r.ConservarClave) {
            c.Perfil.Contrasenya.clear();
            c.Perfil.CambiosWeb = true;
            GrabarPerfil(c, ctx);
        }
        OcultarEspera();
        return false;
    }
    if (r.HayBloque) {
        const BloqueosIdentidad b = AplicarBloqueIdentidad(c, r.Bloque, Base());
        // Controls are found by name, and one that does not exist is skipped.
        auto habilitar = [this](std::initializer_list<const char*> nombres, bool si) {
            for (const char* n : nombres)
                if (auto* x = Find<TControl>(n)) x->SetEnabled(si);
        };
        habilitar({"te_Escuderia"}, !b.Equipo);
        // The saved-configuration pictures are locked along with the car arrows, because loading
        // one would also replace the imposed car picture.
        habilitar({"ib_JugTipoIzq", "ib_JugTipoDer", "ib_JugMarcaIzq", "ib_JugMarcaDer", "ib_JugModeloIzq",
                   "ib_JugModeloDer", "ib_JugAutorIzq", "ib_JugAutorDer", "l_tipo_coche", "l_marca_coche",
                   "l_modelo_coche", "l_autor_coche", "i_PerfGuardado1", "i_PerfGuardado2", "i_PerfGuardado3",
                   "i_PerfGuardado4", "i_PerfGuardado5", "i_PerfGuardado6"},
                  !b.Coche);
        habilitar({"ib_MecGrafIzq", "ib_MecGrafDer", "l_mecanico"}, !b.Mecanicos);
        habilitar({"l_neumaticos"}, !b.Neumaticos);
        habilitar({"te_Numero"}, !b.Numero);
        // The order must match the switch positions in the block: index 0 is collisions and index
        // 5 refuelling.
        TBitCheckBox* cajas[] = {bcb_colisiones, bcb_simulacion, bcb_ruedas, bcb_gasolina, bcb_estrategia, bcb_repostar};
        // Only the host takes the switch values from the block, but the boxes are disabled for
        // host and client alike.
        if (ConexionRed && ConexionRed->EsServidor())
            for (int i = 0; i < 6; ++i) cajas[i]->SetChecked(OpcionBloque(r.Bloque, i));
        for (TBitCheckBox* caja : cajas) caja->SetEnabled(false);
        if (auto* x = Find<TControl>("bcb_setups_bloqueados")) x->SetEnabled(false);
        GrabarPerfil(c, ctx);
        // Runs after the block was applied, since the picture names may have changed.
        c.CargarRecursos();
    }
    // Only an accepted reply gets this far, so the registered marks are never set for a driver let
    // in without an answer.
    c.RegistradoWEB = c.Perfil.RegistradoWEB = true;
    c.Perfil.CambiosWeb = true;
    return true;
}
