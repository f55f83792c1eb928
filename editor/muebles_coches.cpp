// Grid slots, pit boxes and time-trial starts.
#include "editor/muebles_editor.h"
#include "lang/textos_idioma.h"

namespace {
struct TCampos {
    int16_t *X, *Y, *Posicion;
};
TCampos Campos(TCircuito& c, const TPlaza& p) {
    switch (p.Tipo) {
    case TipoPlaza::Parrilla: return {&c.CocheX[size_t(p.Indice)], &c.CocheY[size_t(p.Indice)], &c.CochePosicion[size_t(p.Indice)]};
    case TipoPlaza::Box: return {&c.BoxX[size_t(p.Indice)], &c.BoxY[size_t(p.Indice)], &c.BoxPosicion[size_t(p.Indice)]};
    case TipoPlaza::Contrarreloj:
        return {&c.ContrarelojX[size_t(p.Indice)], &c.ContrarelojY[size_t(p.Indice)],
                &c.ContrarelojPosicion[size_t(p.Indice)]};
    }
    return {nullptr, nullptr, nullptr};
}
// A place never set keeps its default on the picture's left edge, where the
// later slots, boxes and starts share the places of earlier ones: shown,
// their markers and labels would pile up there unreadably.
bool Puesta(const TCampos& c) { return *c.X != 0; }
}  // namespace

std::optional<TPlaza> TMueblesEditor::PlazaDeEntrada(int p) const {
    // No selection, or one past the list, writes no place.
    if (p < 0 || p >= EntradasPlazas()) return std::nullopt;
    return PlazaDeMarcador(p + 1, Limite);
}

plat::Point TMueblesEditor::Plaza(int p) const {
    const auto plaza = PlazaDeEntrada(p);
    if (!plaza || !Editor.Circuito()) return {};
    const TCampos c = Campos(*Editor.Circuito(), *plaza);
    return {*c.X, *c.Y};
}

void TMueblesEditor::GirarCoche(int paso) {
    AnguloCoche = Girar(AnguloCoche, paso, 60);
    VistaCoche = Imagenes.FotogramaCoche(AnguloCoche);
    PonerPuntero(VistaCoche, LadoCoche, LadoCoche);
}

void TMueblesEditor::ElegirPlaza(int p) {
    PlazaElegida = p;
    VistaCoche = Imagenes.FotogramaCoche(AnguloCoche);
    PonerPuntero(VistaCoche, LadoCoche, LadoCoche);
}

void TMueblesEditor::MarcadorCoche(int p) {
    const auto plaza = PlazaDeEntrada(p);
    if (!plaza) return;
    const TCampos c = Campos(Circuito(), *plaza);
    TMarcadorEditor& m = Editor.Marcador(NombreCoche(p + 1));
    m.X = *c.X, m.Y = *c.Y;
    m.Ancho = m.Alto = LadoCoche;
    m.Imagen = Imagenes.FotogramaCoche(*c.Posicion);
    const TEtiquetaCoche e = EtiquetaCoche(*plaza, TextoIdioma("EditorCircuitos", "l50"));
    m.Etiqueta = e.Texto, m.EtiquetaX = e.X, m.EtiquetaY = e.Y;
    m.ColorEtiqueta = plat::clYellow;
    m.Visible = CochesVisibles && Puesta(c);
    if (plaza->Tipo != TipoPlaza::Box) return;
    TMarcadorEditor& crew = Editor.Marcador(NombreMecanicos(plaza->Indice));
    crew.X = *c.X + DesplazamientoMecanicos, crew.Y = *c.Y + DesplazamientoMecanicos;
    crew.Ancho = crew.Alto = LadoMecanicos;
    crew.Imagen = Imagenes.FotogramaMecanicos(*c.Posicion);
    crew.Visible = CochesVisibles && Puesta(c);
}

void TMueblesEditor::MostrarCoches() {
    for (int p = 0; p < EntradasPlazas(); ++p) MarcadorCoche(p);
}

void TMueblesEditor::ColocarCoche(int x, int y) {
    const auto plaza = PlazaDeEntrada(PlazaElegida);
    if (!plaza) return;
    const TCampos c = Campos(Circuito(), *plaza);
    *c.X = static_cast<int16_t>(x), *c.Y = static_cast<int16_t>(y);
    *c.Posicion = static_cast<int16_t>(AnguloCoche);
    MarcadorCoche(PlazaElegida);
    // A placed marker shows whatever the car switch says afterwards.
    Editor.Marcador(NombreCoche(PlazaElegida + 1)).Visible = true;
    if (plaza->Tipo == TipoPlaza::Box) Editor.Marcador(NombreMecanicos(plaza->Indice)).Visible = true;
    ElegirPlaza(PlazaElegida + 1);
}

bool TMueblesEditor::TeclearCoche(bool ejeX, const std::string& texto) {
    const auto plaza = PlazaDeEntrada(PlazaElegida);
    const auto v = Valor16(texto);
    if (!plaza || !v) return false;
    const TCampos c = Campos(Circuito(), *plaza);
    *(ejeX ? c.X : c.Y) = *v;
    // The heading stays: only a placement with the mouse sets it.
    MarcadorCoche(PlazaElegida);
    Editor.CircuitoModificado();
    return true;
}
