/*
 * Splits a hint's text into lines at the CRs and paints them one below another on a filled
 * background.
 */
#include "shell/pista_grafica.h"

#include "lang/estado_idioma.h"
#include "platform/core/rtl_strings.h"

std::vector<std::string> LineasPista(const std::string& texto) {
    std::vector<std::string> lineas;
    std::string resto = texto;
    size_t cr;
    while ((cr = resto.find('\r')) != std::string::npos) {
        lineas.push_back(resto.substr(0, cr));
        // The rest still starts with the CR, and Trim removes it, which moves the loop on. A run
        // of CRs therefore counts as one: "a\r\rb" gives "a" and "b".
        resto = rtl::Trim(resto.substr(cr));
    }
    lineas.push_back(resto);
    return lineas;
}

void PintarPista(plat::TCanvas& canvas, const std::string& texto, plat::TRect area) {
    canvas.Brush.Color = plat::clBlack;
    canvas.FillRect(area);
    canvas.Font.Name = "Verdana";
    canvas.Font.Height = -13;  // 10 points
    canvas.Font.Charset = CharSetIdioma;
    canvas.Font.Style = 0;
    canvas.Font.Color = plat::clWhite;
    // Set only after the fill, which needs the solid brush.
    canvas.Brush.Style = plat::bsClear;
    const std::vector<std::string> lineas = LineasPista(texto);
    const int alto = plat::TextExtent(canvas.Font, "Ag").Y;
    for (size_t i = 0; i < lineas.size(); ++i)
        canvas.TextOut(area.Left + 2, area.Top + static_cast<int>(i) * alto + 2, lineas[i]);
}
