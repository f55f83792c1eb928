/*
 * Works out display sizes from plain numbers, without touching a window or the configuration: the
 * list of offered modes, the desktop's class, and the race surface with its place in the mode.
 */
#include "shell/modos_pantalla.h"

#include <algorithm>

#include "platform/core/rtl.h"

std::vector<TResoluciones> FiltrarModos(const std::vector<plat::DisplayMode>& modos) {
    std::vector<TResoluciones> lista;
    for (const plat::DisplayMode& m : modos) {
        if (m.width <= 1023 || m.height <= 599) continue;
        const TResoluciones r(static_cast<int16_t>(m.width), static_cast<int16_t>(m.height));
        if (std::find(lista.begin(), lista.end(), r) == lista.end()) lista.push_back(r);
    }
    return lista;
}

ClasePantallaEscritorio ClaseDeEscritorio(int ancho, int alto) {
    if (ancho <= 0 || alto <= 0) ancho = 1024, alto = 768;
    const double r = static_cast<double>(ancho) / alto;
    // 1280 x 1024 has a ratio of 1.25 and falls in class 0, 1920 x 1200 with 1.6 in class 1, 1920
    // x 1080 with 1.78 in class 2.
    if (r < 1.5) return {0, 1024, 1024, 768, 1024, 768};
    if (r < 1.7) return {1, 1280, 1280, 800, 1280, 800};
    return {2, 1366, 1360, 768, 1366, 768};
}

GeometriaCarrera CalcularSuperficie(int w0, int h0, int a, int cw, int ch, int mw, int mh) {
    auto a16 = [](int64_t v) { return static_cast<int>(static_cast<int16_t>(v)); };
    GeometriaCarrera g;
    const GeometriaCarrera modo{mw, mh, 0, 0, mw, mh};
    a = std::clamp(a, 640, 4096);
    if (mw <= 0 || mh <= 0 || w0 <= 0 || h0 <= 0) return modo;
    int sw, sh;
    if (a < cw) {
        sw = a;
        sh = std::min(a16(rtl::Round(static_cast<double>(mh) / mw * a)), ch);
    } else {
        sw = cw;
        sh = ch;
    }
    if (sw <= 0 || sh <= 0) return modo;
    const double rx = static_cast<double>(sw) / w0, ry = static_cast<double>(sh) / h0;
    g.AnchoSuperficie = sw;
    g.AltoSuperficie = sh;
    // With 1920 x 1080 as both normal size and mode, a 1600 x 800 surface has ratios 0.83 and
    // 0.74, so it fills the width, is 960 high and starts at Top 60.
    if (rx == ry) {
        g.Width = mw;
        g.Height = mh;
    } else if (rx > ry) {
        g.Width = mw;
        g.Height = a16(rtl::Round(static_cast<double>(sh) * mw / sw));
        g.Top = a16(rtl::Round((mh - g.Height) / 2.0));
    } else {
        g.Width = a16(rtl::Round(static_cast<double>(sw) * mh / sh));
        g.Height = mh;
        g.Left = a16(rtl::Round((mw - g.Width) / 2.0));
    }
    return g;
}
