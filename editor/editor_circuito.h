#pragma once
// The editor's view state: the circuit being edited, its picture with the
// ground overlay, the scroll offset, the brush, the undo copy, and the mouse
// handler that paints. The forms of the editor drive it; tests drive it
// directly with an injected cursor.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "editor/marcadores.h"
#include "editor/pagina_suelo.h"
#include "editor/pintura_suelo.h"
#include "engine/circuito/circuito.h"
#include "platform/draw/surface.h"
#include "platform/forms/types.h"

// The tool window's pages, in tab order.
enum PaginaEditor { PaginaDisco, PaginaDatos, PaginaPista, PaginaCoches, PaginaComisarios,
                    PaginaSemaforos, PaginaObjetos, PaginaIA, NumeroPaginas };

// The screen cursor and the pressed state ("pressed" is the left button or
// Ctrl), read anew at every step.
struct TCursorEditor {
    int X = 0, Y = 0;
    bool Boton = false, Ctrl = false;
    bool Pulsado() const { return Boton || Ctrl; }
};

// One placed thing shown over the picture: a named image at a picture
// position (the view adds its scroll offset), with an optional label drawn
// on it. An empty picture is drawn as a frame of its size.
struct TMarcadorEditor {
    int X = 0, Y = 0;
    int Ancho = 36, Alto = 36;
    bool Visible = true;
    plat::Surface Imagen;
    std::string Etiqueta;
    int EtiquetaX = 0, EtiquetaY = 0;
    plat::Color ColorEtiqueta = plat::clYellow;
};

class TEditorCircuito {
public:
    explicit TEditorCircuito(int anchoVista = 1024, int altoVista = 768);

    // Reads the cursor; tests replace it.
    std::function<TCursorEditor()> LeerCursor = [] { return TCursorEditor{}; };
    // Asks a yes/no question by message key; true for yes. Tests script it.
    std::function<bool(const char* clave)> Preguntar = [](const char*) { return true; };

    // Takes a circuit whose picture is `fondo` (its size must be the circuit's).
    void PonerCircuito(std::unique_ptr<TCircuito> circuito, plat::Surface fondo);
    // Loads Circuitos/<carpeta> of the environment's base folder with its
    // picture and its furniture; false (and no circuit) when the circuit or
    // its picture cannot be read or the picture's size is refused, with the
    // message key in `clave` (m228, m230 or m231).
    bool Cargar(const std::string& carpeta, const TEntornoCircuito& entorno, std::string* clave = nullptr);

    bool CircuitoCargado() const { return circuito_ != nullptr; }
    TCircuito* Circuito() { return circuito_.get(); }
    const plat::Surface& Fondo() const { return fondo_; }
    plat::Surface& Fondo() { return fondo_; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    void PonerOffset(int left, int top) { left_ = left, top_ = top; }

    bool CircuitoGrabado = true;
    bool InicioTrazo = true;
    bool Colocado = false;
    PaginaEditor Pagina = PaginaDisco;
    TScroll Scroll;
    TPaginaSuelo PaginaSuelo;

    // The X/Y readout: the picture pixel under the cursor.
    int LecturaX() const { return lecturaX_; }
    int LecturaY() const { return lecturaY_; }
    bool PunteroVisible() const { return punteroVisible_; }
    plat::Point Puntero() const { return puntero_; }

    // The mouse moved over the view, the picture, the footprint or the pointer.
    void FormMouseMove();

    // The tool's footprint (the hidden square `Cuadro`) on the pages other
    // than the ground page, and the picture the pointer shows there.
    int AnchoCuadro() const { return anchoCuadro_; }
    int AltoCuadro() const { return altoCuadro_; }
    void PonerCuadro(int ancho, int alto) { anchoCuadro_ = ancho, altoCuadro_ = alto; }
    plat::Surface ImagenPuntero;
    // A press on the cars, marshals, lights or objects page places the
    // page's thing once: at the picture point under the cursor minus half
    // the footprint.
    std::function<void(int x, int y)> AlColocar;

    // Markers by name, made on first use.
    std::map<std::string, TMarcadorEditor> Marcadores;
    TMarcadorEditor& Marcador(const std::string& nombre) { return Marcadores[nombre]; }
    const TMarcadorEditor* BuscarMarcador(const std::string& nombre) const;
    // Where a marker stands on the view (its place plus the scroll offset).
    plat::Point PosicionEnVista(const std::string& nombre) const;
    // Frees the markers whose names begin with the prefix.
    void QuitarMarcadores(const std::string& prefijo);

    // The brush side, 4..92 in steps of 4.
    int TamanyoPincel() const { return pincel_; }
    void CambiarPincel(int paso);

    // The ground-kind selection, applied to the brush.
    void SeleccionarSuelo(int p) { PaginaSuelo.Seleccionar(p, circuito_.get(), pincel_); }

    // Overlay of the ground kinds over the picture.
    bool SueloVisible() const { return sueloVisible_; }
    // Showing draws it; hiding takes the clean picture back.
    void MostrarSuelo(bool visible);
    // Draws the cells of one code again (all with no code), only while shown.
    void RepintarSuelo(std::optional<uint8_t> codigo = std::nullopt);

    // The undo button: asks m220, then exchanges the grid with the copy of
    // the last stroke and redraws. A circuit changed by it is unsaved.
    bool Deshacer();
    const TUndoSuelo& Undo() const { return undo_; }
    void GuardarUndo();

    // Edits of the tool window that change the circuit mark it unsaved.
    void MoverBarra(BarraFisica barra, int posicion);
    void ElegirColor(plat::Color color);
    void CircuitoModificado() { CircuitoGrabado = false; }

    // Leaving: with unsaved changes asks m221; true when the view may close.
    bool PuedeCerrar();

private:
    void Pintar(const TCursorEditor& c);
    void EdgeScroll(const TCursorEditor& c);

    int anchoVista_, altoVista_;
    std::unique_ptr<TCircuito> circuito_;
    plat::Surface fondo_;
    plat::Surface limpio_;  // the picture without the overlay
    int left_ = 0, top_ = 0;
    int lecturaX_ = 0, lecturaY_ = 0;
    bool punteroVisible_ = false;
    int anchoCuadro_ = 36, altoCuadro_ = 36;
    plat::Point puntero_;
    int pincel_ = PincelMinimo;
    bool sueloVisible_ = true;
    TUndoSuelo undo_;
};
