/*
 * Turns a typed driver name into a saved profile. The text is first cleaned and judged, and a
 * refusal ends the work with a notice before the car is touched. An accepted name may then be
 * checked through the web service, where a missing reply does not stop the creation. Last, the car
 * takes the name, its profile is loaded, marked as changed and written, and loaded again after the
 * roster callback.
 */
#include "menus/nombre_jugador.h"

#include "engine/coche/coche.h"
#include "engine/comun/direcciones_web.h"
#include "engine/comun/textos.h"
#include "menus/perfil.h"
#include "menus/textos_menus.h"
#include "platform/core/rtl_strings.h"

namespace {

bool Permitido(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string Minusculas(std::string_view s) { return rtl::LowerCase(s); }

}  // namespace

NombreRevisado RevisarNombre(std::string_view texto) {
    const TTextosMenus& t = TextosMenus();
    std::string limpio;
    // For example " Ana-Lu.B 7! " becomes "Ana_Lu_B7": trimmed, two signs replaced, the blank and
    // "!" dropped.
    for (char c : rtl::Trim(texto)) {
        if (c == '-' || c == '.' || c == ',') c = '_';
        if (Permitido(c)) limpio += c;
    }
    if (limpio.size() > LargoMaximoNombre) limpio.resize(LargoMaximoNombre);
    NombreRevisado r{limpio, ""};
    const std::string bajo = Minusculas(limpio);
    // Length is judged after cleaning, so "a?" counts as one character and is refused.
    if (limpio.size() < 2)
        r.Rechazo = t.NombreCorto;
    else if (bajo == "cpu" || bajo == "error")
        r.Rechazo = t.NoPuedeUsar + " " + bajo + ".";
    else if (bajo == Minusculas(t.Privado))
        r.Rechazo = t.NoPuedeUsar + " " + rtl::UpperCase(t.Privado);
    return r;
}

std::string DireccionComprobarNombre(const std::string& urlBase, const std::string& nombre) {
    return EscaparUrl(urlBase + "comprobarjugador.php?Jug=" + nombre);
}

std::string CrearPerfilConNombre(TCoche& coche, std::string_view texto, const AltaPerfil& alta) {
    const TTextosMenus& t = TextosMenus();
    const ContextoMenus& ctx = alta.Contexto;
    const NombreRevisado r = RevisarNombre(texto);
    if (!r.Rechazo.empty()) {
        ctx.Avisar(r.Rechazo, "", t.Aceptar);
        return "";
    }
    const std::string& nombre = r.Nombre;
    // Questions are yes/no pairs (buttons 1 and 3), notices one button (2).
    if (ctx.Avisar(t.ComprobarNombre, t.Si, "", t.No) == 1) {
        if (alta.MostrarEspera) alta.MostrarEspera(t.Comprobando);
        const std::string respuesta =
            alta.PeticionWeb ? alta.PeticionWeb(DireccionComprobarNombre(alta.URLBase, nombre)) : std::string();
        if (alta.OcultarEspera) alta.OcultarEspera();
        if (respuesta.empty()) {
            ctx.Avisar(t.SinRespuesta + "\r\r" + t.MasTarde, "", t.Aceptar);
        } else if (respuesta.find("OOKK") != std::string::npos) {
            // A reply holding "OOKK" means the name is taken; declining here leaves the car
            // unchanged.
            if (ctx.Avisar(ReemplazarTodo("%d", nombre, t.YaExiste) + "\r\r" + t.DeseaContinuar, t.Si, "", t.No) != 1)
                return "";
        } else if (ctx.Avisar(ReemplazarTodo("%d", nombre, t.Disponible) + "\r\r" + t.DeseaRegistrar, t.Si, "", t.No) ==
                   1) {
            if (alta.AbrirRegistro)
                alta.AbrirRegistro(alta.URLSitio + "/zvkonline/registro.php?Lng=" + alta.CodigoIdioma +
                                   "&jugador=" + nombre + "&publi=n");
        }
    }
    coche.Nombre = rtl::UpperCase(nombre);
    coche.Bot = !alta.VerJugadores;
    CargarPerfil(coche, ctx);
    DatosPerfil& p = coche.Perfil;
    p.CambiosIdentidad = p.CambiosWeb = p.CambiosSonidos = p.CambiosControles = true;
    if (!GrabarPerfil(coche, ctx)) return "";
    // The roster is read again (which may name the car after another
    // profile); then the car is the new profile again.
    const std::string creado = coche.Nombre;
    const bool bot = coche.Bot;
    if (alta.PerfilCreado) alta.PerfilCreado(creado);
    coche.Nombre = creado;
    coche.Bot = bot;
    CargarPerfil(coche, ctx);
    return coche.Nombre;
}
