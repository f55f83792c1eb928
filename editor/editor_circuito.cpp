/*
 * Keeps one circuit together with two copies of its picture, a clean one and one painted with the
 * ground overlay, and turns mouse moves into scrolling, brush strokes or single placements. A
 * picture point becomes a view point by adding the scroll offset, and the cursor goes back the
 * other way by subtracting it. Cargar checks a folder and hands the result to PonerCircuito, which
 * resets the view; after that FormMouseMove does the work on each move. Edits clear
 * CircuitoGrabado, which PuedeCerrar reads before letting the view go.
 */
#include "editor/editor_circuito.h"

#include <algorithm>

#include "editor/disco_circuito.h"
#include "engine/sprites/mobiliario_carga.h"
#include "platform/core/ini_file.h"
#include "platform/draw/picture.h"

TEditorCircuito::TEditorCircuito(int anchoVista, int altoVista) : anchoVista_(anchoVista), altoVista_(altoVista) {}

void TEditorCircuito::PonerCircuito(std::unique_ptr<TCircuito> circuito, plat::Surface fondo) {
    circuito_ = std::move(circuito);
    fondo_ = std::move(fondo);
    // Cloned before the overlay is painted: MostrarSuelo rebuilds the shown picture from this
    // copy.
    limpio_ = fondo_.Clone();
    left_ = top_ = 0;
    InicioTrazo = true;
    Colocado = false;
    CircuitoGrabado = true;
    if (!circuito_) return;
    // Gives Deshacer this circuit's own grid to exchange even before the first stroke.
    GuardarUndo();
    if (sueloVisible_) PintarSuelo(*circuito_, fondo_);
    SeleccionarSuelo(PaginaSuelo.Seleccion());
}

namespace {
// The circuit's furniture read into its lists only: the editor draws its own
// markers and makes no sprites.
class TServiciosEditor : public TServiciosCircuito {
public:
    void CargarMuebles(TCircuito& circuito, plat::IniFile& info) override {
        ::CargarMuebles(circuito, info, TDestinoMuebles{});
    }
};
}  // namespace

// Works on locals until the last check has passed, so a refusal leaves the circuit and markers
// already held untouched.
bool TEditorCircuito::Cargar(const std::string& carpeta, const TEntornoCircuito& entorno, std::string* clave) {
    // Static, so the pointer put in the environment stays good after this call returns.
    static TServiciosEditor servicios;
    auto fallar = [&](const char* c) {
        if (clave) *clave = c;
        return false;
    };
    TEntornoCircuito propio = entorno;
    propio.Servicios = &servicios;
    if (!plat::IsBareName(carpeta)) return fallar("m231");
    auto circuito = std::make_unique<TCircuito>(carpeta, propio);
    if (circuito->Directorio.empty()) return fallar("m231");
    auto ruta = circuito->Buscar(circuito->Fichero);
    if (!ruta) return fallar("m231");
    int ancho = 0, alto = 0;
    if (!plat::PictureSize(ruta->string(), ancho, alto)) return fallar("m231");
    // Judged before LoadPicture: 1000 x 800 stops here with m228, since 1000 is under 1024, and
    // 1024 x 700 with m230.
    const std::string rechazo = RechazoTamanyo(ancho, alto);
    if (!rechazo.empty()) return fallar(rechazo == "m228" ? "m228" : "m230");
    plat::Surface imagen = plat::LoadPicture(ruta->string());
    if (imagen.Empty()) return fallar("m231");
    Marcadores.clear();
    PonerCircuito(std::move(circuito), imagen.Converted(16));
    return true;
}

const TMarcadorEditor* TEditorCircuito::BuscarMarcador(const std::string& nombre) const {
    const auto it = Marcadores.find(nombre);
    return it == Marcadores.end() ? nullptr : &it->second;
}

plat::Point TEditorCircuito::PosicionEnVista(const std::string& nombre) const {
    const TMarcadorEditor* m = BuscarMarcador(nombre);
    return m ? plat::Point{m->X + left_, m->Y + top_} : plat::Point{};
}

