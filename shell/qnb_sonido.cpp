/*
 * Keeps music tracks in two parallel vectors: the upper-cased name at position i belongs to the
 * handle at position i. The handle vector has a fixed size, while names are appended as tracks
 * load, so the name count shows the next free slot. Loading, playing and stopping do nothing while
 * the device is closed, and playing, stopping and volume also need MusicaActiva. ActualizarMusica
 * has to be polled to clear the current name once a track ends.
 */
#include "shell/qnb_sonido.h"

#include <algorithm>

#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"

TQNBSonido::TQNBSonido(bool efectos, bool musica, uint16_t numEfectos, uint16_t numMusicas,
                       std::unique_ptr<plat::MusicDevice> dispositivo)
    : MusicaActiva(musica), EfectosActivos(efectos), dispositivo_(std::move(dispositivo)),
      numEfectos_(numEfectos), numMusicas_(numMusicas) {
    if (!dispositivo_) dispositivo_ = std::make_unique<plat::SdlMusicDevice>();
    for (int i = 0; i < numEfectos_; ++i) canales_.push_back(rtl::Random(16));
    // A handle of 0 marks a slot with no playable track.
    musicas_.assign(numMusicas_, 0);
    if (MusicaActiva || EfectosActivos) {
        abierto_ = dispositivo_->Open();
        if (!abierto_) MusicaActiva = EfectosActivos = false;
    }
}

TQNBSonido::~TQNBSonido() {
    // Marked closed first, so the stops below do nothing on a closing device.
    const bool estabaAbierto = abierto_;
    abierto_ = false;
    LiberarEfectos();
    // Handles are freed before the device is closed below.
    for (plat::MusicHandle& m : musicas_) {
        dispositivo_->Free(m);
        m = 0;
    }
    nombresMusicas_.clear();
    if (estabaAbierto) dispositivo_->Close();
}

int TQNBSonido::IndiceMusica(const std::string& nombre) const {
    // Stored names are upper-cased too, so the lookup ignores case.
    const std::string clave = rtl::AnsiUpperCase(nombre);
    const auto it = std::find(nombresMusicas_.begin(), nombresMusicas_.end(), clave);
    return it == nombresMusicas_.end() ? -1 : static_cast<int>(it - nombresMusicas_.begin());
}

bool TQNBSonido::CargarListaMusicas(const std::filesystem::path& fichero) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fichero, ec)) return false;
    const plat::IniFile lista(fichero);
    // A track file is a data path inside the list's folder, never outside it.
    const plat::BaseFolder carpeta(fichero.parent_path());
    // Sections without a usable file are skipped and the result of each load is dropped, so true
    // means the list was read, not that its tracks loaded.
    for (const std::string& seccion : lista.ReadSections()) {
        const std::string nombre = lista.ReadString(seccion, "Fichero", "");
        if (nombre.empty()) continue;
        const auto ruta = carpeta.Find(nombre);
        if (ruta && std::filesystem::is_regular_file(*ruta, ec)) CargarMusica(seccion, *ruta);
    }
    return true;
}

bool TQNBSonido::CargarMusica(const std::string& nombre, const std::filesystem::path& fichero) {
    // Nothing is loaded here, yet the result is true: a closed device is not reported as a
    // failure.
    if (!abierto_ || nombre.empty()) return true;
    int i = IndiceMusica(nombre);
    if (i >= 0) {
        if (i >= numMusicas_) return false;
        // Loading a known name again reuses its slot, so the old handle is released first.
        dispositivo_->Free(musicas_[static_cast<size_t>(i)]);
        musicas_[static_cast<size_t>(i)] = 0;
    } else {
        // With numMusicas_ at 2, a third new name is refused and music stays on.
        if (static_cast<int>(nombresMusicas_.size()) >= numMusicas_) return false;
        nombresMusicas_.push_back(rtl::AnsiUpperCase(nombre));
        i = static_cast<int>(nombresMusicas_.size()) - 1;
    }
    musicas_[static_cast<size_t>(i)] = dispositivo_->Load(fichero);
    if (!musicas_[static_cast<size_t>(i)]) {
        // One unreadable track turns music off altogether; its name stays listed with handle 0,
        // which ReproducirMusica ignores.
        MusicaActiva = false;
        return false;
    }
    return true;
}

void TQNBSonido::ReproducirMusica(const std::string& nombre, int16_t bucles, int32_t fundido) {
    if (!abierto_ || !MusicaActiva || nombre.empty()) return;
    const int i = IndiceMusica(nombre);
    if (i < 0 || i >= numMusicas_ || !musicas_[static_cast<size_t>(i)]) return;
    MusicaActual = nombresMusicas_[static_cast<size_t>(i)];
    const plat::MusicHandle m = musicas_[static_cast<size_t>(i)];
    if (fundido > 0)
        dispositivo_->FadeIn(m, bucles, fundido);
    else
        dispositivo_->Play(m, bucles);
}

void TQNBSonido::PararMusica(int32_t fundido) {
    if (!abierto_ || !MusicaActiva) return;
    if (fundido > 0) {
        // The name stays until the poll sees the music has ended.
        dispositivo_->FadeOut(fundido);
    } else {
        dispositivo_->Halt();
        MusicaActual.clear();
    }
}

int TQNBSonido::CambiarVolumenMusica(int volumen) {
    if (!abierto_ || !MusicaActiva) return 0;
    // The query must skip the scaling: at 30 percent, -1 would become -0.381, round to 0 and
    // silence the music.
    if (volumen == -1) return dispositivo_->Volume(-1);
    // Maps 0..100 to 0..127, then applies the percent: 80 at 50 percent gives 50.8, so 51.
    return dispositivo_->Volume(static_cast<int>(rtl::Round(volumen * 1.27 * VolumenMusica / 100)));
}

void TQNBSonido::ActualizarMusica() {
    if (!dispositivo_->Playing()) MusicaActual.clear();
}

void TQNBSonido::PararCanal(int canal) {
    if (abierto_ && EfectosActivos) dispositivo_->HaltChannel(canal);
}

void TQNBSonido::LiberarEfectos() {
    // In SDL_mixer, channel -1 means all channels.
    PararCanal(-1);
    nombresEfectos_.clear();
}

void TQNBSonido::LiberarMusicas() {
    PararMusica(0);
    for (plat::MusicHandle& m : musicas_) {
        dispositivo_->Free(m);
        m = 0;
    }
    // With the names gone, the next load starts again at slot 0; musicas_ keeps its size.
    nombresMusicas_.clear();
}
