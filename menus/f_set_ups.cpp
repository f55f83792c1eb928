// The set-up dialog's behaviour: the list of stored set-ups, selection,
// scroll, sorting, and the main button that loads or saves.
#include "shell/f_set_ups.h"

#include <algorithm>
#include <random>

#include "lang/textos_idioma.h"
#include "menus/dialogos_menus.h"
#include "platform/core/clock.h"
#include "platform/core/rtl_strings.h"
#include "shell/dialogo_menu.h"
#include "shell/estado_programa.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

using namespace plat;

// Runs the dialog that picks a stored set-up to load, or names and stores the current one,
// depending on ModoGuardar. Showing the form fills Lista from the files and draws it; clicks,
// arrow keys, sorting and deleting then change Lista, Seleccionada or PrimeraFila and call
// MostrarSetUps to redraw. Seleccionada is a 0-based index into Lista, with -1 for no selection,
// while PrimeraFila is the 1-based position of the entry on the top row. The result goes back
// through SetUp, with modal result 1 on success. ConectarDialogoSetUps must run first, since it
// ties the controls to these methods.
void TF_SetUps::FormShow() {
    dialogo::AlMostrar(this);
    // The switch's glyphs are the configuration's [Graficos] CheckBox strip;
    // the list's arrows the skin's.
    if (F_Principal && F_Principal->IniConfiguracion && !EsServidorDedicado)
        dialogo::PonerGlifos(*bcb_circuito, F_Principal->IniConfiguracion->ReadString("Graficos", "CheckBox", "CheckBox.bmp"));
    dialogo::PonerFlechasLista(*ib_Arriba, *ib_Abajo);
    const bool guardar = ModoGuardar;
    sb_Cargar->SetCaption(TextoIdioma("SetUps", guardar ? "b9" : "b8"));
    e_comentario->SetEnabled(guardar);
    e_nombre->SetEnabled(guardar);
    e_pass->SetEnabled(true);
    e_comentario->SetText(guardar ? SetUp.Comentario : "");
    e_nombre->SetText(guardar ? SetUp.Nombre : "");
    if (guardar) {
        e_nombre->SetFocus();
        e_nombre->SetSelStart(static_cast<int>(e_nombre->Text().size()));
    }
    CargarListaSetUps();
    MostrarSetUps();
}

// Rebuilds Lista from disk and drops the password, scroll and selection, because the old indexes
// mean nothing in the new list. It draws nothing, so callers follow it with MostrarSetUps.
void TF_SetUps::CargarListaSetUps() {
    e_pass->SetText("");
    PrimeraFila = 1;
    Seleccionada = -1;
    Lista.clear();
    // With the switch on there is no filter and set-ups of other circuits are listed too;
    // MostrarSetUps greys those.
    const auto filtro = bcb_circuito->Checked() ? std::nullopt : std::optional<std::string>(CarpetaCircuito);
    for (const auto& fichero : Carpeta().ListFiles(CarpetaSetUps, "*.msu")) {
        TSetUp s;
        if (LeerSetUp(Carpeta(), fichero, s, filtro)) Lista.push_back(std::move(s));
    }
}

void TF_SetUps::MostrarSetUps() {
    // Every row is hidden first, so rows past the end of a shorter list do not keep old text.
    for (int fila = 1; fila <= FilasSetUps; ++fila)
        for (int c = 0; c < 5; ++c) Etiqueta(c, fila)->SetVisible(false);
    for (int i = 0; i < static_cast<int>(Lista.size()); ++i) {
        // With PrimeraFila at 3, index 2 lands on row 1 and index 1 on row 0, which is skipped.
        // RepeticionClick holds the inverse sum; change both together.
        const int fila = i + 2 - PrimeraFila;
        if (fila < 1 || fila > FilasSetUps) continue;
        const TSetUp& s = Lista[i];
        TColor color = clWhite;
        // A redraw with the selected row in view also refills the name and comment fields.
        if (i == Seleccionada) {
            color = clRed;
            e_comentario->SetText(rtl::AnsiLowerCase(s.Comentario));
            e_nombre->SetText(rtl::AnsiLowerCase(s.Nombre));
        } else if (rtl::LowerCase(s.CarpetaCircuito) != rtl::LowerCase(CarpetaCircuito)) {
            color = clGray;
        }
        const std::string textos[5] = {rtl::AnsiLowerCase(s.NombreCircuito), rtl::AnsiLowerCase(s.Nombre),
                                       rtl::AnsiLowerCase(s.Jugador), TextoFechaSetUp(s.Fecha),
                                       s.Resumen};
        for (int c = 0; c < 5; ++c) {
            TLabel* l = Etiqueta(c, fila);
            l->SetCaption(textos[c]);
            l->Font().Color = color;
            l->SetVisible(true);
            l->Invalidate();
        }
    }
}

