/*
 * Reads C++ headers as plain text and answers questions about them with regular expressions and a
 * small bracket matcher. One path walks the program's folders, strips the comments from each
 * header and collects the names given to the list macros. The other takes a header's text, cuts
 * out one class body, splits it into members and filters these for callbacks or for virtuals that
 * do nothing. Text for the class queries should have its comments stripped first: the splitter
 * skips string literals but not comments, so an apostrophe in a comment would open a literal.
 */
#include "tests/app/enlace/fuentes_ganchos.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace fuentes {

namespace fs = std::filesystem;

namespace {

std::string Leer(const fs::path& p) {
    // Binary mode keeps any carriage returns, which Recortar later trims. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Where the matching closer of the opener at `i` is (or npos).
size_t Cierre(const std::string& s, size_t i, char abre, char cierra) {
    // The opener at `i` must be counted first, so that depth is back to 0 only at its own closer:
    // in "{a{b}c}" from 0 it goes 1, 2, 1, 0 and the result is 6.
    int d = 0;
    for (size_t j = i; j < s.size(); ++j) {
        // A bracket inside a literal, such as '}', must not change the depth. The inner loop stops
        // on the closing quote and steps over escaped characters.
        if (s[j] == '"' || s[j] == '\'') {
            const char q = s[j];
            for (++j; j < s.size() && s[j] != q; ++j)
                if (s[j] == '\\') ++j;
            continue;
        }
        if (s[j] == abre) ++d;
        if (s[j] == cierra && --d == 0) return j;
    }
    return std::string::npos;
}

std::string Recortar(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    // Blank text has to leave here, since substr with npos as its start would throw.
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// The body of the class and whether its members start public.
bool Cuerpo(const std::string& texto, const std::string& clase, std::string& cuerpo, bool& publico) {
    // The name goes into the pattern unescaped, so it must be a plain identifier. Barring ';'
    // before the brace passes over forward declarations, while a base class list is still
    // accepted.
    const std::regex re("\\b(class|struct)\\s+" + clase + "\\b[^;{()]*\\{");
    std::smatch m;
    if (!std::regex_search(texto, m, re)) return false;
    // The match ends with the opening brace, so its last character is where Cierre starts.
    const size_t abre = static_cast<size_t>(m.position(0) + m.length(0) - 1);
    const size_t cierra = Cierre(texto, abre, '{', '}');
    if (cierra == std::string::npos) return false;
    cuerpo = texto.substr(abre + 1, cierra - abre - 1);
    publico = m[1] == "struct";
    return true;
}

// The class body's members, each with its access: declarations up to their
// ';', definitions up to their closing brace (their body included).
struct Miembro {
    std::string texto;
    bool publico;
    bool definicion;  // a function with its body (not ended by ';')
};
std::vector<Miembro> Miembros(const std::string& cuerpo, bool publico) {
    std::vector<Miembro> r;
    std::string actual;
    // A label does not end a member, so it is found at the front of the text of the member after
    // it.
    const std::regex etiqueta("^\\s*(public|private|protected)\\s*:(?!:)");
    auto cerrar = [&](bool definicion) {
        std::smatch m;
        // Loops because labels can follow one another. `publico` is captured by reference, so the
        // new access also holds for later members until another label changes it.
        while (std::regex_search(actual, m, etiqueta)) {
            publico = m[1] == "public";
            actual = actual.substr(static_cast<size_t>(m.length(0)));
        }
        if (!Recortar(actual).empty()) r.push_back({Recortar(actual), publico, definicion});
        actual.clear();
    };
    for (size_t i = 0; i < cuerpo.size(); ++i) {
        const char c = cuerpo[i];
        if (c == '"' || c == '\'') {
            size_t k = i + 1;
            for (; k < cuerpo.size() && cuerpo[k] != c; ++k)
                if (cuerpo[k] == '\\') ++k;
            actual += cuerpo.substr(i, k - i + 1);
            i = k;
            continue;
        }
        if (c == '{') {
            const size_t k = Cierre(cuerpo, i, '{', '}');
            if (k == std::string::npos) break;
            actual += cuerpo.substr(i, k - i + 1);
            i = k;
            // A braced initialiser ends at its ';'; a body ends here.
            const size_t sig = cuerpo.find_first_not_of(" \t\r\n", i + 1);
            // "int a{1};" goes on to its ';' and counts as a declaration, while "void f() {}"
            // closes at its brace as a definition.
            if (sig != std::string::npos && (cuerpo[sig] == ';' || cuerpo[sig] == ',')) continue;
            cerrar(true);
            continue;
        }
        if (c == ';') {
            cerrar(false);
            continue;
        }
        actual += c;
    }
    // Flushes text left without a ';'. A trailing label alone adds nothing, because it is empty
    // once stripped.
    cerrar(false);
    return r;
}

// The members of class `clase` of `texto`; none when it is not found.
std::vector<Miembro> MiembrosDeClase(const std::string& texto, const std::string& clase, bool& encontrada) {
    std::string cuerpo;
    bool publico = false;
    encontrada = Cuerpo(texto, clase, cuerpo, publico);
    return encontrada ? Miembros(cuerpo, publico) : std::vector<Miembro>{};
}

// The names declared by a declaration's declarators ("A, B = x, C{y}").
std::vector<std::string> Declarados(const std::string& declaradores) {
    std::vector<std::string> r;
    int d = 0;
    std::string uno;
    auto tomar = [&] {
        std::smatch m;
        static const std::regex nombre("^\\s*(\\w+)");
        if (std::regex_search(uno, m, nombre)) r.push_back(m[1]);
        uno.clear();
    };
    // Only commas outside brackets separate names: "a = F(1, 2), b" gives a and b, not a piece
    // starting at 2.
    for (char c : declaradores) {
        if (c == '(' || c == '{' || c == '<' || c == '[') ++d;
        if (c == ')' || c == '}' || c == '>' || c == ']') --d;
        if (c == ',' && d == 0) tomar();
        else uno += c;
    }
    tomar();
    return r;
}

}  // namespace

// Each name must be an existing folder under the source root, since ListasGanchos iterates them
// with the form that throws on a missing directory.
std::vector<std::string> CarpetasPrograma() {
    return {"app", "editor", "engine", "lang", "menus", "net", "platform", "race", "shell", "web"};
}

std::string LeerSinComentarios(const std::string& cabecera) {
    const std::string s = Leer(fs::path(BRAKKON_SOURCE_DIR) / cabecera);
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        // Literals are tested before comments, so a "//" inside a string survives.
        if (s[i] == '"' || s[i] == '\'') {
            size_t k = i + 1;
            for (; k < s.size() && s[k] != s[i]; ++k)
                if (s[k] == '\\') ++k;
            r += s.substr(i, k - i + 1);
            i = k;
        } else if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
            // Puts back the line break the loop's own step skips, so a following #define still
            // starts on its own line.
            r += '\n';
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t k = s.find("*/", i + 2);
            // An unterminated comment drops the rest of the text. The space left in its place
            // keeps the words on either side apart.
            i = k == std::string::npos ? s.size() : k + 1;
            r += ' ';
        } else {
            r += s[i];
        }
    }
    return r;
}

