#pragma once
// What the replay browser shows and how it moves: the readable replays of
// "Repeticiones", 23 rows over them, the selection, the scroll, the keys and
// one sort toggle shared by the six columns.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/vueltas/repeticion.h"
#include "menus/longitudes_repeticiones.h"
#include "platform/core/paths.h"

inline constexpr int FilasRepeticiones = 23;

enum class ColorFilaRepeticion { Rojo, Blanco, Plata, Gris };
enum class ColumnaRepeticion { Circuito, Jugador, NumeroJugadores, Fecha, Fichero, Longitud };

struct FilaRepeticion {
    std::string Circuito, Jugador, NumeroJugadores, Fecha, Fichero, Longitud;
    ColorFilaRepeticion Color = ColorFilaRepeticion::Gris;
};

// The six texts of a replay, lower-cased: circuit, local driver, "NN/32",
// "dd-mm-yyyy (hh.nn)", file and "h:nn:ss".
FilaRepeticion TextosFila(const TRepeticiones& r, bool seleccionada);

class TListaRepeticiones {
public:
    std::vector<std::unique_ptr<TRepeticiones>> Lista;
    int Seleccionada = -1;
    int PrimeraFila = 1;  // list index PrimeraFila - 1 shows in row 1
    bool OrdenDescendente = false;

    // Reads the header of every "*.zvk" of "Repeticiones": the readable ones
    // go to the list in name order, the others' paths are returned. A
    // replay's length is the one noted beside the replays; one without a
    // note has its lines counted once its row shows, or when the list is
    // sorted by length, and noted then: a replay is long, and the browser
    // once read every one whole at each opening and each sort.
    std::vector<std::string> Cargar(const plat::BaseFolder& base, const std::vector<std::string>& circuitos);

    // The list index shown in a row 1..23; nullopt for an empty row.
    std::optional<int> IndiceFila(int fila) const;
    FilaRepeticion Fila(int fila) const;

    void Mostrar();
    void ClickFila(int fila) { Seleccionada = fila + PrimeraFila - 2; }
    void Arriba();
    void Abajo();
    // Up (38) and Down (40); other keys change nothing.
    void Tecla(int tecla);
    void Ordenar(ColumnaRepeticion columna);
    TRepeticiones* Elegida() const;
    // Deletes the chosen replay's file and takes it off the list.
    bool BorrarElegida(const plat::BaseFolder& base);
    // Hands the chosen holder over (it leaves the list; its lines are not
    // read yet); the rest are freed.
    std::unique_ptr<TRepeticiones> Tomar();

private:
    // The lengths of the replays in rows 1..23 (of all with `todas`).
    void ContarLongitudes(bool todas = false);
    void Contar(TRepeticiones& r);
    plat::BaseFolder base_;
    std::vector<std::string> circuitos_;
    TLongitudesRepeticiones notas_;
};
