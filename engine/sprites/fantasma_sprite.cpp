/*
 * Plays a recorded lap back as a moving car picture. Until a frame period has filled up, Mover
 * advances position, speed and revolutions by the Paso values. When it has, Decodificar sets the
 * state from the frame at IndiceFotograma, then Humo puffs smoke from the skid flags and
 * PasosHaciaSiguiente works out the new steps; both need the values just decoded. Terminar ends
 * the playback and tells the race screen through entorno_.
 */
#include "engine/sprites/fantasma_sprite.h"

#include <cmath>
#include <numbers>

#include "engine/sprites/efectos.h"
#include "engine/comun/geometria.h"
#include "platform/core/rtl.h"
#include "platform/sprites/image_list.h"

namespace {

// Shorter frames have no place in a lap; old AI laps stop at 21 characters.
constexpr size_t MinimoFotograma = 5;

}  // namespace

void TSpriteFantasma::Mover(int lag) {
    Datos.Transcurrido += lag;
    const int periodo = Periodo();
    // A lap without a frame period cannot be played: it ends as after its last frame.
    if (periodo <= 0) {
        Terminar();
        return;
    }
    if (Datos.Transcurrido < periodo) {
        X += lag * PasoX;
        Y += lag * PasoY;
        CentroX = X + MitadImagen;
        CentroY = Y + MitadImagen;
        Velocidad = static_cast<int32_t>(rtl::Round(Velocidad + lag * PasoVelocidad));
        Revoluciones = static_cast<int16_t>(rtl::Round(Revoluciones + lag * PasoRevoluciones));
    } else {
        const int32_t cuenta = static_cast<int32_t>(Datos.Fotogramas.size());
        // The last frame is never decoded, only steered towards: with 10 frames, indices 0 to 8
        // are decoded and the ghost ends on reaching the tenth. The signed count makes an empty
        // lap end here too, as 0 >= -1.
        if (IndiceFotograma < 0 || IndiceFotograma >= cuenta - 1) {
            Terminar();
            return;
        }
        // Only one period is taken off, so the remainder counts towards the next frame: 110 ms
        // with a period of 100 leaves 10. After a long lag the ghost catches up one frame per
        // call.
        Datos.Transcurrido -= periodo;
        const TFotogramaVuelta& f = Datos.Fotogramas[static_cast<size_t>(IndiceFotograma)];
        // A frame too short to hold a position is passed over; the ghost
        // goes on along its previous steps.
        if (f.size() >= MinimoFotograma) {
            Decodificar(f);
            Humo();
            PasosHaciaSiguiente(periodo);
        }
        // Advanced only after the steps are computed, because PasosHaciaSiguiente takes this index
        // as the frame just decoded. Between calls it therefore points at the next frame to
        // decode.
        ++IndiceFotograma;
    }
    if (CamaraLenta)
        entorno_.Pan().AnotarBandera(3, static_cast<int>(rtl::Round(X - 10)), static_cast<int>(rtl::Round(Y + 40)));
    if (SeguidoPorCamara) entorno_.Pan().CentrarCamara(*this);
}

void TSpriteFantasma::Terminar() {
    // The camera moves on and the screen is told while the ghost is not yet marked dead. Mover
    // returns straight after this call, so an ended ghost neither leaves a mark nor recentres the
    // camera.
    if (SeguidoPorCamara) entorno_.Pan().CambiarCocheCamara(1);
    entorno_.Pan().FantasmaTerminado(IDCoche);
    Dead();
}

void TSpriteFantasma::Decodificar(const TFotogramaVuelta& f) {
    const ConstantesFisica& fis = entorno_.Fis();
    const TEscalasFotograma escalas{Datos.VelocidadTope, entorno_.Mar().TopeRevoluciones,
                                    static_cast<double>(fis.MaxTiempoKers), fis.MaxTemperatura, false};
    const TValoresFotograma v = DecodificarFotograma(f, escalas);
    X = v.X;
    Y = v.Y;
    CentroX = X + MitadImagen;
    CentroY = Y + MitadImagen;
    RumboDibujo = static_cast<int16_t>(rtl::Round(RumboAGrados(v.IndiceRumbo)));
    // A frame cut before its flags is damaged: it places the ghost and
    // leaves the other values as they were.
    if (f.size() < LongitudFotogramaAntiguo) return;
    DerrapeFrenada = v.DerrapeFrenada;
    DerrapeFrenada2 = v.DerrapeFrenada2;
    Direccion = static_cast<int16_t>(v.Direccion);
    AnimPos = AcotarCentrado(Direccion, Datos.MaxDireccion);
    Rumbo = static_cast<int16_t>(v.Rumbo);
    // Adds a quarter turn and maps degrees to a scale of about 256 steps per turn: heading 0 gives
    // 90 * 255 / 359, rounded to 64.
    Angle = static_cast<int>(rtl::Round((RumboDibujo + 90) * 255.0 / 359.0));
    Velocidad = v.Velocidad;
    Acelerador = static_cast<int16_t>(v.Acelerador);
    Freno = static_cast<int16_t>(v.Freno);
    GiroDerecha = static_cast<int16_t>(v.GiroDerecha);
    GiroIzquierda = static_cast<int16_t>(v.GiroIzquierda);
    Marcha = v.Marcha;
    Revoluciones = static_cast<int16_t>(v.Revoluciones);
    Gasolina = static_cast<int16_t>(v.Gasolina);
    for (size_t i = 0; i < 4; ++i) Desgaste[i] = static_cast<int16_t>(v.Desgaste[i]);
    BanderaAzul = v.BanderaAzul;
    DriveThrough = v.DriveThrough;
    EnApuros = v.EnApuros;
    DerrapeTraccion = v.DerrapeTraccion;
    MarchaAtras = v.MarchaAtras;
    Rebufo = v.Rebufo;
    OtroNivel = v.OtroNivel;
    Visible = !OtroNivel;
    // Frames of old AI laps have no aid flags: they read as clear.
    DRSAbierto = v.DRSAbierto;
    DRSDisponible = v.DRSDisponible;
    DRSActivado = v.DRSActivado;
    KersPulsado = v.KersPulsado;
    TieneKers = v.TieneKers;
    MotorRoto = v.MotorRoto;
    EnergiaKers = v.EnergiaKers;
    TemperaturaMotor = v.TemperaturaMotor;
    if (DRSAbierto) DRSVisto = true;
}

