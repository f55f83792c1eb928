#pragma once
// Sessions of the game on the real transport in one process, on a clock the
// test steps: a frame of each session, then what they sent lands before the
// clock moves on. Their time-outs run on that clock and on the frames'
// lags alike, so a slow machine makes a step take longer, never time pass
// while a message is still on its way.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "net/juego/sesion_red.h"
#include "tests/net/colas_sockets.h"

namespace sesiones_paso {

// A frame of `lag` ms; before the host's settings start a session only the network runs.
inline void Tick(SesionRed& s, int lag) {
    if (s.TipoSesion == SesionNinguna)
        s.AtenderRed(lag);
    else
        s.DXTimerTimer(lag);
}

// Waits until the session's sender threads have sent what it queued (each
// message that leaves wakes it): at most a while only a hung thread takes
// (a link whose peer never reads holds its sender in a full socket).
inline void EnviosHechos(TQNBOnline& t) {
    t.Anillos().EsperarOcioso(std::chrono::steady_clock::now() + std::chrono::seconds(2));
}
inline void EnviosHechos(SesionRed& s) { EnviosHechos(s.Conexion); }

// Lets what is in flight land: rounds of network steps of no time
// (`atender` runs one on a session), each followed by the sessions' sender
// threads handing all they queued to the network, and by all of it landing
// in the sockets it went to. On the test's clock a message still queued
// when the clock moves on grows stale (a droppable one is dropped) and the
// rings fill, however slow the machine's threads: the clock waits for them.
template <typename F>
void Asentar(const std::vector<SesionRed*>& sesiones, F&& atender, int rondas = 4) {
    for (int i = 0; i < rondas; ++i) {
        for (SesionRed* s : sesiones) {
            atender(*s);
            EnviosHechos(*s);
        }
        if (!red::Aterrizado()) ADD_FAILURE() << "what was sent never landed";
    }
}

}  // namespace sesiones_paso
