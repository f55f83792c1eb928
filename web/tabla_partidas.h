#pragma once
// The lobby's table of listed games on the connection page: 22 rows of six
// labels and three pictures named by row ("l_PartidasCircuito01" ...), the
// sortable headers, the scroll buttons and the detail of the chosen game.
// It fetches the list, sorts, scrolls, searches a player and hands the
// chosen game to the join.
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/stdctrls.h"
#include "web/partidas_web.h"

class TClienteWeb;
struct TServiciosWeb;

class TTablaPartidas : public plat::TComponent {
public:
    // Lays the table out on the page at (x, y): the header line, then the
    // rows, then the chosen game's detail below them.
    TTablaPartidas(plat::TWinControl* pagina, int x, int y);
    static constexpr int AltoCabecera = 20, AltoFila = 16;
    // The header and the rows, without the detail.
    static constexpr int Alto() { return AltoCabecera + FilasPartidas * AltoFila; }
    const char* ClassName() const override { return "TTablaPartidas"; }

    std::vector<TPartidaOnline> ListaPartidas;
    int PrimeraPartida = 1;     // 1-based: the game in the first row
    int PartidaElegida = -1;    // index, -1 = none (join by typed address)
    bool OrdenPartidasDescendente = false;
    std::string IdPartidaWeb;
    // [Conexion] colours of the skin by key, as "RRGGBB" (the defaults otherwise).
    std::function<std::string(const std::string& clave, const std::string& defecto)> ColorSkin;
    // A data file exists (language pictures); the base folder's by default.
    bool (*Existe)(const std::string& rel) = nullptr;

    // sb_BuscarPartidasClick: fetches and shows the list.
    void BuscarPartidas(TClienteWeb& c, const TServiciosWeb& s, const std::string& idioma, int indiC);
    // Takes a read list as the fetch does (messages through `s`).
    void TomarLista(const TListaLeida& lista, const TServiciosWeb& s);
    void MostrarPartidas();
    void Arriba();
    void Abajo();
    void ElegirFila(int fila);  // 1..22
    void Ordenar(TColumnaPartidas columna);
    // sb_BuscarJugadorClick with the search text; false (m316) when no game has him.
    bool BuscarJugador(const std::string& texto, const TServiciosWeb& s);
    const TPartidaOnline* Elegida() const;
    // A double click on a row: choose it, then this.
    std::function<void()> Unirse;

    plat::TLabel* Etiqueta(const std::string& nombre, int fila) const;

private:
    plat::TWinControl* pagina_;
    plat::TLabel* detalle_ = nullptr;
    plat::TLabel* jugadores_ = nullptr;
};
