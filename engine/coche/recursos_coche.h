#pragma once
// What loading a car's pictures, flag, sounds and device needs from the
// menus: the skin's and options' settings as plain values, and the few
// calls only the main form can answer.
#include <string>

#include "engine/coche/ranuras_sonido.h"
#include "platform/draw/color.h"

class TCoche;

struct AjustesRecursos {
    bool VerFisica1 = false;             // [Configuracion]: bots get a green opaque shadow
    bool Alpha = false;                  // bcb_alpha
    bool HumoTransparente = false;       // bcb_humo_transparente (local cars)
    bool HumoTransparenteOtros = false;  // bcb_humo_transparente_otros (other cars)
    plat::Color ColorSombra = 0;         // the skin's shadow colour
    int AlphaSombra = 64;                // skin [Sombra] Alpha
    int DesplazamientoSombra = 2;        // skin [Sombra] Desplazamiento
    int AlphaLluvia = 70;                // [Pantalla] AlphaLluvia
    int AlphaFantasma = 100;             // [Pantalla] AlphaFantasma
    VolumenesSonido Volumenes;
    std::string MotorRemotos = "MotorRemotos.wav";  // [Sonidos] MotorRemotos
};

class ServiciosRecursos {
public:
    virtual ~ServiciosRecursos() = default;
    AjustesRecursos Ajustes;
    // The race screen page is showing: no file is read then.
    virtual bool PaginaCarrera() const { return false; }
    // Reads the profile of a local car.
    virtual bool CargarPerfil(TCoche& coche) { return (void)coche, true; }
    // Position of a country code in the flag list; -1 when absent.
    virtual int IndiceBandera(const std::string& pais) const { return (void)pais, -1; }
    // Asks the owner of a remote car for its picture (control message 114
    // with the car number: to the car's slot when hosting, else to the host).
    virtual void PedirImagen(TCoche& coche) { (void)coche; }
    // Enters the car in the replay being recorded.
    virtual void AnotarJugador(TCoche& coche) { (void)coche; }
    // Ends the program with the text (a sound file without its default).
    virtual void SalirConError(const std::string& texto) { (void)texto; }
    // The language text m97.
    virtual std::string TextoFicheroNoEncontrado() const { return "No se encuentra el fichero"; }
};

// The local driver's device from the profile's switches, and the driving
// keys bound to its input states.
void PrepararDispositivo(TCoche& coche);
// A local driver's car reads the keyboard, mouse and joystick through a
// reader of its own (nothing for a bot, a remote car or one already given a
// reader): without it its keys never reach it.
void DarLectorPropio(TCoche& coche);
