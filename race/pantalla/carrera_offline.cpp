#include "race/pantalla/carrera_offline.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/forms/display_box.h"
#include "race/informacion/capas_carrera.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/diseno_osd.h"
#include "shell/graficos_menu.h"
#include "shell/principal.h"

namespace {

// The session starts on the form's circuit (empty after the start-up), as
// the race page's does, until the chosen one is loaded; with none, on an
// empty one of its own (an empty circuit holds its whole grid, 4 MB).
const TCircuito& CircuitoInicial(TF_Principal& principal) {
    if (principal.CircuitoActual) return *principal.CircuitoActual;
    static const TCircuito vacio;
    return vacio;
}

}  // namespace

CarreraOffline::CarreraOffline(TF_Principal& principal)
    : Sesion(std::make_shared<SesionPrincipal>(CircuitoInicial(principal))), principal_(principal) {}

CarreraOffline::~CarreraOffline() {
    Pintor.reset();
    Sesion.reset();
}

void CarreraOffline::Seguir(TCoche* coche) {
    if (!coche) return;
    for (TCoche* o : Sesion->ListaCoches) o->Seguido = false;
    coche->Seguido = true;
    Sesion->SpriteCamara = coche;
    Sesion->CentrarCamara(*coche);
}

const plat::Surface& CarreraOffline::Fotograma() const {
    const plat::Surface* d = Pintor ? Pintor->Dibujado() : nullptr;
    return d ? *d : Pantalla;
}

void CarreraOffline::SoltarMenus() {
    TF_Principal& p = principal_;
    if (p.GraficosMenu) {
        for (auto& [nombre, imagen] : p.GraficosMenu->Imagenes) {
            if (auto* control = p.Find<plat::TImage>(nombre)) control->Picture().Clear();
            imagen.Clear();
        }
        p.GraficosMenu->Imagenes.clear();
    }
#if defined(__GLIBC__)
    // Freed pictures in the middle of the heap stay resident until handed back.
    malloc_trim(0);
#endif
}

void CarreraOffline::Mostrar() {
    TF_Principal& p = principal_;
    // The race page, never the intro: while the intro shows nothing else
    // ticks, and the race would wait under it for its whole scroll.
    if (p.PageControl && p.ts_pista) p.PageControl->SetActivePage(p.ts_pista);
    plat::TDisplayBox* caja = p.DXDrawControl;
    if (caja && Pintor) {
        caja->SetParent(&p);
        caja->SetBounds(0, 0, p.ClientWidth(), p.ClientHeight());
        caja->SetVisible(true);
        caja->BringToFront();
        Pintor->Voltear = [caja, this] { caja->Present(Pantalla); };
        Pintor->Lienzo = [caja](plat::Surface& trasera) -> plat::Surface& { return caja->FrameTarget(trasera); };
    }
    p.SesionJuego = Sesion;
    p.ConectarTickSesion();
}

bool CarreraOffline::Preparar(const AjustesCarreraOffline& a, std::string& error) {
    SesionPrincipal& s = *Sesion;
    s.EntornoCircuito.Base = plat::Base();
    s.ListaCircuitos = {a.Circuito};
    s.CircuitoElegido = 0;
    s.UsarMeteorologia = principal_.UsarMeteorologia;
    s.Opciones.Sonidos = false;
    s.TiempoPractica = 20;
    s.TiempoCarrera = 2;
    s.VueltasCarrera = a.Vueltas;
    s.EsperaInicioSesion = false;
    s.AnchoVista = a.Ancho;
    s.AltoVista = a.Alto;
    // The bots wear the catalogue's car pictures in turn.
    s.Entorno.Imagenes = &coches_;
    std::vector<plat::Surface> dibujos;
    for (const std::string& f : principal_.ListaImagenesCoches) {
        if (dibujos.size() >= 8) break;
        if (auto ruta = plat::Base().PathForBareName("Coches", f)) {
            plat::Surface d = plat::LoadPicture(ruta->string());
            if (!d.Empty()) dibujos.push_back(std::move(d));
        }
    }
    for (int i = 1; i <= a.Bots + 1 && !dibujos.empty(); ++i)
        coches_.Add(NombreImagen("c", i)).SetPicture(dibujos[static_cast<size_t>(i) % dibujos.size()].Clone());
    // The bots of the base's first roster by name (the towers show them),
    // numbered when the roster is short or missing.
    std::vector<std::string> plantilla;
    for (const std::string& carpeta : plat::Base().ListFolders("Bots")) {
        for (const std::string& f : plat::Base().ListFiles("Bots/" + carpeta, "*.ini"))
            plantilla.push_back(f.substr(0, f.size() - 4));
        if (!plantilla.empty()) break;
    }
    for (int i = 1; i <= a.Bots; ++i) {
        char nombre[16];
        std::snprintf(nombre, sizeof nombre, "BOT%02d", i);
        s.AgregarBot(static_cast<size_t>(i) <= plantilla.size() ? plantilla[static_cast<size_t>(i) - 1] : nombre);
    }
    if (!s.CargarCircuitoSeleccionado(error) || s.CircuitoActual().Directorio.empty()) {
        if (error.empty()) error = a.Circuito;
        return false;
    }
    s.ValorMeteo = a.ValorMeteo;
    s.CambiosLluvia = a.CambiosLluvia;
    // The head-up layout of the skin at this size: the minimap and the logo.
    SuperficieOSD sup;
    sup.Ancho = a.Ancho, sup.Alto = a.Alto, sup.EscalaX = a.Ancho / 1024.0, sup.EscalaY = a.Alto / 768.0;
    sup.AnchoMapa = s.Mapa.Width(), sup.AltoMapa = s.Mapa.Height();
    DisenoOSD d;
    if (principal_.Skin && principal_.Skin->IniSkin) LeerDisenoOSD(*principal_.Skin->IniSkin, sup, d);
    s.Pantalla.Diseno.MapaX = d.Mapa.X, s.Pantalla.Diseno.MapaY = d.Mapa.Y;
    s.Pantalla.Diseno.LogoX = d.LogoX, s.Pantalla.Diseno.LogoY = d.LogoY;
    // At the screen's depth: then the frame is drawn in place on the screen.
    Pantalla = plat::Surface(a.Ancho, a.Alto, plat::TDisplayBox::FrameBpp());
    Pintor = std::make_unique<PintorCarrera>(s, principal_.DXImageList,
                                             principal_.GraficosCarrera ? &principal_.GraficosCarrera->Fuentes : nullptr);
    Pintor->Destino = &Pantalla;
    Informacion = RecursosDeSkin(principal_, a.Ancho, a.Alto);
    ConectarInformacionCarrera(*Pintor, s, Informacion);
    s.sb_CarreraClick();
    s.EntrarEnPista(false);
    return true;
}
