// The main form's record switch and button, and writing the replay being
// recorded (also asked for when a session is left or a race finishes).
#include "engine/coche/coche.h"
#include "engine/vueltas/repeticion.h"
#include "lang/textos_idioma.h"
#include "menus/dialogos_menus.h"
#include "menus/grabacion_repeticion.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "race/sesion/sesion_principal.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

namespace {

// The session being raced: the weekend's once the menus made it.
const SesionCarrera* SesionEnCarrera(const TF_Principal& f) {
    return f.SesionEnJuego ? f.SesionEnJuego : f.Sesion.get();
}

std::vector<TCoche*> Coches(const TF_Principal& f) {
    const SesionCarrera* s = SesionEnCarrera(f);
    return s ? s->ListaCoches : std::vector<TCoche*>{};
}

SesionGrabada SesionEnCurso(const TF_Principal& f) {
    SesionGrabada s;
    if (const TCircuito* c = f.CircuitoDeSesion()) {
        s.Circuito = c->Directorio;
        s.CRC = c->CRC;
    }
    s.VueltasPractica = f.VueltasPractica;
    s.VueltasClasificacion = f.VueltasClasificacion;
    s.VueltasCarrera = f.VueltasCarrera;
    if (const SesionCarrera* sesion = SesionEnCarrera(f)) {
        const TVuelta& v = sesion->VueltaRapidaSesion;
        s.PilotoVueltaRapida = v.Piloto;
        s.TiempoVueltaRapida = v.TiempoVuelta;
        s.Parcial1 = v.TiempoParcial1;
        s.Parcial2 = v.TiempoParcial2;
        s.Velocidades[0] = v.VelocidadParcial1;
        s.Velocidades[1] = v.VelocidadParcial2;
        s.Velocidades[2] = v.VelocidadVuelta;
    }
    s.Gasolina = f.bcb_gasolina->Checked();
    s.Ruedas = f.bcb_ruedas->Checked();
    s.Simulacion = f.bcb_simulacion->Checked();
    return s;
}

// The record button's picture and label for the switch's state.
void MostrarEstado(TF_Principal& f) {
    const bool grabando = f.bcb_repeticion->Checked();
    if (auto* b = dynamic_cast<plat::TSpeedButton*>(f.FindComponent("sb_rec"))) {
        b->SetDown(false);
        std::string nombre = grabando ? "MP3Pause.bmp" : "MP3Rec.bmp";
        if (f.Skin && f.Skin->IniSkin)
            nombre = grabando ? f.Skin->IniSkin->ReadString("Boxes", "DVDPause", nombre)
                              : f.Skin->IniSkin->ReadString("Boxes", "DVDRec", nombre);
        // A name from the skin file is a bare name inside graficos/.
        if (const auto ruta = plat::Base().Find("graficos/" + nombre); ruta && plat::IsBareName(nombre))
            b->Glyph().LoadFromFile(ruta->string());
    }
    // The mark lights up while recording and stays dim otherwise.
    if (auto* l = dynamic_cast<plat::TLabel*>(f.FindComponent("l_rec"))) {
        l->Font().Color = grabando ? ColorRecEncendido : ColorRecApagado;
        l->Invalidate();
    }
}

}  // namespace

void TF_Principal::bcb_repeticionClick() {
    // The session's tick writes the lines, and the cars and the frame parser
    // gather their sub-frames, while its switch is on.
    OpcionesSesion.Repeticion = bcb_repeticion->Checked();
    if (SesionJuego) SesionJuego->Opciones.Repeticion = bcb_repeticion->Checked();
    if (bcb_repeticion->Checked()) {
        RepeticionActual = EmpezarGrabacion(SesionEnCurso(*this), Coches(*this));
    } else {
        GrabarRepeticion();
    }
}

void TF_Principal::sb_recClick() {
    bcb_repeticion->SetChecked(!bcb_repeticion->Checked());
    bcb_repeticionClick();
    MostrarEstado(*this);
}

bool TF_Principal::GrabarRepeticion() {
    MostrarEspera(Mensaje("m183"));
    bcb_repeticion->SetChecked(false);
    OpcionesSesion.Repeticion = false;
    if (SesionJuego) SesionJuego->Opciones.Repeticion = false;
    MostrarEstado(*this);
    bool grabada = false;
    if (RepeticionActual) {
        const TCircuito* c = CircuitoDeSesion();
        const std::string nombre = c && !c->Nombre.empty() ? c->Nombre : RepeticionActual->Circuito;
        grabada = TerminarGrabacion(*RepeticionActual, Coches(*this), plat::Base(), nombre, PrecisionRepeticion,
                                    plat::Now())
                      .Grabada;
    }
    OcultarEspera();
    if (RepeticionActual && !grabada) MostrarMensaje(MensajeGrabacionFallida(), "", Boton(1), "");
    return grabada;
}

void EnlazarRepeticiones(TF_Principal& f) {
    TF_Principal* forma = &f;
    f.Acciones.GrabarRepeticion = [forma] { forma->GrabarRepeticion(); };
    f.bcb_repeticion->OnClick = [forma](plat::TObject*) { forma->bcb_repeticionClick(); };
    if (auto* b = dynamic_cast<plat::TSpeedButton*>(f.FindComponent("sb_rec")))
        b->OnClick = [forma](plat::TObject*) { forma->sb_recClick(); };
}
