/*
 * Turns the reply that lists the online games into records, and gives the list its texts, colours,
 * order and search. LeerListaPartidas first settles whether the reply is a notice, an empty list
 * or a list, then has LeerRegistroPartida read one record after another from the same body, with
 * `pos` carrying the place between calls. The first bad record ends the reading, and those before
 * it are kept.
 */
#include "web/partidas_web.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "platform/core/rtl_strings.h"
#include "web/gramatica_web.h"

namespace {

bool Entero(std::string_view t, int32_t& v) {
    const std::string s = RecortarWeb(t);
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // from_chars takes no leading "+", so it is stepped over. The test at the end turns down text
    // with something left over, such as "12a", and numbers beyond 32 bits.
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() && r.ptr == e;
}

// Values beyond 16 bits stop at the limit instead of wrapping: 40000 gives 32767.
int16_t Corto(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767)); }

std::string Minusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

}  // namespace

std::string QuitarEtiquetas(std::string c) {
    // What stands before a removed stretch holds neither mark, so after each
    // removal the first "<" and ">" of the text are the first of the rest:
    // one walk from left to right, each byte looked at about once.
    std::string r;
    size_t p = 0;
    for (;;) {
        const size_t a = c.find('<', p);
        const size_t b = a == std::string::npos ? a : c.find('>', p);
        // A ">" ahead of the next "<" ends the removal, as does a "<" that is not closed:
        // "x<b>y</b>" gives "xy", but "a>b<i>c" stays whole.
        if (a == std::string::npos || b == std::string::npos || a > b) break;
        r.append(c, p, a - p);
        p = b + 1;
    }
    if (p == 0) return c;
    r.append(c, p, std::string::npos);
    return r;
}

