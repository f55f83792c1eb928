// The pages' shared work: the strips, typed values, loading a circuit's
// things, the view switches and where a press on the view goes.
#include "editor/muebles_editor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <limits>

#include "engine/comun/imagenes_defecto.h"
#include "engine/sprites/funciones_imagen.h"
#include "platform/draw/picture.h"

namespace {

// Accepts text only if, apart from outer spaces, all of it is a decimal integer that fits T. " 120
// " gives 120; "12a", "+5", blank text, and 40000 for int16_t give nothing.
template <class T>
std::optional<T> Valor(const std::string& texto) {
    size_t a = 0, b = texto.size();
    while (a < b && std::isspace(static_cast<unsigned char>(texto[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(texto[b - 1]))) --b;
    long long v = 0;
    const auto r = std::from_chars(texto.data() + a, texto.data() + b, v);
    if (a == b || r.ec != std::errc() || r.ptr != texto.data() + b) return std::nullopt;
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(v);
}

// Frame 23 of a sheet with 20 columns is column 3, row 1. An empty sheet or a zero size gives an
// empty surface, which the view draws as a frame.
plat::Surface Celda(const plat::Surface& hoja, int k, int columnas, int ancho, int alto) {
    if (hoja.Empty() || ancho <= 0 || alto <= 0) return {};
    const TCeldaHoja c = CeldaHoja(k, columnas);
    plat::Surface s(ancho, alto, 32);
    s.CopyRect({0, 0, ancho, alto}, hoja, {c.Columna * ancho, c.Fila * alto, ancho, alto});
    return s;
}

}  // namespace

std::optional<int16_t> Valor16(const std::string& texto) { return Valor<int16_t>(texto); }
std::optional<int32_t> Valor32(const std::string& texto) { return Valor<int32_t>(texto); }

// The second addition is needed because % keeps the sign: turning 0 by -1 in 60 steps gives -1,
// then 59. Turning 59 by 1 gives 0.
int Girar(int valor, int paso, int pasos) { return ((valor + paso) % pasos + pasos) % pasos; }

// Anything below 20 becomes 6, 20 to 39 stays and more is cut to 39: 12 gives 6, 25 gives 25, 50
// gives 39.
int CapaObjeto(int valor) { return valor < 20 ? 6 : std::min(valor, 39); }

void TImagenesEditor::Cargar(const plat::BaseFolder& base) {
    // A missing default picture leaves the strip empty instead of ending the
    // program: the markers are then drawn as frames.
    try {
        if (auto ruta = base.Find(std::string("Coches/") + kImagenCocheDefecto)) {
            const plat::Surface imagen = plat::LoadPicture(ruta->string());
            if (!imagen.Empty()) Coches = CrearHojaGiroCoche(imagen);
        }
    } catch (...) {
        Coches = {};
    }
    try {
        if (base.Find(std::string("Mecanicos/") + kImagenMecanicosDefecto))
            Mecanicos = CrearHojaGiroMecanicos(kImagenMecanicosDefecto);
    } catch (...) {
        Mecanicos = {};
    }
    if (auto ruta = base.Find("Graficos/Semaforo.bmp")) {
        const plat::Surface imagen = plat::LoadPicture(ruta->string());
        // The picture is treated as six frames stacked vertically and the top one is kept; below
        // six pixels the frame height would be 0.
        if (!imagen.Empty() && imagen.Height() >= 6)
            Semaforo = Celda(imagen, 0, 1, imagen.Width(), imagen.Height() / 6);
    }
}

// Cells are square, 20 to a row, so heading 45 is column 5, row 2. Without a sheet the side is 0
// and the result is empty.
plat::Surface TImagenesEditor::FotogramaCoche(int rumbo) const {
    const int lado = Coches.Width() / 20;
    return Celda(Coches, rumbo, 20, lado, lado);
}

// Three neighbouring headings share a frame: 45, 46 and 47 all give 15. Headings 0 to 59 therefore
// stay in the first of the five rows.
plat::Surface TImagenesEditor::FotogramaMecanicos(int rumbo) const {
    return Celda(Mecanicos, rumbo / 3, 20, Mecanicos.Width() / 20, Mecanicos.Height() / 5);
}

TMueblesEditor::TMueblesEditor(TEditorCircuito& editor, int limiteJugadores)
    : Editor(editor), Limite(LimiteEditor(limiteJugadores)) {
    // The hook holds this object's address, so the object must not move or be destroyed while the
    // editor can still call it.
    Editor.AlColocar = [this](int x, int y) { Colocar(x, y); };
}

// The size is set even without an image, because the view then draws a frame of that size. The
// clone keeps the pointer independent of the preview it came from.
void TMueblesEditor::PonerPuntero(const plat::Surface& imagen, int ancho, int alto) {
    Editor.PonerCuadro(ancho, alto);
    Editor.ImagenPuntero = imagen.Empty() ? plat::Surface() : imagen.Clone();
}

// Rebuilds what depends on the circuit: first the list of its pictures, then the markers, with the
// old ones removed before new ones are made. The editor must already hold the circuit.
void TMueblesEditor::CircuitoCargado() {
    ImagenesCircuito.Clear();
    Graficos.clear();
    std::error_code ec;
    const TCircuito& c = Circuito();
    if (auto carpeta = c.Entorno().Base.Find(std::string(CarpetaCircuitos) + "/" + c.Directorio)) {
        // With `ec`, a folder that cannot be opened gives no entries instead of an exception.
        for (const auto& e : std::filesystem::directory_iterator(*carpeta, ec)) {
            if (!e.is_regular_file(ec)) continue;
            std::string nombre = e.path().filename().string();
            // Lower case lets the extension test accept "A.BMP" and makes the sorted order ignore
            // case.
            std::transform(nombre.begin(), nombre.end(), nombre.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            if (nombre.size() > 4 && nombre.compare(nombre.size() - 4, 4, ".bmp") == 0) Graficos.push_back(nombre);
        }
    }
    std::sort(Graficos.begin(), Graficos.end());
    Editor.QuitarMarcadores("");
    // Hidden car markers need not be made now, as VerCoches makes them when switched on.
    if (CochesVisibles) MostrarCoches();
    CargarSemaforos();
    // The marshal code takes index 0 as the finish-line marshal, so an empty list gets one at (20,
    // 20) before it is read.
    if (Circuito().ListaComisarios.empty()) {
        auto meta = std::make_unique<TComisario>();
        meta->X = 20, meta->Y = 20;
        meta->Direccion = static_cast<int16_t>(DireccionComisario);
        Circuito().ListaComisarios.push_back(std::move(meta));
    }
    CargarComisarios();
    CargarObjetos();
}

// Choosing the current entry again restores what the pages share: for cars and marshals, the
// pointer image and its size.
void TMueblesEditor::Reaplicar(PaginaEditor pagina) {
    switch (pagina) {
    case PaginaCoches: ElegirPlaza(PlazaElegida); break;
    case PaginaComisarios: ElegirComisario(ComisarioElegido); break;
    case PaginaSemaforos: ElegirSemaforo(SemaforoElegido); break;
    case PaginaObjetos: ElegirObjeto(ObjetoElegido); break;
    default: break;
    }
}

// Reached through AlColocar when the editor reports a placement. The page decides what is placed,
// and without a circuit there is nothing to write to.
void TMueblesEditor::Colocar(int x, int y) {
    if (!Editor.Circuito()) return;
    switch (Editor.Pagina) {
    case PaginaCoches: ColocarCoche(x, y); break;
    case PaginaComisarios: ColocarComisario(x, y); break;
    case PaginaSemaforos: ColocarSemaforo(x, y); break;
    case PaginaObjetos: ColocarObjeto(x, y); break;
    default: break;
    }
}

namespace {
// rfind with position 0 tests only the start of the name, so "Semaforo" does not match
// "i_Semaforo1" and both prefixes have to be given.
void VerPrefijo(TEditorCircuito& e, std::initializer_list<const char*> prefijos, bool ver) {
    for (auto& [nombre, m] : e.Marcadores)
        for (const char* p : prefijos)
            if (nombre.rfind(p, 0) == 0) m.Visible = ver;
}
}  // namespace

void TMueblesEditor::VerCoches(bool ver) {
    CochesVisibles = ver;
    // Each marker again by its own place: the unset ones stay hidden.
    if (Editor.Circuito()) MostrarCoches();
}
// The switch is remembered as well as applied, because markers created later take their visibility
// from it.
void TMueblesEditor::VerComisarios(bool ver) { ComisariosVisibles = ver, VerPrefijo(Editor, {"Comisario"}, ver); }
void TMueblesEditor::VerSemaforos(bool ver) { SemaforosVisibles = ver, VerPrefijo(Editor, {"Semaforo", "i_Semaforo"}, ver); }
void TMueblesEditor::VerObjetos(bool ver) { ObjetosVisibles = ver, VerPrefijo(Editor, {"Objeto"}, ver); }