void TF_SetUps::RepeticionClick(TObject* etiqueta) {
    const auto* l = dynamic_cast<TComponent*>(etiqueta);
    if (!l || l->Name().size() < 2) return;
    // The row number is read from the last two characters of the label's name, so "07" gives 7;
    // labels wired to this handler must end in two digits.
    const int fila = std::stoi(l->Name().substr(l->Name().size() - 2));
    const int i = fila + PrimeraFila - 2;
    if (i < 0 || i >= static_cast<int>(Lista.size())) return;
    Seleccionada = i;
    MostrarSetUps();
}

void TF_SetUps::ib_ArribaClick() {
    if (PrimeraFila > 1) --PrimeraFila;
    MostrarSetUps();
}

void TF_SetUps::ib_AbajoClick() {
    // With 20 entries and 12 rows the limit is 9, which shows entries 9 to 20. A list that fits
    // never scrolls.
    if (PrimeraFila < static_cast<int>(Lista.size()) - (FilasSetUps - 1)) ++PrimeraFila;
    MostrarSetUps();
}

void TF_SetUps::FormKeyDown(uint16_t& tecla) {
    const int n = static_cast<int>(Lista.size());
    if (tecla == 38 && Seleccionada > 0) --Seleccionada;
    else if (tecla == 40 && Seleccionada < n - 1) ++Seleccionada;
    else if (tecla != 38 && tecla != 40) return;
    // Scrolls just enough to show the selection. With 12 rows, index 4 under a top of 9 moves the
    // top to 5; index 14 under a top of 1 moves it to 4, putting the entry on row 12.
    PrimeraFila = std::max(std::min(PrimeraFila, Seleccionada + 1), Seleccionada - (FilasSetUps - 2));
    MostrarSetUps();
}

void TF_SetUps::OrdenarPor(int columna) {
    // Text columns compare by the string and leave the number at 0; the date column leaves the
    // string empty so that the number decides.
    auto clave = [columna](const TSetUp& s) -> std::pair<std::string, double> {
        switch (columna) {
            case 0: return {rtl::AnsiLowerCase(s.NombreCircuito), 0};
            case 1: return {rtl::AnsiLowerCase(s.Nombre), 0};
            case 2: return {rtl::AnsiLowerCase(s.Jugador), 0};
            case 3: return {"", s.Fecha};
            default: return {rtl::AnsiLowerCase(s.Resumen), 0};
        }
    };
    const bool descendente = OrdenDescendente;
    std::stable_sort(Lista.begin(), Lista.end(), [&](const TSetUp& a, const TSetUp& b) {
        // Descending order swaps the operands instead of reversing the list, so ties keep their
        // earlier order in both directions.
        return descendente ? clave(b) < clave(a) : clave(a) < clave(b);
    });
    // One flag serves all five columns, so each sort runs opposite to the last, even on another
    // column.
    OrdenDescendente = !OrdenDescendente;
    MostrarSetUps();
}