namespace {

bool Blanco(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

bool LeerRegistroPartida(std::string_view cuerpo, size_t& pos, TPartidaOnline& p) {
    // One pass over the record: each field is a view of the body, and after
    // every "#" the rest loses its leading blanks (its end is the body's).
    size_t fin = cuerpo.size();
    while (fin > pos && Blanco(cuerpo[fin - 1])) --fin;
    size_t resto = pos;
    // Indexed from 1 to match the field numbers below; entry 0 is unused. Fields past the end of
    // the body stay empty.
    std::string_view f[41];
    for (int i = 1; i <= 40 && resto < fin; ++i) {
        const size_t almohadilla = cuerpo.find('#', resto);
        if (almohadilla == std::string_view::npos || almohadilla >= fin) {
            f[i] = cuerpo.substr(resto, fin - resto);
            resto = fin;
        } else {
            f[i] = cuerpo.substr(resto, almohadilla - resto);
            resto = almohadilla + 1;
            while (resto < fin && Blanco(cuerpo[resto])) ++resto;
        }
    }
    // The record's end mark: "$@#", already cut to "$@" + "#".
    if (cuerpo.substr(resto, fin - resto).rfind("$@#", 0) == 0) {
        resto += 3;
        while (resto < fin && Blanco(cuerpo[resto])) ++resto;
    }
    int32_t n[41] = {};
    // The numeric fields are checked before `p` or `pos` changes, so a bad record leaves both as
    // they were. A record cut off before field 32 fails here too, since an empty field is not a
    // number.
    for (int i : {4, 11, 13, 23, 25, 28, 29, 30, 31, 32})
        if (!Entero(f[i], n[i])) return false;
    // Only an exact "S" is true; an empty field or any other text is false.
    auto b = [&](int i) { return f[i] == "S"; };
    auto t = [&](int i) { return std::string(f[i]); };
    p = TPartidaOnline{};
    p.Servidor = t(1);
    p.DireccionIP = t(2);
    p.TituloCircuito = t(3);
    p.Jugadores = Corto(n[4]);
    p.Sesion = t(5);
    p.Comentario = t(6);
    p.Clave = t(7);
    p.Circuito = t(8);
    p.EnlaceCircuito = t(9);
    p.ListaJugadores = t(10);
    p.MaxJugadores = Corto(n[11]);
    p.AdmiteNuevos = b(12);
    p.Version = Corto(n[13]);
    p.PorVotacion = b(14);
    p.Idioma = t(15);
    p.SubVersion = t(16);
    p.Arcade = b(17);
    p.Colisiones = b(18);
    p.SetUpsBloqueados = b(19);
    p.Campo20 = b(20);
    p.Campeonato = b(21);
    p.Campo22 = t(22);
    p.Meteo = Corto(n[23]);
    p.Campo24 = t(24);
    p.Campo25 = n[25];
    p.DesgasteRuedas = b(26);
    p.ConsumoGasolina = b(27);
    p.VueltasPractica = Corto(n[28]);
    p.TiempoPractica = Corto(n[29]);
    p.VueltasClasificacion = Corto(n[30]);
    p.TiempoClasificacion = Corto(n[31]);
    p.VueltasCarrera = Corto(n[32]);
    p.Banner = t(33);
    p.ExigeValidacion = b(34);
    p.TextoValidacion = t(35);
    p.URLValidacion = t(36);
    p.URLRegistro = t(37);
    p.URLAvisoPiloto = t(38);
    p.ClaveMD5 = b(39);
    p.URLResultados = t(40);
    pos = resto;
    return true;
}

TListaLeida LeerListaPartidas(const std::string& respuestaEntera) {
    TListaLeida r;
    if (respuestaEntera.empty()) return r;
    r.Cabecera = CabeceraWeb(respuestaEntera);
    const std::string respuesta = CortarEnFin(respuestaEntera);
    // A notice wins over a list: when there is one, the records are not read.
    if (auto aviso = AvisoWeb(respuesta)) {
        r.Resultado = TListaLeida::Tipo::Aviso;
        r.Aviso = *aviso;
        const std::string enlace = EnlaceWeb(respuesta);
        // The link is kept only if EnlaceAbrible accepts it; the notice is returned either way.
        if (EnlaceAbrible(enlace)) r.Enlace = enlace;
        return r;
    }
    std::string cuerpo = EntreMarcas(respuesta, "$$", "$$");
    if (cuerpo.empty()) {
        r.Resultado = TListaLeida::Tipo::SinPartidas;
        return r;
    }
    r.Resultado = TListaLeida::Tipo::Lista;
    size_t pos = 0;
    while (pos < cuerpo.size()) {
        TPartidaOnline p;
        // A failed read does not move `pos`, so going on would meet the same record for ever.
        if (!LeerRegistroPartida(cuerpo, pos, p)) {
            r.RegistroErroneo = true;
            break;
        }
        p.Comentario = QuitarEtiquetas(p.Comentario);
        const auto comas = std::count(p.ListaJugadores.begin(), p.ListaJugadores.end(), ',');
        if (!p.ListaJugadores.empty()) {
            // Names are separated by commas, so "Ana,Luis" has one comma and two players; a total
            // of 5 leaves 3 bots. The bots come first because Jugadores still holds the total
            // until the next line. Without names the whole total counts as bots.
            p.Bots = Corto(p.Jugadores - static_cast<int32_t>(comas) - 1);
            p.Jugadores = Corto(static_cast<int32_t>(comas) + 1);
        } else {
            p.Bots = p.Jugadores;
            p.Jugadores = 0;
        }
        r.Partidas.push_back(std::move(p));
    }
    return r;
}

std::string TextoJugadoresFila(const TPartidaOnline& p) {
    std::string max = std::to_string(p.MaxJugadores);
    // The maximum is padded to two digits: 3 players, 2 bots and a maximum of 8 give "3/2/08".
    if (max.size() < 2) max = "0" + max;
    return std::to_string(p.Jugadores) + "/" + std::to_string(p.Bots) + "/" + max;
}

std::string TextoVersion(const TPartidaOnline& p) {
    // Version counts hundredths, so 105 stands for 1.05.
    return rtl::FormatFloat("0.00", p.Version / 100.0) + "-" + p.SubVersion;
}

bool PartidaAbierta(const TPartidaOnline& p) {
    // Bots take up places too: 5 players and 3 bots fill a game of 8. SubVersion is not looked at,
    // so a different one does not close the game.
    return p.Jugadores + p.Bots < p.MaxJugadores && p.AdmiteNuevos && p.Version == VersionLista;
}

std::string ClaveColorFila(const TPartidaOnline& p, bool elegida) {
    // The order sets the priority: the chosen row's colour hides a version mismatch, and that one
    // hides a different SubVersion.
    if (elegida) return "col_letras_detalle_sel";
    if (p.Version != VersionLista) return "col_letras_detalle_ver";
    return p.SubVersion == SubVersionLista ? "col_letras_detalle" : "col_letras_detalle_subv";
}

std::string ImagenIdioma(const std::string& idioma, bool (*existe)(const std::string&)) {
    // The code becomes part of a file name, so only two or three letters from a to z pass. "es"
    // gives "paises/es.gif" if that picture exists; everything else, also a null `existe`, gives
    // the "xx" picture.
    const bool valido = idioma.size() >= 2 && idioma.size() <= 3 &&
                        std::all_of(idioma.begin(), idioma.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const std::string propia = "paises/" + idioma + ".gif";
    return valido && existe && existe(propia) ? propia : "paises/xx.gif";
}

void OrdenarPartidas(std::vector<TPartidaOnline>& lista, TColumnaPartidas col, bool descendente) {
    auto clave = [col](const TPartidaOnline& p) -> std::string {
        switch (col) {
            case TColumnaPartidas::Circuito: return Minusculas(p.TituloCircuito);
            case TColumnaPartidas::Sesion: return p.Sesion;
            case TColumnaPartidas::Servidor: return p.Servidor;
            case TColumnaPartidas::Comentario: return p.Comentario;
            case TColumnaPartidas::Version: return rtl::FormatFloat("0.00", p.Version / 100.0) + p.SubVersion;
            case TColumnaPartidas::Jugadores: break;
        }
        return {};
    };
    auto menor = [&](const TPartidaOnline& a, const TPartidaOnline& b) {
        // Players are compared as numbers, then bots, then the maximum; as text, 10 would come
        // before 9.
        if (col == TColumnaPartidas::Jugadores)
            return std::tie(a.Jugadores, a.Bots, a.MaxJugadores) < std::tie(b.Jugadores, b.Bots, b.MaxJugadores);
        return clave(a) < clave(b);
    };
    // Swapping the arguments, instead of reversing the sorted list, keeps equal rows in their
    // earlier order in both directions.
    if (descendente)
        std::stable_sort(lista.begin(), lista.end(), [&](const auto& a, const auto& b) { return menor(b, a); });
    else
        std::stable_sort(lista.begin(), lista.end(), menor);
}

int UltimaPrimeraPartida(size_t partidas) {
    // Rows count from 1. If 10 rows were visible, 25 games would give 16, which shows 16 to 25; a
    // list that fits gives 1.
    return std::max(1, static_cast<int>(partidas) - (FilasPartidas - 1));
}

int BuscarJugadorEnPartidas(const std::vector<TPartidaOnline>& lista, const std::string& texto) {
    // Empty text would be found in every row, so it is turned away first. Otherwise the first row
    // with the text anywhere in its names wins, and case matters.
    if (texto.empty()) return -1;
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].ListaJugadores.find(texto) != std::string::npos) return static_cast<int>(i);
    return -1;
}
