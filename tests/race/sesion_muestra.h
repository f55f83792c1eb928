#pragma once
// A session on the generated sample circuit, on a fake clock, that notes what
// it asked of the rest of the program.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/circuito/circuito.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/sprites/image_list.h"
#include "race/sesion/sesion_principal.h"

namespace pruebas {

// The sample circuit, generated once per test program.
const TCircuito& CircuitoMuestra();
// The base folder it was generated into.
const plat::BaseFolder& BaseMuestra();
// The sample circuit loaded for the test alone, so that it may be changed.
std::unique_ptr<TCircuito> CircuitoPropio();

// A transport whose roles a test sets.
class RedPrueba : public TransporteCoche {
public:
    bool activo = false, servidor = true;
    bool Activo() const override { return activo; }
    bool EsServidor() const override { return servidor; }
};

class SesionPrueba : public SesionPrincipal {
public:
    // `bots` bots wearing the sample car's picture (so they touch).
    explicit SesionPrueba(int bots = 0);
    // The same on a circuit of the test's own (which must outlive the session).
    SesionPrueba(const TCircuito& circuito, int bots);

    // One frame timer call after `lag` ms of the fake clock; the lag the tick used.
    int Tick(int lag = 30);
    // Ticks until `hecho` or `maxMs` of clock; true when it happened.
    template <class F>
    bool TickHasta(F hecho, int maxMs, int lag = 30) {
        for (int t = 0; t < maxMs; t += lag) {
            if (hecho()) return true;
            Tick(lag);
        }
        return hecho();
    }

    // What the session asked.
    std::vector<int> efectos, controles;
    std::vector<std::string> chat, esperas, mensajes;
    int jugadores = 0;
    void MostrarMensaje(const std::string& texto) override { mensajes.push_back(texto); }
    // Calls of the race's end step.
    int resultados = 0;
    void SubirResultados() override { ++resultados; }
    void IrAJugadores() override { ++jugadores; }
    // Music asked for, lap statistics sent, the question to turn the
    // head-up display off (asked how often, answered how).
    std::vector<std::string> musicas;
    void Musica(const std::string& nombre) override { musicas.push_back(nombre); }
    int estadisticas = 0;
    void EnviarEstadisticas() override { ++estadisticas; }
    int preguntasOSD = 0;
    bool desactivarOSD = true;
    bool PreguntarDesactivarOSD() override { return ++preguntasOSD, desactivarOSD; }
    int envios = 0, pantallas = 0, meteo = 0;
    bool respuestaReinicio = true;
    bool fallarPantalla = false;

    void ReproducirEfecto(int n) override { efectos.push_back(n); }
    void AgregarLineaChat(const std::string& remitente, const std::string& texto) override {
        chat.push_back(remitente + ":" + texto);
    }
    void MostrarEspera(const std::string& texto) override { esperas.push_back(texto); }
    void EnviarControl(int mensaje) override { controles.push_back(mensaje); }
    void EnviarTramaTurno(int) override { ++envios; }
    void ActualizarMeteo() override { ++meteo; }
    bool PreguntarReiniciarCarrera() override { return respuestaReinicio; }
    void PintarPantallaCarrera(int lag) override {
        ++pantallas;
        if (fallarPantalla) throw std::runtime_error("paint");
        SesionPrincipal::PintarPantallaCarrera(lag);
    }
    int Cuantos(int efecto) const;
    // What arrives while the session waits on its messages (once).
    std::function<void()> alProcesarMensajes;
    void ProcesarMensajes() override {
        if (!alProcesarMensajes) return;
        const auto f = std::move(alProcesarMensajes);
        alProcesarMensajes = nullptr;
        f();
    }

    plat::FakeClock reloj;
    RedPrueba red;

private:
    plat::ScopedClock usarReloj_{reloj};
    plat::ImageList imagenes_;
};

}  // namespace pruebas