void TF_SetUps::sb_CargarClick() {
    if (!ModoGuardar) {
        if (Seleccionada < 0 || Seleccionada >= static_cast<int>(Lista.size())) return;
        if (!ContrasenyaCorrecta(Lista[Seleccionada].Contrasenya, e_pass->Text())) {
            MostrarMensaje(Mensaje("m204"), Boton(1), "", "");
            if (e_pass->CanFocus()) e_pass->SetFocus();
            return;
        }
        SetUp = Lista[Seleccionada];
        SetModalResult(1);
        return;
    }
    // Checked before SetUp is touched, so an unusable name changes nothing.
    if (FicheroDeSetUp(e_nombre->Text()).empty()) {
        MostrarMensaje(Mensaje("m205"), Boton(1), "", "");
        return;
    }
    SetUp.Contrasenya = ProtegerContrasenya(e_pass->Text(), std::random_device{}());
    const std::string fichero = FicheroDeSetUp(e_nombre->Text());
    // Drops the four characters of the extension: "seco.msu" is stored as "seco". sb_BorrarClick
    // adds ".msu" back to find the file.
    SetUp.Nombre = fichero.substr(0, fichero.size() - 4);
    SetUp.Comentario = rtl::Trim(e_comentario->Text()).substr(0, 255);
    SetUp.Fecha = plat::Date();
    const auto r = GrabarSetUp(Carpeta(), SetUp, [] {
        return MostrarMensaje(Mensaje("m203"), Boton(3), "", Boton(4)) == 1;
    });
    if (r == ResultadoGrabacion::Rechazado) return;
    if (r == ResultadoGrabacion::Fallo) {
        // The player learns the set-up is not stored; the dialog stays open.
        MostrarMensaje(Mensaje("m97") + " " + CarpetaSetUps + "/" + fichero, Boton(1), "", "");
        return;
    }
    SetModalResult(1);
}

void TF_SetUps::sb_BorrarClick() {
    if (Seleccionada < 0 || Seleccionada >= static_cast<int>(Lista.size())) return;
    if (MostrarMensaje(Mensaje("m206"), Boton(3), "", Boton(4)) != 1) return;
    const std::string fichero = Lista[Seleccionada].Nombre + ".msu";
    // Nombre comes from the stored data, so the file is deleted only when the name carries no
    // folder path.
    if (plat::IsBareName(fichero)) Carpeta().DeleteFile(std::string(CarpetaSetUps) + "/" + fichero);
    Lista.erase(Lista.begin() + Seleccionada);
    // After the erase the old index would point at the following entry.
    Seleccionada = -1;
    e_pass->SetText(""), e_nombre->SetText(""), e_comentario->SetText("");
    MostrarSetUps();
}

// The handlers keep a reference to the form, so it must outlive them; the column number is
// captured by value because the loop variable ends.
void ConectarDialogoSetUps(TF_SetUps& f) {
    for (int c = 0; c < 5; ++c) {
        f.Titulos[c]->OnClick = [&f, c](TObject*) { f.OrdenarPor(c); };
        for (int fila = 1; fila <= FilasSetUps; ++fila) {
            TLabel* l = f.Etiqueta(c, fila);
            l->OnClick = [&f](TObject* s) { f.RepeticionClick(s); };
            // Selects first, because sb_CargarClick reads Seleccionada when loading and the
            // refilled name field when saving.
            l->OnDblClick = [&f](TObject* s) {
                f.RepeticionClick(s);
                f.sb_CargarClick();
            };
        }
    }
    f.ib_Arriba->OnClick = [&f](TObject*) { f.ib_ArribaClick(); };
    f.ib_Abajo->OnClick = [&f](TObject*) { f.ib_AbajoClick(); };
    f.sb_Cargar->OnClick = [&f](TObject*) { f.sb_CargarClick(); };
    f.sb_Borrar->OnClick = [&f](TObject*) { f.sb_BorrarClick(); };
    f.sb_Salir->OnClick = [&f](TObject*) { f.sb_SalirClick(); };
    f.bcb_circuito->OnClick = [&f](TObject*) {
        f.CargarListaSetUps();
        f.MostrarSetUps();
    };
    f.e_nombre->OnKeyPress = [&f](TObject*, char& k) {
        // Enter acts as the main button; zeroing the key stops the edit from handling it as well.
        if (k == '\r') k = 0, f.sb_CargarClick();
    };
    f.OnKeyDown = [&f](TObject*, uint16_t& k, TShiftState) { f.FormKeyDown(k); };
    dialogo::CancelarConEscape(f, [&f] { f.sb_SalirClick(); });
    f.OnShow = [&f](TObject*) { f.FormShow(); };
}
