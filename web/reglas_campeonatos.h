#pragma once
// The rules of the championship dialogs: creating a championship, the
// races offered to the host of a published game and the standings page.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "web/datos_campeonatos.h"

// The menu's result 1 needs a hosted session published on the internet;
// else the text of m257 (empty when allowed).
std::string ComprobarCrearPartidaCampeonato(bool anfitrionActivo, bool publicada);

// The message that refuses a new championship (m258 for the name first,
// then m259), empty when both are given.
std::string ComprobarCrearCampeonato(const std::string& nombre, const std::string& clave);
// The new championship's code: between the first "&&" and the "#" after it,
// trimmed; "" when the reply has no such part.
std::string CodigoCampeonatoCreado(std::string_view respuesta);
// The form data that logs the new championship's administrator in on the
// administration page (sent as a POST body, never in the address).
std::string DatosAdminCampeonato(const std::string& codigo, const std::string& clave);

// The names of the races dated today or later (whole days), in order; each
// listed race gets its row, the others keep theirs.
std::vector<std::string> ListarCarrerasCampeonato(TCampeonatos& c, double ahora);
// The race at a row of the list; nullptr when no race was listed there.
TCarrerasCampeonatos* CarreraDeFila(TCampeonatos& c, int fila);

// The key check of the host: the service answers whether the typed key
// opens the championship. The refusing message (m159 empty key, m161 wrong
// key, m22a/m22b no answer, m161 too when no race is listed), or "" to go on.
enum class TClaveCampeonato { Valida, Erronea, SinRespuesta };
std::string ComprobarClaveCampeonato(const std::string& clave, const TCarrerasCampeonatos* carrera,
                                     const std::function<TClaveCampeonato(const std::string&)>& servicio);

// The standings page: the sponsored event's own address, else the site's.
std::string DireccionClasificacion(bool eventoSulka, const std::string& urlResultados2, const std::string& sitio,
                                   const std::string& codigo, int numeroCarrera);
