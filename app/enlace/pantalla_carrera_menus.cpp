#include "app/enlace/pantalla_carrera_menus.h"

#include <memory>

#include "menus/paginas_principal.h"
#include "net/juego/sesion_red.h"
#include "platform/draw/surface.h"
#include "platform/forms/display_box.h"
#include "race/informacion/capas_carrera.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/diseno_osd.h"
#include "shell/f_server.h"
#include "lang/textos_idioma.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

namespace {

// The session (able to host or join a network game) with its painter and
// back surface: they live and die together, the painter first (it is
// attached to the session).
class SesionEnPantalla : public SesionRed {
public:
    SesionEnPantalla(TF_Principal& f, const TCircuito& circuito) : SesionRed(circuito), forma_(f) {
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
        // The boards, dashboard, clock, towers and ticker drawn with the skin.
        Informacion = RecursosDeSkin(f, AnchoVista, AltoVista);
        ConectarInformacionCarrera(*Pintor, *this, Informacion);
    }
    ~SesionEnPantalla() override { Pintor.reset(); }

    // The garage reads the circuit in play from the form.
    void CircuitoCambiado() override { forma_.CircuitoEnJuego = &CircuitoActual(); }
    void MostrarMensaje(const std::string& texto) override { ::MostrarMensaje(texto, ::Boton(1), "", ""); }
    void MostrarEspera(const std::string& texto) override { ::MostrarEspera(texto); }
    void OcultarEspera() override { ::OcultarEspera(); }
    bool SiguienteEventoConsola() override {
        if (!F_Server) return false;
        F_Server->CarreraTerminada();
        return true;
    }

    plat::Surface Superficie;
    std::unique_ptr<PintorCarrera> Pintor;
    RecursosInformacion Informacion;

private:
    TF_Principal& forma_;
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
