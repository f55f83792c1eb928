// The ghosts a lap leaves behind: the circuit's reference ghost taken over
// by a faster lap of a local driver, the reference ghost a driver with the
// ghost option races at each lap start, and the ghost a finished car
// becomes, joining the reference lap so that the camera has something to
// follow.
#include <algorithm>
#include <cstdio>

#include "engine/sprites/fantasma_sprite.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "platform/sprites/image_list.h"
#include "race/pantalla/pantalla_sprites_sesion.h"
#include "race/sesion/sesion_principal.h"

namespace {

std::string Tres(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%03d", std::clamp(v, 0, 999));
    return b;
}

// A set-up slider stored as 65 - position, as a whole percentage.
int Porcentaje(int valor) { return static_cast<int>(rtl::Trunc((64 - valor) / 63.0 * 100)); }

// The reference ghost was driven on this circuit: its circuit field names
// the circuit's folder, in any letter case (folder names are matched as the
// catalogue matches them).
bool DeEsteCircuito(const TDatosFantasma& f, const TCircuito& c) {
    return !c.Directorio.empty() && rtl::SameText(rtl::Trim(f.Circuito), c.Directorio);
}

// The frame the finishing ghost joins the reference lap at (the third).
constexpr size_t kFotogramaUnion = 2;
// Intervals over which it drifts into that frame.
constexpr int kIntervalosUnion = 6;

}  // namespace

void SesionPrincipal::CircuitoModificable(TCircuito& circuito) {
    if (&circuito == circuito_) escribible_ = &circuito;
}

TCircuito* SesionPrincipal::CircuitoEscribible() {
    if (propio_ && propio_.get() == circuito_) return propio_.get();
    return escribible_ == circuito_ ? escribible_ : nullptr;
}

void SesionPrincipal::RecordCircuito(double tiempo, const std::string& piloto, double fecha) {
    TCircuito* c = CircuitoEscribible();
    if (!c) return;
    c->TiempoVueltaRapida = tiempo;
    c->AutorVueltaRapida = piloto;
    c->FechaVueltaRapida = fecha;
}

void SesionPrincipal::FantasmaReferencia(TCoche& coche, double L, const TVuelta& v) {
    TCircuito* c = CircuitoEscribible();
    if (!c) return;
    // Unlike the driver's own record, the percentages here are cut, not rounded.
    const std::string setUp = Tres(coche.SetUpRelacion) + Tres(Porcentaje(coche.SetUpDireccion)) +
                              Tres(Porcentaje(coche.SetUpABS)) + Tres(Porcentaje(coche.SetUpTraccion)) +
                              Tres(static_cast<int>(coche.GasolinaInicial)) + Tres(coche.SetUpValorKers);
    DatosFantasmaVuelta(coche, L, v, c->DatosFantasma, setUp);
}

bool SesionPrincipal::CrearFantasmaReferencia(TCoche& coche) {
    const TCircuito& circuito = CircuitoActual();
    if (!DeEsteCircuito(circuito.DatosFantasma, circuito)) return false;
    EntornoSpritesPista.Imagenes = Entorno.Imagenes;
    // The ghost's car picture, which loading the ghost put in the list.
    plat::ImageItem* imagen = Entorno.Imagenes ? Entorno.Imagenes->Find("Fantasma") : nullptr;
    auto* g = new TSpriteFantasma(&Motor, EntornoSpritesPista);
    g->Datos = circuito.DatosFantasma;
    g->SetImage(imagen);
    g->AnimCount = imagen ? imagen->PatternCount() : 0;
    const double lado = imagen ? imagen->Width() : coche.Width;
    g->Width = lado;
    g->Height = imagen ? imagen->Height() : coche.Height;
    g->MitadImagen = static_cast<int16_t>(rtl::Trunc(lado / 2));
    g->Z = 7;
    const OpcionesSprites& o = EntornoSpritesPista.Ops();
    g->Alpha = o.Alpha ? o.AlphaFantasma : 255;
    g->Visible = true;
    g->X = g->Y = -100;
    g->CentroX = g->X + g->MitadImagen;
    g->CentroY = g->Y + g->MitadImagen;
    g->IDCoche = coche.IDCoche;
    return true;
}

void SesionPrincipal::QuitarFantasmas() {
    for (TSpriteFantasma* g : Motor.SpritesOf<TSpriteFantasma>()) g->Dead();
}

void SesionPrincipal::AplazarSesion(double dias) {
    SesionCarrera::AplazarSesion(dias);
    FinSesion += dias;
}

TSpriteFantasma* SesionPrincipal::CrearFantasmaLlegada(TCoche& coche) {
    const TDatosFantasma& referencia = CircuitoActual().DatosFantasma;
    if (!DeEsteCircuito(referencia, CircuitoActual())) return nullptr;
    if (EsServidorDedicado || Opciones.Minimizado) return nullptr;
    // A car already driving on as a ghost keeps that one.
    for (TSpriteFantasma* g : Motor.SpritesOf<TSpriteFantasma>())
        if (!g->IsDead() && g->IDCoche == coche.IDCoche) return nullptr;
    EntornoSpritesPista.Imagenes = Entorno.Imagenes;
    auto* g = new TSpriteFantasma(&Motor, EntornoSpritesPista);
    g->Datos = referencia;
    g->Image = coche.Image;
    g->AnimCount = coche.AnimCount;
    const double lado = coche.Image ? coche.Image->Width() : coche.Width;
    g->Width = g->Height = lado;
    g->MitadImagen = static_cast<int16_t>(rtl::Trunc(lado / 2));
    g->Z = 7;
    g->Alpha = 255;
    g->IDCoche = coche.IDCoche;
    g->Datos.Transcurrido = -2 * g->Periodo();
    g->X = coche.X;
    g->Y = coche.Y;
    g->CentroX = g->X + g->MitadImagen;
    g->CentroY = g->Y + g->MitadImagen;
    g->RumboDibujo = static_cast<int16_t>(rtl::Round(coche.RumboPreciso));
    g->Rumbo = static_cast<int16_t>(rtl::Round(coche.Rumbo));
    g->Angle = coche.Angle;
    g->AnimPos = coche.AnimPos;
    g->Velocidad = static_cast<int32_t>(rtl::Round(coche.Velocidad));
    g->Revoluciones = coche.Revoluciones;
    g->IndiceFotograma = static_cast<int32_t>(kFotogramaUnion);
    // It drifts from the car into the reference lap's third frame.
    if (g->Datos.Fotogramas.size() > kFotogramaUnion && g->Periodo() > 0) {
        const TFotogramaVuelta& f = g->Datos.Fotogramas[kFotogramaUnion];
        const TEscalasFotograma escalas{g->Datos.VelocidadTope, Marchas.TopeRevoluciones, 0, 0, false};
        const TValoresFotograma destino = DecodificarFotograma(f, escalas);
        const double t = static_cast<double>(kIntervalosUnion) * g->Periodo();
        g->PasoX = (FotogramaX(f) - g->X) / t;
        g->PasoY = (FotogramaY(f) - g->Y) / t;
        g->PasoVelocidad = (destino.Velocidad - g->Velocidad) / t;
        g->PasoRevoluciones = (destino.Revoluciones - g->Revoluciones) / t;
    }
    // The camera goes with the ghost (the finished car's own step no longer carries it).
    if (coche.Seguido) {
        coche.Seguido = false;
        g->SeguidoPorCamara = true;
        FantasmaCamara = g;
    }
    return g;
}
