#include "web/partidas_web.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "platform/core/rtl_strings.h"
#include "web/gramatica_web.h"

namespace {

std::string Recortado(const std::string& s) { return RecortarWeb(s); }

bool Entero(const std::string& t, int32_t& v) {
    const std::string s = Recortado(t);
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() && r.ptr == e;
}

int16_t Corto(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767)); }

std::string Minusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

}  // namespace

std::string QuitarEtiquetas(std::string c) {
    for (;;) {
        const size_t a = c.find('<');
        const size_t b = c.find('>');
        if (a == std::string::npos || b == std::string::npos || a > b) return c;
        c.erase(a, b - a + 1);
    }
}

bool LeerRegistroPartida(std::string& cuerpo, TPartidaOnline& p) {
    std::string resto = cuerpo;
    std::vector<std::string> f(41);
    for (int i = 1; i <= 40; ++i) {
        const size_t almohadilla = resto.find('#');
        if (almohadilla == std::string::npos) {
            f[i] = resto;
            resto.clear();
        } else {
            f[i] = resto.substr(0, almohadilla);
            resto = Recortado(resto.substr(almohadilla + 1));
        }
    }
    // The record's end mark: "$@#", already cut to "$@" + "#".
    if (resto.rfind("$@#", 0) == 0) resto = Recortado(resto.substr(3));
    int32_t n[41] = {};
    for (int i : {4, 11, 13, 23, 25, 28, 29, 30, 31, 32})
        if (!Entero(f[i], n[i])) return false;
    auto b = [&](int i) { return f[i] == "S"; };
    p = TPartidaOnline{};
    p.Servidor = f[1];
    p.DireccionIP = f[2];
    p.TituloCircuito = f[3];
    p.Jugadores = Corto(n[4]);
    p.Sesion = f[5];
    p.Comentario = f[6];
    p.Clave = f[7];
    p.Circuito = f[8];
    p.EnlaceCircuito = f[9];
    p.ListaJugadores = f[10];
    p.MaxJugadores = Corto(n[11]);
    p.AdmiteNuevos = b(12);
    p.Version = Corto(n[13]);
    p.PorVotacion = b(14);
    p.Idioma = f[15];
    p.SubVersion = f[16];
    p.Arcade = b(17);
    p.Colisiones = b(18);
    p.SetUpsBloqueados = b(19);
    p.Campo20 = b(20);
    p.Campeonato = b(21);
    p.Campo22 = f[22];
    p.Meteo = Corto(n[23]);
    p.Campo24 = f[24];
    p.Campo25 = n[25];
    p.DesgasteRuedas = b(26);
    p.ConsumoGasolina = b(27);
    p.VueltasPractica = Corto(n[28]);
    p.TiempoPractica = Corto(n[29]);
    p.VueltasClasificacion = Corto(n[30]);
    p.TiempoClasificacion = Corto(n[31]);
    p.VueltasCarrera = Corto(n[32]);
    p.Banner = f[33];
    p.ExigeValidacion = b(34);
    p.TextoValidacion = f[35];
    p.URLValidacion = f[36];
    p.URLRegistro = f[37];
    p.URLAvisoPiloto = f[38];
    p.ClaveMD5 = b(39);
    p.URLResultados = f[40];
    cuerpo = resto;
    return true;
}

TListaLeida LeerListaPartidas(const std::string& respuestaEntera) {
    TListaLeida r;
    if (respuestaEntera.empty()) return r;
    r.Cabecera = CabeceraWeb(respuestaEntera);
    const std::string respuesta = CortarEnFin(respuestaEntera);
    if (auto aviso = AvisoWeb(respuesta)) {
        r.Resultado = TListaLeida::Tipo::Aviso;
        r.Aviso = *aviso;
        const std::string enlace = EnlaceWeb(respuesta);
        if (EnlaceAbrible(enlace)) r.Enlace = enlace;
        return r;
    }
    std::string cuerpo = EntreMarcas(respuesta, "$$", "$$");
    if (cuerpo.empty()) {
        r.Resultado = TListaLeida::Tipo::SinPartidas;
        return r;
    }
    r.Resultado = TListaLeida::Tipo::Lista;
    while (!cuerpo.empty()) {
        TPartidaOnline p;
        if (!LeerRegistroPartida(cuerpo, p)) {
            r.RegistroErroneo = true;
            break;
        }
        p.Comentario = QuitarEtiquetas(p.Comentario);
        const auto comas = std::count(p.ListaJugadores.begin(), p.ListaJugadores.end(), ',');
        if (!p.ListaJugadores.empty()) {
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
    if (max.size() < 2) max = "0" + max;
    return std::to_string(p.Jugadores) + "/" + std::to_string(p.Bots) + "/" + max;
}

std::string TextoVersion(const TPartidaOnline& p) {
    return rtl::FormatFloat("0.00", p.Version / 100.0) + "-" + p.SubVersion;
}

bool PartidaAbierta(const TPartidaOnline& p) {
    return p.Jugadores + p.Bots < p.MaxJugadores && p.AdmiteNuevos && p.Version == VersionLista;
}

std::string ClaveColorFila(const TPartidaOnline& p, bool elegida) {
    if (elegida) return "col_letras_detalle_sel";
    if (p.Version != VersionLista) return "col_letras_detalle_ver";
    return p.SubVersion == SubVersionLista ? "col_letras_detalle" : "col_letras_detalle_subv";
}

std::string ImagenIdioma(const std::string& idioma, bool (*existe)(const std::string&)) {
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
        if (col == TColumnaPartidas::Jugadores)
            return std::tie(a.Jugadores, a.Bots, a.MaxJugadores) < std::tie(b.Jugadores, b.Bots, b.MaxJugadores);
        return clave(a) < clave(b);
    };
    if (descendente)
        std::stable_sort(lista.begin(), lista.end(), [&](const auto& a, const auto& b) { return menor(b, a); });
    else
        std::stable_sort(lista.begin(), lista.end(), menor);
}

int UltimaPrimeraPartida(size_t partidas) {
    return std::max(1, static_cast<int>(partidas) - (FilasPartidas - 1));
}

int BuscarJugadorEnPartidas(const std::vector<TPartidaOnline>& lista, const std::string& texto) {
    if (texto.empty()) return -1;
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].ListaJugadores.find(texto) != std::string::npos) return static_cast<int>(i);
    return -1;
}
