#pragma once
// What the weekend's circuit and its sprites are given in the running
// program: the circuit's services (messages, the wait box, its furniture
// made in the session's sprite engine, the hourglass, the race page, the
// reference ghost's car picture) and the display options the cars' effects
// and the ghosts read, taken from the main form's switches.
#include <filesystem>
#include <string_view>

#include "engine/sprites/mobiliario_carga.h"
#include "platform/sprites/image_list.h"

class TF_Principal;
class SesionPrincipal;
struct OpcionesCarrera;
struct OpcionesSprites;

class ServiciosCircuitoPrograma : public TServiciosMuebles {
public:
    ServiciosCircuitoPrograma(TF_Principal& principal, SesionPrincipal& sesion);
    // The marshals take their pictures from the main image list.
    void CargarMuebles(TCircuito& circuito, plat::IniFile& info) override;
    void MostrarMensaje(std::string_view clave, std::string_view porDefecto, std::string_view detalle) override;
    void OcultarEspera() override;
    // The session holds the circuit and minimap pictures itself and drops
    // them with the circuit: nothing of the main image list to release.
    void LiberarImagenesCircuito() override {}
    void CursorEspera(bool espera) override;
    bool PaginaCarreraVisible() override;
    bool PonerImagenFantasma(const std::filesystem::path& ruta, int& ancho, int& alto) override;

private:
    TF_Principal& f_;
    SesionPrincipal& s_;
    // The pictures of the circuit's objects and extra lights.
    plat::ImageList imagenesMuebles_;
};

// The switches of the options page that the cars' marks, shadows, sounds
// and smoke and the ghosts read, as the race screen is entered.
void TomarOpcionesEfectos(const TF_Principal& principal, OpcionesCarrera& carrera, OpcionesSprites& sprites);
// The form's display settings (which the hot keys and the options page
// change) for the frame about to be drawn: the head-up display, its speed
// and map parts, the frame counter, the message frame's translucency, the
// pings in the name tags, the ghosts' frame spacing.
void TomarAjustesPantalla(const TF_Principal& principal, SesionPrincipal& sesion);
