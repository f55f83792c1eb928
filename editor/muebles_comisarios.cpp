// Marshals: the finish-line marshal and up to 99 numbered ones.
#include "editor/muebles_editor.h"

#include <cmath>

#include "lang/textos_idioma.h"
#include "platform/core/rtl.h"

namespace {
// The language's words of the list: the finish-line marshal, a numbered
// one, and the entry that adds one.
std::string Texto(const char* clave) { return TextoIdioma("EditorCircuitos", clave); }

// Pads to two digits, so 7 gives "07".
std::string Dos(int n) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d", n);
    return t;
}

// Without the marshal sheets of the main image list the marker is a square
// in the colour of its kind, with a mark of its direction.
plat::Surface Figura(plat::Color color, int direccion) {
    // The view takes the bottom-left pixel as transparent. Nothing below is drawn left of x = 4,
    // so that pixel stays fuchsia and the ground disappears.
    plat::Surface s(LadoComisario, LadoComisario, 32);
    s.Fill(plat::clFuchsia);
    s.FillRect({10, 10, 31, 31}, color);
    static const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1}, dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    // Brings any direction into 0..7, negative ones too: -1 becomes 7. 0 points up and the steps
    // run clockwise, so 2 puts the mark on the right at (40, 22).
    const int d = ((direccion % 8) + 8) % 8;
    s.FillRect({22 + dx[d] * 18, 22 + dy[d] * 18, 7, 7}, plat::clBlack);
    return s;
}
}  // namespace

// The direction comes from DireccionComisario, not from marshal p, so a caller drawing a stored
// marshal has to set that field first.
plat::Surface TMueblesEditor::ImagenComisario(int p, bool conBandera) const {
    if (p == 0) return Figura(plat::clWhite, DireccionComisario);
    return Figura(conBandera ? plat::clYellow : plat::clBlue, DireccionComisario);
}

// Rebuilds the marker from the stored marshal but leaves Visible alone; code that creates a marker
// sets it afterwards.
void TMueblesEditor::MarcadorComisario(int p) {
    const TComisario& c = *Circuito().ListaComisarios[size_t(p)];
    TMarcadorEditor& m = Editor.Marcador(NombreComisario(p));
    m.X = static_cast<int>(rtl::Round(c.X)), m.Y = static_cast<int>(rtl::Round(c.Y));
    m.Ancho = m.Alto = LadoComisario;
    // ImagenComisario reads this field, so it is lent to the marshal and given back; otherwise
    // redrawing the list would change the direction chosen for the next placement.
    const int guardada = DireccionComisario;
    DireccionComisario = c.Direccion;
    m.Imagen = ImagenComisario(p, c.ConBandera);
    DireccionComisario = guardada;
    m.Etiqueta = p == 0 ? "" : Dos(p);
    // A lights marshal's number sits in its corner, a flag marshal's on it.
    m.EtiquetaX = m.EtiquetaY = c.ConBandera ? 18 : 0;
    m.ColorEtiqueta = plat::clAqua;
}

// Entry p stands for marshal p, and one extra entry at the end adds a new one. The other methods
// rely on this when they test p against c - 1.
void TMueblesEditor::CargarComisarios() {
    EntradasComisario.clear();
    const auto& lista = Circuito().ListaComisarios;
    for (size_t p = 0; p < lista.size(); ++p) {
        EntradasComisario.push_back(p == 0 ? Texto("l43") : Texto("l44") + Dos(int(p)));
        MarcadorComisario(int(p));
        Editor.Marcador(NombreComisario(int(p))).Visible = ComisariosVisibles;
    }
    EntradasComisario.push_back(Texto("l45"));
    // With the finish-line marshal alone there are two entries and 0 is chosen; otherwise the
    // adding entry is.
    ElegirComisario(EntradasComisario.size() == 2 ? 0 : int(EntradasComisario.size()) - 1);
}

// The adding entry clears the typed position but keeps the kind and direction, so the next new
// marshal takes them over.
void TMueblesEditor::ElegirComisario(int p) {
    const int c = static_cast<int>(EntradasComisario.size());
    if (p < 0 || p >= c) return;
    ComisarioElegido = p;
    auto& lista = Circuito().ListaComisarios;
    if (p < c - 1) {
        const TComisario& m = *lista[size_t(p)];
        XComisario = std::to_string(rtl::Round(m.X));
        YComisario = std::to_string(rtl::Round(m.Y));
        ZComisario = std::to_string(CapaComisario);
        // The direction first: setting the radio group below redraws the
        // preview with it.
        DireccionComisario = m.Direccion;
        // The finish-line marshal is given the flag whatever it held, and ElegirBandera stores
        // that in it.
        ElegirBandera(p == 0 || m.ConBandera ? ItemBandera : ItemFocos);
    } else {
        XComisario.clear(), YComisario.clear();
        ElegirBandera(Bandera);
    }
    BanderaHabilitada = p > 0 && p < c - 1;
    BorrarComisarioHabilitado = p > 0 && p < c - 1;
}

