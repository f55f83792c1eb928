/*
 * Gives the server console its captions and character set from forms that are already translated.
 * A fixed table pairs each source control with a console control, and the copy looks both up by
 * name at run time. A caption comes from the live source first, then from the language file. The
 * console's own section is applied last, so its text wins over a copied one.
 */
#include "shell/titulos_consola.h"

#include <cstring>

#include "lang/aplicar_pantalla.h"
#include "platform/forms/form.h"
#include "shell/f_server.h"

using plat::TControl;

namespace {

// Source and destination need not be of the same kind: a label's text may end on a check box,
// since captions are read and written through TControl.
constexpr TTituloConsola kTitulos[] = {
    {"sb_mjContrareloj", false, "sb_mjContrareloj"},
    {"sb_mjCarrera", false, "sb_mjCarrera"},
    {"sb_mjCampeonato", false, "sb_mjCampeonato"},
    {"l_vueltas_practica", false, "l_vueltas"},
    {"l_tiempo_practica", false, "l_minutos"},
    {"sb_Practica", false, "sb_Practica"},
    {"sb_Clasificacion", false, "sb_Clasificacion"},
    {"sb_Carrera", false, "sb_Carrera"},
    {"l_meteo", false, "cb_MeteoAleatoria"},
    {"l_cambios_meteo", false, "l_CambioMeteo"},
    {"l_publicar", true, "cb_publicar"},
    {"l_por_votacion", true, "cb_PorVotacion"},
    {"l_boton_nuevos_jugadores", false, "cb_nuevos_jugadores"},
    {"l_boton_colisiones", false, "cb_colisiones"},
    {"l_boton_simulacion", false, "cb_simulacion"},
    {"l_boton_ruedas", false, "cb_ruedas"},
    {"l_boton_gasolina", false, "cb_gasolina"},
    {"l_boton_repostar", false, "cb_Repostar"},
    {"l_boton_estrategia", false, "cb_estrategia"},
    {"l_boton_setups_bloqueados", false, "cb_setups_bloqueados"},
    {"l_setup_kers", false, "cb_kers"},
    {"l_setup_cambio", false, "cb_cambio"},
    {"l_setup_alerones", false, "cb_alerones"},
    {"l_setup_traccion", false, "cb_traccion"},
    {"l_setup_abs", false, "cb_abs"},
    {"l_setup_gasolina", false, "cb_su_gasolina"},
    {"l_setup_ruedas", false, "cb_su_ruedas"},
    {"l_password", true, "l_pass"},
    {"l_comentario", true, "l_comentario"},
    {"l_max_jug", true, "l_MaxJugadores"},
    {"l_nombre_equipo", false, "l_Equipo"},
    {"l_puerto", true, "l_puerto"},
};

// Gives null both for an unknown name and for a component that is not a control.
TControl* Buscar(const plat::TForm& f, const char* nombre) {
    return dynamic_cast<TControl*>(f.FindComponent(nombre));
}

}  // namespace

// The span points into the constant table, which lasts as long as the program.
std::span<const TTituloConsola> TitulosConsola() { return kTitulos; }

void CopiarTitulosConsola(TF_Server& consola, const plat::TForm& principal, const plat::TForm* crearPartida,
                          unsigned char charset) {
    for (int i = 0; i < consola.ComponentCount(); ++i) {
        auto* c = dynamic_cast<TControl*>(consola.Components(i));
        if (!c) continue;
        // Class names are compared whole, so a derived control that reports another name keeps its
        // character set.
        for (const char* clase : {"TEdit", "TEditN", "TLabel", "TSpeedButton", "TCheckBox", "TRadioButton"})
            if (std::strcmp(c->ClassName(), clase) == 0) c->Font().Charset = charset;
    }
    for (const TTituloConsola& t : kTitulos) {
        const plat::TForm* forma = t.DeCrearPartida ? crearPartida : &principal;
        // crearPartida may be null: its rows then have no source and go on to the language file's
        // text.
        TControl* fuente = forma ? Buscar(*forma, t.Fuente) : nullptr;
        TControl* destino = Buscar(consola, t.Destino);
        // A name the console lacks skips its row and leaves the rest of the copy unaffected.
        if (!destino) continue;
        if (fuente && !fuente->Caption().empty()) {
            destino->SetCaption(fuente->Caption());
            continue;
        }
        // A caption the program does not build (or builds blank) takes the
        // language file's text, if it has one; else the console keeps its own.
        const std::string texto = TextoPantalla(t.DeCrearPartida ? "F_CrearPartida" : "F_Principal", t.Fuente);
        if (!texto.empty()) destino->SetCaption(texto);
    }
    // The console's own captions: the language file's, when it has them
    // (the file was applied before the console was made).
    for (int i = 0; i < consola.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(consola.Components(i)))
            if (const std::string texto = TextoPantalla("F_Server", c->Name()); !texto.empty()) c->SetCaption(texto);
}