std::vector<ListaGanchos> ListasGanchos() {
    std::vector<ListaGanchos> r;
    const std::regex uso("\\bHOOK_LIST(_OF)?\\s*\\(\\s*(\\w+)\\s*,\\s*(\\w+)\\s*\\)");
    for (const std::string& carpeta : CarpetasPrograma()) {
        const fs::path raiz = fs::path(BRAKKON_SOURCE_DIR) / carpeta;
        for (const auto& e : fs::recursive_directory_iterator(raiz)) {
            if (!e.is_regular_file() || e.path().extension() != ".h") continue;
            const std::string rel = fs::relative(e.path(), BRAKKON_SOURCE_DIR).generic_string();
            const std::string texto = LeerSinComentarios(rel);
            // The slashes of generic_string make this comparison hold on every platform.
            if (texto.find("HOOK_LIST") == std::string::npos || rel == "platform/core/hook_list.h") continue;
            for (auto it = std::sregex_iterator(texto.begin(), texto.end(), uso); it != std::sregex_iterator(); ++it) {
                ListaGanchos l;
                l.tipo = (*it)[2];
                l.cabecera = rel;
                l.parcial = (*it)[1].matched;
                // The list's own #define, continued line by line.
                const std::string lista = (*it)[3];
                const size_t def = texto.find("#define " + lista);
                // Without a #define in the same header the table is still returned, with no names.
                if (def != std::string::npos) {
                    size_t fin = def;
                    while (true) {
                        const size_t nl = texto.find('\n', fin);
                        if (nl == std::string::npos) {
                            fin = texto.size();
                            break;
                        }
                        // Trimmed first, so a carriage return or blanks after the backslash do not
                        // hide the continuation. The first line without one is still part of the
                        // list.
                        const std::string linea = Recortar(texto.substr(fin, nl - fin));
                        fin = nl + 1;
                        if (linea.empty() || linea.back() != '\\') break;
                    }
                    const std::string cuerpo = texto.substr(def, fin - def);
                    static const std::regex miembro("\\bX\\s*\\(\\s*(\\w+)\\s*\\)");
                    bool primero = true;  // the "(X)" of the #define itself
                    for (auto m = std::sregex_iterator(cuerpo.begin(), cuerpo.end(), miembro);
                         m != std::sregex_iterator(); ++m) {
                        if (primero && (*m)[1] == "X") {
                            primero = false;
                            continue;
                        }
                        // "#define L(X) X(a) X(b)" gives a and b.
                        l.nombres.insert((*m)[1]);
                    }
                }
                r.push_back(l);
            }
        }
    }
    return r;
}

