/*
 * Runs the replay browser and returns the replay picked. Datos holds the list, the selection and
 * the scrolling; the form passes clicks and keys to it and then redraws the whole grid of labels.
 * ElegirRepeticion drives the complete path: load the list, offer to delete invalid files, show
 * the dialog, take the chosen entry out and read its contents.
 */
#include "shell/f_repeticiones.h"

#include <algorithm>

#include "lang/textos_idioma.h"
#include "menus/dialogos_menus.h"
#include "menus/repeticion_fichero.h"
#include "platform/forms/canvas.h"
#include "shell/dialogo_menu.h"
#include "shell/mensaje.h"

using namespace plat;

namespace {

// Gives 7 as "07" and 12 as "12". Row labels are named with this suffix, and RepeticionClick reads
// it back, so rows must stay below 100.
std::string DosCifras(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

TColor ColorDe(ColorFilaRepeticion c) {
    switch (c) {
        case ColorFilaRepeticion::Rojo: return clRed;
        case ColorFilaRepeticion::Blanco: return clWhite;
        case ColorFilaRepeticion::Plata: return clSilver;
        case ColorFilaRepeticion::Gris: return clGray;
    }
    return clGray;
}
// The text as it fits its column: cut, with "..." after it, when too wide.
// No letter is narrower than a pixel, so no more bytes than the column has
// pixels are ever measured, and the cut is found by halving: a name of
// 64 KB costs what a name of a column's width does.
std::string AjustarAlAncho(const std::string& texto, const TFont& fuente, int ancho) {
    // A negative width counts as 0. A column of 60 pixels gives 61, so a text of 62 bytes is known
    // to be too wide without measuring it.
    const size_t tope = static_cast<size_t>(std::max(ancho, 0)) + 1;
    if (texto.size() <= tope && TextExtent(fuente, texto).X <= ancho) return texto;
    // The longest prefix of at most `tope` bytes that fits with "...".
    size_t cabe = 0, sobra = std::min(texto.size(), tope) + 1;
    // cabe is a length that fits, or 0, and sobra one that does not or is out of range. With 6
    // pixels per character, 20 letters and a width of 60, the pair goes (0,21), (0,10), (5,10),
    // (7,10), (7,8): 7 letters plus "..." fill the 60 exactly. If nothing fits, "..." alone is
    // returned.
    while (sobra - cabe > 1) {
        const size_t medio = cabe + (sobra - cabe) / 2;
        if (TextExtent(fuente, texto.substr(0, medio) + "...").X <= ancho) cabe = medio;
        else sobra = medio;
    }
    return texto.substr(0, cabe) + "...";
}

}  // namespace

// A folder set on the form takes precedence over the platform's default.
const BaseFolder& TF_Repeticiones::Carpeta() const { return Base ? *Base : plat::Base(); }

void TF_Repeticiones::FormShow() {
    dialogo::AlMostrar(this);
    dialogo::PonerFlechasLista(*ib_Arriba, *ib_Abajo);
    Datos.Mostrar();
    MostrarRepeticiones();
}

// Redraws every visible row from Datos, so callers just change Datos and call this. Rows count
// from 1.
void TF_Repeticiones::MostrarRepeticiones() {
    for (int fila = 1; fila <= FilasRepeticiones; ++fila) {
        const auto i = Datos.IndiceFila(fila);
        const FilaRepeticion f = Datos.Fila(fila);
        // Must follow the order of Columnas, as the same index picks the text and the label's
        // name.
        const std::string* textos[6] = {&f.Circuito, &f.Jugador, &f.NumeroJugadores, &f.Fecha, &f.Fichero, &f.Longitud};
        for (int c = 0; c < 6; ++c) {
            auto* l = Find<TLabel>(std::string("l_") + TF_Repeticiones::Columnas[c] + DosCifras(fila));
            // A row with no replay behind it is hidden, yet still gets its caption and colour.
            l->SetVisible(i.has_value());
            l->SetCaption(AjustarAlAncho(*textos[c], l->Font(), l->Width()));
            l->Font().Color = ColorDe(f.Color);
            l->Invalidate();
        }
    }
}

// Other keys are left alone and cause no redraw.
void TF_Repeticiones::FormKeyDown(uint16_t& tecla) {
    if (tecla != 38 && tecla != 40) return;
    Datos.Tecla(tecla);
    MostrarRepeticiones();
}

void TF_Repeticiones::sb_CargarClick() {
    // With nothing chosen the dialog stays open, also when Enter or a double click led here.
    if (Datos.Elegida()) SetModalResult(1);
}

void TF_Repeticiones::sb_BorrarClick() {
    if (!Datos.Elegida()) return;
    // Any answer other than 1 leaves the file and the list as they are.
    if (MostrarMensaje(Mensaje("m185"), Boton(3), "", Boton(4)) != 1) return;
    Datos.BorrarElegida(Carpeta());
    MostrarRepeticiones();
}

void TF_Repeticiones::RepeticionClick(TObject* etiqueta) {
    const auto* l = dynamic_cast<TComponent*>(etiqueta);
    if (!l || l->Name().size() < 2) return;
    // The row comes from the label's last two characters: a name ending in "07" selects row 7.
    // std::stoi throws if they are no number, so this handler suits row labels alone.
    const std::string n = l->Name().substr(l->Name().size() - 2);
    Datos.ClickFila(std::stoi(n));
    MostrarRepeticiones();
}

void TF_Repeticiones::ib_ArribaClick() {
    Datos.Arriba();
    MostrarRepeticiones();
}

void TF_Repeticiones::ib_AbajoClick() {
    Datos.Abajo();
    MostrarRepeticiones();
}

void TF_Repeticiones::OrdenarPor(ColumnaRepeticion columna) {
    Datos.Ordenar(columna);
    MostrarRepeticiones();
}

void ConectarNavegadorRepeticiones(TF_Repeticiones& f) {
    // The title's index is cast to the column, so Titulos and ColumnaRepeticion must share one
    // order.
    for (int c = 0; c < 6; ++c)
        f.Titulos[c]->OnClick = [&f, c](TObject*) { f.OrdenarPor(static_cast<ColumnaRepeticion>(c)); };
    for (int fila = 1; fila <= FilasRepeticiones; ++fila)
        for (int c = 0; c < 6; ++c) {
            auto* l = f.Find<TLabel>(std::string("l_") + TF_Repeticiones::Columnas[c] + DosCifras(fila));
            l->OnClick = [&f](TObject* s) { f.RepeticionClick(s); };
            // Selects the row first, since loading acts on the selection and not on the label
            // clicked.
            l->OnDblClick = [&f](TObject* s) {
                f.RepeticionClick(s);
                f.sb_CargarClick();
            };
        }
    f.ib_Arriba->OnClick = [&f](TObject*) { f.ib_ArribaClick(); };
    f.ib_Abajo->OnClick = [&f](TObject*) { f.ib_AbajoClick(); };
    f.sb_Cargar->OnClick = [&f](TObject*) { f.sb_CargarClick(); };
    f.sb_Borrar->OnClick = [&f](TObject*) { f.sb_BorrarClick(); };
    f.sb_Salir->OnClick = [&f](TObject*) { f.sb_SalirClick(); };
    f.OnKeyDown = [&f](TObject*, uint16_t& k, TShiftState) { f.FormKeyDown(k); };
    // Nothing to type here: Enter loads the chosen replay, Esc leaves.
    dialogo::AceptarConEnter(f, [&f] { f.sb_CargarClick(); });
    dialogo::CancelarConEscape(f, [&f] { f.sb_SalirClick(); });
    f.OnShow = [&f](TObject*) { f.FormShow(); };
}

// The caller owns the result. Null stands for no form, a cancelled dialog or a replay that cannot
// be played; in the last case a message has been shown.
std::unique_ptr<TRepeticiones> ElegirRepeticion(const std::vector<std::string>& circuitos) {
    if (!F_Repeticiones) return nullptr;
    TF_Repeticiones& f = *F_Repeticiones;
    const BaseFolder& base = f.Base ? *f.Base : plat::Base();
    // Cargar fills the list and returns the files it could not use; they are deleted only if the
    // player answers 1.
    const auto invalidas = f.Datos.Cargar(base, circuitos);
    if (!invalidas.empty()) {
        const std::string texto = Mensaje("m9a") + std::to_string(invalidas.size()) + " " + Mensaje("m9f") + "\r" +
                                  Mensaje("m9c");
        if (MostrarMensaje(texto, Boton(3), "", Boton(4)) == 1)
            for (const auto& fichero : invalidas) base.DeleteFile(fichero);
    }
    const int resultado = f.ShowModal();
    // The entry must be taken out before the list is cleared, which would destroy it. The clearing
    // happens after a cancel as well.
    std::unique_ptr<TRepeticiones> elegida = resultado == 1 ? f.Datos.Tomar() : nullptr;
    f.Datos.Lista.clear();
    if (!elegida) return nullptr;
    if (!elegida->CircuitoDisponible) {
        MostrarMensaje(Mensaje("m186"), Boton(1), "", "");
        return nullptr;
    }
    if (!elegida->CircuitoCoincide) {
        MostrarMensaje(Mensaje("m187"), Boton(1), "", "");
        return nullptr;
    }
    // The list kept headers only: the lines of the one to play are read now.
    const std::string fichero = std::string(CarpetaRepeticiones) + "/" + elegida->NombreFichero + ".zvk";
    // The bare name test comes first, so a name that carries a path is refused before any file is
    // read. On success the reader completes the entry in place.
    if (!plat::IsBareName(elegida->NombreFichero + ".zvk") ||
        !LeerFicheroRepeticion(base, fichero, *elegida, circuitos)) {
        MostrarMensaje(Mensaje("m202"), Boton(1), "", "");
        return nullptr;
    }
    return elegida;
}
