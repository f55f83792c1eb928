/*
 * Arithmetic and text rules for the menu pages. Each function works from its arguments alone; the
 * only state is the type-ahead's text and tick, held in the caller's Busqueda. TeclearBusqueda
 * builds that text in upper case, as PrimeraCoincidencia needs, since it upper-cases the list
 * entries and not the text. An index of -1 stands for no entry or no move and must be tested
 * before it is used.
 */
#include "menus/reglas_paginas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/rtl_strings.h"

void TeclearBusqueda(Busqueda& b, char c, uint32_t ahora) {
    const std::string letra = rtl::UpperCase(std::string(1, c));
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 is
    // 512 ms, so the letter is appended.
    if (ahora - b.Tick >= PausaBusquedaMs)
        b.Texto = letra;
    else
        b.Texto += letra;
    b.Tick = ahora;
}

int PrimeraCoincidencia(const std::vector<std::string>& lista, const std::string& texto) {
    if (texto.empty()) return -1;
    for (size_t i = 0; i < lista.size(); ++i)
        if (rtl::UpperCase(lista[i].substr(0, texto.size())) == texto) return static_cast<int>(i);
    return -1;
}

int PrimerCircuitoCentrado(int indice, int total) {
    const int primero = indice - 2;
    // With 10 circuits, index 1 gives -1 and so 9: the previews run 9, 0, 1, 2, 3.
    return primero < 0 ? primero + total : primero;
}

std::array<int, 5> IndicesVistaPrevia(int primer, int total) {
    std::array<int, 5> r{};
    // The remainder of a negative number is negative, hence the added total. With fewer than five
    // circuits entries repeat.
    for (int i = 0; i < 5; ++i) r[static_cast<size_t>(i)] = total > 0 ? ((primer + i) % total + total) % total : -1;
    return r;
}

int DesplazarCircuitos(int primer, int paso, int total) {
    if (total <= 0) return 0;
    int r = primer + (paso > 0 ? 5 : -5);
    if (r < 0) r += total;
    if (r > total - 1) r -= total;
    // One wrap is not enough for short lists: of 3 circuits, 2 + 5 - 3 = 4 is held to 2.
    return std::clamp(r, 0, total - 1);
}

int PaginarPerfiles(int primer, int total, bool derecha) {
    // The last page stays full: with 15 profiles, a page right from 6 stops at 9, not 12.
    if (derecha) return total - 6 > primer ? std::min(primer + 6, total - 6) : primer;
    if (primer > 0) return primer < 6 ? 0 : primer - 6;
    return primer;
}

int PrimerPerfilVisible(int indice, int total) {
    if (total < 7) return 0;
    return std::clamp(indice, 0, total - 6);
}

int PasoCiclico(int indice, int total, int paso) {
    if (total <= 0) return -1;
    if (indice < 0 || indice >= total) return paso < 0 ? total - 1 : 0;
    return ((indice + paso) % total + total) % total;
}

int PasoSinVuelta(int indice, int total, int paso) {
    if (total <= 0 || indice >= total || (paso < 0 && indice <= 0)) return -1;
    const int nuevo = paso < 0 ? indice - 1 : std::max(indice, -1) + 1;
    return nuevo < total ? nuevo : -1;
}

std::string LimpiarTextoPerfil(std::string_view texto) {
    static constexpr std::string_view fuera = "?&:/+|=$@\xC7#\xAC%";
    std::string r;
    for (char c : texto) {
        const auto b = static_cast<unsigned char>(c);
        // Compared as unsigned, or bytes from 128 up could count as negative and be dropped as
        // control characters.
        if (b < 32 || b == 127 || b >= 250 || fuera.find(c) != std::string_view::npos) continue;
        r += c == '-' ? '_' : c;
    }
    return r;
}

std::string NumeroPerfil(std::string_view texto) {
    int32_t n = 0;
    return rtl::TryStrToInt(rtl::Trim(texto), n) ? std::to_string(n) : std::string("1");
}

bool ComprobarPuertoNecesario(bool comprobar, bool nuncaHaConectado, std::string_view ultimoPuerto,
                              std::string_view puerto, double ultimaConexion, double ahora) {
    if (!comprobar) return false;
    return nuncaHaConectado || ultimoPuerto != puerto || std::fabs(ultimaConexion - ahora) > 30.0;
}

bool SesionMarcada(int sesion, int tipoSesion) { return tipoSesion == sesion || (sesion == 4 && tipoSesion == 5); }
