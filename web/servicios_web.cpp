#include "web/servicios_web.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/cliente_web.h"
#include "web/f_web.h"
#include "web/gramatica_web.h"

namespace {

bool AbrirConXdg(const std::string& direccion) {
    pid_t hijo = fork();
    if (hijo < 0) return false;
    if (hijo == 0) {
        // A grandchild runs the opener, so no zombie is left behind.
        if (fork() == 0) {
            setsid();
            char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(direccion.c_str()), nullptr};
            execvp("xdg-open", argv);
        }
        _exit(0);
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    return true;
}

}  // namespace

bool AbrirEnNavegador(const std::string& direccion) { return EnlaceAbrible(direccion) && AbrirConXdg(direccion); }

bool AbrirEnlaceVoz(const std::string& enlace) {
    if (enlace.rfind("teamspeak://", 0) != 0) return false;
    for (unsigned char c : enlace)
        if (c <= ' ' || c >= 0x7F) return false;
    return AbrirConXdg(enlace);
}

bool AbrirEnSistema(const std::string& direccion) {
    if (EnlaceAbrible(direccion)) return AbrirConXdg(direccion);
    for (unsigned char c : direccion)
        if (c <= ' ' || c >= 0x7F) return false;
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