std::set<std::string> GanchosDeClase(const std::string& texto, const std::string& clase, bool& encontrada) {
    std::set<std::string> r;
    std::set<std::string> alias;
    static const std::regex usar("^using\\s+(\\w+)\\s*=\\s*std::function\\s*<");
    for (const Miembro& m : MiembrosDeClase(texto, clase, encontrada)) {
        std::smatch u;
        // Aliases are gathered whatever their access, in member order, so each must come before
        // the members that use it.
        if (std::regex_search(m.texto, u, usar)) {
            alias.insert(u[1]);
            continue;
        }
        // Only public data members: a definition ends with its body.
        if (!m.publico || m.definicion) continue;
        std::string resto;
        if (m.texto.rfind("std::function", 0) == 0) {
            const size_t abre = m.texto.find('<');
            // Matching by depth copes with nested templates:
            // "std::function<void(std::vector<int>)> A, B" leaves " A, B", hence A and B.
            const size_t cierra = Cierre(m.texto, abre, '<', '>');
            if (cierra == std::string::npos) continue;
            resto = m.texto.substr(cierra + 1);
        } else {
            static const std::regex tipo("^(\\w+)\\s+(.*)$");
            std::smatch t;
            if (!std::regex_match(m.texto, t, tipo) || !alias.count(t[1])) continue;
            resto = t[2];
        }
        for (const std::string& n : Declarados(resto)) r.insert(n);
    }
    return r;
}

std::set<std::string> VirtualesVacios(const std::string& texto, const std::string& clase, bool& encontrada) {
    std::set<std::string> r;
    static const std::regex nombre("^virtual\\b[^(]*?\\b(\\w+)\\s*\\(");
    for (const Miembro& m : MiembrosDeClase(texto, clase, encontrada)) {
        std::smatch n;
        // Pure virtuals and bare declarations end at ';' and drop out here. Access is not
        // considered.
        if (!m.definicion || !std::regex_search(m.texto, n, nombre)) continue;
        const size_t parametros = static_cast<size_t>(n.position(0) + n.length(0) - 1);
        // The body is sought after the parameter list, so braces in a default argument are not
        // taken for it.
        const size_t finParametros = Cierre(m.texto, parametros, '(', ')');
        if (finParametros == std::string::npos) continue;
        const size_t abre = m.texto.find('{', finParametros);
        if (abre == std::string::npos) continue;
        // A definition's text ends at its closing brace, so the 2 takes off both outer braces.
        std::string b = m.texto.substr(abre + 1, m.texto.size() - abre - 2);
        // These harmless forms go first because any '(' left counts as a call. "(void)a; return
        // false;" becomes "; return false;" and passes, while "return Otro();" does not.
        b = std::regex_replace(b, std::regex("\\(void\\)\\s*\\w+|std::string\\(\\)"), "");
        static const std::regex accion("\\(|->|\\+=|-=|\\b(if|for|while|switch|do)\\b");
        if (!std::regex_search(b, accion)) r.insert(n[1]);
    }
    return r;
}

}  // namespace fuentes
