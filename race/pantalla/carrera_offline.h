#pragma once
// An offline race weekend of bots on a circuit of the base folder, drawn on
// the race screen with the main form's skin pictures and fonts: what the
// "-CARRERA" switch shows and what the capture program photographs.
#include <memory>
#include <string>

#include "platform/draw/surface.h"
#include "platform/sprites/image_list.h"
#include "race/informacion/recursos_informacion.h"

class TF_Principal;
class SesionPrincipal;
class PintorCarrera;

struct AjustesCarreraOffline {
    std::string Circuito = "Brakkonring";
    int Bots = 20;
    int Vueltas = 5;
    int ValorMeteo = 10;     // the forecast starts here
    int CambiosLluvia = 0;   // and moves this much (0..100)
    int Ancho = 1024, Alto = 768;
};

class CarreraOffline {
public:
    explicit CarreraOffline(TF_Principal& principal);
    ~CarreraOffline();
    CarreraOffline(const CarreraOffline&) = delete;
    CarreraOffline& operator=(const CarreraOffline&) = delete;

    // Loads the circuit with the bots, starts the race session (the grid
    // time runs) and enters the race screen as a spectator. False with the
    // reason in `error` when the circuit cannot be loaded.
    bool Preparar(const AjustesCarreraOffline& ajustes, std::string& error);
    // The camera on the car, as the player's cycling key would leave it.
    void Seguir(class TCoche* coche);
    // The race on the main form: its display box over the whole form shows
    // each frame, and the form's frame timer ticks the session.
    void Mostrar();
    // A race that never goes back to the menus lets their whole pictures
    // (the pages' backgrounds) go, and hands the memory back.
    void SoltarMenus();

    std::shared_ptr<SesionPrincipal> Sesion;
    std::unique_ptr<PintorCarrera> Pintor;
    // The race screen's back surface.
    plat::Surface Pantalla;
    // The last frame drawn: the back surface, or the screen where the
    // display box showed it in place.
    const plat::Surface& Fotograma() const;
    // What the information layers draw with (the form's skin).
    RecursosInformacion Informacion;

private:
    TF_Principal& principal_;
    plat::ImageList coches_;
};
