/*
 * Decodes a GIF of the base folder once, then lets a timer copy its frames in turn into an image
 * control. The decoded frames and the current index are shared pointers held by the timer's
 * handler, so they outlive the call that set it up.
 */
#include "web/animacion_gif.h"

#include <algorithm>
#include <memory>

#include "platform/core/paths.h"
#include "platform/draw/gif_frames.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/timer.h"

using namespace plat;

namespace {

void MostrarCuadro(TImage& imagen, const GifAnimation& a, size_t n) {
    TPicture& p = imagen.Picture();
    p.SetSize(a.width, a.height);
    const std::vector<uint32_t>& px = a.frames[n].pixels;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint32_t c = px[static_cast<size_t>(y) * a.width + x];
            // Nothing drawn shows the window's black.
            const uint32_t rgb = (c >> 24) ? c : 0;
            // The frame keeps red in bits 16 to 23 and TColor keeps it in the lowest byte, so red
            // and blue change places: 0xFF102030 becomes 0x302010.
            p.SetPixel(x, y, static_cast<TColor>((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16));
        }
    imagen.Invalidate();
}

}  // namespace

bool AnimarImagenGif(TImage& imagen, const std::string& rutaRelativa) {
    std::string bytes;
    auto a = std::make_shared<GifAnimation>();
    if (!Base().ReadFile(rutaRelativa, bytes) || !DecodeGifFrames(bytes, *a) || a->frames.size() < 2) return false;
    auto* t = new TTimer(&imagen);
    auto n = std::make_shared<size_t>(0);
    // Browsers show a delay under 20 ms as 100 ms.
    auto espera = [a](size_t i) { return a->frames[i].delayMs < 20 ? 100 : a->frames[i].delayMs; };
    MostrarCuadro(imagen, *a, 0);
    t->SetInterval(espera(0));
    t->OnTimer = [&imagen, t, a, n, espera](TObject*) {
        *n = (*n + 1) % a->frames.size();
        MostrarCuadro(imagen, *a, *n);
        t->SetInterval(espera(*n));
    };
    t->SetEnabled(true);
    return true;
}
