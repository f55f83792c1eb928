/*
 * Builds and steps a race world with no screen. The constructor hands the cars' environment
 * pointers to the world's own members and to the caller's session, CrearCoche adds cars to that
 * session's list, and MoverCoches steps the engine and then the clock.
 */
#include "tools/mundo_carrera.h"

namespace generador {

MundoCarrera::MundoCarrera(const TCircuito& circuito, SesionCarrera& sesion, uint32_t semilla)
    : Pista(circuito), Azar(semilla) {
    entorno_.Fisica = &Fisica;
    entorno_.Lag = &Lag;
    entorno_.Marchas = &Marchas;
    entorno_.Opciones = &Opciones;
    entorno_.Sesion = &sesion;
    entorno_.Red = &Red;
    entorno_.Circuito = &Pista;
    entorno_.Azar = &Azar;
}

MundoCarrera::~MundoCarrera() {
    // The engine frees the cars; the table keeps none of them.
    for (auto*& c : CochesPorID) c = nullptr;
}

TCoche* MundoCarrera::CrearCoche(int id, const std::string& nombre, bool bot) {
    auto* c = new TCoche(motor_, entorno_, static_cast<int16_t>(id), 0, nombre, "coche.bmp", "mecanicos.bmp", true, bot,
                         static_cast<int16_t>(id), 0);
    entorno_.Sesion->ListaCoches.push_back(c);
    return c;
}

void MundoCarrera::MoverCoches(int lag) {
    {
        // The world's clock stands in for the duration of the step, so cars see one unchanging
        // time until Advance adds lag.
        const plat::ScopedClock usarReloj(Reloj);
        motor_.Move(lag);
        motor_.Dead();
    }
    Reloj.Advance(static_cast<uint32_t>(lag));
}

char MundoCarrera::Codigo(double x, double y) const { return Pista.Codigo(static_cast<int>(x), static_cast<int>(y)); }

}  // namespace generador
