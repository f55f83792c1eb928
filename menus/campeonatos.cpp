/*
 * Turns the text reply of the web service into championships with their races, and works out a
 * race's set-up limits and which addresses may stay. LeerCampeonatos cuts out the marked part and
 * hands it to one Lector, which LeerCampeonato and LeerCarrera use up in turn, so the order of
 * their reads is the order of the fields in the text. A bad number does not stop the reading on
 * the spot: it sets a flag in the Lector, which the loops test before going on, and the whole
 * championship is then dropped.
 */
#include "menus/campeonatos.h"

#include <algorithm>

#include "engine/comun/campos_texto.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"

namespace {

// The reply being read: each field ends at its mark (or takes the rest),
// and the rest is trimmed after every field.
class Lector {
public:
    explicit Lector(std::string_view texto) : resto_(rtl::Trim(texto)) {}
    bool Vacio() const { return resto_.empty(); }
    bool Empieza(std::string_view marca) const { return resto_.rfind(marca, 0) == 0; }
    // Without the mark the field takes everything and the rest becomes empty, so later fields of a
    // cut-off text come back empty. The field itself is not trimmed: "5 # 7#" gives "5 " and
    // leaves "7#".
    std::string Campo(std::string_view marca = "#") {
        const size_t p = resto_.find(marca);
        std::string campo = resto_.substr(0, p);
        resto_ = p == std::string::npos ? std::string() : rtl::Trim(std::string_view(resto_).substr(p + marca.size()));
        return campo;
    }
    void SaltarHasta(std::string_view marca) { (void)Campo(marca); }
    int16_t Numero() {
        int32_t n = 0;
        // An empty field fails too, which is how a race cut short is noticed.
        if (!rtl::TryStrToInt(rtl::Trim(Campo()), n)) fallo_ = true;
        return static_cast<int16_t>(n);
    }
    bool Si() { return rtl::Trim(Campo()) == "S"; }
    void Fallo() { fallo_ = true; }
    bool Fallado() const { return fallo_; }
    void Reiniciar() { fallo_ = false; }

private:
    std::string resto_;
    bool fallo_ = false;
};

TCarrerasCampeonatos LeerCarrera(Lector& l) {
    TCarrerasCampeonatos c;
    c.Circuito = l.Campo();
    c.Nombre = l.Campo();
    c.VueltasPractica = l.Numero();
    c.TiempoPractica = l.Numero();
    c.VueltasClasificacion = l.Numero();
    c.TiempoClasificacion = l.Numero();
    c.VueltasCarrera = l.Numero();
    c.Fecha = TextoAFechaISO(rtl::Trim(l.Campo()));
    c.NumeroCarrera = l.Numero();
    c.PrevisionPractica = CodificarParesDigitos(l.Campo());
    c.PrevisionClasificacion = CodificarParesDigitos(l.Campo());
    c.PrevisionCarrera = CodificarParesDigitos(l.Campo());
    const std::string cifras = l.Campo("}@}");
    // The last field packs seven three-digit groups in this order. "100050" gives Relacion 100 and
    // Direccion 50, and the other five become 201, the value for free.
    int16_t* grupos[] = {&c.Relacion, &c.Direccion, &c.Traccion, &c.ABS, &c.Ruedas, &c.Gasolina, &c.Kers};
    for (size_t g = 0; g < 7; ++g) {
        int32_t v = 0;
        // The size test keeps substr from throwing when the text ends before this group.
        const std::string grupo = cifras.size() >= 3 * g ? cifras.substr(3 * g, 3) : std::string();
        const bool cifrasSolo = grupo.size() == 3 && std::all_of(grupo.begin(), grupo.end(), [](char x) {
                                    return x >= '0' && x <= '9';
                                });
        *grupos[g] = static_cast<int16_t>(cifrasSolo && rtl::TryStrToInt(grupo, v) ? v : 201);
    }
    return c;
}

TCampeonatos LeerCampeonato(Lector& l) {
    TCampeonatos c;
    c.Codigo = l.Campo();
    c.Nombre = l.Campo();
    c.Clave = l.Campo();
    const std::string letras = rtl::Trim(l.Campo());
    if (letras.size() < 6) l.Fallo();
    // The padding makes s[0] to s[5] valid even when the field was too short.
    const std::string s = letras + "NNNNNN";
    c.Colisiones = s[0] == 'S';
    c.Simulacion = s[1] == 'S';
    c.Ruedas = s[2] == 'S';
    c.Gasolina = s[3] == 'S';
    c.Estrategia = s[4] == 'S';
    c.Repostar = s[5] == 'S';
    // The longer end mark lets this text contain a plain "#".
    c.Publicidad = l.Campo("#{#{");
    c.ValidarUsuario = l.Si();
    c.TextoValidacion = l.Campo();
    c.URLValidacion = l.Campo();
    c.URLRegistro = l.Campo();
    c.URLAvisoJugador = l.Campo();
    c.ClaveMD5 = l.Si();
    c.URLResultados = l.Campo();
    l.SaltarHasta("{@{");
    while (!l.Vacio() && !l.Empieza("%%") && !l.Fallado()) c.Carreras.push_back(LeerCarrera(l));
    return c;
}

}  // namespace

