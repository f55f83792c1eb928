#pragma once
// What the web readers need of the rest of the program, as small hooks:
// the message and wait boxes, the configuration file, the user's browser,
// the web page window, closing the program and the clock. The defaults go
// to the shell; tests install their own.
#include <cstdint>
#include <functional>
#include <string>
#include "platform/core/hook_list.h"

struct TServiciosWeb {
    // The message box: text and three captions (empty = no button); the
    // place pressed, 1 to 3.
    std::function<int(const std::string& texto, const std::string& b1, const std::string& b2,
                      const std::string& b3)>
        Mensaje;
    std::function<void(const std::string& texto)> MostrarEspera;
    std::function<void()> OcultarEspera;
    // [Configuracion] keys of Brakkon.ini; Escribir writes the file at once.
    std::function<std::string(const std::string& clave, const std::string& defecto)> LeerConfiguracion;
    std::function<void(const std::string& clave, const std::string& valor)> EscribirConfiguracion;
    // Opens an http(s) address in the user's browser (an argument list, no shell).
    std::function<void(const std::string& direccion)> AbrirEnlace;
    // Opens a page of the service's site in the web page window (POST body
    // optional; `conSalida` false disables its exit button).
    std::function<void(const std::string& direccion, const std::string& post, bool conSalida)> AbrirPagina;
    // Closes the main form through its normal closing steps.
    std::function<void()> CerrarPrograma;
    std::function<double()> Ahora;
};

#define GANCHOS_SERVICIOS_WEB(X) \
    X(Mensaje) \
    X(MostrarEspera) \
    X(OcultarEspera) \
    X(LeerConfiguracion) \
    X(EscribirConfiguracion) \
    X(AbrirEnlace) \
    X(AbrirPagina) \
    X(CerrarPrograma) \
    X(Ahora)
HOOK_LIST(TServiciosWeb, GANCHOS_SERVICIOS_WEB);

// Hooks wired to the program (message box, wait box, Brakkon.ini of the main
// form, xdg-open, the web page window, the clock).
TServiciosWeb ServiciosWebPrograma();

class TClienteWeb;
// A client on the configured base address ([Configuracion] URL of the main form).
TClienteWeb ClienteWebPrograma();

// The addresses of the service's site beside the request base: the site
// (registration, rules, home page), the help site and the official host
// named in the secondary-upload warning. [Configuracion] URLSitio,
// URLAyuda and HostOficial; without the first two, the site is the
// service's address ([Configuracion] URL) and the help "ayuda/" on its
// host; without any, these defaults.
struct TSitioWeb {
    std::string Sitio = "https://brakkon.invalid/zvkonline/";
    std::string Ayuda = "https://brakkon.invalid/ayuda/";
    std::string HostOficial = "brakkon.invalid";
};
TSitioWeb LeerSitioWeb(const TServiciosWeb& s);

// Opens an address with the desktop's handler, given as one argument to
// xdg-open (never through a shell); only http(s) addresses are opened.
// False when refused or when the opener could not start.
bool AbrirEnNavegador(const std::string& direccion);
// The voice client's room link ("teamspeak://" with encoded values, no
// blanks or control characters), handed to xdg-open the same way. False
// too when no voice client is there to take it.
bool AbrirEnlaceVoz(const std::string& enlace);
// Whether the desktop has a program for "teamspeak://" links (a desktop
// entry or a mimeapps.list default for them) and xdg-open to start it.
bool HayClienteVoz();
// An address opened with the user's programs, the same way: an http(s)
// address, a "mailto:" address, or a file of the base folder named bare
// (the console's log). False for anything else.
bool AbrirEnSistema(const std::string& direccion);
