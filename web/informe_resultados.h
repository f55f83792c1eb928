#pragma once
// The HTML results report of a race weekend: one page with the podium, the
// standings, the statistics, the best laps and the lap tables of each
// session with its weather. One-byte text in the language's code page,
// lines ended by CR LF.
#include <string>
#include <vector>

#include "web/datos_informe.h"

// The whole page for the data as they stand.
std::string EscribirInformeResultados(const TDatosInforme& d);

// A car classified in the race: it has a total time and is not out of it.
bool Clasificado(const TCocheInforme& c);
// The podium: the first three classified cars of the race order given,
// fewer when fewer are classified (a retired car never stands on it).
std::vector<const TCocheInforme*> PodioCarrera(const std::vector<const TCocheInforme*>& orden);

// The sections of the centre cell, handed the cars in the order the
// section before left them; each sorts them anew when it has an order.
struct TSeccionesInforme {
    const TDatosInforme& d;
    std::vector<const TCocheInforme*>& coches;
    std::string& html;

    void Linea(std::string_view s);
    void Podio();
    void ClasificacionCarrera();
    void MejoresClasificacion();
    void MejoresPractica();
    void Estadisticas();
    void MejoresCarreraSectores();
    void VueltasCarrera();
    void VueltasClasificacion();
    void VueltasPractica();

private:
    void Titulo(const std::string& titulo, bool conCabecera);
    void Meteo(const std::string& prevision);
    void Bandera(const TCocheInforme& c);
    void MejoresVueltas(const std::string& titulo, bool clasificacion);
    void TablaSector(const std::string& nombre, int sector);
    void TodasLasVueltas(const std::string& titulo, const std::string& prevision,
                         std::vector<TVueltaInforme> TCocheInforme::*lista, TMejoresInforme TCocheInforme::*mejores,
                         const TRecordInforme& record);
};
