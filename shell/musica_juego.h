#pragma once
// The game's use of the music player: made with the settings' switches,
// loaded from Musica/Musicas.ini, and the tracks the screens ask for.
#include <memory>
#include <string>

#include "platform/core/paths.h"
#include "shell/qnb_sonido.h"

// Track names the program plays.
inline constexpr const char* kMusicaTitulo = "TITLE";
inline constexpr const char* kMusicaMenu = "MENU";
inline constexpr int kFundidoMusica = 500;  // ms

// The player as the main form makes it: effects off, music as the settings
// say, 200 effect and 100 music slots, the volume percent the general
// volume. Nothing plays yet.
std::unique_ptr<TQNBSonido> CrearReproductorMusica(bool musica, int volumenGeneral,
                                                   std::unique_ptr<plat::MusicDevice> dispositivo = nullptr);
// The title music, once the menus are laid out: the list is loaded, music
// is switched on again from the settings (a track that failed to load
// switched it off) and the title track starts fading in.
void EmpezarMusicaTitulo(TQNBSonido& reproductor, const plat::BaseFolder& base, bool musica);

// The race music of a circuit type ("INVENTADO", "MICRO", "RALLY", "REAL",
// "KARTING"); empty for another type.
std::string MusicaDeCircuito(const std::string& tipo);
