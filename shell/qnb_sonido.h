#pragma once
// The background-music player: named tracks loaded once from the music list
// file, played with a loop count and an optional fade-in, stopped at once or
// faded out, with a music volume scaled by a percent. The program keeps one,
// `ReproductorMusica`, and polls it every frame. Its effect side exists but
// stays empty: effects play through our own mixer.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/music.h"

class TQNBSonido {
public:
    // Opens the shared audio device when music or effects are on; a device
    // that cannot be opened switches both off for the whole run. `dispositivo`
    // is SDL_mixer's music unless a test hands its own.
    TQNBSonido(bool efectos, bool musica, uint16_t numEfectos, uint16_t numMusicas,
               std::unique_ptr<plat::MusicDevice> dispositivo = nullptr);
    ~TQNBSonido();
    TQNBSonido(const TQNBSonido&) = delete;
    TQNBSonido& operator=(const TQNBSonido&) = delete;

    // Every section of the list is a track; its `Fichero` is relative to the
    // list's folder. False when the list cannot be read.
    bool CargarListaMusicas(const std::filesystem::path& fichero);
    bool CargarMusica(const std::string& nombre, const std::filesystem::path& fichero);
    void ReproducirMusica(const std::string& nombre, int16_t bucles, int32_t fundido);
    void PararMusica(int32_t fundido);
    // 0..100, or -1 to ask; the mixer's volume before (0 when music is off).
    int CambiarVolumenMusica(int volumen);
    // Every frame: a track that has ended is no longer the current one.
    void ActualizarMusica();
    void PararCanal(int canal);
    void LiberarEfectos();
    void LiberarMusicas();

    bool MusicaActiva = false;   // written by the options page and the settings reader
    bool EfectosActivos = false;
    int16_t VolumenMusica = 100;  // percent
    // The upper-cased name of the track last started; empty when none plays.
    std::string MusicaActual;

    bool DispositivoAbierto() const { return abierto_; }
    // The channel each effect slot would play on (drawn at creation).
    const std::vector<int>& CanalesEfectos() const { return canales_; }
    int NumeroMusicas() const { return static_cast<int>(nombresMusicas_.size()); }

private:
    int IndiceMusica(const std::string& nombre) const;

    std::unique_ptr<plat::MusicDevice> dispositivo_;
    bool abierto_ = false;
    uint16_t numEfectos_, numMusicas_;
    std::vector<int> canales_;
    std::vector<std::string> nombresEfectos_;
    std::vector<plat::MusicHandle> musicas_;
    std::vector<std::string> nombresMusicas_;
};
