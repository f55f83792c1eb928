/*
 * Feeds the race screen's panels from the session: small value structs are copied out of it for a
 * drawing, and the actual painting is left to the panel functions. The layers can be run one by
 * one by the painter or together through DibujarInformacionCarrera. Board contents and clocks live
 * in the session's Pantalla and Paneles, where the fillers at the end write and the layers read.
 * Time moves in AvanzarRelojesInformacion, apart from the lag handed to the dashboard and TV
 * drawing.
 */
#include "race/informacion/informacion_carrera.h"

#include "engine/coche/coche.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/textos.h"
#include "platform/core/clock.h"
#include "platform/core/rtl.h"
#include "race/informacion/copias_depuracion.h"
#include "race/informacion/panel_tv.h"
#include "race/informacion/salpicadero.h"
#include "race/informacion/textos_diferencia.h"
#include "race/informacion/torres.h"
#include "race/sesion/sesion_principal.h"

namespace {

constexpr int kCicloPanel = 8000;

}  // namespace

// Takes a fresh picture of the session for one drawing. The car list is pointed to rather than
// copied, so the result must not outlive the session or be kept across frames.
SesionPaneles PanelesDe(const SesionPrincipal& s) {
    SesionPaneles p;
    p.TipoSesion = s.TipoSesion;
    p.TiempoRestante = s.TiempoRestante;
    p.InicioCarrera = s.InicioCarrera;
    p.VueltasPractica = s.VueltasPractica;
    p.VueltasClasificacion = s.VueltasClasificacion;
    p.VueltasCarrera = s.VueltasCarrera;
    p.BanderaAmarillaEnPista = s.AmarillaEnPista;
    p.Gasolina = s.Opciones.Gasolina;
    p.Ruedas = s.Opciones.Ruedas;
    p.VueltaRapidaSesion = s.VueltaRapidaSesion.TiempoVuelta;
    p.Coches = &s.ListaCoches;
    p.Camara = s.SpriteCamara;
    // Without a followed car the partial time and gap keep their defaults, whatever text the
    // screen still holds from an earlier car.
    if (p.Camara) {
        p.TextoTiempoParcial = s.Pantalla.TextoRelojCamara;
        p.TextoDiferenciaParcial = s.Pantalla.TextoDiferenciaCamara;
        p.VueltaParcialInvalida = p.Camara->VueltaInvalida;
    }
    return p;
}

namespace {

ValoresSalpicadero Valores(const SesionPrincipal& sesion, const RecursosInformacion& r) {
    SesionSalpicadero ss;
    ss.TipoSesion = sesion.TipoSesion;
    ss.ValorMeteo = sesion.ValorMeteo;
    ss.HayDRS = sesion.HayDRS;
    ss.Gasolina = sesion.Opciones.Gasolina;
    ss.Simulacion = sesion.Opciones.Simulacion;
    return ValoresCoche(sesion.SpriteCamara, r, ss);
}

// Each layer on its own: a failing one leaves the others drawn.
template <class F>
void Capa(F&& f) {
    // The exception is swallowed without a report, and whatever f drew before it stays on the
    // surface. Work done before calling Capa, such as gathering values, is not covered.
    try {
        f();
    } catch (...) {
    }
}

}  // namespace

void DibujarCapaSalpicadero(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r, int lag) {
    const ValoresSalpicadero v = Valores(sesion, r);
    Capa([&] { DibujarSalpicadero(s, r, v, sesion.Paneles, lag); });
}

void DibujarCapaAreaTV(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r, int lag) {
    // The ghost's board takes the place only when no other board is up, so it never pushes one
    // out, and it stays away in session type 5.
    if (sesion.Paneles.SiguiendoFantasma && sesion.Pantalla.PanelTV.Tipo == PanelNinguno && sesion.TipoSesion != 5)
        sesion.Pantalla.PanelTV.Tipo = PanelTelemetriaFantasma;
    // The ghost's board reads the ghost's frame anew each time it is drawn.
    if (sesion.Pantalla.PanelTV.Tipo == PanelTelemetriaFantasma) sesion.Pantalla.PanelTV.Lineas = sesion.LineasTelemetriaFantasma();
    Capa([&] {
        DibujarPanelTV(s, r, sesion.Pantalla.PanelTV, sesion.Paneles, sesion.Pantalla.RectanguloPanelTV, lag,
                       sesion.TipoSesion);
    });
}

void DibujarCapaReloj(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r) {
    const SesionPaneles p = PanelesDe(sesion);
    Capa([&] { DibujarReloj(s, r, p); });
}

void DibujarCapaTorreCarrera(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r) {
    const SesionPaneles p = PanelesDe(sesion);
    // These three share one guard, so a failure in the tower also skips the ticker and the lap box
    // for this frame.
    Capa([&] {
        DibujarTorreCarrera(s, r, p, sesion.Pantalla.PanelTV, sesion.Paneles);
        DibujarTeletipo(s, r, p, sesion.Pantalla.PanelTV, sesion.Paneles);
        DibujarCajaVuelta(s, r, p);
    });
}

void DibujarCapaTorreTiempos(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r) {
    const SesionPaneles p = PanelesDe(sesion);
    Capa([&] { DibujarTorreTiempos(s, r, p, sesion.Paneles, plat::Now()); });
}

void DibujarCapaCompacta(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r) {
    const SesionPaneles p = PanelesDe(sesion);
    const ValoresSalpicadero v = Valores(sesion, r);
    // Separate guards let the KERS display appear even when the compact panel fails.
    Capa([&] { DibujarCompacto(s, r, p); });
    Capa([&] { DibujarKersCompacto(s, r, v); });
}

