#pragma once
// A car's own sound slots played through our mixer: the real list behind
// the car's sound interface (tests keep a silent or recording one). Sound
// files are bare names inside the slot's data folder; one that is missing
// or unreadable leaves its slot silent.
#include <functional>
#include <memory>
#include <string>

#include "engine/coche/entorno_coche.h"
#include "platform/core/paths.h"
#include "platform/sound/mixer.h"

// The data folder of a car's sound slot: "Sonidos/Motor" for the engine,
// "Sonidos/Derrape" for both skids, "Sonidos/Golpe", "Sonidos/Hierba",
// "Sonidos/Arena", else "Sonidos".
const char* CarpetaSonidoCoche(int slot);

class SonidosMezclador : public SonidosCoche {
public:
    // Slots mix in `mezclador` (the audio device's in the program); files are
    // looked for under `base`.
    SonidosMezclador(plat::SoundMixer& mezclador, plat::BaseFolder base);

    void Reproducir(int slot) override { lista_.Play(slot); }
    void Detener(int slot) override { lista_.Stop(slot); }
    bool Sonando(int slot) const override { return lista_.Playing(slot); }
    void Frecuencia(int slot, int hz) override { lista_.SetFrequency(slot, hz); }
    void Volumen(int slot, int volumen) override { lista_.SetVolume(slot, volumen); }
    void Pan(int slot, int pan) override { lista_.SetPan(slot, pan); }
    void Cargar(int slot, const std::string& nombre, const std::string& fichero, bool bucle, int maximo) override;

    plat::WaveList& Lista() { return lista_; }

private:
    plat::WaveList lista_;
    plat::BaseFolder base_;
};

// What the main form puts in a car's world: each car's slots in the audio
// device's mixer, files under `base`.
std::function<std::unique_ptr<SonidosCoche>()> FabricaSonidosMezclador(plat::BaseFolder base);
