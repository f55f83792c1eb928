#include "app/enlace/pantalla_carrera_menus.h"

#include <memory>

#include "menus/paginas_principal.h"
#include "platform/draw/surface.h"
#include "platform/forms/display_box.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/diseno_osd.h"
#include "shell/principal.h"

namespace {

// The session with its painter and back surface: they live and die together,
// the painter first (it is attached to the session).
class SesionEnPantalla : public SesionPrincipal {
public:
    SesionEnPantalla(TF_Principal& f, const TCircuito& circuito) : SesionPrincipal(circuito) {
        AnchoVista = f.ClientWidth() > 0 ? f.ClientWidth() : 1024;
        AltoVista = f.ClientHeight() > 0 ? f.ClientHeight() : 768;
        Superficie = plat::Surface(AnchoVista, AltoVista, 32);
        Pintor = std::make_unique<PintorCarrera>(*this, f.DXImageList,
                                                 f.GraficosCarrera ? &f.GraficosCarrera->Fuentes : nullptr);
        Pintor->Destino = &Superficie;
        plat::TDisplayBox* caja = f.DXDrawControl;
        Pintor->Voltear = [caja, this] {
            if (caja) caja->Present(Superficie);
        };
    }
    ~SesionEnPantalla() override { Pintor.reset(); }

    plat::Surface Superficie;
    std::unique_ptr<PintorCarrera> Pintor;
};

}  // namespace

void EnlazarPantallaCarrera(TF_Principal& f) {
    FabricaSesion = [](TF_Principal& forma) -> std::shared_ptr<SesionPrincipal> {
        return std::make_shared<SesionEnPantalla>(forma, *forma.CircuitoActual);
    };
    // The race surface fills the race page.
    if (plat::TDisplayBox* caja = f.DXDrawControl; caja && f.ts_pista) {
        caja->SetParent(f.ts_pista);
        caja->SetBounds(0, 0, f.ClientWidth(), f.ClientHeight());
        caja->SetVisible(true);
    }
}

void PrepararDisenoCarrera(TF_Principal& f) {
    if (!f.SesionJuego) return;
    SesionPrincipal& s = *f.SesionJuego;
    SuperficieOSD sup;
    sup.Ancho = s.AnchoVista, sup.Alto = s.AltoVista;
    sup.EscalaX = s.AnchoVista / 1024.0, sup.EscalaY = s.AltoVista / 768.0;
    sup.AnchoMapa = s.Mapa.Width(), sup.AltoMapa = s.Mapa.Height();
    DisenoOSD d;
    if (f.Skin && f.Skin->IniSkin) LeerDisenoOSD(*f.Skin->IniSkin, sup, d);
    s.Pantalla.Diseno.MapaX = d.Mapa.X, s.Pantalla.Diseno.MapaY = d.Mapa.Y;
    s.Pantalla.Diseno.LogoX = d.LogoX, s.Pantalla.Diseno.LogoY = d.LogoY;
}
