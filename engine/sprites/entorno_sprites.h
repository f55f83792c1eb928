#pragma once
// What the effect, ghost and furniture sprites read outside themselves: the
// main form's switches, the physics settings, the sprite the camera follows
// and the random generator. The race screen fills it and keeps it alive as
// long as its sprites; tests fill it by hand.
#include <cstdint>

#include "engine/coche/constantes_fisica.h"
#include "platform/core/rtl.h"
#include "platform/core/hook_list.h"

namespace plat {
class ImageList;
class Sprite;
}  // namespace plat

// The switches of the main form that these sprites read (live values).
struct OpcionesSprites {
    bool Alpha = true;                  // translucent drawing allowed
    bool HumoTransparente = true;       // the player's own smoke fades
    bool HumoTransparenteOtros = true;  // other cars' smoke fades
    bool HumoOtros = true;              // other cars (and ghosts) make smoke
    bool Humo = true;                   // the player's own car makes smoke
    bool Animaciones = true;            // animated circuit furniture
    bool UsarMeteorologia = false;      // the weather option: wet pictures too
    int AlphaFantasma = 100;            // [Pantalla] opacity of a ghost car
};

// The sprite the camera follows, as these sprites see it.
struct EstadoCamara {
    double X = 0, Y = 0;            // top-left corner, track pixels
    double Ancho = 0, Alto = 0;
    int Z = 0;
    // What kind of sprite it is.
    bool EsCoche = false;
    bool EsFantasmaRepeticion = false;  // a ghost replaying a record lap
    // A car's flags, which the marshals' flags and the boards show.
    bool EnApuros = false;
    bool AmarillaDelante = false;
    bool BanderaAzul = false, BanderaAzulOtro = false;
    int DriveThrough = 0;
    int Vueltas = 0;
    int TramoActual = 0;
    int TiempoTrasAmarilla = 0;
    bool PasoPorBoxes = false;
};

class CamaraSprites {
public:
    virtual ~CamaraSprites() = default;
    // Fills `estado` with the followed sprite as it stands now; false when
    // there is none or it is marked dead.
    virtual bool Leer(EstadoCamara& estado) const = 0;
};

// The camera of a test or of a screen without one: a fixed state.
class CamaraFija : public CamaraSprites {
public:
    bool Leer(EstadoCamara& estado) const override {
        if (!Hay) return false;
        estado = Estado;
        return true;
    }
    bool Hay = false;
    EstadoCamara Estado;
};

// The race screen's services that these sprites call; the defaults do nothing.
class PantallaSprites {
public:
    virtual ~PantallaSprites() = default;
    // The camera moves on to another car (1: the next one).
    virtual void CambiarCocheCamara(int paso) { (void)paso; }
    // The camera centres on the sprite.
    virtual void CentrarCamara(const plat::Sprite& sprite) { (void)sprite; }
    // The ghost of car `idCoche` has ended: that car, when it still exists,
    // may make another.
    virtual void FantasmaTerminado(int idCoche) { (void)idCoche; }
    // A flag mark of the kind at a track point, for the next paint.
    virtual void AnotarBandera(int tipo, int x, int y) {
        (void)tipo;
        (void)x;
        (void)y;
    }
    // The water level of the track.
    virtual int NivelAgua() const { return 0; }
};

// The race session values the marshals read.
struct SesionSprites {
    int TipoSesion = 0;      // 4 race, 5 finished
    int VueltasCarrera = 0;
};

struct EntornoSprites {
    const OpcionesSprites* Opciones = nullptr;
    const ConstantesFisica* Fisica = nullptr;
    const CamaraSprites* Camara = nullptr;  // none: no camera sprite
    const SesionSprites* Sesion = nullptr;
    const ValoresMarchas* Marchas = nullptr;
    PantallaSprites* Pantalla = nullptr;    // none: nothing is called
    plat::ImageList* Imagenes = nullptr;    // the main image list
    rtl::Generator* Azar = nullptr;         // none: the program's generator
    // The race screen's drawing surface.
    int AnchoPantalla = 1024, AltoPantalla = 768;

    const OpcionesSprites& Ops() const {
        static const OpcionesSprites porDefecto;
        return Opciones ? *Opciones : porDefecto;
    }
    const ConstantesFisica& Fis() const {
        static const ConstantesFisica porDefecto;
        return Fisica ? *Fisica : porDefecto;
    }
    const ValoresMarchas& Mar() const {
        static const ValoresMarchas porDefecto;
        return Marchas ? *Marchas : porDefecto;
    }
    PantallaSprites& Pan() const {
        static PantallaSprites ninguna;
        return Pantalla ? *Pantalla : ninguna;
    }
    bool LeerCamara(EstadoCamara& estado) const { return Camara && Camara->Leer(estado); }
    int32_t Random(int32_t n) const { return Azar ? Azar->Random(n) : rtl::Random(n); }
};

#define GANCHOS_ENTORNO_SPRITES(X) \
    X(Opciones) \
    X(Fisica) \
    X(Camara) \
    X(Sesion) \
    X(Marchas) \
    X(Pantalla) \
    X(Imagenes) \
    X(Azar)
HOOK_LIST_OF(EntornoSprites, GANCHOS_ENTORNO_SPRITES);
