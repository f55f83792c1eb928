#include "tools/captura/escenas_carrera.h"

#include <algorithm>
#include <cstdio>

#include "engine/sprites/fantasma_sprite.h"
#include "engine/vueltas/datos_ia.h"
#include "platform/core/clock.h"
#include "race/pantalla/carrera_offline.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"

namespace captura {

namespace {

constexpr int kPaso = 30;

bool Colocado(const TCoche* c) { return c->EstadoRedCoche != RedNoColocado && c->EstadoRedCoche != RedFuera; }

}  // namespace

plat::Surface EscenaCarrera(TF_Principal& p, const std::string& escena, int ancho, int alto) {
    // The race runs on its own clock: as fast as the machine steps it.
    plat::FakeClock reloj;
    const plat::ScopedClock usarReloj(reloj);
    const bool lluvia = escena == "rain";
    AjustesCarreraOffline a;
    a.Ancho = ancho, a.Alto = alto;
    a.ValorMeteo = lluvia ? 100 : 10;
    a.Vueltas = escena == "finish" || escena == "flag" ? 2 : escena == "pitstop" ? 10 : 5;
    CarreraOffline carrera(p);
    std::string error;
    if (!carrera.Preparar(a, error)) {
        std::fprintf(stderr, "brakkon-captura: %s\n", error.c_str());
        return plat::Surface();
    }
    SesionPrincipal& s = *carrera.Sesion;
    if (lluvia) {
        // The wet look that the frames would spread over minutes, at once.
        s.FactorCPUMeteo = 1 << 20;
        const plat::Surface& seco = s.CircuitoSeco.Esperar();
        s.ReiniciarDibujoLluvia();
        while (s.Mojado.Dibujando) s.PintarMojadoPista();
        while (s.Agua.Pintar(s.Circuito, seco, 1 << 20, true) > 0) {
        }
        s.FactorCPUMeteo = 64;
    }
    auto tick = [&] {
        reloj.Advance(kPaso);
        int lag = kPaso;
        s.DXTimerTimer(lag);
    };
    auto hasta = [&](auto hecho, int maxMs) {
        for (int t = 0; t < maxMs && !hecho(); t += kPaso) tick();
        return hecho();
    };
    auto colocados = [&] { return std::count_if(s.ListaCoches.begin(), s.ListaCoches.end(), Colocado); };
    const int bots = static_cast<int>(s.ListaCoches.size());
    auto primero = [&] { return s.ListaCoches.empty() ? nullptr : s.ListaCoches.front(); };
    bool llegado = false;
    if (escena == "grid") {
        llegado = hasta([&] { return colocados() >= bots - 2 || s.FaseCarrera != FaseParrilla; }, 60000);
        carrera.Seguir(primero());
    } else if (escena == "lights") {
        llegado = hasta([&] { return s.FaseCarrera == FaseSemaforo && s.AnimacionSemaforo >= 4; }, 90000);
        carrera.Seguir(primero());
    } else if (escena == "racing" || lluvia) {
        llegado = hasta([&] { return s.InicioCarrera > 0; }, 90000);
        for (int t = 0; llegado && t < 25000; t += kPaso) {
            if (t % 3000 == 0) carrera.Seguir(s.ListaCoches[s.ListaCoches.size() / 2]);
            tick();
        }
    } else if (escena == "pitstop") {
        // A mid-field bot with its tyres worn out pits at the end of its lap,
        // the camera on it: the crew at work and the pit board.
        llegado = hasta([&] { return s.InicioCarrera > 0; }, 90000);
        TCoche* c = llegado ? s.ListaCoches[s.ListaCoches.size() / 2] : nullptr;
        if (c) {
            c->DesgasteRuedas.fill(300);
            carrera.Seguir(c);
        }
        llegado = c && hasta([&] { return c->ParadoEnBox && c->TiempoParada > 1.5 / 86400; }, 300000);
    } else if (escena == "ghost") {
        // A ghost driving the circuit's AI lap in the race, the camera walked
        // on to it: its telemetry board shows.
        llegado = hasta([&] { return s.InicioCarrera > 0; }, 90000);
        for (int t = 0; llegado && t < 6000; t += kPaso) tick();
        const TDatosIA& ia = s.CircuitoActual().DatosIA;
        if (llegado && !ia.Trazada.empty() && primero()) {
            auto* g = new TSpriteFantasma(&s.Motor, s.EntornoSpritesPista);
            g->Datos.Circuito = s.CircuitoActual().Directorio;
            g->Datos.Precision = ia.Precision > 0 ? ia.Precision : 90;
            g->Datos.Piloto = "referencia";
            g->Datos.Escuderia = "brakkon";
            g->Datos.VelocidadTope = ia.VelocidadTope;
            g->Datos.Fotogramas = ia.Trazada;
            g->Image = primero()->Image;
            g->AnimCount = primero()->AnimCount;
            g->Width = g->Height = primero()->Width;
            g->MitadImagen = static_cast<int16_t>(primero()->Width / 2);
            g->Z = 7;
            g->Alpha = 160;
            for (int i = 0; i < 40 && !s.FantasmaSeguido(); ++i) s.CambiarCocheCamara(true);
            for (int t = 0; t < 4000; t += kPaso) tick();
            llegado = s.FantasmaSeguido() != nullptr;
        }
    } else if (escena == "finish") {
        // The leader's last lap with the camera on it; the frame drawn the
        // tick before it takes the flag (a finisher leaves the track at once).
        plat::Surface previa;
        TCoche* lider = nullptr;
        for (int t = 0; t < 600000 && s.TipoSesion != SesionFinalizada; t += kPaso) {
            if (primero() && s.InicioCarrera > 0 && primero()->Vueltas >= s.VueltasCarrera) {
                if (lider != primero()) carrera.Seguir(lider = primero());
                previa = carrera.Fotograma().Clone();
            }
            tick();
        }
        if (s.TipoSesion == SesionFinalizada && !previa.Empty()) return previa;
    } else if (escena == "flag") {
        // After the flag: the finish period, the camera on a car still on
        // its last lap.
        llegado = hasta([&] { return s.TipoSesion == SesionFinalizada; }, 600000);
        for (int t = 0; llegado && t < 4000; t += kPaso) tick();
        TCoche* enPista = nullptr;
        for (TCoche* c : s.ListaCoches)
            if (c->Visible && !c->Retirado && Colocado(c)) enPista = c;
        if (enPista) carrera.Seguir(enPista);
    }
    if (!llegado) {
        std::fprintf(stderr, "brakkon-captura: the race never reached the %s\n", escena.c_str());
        return plat::Surface();
    }
    if (s.FantasmaSeguido()) {
        const TSpriteFantasma& g = *s.FantasmaSeguido();
        s.CentrarPunto(g.X + g.Width / 2, g.Y + g.Width / 2);
    } else if (s.SpriteCamara) {
        s.CentrarCamara(*s.SpriteCamara);
    }
    s.PintarPantallaCarrera(kPaso);
    return carrera.Fotograma().Clone();
}

}  // namespace captura
