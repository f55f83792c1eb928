// Track objects: up to 999 animated pictures of the circuit's folder.
#include "editor/muebles_editor.h"

#include "lang/textos_idioma.h"
#include "platform/core/rtl.h"

namespace {
// Pads to three digits, so 7 becomes "007". It serves both the list entries and the marker labels,
// so the two show the same number.
std::string Tres(int n) {
    char t[8];
    std::snprintf(t, sizeof t, "%03d", n);
    return t;
}
}  // namespace

// The selection is checked against the list at each call, so -1 or a position past the end gives
// nullptr. The list keeps ownership: the pointer must not be used after the object is erased.
TObjetoCircuito* TMueblesEditor::Objeto() {
    auto& lista = Circuito().ListaObjetos;
    return ObjetoElegido >= 0 && ObjetoElegido < static_cast<int>(lista.size()) ? lista[size_t(ObjetoElegido)].get()
                                                                               : nullptr;
}

// `k` counts from 1, as the marker names do, while the list and ObjetoElegido count from 0. It
// must lie in 1..size, as nothing checks it here.
void TMueblesEditor::MarcadorObjeto(int k) {
    const TObjetoCircuito& o = *Circuito().ListaObjetos[size_t(k - 1)];
    TMarcadorEditor& m = Editor.Marcador(NombreObjeto(k));
    std::string clave;
    // Called to get the picture into the shared list, because PrimerFotograma only looks there and
    // loads nothing. A failure is silent here: the marker then gets no picture and a 50 x 50 size.
    ImagenMueble(o.Fichero, 1, clave);
    m.Imagen = PrimerFotograma(o.Fichero, o.FotogramasH, o.FotogramasV);
    m.Ancho = m.Imagen.Empty() ? 50 : m.Imagen.Width();
    m.Alto = m.Imagen.Empty() ? 50 : m.Imagen.Height();
    m.X = static_cast<int>(rtl::Round(o.X)), m.Y = static_cast<int>(rtl::Round(o.Y));
    m.Etiqueta = Tres(k);
    m.EtiquetaX = m.EtiquetaY = 1;
    m.ColorEtiqueta = plat::clRed;
}

// Rebuilds the entries and fills the markers from the circuit's list. Objects past the 999th stay
// in the circuit but get no entry, so they cannot be chosen.
void TMueblesEditor::CargarObjetos() {
    EntradasObjeto.clear();
    const int n = static_cast<int>(std::min<size_t>(Circuito().ListaObjetos.size(), MaximoObjetos));
    for (int k = 1; k <= n; ++k) {
        MarcadorObjeto(k);
        Editor.Marcador(NombreObjeto(k)).Visible = ObjetosVisibles;
        EntradasObjeto.push_back(TextoIdioma("EditorCircuitos", "l46") + Tres(k));
    }
    ObjetoElegido = -1;
    ElegirObjeto(n > 0 ? 0 : -1);
}

// A position outside the entries clears the selection. The object's marker must be up to date
// before this call, since the pointer takes its picture and size from it.
void TMueblesEditor::ElegirObjeto(int p) {
    ObjetoElegido = p >= 0 && p < static_cast<int>(EntradasObjeto.size()) ? p : -1;
    const TObjetoCircuito* o = Objeto();
    BorrarObjetoHabilitado = o != nullptr;
    if (!o) {
        // With no object the pointer goes back to a plain square of the brush's size.
        PonerPuntero({}, Editor.TamanyoPincel(), Editor.TamanyoPincel());
        return;
    }
    const TMarcadorEditor& m = Editor.Marcador(NombreObjeto(ObjetoElegido + 1));
    PonerPuntero(m.Imagen, m.Ancho, m.Alto);
}

bool TMueblesEditor::AnyadirObjeto(const std::string& fichero) {
    if (fichero.empty() || Circuito().ListaObjetos.size() >= MaximoObjetos) return false;
    std::string clave;
    // The key is filled in when this returns null, and it names the message to show.
    const plat::ImageItem* item = ImagenMueble(fichero, 1, clave);
    if (!item) {
        Avisar(clave.c_str());
        return false;
    }
    auto o = std::make_unique<TObjetoCircuito>();
    o->X = 10, o->Y = 10;
    o->Z = CapaObjetoNuevo;
    // The frame counts come from the whole picture over the item's size: a 600 pixel picture with
    // an item 100 wide gives 6. The inner max avoids a division by zero, the outer one a count of
    // 0.
    o->FotogramasH = std::max(1, item->Picture().Width() / std::max(1, item->Width()));
    o->FotogramasV = std::max(1, item->Picture().Height() / std::max(1, item->Height()));
    o->Velocidad = 1000, o->Retardo = 0, o->Alpha = 255;
    o->AlphaAuto = 0, o->TipoAlpha = 0, o->InicioAleatorio = false;
    o->Fichero = fichero;
    // The object has to be in the list before MarcadorObjeto(k) reads it back, and its entry and
    // marker have to exist before ElegirObjeto(k - 1) selects it.
    Circuito().ListaObjetos.push_back(std::move(o));
    const int k = static_cast<int>(Circuito().ListaObjetos.size());
    EntradasObjeto.push_back(TextoIdioma("EditorCircuitos", "l46") + Tres(k));
    MarcadorObjeto(k);
    // A new object is shown even while the view switch hides the others.
    Editor.Marcador(NombreObjeto(k)).Visible = true;
    ElegirObjeto(k - 1);
    Editor.CircuitoModificado();
    return true;
}

