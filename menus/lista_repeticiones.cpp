/*
 * Keeps the replay browser's list, selection and scroll position, and turns entries into row
 * texts. Loading reads only the headers and takes lengths from the notes; the operations that
 * change which rows show then call ContarLongitudes, which counts the lengths still unknown and
 * saves the notes. Rows and PrimeraFila count from 1, while Seleccionada is a list index from 0,
 * with -1 for no choice.
 */
#include "menus/lista_repeticiones.h"

#include <algorithm>
#include <cmath>

#include "menus/repeticion_fichero.h"
#include "platform/core/datetime.h"
#include "platform/core/rtl_strings.h"

FilaRepeticion TextosFila(const TRepeticiones& r, bool seleccionada) {
    FilaRepeticion f;
    f.Circuito = rtl::AnsiLowerCase(r.NombreCircuito);
    f.Jugador = rtl::AnsiLowerCase(r.PilotoLocal);
    f.NumeroJugadores = rtl::FormatFloat("00", r.NumeroJugadores) + "/32";
    // A recording date that is no date (a damaged file) shows none.
    if (rtl::IsValidDateTime(r.FechaGrabacion)) f.Fecha = rtl::FormatDateTime("dd-mm-yyyy (hh.nn)", r.FechaGrabacion);
    f.Fichero = rtl::AnsiLowerCase(r.NombreFichero);
    f.Longitud = rtl::FormatDateTime("h:nn:ss", r.Duracion);
    // The selection outranks the circuit's state; after it, white needs a circuit that is both
    // available and matching, and silver one that is only available.
    if (seleccionada) f.Color = ColorFilaRepeticion::Rojo;
    else if (r.CircuitoDisponible && r.CircuitoCoincide) f.Color = ColorFilaRepeticion::Blanco;
    else if (r.CircuitoDisponible) f.Color = ColorFilaRepeticion::Plata;
    else f.Color = ColorFilaRepeticion::Gris;
    return f;
}

std::vector<std::string> TListaRepeticiones::Cargar(const plat::BaseFolder& base,
                                                    const std::vector<std::string>& circuitos) {
    Lista.clear();
    Seleccionada = -1;
    PrimeraFila = 1;
    base_ = base;
    circuitos_ = circuitos;
    notas_.Leer(base);
    std::vector<std::string> invalidas, listadas;
    for (const auto& nombre : base.ListFiles(CarpetaRepeticiones, "*.zvk")) {
        const std::string fichero = std::string(CarpetaRepeticiones) + "/" + nombre;
        auto r = std::make_unique<TRepeticiones>();
        if (!LeerCabeceraRepeticion(base, fichero, *r, circuitos)) {
            invalidas.push_back(fichero);
            continue;
        }
        listadas.push_back(r->NombreFichero + ".zvk");
        if (const auto ms = notas_.Milisegundos(base, listadas.back())) {
            // A length too long to show shows none, as when it is counted.
            if (!DuracionRepeticion(*ms, r->Duracion)) r->Duracion = 0;
            // Set even when the length is too long to show, so Contar does not read the file
            // again.
            r->DuracionContada = true;
        }
        Lista.push_back(std::move(r));
    }
    // Comes before ContarLongitudes, whose closing save also writes out the notes dropped here.
    notas_.Conservar(listadas);
    ContarLongitudes();
    return invalidas;
}

void TListaRepeticiones::Contar(TRepeticiones& r) {
    if (r.DuracionContada) return;
    // The whole file is read into a temporary holder, so its lines are freed on return and the
    // listed entry gains only its length.
    TRepeticiones entera;
    const std::string fichero = r.NombreFichero + ".zvk";
    // A replay whose lines make it unreadable (24 hours or more) shows no length.
    const bool leida =
        LeerFicheroRepeticion(base_, std::string(CarpetaRepeticiones) + "/" + fichero, entera, circuitos_, false);
    if (leida) r.Duracion = entera.Duracion;
    // Duracion is in days: 0.0625 (an hour and a half) becomes 5400000 ms. A failed read is noted
    // as -1, so later openings do not repeat it while the file stays the same.
    notas_.Anotar(base_, fichero, leida ? std::llround(entera.Duracion * 86400000.0) : -1);
    r.DuracionContada = true;
}

void TListaRepeticiones::ContarLongitudes(bool todas) {
    if (todas) {
        for (auto& r : Lista) Contar(*r);
    } else {
        for (int fila = 1; fila <= FilasRepeticiones; ++fila)
            if (const auto i = IndiceFila(fila)) Contar(*Lista[static_cast<size_t>(*i)]);
    }
    notas_.Grabar(base_);
}

