/*
 * Cuts three picture strips into the separate images a dialog draws. CargarGlifosSubirTiempos
 * passes each strip to Cortar, which divides it into equal frames from left to right, and moves
 * the frames into the result by position, so their order in the picture decides which state each
 * one shows.
 */
#include "web/glifos_subir_tiempos.h"

#include <vector>

#include "platform/draw/picture.h"
#include "lang/textos_idioma.h"
#include "web/textos_web.h"

namespace {

// The frames of a strip; empty surfaces (and one report) when it cannot be read.
std::vector<plat::Surface> Cortar(const TServiciosWeb& s, const plat::BaseFolder& base, const std::string& nombre,
                                  int cuantos) {
    // The vector has its full size from the start, so the caller can index every frame even when
    // the strip could not be loaded.
    std::vector<plat::Surface> frames(static_cast<size_t>(cuantos));
    plat::Surface tira;
    if (plat::IsBareName(nombre)) {
        if (auto ruta = base.Find("graficos/" + nombre)) tira = plat::LoadPicture(ruta->string());
    }
    if (tira.Empty() || tira.Width() < cuantos) {
        if (s.Mensaje) s.Mensaje(Mensaje("m97") + " ..\\graficos\\" + nombre, "", TextosWeb().b1, "");
        return frames;
    }
    // The width check above makes this at least 1. Columns left over are dropped: 50 pixels in 3
    // frames give 16 each, and the last 2 are unused.
    const int w = tira.Width() / cuantos;
    for (int i = 0; i < cuantos; ++i) {
        frames[static_cast<size_t>(i)] = plat::Surface(w, tira.Height(), 32);
        frames[static_cast<size_t>(i)].CopyRect(plat::Rect{0, 0, w, tira.Height()}, tira,
                                                plat::Rect{i * w, 0, w, tira.Height()});
    }
    return frames;
}

}  // namespace

TGlifosSubirTiempos CargarGlifosSubirTiempos(const TServiciosWeb& s, const plat::BaseFolder& base,
                                             const std::string& casilla, const std::string& izquierda,
                                             const std::string& derecha) {
    TGlifosSubirTiempos g;
    auto c = Cortar(s, base, casilla, 2);
    g.Marcado = std::move(c[0]);
    g.Desmarcado = std::move(c[1]);
    auto menos = Cortar(s, base, izquierda, 3);
    auto mas = Cortar(s, base, derecha, 3);
    for (size_t i = 0; i < 3; ++i) {
        g.Menos[i] = std::move(menos[i]);
        g.Mas[i] = std::move(mas[i]);
    }
    return g;
}
