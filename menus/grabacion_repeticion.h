#pragma once
// Starting and stopping a recording: the header taken from the running
// session when the record switch goes on, the drivers refreshed and the
// file written when it goes off.
#include <memory>
#include <string>
#include <vector>

#include "menus/repeticion_fichero.h"
#include "platform/forms/types.h"

// The garage's "REC" mark: lit red while a recording runs, unlit grey
// otherwise (both read on the page's dark header).
inline constexpr plat::TColor ColorRecEncendido = plat::RGB(0xFF, 0x30, 0x30);
inline constexpr plat::TColor ColorRecApagado = plat::RGB(0x90, 0x90, 0x90);

class TCoche;

// The running session as a recording starts.
struct SesionGrabada {
    std::string Circuito;  // folder of the loaded circuit
    std::string CRC;
    int32_t VueltasPractica = 0, VueltasClasificacion = 0, VueltasCarrera = 0;
    std::string PilotoVueltaRapida;  // empty before anyone set a lap
    double TiempoVueltaRapida = 0, Parcial1 = 0, Parcial2 = 0;
    double Velocidades[3] = {0, 0, 0};
    bool Gasolina = false, Ruedas = false, Simulacion = false;
};

// A new holder with the session's header, one entry per car and no
// gathered messages.
std::unique_ptr<TRepeticiones> EmpezarGrabacion(const SesionGrabada& sesion, const std::vector<TCoche*>& coches);

// Refreshes every car's entry and writes the file, `precisionMs` between
// lines. On failure the lines stay in the holder for another try.
GrabacionRepeticion TerminarGrabacion(TRepeticiones& r, const std::vector<TCoche*>& coches,
                                      const plat::BaseFolder& base, const std::string& nombreCircuito,
                                      int32_t precisionMs, rtl::TDateTime momento);

// The message of a recording that could not be written.
std::string MensajeGrabacionFallida();
