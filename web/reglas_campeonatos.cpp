/*
 * Decides what the championship dialogs allow and builds the data and addresses they send. The
 * checks hand back the text to show, an empty string meaning go on. ListarCarrerasCampeonato has
 * to run before CarreraDeFila: it writes the row into IndiceLista, the only link between a chosen
 * row and its race.
 */
#include "web/reglas_campeonatos.h"

#include <cmath>

#include "engine/comun/direcciones_web.h"
#include "lang/textos_idioma.h"
#include "platform/core/rtl_strings.h"
#include "web/textos_web.h"

std::string ComprobarCrearPartidaCampeonato(bool anfitrionActivo, bool publicada) {
    return anfitrionActivo && publicada ? "" : Mensaje("m257");
}

std::string ComprobarCrearCampeonato(const std::string& nombre, const std::string& clave) {
    if (nombre.empty()) return Mensaje("m258");
    if (clave.empty()) return Mensaje("m259");
    return "";
}

// In "x&&AB1#" a is 1 and b is 6, so three characters from position 3 give "AB1".
std::string CodigoCampeonatoCreado(std::string_view respuesta) {
    const size_t a = respuesta.find("&&");
    if (a == std::string_view::npos) return "";
    const size_t b = respuesta.find('#', a + 2);
    if (b == std::string_view::npos) return "";
    return rtl::Trim(respuesta.substr(a + 2, b - a - 2));
}

std::string DatosAdminCampeonato(const std::string& codigo, const std::string& clave) {
    return "camp=" + EscaparValorUrl(codigo) + "&pass=" + EscaparValorUrl(clave) + "&act=log";
}

std::vector<std::string> ListarCarrerasCampeonato(TCampeonatos& c, double ahora) {
    std::vector<std::string> nombres;
    for (auto& r : c.Carreras) {
        // Whole days are compared, so a race dated this morning is still offered tonight.
        if (std::floor(r.Fecha) < std::floor(ahora)) continue;
        // Taken before the push, the size is the row this name is about to get.
        r.IndiceLista = static_cast<int16_t>(nombres.size());
        nombres.push_back(r.Nombre);
    }
    return nombres;
}

TCarrerasCampeonatos* CarreraDeFila(TCampeonatos& c, int fila) {
    for (auto& r : c.Carreras)
        if (fila >= 0 && r.IndiceLista == fila) return &r;
    return nullptr;
}

std::string ComprobarClaveCampeonato(const std::string& clave, const TCarrerasCampeonatos* carrera,
                                     const std::function<TClaveCampeonato(const std::string&)>& servicio) {
    if (clave.empty()) return Mensaje("m159");
    if (!carrera) return Mensaje("m161");
    // Without a service to ask, the key counts as unanswered, not as wrong.
    switch (servicio ? servicio(clave) : TClaveCampeonato::SinRespuesta) {
        case TClaveCampeonato::Valida:
            return "";
        case TClaveCampeonato::Erronea:
            return Mensaje("m161");
        case TClaveCampeonato::SinRespuesta:
            break;
    }
    return TextoSinRespuesta();
}

std::string DireccionClasificacion(bool eventoSulka, const std::string& urlResultados2, const std::string& sitio,
                                   const std::string& codigo, int numeroCarrera) {
    if (eventoSulka) return urlResultados2;
    return sitio + "clasificacion.php?Codigo=" + EscaparValorUrl(codigo) + "&Carrera=" + std::to_string(numeroCarrera) +
           "&publi=n";
}