void TEditorCircuito::QuitarMarcadores(const std::string& prefijo) {
    // Only a match at position 0 counts, and an empty prefix removes every marker. Erasing yields
    // the next iterator, so the loop never steps from a dead one.
    for (auto it = Marcadores.begin(); it != Marcadores.end();)
        it = it->first.rfind(prefijo, 0) == 0 ? Marcadores.erase(it) : std::next(it);
}

void TEditorCircuito::FormMouseMove() {
    const TCursorEditor c = LeerCursor();
    // With left_ at -100 and the cursor at 300 the readout is 400. It uses the offset from before
    // any scrolling done by this same move.
    lecturaX_ = c.X - left_;
    lecturaY_ = c.Y - top_;
    if (!circuito_) return;
    if (!c.Pulsado()) {
        InicioTrazo = true;
        // Scrolls only while nothing is pressed, so the picture stays still under a stroke.
        EdgeScroll(c);
    }
    if (Pagina == PaginaDisco || Pagina == PaginaDatos || Pagina == PaginaIA) {
        punteroVisible_ = false;
        return;
    }
    punteroVisible_ = true;
    const int ancho = Pagina == PaginaPista ? PaginaSuelo.Estado().AnchoPincel : anchoCuadro_;
    const int alto = Pagina == PaginaPista ? ancho : altoCuadro_;
    // The ground brush snaps to multiples of 4 on the view: cursor 103 with a brush of 12 gives
    // 97, then 96. Other pages follow the cursor exactly.
    if (Pagina == PaginaPista)
        puntero_ = {((c.X - ancho / 2) / 4) * 4, ((c.Y - alto / 2) / 4) * 4};
    else
        puntero_ = {c.X - ancho / 2, c.Y - alto / 2};
    if (!c.Pulsado()) {
        Colocado = false;
        return;
    }
    if (InicioTrazo) {
        // Cleared before the copy is taken, so a move that arrives meanwhile
        // cannot start a second copy over a half-painted grid.
        InicioTrazo = false;
        // Taken once per press and before the page is looked at, so a placement renews the undo
        // copy too.
        GuardarUndo();
    }
    CircuitoGrabado = false;
    if (Pagina == PaginaPista) return Pintar(c);
    if (Colocado) return;
    // One press places one thing.
    Colocado = true;
    if (AlColocar) AlColocar(c.X - left_ - ancho / 2, c.Y - top_ - alto / 2);
}

void TEditorCircuito::Pintar(const TCursorEditor& c) {
    const int ancho = PaginaSuelo.Estado().AnchoPincel;
    const uint8_t codigo = PaginaSuelo.CodigoPincel();
    const TAreaPincel area = AreaPincel(c.X, c.Y, left_, top_, ancho, ancho);
    // With the overlay hidden no surface is passed; showing it later paints from the circuit's
    // grid.
    PintarArea(*circuito_, area, codigo, sueloVisible_ ? &fondo_ : nullptr, ColorCelda(*circuito_, codigo));
}

void TEditorCircuito::EdgeScroll(const TCursorEditor& c) {
    left_ = DesplazarBorde(left_, c.X, anchoVista_, fondo_.Width(), Scroll);
    top_ = DesplazarBorde(top_, LeerCursor().Y, altoVista_, fondo_.Height(), Scroll);
}

void TEditorCircuito::CambiarPincel(int paso) {
    pincel_ = std::clamp(pincel_ + paso * PasoPincel, PincelMinimo, PincelMaximo);
    // Selecting again passes the new size to PaginaSuelo, whose AnchoPincel is what Pintar and the
    // pointer use.
    SeleccionarSuelo(PaginaSuelo.Seleccion());
}

void TEditorCircuito::MostrarSuelo(bool visible) {
    // Kept even with no circuit, so PonerCircuito follows it at the next load.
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
    // An exchange, not a restore: a second undo brings the stroke back.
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

// The order matters: the question is asked only when a circuit is held and has unsaved changes.
bool TEditorCircuito::PuedeCerrar() { return CircuitoGrabado || !circuito_ || Preguntar("m221"); }