void TMueblesEditor::ElegirBandera(int item) {
    const int c = static_cast<int>(EntradasComisario.size());
    const int p = ComisarioElegido;
    Bandera = item;
    if (p >= 0 && p < c - 1) {
        TComisario& m = *Circuito().ListaComisarios[size_t(p)];
        // Merely selecting a marshal also comes through here, so the circuit counts as modified
        // only when the kind really changes.
        if (m.ConBandera != (item == ItemBandera)) Editor.CircuitoModificado();
        m.ConBandera = item == ItemBandera;
        if (p > 0) MarcadorComisario(p);
    }
    VistaComisario = ImagenComisario(p, item == ItemBandera);
    PonerPuntero(VistaComisario, LadoComisario, LadoComisario);
}

// On the adding entry only the preview and pointer turn; on an existing marshal the new direction
// is stored as well.
void TMueblesEditor::GirarComisario(int paso) {
    DireccionComisario = Girar(DireccionComisario, paso, 8);
    const int c = static_cast<int>(EntradasComisario.size());
    const int p = ComisarioElegido;
    if (p >= 0 && p < c - 1) {
        Circuito().ListaComisarios[size_t(p)]->Direccion = static_cast<int16_t>(DireccionComisario);
        MarcadorComisario(p);
        Editor.CircuitoModificado();
    }
    VistaComisario = ImagenComisario(p, Bandera == ItemBandera);
    PonerPuntero(VistaComisario, LadoComisario, LadoComisario);
}

void TMueblesEditor::BorrarComisario() {
    const int c = static_cast<int>(EntradasComisario.size());
    const int p = ComisarioElegido;
    if (!BorrarComisarioHabilitado || p <= 0 || p >= c - 1) return;
    auto& lista = Circuito().ListaComisarios;
    lista.erase(lista.begin() + p);
    // Markers are named by position, and an erase moves the later marshals down: after deleting 3,
    // the old 4 is Comisario03. So they are all removed and rebuilt.
    Editor.QuitarMarcadores("Comisario");
    CargarComisarios();
    // CargarComisarios would pick the finish-line marshal when it is the only one left; this goes
    // to the adding entry in every case.
    ElegirComisario(int(EntradasComisario.size()) - 1);
    Editor.CircuitoModificado();
}

void TMueblesEditor::ColocarComisario(int x, int y) {
    const int c = static_cast<int>(EntradasComisario.size());
    int p = ComisarioElegido;
    if (p < 0 || p >= c) return;
    auto& lista = Circuito().ListaComisarios;
    if (p == c - 1) {
        // The finish-line marshal and 99 numbered ones at most.
        if (c >= MaximoComisarios + 2) return;
        // With the entries finish line, 01 and add, c is 3: the new one is labelled 02, goes
        // before the adding entry and gets index 2 in both lists.
        EntradasComisario.insert(EntradasComisario.end() - 1, Texto("l44") + Dos(c - 1));
        auto nuevo = std::make_unique<TComisario>();
        nuevo->ConBandera = Bandera == ItemBandera;
        lista.push_back(std::move(nuevo));
        p = c - 1;
    }
    TComisario& m = *lista[size_t(p)];
    m.X = x, m.Y = y;
    m.Direccion = static_cast<int16_t>(DireccionComisario);
    MarcadorComisario(p);
    Editor.Marcador(NombreComisario(p)).Visible = ComisariosVisibles;
    // Moves on to the next entry, so repeated presses place one marshal after another; after the
    // last one this is the adding entry.
    ElegirComisario(p + 1);
}

// Returns false and changes nothing for the adding entry or for text that is not a 16-bit whole
// number.
bool TMueblesEditor::TeclearComisario(bool ejeX, const std::string& texto) {
    const int c = static_cast<int>(EntradasComisario.size());
    const int p = ComisarioElegido;
    const auto v = Valor16(texto);
    if (p < 0 || p >= c - 1 || !v) return false;
    TComisario& m = *Circuito().ListaComisarios[size_t(p)];
    (ejeX ? m.X : m.Y) = *v;
    MarcadorComisario(p);
    Editor.CircuitoModificado();
    return true;
}
