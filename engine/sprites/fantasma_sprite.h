#pragma once
// A ghost car: a translucent car picture that drives a recorded lap again by
// its lap frames (the circuit's reference ghost, or the slow replay of a
// record lap). It decodes one frame per frame period, moves in straight
// lines between frames, puffs smoke from the recorded skid flags and ends
// itself after the last frame. It takes no part in collisions or timing.
#include <array>
#include <cstdint>

#include "engine/vueltas/datos_fantasma.h"
#include "engine/sprites/entorno_sprites.h"
#include "platform/sprites/sprite.h"

// Position of the smoke picture in the main image list.
inline constexpr int ImagenHumoFantasma = 5;

class TSpriteFantasma : public plat::ImageSprite {
public:
    TSpriteFantasma(plat::Sprite* padre, const EntornoSprites& entorno)
        : plat::ImageSprite(padre), entorno_(entorno) {}
    void Mover(int lag);

    double CentroX = 0, CentroY = 0;  // position + MitadImagen
    int16_t MitadImagen = 0;
    int32_t IndiceFotograma = 0;      // the frame decoded last
    int32_t IDCoche = 0;
    double PasoX = 0, PasoY = 0;      // pixels per ms towards the next frame
    double PasoVelocidad = 0, PasoRevoluciones = 0;
    bool SeguidoPorCamara = false;
    TDatosFantasma Datos;             // the lap; Datos.Transcurrido is the playback clock
    int16_t Rumbo = 0;                // whole degrees
    int16_t RumboDibujo = 0;          // degrees of the heading index, for drawing
    int16_t Direccion = 0;
    int32_t Velocidad = 0;
    int16_t Acelerador = 0, Freno = 0, GiroDerecha = 0, GiroIzquierda = 0;
    bool BanderaAzul = false, DriveThrough = false, EnApuros = false, DerrapeTraccion = false;
    bool MarchaAtras = false, Rebufo = false, OtroNivel = false;
    bool DerrapeFrenada = false, DerrapeFrenada2 = false;
    int16_t Revoluciones = 0;
    char Marcha = 'N';
    int16_t Gasolina = 0;
    std::array<int16_t, 4> Desgaste{};
    bool CamaraLenta = false;         // slow replay: double period, a mark under the car
    bool DRSAbierto = false, DRSDisponible = false, DRSActivado = false;
    bool KersPulsado = false, TieneKers = false, MotorRoto = false;
    bool DRSVisto = false;            // DRS has been open at some frame
    int32_t EnergiaKers = 0;
    int32_t TemperaturaMotor = 0;

    // The frame period in ms: the lap's precision, doubled in slow replay.
    int Periodo() const { return CamaraLenta ? Datos.Precision * 2 : Datos.Precision; }

protected:
    void DoMove(int lag) override { Mover(lag); }

private:
    void Terminar();
    void Decodificar(const TFotogramaVuelta& f);
    void Humo();
    void PuffHumo(double cx, double cy);
    void PasosHaciaSiguiente(int periodo);

    const EntornoSprites& entorno_;
};
