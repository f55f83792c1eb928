#pragma once
// The rules of joining a sponsored event: the sponsor's account check, the
// registration reply, the set-up limits of the session and the state the
// event leaves in the program.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/http_request.h"
#include "web/campeonatos_sulka.h"

// The account check is posted with the name and password in the form body
// only: an address with a password in it ends up in the sponsor's logs.
std::vector<plat::HttpFormPart> FormularioCuentaSulka(const std::string& usuario, const std::string& clave);

struct TCuentaSulka {
    bool Aceptada = false;
    std::string Nick;     // accepted: the sponsor's nick, else the name as typed
    std::string Mensaje;  // refused: the reply's CDATA text, "|" as line breaks
};
// "<valido>1</valido>" is accepted; "<valido>-7</valido>" only for an event
// without per-driver notices. An empty reply (no answer) is refused.
TCuentaSulka LeerCuentaSulka(std::string_view respuesta, bool conAvisoPiloto, const std::string& usuario);

enum class TRegistroSulka { SinRespuesta, Error, Registrado };
struct TRespuestaRegistroSulka {
    TRegistroSulka Resultado = TRegistroSulka::SinRespuesta;
    std::string Mensaje;  // what the player is told ("" when nothing)
    double Record = 0.0416666493;
};
// The reply of "registrarusuariosulka.php" for the event of that name.
TRespuestaRegistroSulka LeerRegistroSulka(std::string_view respuesta, const std::string& nombreEvento);

// The session's limits from the event's: steering, traction and ABS of 200
// or less go to the set-up scale (x 0.64 rounded, at least 1); `bloqueado`
// when any item but KERS is limited.
std::array<int16_t, 7> LimitesSesionSulka(const std::array<int16_t, 7>& evento, bool& bloqueado);

// A typed account name used for file names (profile, ghost laps): a bare
// name without blanks or control characters, at most 30 characters.
bool NombreCuentaValido(std::string_view usuario);

// The championship state of a sponsored event.
struct TEstadoSulka {
    bool EventoSulka = false;
    std::string ModoPrueba = "R";
    std::string CodigoCampeonato;
    int NumeroCarrera = 0;
    std::string NickSulka;
    double RecordSulka = 0.0416666493;
    std::string URLAvisoPiloto, URLResultados2;
    std::string PrevisionCampeonato, PrevisionCampeonatoClasificacion, PrevisionCampeonatoCarrera;
};
// Set once the registration has succeeded.
void AplicarEventoSulka(TEstadoSulka& e, const TCampeonatosSulka& c, const std::string& nick, double record);
// Any failure of the flow leaves no half-set event behind.
void OlvidarEventoSulka(TEstadoSulka& e);
