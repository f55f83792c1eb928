/*
 * Reads the small text language of the service's replies: marks around blocks, "#" after fields
 * and doubled signs as commands. The readers are built on RecortarWeb, EntreMarcas, CortarEnFin
 * and CamposWeb, and work on their arguments alone, with no shared state. Where absence matters
 * they return nullopt, since an empty string can also mean an empty block. LeerOrdenesWeb works
 * the other way round: it removes the known blocks and looks for commands in what remains.
 */
#include "web/gramatica_web.h"

#include <charconv>

#include "platform/http/http_request.h"

std::string RecortarWeb(std::string_view t) {
    // Blanks are all bytes up to the space, control characters included. The unsigned casts in the
    // loops keep accented letters, which would be negative where char is signed and so be trimmed.
    size_t a = 0, b = t.size();
    while (a < b && static_cast<unsigned char>(t[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(t[b - 1]) <= ' ') --b;
    return std::string(t.substr(a, b - a));
}

std::string EntreMarcas(std::string_view texto, std::string_view abre, std::string_view cierra) {
    std::string t = RecortarWeb(texto);
    size_t p = t.find(abre);
    if (p == std::string::npos) return {};
    // The closing mark is sought only after the opening one, which lets both be the same mark.
    std::string resto = RecortarWeb(std::string_view(t).substr(p + abre.size()));
    size_t q = resto.find(cierra);
    if (q == std::string::npos) return {};
    return RecortarWeb(std::string_view(resto).substr(0, q));
}

std::string CortarEnFin(std::string_view respuesta) {
    size_t p = respuesta.find(MarcaWeb::Fin);
    return std::string(p == std::string_view::npos ? respuesta : respuesta.substr(0, p));
}

std::vector<std::string> CamposWeb(std::string_view texto, size_t cuantos) {
    std::vector<std::string> campos(cuantos);
    std::string resto(texto);
    for (size_t i = 0; i < cuantos; ++i) {
        // A field counts only when a "#" closes it: "a#b#c" with three fields gives "a", "b" and
        // "". Fields not reached stay empty, so callers can index up to `cuantos`.
        size_t p = resto.find('#');
        if (p == std::string::npos) break;
        campos[i] = RecortarWeb(std::string_view(resto).substr(0, p));
        resto = RecortarWeb(std::string_view(resto).substr(p + 1));
    }
    return campos;
}

std::optional<std::string> CabeceraWeb(std::string_view respuesta) {
    // Nothing after the end mark counts, a header there included.
    std::string util = CortarEnFin(respuesta);
    // The mark is tested first because EntreMarcas returns "" both for no header and for an empty
    // one.
    if (util.find(MarcaWeb::Cabecera) == std::string::npos) return std::nullopt;
    return EntreMarcas(util, MarcaWeb::Cabecera, MarcaWeb::Cabecera);
}

std::string SaltosWeb(std::string_view texto, char marca) {
    std::string s(texto);
    for (char& c : s)
        if (c == marca) c = '\r';
    return s;
}

TCabeceraWeb LeerCabeceraWeb(std::string_view cabecera) {
    auto campos = CamposWeb(cabecera, 7);
    TCabeceraWeb c;
    // Field 4 counts only as a whole number with nothing after it.
    const std::string& h = campos[3];
    int n = 0;
    auto [fin, error] = std::from_chars(h.data(), h.data() + h.size(), n);
    // "12" is taken, but "12h", an empty field or a number too large for int leaves Horas at its
    // default.
    if (error == std::errc() && fin == h.data() + h.size() && !h.empty()) c.Horas = n;
    c.TextoVisita = SaltosWeb(campos[4], '|');
    c.IdMensaje = campos[5];
    c.TextoMensaje = SaltosWeb(campos[6], '|');
    return c;
}

std::optional<std::string> AvisoWeb(std::string_view respuesta) {
    if (respuesta.find(MarcaWeb::Aviso) == std::string_view::npos) return std::nullopt;
    return SaltosWeb(EntreMarcas(respuesta, MarcaWeb::Aviso, MarcaWeb::Aviso), '/');
}

std::string EnlaceWeb(std::string_view texto) {
    size_t a = texto.find('[');
    if (a == std::string_view::npos) return {};
    // This is the first "]" of the whole text, so one standing before the "[" gives no link.
    size_t b = texto.find(']');
    if (b == std::string_view::npos || b < a) return {};
    return RecortarWeb(texto.substr(a + 1, b - a - 1));
}

bool EnlaceAbrible(std::string_view enlace) {
    for (char c : enlace)
        if (static_cast<unsigned char>(c) <= ' ' || c == 127) return false;
    return plat::IsHttpAddress(std::string(enlace));
}

namespace {

// Replaces every span from `abre` to the next `cierra` (to the end when
// unclosed) by a blank, in one walk: a blank never makes a new mark with
// what stands beside it, so each search starts where the last span ended.
void QuitarTramos(std::string& s, std::string_view abre, std::string_view cierra) {
    size_t p = s.find(abre);
    if (p == std::string::npos) return;
    std::string r;
    size_t desde = 0;
    for (; p != std::string::npos; p = s.find(abre, desde)) {
        r.append(s, desde, p - desde);
        r += ' ';
        // The search starts past the opening mark; when both marks are equal it would otherwise
        // find the opening one again.
        const size_t q = s.find(cierra, p + abre.size());
        desde = q == std::string::npos ? s.size() : q + cierra.size();
    }
    r.append(s, desde, std::string::npos);
    s = std::move(r);
}

// Whole tokens of two `c` with no other "#" or "$" beside them.
int TokensDobles(const std::string& s, char c) {
    int n = 0;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != c || s[i + 1] != c) continue;
        size_t fin = i;
        while (fin < s.size() && s[fin] == c) ++fin;
        // Only a run of exactly two counts: "a ## b" has one token, "###" has none, and neither
        // sign counts in "##$$".
        bool solo = fin - i == 2;
        bool antes = i > 0 && (s[i - 1] == '#' || s[i - 1] == '$');
        bool despues = fin < s.size() && (s[fin] == '#' || s[fin] == '$');
        if (solo && !antes && !despues) ++n;
        // The loop's own step then passes over s[fin], which cannot begin a run because it is not
        // `c`.
        i = fin;
    }
    return n;
}

}  // namespace

