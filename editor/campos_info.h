#pragma once
// The information page of the tool window: 13 fields of the circuit, each
// shown in one of four editors (text, picture file name, kind list, date).
#include <array>
#include <string>
#include <string_view>

#include "engine/circuito/circuito.h"
#include "platform/core/paths.h"

constexpr int NumeroCamposInfo = 13;
enum class EditorCampo { Texto, Fichero, Tipo, Fecha };
EditorCampo EditorDeCampo(int campo);

// The kinds of circuit offered, in list order; fixed values, never translated.
constexpr std::array<std::string_view, 5> TiposCircuito = {"INVENTADO", "MICRO", "RALLY", "REAL", "KARTING"};
// The list position of a kind, compared without regard to case; -1 for none.
int PosicionTipoCircuito(std::string_view tipo);

// Fields the list offers: 3 before any circuit, 11 after a creation, 13 after a load.
enum class EstadoEditor { SinCircuito, Creado, Cargado };
int CamposOfrecidos(EstadoEditor estado);

// The creation values held while no circuit is loaded.
struct TValoresNuevos {
    std::string Identificador, Imagen, VistaPrevia;
};

// What an editor shows for a field.
struct TVistaCampo {
    EditorCampo Editor = EditorCampo::Texto;
    std::string Texto;
    int Tipo = -1;
    rtl::TDateTime Fecha = 0;
    bool SoloLectura = false;
};
TVistaCampo MostrarCampo(int campo, const TCircuito* circuito, const TValoresNuevos& nuevos,
                         const plat::BaseFolder& base);

// What the user left in the field's editor.
struct TEntradaCampo {
    std::string Texto;
    int Tipo = -1;
    rtl::TDateTime Fecha = 0;
};
// Stores a field on leaving its editor; returns the text the editor then shows
// and whether the circuit changed. A picture is taken only when its file exists.
struct TResultadoCampo {
    std::string Texto;
    bool CircuitoCambiado = false;
};
TResultadoCampo GuardarCampo(int campo, const TEntradaCampo& entrada, TCircuito* circuito, TValoresNuevos& nuevos);

// The minimap size typed: a whole number held to 16 bits, or, when it is not
// one, 0 for a 1024-pixel-wide picture and 200 otherwise.
int16_t TamanyoMiniMapaTecleado(std::string_view texto, int anchoImagen);