void TSpriteFantasma::Humo() {
    const OpcionesSprites& o = entorno_.Ops();
    // Runs once per decoded frame, not per call, so the amount of smoke follows the frame period
    // and not the screen's frame rate.
    if (!o.HumoOtros || entorno_.Pan().NivelAgua() >= entorno_.Fis().EstelaLluviaDesde) return;
    if (!DerrapeTraccion && !DerrapeFrenada && !DerrapeFrenada2) return;
    const double rad = Rumbo * std::numbers::pi / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    const int w = static_cast<int>(Width);
    // Puffs sit a third of the width along the heading and a quarter to each side. With Width 48
    // and Rumbo 0, traction smoke appears at x0 - 16 and braking smoke at x0 + 16, each at y0 + 12
    // or y0 - 12.
    const int a = w / 3, b = w / 4;
    const double x0 = CentroX - 2, y0 = CentroY - 2;
    if (DerrapeTraccion) {
        PuffHumo(x0 - a * c - b * s, y0 - a * s + b * c);
        PuffHumo(x0 - a * c + b * s, y0 - a * s - b * c);
    }
    if (DerrapeFrenada2) PuffHumo(x0 + a * c - b * s, y0 + a * s + b * c);
    if (DerrapeFrenada) PuffHumo(x0 + a * c + b * s, y0 + a * s - b * c);
}

void TSpriteFantasma::PuffHumo(double cx, double cy) {
    plat::ImageItem* imagen = entorno_.Imagenes ? entorno_.Imagenes->Items(ImagenHumoFantasma) : nullptr;
    if (!imagen || !Parent()) return;
    // Created under the ghost's parent, as a sibling, so the puff does not hang from the ghost
    // that made it.
    auto* h = new THumo(Parent(), entorno_);
    h->SetImage(imagen);
    h->AnimCount = imagen->PatternCount();
    h->Z = 15;
    // Drawn translucent only when other cars' smoke may fade.
    h->Alpha = entorno_.Ops().HumoTransparenteOtros ? 170 : 255;
    h->Propio = false;
    h->Edad = 0;
    const double rad = Rumbo * std::numbers::pi / 180.0;
    // One pixel per 30 ms along the heading, before the constant drift THumo subtracts: at Rumbo 0
    // the young puff moves by 0.5 and -0.5.
    h->VelX = std::cos(rad);
    h->VelY = std::sin(rad);
    // Faster ghosts leave longer-lasting smoke: speed 1280 gives a one-in-5 chance of ending per
    // step, 512 one in 2. Speed 300 rounds to 1, which never ends a puff early.
    h->Desvanecer = static_cast<int16_t>(rtl::Round(Velocidad / 256.0));
    // Centres the puff on the given point; the 2 added here cancels the 2 that Humo takes off.
    h->X = static_cast<double>(rtl::Trunc(cx) - static_cast<int>(h->Width) / 2 + 2);
    h->Y = static_cast<double>(rtl::Trunc(cy) - static_cast<int>(h->Height) / 2 + 2);
}

void TSpriteFantasma::PasosHaciaSiguiente(int periodo) {
    const size_t siguiente = static_cast<size_t>(IndiceFotograma) + 1;
    if (siguiente >= Datos.Fotogramas.size()) return;
    const TFotogramaVuelta& f = Datos.Fotogramas[siguiente];
    // Leaves the previous steps in force, so the ghost coasts on in its old direction over an
    // unusable frame.
    if (f.size() < MinimoFotograma) return;
    // Only position, speed and revolutions are read from this result, so the KERS and temperature
    // scales can be 0.
    const TEscalasFotograma escalas{Datos.VelocidadTope, entorno_.Mar().TopeRevoluciones, 0, 0, false};
    const TValoresFotograma v = DecodificarFotograma(f, escalas);
    // From X 100 to 150 over 100 ms gives 0.5 pixels per ms; slow replay passes a period of 200
    // and gets 0.25.
    PasoX = (v.X - X) / periodo;
    PasoY = (v.Y - Y) / periodo;
    if (f.size() < LongitudFotogramaAntiguo) return;
    // The cast keeps the fraction: a gain of 30 over 200 ms is 0.15 per ms, where whole-number
    // division would give 0.
    PasoVelocidad = (v.Velocidad - Velocidad) / static_cast<double>(periodo);
    PasoRevoluciones = (v.Revoluciones - Revoluciones) / static_cast<double>(periodo);
}
