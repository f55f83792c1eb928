#pragma once
// The lap time of a sponsored time-trial event sent to the championship
// server when the driver leaves the track: the request's address (each value
// escaped on its own, so that a name cannot add or end query fields) and
// what the server's reply asks for. An address in a reply is only ever
// offered when it is a plain http(s) address; nothing downloaded is run.
#include <string>

struct SubidaPatrocinada {
    std::string URLBase;      // the web service's base address
    std::string Nombre, Circuito, CRC;
    double Tiempo = 0;        // the lap (day fraction)
    std::string SetUpFantasma;  // the ghost record's set-up field (18 characters)
    std::string Idioma, VersionFantasma, Nick, Campeonato;
    int Carrera = 0;
};

// "aaa% bbb% ccc% ddd%" from the first 12 characters of a ghost's set-up.
std::string TextoSetUpPatrocinado(const std::string& setUpFantasma);
std::string DireccionSubidaPatrocinada(const SubidaPatrocinada& s);

struct RespuestaPatrocinada {
    bool Vacia = false;         // no reply at all (the server is silent)
    std::string Texto;          // the notice, "/" turned into line breaks; empty for none
    std::string Direccion;      // an address offered with the notice
    bool SubirFantasma = false; // the server asks for the week's ghost file
};
RespuestaPatrocinada LeerRespuestaPatrocinada(const std::string& respuesta);

// An address that may be handed to the system's browser: http:// or https://
// followed by a host, with no blanks or control characters.
bool DireccionWebSegura(const std::string& direccion);
