/*
 * Hands addresses to the desktop through xdg-open and supplies the hooks, the client and the site
 * addresses that the web readers work with. Each public opener first filters the text it is given,
 * by scheme, bytes or bare file name, and then passes it to AbrirConXdg, which starts the program
 * detached. Voice links also need a registered handler, looked for in the XDG folders. The hooks
 * look up the global main form when they are called, so they may be built before it exists.
 */
#include "web/servicios_web.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "platform/http/http_request.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/cliente_web.h"
#include "web/f_web.h"
#include "web/gramatica_web.h"

namespace {

// A program of that name on the PATH.
bool EnRuta(const std::string& programa) {
    const char* ruta = std::getenv("PATH");
    std::string_view resto = ruta ? ruta : "";
    // Cuts one folder off the front per turn: "/usr/bin:/bin" tries the first, then the second.
    // The last piece has no colon, so the whole rest is dropped to end the loop.
    while (!resto.empty()) {
        const size_t dos = resto.find(':');
        const std::string carpeta(resto.substr(0, dos));
        resto.remove_prefix(dos == std::string_view::npos ? resto.size() : dos + 1);
        if (!carpeta.empty() && ::access((carpeta + "/" + programa).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// The folders of the desktop's configuration or data: the user's own
// (`casa`, or `defectoCasa` under the home folder) first, then `otras`.
std::vector<std::filesystem::path> CarpetasXdg(const char* casa, const char* defectoCasa, const char* otras,
                                               const char* defectoOtras) {
    std::vector<std::filesystem::path> r;
    const char* c = std::getenv(casa);
    const char* home = std::getenv("HOME");
    if (c && *c) r.emplace_back(c);
    else if (home && *home) r.push_back(std::filesystem::path(home) / defectoCasa);
    const char* o = std::getenv(otras);
    std::string_view resto = o && *o ? o : defectoOtras;
    while (!resto.empty()) {
        const size_t dos = resto.find(':');
        // A colon at position 0 means an empty element, skipped because an empty path would stand
        // for the current directory once a file name is joined to it.
        if (dos != 0) r.emplace_back(std::string(resto.substr(0, dos)));
        resto.remove_prefix(dos == std::string_view::npos ? resto.size() : dos + 1);
    }
    return r;
}

// Whether a file names a handler of the link kind: a desktop entry whose
// MimeType lists it, or a mimeapps.list line giving it a program.
bool NombraManejador(const std::filesystem::path& fichero, std::string_view tipo) {
    std::string datos;
    bool entero = false;
    // The limit is 64 KiB and `entero` is not looked at, so a longer file is judged by its
    // beginning.
    if (!plat::ReadFileStart(fichero, datos, 64 * 1024, entero)) return false;
    std::string_view resto = datos;
    while (!resto.empty()) {
        const size_t fin = resto.find('\n');
        std::string_view linea = resto.substr(0, fin);
        resto.remove_prefix(fin == std::string_view::npos ? resto.size() : fin + 1);
        if (linea.rfind("MimeType=", 0) == 0) {
            linea.remove_prefix(9);
            while (!linea.empty()) {
                const size_t pc = linea.find(';');
                if (rtl::Trim(std::string(linea.substr(0, pc))) == tipo) return true;
                linea.remove_prefix(pc == std::string_view::npos ? linea.size() : pc + 1);
            }
        } else if (linea.rfind(tipo, 0) == 0 && linea.size() > tipo.size() && linea[tipo.size()] == '=') {
            // The '=' must follow the type directly; a key with an empty value names no program,
            // so the search goes on with the next line.
            if (!rtl::Trim(std::string(linea.substr(tipo.size() + 1))).empty()) return true;
        }
    }
    return false;
}

bool AbrirConXdg(const std::string& direccion) {
    pid_t hijo = fork();
    if (hijo < 0) return false;
    if (hijo == 0) {
        // A grandchild runs the opener, so no zombie is left behind.
        if (fork() == 0) {
            setsid();
            char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(direccion.c_str()), nullptr};
            // execvp returns only when it fails; control then falls to _exit, which skips the exit
            // handlers and buffered output inherited from the parent.
            execvp("xdg-open", argv);
        }
        _exit(0);
    }
    int estado = 0;
    // The first child exits at once, so this wait is short; it reaps that child while the opener
    // runs on by itself.
    waitpid(hijo, &estado, 0);
    return true;
}

}  // namespace

bool HayClienteVoz() {
    if (!EnRuta("xdg-open")) return false;
    constexpr std::string_view tipo = "x-scheme-handler/teamspeak";
    for (const auto& c : CarpetasXdg("XDG_CONFIG_HOME", ".config", "XDG_CONFIG_DIRS", "/etc/xdg"))
        if (NombraManejador(c / "mimeapps.list", tipo)) return true;
    // A bounded look: a desktop has some hundreds of entries.
    int vistos = 0;
    for (const auto& d : CarpetasXdg("XDG_DATA_HOME", ".local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share")) {
        std::error_code e;
        // Errors go to `e` instead of being thrown, so a folder that is missing or unreadable ends
        // its loop and the next one is tried.
        for (std::filesystem::directory_iterator it(d / "applications", e), fin; !e && it != fin; it.increment(e)) {
            // The count runs across all the folders together; entry 5001 gives up and answers no.
            if (++vistos > 5000) return false;
            const auto& p = it->path();
            if ((p.extension() == ".desktop" || p.filename() == "mimeapps.list") && NombraManejador(p, tipo))
                return true;
        }
    }
    return false;
}

bool AbrirEnNavegador(const std::string& direccion) { return EnlaceAbrible(direccion) && AbrirConXdg(direccion); }

bool AbrirEnlaceVoz(const std::string& enlace) {
    if (enlace.rfind("teamspeak://", 0) != 0) return false;
    // Unsigned, so that bytes from 0x80 up compare as large values and not as negative ones; only
    // 0x21 to 0x7E pass.
    for (unsigned char c : enlace)
        if (c <= ' ' || c >= 0x7F) return false;
    return HayClienteVoz() && AbrirConXdg(enlace);
}

bool AbrirEnSistema(const std::string& direccion) {
    if (EnlaceAbrible(direccion)) return AbrirConXdg(direccion);
    for (unsigned char c : direccion)
        if (c <= ' ' || c >= 0x7F) return false;
    // "mailto:" is 7 characters long, so the bare scheme with nothing after it is refused.
    if (direccion.rfind("mailto:", 0) == 0) return direccion.size() > 7 && AbrirConXdg(direccion);
    // Only a bare name of a file the program has beside it.
    if (!plat::IsBareName(direccion)) return false;
    const auto fichero = plat::Base().Find(direccion);
    return fichero && AbrirConXdg(fichero->string());
}

TClienteWeb ClienteWebPrograma() {
    TClienteWeb c;
    if (F_Principal) c.URLBase = F_Principal->URLBase;
    return c;
}

TSitioWeb LeerSitioWeb(const TServiciosWeb& s) {
    TSitioWeb sitio;
    if (!s.LeerConfiguracion) return sitio;
    // The pages live with the service the player set ([Configuracion] URL):
    // the site at its address, the help beside it on the same host.
    const std::string servicio = s.LeerConfiguracion("URL", "");
    if (plat::IsHttpAddress(servicio)) {
        sitio.Sitio = servicio.back() == '/' ? servicio : servicio + "/";
        // Searching 3 past "://" starts at the host, so the slash found is the one that opens the
        // path. For host h and path zona, the site is h/zona/ and the help h/ayuda/.
        const size_t raiz = servicio.find('/', servicio.find("://") + 3);
        sitio.Ayuda = (raiz == std::string::npos ? servicio + "/" : servicio.substr(0, raiz + 1)) + "ayuda/";
    }
    // The values so far serve as defaults here: a key of its own wins over the address derived
    // from URL, which wins over the built-in one. What is read is used as written.
    sitio.Sitio = s.LeerConfiguracion("URLSitio", sitio.Sitio);
    sitio.Ayuda = s.LeerConfiguracion("URLAyuda", sitio.Ayuda);
    sitio.HostOficial = s.LeerConfiguracion("HostOficial", sitio.HostOficial);
    return sitio;
}

TServiciosWeb ServiciosWebPrograma() {
    TServiciosWeb s;
    s.Mensaje = [](const std::string& t, const std::string& b1, const std::string& b2, const std::string& b3) {
        return static_cast<int>(MostrarMensaje(t, b1, b2, b3));
    };
    s.MostrarEspera = [](const std::string& t) { MostrarEspera(t); };
    s.OcultarEspera = [] { OcultarEspera(); };
    s.LeerConfiguracion = [](const std::string& clave, const std::string& defecto) {
        // Checked on every call, since the form or its ini file may be absent; the caller then
        // gets its own default back.
        if (!F_Principal || !F_Principal->IniConfiguracion) return defecto;
        return F_Principal->IniConfiguracion->ReadString("Configuracion", clave, defecto);
    };
    s.EscribirConfiguracion = [](const std::string& clave, const std::string& valor) {
        if (!F_Principal || !F_Principal->IniConfiguracion) return;
        F_Principal->IniConfiguracion->WriteString("Configuracion", clave, valor);
        F_Principal->IniConfiguracion->UpdateFile();
    };
    s.AbrirEnlace = [](const std::string& d) { AbrirEnNavegador(d); };
    s.AbrirPagina = [](const std::string& d, const std::string& post, bool conSalida) {
        TPaginaWeb p;
        p.Direccion = d;
        p.DatosPost = post;
        p.ConSalida = conSalida;
        AbrirPaginaWeb(p);
    };
    s.CerrarPrograma = [] {
        if (F_Principal) F_Principal->Close();
    };
    s.Ahora = [] { return plat::Now(); };
    return s;
}