TOrdenesWeb LeerOrdenesWeb(std::string_view respuesta) {
    std::string s = CortarEnFin(respuesta);
    // A chat reply uses "@@" and "##" as its own separators: never commands.
    if (s.find("#CHAT#") != std::string::npos) return {};
    // The header's own "#" fields are no commands: drop it.
    size_t a = s.find(MarcaWeb::Cabecera);
    if (a != std::string::npos) {
        size_t b = s.find(MarcaWeb::Cabecera, a + 2);
        s.replace(a, (b == std::string::npos ? s.size() : b + 2) - a, " ");
    }
    // Spans become blanks instead of vanishing, so a "#" on either side of one cannot join into a
    // false "##". This must come before the tokens are counted, or signs inside a notice or link
    // would pass for commands.
    QuitarTramos(s, MarcaWeb::Aviso, MarcaWeb::Aviso);
    QuitarTramos(s, "{", "}");
    QuitarTramos(s, "[", "]");
    QuitarTramos(s, MarcaWeb::CarpetaSemana, "#");
    // Two "$$" enclose a list (another endpoint's reply), not a command.
    size_t primera = s.find("$$");
    bool lista = primera != std::string::npos && s.find("$$", primera + 2) != std::string::npos;
    return {TokensDobles(s, '#') > 0, !lista && TokensDobles(s, '$') > 0};
}

std::optional<int> RankWeb(std::string_view respuesta, std::string_view nombre) {
    if (respuesta.find(MarcaWeb::Rank) == std::string_view::npos) return std::nullopt;
    std::string lista = EntreMarcas(respuesta, MarcaWeb::Rank, MarcaWeb::Rank);
    // The blank after the name keeps "Ana" from matching "Anabel 7>". In "Ana 12>Luis 130>", Ana
    // gets 12 and Luis is held to 100.
    std::string buscado = std::string(nombre) + " ";
    size_t inicio = 0;
    while (inicio <= lista.size()) {
        if (lista.compare(inicio, buscado.size(), buscado) == 0) {
            size_t desde = inicio + buscado.size();
            size_t fin = lista.find('>', desde);
            if (fin == std::string::npos) return 0;
            std::string_view numero(lista.data() + desde, fin - desde);
            int n = 0;
            auto [p, e] = std::from_chars(numero.data(), numero.data() + numero.size(), n);
            // A driver who is listed with an unreadable number gets 0, whereas nullopt means there
            // is no list or the name is not in it.
            if (e != std::errc() || p != numero.data() + numero.size() || numero.empty()) return 0;
            return n < 0 ? 0 : (n > 100 ? 100 : n);
        }
        size_t sig = lista.find('>', inicio);
        if (sig == std::string::npos) break;
        inicio = sig + 1;
    }
    return std::nullopt;
}
