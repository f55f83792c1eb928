#pragma once
// A race surface and an image list whose pictures have one plain colour per
// cell, so a test reads which cell of which picture was drawn where.
#include <map>
#include <string>

#include "platform/draw/color.h"
#include "platform/draw/surface.h"
#include "platform/sprites/image_list.h"
#include "race/informacion/recursos_informacion.h"

namespace pruebas {

// The colour of cell `celda` of the picture number `imagen`.
inline plat::Color ColorCelda(int imagen, int celda) {
    return plat::MakeColor(static_cast<uint8_t>(20 + imagen * 7), static_cast<uint8_t>(10 + celda * 5), 200);
}

struct Lienzo {
    plat::Surface s;
    plat::ImageList lista;
    RecursosInformacion r;
    int imagenes = 0;

    explicit Lienzo(int w = 1024, int h = 768) : s(w, h, 32) {
        s.Fill(plat::MakeColor(0, 0, 0));
        r.Imagenes = &lista;
    }
    // An entry of `celdas` cells of w x h stacked, each its own colour.
    void Imagen(const std::string& nombre, int w, int h, int celdas) {
        const int n = ++imagenes;
        plat::Surface p(w, h * celdas, 32);
        for (int c = 0; c < celdas; ++c) p.FillRect(plat::Rect{0, c * h, w, h}, ColorCelda(n, c));
        plat::ImageItem& e = lista.Add(nombre);
        e.PatternWidth = w;
        e.PatternHeight = h;
        e.Transparent = false;
        e.SetPicture(std::move(p));
        numeros_[nombre] = n;
    }
    // The cell of `nombre` drawn at (x, y), or -1.
    int Celda(const std::string& nombre, int x, int y) const {
        const auto it = numeros_.find(nombre);
        if (it == numeros_.end()) return -1;
        const plat::Color c = s.ColorAt(x, y);
        for (int k = 0; k < 64; ++k)
            if (c == ColorCelda(it->second, k)) return k;
        return -1;
    }

private:
    std::map<std::string, int> numeros_;
};

}  // namespace pruebas
