/*
 * Turns a finished lap into a request address and a server reply into a structure, without
 * touching the network itself. The caller fills the input structure, fetches the built address and
 * parses the body. Any address found in the reply goes through the final check before a browser
 * gets it. The functions share no state.
 */
#include "race/vueltas/subida_patrocinada.h"

#include <algorithm>
#include <cctype>

#include "engine/comun/direcciones_web.h"
#include "platform/core/rtl.h"

namespace {

std::string Recortar(const std::string& t) {
    const auto a = t.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

std::string TextoSetUpPatrocinado(const std::string& s) {
    std::string r;
    for (size_t g = 0; g < 4; ++g) {
        // An incomplete group counts as "000": "0501203" gives "050% 120% 000% 000%".
        std::string grupo = s.size() >= g * 3 + 3 ? s.substr(g * 3, 3) : std::string("000");
        r += (g ? " " : "") + grupo + "%";
    }
    return r;
}

std::string DireccionSubidaPatrocinada(const SubidaPatrocinada& s) {
    auto v = [](const std::string& t) { return EscaparValorUrl(t); };
    // A day has 86400000 ms, so a lap of 0.001 days is sent as 86400.
    const int64_t ms = rtl::Round(s.Tiempo * 86400000.0);
    const std::string direccion = s.URLBase + "subirtiemposulka.php?Jug=" + v(s.Nombre) + "&IdC=" + v(s.Circuito) +
                                  "&CRC=" + v(s.CRC) + "&Rec=" + std::to_string(ms) +
                                  "&SUp=" + v(TextoSetUpPatrocinado(s.SetUpFantasma)) + "&Ver=112&SVer=C&Lng=" +
                                  v(s.Idioma) + "&VF=" + v(s.VersionFantasma) + "&NIL=" + v(s.Nick) +
                                  "&Cam=" + v(s.Campeonato) + "&Car=" + std::to_string(s.Carrera);
    return EscaparUrl(direccion);
}

RespuestaPatrocinada LeerRespuestaPatrocinada(const std::string& respuesta) {
    RespuestaPatrocinada r;
    if (respuesta.empty()) {
        r.Vacia = true;
        return r;
    }
    // Without the end mark, find returns npos and the whole reply is kept.
    std::string t = respuesta.substr(0, respuesta.find("FFIINN"));
    const std::string marca = "\xBF\xBF";
    const auto a = t.find(marca);
    if (a == std::string::npos) return r;
    const auto b = t.find(marca, a + 2);
    // The mark is two bytes long, hence a + 2; with no closing mark the text runs to the end.
    std::string texto = Recortar(t.substr(a + 2, b == std::string::npos ? std::string::npos : b - a - 2));
    std::replace(texto.begin(), texto.end(), '/', '\n');
    r.Texto = texto;
    const auto c = t.find('[');
    if (c != std::string::npos) {
        const auto d = t.find(']', c);
        r.Direccion = Recortar(t.substr(c + 1, d == std::string::npos ? std::string::npos : d - c - 1));
    }
    // An address takes precedence: the ghost is requested only when none was found.
    if (r.Direccion.empty() && t.find("\xB7^\xB7") != std::string::npos) r.SubirFantasma = true;
    return r;
}

bool DireccionWebSegura(const std::string& d) {
    std::string minus(d.size(), ' ');
    std::transform(d.begin(), d.end(), minus.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t inicio = 0;
    if (minus.rfind("http://", 0) == 0)
        inicio = 7;
    else if (minus.rfind("https://", 0) == 0)
        inicio = 8;
    else
        return false;
    if (d.size() <= inicio || d[inicio] == '/') return false;
    return std::none_of(d.begin(), d.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F || c == '"' || c == '\\'; });
}
