#include "race/informacion/informacion_carrera.h"

#include "engine/coche/coche.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/textos.h"
#include "platform/core/clock.h"
#include "platform/core/rtl.h"
#include "race/informacion/panel_tv.h"
#include "race/informacion/salpicadero.h"
#include "race/informacion/textos_diferencia.h"
#include "race/informacion/torres.h"
#include "race/sesion/sesion_principal.h"

namespace {

constexpr int kCicloPanel = 8000;

SesionPaneles Paneles(const SesionPrincipal& s) {
    SesionPaneles p;
    p.TipoSesion = s.TipoSesion;
    p.TiempoRestante = s.TiempoRestante;
    p.InicioCarrera = s.InicioCarrera;
    p.VueltasPractica = s.VueltasPractica;
    p.VueltasClasificacion = s.VueltasClasificacion;
    p.VueltasCarrera = s.VueltasCarrera;
    p.BanderaAmarillaEnPista = s.AmarillaEnPista;
    p.VueltaRapidaSesion = s.VueltaRapidaSesion.TiempoVuelta;
    p.Coches = &s.ListaCoches;
    p.Camara = s.SpriteCamara;
    if (p.Camara) {
        p.TextoTiempoParcial = s.Pantalla.TextoRelojCamara;
        p.TextoDiferenciaParcial = s.Pantalla.TextoDiferenciaCamara;
        p.VueltaParcialInvalida = p.Camara->VueltaInvalida;
    }
    return p;
}

}  // namespace

void DibujarInformacionCarrera(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r, int lag) {
    const PantallaCarrera& pan = sesion.Pantalla;
    const SesionPaneles p = Paneles(sesion);
    SesionSalpicadero ss;
    ss.TipoSesion = sesion.TipoSesion;
    ss.ValorMeteo = sesion.ValorMeteo;
    ss.HayDRS = sesion.HayDRS;
    const ValoresSalpicadero v = ValoresCoche(sesion.SpriteCamara, r, ss);
    EstadoPaneles& e = sesion.Paneles;
    // Each layer on its own: a failing one leaves the others drawn.
    auto capa = [](auto&& f) {
        try {
            f();
        } catch (...) {
        }
    };
    if (!pan.VerOSD) {
        capa([&] { DibujarCompacto(s, r, p); });
        capa([&] { DibujarKersCompacto(s, r, v); });
        return;
    }
    if (pan.MostrarPanelRev) capa([&] { DibujarSalpicadero(s, r, v, e, lag); });
    if (e.SiguiendoFantasma && pan.PanelTV.Tipo == PanelNinguno && sesion.TipoSesion != 5)
        sesion.Pantalla.PanelTV.Tipo = PanelTelemetriaFantasma;
    if (pan.MostrarPanelTV)
        capa([&] {
            DibujarPanelTV(s, r, sesion.Pantalla.PanelTV, e, sesion.Pantalla.RectanguloPanelTV, lag, sesion.TipoSesion);
        });
    if (pan.MostrarPanelVueltas) capa([&] { DibujarReloj(s, r, p); });
    if (sesion.TipoSesion == 4 || sesion.TipoSesion == 5) {
        if (pan.MostrarPanelPos)
            capa([&] {
                DibujarTorreCarrera(s, r, p, pan.PanelTV, e);
                DibujarTeletipo(s, r, p, pan.PanelTV, e);
                DibujarCajaVuelta(s, r, p);
            });
    } else if (pan.MostrarPanelPole) {
        capa([&] { DibujarTorreTiempos(s, r, p, e, plat::Now()); });
    }
}

void AvanzarRelojesInformacion(SesionPrincipal& sesion, int lag) {
    EstadoPaneles& e = sesion.Paneles;
    AvanzarPanelTV(sesion.Pantalla.PanelTV, e, lag);
    const int ciclo = CicloTeletipo(static_cast<int>(sesion.ListaCoches.size()));
    e.RelojTeletipo = ciclo > 0 ? (e.RelojTeletipo + lag) % ciclo : 0;
    e.CicloPanel = (e.CicloPanel + lag) % kCicloPanel;
}

// ---- The session's fillers ----

void SesionPrincipal::MostrarPanelPiloto(TCoche& coche) { MostrarRadio(Paneles, coche); }

void SesionPrincipal::MostrarComparacion(int indice) {
    SesionTextos t;
    t.TipoSesion = TipoSesion;
    t.InicioCarrera = InicioCarrera;
    t.VueltasPractica = VueltasPractica;
    t.VueltasClasificacion = VueltasClasificacion;
    t.VueltasCarrera = VueltasCarrera;
    t.Coches = &ListaCoches;
    ::MostrarComparacion(Pantalla.PanelTV, t, indice);
}

void SesionPrincipal::MostrarControlCarrera(int tipo, int idCoche, bool difundir) {
    if (difundir && Red)
        Red->Enviar(0, std::string{CodificarByte(15), CodificarByte(static_cast<int16_t>(idCoche)),
                                   CodificarByte(static_cast<int16_t>(tipo))},
                    false);
    const TCoche* coche = idCoche > 0 && idCoche < static_cast<int>(CochesPorID.size())
                              ? CochesPorID[static_cast<size_t>(idCoche)]
                              : nullptr;
    ::MostrarControlCarrera(Pantalla.PanelTV, tipo, coche, [this](const std::string& k) { return Texto(k); });
}

void SesionPrincipal::MostrarNombresPilotos(int restar) {
    if (EsServidorDedicado || Opciones.Minimizado) return;
    const bool armadas = Pantalla.NombresMostrados || Pantalla.NombresFijos;
    for (TCoche* c : ListaCoches) {
        if (!c->Visible) continue;
        c->TextoEtiqueta = c->Nombre;
        if (Red && Red->Activo() && Red->EsServidor() && Pantalla.VerPing && !c->Local) {
            const int ping = Red->PingEquipo(c->IDEquipo);
            c->TextoEtiqueta += ping < 1 ? std::string("/Ping=?") : "/Ping=" + std::to_string(ping);
        }
        c->TiempoEtiqueta = armadas ? Opciones.TiempoMarcadorVisible : Opciones.TiempoMarcadorVisible - restar;
        TMarcador m;
        m.Texto = c->TextoEtiqueta;
        m.X = static_cast<int16_t>(rtl::Round(c->X) - 12);
        m.Y = static_cast<int16_t>(rtl::Round(c->Y) - 15);
        m.Color = 0x00FFFF;  // aqua, 0xRRGGBB
        m.Tamanyo = 8;
        m.Fuente = "VERDANA";
        Marcas.ListaMarcadores.push_back(m);
    }
    if (armadas) Pantalla.NombresFijos = !Pantalla.NombresFijos;
    Pantalla.NombresMostrados = true;
}
