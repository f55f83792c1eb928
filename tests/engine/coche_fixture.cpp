/*
 * Builds the ground maps and the ready-wired world that car tests run in. The map functions return
 * rows of ground codes, which the world's constructor moves into its circuit before filling the
 * start positions and pointing the environment at its own members. Cars are then created against
 * that environment.
 */
#include "tests/engine/coche_fixture.h"

#include <algorithm>

std::vector<std::string> FilasRecta() {
    std::vector<std::string> f;
    const std::string muro(100, 'i');
    f.push_back(muro);
    for (int i = 0; i < 3; ++i) f.push_back("i" + std::string(98, 'g') + "i");
    for (int i = 0; i < 12; ++i) f.push_back("i" + std::string(98, 'a') + "i");
    for (int i = 0; i < 3; ++i) f.push_back("i" + std::string(98, 'g') + "i");
    f.push_back(muro);
    return f;
}

// Squared ring, its outer edge 10 cells in from the border. With 100 x 60 cells and ancho 12, cell
// (15, 30) has dx 5 and dy 19, so d is 5 and it becomes asphalt; at x = 22, d is 12 and it stays
// grass.
std::vector<std::string> FilasAnillo(int columnas, int filas, int ancho) {
    std::vector<std::string> f(static_cast<size_t>(filas), std::string(static_cast<size_t>(columnas), 'g'));
    const int borde = 10;
    for (int y = 0; y < filas; ++y)
        for (int x = 0; x < columnas; ++x) {
            char& c = f[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (x == 0 || y == 0 || x == columnas - 1 || y == filas - 1) {
                c = 'i';
                continue;
            }
            const int dx = std::min(x - borde, columnas - 1 - borde - x);
            const int dy = std::min(y - borde, filas - 1 - borde - y);
            const int d = std::min(dx, dy);  // distance in from the ring's outer edge
            if (d >= 0 && d < ancho) c = 'a';
        }
    return f;
}

MundoCoche::MundoCoche(std::vector<std::string> filas) : circuito(std::move(filas)) {
    // Eight places to a row: n = 8 gives (320, 24) and n = 9 starts the next row at (40, 32).
    for (int n = 1; n <= 99; ++n) circuito.parrilla[n] = {40 + 40 * ((n - 1) % 8), 24 + 8 * ((n - 1) / 8), 15};
    for (int n = 1; n <= 8; ++n) circuito.boxes[n] = {30 * n, 50, 15};
    for (int n = 1; n <= 99; ++n) circuito.salidas[n] = {20, 30, 15};
    // These pointers and the lambda's this refer to this very object, so a copied or moved world
    // would still use the old one's members.
    entorno.Fisica = &fisica;
    entorno.Lag = &lag;
    entorno.Marchas = &marchas;
    entorno.Opciones = &opciones;
    entorno.Sesion = &sesion;
    entorno.Red = &red;
    entorno.Circuito = &circuito;
    entorno.Azar = &azar;
    entorno.CrearSonidos = [this] { return std::make_unique<SonidosPrueba>(&sonidos); };
}

MundoCoche::~MundoCoche() {
    // The table outlives this world, so its entries are cleared before the next test can find
    // them.
    for (auto*& c : CochesPorID) c = nullptr;
}

TCoche* MundoCoche::Crear(int id, bool local, bool bot, const std::string& nombre, int clave) {
    TCoche* c = new TCoche(motor, entorno, static_cast<int16_t>(id), static_cast<int16_t>(0), nombre, "coche.bmp",
                                  "mec.bmp", local, bot, static_cast<int16_t>(clave), static_cast<int16_t>(0));
    sesion.ListaCoches.push_back(c);
    return c;
}