void DibujarCapaDepuracion(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r) {
    if (!r.Rpm2) {
        const ValoresSalpicadero v = Valores(sesion, r);
        Capa([&] { DibujarAgujasClasicas(s, r, v, sesion.Paneles); });
    }
    Capa([&] {
        // The visibility flag is passed on instead of tested here, because the callee also has
        // work to do when the area is hidden.
        DibujarCopiaPanelVuelta(s, sesion.Pantalla.PanelTV, sesion.Pantalla.MostrarPanelTV, s.Width() / 1024.0,
                                s.Height() / 768.0);
    });
    const SesionPaneles p = PanelesDe(sesion);
    Capa([&] { DibujarCopiaCajaVuelta(s, p); });
}

void DibujarInformacionCarrera(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r, int lag) {
    // With the OSD off the compact display replaces the other panels and their individual switches
    // are not consulted. This route leaves out the debug layer and does not advance the clocks.
    const PantallaCarrera& pan = sesion.Pantalla;
    if (!pan.VerOSD) {
        DibujarCapaCompacta(s, sesion, r);
        return;
    }
    if (pan.MostrarPanelRev) DibujarCapaSalpicadero(s, sesion, r, lag);
    if (pan.MostrarPanelTV) DibujarCapaAreaTV(s, sesion, r, lag);
    if (pan.MostrarPanelVueltas) DibujarCapaReloj(s, sesion, r);
    // The session type picks the tower before the switches are read: in types 4 and 5 a disabled
    // position panel does not bring up the timing tower instead.
    if (sesion.TipoSesion == 4 || sesion.TipoSesion == 5) {
        if (pan.MostrarPanelPos) DibujarCapaTorreCarrera(s, sesion, r);
    } else if (pan.MostrarPanelPole) {
        DibujarCapaTorreTiempos(s, sesion, r);
    }
}

void AvanzarRelojesInformacion(SesionPrincipal& sesion, int lag) {
    EstadoPaneles& e = sesion.Paneles;
    AvanzarPanelTV(sesion.Pantalla.PanelTV, e, lag);
    const int ciclo = CicloTeletipo(static_cast<int>(sesion.ListaCoches.size()));
    // The cycle depends on the number of cars, and the test avoids a remainder by zero. With a
    // cycle of 5000, 4990 plus a lag of 20 wraps to 10; if the cycle shrinks, the clock folds into
    // the new one.
    e.RelojTeletipo = ciclo > 0 ? (e.RelojTeletipo + lag) % ciclo : 0;
    e.CicloPanel = (e.CicloPanel + lag) % kCicloPanel;
}

// ---- The session's fillers ----

void SesionPrincipal::MostrarPanelPiloto(TCoche& coche) { MostrarRadio(Paneles, coche); }

void SesionPrincipal::MostrarComparacion(int indice) {
    // Copies just the session fields the text builder needs. The call below carries "::" because
    // this method's own name hides the free function.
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
    // The message goes out only on request and with a network present. Its bytes are 15, the car
    // and the kind, in that order, which is the reverse of the parameters.
    if (difundir && Red)
        Red->Enviar(0, std::string{CodificarByte(15), CodificarByte(static_cast<int16_t>(idCoche)),
                                   CodificarByte(static_cast<int16_t>(tipo))},
                    false);
    // Identifiers of zero or less, or past the table's end, mean no car, and the board then gets a
    // null pointer. Slot 0 is never read.
    const TCoche* coche = idCoche > 0 && idCoche < static_cast<int>(CochesPorID.size())
                              ? CochesPorID[static_cast<size_t>(idCoche)]
                              : nullptr;
    ::MostrarControlCarrera(Pantalla.PanelTV, tipo, coche, [this](const std::string& k) { return Texto(k); });
}

void SesionPrincipal::MostrarNombresPilotos(int restar) {
    if (EsServidorDedicado || Opciones.Minimizado) return;
    // Read before the loop, since both flags may change at the end and all labels of one call must
    // get the same duration.
    const bool armadas = Pantalla.NombresMostrados || Pantalla.NombresFijos;
    for (TCoche* c : ListaCoches) {
        if (!c->Visible) continue;
        c->TextoEtiqueta = c->Nombre;
        // Pings are added on the server alone, and only for cars driven elsewhere. A value below 1
        // shows as "?"; 42 gives "/Ping=42" after the name.
        if (Red && Red->Activo() && Red->EsServidor() && Pantalla.VerPing && !c->Local) {
            const int ping = Red->PingEquipo(c->IDEquipo);
            c->TextoEtiqueta += ping < 1 ? std::string("/Ping=?") : "/Ping=" + std::to_string(ping);
        }
        // The reduction applies only while the names are not yet armed; after that the labels get
        // the full time.
        c->TiempoEtiqueta = armadas ? Opciones.TiempoMarcadorVisible : Opciones.TiempoMarcadorVisible - restar;
        TMarcador m;
        m.Texto = c->TextoEtiqueta;
        // The marker sits 12 units left of the car's rounded position and 15 above it: a car at
        // (100, 200) gets (88, 185).
        m.X = static_cast<int16_t>(rtl::Round(c->X) - 12);
        m.Y = static_cast<int16_t>(rtl::Round(c->Y) - 15);
        m.Color = 0x00FFFF;  // aqua, 0xRRGGBB
        m.Tamanyo = 8;
        m.Fuente = "VERDANA";
        Marcas.ListaMarcadores.push_back(m);
    }
    // From both flags off, the first call sets NombresMostrados. If it is still set, the second
    // call turns NombresFijos on and the third turns it off again.
    if (armadas) Pantalla.NombresFijos = !Pantalla.NombresFijos;
    Pantalla.NombresMostrados = true;
}
