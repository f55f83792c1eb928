#pragma once
// The menu pictures of a skin: page backgrounds, the work pictures that
// pages and dialogs copy (slider ruler and thumb, switch glyphs, padlock,
// grid-role icons, with grey copies for disabled controls), the
// three-frame button strips and the pictures of the pages' controls.
// Controls are found by name on the forms given; those that do not exist
// yet are skipped, the pictures stay here for them.
#include "platform/draw/picture_budget.h"
#include <map>
#include <string>
#include <vector>

#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/draw/surface.h"
#include "platform/forms/canvas.h"

namespace plat {
class TComponent;
class TTrackBar;
}

// Every picture key the menu loader reads: section, key, default.
std::vector<std::vector<std::string>> ClavesGraficosMenu();

// Frame a (1-based) of the b equal frames side by side in the picture.
plat::Surface FotogramaDeTira(const plat::Surface& tira, int a, int b);

class TBitCheckBox;

// A switch glyph as the box draws it: the picture while enabled, beside its
// grey copy for while disabled.
plat::TPicture GlifoConGris(const plat::Surface& s);

class TGraficosMenu {
public:
    explicit TGraficosMenu(const plat::BaseFolder& base) : base_(base) {}

    plat::TPicture ImagenBarra, ImagenBarraGris, ImagenBoton, ImagenBotonGris;
    plat::TPicture ImagenActivo, ImagenActivoGris, ImagenInactivo, ImagenInactivoGris;
    plat::TPicture ImagenCandado, ImagenCandadoGris;
    plat::TPicture ImagenLocal, ImagenRemoto, ImagenBot, ImagenServidor, ImagenReserva, ImagenMaster;
    // Whole pictures by the name of the control they belong to
    // ("i_FondoMenu", "i_meteo" ...), for pages made after the load.
    std::map<std::string, plat::TPicture> Imagenes;
    // Button strips by section and key ("Opciones/BotonIzquierda"):
    // normal, hover and pressed frames.
    std::map<std::string, std::vector<plat::TPicture>> Tiras;

    // Where the controls are looked up: the main form and its dialogs.
    std::vector<plat::TComponent*> Formas;
    bool ServidorDedicado = false;
    int NumeroSkins = 1;

    // False with the picture's file name when one cannot be loaded.
    bool Cargar(const plat::IniFile& skin, std::string& fichero);
    // A switch made after the load takes the skin's glyphs: the picture
    // while enabled beside its grey copy for while disabled. Nothing before
    // a load.
    void PonerGlifos(TBitCheckBox& casilla) const;
    // A slider made after the load takes the skin's ruler and thumb, with
    // their grey copies for while disabled (no thumb at all there when asked).
    void PonerDeslizador(plat::TTrackBar& deslizador, bool sinPulgarDeshabilitado = false) const;
    // The controls a form made after the load (a page built when first
    // shown) take the pictures loaded for their names: arrow strips, whole
    // pictures, switch glyphs and sliders.
    void Vestir(plat::TComponent& forma) const;

private:
    bool Leer(const plat::IniFile& skin, const char* seccion, const char* clave, const char* defecto,
              plat::Surface& imagen, std::string& fichero) const;
    const plat::BaseFolder& base_;
    // What the skin's menu pictures take together, from each load's start.
    mutable plat::PictureBudget presupuesto_ = plat::SkinBudget();
    plat::TPicture glifoActivo_, glifoInactivo_;
};
