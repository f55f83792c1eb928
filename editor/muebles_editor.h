#pragma once
// The pages that place the circuit's things: grid slots, pit boxes and
// time-trial starts; marshals; the main and extra start lights; track
// objects. Each page keeps its list and selection here, edits the circuit
// of the editor and keeps the view's markers over their places. The tool
// window shows this state in its controls and forwards their events.
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_circuito.h"
#include "editor/marcadores.h"
#include "platform/sprites/image_list.h"

// The strips the markers take their frames from.
struct TImagenesEditor {
    plat::Surface Coches;      // 60 headings, 20 per row
    plat::Surface Mecanicos;   // 20 headings in the first row of 20 x 5 cells
    plat::Surface Semaforo;    // the main start light (its top sixth)
    // Reads the default car and pit-crew pictures of the base folder and the
    // main light of Graficos; a missing one leaves its strip empty (markers
    // are then drawn as frames).
    void Cargar(const plat::BaseFolder& base);
    plat::Surface FotogramaCoche(int rumbo) const;
    plat::Surface FotogramaMecanicos(int rumbo) const;
};

// The marshal's kinds on the radio group.
enum : int { ItemBandera = 0, ItemFocos = 1 };

constexpr int MaximoComisarios = 99, MaximoSemaforos = 9, MaximoObjetos = 999;
constexpr int LadoCoche = 36, LadoComisario = 51, LadoMecanicos = 100;
constexpr int MaximoLadoMueble = 1024;
constexpr int CapaComisario = 13, CapaSemaforo = 16, CapaObjetoNuevo = 20;

// A typed whole number that fits in 16 bits; nothing for any other text.
std::optional<int16_t> Valor16(const std::string& texto);
// A typed whole number that fits in 32 bits.
std::optional<int32_t> Valor32(const std::string& texto);
// A heading or direction stepped round its range.
int Girar(int valor, int paso, int pasos);
// The layer an object takes for a typed value: below 20 is 6 (under the
// cars), above 39 is 39.
int CapaObjeto(int valor);

class TMueblesEditor {
public:
    TMueblesEditor(TEditorCircuito& editor, int limiteJugadores);
    ~TMueblesEditor() { Editor.AlColocar = nullptr; }
    TMueblesEditor(const TMueblesEditor&) = delete;
    TMueblesEditor& operator=(const TMueblesEditor&) = delete;

    TEditorCircuito& Editor;
    int Limite;
    TImagenesEditor Imagenes;
    // Pictures of lights and objects, one item per file, shared.
    plat::ImageList ImagenesCircuito;
    // The lower-case "*.bmp" names of the circuit's folder.
    std::vector<std::string> Graficos;
    // Message box by key (m285 and the like).
    std::function<void(const char* clave)> Avisar = [](const char*) {};

    // Everything for a freshly loaded circuit: picture list, markers of the
    // places, the marshals (a finish-line marshal at (20, 20) when it has
    // none), lights and objects.
    void CircuitoCargado();

    // The pages' previews: the car at the current heading (i_Coche) and the
    // marshal picture the next placement takes (i_comisario).
    plat::Surface VistaCoche, VistaComisario;

    // ---- Grid slots, pit boxes, time-trial starts ----
    int AnguloCoche = 0;
    int PlazaElegida = 0;
    std::optional<TPlaza> PlazaDeEntrada(int p) const;
    int EntradasPlazas() const { return 2 * Limite + 8; }
    void GirarCoche(int paso);
    void ElegirPlaza(int p);
    void ColocarCoche(int x, int y);
    // A typed coordinate of the chosen place; false when refused.
    bool TeclearCoche(bool ejeX, const std::string& texto);
    // The place's X and Y as the circuit holds them.
    plat::Point Plaza(int p) const;
    void MostrarCoches();

    // ---- Marshals ----
    std::vector<std::string> EntradasComisario;
    int ComisarioElegido = -1;
    int DireccionComisario = 0;
    int FilaComisario = 2;
    int Bandera = ItemBandera;
    bool BanderaHabilitada = true, BorrarComisarioHabilitado = false;
    std::string XComisario, YComisario, ZComisario;
    void CargarComisarios();
    void ElegirComisario(int p);
    void GirarComisario(int paso);
    void ElegirBandera(int item);
    void BorrarComisario();
    void ColocarComisario(int x, int y);
    bool TeclearComisario(bool ejeX, const std::string& texto);

    // ---- Start lights ----
    std::vector<std::string> EntradasSemaforo;
    int SemaforoElegido = 0;
    bool BorrarSemaforoHabilitado = false;
    std::string XSemaforo, YSemaforo;
    void CargarSemaforos();
    void ElegirSemaforo(int p);
    // Adds a light with the picture file; false (m285 for a picture over
    // 1024 pixels, m97 for one that cannot be read) when nothing was added.
    bool AnyadirSemaforo(const std::string& fichero);
    void BorrarSemaforo();
    void ColocarSemaforo(int x, int y);
    bool TeclearSemaforo(bool ejeX, const std::string& texto);

    // ---- Track objects ----
    std::vector<std::string> EntradasObjeto;
    int ObjetoElegido = -1;
    bool BorrarObjetoHabilitado = false;
    void CargarObjetos();
    void ElegirObjeto(int p);
    bool AnyadirObjeto(const std::string& fichero);
    void BorrarObjeto();
    void ColocarObjeto(int x, int y);
    // Typed values of the chosen object: "X", "Y", "Z", "Tiempo", "Retardo";
    // false when refused or no object is chosen.
    bool TeclearObjeto(const std::string& campo, const std::string& texto);
    bool TeclearAnimaciones(const std::string& horizontal, const std::string& vertical);
    // The display settings: transparency kind, opacity (1..255), random start.
    void PonerTipoAlpha(int tipo);
    void PonerAlpha(int alpha);
    void PonerInicioAleatorio(bool aleatorio);
    TObjetoCircuito* Objeto();

    // The page's selection applied again (entering a page, after placing).
    void Reaplicar(PaginaEditor pagina);
    // Every marker of a kind shown or hidden (the footer's view switches).
    void VerCoches(bool ver);
    void VerComisarios(bool ver);
    void VerSemaforos(bool ver);
    void VerObjetos(bool ver);
    bool CochesVisibles = true, ComisariosVisibles = true, SemaforosVisibles = true, ObjetosVisibles = true;

    // Where a placed thing goes (for the view's placing hook).
    void Colocar(int x, int y);

private:
    TCircuito& Circuito() { return *Editor.Circuito(); }
    void MarcadorCoche(int p);
    void MarcadorComisario(int p);
    plat::Surface ImagenComisario(int p, bool conBandera) const;
    void PonerPuntero(const plat::Surface& imagen, int ancho, int alto);
    plat::ImageItem* ImagenMueble(const std::string& fichero, int columnas, std::string& clave);
    plat::Surface PrimerFotograma(const std::string& fichero, int columnas, int filas);
    void MarcadorSemaforo(int k);
    void MarcadorObjeto(int k);
};