// Erasing shifts the later objects down: with 3 objects, deleting number 2 turns number 3 into 2.
// Markers are named by number, so they are all dropped and built again, and the selection returns
// to the first object.
void TMueblesEditor::BorrarObjeto() {
    if (!BorrarObjetoHabilitado || !Objeto()) return;
    auto& lista = Circuito().ListaObjetos;
    lista.erase(lista.begin() + ObjetoElegido);
    Editor.QuitarMarcadores("Objeto");
    CargarObjetos();
    Editor.CircuitoModificado();
}

void TMueblesEditor::ColocarObjeto(int x, int y) {
    TObjetoCircuito* o = Objeto();
    if (!o) return;
    o->X = x, o->Y = y;
    MarcadorObjeto(ObjetoElegido + 1);
}

// X and Y are held to 16 bits and move the marker; the other fields don't show on it, so it isn't
// rebuilt for them. A refused text or an unknown field name returns before the circuit is marked
// as modified.
bool TMueblesEditor::TeclearObjeto(const std::string& campo, const std::string& texto) {
    TObjetoCircuito* o = Objeto();
    if (!o) return false;
    if (campo == "X" || campo == "Y") {
        const auto v = Valor16(texto);
        if (!v) return false;
        (campo == "X" ? o->X : o->Y) = *v;
        MarcadorObjeto(ObjetoElegido + 1);
    } else {
        const auto v = Valor32(texto);
        if (!v) return false;
        if (campo == "Z") o->Z = CapaObjeto(*v);
        // A frame time of 0 would never move the animation on.
        else if (campo == "Tiempo") o->Velocidad = std::max(1, *v);
        else if (campo == "Retardo") o->Retardo = std::max(0, *v);
        else return false;
    }
    Editor.CircuitoModificado();
    return true;
}

// Both texts are read before either is stored, so one bad value leaves both counts as they were.
bool TMueblesEditor::TeclearAnimaciones(const std::string& horizontal, const std::string& vertical) {
    TObjetoCircuito* o = Objeto();
    const auto h = Valor32(horizontal), v = Valor32(vertical);
    if (!o || !h || !v) return false;
    // Fewer than one frame would leave a frame of no size.
    o->FotogramasH = std::max(1, *h);
    o->FotogramasV = std::max(1, *v);
    // The counts set the size of the first frame: a picture 200 wide going from 1 to 4 columns
    // gets a marker 50 wide. The pointer is therefore taken again from the rebuilt marker.
    MarcadorObjeto(ObjetoElegido + 1);
    const TMarcadorEditor& m = Editor.Marcador(NombreObjeto(ObjetoElegido + 1));
    PonerPuntero(m.Imagen, m.Ancho, m.Alto);
    Editor.CircuitoModificado();
    return true;
}

namespace {
// A display setting of an object: stored, and unsaved when it changed.
template <class T>
void Poner(T& campo, T valor, TEditorCircuito& editor) {
    // Setting the value it already has must not mark the circuit as unsaved.
    if (campo == valor) return;
    campo = valor;
    editor.CircuitoModificado();
}
}  // namespace

void TMueblesEditor::PonerTipoAlpha(int tipo) {
    if (TObjetoCircuito* o = Objeto(); o && tipo >= 0 && tipo <= 2) Poner(o->TipoAlpha, static_cast<int16_t>(tipo), Editor);
}

// The value is clamped before it is narrowed and compared: 0 becomes 1, and 300 becomes 255, which
// changes nothing in an object already at 255.
void TMueblesEditor::PonerAlpha(int alpha) {
    if (TObjetoCircuito* o = Objeto()) Poner(o->Alpha, static_cast<decltype(o->Alpha)>(std::clamp(alpha, 1, 255)), Editor);
}

void TMueblesEditor::PonerInicioAleatorio(bool aleatorio) {
    if (TObjetoCircuito* o = Objeto()) Poner(o->InicioAleatorio, aleatorio, Editor);
}