std::optional<int> TListaRepeticiones::IndiceFila(int fila) const {
    // Both numbers count from 1, hence the 2: row 3 with PrimeraFila at 5 is index 6.
    const int i = fila + PrimeraFila - 2;
    if (fila < 1 || fila > FilasRepeticiones || i < 0 || i >= static_cast<int>(Lista.size())) return std::nullopt;
    return i;
}

FilaRepeticion TListaRepeticiones::Fila(int fila) const {
    const auto i = IndiceFila(fila);
    return i ? TextosFila(*Lista[*i], *i == Seleccionada) : FilaRepeticion{};
}

void TListaRepeticiones::Mostrar() {
    PrimeraFila = 1, Seleccionada = -1;
    ContarLongitudes();
}

void TListaRepeticiones::Arriba() {
    if (PrimeraFila > 1) --PrimeraFila;
    ContarLongitudes();
}

void TListaRepeticiones::Abajo() {
    // Stops once the last replay is in the last row: with 30 replays PrimeraFila goes no further
    // than 8, showing the 8th to the 30th.
    if (PrimeraFila < static_cast<int>(Lista.size()) - (FilasRepeticiones - 1)) ++PrimeraFila;
    ContarLongitudes();
}

void TListaRepeticiones::Tecla(int tecla) {
    const int n = static_cast<int>(Lista.size());
    if (tecla == 38 && Seleccionada > 0) --Seleccionada;
    else if (tecla == 40 && Seleccionada < n - 1) ++Seleccionada;
    else if (tecla != 38 && tecla != 40) return;
    PrimeraFila = std::min(PrimeraFila, Seleccionada + 1);
    // Scrolls down just far enough to put the choice in the last row: index 30 needs PrimeraFila
    // at 9 or more, and row 23 is then 23 + 9 - 2 = 30.
    PrimeraFila = std::max(PrimeraFila, Seleccionada - (FilasRepeticiones - 2));
    ContarLongitudes();
}

void TListaRepeticiones::Ordenar(ColumnaRepeticion columna) {
    // Each column fills one half of the pair and leaves the other constant, so one comparison
    // serves both texts and numbers.
    auto clave = [columna](const TRepeticiones& r) -> std::pair<std::string, double> {
        switch (columna) {
            case ColumnaRepeticion::Circuito: return {rtl::AnsiLowerCase(r.NombreCircuito), 0};
            case ColumnaRepeticion::Jugador: return {rtl::AnsiLowerCase(r.PilotoLocal), 0};
            case ColumnaRepeticion::Fichero: return {rtl::AnsiLowerCase(r.NombreFichero), 0};
            case ColumnaRepeticion::NumeroJugadores: return {"", static_cast<double>(r.NumeroJugadores)};
            case ColumnaRepeticion::Fecha: return {"", r.FechaGrabacion};
            case ColumnaRepeticion::Longitud: return {"", r.Duracion};
        }
        return {};
    };
    // Sorting by length needs every length.
    ContarLongitudes(columna == ColumnaRepeticion::Longitud);
    const bool descendente = OrdenDescendente;
    std::stable_sort(Lista.begin(), Lista.end(), [&](const auto& a, const auto& b) {
        const auto ka = clave(*a), kb = clave(*b);
        // Descending swaps the operands instead of negating the result, so equal keys still
        // compare as equal and keep their order.
        return descendente ? kb < ka : ka < kb;
    });
    OrdenDescendente = !OrdenDescendente;
    // The sort may have brought uncounted replays into the visible rows.
    ContarLongitudes();
}

TRepeticiones* TListaRepeticiones::Elegida() const {
    // ClickFila stores its index without checking it against the list, so a click on an empty row
    // is caught here and gives nullptr.
    return Seleccionada >= 0 && Seleccionada < static_cast<int>(Lista.size()) ? Lista[Seleccionada].get() : nullptr;
}

bool TListaRepeticiones::BorrarElegida(const plat::BaseFolder& base) {
    TRepeticiones* r = Elegida();
    // The name is joined to the folder's path, so one that is not a bare file name is refused. The
    // deleted file's note stays until the next Cargar drops it.
    if (!r || !plat::IsBareName(r->NombreFichero + ".zvk")) return false;
    base.DeleteFile(std::string(CarpetaRepeticiones) + "/" + r->NombreFichero + ".zvk");
    Lista.erase(Lista.begin() + Seleccionada);
    Seleccionada = -1;
    ContarLongitudes();
    return true;
}

std::unique_ptr<TRepeticiones> TListaRepeticiones::Tomar() {
    std::unique_ptr<TRepeticiones> r;
    if (Elegida()) r = std::move(Lista[Seleccionada]);
    // Moving the chosen holder out leaves a null entry, so the list must be emptied at once. It is
    // emptied even when nothing was chosen and the result is null.
    Lista.clear();
    Seleccionada = -1;
    return r;
}
