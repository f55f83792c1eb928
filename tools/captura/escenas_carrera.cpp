#include "tools/captura/escenas_carrera.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/diseno_osd.h"
#include "shell/principal.h"
#include "tools/graficos_muestra.h"

namespace captura {

namespace {

constexpr int kBots = 20;
constexpr int kPaso = 30;

bool Colocado(const TCoche* c) { return c->EstadoRedCoche != RedNoColocado && c->EstadoRedCoche != RedFuera; }

// The camera on the car, as the player's cycling key would leave it.
void Seguir(SesionPrincipal& s, TCoche* c) {
    if (!c) return;
    for (TCoche* o : s.ListaCoches) o->Seguido = false;
    c->Seguido = true;
    s.SpriteCamara = c;
    s.CentrarCamara(*c);
}

}  // namespace

plat::Surface EscenaCarrera(TF_Principal& p, const std::string& escena, int ancho, int alto) {
    // The race runs on its own clock: as fast as the machine steps it.
    plat::FakeClock reloj;
    const plat::ScopedClock usarReloj(reloj);
    const bool lluvia = escena == "rain";

    TCircuito vacio;
    SesionPrincipal s(vacio);
    s.EntornoCircuito.Base = plat::Base();
    s.ListaCircuitos = {"Brakkonring"};
    s.CircuitoElegido = 0;
    s.UsarMeteorologia = true;
    s.Opciones.Sonidos = false;
    s.CambiosLluvia = 0;
    s.TiempoPractica = 20;
    s.TiempoCarrera = 2;
    s.VueltasCarrera = escena == "finish" ? 2 : 5;
    s.AnchoVista = ancho;
    s.AltoVista = alto;
    // Every bot wears the sample single-seater.
    plat::ImageList coches;
    s.Entorno.Imagenes = &coches;
    const plat::Surface coche = generador::PintarCoche();
    for (int i = 1; i <= kBots + 1; ++i) coches.Add(NombreImagen("c", i)).SetPicture(coche.Clone());
    for (int i = 1; i <= kBots; ++i) {
        char nombre[16];
        std::snprintf(nombre, sizeof nombre, "BOT%02d", i);
        s.AgregarBot(nombre);
    }
    std::string error;
    if (!s.CargarCircuitoSeleccionado(error) || s.CircuitoActual().Directorio.empty()) {
        std::fprintf(stderr, "brakkon-captura: %s\n", error.c_str());
        return plat::Surface();
    }
    // The forecast of the race starts from this value and keeps it.
    s.ValorMeteo = lluvia ? 100 : 10;
    // The head-up layout of the skin at this size: where the minimap goes.
    SuperficieOSD sup;
    sup.Ancho = ancho, sup.Alto = alto, sup.EscalaX = ancho / 1024.0, sup.EscalaY = alto / 768.0;
    sup.AnchoMapa = s.Mapa.Width(), sup.AltoMapa = s.Mapa.Height();
    DisenoOSD d;
    LeerDisenoOSD(*p.Skin->IniSkin, sup, d);
    s.Pantalla.Diseno.MapaX = d.Mapa.X, s.Pantalla.Diseno.MapaY = d.Mapa.Y;
    s.Pantalla.Diseno.LogoX = d.LogoX, s.Pantalla.Diseno.LogoY = d.LogoY;

    plat::Surface pantalla(ancho, alto, 32);
    PintorCarrera pintor(s, p.DXImageList, &p.GraficosCarrera->Fuentes);
    pintor.Destino = &pantalla;
    s.sb_CarreraClick();
    if (lluvia) {
        // The wet look that the frames would spread over minutes, at once.
        s.FactorCPUMeteo = 1 << 20;
        s.ReiniciarDibujoLluvia();
        while (s.Mojado.Dibujando) s.PintarMojadoPista();
        while (s.Agua.Pintar(s.Circuito, s.CircuitoSeco, 1 << 20, true) > 0) {
        }
        s.FactorCPUMeteo = 64;
    }
    s.EntrarEnPista(false);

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
    bool llegado = false;
    if (escena == "grid") {
        llegado = hasta([&] { return colocados() >= kBots - 2 || s.FaseCarrera != FaseParrilla; }, 60000);
        Seguir(s, s.ListaCoches.empty() ? nullptr : s.ListaCoches.front());
    } else if (escena == "lights") {
        llegado = hasta([&] { return s.FaseCarrera == FaseSemaforo && s.AnimacionSemaforo >= 4; }, 90000);
        Seguir(s, s.ListaCoches.empty() ? nullptr : s.ListaCoches.front());
    } else if (escena == "racing" || lluvia) {
        llegado = hasta([&] { return s.InicioCarrera > 0; }, 90000);
        for (int t = 0; llegado && t < 25000; t += kPaso) {
            if (t % 3000 == 0) Seguir(s, s.ListaCoches[s.ListaCoches.size() / 2]);
            tick();
        }
    } else if (escena == "finish") {
        // The leader's last lap with the camera on it; the frame drawn the
        // tick before it takes the flag (the finisher leaves the track at
        // once and a ghost of the reference lap takes its place).
        plat::Surface previa;
        TCoche* lider = nullptr;
        for (int t = 0; t < 600000 && s.TipoSesion != SesionFinalizada; t += kPaso) {
            if (!s.ListaCoches.empty() && s.InicioCarrera > 0 && s.ListaCoches.front()->Vueltas >= s.VueltasCarrera) {
                if (lider != s.ListaCoches.front()) Seguir(s, lider = s.ListaCoches.front());
                previa = pantalla.Clone();
            }
            tick();
        }
        llegado = s.TipoSesion == SesionFinalizada && !previa.Empty();
        if (llegado) return previa;
    }
    if (!llegado) {
        std::fprintf(stderr, "brakkon-captura: the race never reached the %s\n", escena.c_str());
        return plat::Surface();
    }
    if (s.SpriteCamara) s.CentrarCamara(*s.SpriteCamara);
    s.PintarPantallaCarrera(kPaso);
    return pantalla.Clone();
}

}  // namespace captura
