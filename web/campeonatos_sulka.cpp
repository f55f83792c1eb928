#include "web/campeonatos_sulka.h"

#include <optional>

#include "engine/comun/campos_texto.h"
#include "lang/textos_idioma.h"

namespace {

bool EsBlanco(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Recortar(std::string_view s) {
    while (!s.empty() && EsBlanco(s.front())) s.remove_prefix(1);
    while (!s.empty() && EsBlanco(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal whole number that fits 16 bits: an optional sign and digits only.
std::optional<int16_t> Entero16(std::string_view s) {
    s = Recortar(s);
    bool negativo = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negativo = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s.size() > 6) return std::nullopt;
    int32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (negativo) v = -v;
    if (v < INT16_MIN || v > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(v);
}

// The fields of one record, taken one after the other; each is stripped of
// the blanks and line breaks around it.
class TLector {
public:
    explicit TLector(std::string_view registro) : resto_(Recortar(registro)), campos_(0) {
        for (char c : registro) campos_ += c == '#';
    }
    // Fields 1 to 22 end with "#"; a record short of them is broken.
    bool Completo() const { return campos_ >= 22; }
    std::string Campo() {
        size_t p = resto_.find('#');
        std::string campo(Recortar(resto_.substr(0, p)));
        resto_ = p == std::string_view::npos ? std::string_view{} : Recortar(resto_.substr(p + 1));
        return campo;
    }
    // Field 23: what is left of the record.
    std::string Ultimo() const { return std::string(resto_); }

private:
    std::string_view resto_;
    int campos_;
};

void LeerLimites(std::string_view campo, std::array<int16_t, 7>& limites) {
    limites.fill(201);
    std::array<int16_t, 6> grupos{};
    for (size_t i = 0; i < 6; ++i) {
        std::string_view g = campo.size() >= 3 * i + 3 ? campo.substr(3 * i, 3) : std::string_view{};
        bool cifras = g.size() == 3;
        for (char c : g) cifras = cifras && c >= '0' && c <= '9';
        if (!cifras) return;  // one bad group frees all six
        grupos[i] = static_cast<int16_t>((g[0] - '0') * 100 + (g[1] - '0') * 10 + (g[2] - '0'));
    }
    for (size_t i = 0; i < 6; ++i) limites[i + 1] = grupos[i];
}

// One record; false when a numeric field is no number or the options are
// empty. The reader stands after the last field read.
bool LeerRegistro(TLector& l, TCampeonatosSulka& c) {
    if (!l.Completo()) return false;
    auto numero = [&l](int16_t& destino) {
        auto v = Entero16(l.Campo());
        if (v) destino = *v;
        return v.has_value();
    };
    c.Codigo = l.Campo();
    c.Publicidad = l.Campo();
    c.ConAvisoPiloto = l.Campo() == "S";
    c.Descripcion = l.Campo();
    c.URLValidacion = l.Campo();
    c.URLRegistro = l.Campo();
    c.URLAviso = l.Campo();
    c.URLResultados = l.Campo();
    std::string opciones = l.Campo();
    if (opciones.empty()) return false;
    auto letra = [&opciones](size_t i) { return i < opciones.size() && opciones[i] == 'S'; };
    c.Colisiones = letra(0);
    c.Simulacion = letra(1);
    c.Ruedas = letra(2);
    c.Gasolina = letra(3);
    c.Estrategia = letra(4);
    c.Repostar = letra(5);
    c.Modo = l.Campo();
    if (!numero(c.DatoExtra) || !numero(c.Carrera)) return false;
    c.Circuito = l.Campo();
    c.Nombre = l.Campo();
    if (!numero(c.VueltasPractica) || !numero(c.TiempoPractica) || !numero(c.VueltasClasificacion) ||
        !numero(c.TiempoClasificacion) || !numero(c.VueltasCarrera))
        return false;
    c.PrevisionPracticas = CodificarParesDigitos(l.Campo());
    c.PrevisionClasificacion = CodificarParesDigitos(l.Campo());
    c.PrevisionCarrera = CodificarParesDigitos(l.Campo());
    LeerLimites(l.Ultimo(), c.LimitesSetUp);
    return true;
}

}  // namespace

std::vector<TCampeonatosSulka> LeerCampeonatosSulka(std::string_view texto,
                                                    const std::function<void(const std::string&)>& aviso) {
    std::vector<TCampeonatosSulka> lista;
    // Records are cut at their "%%" first: a broken record is dropped whole
    // and never lends its remaining fields to the next one.
    while (texto.find('#') != std::string_view::npos) {
        size_t fin = texto.find("%%");
        std::string_view registro = texto.substr(0, fin);
        texto = fin == std::string_view::npos ? std::string_view{} : texto.substr(fin + 2);
        if (registro.find('#') == std::string_view::npos) continue;  // stray text between records
        TLector l(registro);
        TCampeonatosSulka c;
        if (LeerRegistro(l, c))
            lista.push_back(std::move(c));
        else if (aviso)
            aviso(Mensaje("m160"));
    }
    return lista;
}
