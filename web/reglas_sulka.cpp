/*
 * Reads the sponsor's replies and turns a chosen event into program state. The account reply
 * yields the nick, the registration reply yields the record, and AplicarEventoSulka stores both
 * beside the event's own data. The replies are searched for plain markers, not parsed as XML, so a
 * missing marker just gives an empty text.
 */
#include "web/reglas_sulka.h"

#include "engine/comun/tipos.h"
#include "lang/textos_idioma.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "web/gramatica_web.h"

namespace {

// The text after the first `desde` up to the next `hasta`; "" when either is missing.
std::string Entre(std::string_view s, std::string_view desde, std::string_view hasta) {
    const size_t a = s.find(desde);
    if (a == std::string_view::npos) return {};
    // The search starts behind the opening marker, so the same marker can close the text too, as
    // with "$$" around the record.
    const size_t b = s.find(hasta, a + desde.size());
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(a + desde.size(), b - a - desde.size()));
}

}  // namespace

std::vector<plat::HttpFormPart> FormularioCuentaSulka(const std::string& usuario, const std::string& clave) {
    return {{"nick", usuario, false, {}, {}}, {"contrasena", clave, false, {}, {}}, {"servicio", "781", false, {}, {}}};
}

TCuentaSulka LeerCuentaSulka(std::string_view respuesta, bool conAvisoPiloto, const std::string& usuario) {
    TCuentaSulka r;
    r.Aceptada = respuesta.find("<valido>1</valido>") != std::string_view::npos ||
                 (!conAvisoPiloto && respuesta.find("<valido>-7</valido>") != std::string_view::npos);
    if (r.Aceptada) {
        r.Nick = Entre(respuesta, "<nil>", "</nil>");
        // A nick of blanks only counts as missing; the typed name takes its place.
        if (rtl::Trim(r.Nick).empty()) r.Nick = usuario;
    } else {
        r.Mensaje = rtl::StringReplace(Entre(respuesta, "<![CDATA[", "]]>"), "|", "\r", rtl::rfReplaceAll);
    }
    return r;
}

TRespuestaRegistroSulka LeerRegistroSulka(std::string_view respuesta, const std::string& nombreEvento) {
    TRespuestaRegistroSulka r;
    if (respuesta.empty()) {
        r.Mensaje = Mensaje("m301");
        return r;
    }
    if (respuesta.find("##ERROR##") != std::string_view::npos) {
        r.Resultado = TRegistroSulka::Error;
        r.Mensaje = Mensaje("m305") + nombreEvento;
        return r;
    }
    // From here a reply counts as registered even without the marker below; the marker only adds
    // the message.
    r.Resultado = TRegistroSulka::Registrado;
    if (respuesta.find("##REGISTRADO##") != std::string_view::npos) {
        r.Mensaje = Mensaje("m306") + nombreEvento;
        if (respuesta.find("##CREDITO##") != std::string_view::npos) r.Mensaje += "\r" + Mensaje("m307");
    }
    int64_t ms = 0;
    const std::string numero = Entre(respuesta, "$$", "$$");
    // Digits only, at most 12 of them: signs, blanks and overlong numbers leave Record at its
    // default.
    bool cifras = !numero.empty() && numero.size() <= 12;
    for (char c : numero) cifras = cifras && c >= '0' && c <= '9';
    // Milliseconds become a fraction of a day: "90000" is a minute and a half, about 0.00104. A
    // full day or more is not taken.
    if (cifras && rtl::TryStrToInt64(numero, ms) && ms >= 0 && ms < 24LL * 3600000) r.Record = ms / rtl::MSecsPerDay;
    return r;
}

std::array<int16_t, 7> LimitesSesionSulka(const std::array<int16_t, 7>& evento, bool& bloqueado) {
    std::array<int16_t, 7> r = evento;
    // 200 becomes 128 and 100 becomes 64, while 0 is raised to 1. Values above 200 pass unchanged.
    for (size_t i : {2u, 3u, 4u})
        if (evento[i] <= 200) r[i] = static_cast<int16_t>(std::max<int64_t>(1, rtl::Round(evento[i] * 0.64)));
    bloqueado = false;
    // Tests the event's own values, not the scaled ones, and starts at 1 to leave out the first
    // item.
    for (size_t i = 1; i < 7; ++i) bloqueado = bloqueado || evento[i] < 201;
    return r;
}

bool NombreCuentaValido(std::string_view usuario) {
    if (usuario.empty() || usuario.size() > 30 || usuario == "." || usuario == "..") return false;
    for (char ch : usuario) {
        // As unsigned, bytes from 0x80 up are not negative and so do not fall under the control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == 0x7F || std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos) return false;
    }
    return true;
}

void AplicarEventoSulka(TEstadoSulka& e, const TCampeonatosSulka& c, const std::string& nick, double record) {
    // Each field of the state is written, the notice address even when empty, so nothing of an
    // earlier event remains.
    e.EventoSulka = true;
    e.ModoPrueba = c.Modo;
    e.CodigoCampeonato = c.Codigo;
    e.NumeroCarrera = c.Carrera;
    e.NickSulka = nick;
    e.RecordSulka = record;
    e.URLAvisoPiloto = c.ConAvisoPiloto ? c.URLAviso : "";
    e.URLResultados2 = c.URLResultados;
    e.PrevisionCampeonato = c.PrevisionPracticas;
    e.PrevisionCampeonatoClasificacion = c.PrevisionClasificacion;
    e.PrevisionCampeonatoCarrera = c.PrevisionCarrera;
}

void OlvidarEventoSulka(TEstadoSulka& e) { e = TEstadoSulka{}; }
