/*
 * Stateless arithmetic and text for the editor's markers: it maps marker numbers to places, builds
 * names and labels, and computes the scroll offset at the view's edges.
 */
#include "editor/marcadores.h"

#include <algorithm>
#include <cstdio>

int LimiteEditor(int limiteJugadores) { return std::clamp(limiteJugadores, 1, 99); }

// With a limit of 20, markers 1 to 20 are grid slots, 21 to 28 boxes 1 to 8, and 29 to 48
// time-trial starts 1 to 20. n is not checked here.
TPlaza PlazaDeMarcador(int n, int limite) {
    if (n <= limite) return {TipoPlaza::Parrilla, n};
    if (n <= limite + 8) return {TipoPlaza::Box, n - limite};
    return {TipoPlaza::Contrarreloj, n - limite - 8};
}

int NumeroMarcadoresCoche(int limite) { return 2 * limite + 8; }

namespace {
std::string Numerado(const char* formato, int n) {
    char texto[32];
    std::snprintf(texto, sizeof texto, formato, n);
    return texto;
}
}  // namespace

std::string NombreCoche(int n) { return Numerado("Coche%d", n); }
std::string NombreMecanicos(int n) { return Numerado("Mecanicos%d", n); }
std::string NombreComisario(int n) { return Numerado("Comisario%02d", n); }
std::string NombreSemaforo(int n) { return Numerado("Semaforo%d", n); }
std::string NombreObjeto(int n) { return Numerado("Objeto%03d", n); }

TEtiquetaCoche EtiquetaCoche(const TPlaza& plaza, const std::string& contrarreloj) {
    switch (plaza.Tipo) {
    case TipoPlaza::Parrilla: return {Numerado("%02d", plaza.Indice), 12, 10};
    case TipoPlaza::Box: return {Numerado("Box%d", plaza.Indice), 4, 10};
    case TipoPlaza::Contrarreloj: return {contrarreloj + Numerado("%02d", plaza.Indice), 2, 10};
    }
    return {"", 0, 0};
}

// View 1024, picture 1600: the minimum is -576, so from -570 a step of 12 stops at -576. A picture
// shorter than the view has minimum 0 and stays at 0.
int DesplazarBorde(int offset, int cursor, int vista, int imagen, const TScroll& scroll) {
    const int minimo = std::min(vista - imagen, 0);
    if (cursor >= vista - scroll.Marco && offset > minimo) offset = std::max(offset - scroll.Velocidad, minimo);
    else if (cursor <= scroll.Marco && offset < -1) offset = std::min(offset + scroll.Velocidad, 0);
    return offset;
}
