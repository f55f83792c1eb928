#pragma once
// Pictures from the web (the banner of a game, championship or event, the
// pictures of a page) are decoded away from the user-interface thread: the
// address comes from outside, and a hostile file can keep a decoder busy
// for long, or for ever. The windows never wait for a decoder; the
// decoding is the platform picture loader's, with its limits.
#include <chrono>
#include <memory>
#include <string>

#include "platform/draw/surface.h"

// The one call that turns downloaded bytes into a picture, on any thread:
// the picture loader's checks and limits apply as for a file of the data
// folders (a GIF goes to the platform's own GIF reader, the one that may
// run beside the windows' thread).
plat::Surface DecodificarImagenWeb(const std::string& bytes);

// One decoding on a thread of its own. The thread is never waited for (not
// even when the program closes): a decoder that never returns keeps only
// its own thread. At most MaxDecodificaciones run at once in the program; a
// decoding asked for beyond them starts when one of them ends, so a run of
// hostile pictures cannot pile threads up.
class TDecodificacionImagen {
public:
    // Starts at once when a thread is free (empty bytes: no picture).
    explicit TDecodificacionImagen(std::string bytes);
    // The picture is decoded (or refused); a decoding still waiting for a
    // thread is started here when one is free.
    bool Lista();
    // Blocks until Lista(): a decoding still waiting for a thread waits for
    // one of those running to end.
    void Esperar();
    // The same for at most `limite` (a decoder that never returns is left
    // to itself); Lista() at the end.
    bool Esperar(std::chrono::milliseconds limite);
    // The decoded picture, once Lista(); empty when it was refused. Taken once.
    plat::Surface Tomar();

    static constexpr int MaxDecodificaciones = 4;
    // Decodings running in the program.
    static int EnCurso();
    // Sleeps until fewer than `n` decodings run (one of those running
    // ended), at most `limite`; true when fewer do.
    static bool EsperarMenosDe(int n, std::chrono::milliseconds limite);

private:
    void Iniciar();
    struct Estado;
    std::shared_ptr<Estado> estado_;
    std::string bytes_;
    bool iniciada_ = false;
};
