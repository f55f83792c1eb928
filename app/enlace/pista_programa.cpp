/*
 * Joins the circuit loader and the race screen to the main form and the weekend's session. The
 * services object answers what the circuit asks: furniture goes into the session's engine and
 * sprite surroundings, while messages, the hourglass and the ghost picture go through the
 * program's shell. Two free functions copy settings from the form to the session, so a switch
 * changed later counts only after the next copy. Loading furniture makes the first of these copies
 * itself.
 */
#include "app/enlace/pista_programa.h"

#include <string>

#include "lang/textos_idioma.h"
#include "platform/draw/picture.h"
#include "platform/forms/application.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/estado_programa.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "shell/skin.h"

// The base is built before the members, so it starts with an empty target that the body fills.
// That target holds addresses inside the session and this object: the session must outlive it.
ServiciosCircuitoPrograma::ServiciosCircuitoPrograma(TF_Principal& f, SesionPrincipal& s)
    : TServiciosMuebles(TDestinoMuebles{}), f_(f), s_(s) {
    Destino.Motor = &s.Motor;
    Destino.ImagenesCircuito = &imagenesMuebles_;
    Destino.Entorno = &s.EntornoSpritesPista;
}

void ServiciosCircuitoPrograma::CargarMuebles(TCircuito& circuito, plat::IniFile& info) {
    s_.EntornoSpritesPista.Imagenes = s_.Entorno.Imagenes;
    // The circuit is chosen before the race screen takes the options: the
    // furniture follows them as they stand now (animations, the weather's
    // wet copies), not as the last race left them.
    TomarOpcionesEfectos(f_, s_.Opciones, s_.OpcionesEfectos);
    TServiciosMuebles::CargarMuebles(circuito, info);
}

void ServiciosCircuitoPrograma::MostrarMensaje(std::string_view clave, std::string_view porDefecto,
                                               std::string_view detalle) {
    // An empty text for the key falls back to the default. A detail follows after a carriage
    // return: "Error" with "x.ini" becomes "Error\rx.ini".
    const std::string& t = Mensaje(std::string(clave));
    const std::string texto = t.empty() ? std::string(porDefecto) : t;
    ::MostrarMensaje(detalle.empty() ? texto : texto + "\r" + std::string(detalle), "", Boton(1), "");
}

// The leading :: picks the global function; without it this method would call itself without end.
void ServiciosCircuitoPrograma::OcultarEspera() { ::OcultarEspera(); }

void ServiciosCircuitoPrograma::CursorEspera(bool espera) {
    if (plat::Screen) plat::Screen->SetCursor(espera ? plat::crHourGlass : plat::crDefault);
}

bool ServiciosCircuitoPrograma::PaginaCarreraVisible() { return f_.PaginaActiva() == "ts_pista"; }

// A missing list entry or an empty picture returns false before the sizes or the entry are
// touched.
bool ServiciosCircuitoPrograma::PonerImagenFantasma(const std::filesystem::path& ruta, int& ancho, int& alto) {
    plat::ImageItem* item = f_.DXImageList.Find("Fantasma");
    if (!item) return false;
    plat::Surface imagen = plat::LoadPicture(ruta.string());
    if (imagen.Empty()) return false;
    ancho = imagen.Width();
    alto = imagen.Height();
    // The surface is moved away here, so its sizes are read first. A picture 40 wide and 120 high
    // gives 40 by 40 patterns, three frames in all.
    item->SetPicture(std::move(imagen));
    // Square frames as wide as the picture, one under the other.
    item->PatternWidth = item->PatternHeight = ancho;
    return true;
}

void TomarOpcionesEfectos(const TF_Principal& f, OpcionesCarrera& c, OpcionesSprites& s) {
    s.Alpha = f.bcb_alpha->Checked();
    s.HumoTransparente = f.bcb_humo_transparente->Checked();
    s.HumoTransparenteOtros = f.bcb_humo_transparente_otros->Checked();
    s.Humo = f.bcb_humo->Checked();
    s.HumoOtros = f.bcb_humo_otros->Checked();
    s.Animaciones = f.bcb_animaciones->Checked();
    s.UsarMeteorologia = f.UsarMeteorologia;
    s.AlphaFantasma = f.AlphaFantasma;
    c.Derrapes = f.bcb_derrapes->Checked();
    c.Sombras = f.bcb_sombras->Checked();
    c.SombrasOtros = f.bcb_sombras_otros->Checked();
    c.SonidosOtros = f.bcb_sonidos_otros->Checked();
    c.Sonidos = f.SonidosActivos;
    c.AlphaLAG = f.AlphaLAG;
    c.AlphaInvisible = f.AlphaInvisible;
    c.TiempoMarcadorVisible = f.TiempoEtiquetaVisible;
    c.PermitirMotos = f.PermitirMotos;
    c.ServidorDedicado = EsServidorDedicado;
    c.Minimizado = f.MinimizadoEnBandeja;
    c.VerCochePrediccion = f.Lag.VerCochePrediccion;
    // Without a skin the offset already in the options stays.
    if (f.Skin) c.DesplazamientoSombra = f.Skin->DesplazamientoSombra;
}

void TomarAjustesPantalla(const TF_Principal& f, SesionPrincipal& s) {
    PantallaCarrera& p = s.Pantalla;
    p.VerOSD = f.VerOSD;
    p.VerOSDMapa = f.VerOSDMapa;
    p.OcultarOSD = f.OcultarOSD;
    p.VerPing = f.bcb_ping->Checked();
    // An AI-lap drive records at its own ghost's spacing.
    if (!s.GrabandoIA) p.PrecisionFantasma = f.PrecisionFantasma;
    p.MapaDisponible = s.MinimapaDisponible;
    if (PintorCarrera* pintor = s.Pintor) {
        pintor->VerOSD = f.VerOSD;
        pintor->VerOSDKm = f.VerOSDKm;
        pintor->VerOSDMapa = f.VerOSDMapa;
        pintor->VerFrames = f.VerFrames;
        pintor->FotogramasPorSegundo = f.DXTimer.FrecuenciaFotogramas();
        pintor->AlphaOSD = f.bcb_alphaosd->Checked();
        // These two come from the session's options, not from the form's switches.
        pintor->Simulacion = s.Opciones.Simulacion;
        pintor->Ruedas = s.Opciones.Ruedas;
        pintor->ModoTest = f.ModoTest;
        pintor->EsServidorDedicado = EsServidorDedicado;
        pintor->MinimizadoEnBandeja = f.MinimizadoEnBandeja;
    }
}