LecturaCampeonatos LeerCampeonatos(std::string_view respuesta) {
    LecturaCampeonatos r;
    if (rtl::Trim(respuesta).empty()) {
        r.SinRespuesta = true;
        return r;
    }
    std::string_view texto = respuesta.substr(0, respuesta.find("FFIINN"));
    const size_t inicio = texto.find("$$");
    // Text without the opening mark gives an empty list, with SinRespuesta still false.
    if (inicio == std::string_view::npos) return r;
    texto = texto.substr(inicio + 2);
    texto = texto.substr(0, texto.find("$$"));
    Lector l(texto);
    // Reading a championship always takes something from a rest that is not empty, so the loop
    // ends.
    while (!l.Vacio()) {
        TCampeonatos c = LeerCampeonato(l);
        if (l.Fallado()) {
            // A malformed championship is dropped; the next begins after its races.
            ++r.Erroneos;
            l.SaltarHasta("%%");
            l.Reiniciar();
            continue;
        }
        // The separator must go here, or it would become part of the next championship's Codigo.
        if (l.Empieza("%%")) l.SaltarHasta("%%");
        r.Campeonatos.push_back(std::move(c));
    }
    return r;
}

LimitesCampeonato CalcularLimites(const TCarrerasCampeonatos& carrera) {
    auto escalar = [](int16_t v) {
        // 50 becomes 32, and 0 is raised to 1; 201 and above stay as they are, so a free value is
        // still recognised as free.
        return static_cast<int16_t>(v <= 200 ? std::max<int64_t>(1, rtl::Round(v * 0.64)) : v);
    };
    LimitesCampeonato l;
    l.Kers = carrera.Kers;
    l.Relacion = carrera.Relacion;
    l.Direccion = escalar(carrera.Direccion);
    l.Traccion = escalar(carrera.Traccion);
    l.ABS = escalar(carrera.ABS);
    l.Ruedas = carrera.Ruedas;
    l.Gasolina = carrera.Gasolina;
    l.Bloqueados = !(carrera.Kers > 200 && carrera.Relacion > 200 && carrera.Direccion > 200 &&
                     carrera.Traccion > 200 && carrera.ABS > 200 && carrera.Ruedas > 200 && carrera.Gasolina > 200);
    return l;
}

namespace {

// The host in lower case, without any user part before the last "@"; a port stays in it and counts
// in comparisons. Empty when there is no "://".
std::string Anfitrion(std::string_view url) {
    const size_t esquema = url.find("://");
    if (esquema == std::string_view::npos) return {};
    std::string_view resto = url.substr(esquema + 3);
    resto = resto.substr(0, resto.find_first_of("/?#"));
    if (const size_t arroba = resto.rfind('@'); arroba != std::string_view::npos) resto = resto.substr(arroba + 1);
    return rtl::LowerCase(resto);
}

bool Segura(std::string_view url, std::string_view base) {
    if (rtl::Trim(url).empty()) return true;
    if (rtl::LowerCase(url.substr(0, 8)) == "https://" && !Anfitrion(url).empty()) return true;
    const std::string propio = Anfitrion(base);
    // The base must have a host of its own, otherwise two addresses without one would compare
    // equal.
    return !propio.empty() && Anfitrion(url) == propio;
}

}  // namespace

bool AsegurarDirecciones(TCampeonatos& c, std::string_view base) {
    bool todas = true;
    // The loop goes on after the first rejected address, so each of the four is checked and
    // emptied on its own.
    for (std::string* url : {&c.URLValidacion, &c.URLRegistro, &c.URLAvisoJugador, &c.URLResultados})
        if (!Segura(*url, base)) {
            url->clear();
            todas = false;
        }
    return todas;
}

std::string PeticionCampeonatos(std::string_view codigoIdioma) {
    return "leercampeonatos.php?VerZVK=112&Lng=" + std::string(codigoIdioma) + "&SVer=C";
}
