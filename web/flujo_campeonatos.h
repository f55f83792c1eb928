#pragma once
// The championship menu of the circuits page and what its answers do: the
// championship game of the host of a published game, the site's pages, a
// new championship on the service; the standings page of the Box page; and
// the service's check of a championship key.
#include <functional>
#include <string>

#include "web/reglas_campeonatos.h"
#include "web/servicios_web.h"

class TClienteWeb;

struct TEntornoCampeonatos {
    TServiciosWeb Servicios;
    TSitioWeb Sitio;
    // True while a message box is shown or a web page window exists: the
    // menu waits for them, pumping messages.
    std::function<bool()> Ocupado;
    std::function<void()> ProcesarMensajes;
    // The dialogs, shown modally: the menu's answer (1..6) and the new
    // championship's name and password (false: cancelled).
    std::function<int()> MostrarMenu;
    std::function<bool(std::string& nombre, std::string& clave)> PedirCampeonato;
    // Answer 1: the network session is hosted here and published on the
    // internet; then the championship mode is shown (list, choice, apply).
    std::function<bool()> AnfitrionActivo, PartidaPublicada;
    std::function<void()> MostrarModoCampeonato;
};

// The whole championship button (the button already released): the answer
// acted on, 0 when nothing was shown.
int MenuCampeonatos(TEntornoCampeonatos& e, TClienteWeb& cliente);

// The site's pages of the menu and the help page.
std::string PaginaAdminCampeonato(const TSitioWeb& s);
std::string PaginaInfoCampeonatos(const TSitioWeb& s);
std::string PaginaCampeonatosRegulares(const TSitioWeb& s);
std::string PaginaAyudaCampeonatos(const TSitioWeb& s);

// Creates a championship on the service (the password in the POST body)
// and logs its administrator in on the administration page. Nothing is
// opened when the service gave no code.
void CrearCampeonato(TEntornoCampeonatos& e, TClienteWeb& cliente);

// Asks the service whether the typed key opens the championship's race.
TClaveCampeonato ComprobarClaveEnServicio(TClienteWeb& cliente, const std::string& codigo, int numeroCarrera,
                                          const std::string& clave);
