#pragma once
// The AI driver of a bot: it follows the circuit's AI lap frame by frame,
// brakes and accelerates by what the recorded lap did there, steers by the
// recorded steering and by its distances to the frame, keeps off walls and
// grass with six probes ahead, reacts to the cars its radar sees, pits when
// it has to and uses DRS and KERS where the lap did. It writes only the
// car's controls, its aid flags and its own state, except for the small pull
// towards the line that moves the car itself.
#include <array>
#include <cstdint>

#include "engine/vueltas/datos_ia.h"

class TCoche;

// What the bot keeps from call to call beyond the indices the car holds
// (`IndiceTrazada`, `IndiceAnticipacion`, `ColocadoEnBox`), its profile, and
// the session's signals. The radar flags, the DRS state and the pit stop are
// read from the car, where the traffic pass and the pit stop leave them.
struct TBotIA {
    // --- State ---
    int32_t IndicePasado = 0;        // last frame reached
    int16_t ContadorRetroceso = 0;   // backward steps of the followed index
    int16_t ContadorDesvio = 0;      // calls in a row behind the followed frame
    int16_t ModoEvasion = 0;         // 0 none, 1 steer left only, 2 steer right only
    int32_t TiempoDespejado = 0;     // ms with every probe clear while avoiding
    int32_t TiempoEvasion = 0;       // ms avoiding since the probes were last clear
    int32_t RetrasoReaccion = 0;     // start reaction delay, ms
    std::array<uint8_t, 6> NivelSonda{};   // bridge level each probe sees
    std::array<char, 6> CodigoSonda{};     // ground code each probe saw last call
    int32_t TiempoNivelSonda = 0;    // ms since a probe last entered a "k" cell

    // --- Profile ([IA] of the bot's profile) ---
    int IABrusco = 25;
    int IARegular = 20;
    int IALimiteDerrape() const { return IABrusco + 16; }
    int IALimitePatinaje() const { return IABrusco * 4 + 55; }
    int IAFrenoMaximo() const { return IABrusco * 2 + 32; }

    // --- Signals of the session and the circuit ---
    int NivelAguaPista = 0;          // water on the track, 0..100
    int CuentaAtrasSalida = 0;       // ms left of the start countdown of the race phase
    bool HayZonasDRS = false;        // the circuit has DRS zones
};

// One call per frame for a local bot, before the physics use the controls.
// False when the car was taken off the track in this call (out of fuel, or
// sent back to its box). Does nothing while either line of the lap is empty.
bool ConducirIA(TCoche& coche, TBotIA& bot, const TDatosIA& ia, int lag);
