// The main start light and up to nine extra lights, and the circuit picture
// list they share with the track objects.
#include "editor/muebles_editor.h"

#include "lang/textos_idioma.h"
#include "platform/core/rtl.h"
#include "platform/draw/picture.h"

namespace {
// The start-light chooser's word, in the loaded language.
std::string TextoSemaforo() { return TextoIdioma("EditorCircuitos", "l4"); }
}

// Returns the shared item for a file, loading it on first use. Items are named by the file name
// less its last four characters, so "luz.bmp" is found as "luz". An item already in the list comes
// back as it is: `columnas` is not applied again and `clave` is not touched, so callers read the
// key only after a null result.
plat::ImageItem* TMueblesEditor::ImagenMueble(const std::string& fichero, int columnas, std::string& clave) {
    const std::string nombre = fichero.size() < 4 ? std::string() : fichero.substr(0, fichero.size() - 4);
    if (plat::ImageItem* hecha = ImagenesCircuito.Find(nombre)) return hecha;
    // Set before the first way out, so a file that is not found, not measured or not loaded
    // reports m97; only the size limit replaces it.
    clave = "m97";
    const auto ruta = Circuito().Buscar(fichero);
    if (!ruta) return nullptr;
    int ancho = 0, alto = 0;
    // The size is asked for first, so a picture over the limit is refused before LoadPicture runs.
    if (!plat::PictureSize(ruta->string(), ancho, alto)) return nullptr;
    if (ancho > MaximoLadoMueble || alto > MaximoLadoMueble) {
        clave = "m285";
        return nullptr;
    }
    plat::Surface imagen = plat::LoadPicture(ruta->string());
    // A strip narrower than its frames has no frame to show.
    if (imagen.Empty() || imagen.Width() / columnas < 1) return nullptr;
    // Added only once every check has passed. An item added earlier would stay behind after a
    // failure, and the next Find would return it without a picture.
    plat::ImageItem& item = ImagenesCircuito.Add(nombre);
    // Whole division: a strip 605 wide in 6 columns has frames of 100, and the last 5 pixels
    // belong to none. Both sizes must be read before the picture is moved into the item.
    item.PatternWidth = imagen.Width() / columnas;
    item.PatternHeight = imagen.Height();
    item.Transparent = true;
    item.SetPicture(std::move(imagen));
    clave.clear();
    return &item;
}

// Cuts the top-left frame out of a picture already in the list, as a separate 32-bit surface. It
// divides the whole picture by the caller's counts rather than using the item's pattern size, so a
// light and an object can share one file and cut it differently: 600 x 100 gives 100 x 100 for 6
// by 1. The result is empty when the picture isn't in the list or a frame would be under one
// pixel.
plat::Surface TMueblesEditor::PrimerFotograma(const std::string& fichero, int columnas, int filas) {
    const std::string nombre = fichero.size() < 4 ? std::string() : fichero.substr(0, fichero.size() - 4);
    const plat::ImageItem* item = ImagenesCircuito.Find(nombre);
    if (!item) return {};
    const plat::Surface& p = item->Picture();
    const int ancho = p.Width() / std::max(1, columnas), alto = p.Height() / std::max(1, filas);
    if (ancho <= 0 || alto <= 0) return {};
    plat::Surface s(ancho, alto, 32);
    s.CopyRect({0, 0, ancho, alto}, p, {0, 0, ancho, alto});
    return s;
}

// `k` counts from 1 and must be within the list. The main light is not in that list and has its
// own marker, "i_Semaforo".
void TMueblesEditor::MarcadorSemaforo(int k) {
    const TSemaforoAux& l = *Circuito().ListaSemaforos[size_t(k - 1)];
    TMarcadorEditor& m = Editor.Marcador(NombreSemaforo(k));
    std::string clave;
    // Loads the strip if needed, so that PrimerFotograma can find it; if that fails the marker is
    // 50 x 50 without a picture.
    ImagenMueble(l.Fichero, 6, clave);
    m.Imagen = PrimerFotograma(l.Fichero, 6, 1);
    m.Ancho = m.Imagen.Empty() ? 50 : m.Imagen.Width();
    m.Alto = m.Imagen.Empty() ? 50 : m.Imagen.Height();
    m.X = static_cast<int>(rtl::Round(l.X)), m.Y = static_cast<int>(rtl::Round(l.Y));
}

// Entry 0 is the main light, so entry p stands for ListaSemaforos[p - 1] throughout the page.
void TMueblesEditor::CargarSemaforos() {
    EntradasSemaforo.assign(1, TextoSemaforo());
    TMarcadorEditor& principal = Editor.Marcador("i_Semaforo");
    principal.X = Circuito().SemaforoX, principal.Y = Circuito().SemaforoY;
    // The marker gets a clone, so the strip in Imagenes remains available for the next load.
    principal.Imagen = Imagenes.Semaforo.Empty() ? plat::Surface() : Imagenes.Semaforo.Clone();
    principal.Ancho = Imagenes.Semaforo.Empty() ? 50 : Imagenes.Semaforo.Width();
    principal.Alto = Imagenes.Semaforo.Empty() ? 20 : Imagenes.Semaforo.Height();
    principal.Visible = SemaforosVisibles;
    const int n = static_cast<int>(std::min<size_t>(Circuito().ListaSemaforos.size(), MaximoSemaforos));
    for (int k = 1; k <= n; ++k) {
        MarcadorSemaforo(k);
        Editor.Marcador(NombreSemaforo(k)).Visible = SemaforosVisibles;
        EntradasSemaforo.push_back(TextoSemaforo() + std::to_string(k));
    }
    ElegirSemaforo(0);
}

