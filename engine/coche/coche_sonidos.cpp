// The car's surface sounds: a surface starts its sound once when the car
// reaches it and the latch keeps it from restarting every step; here the
// latches let go when the car leaves the surface or slows down, so the
// surface acts and sounds again on the next visit.
#include <cctype>

#include "engine/coche/coche.h"

void TCoche::LiberarSonidosSuperficie() {
    const ConstantesFisica& f = *Entorno.Fisica;
    const bool lento = Velocidad + VelocidadRebufo + VelocidadKers < f.MinimaVelocidadSonido;
    auto minuscula = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const char a = minuscula(Sonda1), b = minuscula(Sonda2);
    auto soltar = [&](bool& latch, bool fuera, int slot) {
        if (!latch || !(fuera || lento)) return;
        latch = false;
        if (Sonidos) Sonidos->Detener(slot);
    };
    struct Superficie {
        bool& latch;
        char letra;
        int slot;
    };
    for (const Superficie& s : {Superficie{SonandoArena, 'h', SonArena}, Superficie{SonandoHierba, 'g', SonHierba},
                                Superficie{SonandoPiano, 'f', SonPiano}, Superficie{SonandoX, 'x', SonNieve},
                                Superficie{SonandoY, 'y', SonAgua}, Superficie{SonandoZ, 'z', SonBarro}})
        soltar(s.latch, a != s.letra && b != s.letra, s.slot);
    soltar(SonandoEstela, ProfundidadAgua < f.EstelaLluviaDesde, SonLluvia);
}
