#pragma once
// The small rules of the results report's cells: escaping, the file name,
// the classes of lap and sector blocks, the weather pictures and the
// orders of the cars.
#include <string>
#include <string_view>
#include <vector>

#include "web/datos_informe.h"

// Text for HTML: "&", "<", ">", quotes and apostrophes as references;
// control bytes (and the bytes Windows-1252 leaves undefined) as blanks, so
// a name from a peer or a downloaded circuit never becomes markup.
std::string EscaparHtml(std::string_view texto);

// The report's file name: "temporal.html", or for a finished race the
// circuit's display name, a blank, "dd-mm-yyyy (hh.nn)" of the finish and
// ".html". The circuit part is made a bare name: no path separators, drive
// colons, wildcards, control bytes or leading dots, at most 100 bytes.
std::string NombreInforme(const TDatosInforme& d);

// At least two digits.
std::string DosCifras(int n);

// The class of a lap's time block. `parada` only in the race table.
std::string ClaseVuelta(const TVueltaInforme& v, double mejorPropia, double record, bool conParada);
// The class of sector k (0..2) of a lap.
std::string ClaseSector(const TVueltaInforme& v, int k, double mejorPropia, double record);

// "images/meteoNN.bmp" of one forecast character.
std::string ImagenMeteo(char c);

// The orders of the report; each breaks ties on the order key, then the name.
using OrdenCoches = int (*)(const TCocheInforme&, const TCocheInforme&, double inicioCarrera);
int OrdenPosicionCarrera(const TCocheInforme& a, const TCocheInforme& b, double inicioCarrera);
int OrdenMejorPractica(const TCocheInforme& a, const TCocheInforme& b, double);
int OrdenMejorClasificacion(const TCocheInforme& a, const TCocheInforme& b, double);
int OrdenMejorCarrera(const TCocheInforme& a, const TCocheInforme& b, double);
int OrdenSector1(const TCocheInforme& a, const TCocheInforme& b, double);
int OrdenSector2(const TCocheInforme& a, const TCocheInforme& b, double);
int OrdenSector3(const TCocheInforme& a, const TCocheInforme& b, double);
// A stable sort of the list of cars: equal cars keep their order.
void OrdenarCoches(std::vector<const TCocheInforme*>& lista, OrdenCoches orden, double inicioCarrera);