// A position outside the entries is ignored and the earlier selection stays. The markers must
// already be up to date, since the pointer is taken from them.
void TMueblesEditor::ElegirSemaforo(int p) {
    if (p < 0 || p >= static_cast<int>(EntradasSemaforo.size())) return;
    SemaforoElegido = p;
    if (p == 0) {
        const TMarcadorEditor& principal = Editor.Marcador("i_Semaforo");
        PonerPuntero(principal.Imagen, principal.Ancho, principal.Alto);
        XSemaforo = std::to_string(Circuito().SemaforoX);
        YSemaforo = std::to_string(Circuito().SemaforoY);
    } else {
        const TMarcadorEditor& m = Editor.Marcador(NombreSemaforo(p));
        PonerPuntero(m.Imagen, m.Ancho, m.Alto);
        const TSemaforoAux& l = *Circuito().ListaSemaforos[size_t(p - 1)];
        // Only the shown text is rounded; the light keeps its stored position.
        XSemaforo = std::to_string(rtl::Round(l.X));
        YSemaforo = std::to_string(rtl::Round(l.Y));
    }
    BorrarSemaforoHabilitado = p > 0;
}

bool TMueblesEditor::AnyadirSemaforo(const std::string& fichero) {
    // The entries include the main light: with 8 extra lights the size is 9 and a ninth may be
    // added, with 9 it is 10 and the call is refused.
    if (fichero.empty() || EntradasSemaforo.size() > MaximoSemaforos) return false;
    std::string clave;
    if (!ImagenMueble(fichero, 6, clave)) {
        Avisar(clave.c_str());
        return false;
    }
    auto luz = std::make_unique<TSemaforoAux>();
    luz->X = 10, luz->Y = 10;
    luz->Fichero = fichero;
    // List, entry and marker come in this order because MarcadorSemaforo reads the list and
    // ElegirSemaforo needs both of the others.
    Circuito().ListaSemaforos.push_back(std::move(luz));
    const int k = static_cast<int>(Circuito().ListaSemaforos.size());
    EntradasSemaforo.push_back(TextoSemaforo() + std::to_string(k));
    MarcadorSemaforo(k);
    Editor.Marcador(NombreSemaforo(k)).Visible = true;
    ElegirSemaforo(k);
    Editor.CircuitoModificado();
    return true;
}

void TMueblesEditor::BorrarSemaforo() {
    const int p = SemaforoElegido;
    auto& lista = Circuito().ListaSemaforos;
    if (!BorrarSemaforoHabilitado || p <= 0 || p > static_cast<int>(lista.size())) return;
    // The lights after this one move down a number, so the markers are removed and numbered
    // afresh. CargarSemaforos then selects the main light, which cannot be deleted.
    lista.erase(lista.begin() + (p - 1));
    Editor.QuitarMarcadores("Semaforo");
    CargarSemaforos();
    Editor.CircuitoModificado();
}

void TMueblesEditor::ColocarSemaforo(int x, int y) {
    const int p = SemaforoElegido;
    if (p < 0 || p >= static_cast<int>(EntradasSemaforo.size())) return;
    if (p == 0) {
        // The circuit holds the main light's position in 16 bits, while its marker takes the full
        // value.
        Circuito().SemaforoX = static_cast<int16_t>(x), Circuito().SemaforoY = static_cast<int16_t>(y);
        TMarcadorEditor& principal = Editor.Marcador("i_Semaforo");
        principal.X = x, principal.Y = y;
    } else {
        TSemaforoAux& l = *Circuito().ListaSemaforos[size_t(p - 1)];
        l.X = x, l.Y = y;
        MarcadorSemaforo(p);
    }
    // Selecting it again brings the X and Y texts up to the new position.
    ElegirSemaforo(p);
}

// Text and selection are both checked before anything is written, so a refused value such as 70000
// leaves circuit and marker alone. Only the chosen axis changes.
bool TMueblesEditor::TeclearSemaforo(bool ejeX, const std::string& texto) {
    const int p = SemaforoElegido;
    const auto v = Valor16(texto);
    if (!v || p < 0 || p >= static_cast<int>(EntradasSemaforo.size())) return false;
    if (p == 0) {
        (ejeX ? Circuito().SemaforoX : Circuito().SemaforoY) = *v;
        TMarcadorEditor& principal = Editor.Marcador("i_Semaforo");
        (ejeX ? principal.X : principal.Y) = *v;
    } else {
        TSemaforoAux& l = *Circuito().ListaSemaforos[size_t(p - 1)];
        (ejeX ? l.X : l.Y) = *v;
        MarcadorSemaforo(p);
    }
    Editor.CircuitoModificado();
    return true;
}
