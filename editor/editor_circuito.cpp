#include "editor/editor_circuito.h"

#include <algorithm>

#include "platform/draw/picture.h"

TEditorCircuito::TEditorCircuito(int anchoVista, int altoVista) : anchoVista_(anchoVista), altoVista_(altoVista) {}

void TEditorCircuito::PonerCircuito(std::unique_ptr<TCircuito> circuito, plat::Surface fondo) {
    circuito_ = std::move(circuito);
    fondo_ = std::move(fondo);
    limpio_ = fondo_.Clone();
    left_ = top_ = 0;
    InicioTrazo = true;
    Colocado = false;
    CircuitoGrabado = true;
    if (!circuito_) return;
    GuardarUndo();
    if (sueloVisible_) PintarSuelo(*circuito_, fondo_);
    SeleccionarSuelo(PaginaSuelo.Seleccion());
}

bool TEditorCircuito::Cargar(const std::string& carpeta, const TEntornoCircuito& entorno) {
    auto circuito = std::make_unique<TCircuito>(carpeta, entorno);
    if (circuito->Directorio.empty()) return false;
    auto ruta = circuito->Buscar(circuito->Fichero);
    if (!ruta) return false;
    plat::Surface imagen = plat::LoadPicture(ruta->string());
    if (imagen.Empty() || imagen.Width() > 8192 || imagen.Height() > 4096) return false;
    PonerCircuito(std::move(circuito), imagen.Converted(16));
    return true;
}

void TEditorCircuito::FormMouseMove() {
    const TCursorEditor c = LeerCursor();
    lecturaX_ = c.X - left_;
    lecturaY_ = c.Y - top_;
    if (!circuito_) return;
    if (!c.Pulsado()) {
        InicioTrazo = true;
        EdgeScroll(c);
    }
    if (Pagina == PaginaDisco || Pagina == PaginaDatos || Pagina == PaginaIA) {
        punteroVisible_ = false;
        return;
    }
    punteroVisible_ = true;
    const int ancho = Pagina == PaginaPista ? PaginaSuelo.Estado().AnchoPincel : 36;
    if (Pagina == PaginaPista)
        puntero_ = {((c.X - ancho / 2) / 4) * 4, ((c.Y - ancho / 2) / 4) * 4};
    else
        puntero_ = {c.X - ancho / 2, c.Y - ancho / 2};
    if (!c.Pulsado()) {
        Colocado = false;
        return;
    }
    if (InicioTrazo) {
        // Cleared before the copy is taken, so a move that arrives meanwhile
        // cannot start a second copy over a half-painted grid.
        InicioTrazo = false;
        GuardarUndo();
    }
    CircuitoGrabado = false;
    if (Pagina == PaginaPista) Pintar(c);
}

void TEditorCircuito::Pintar(const TCursorEditor& c) {
    const int ancho = PaginaSuelo.Estado().AnchoPincel;
    const uint8_t codigo = PaginaSuelo.CodigoPincel();
    const TAreaPincel area = AreaPincel(c.X, c.Y, left_, top_, ancho, ancho);
    PintarArea(*circuito_, area, codigo, sueloVisible_ ? &fondo_ : nullptr, ColorCelda(*circuito_, codigo));
}

void TEditorCircuito::EdgeScroll(const TCursorEditor& c) {
    left_ = DesplazarBorde(left_, c.X, anchoVista_, fondo_.Width(), Scroll);
    top_ = DesplazarBorde(top_, LeerCursor().Y, altoVista_, fondo_.Height(), Scroll);
}

void TEditorCircuito::CambiarPincel(int paso) {
    pincel_ = std::clamp(pincel_ + paso * PasoPincel, PincelMinimo, PincelMaximo);
    SeleccionarSuelo(PaginaSuelo.Seleccion());
}

void TEditorCircuito::MostrarSuelo(bool visible) {
    sueloVisible_ = visible;
    if (!circuito_) return;
    fondo_ = limpio_.Clone();
    if (visible) PintarSuelo(*circuito_, fondo_);
}

void TEditorCircuito::RepintarSuelo(std::optional<uint8_t> codigo) {
    if (circuito_ && sueloVisible_) PintarSuelo(*circuito_, fondo_, codigo);
}

void TEditorCircuito::GuardarUndo() {
    if (circuito_) undo_.Guardar(*circuito_);
}

bool TEditorCircuito::Deshacer() {
    if (!circuito_ || !Preguntar("m220")) return false;
    undo_.Intercambiar(*circuito_);
    CircuitoGrabado = false;
    RepintarSuelo();
    return true;
}

void TEditorCircuito::MoverBarra(BarraFisica barra, int posicion) {
    if (circuito_ && PaginaSuelo.MoverBarra(barra, posicion, *circuito_)) CircuitoGrabado = false;
}

void TEditorCircuito::ElegirColor(plat::Color color) {
    if (!circuito_ || !PaginaSuelo.ElegirColor(color, *circuito_)) return;
    CircuitoGrabado = false;
    RepintarSuelo(PaginaSuelo.CodigoPincel());
}

bool TEditorCircuito::PuedeCerrar() { return CircuitoGrabado || !circuito_ || Preguntar("m221"); }
