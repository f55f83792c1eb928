#pragma once
// The disk page's work on the circuit folder: a new circuit made from a
// picture (folder, picture copy, 171 x 122 preview, first Info.ini), the
// picture size rules, and saving a loaded circuit without ever leaving a
// half-written pair of files behind.
#include <string>
#include <string_view>

#include "editor/campos_info.h"
#include "engine/circuito/circuito.h"
#include "platform/core/paths.h"
#include "platform/draw/surface.h"

// A new circuit's identifier names its folder: 1 to 25 letters, digits,
// "-" or "_", nothing that could reach outside Circuitos.
bool IdentificadorValido(std::string_view id);

// The sizes a circuit picture may have.
constexpr int AnchoMinimoCircuito = 1024, AnchoMaximoCircuito = 8192, AnchoAvisoCircuito = 4096;
constexpr int AltoMinimoCircuito = 768, AltoMaximoCircuito = 4096;
// The message key refusing a picture of this size ("m228" width, "m230"
// height), or empty when it is accepted.
std::string RechazoTamanyo(int ancho, int alto);

constexpr int AnchoVistaPrevia = 171, AltoVistaPrevia = 122;
constexpr char VistaPreviaPorDefecto[] = "VistaPrevia.jpg";
// The picture at `origen` stretched over a 171 x 122 JPEG at `destino`.
bool CrearVistaPrevia(const std::string& origen, const std::string& destino);
// The same from a picture already decoded.
bool CrearVistaPrevia(const plat::Surface& imagen, const std::string& destino);

// The outcome of creating a circuit: the messages shown in order, and where
// the information page goes when a value is missing (page/field -1: stays).
// A circuits folder that cannot be written is told by its own message,
// followed by what stood in the way ("<folder>: <reason>").
constexpr char MensajeCircuitosNoEscribibles[] = "circuitos_solo_lectura";
struct TResultadoCrear {
    bool Creado = false;
    std::vector<std::string> Mensajes;
    std::string Obstaculo;
    int Pagina = -1, Campo = -1;
    int Ancho = 0, Alto = 0;
};
// Makes Circuitos/<id> under `base` from the values of the information page.
// Every refusal leaves the disk as it was.
TResultadoCrear CrearCarpetaCircuito(const plat::BaseFolder& base, TValoresNuevos& nuevos);

// Saves a loaded circuit: the preview (made again only from another file
// than itself), then Datos.trk and Info.ini together. True when both files
// were written; on false both old files are as they were.
bool GrabarCircuitoEditor(TCircuito& circuito, TValoresNuevos& nuevos);
