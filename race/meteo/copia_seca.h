#pragma once
// The dry copy of the circuit picture, which the wet track paints from: a
// second picture as big as the circuit's (100 MB for a 6144 x 4096 circuit),
// so it is made only when the weather first needs it. It is decoded again
// from the circuit's file on a worker thread, so that no frame waits for it
// and marks drawn on the shown picture meanwhile never reach it; a picture
// with no file behind it is copied as it stands when first needed.
#include <future>
#include <string>

#include "platform/draw/surface.h"

namespace meteo {

class CopiaSeca {
public:
    CopiaSeca() = default;
    ~CopiaSeca();
    CopiaSeca(const CopiaSeca&) = delete;
    CopiaSeca& operator=(const CopiaSeca&) = delete;

    // A new circuit picture: whether the wet track may have a dry copy, the
    // file the picture was read from (empty: none) and the picture itself.
    void Reiniciar(bool debida, std::string fichero, const plat::Surface* imagen);
    bool Debida() const { return debida_; }
    // Starts making it on a worker thread when it is owed and neither made
    // nor under way.
    void Pedir();
    // The copy once made (taken from the worker when it has finished);
    // nullptr while it is being made, or not asked for, or not owed.
    const plat::Surface* Lista();
    // Asks for it and gives it when it is there.
    const plat::Surface* Pedida() {
        Pedir();
        return Lista();
    }
    // The copy, waited for or made now; empty when not owed.
    const plat::Surface& Esperar();
    bool Hecha() const { return !copia_.Empty(); }

private:
    void Recoger();

    bool debida_ = false;
    std::string fichero_;
    const plat::Surface* imagen_ = nullptr;
    plat::Surface copia_;
    std::future<plat::Surface> trabajo_;
};

// Whether the wet track will need the dry copy within a minute: a redraw
// due now or at the next minute's weather value, water on the track or
// rain coming.
bool MojadoProximo(int valor, int valorSiguiente, int meteoDibujada, int nivelAgua);

}  // namespace meteo
