#pragma once
// Where things stand on the menu pages (1024 x 768 places, before the
// layout offsets): the panels that group each page's controls and the
// places of its buttons. The pages put their buttons there, and the sample
// skin's page pictures draw a panel and a plate under each, so the two
// always agree.
#include <string>
#include <vector>

namespace lugares {

struct Caja {
    int x = 0, y = 0, ancho = 0, alto = 0;
};

struct Lugar {
    const char* pagina;  // the skin section of the page's picture
    const char* nombre;  // the button, or "" for a panel
    Caja caja;
    // Shown with the human roster only: the bots' picture draws no plate for it.
    bool soloPersonas = false;
};

// The page header (title at the left) and footer (the page's buttons).
inline constexpr int AltoCabecera = 62;
inline constexpr int ArribaPie = 708;
inline constexpr Caja Titulo{40, 14, 400, 32};

// Every panel and button place, page by page.
const std::vector<Lugar>& Todos();
// The place of a page's button; a zero box when it has none.
Caja Boton(const std::string& pagina, const std::string& nombre);
// The panels of a page.
std::vector<Caja> Paneles(const std::string& pagina);
// The buttons of a page.
std::vector<Lugar> Botones(const std::string& pagina);

}  // namespace lugares
