/*
 * Builds the upload dialog's controls in code, ties them to a set of rules, and runs the dialog
 * for one upload. PrepararSubirTiempos has to come first: it hangs a state component on the form,
 * which MostrarDialogoSubida later finds by name, giving up with Aceptado false if it is not
 * there. While the dialog is open the handlers write into the shared rules, and these decide
 * whether it may close. The answer is copied back only when it closes with mrOk.
 */
#include "web/dialogo_subir_tiempos.h"

#include "platform/core/digest.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/forms/edits.h"
#include "shell/bit_check_box.h"
#include "shell/dialogo_menu.h"
#include "shell/f_subir_tiempos.h"
#include "web/f_web.h"
#include "web/glifos_subir_tiempos.h"
#include "web/reglas_subir_tiempos.h"
#include "web/servicios_web.h"
#include "web/subir_tiempo.h"

using namespace plat;

namespace {

// The dialog's state beside its controls.
struct TEstadoSubida : TComponent {
    using TComponent::TComponent;
    // The button and edit handlers hold references to this object, so it must stay at the same
    // address for as long as the form's controls can fire.
    TReglasSubirTiempos Reglas;
};

// Gives null for a null form, for an unknown name, and for a component of another type.
template <class T>
T* Buscar(TForm* f, const char* n) {
    return f ? dynamic_cast<T*>(f->FindComponent(n)) : nullptr;
}

// An empty surface, such as that of an image that was not loaded, clears the picture instead of
// being assigned.
void Glifo(TPicture& p, const Surface& s) {
    if (s.Empty())
        p.Clear();
    else
        p.Assign(s.Sdl());
}

}  // namespace

// The names given to the controls are a contract: MostrarDialogoSubida looks them up by the same
// texts, so a name changed here must be changed there too.
void PrepararSubirTiempos(TF_SubirTiempos& f) {
    dialogo::Preparar(&f, 360, 300);
    f.SetKeyPreview(true);
    auto* estado = new TEstadoSubida(&f);
    estado->SetName("EstadoSubida");
    // Each time with its date beside it: the dates need no title of their own.
    const char* filas[][2] = {{"l_ljugador", "jugador"}, {"l_lcircuito", "circuito"}, {"l_ltiempo", "tiempo"},
                              {"l_ltiemposemana", "tiempo semana"}};
    // The second name is the date label's, and an empty one means the row has no date. Rows stand
    // 20 apart from 14, so the week's time, row 3, is at 14 + 3 * 20 = 74.
    const char* valores[][2] = {{"l_piloto", ""}, {"l_circuito", ""}, {"l_tiempo", "l_fecha"},
                                {"l_tiempo_semana", "l_fecha_semana"}};
    for (int i = 0; i < 4; ++i) {
        dialogo::Etiqueta(&f, filas[i][0], filas[i][1], 16, 14 + i * 20);
        dialogo::Etiqueta(&f, valores[i][0], "", 140, 14 + i * 20)->Font().Color = clYellow;
        if (*valores[i][1]) dialogo::Etiqueta(&f, valores[i][1], "", 240, 14 + i * 20)->Font().Color = clYellow;
    }
    // The literal is split after \xF1 because "a" is also a hexadecimal digit and would be read as
    // part of the escape.
    dialogo::Etiqueta(&f, "l_clave", "contrase\xF1" "a", 16, 142);
    auto* clave = new TEdit(&f);
    clave->SetName("te_clave");
    clave->SetParent(&f);
    clave->SetBounds(140, 140, 200, 20);
    clave->SetPasswordChar('*');
    // Each switch beside its label, named as the language files name them.
    auto casilla = [&](const char* nombre, const char* etiqueta, const char* texto, int y) {
        auto* b = new TBitCheckBox(&f);
        b->SetName(nombre);
        b->SetParent(&f);
        b->SetBounds(16, y, 16, 16);
        dialogo::Etiqueta(&f, etiqueta, texto, 38, y);
        return b;
    };
    // This switch has no click handler, as the rules do not follow it; its state is read from the
    // control after the dialog closes.
    auto* recordar = casilla("bcb_recordar", "l_recordar", "recordar contrase\xF1" "a", 168);
    auto* setups = casilla("bcb_SubirSetUps", "l_subir_setup", "subir setup", 190);
    auto* traccion = casilla("bcb_SubirTraccion", "l_subir_traccion", "subir tracci\xF3n", 212);
    (void)recordar;
    dialogo::Etiqueta(&f, "l_valoracion", "valoraci\xF3n del circuito", 16, 238);
    auto* menos = dialogo::Boton(&f, "ib_menos", "<", 200, 236, 22, 20);
    auto* puntos = dialogo::Etiqueta(&f, "l_puntuacion", "-", 232, 238);
    auto* mas = dialogo::Boton(&f, "ib_mas", ">", 260, 236, 22, 20);
    auto* subir = dialogo::Boton(&f, "sb_subir", "subir tiempo", 60, 266);
    auto* cancelar = dialogo::Boton(&f, "sb_cancelar", "cancelar", 200, 266);
    TReglasSubirTiempos& r = estado->Reglas;
    // A rating of 0 means none given and is shown as "-".
    auto mostrarPuntos = [puntos, &r] { puntos->SetCaption(r.Puntuacion > 0 ? std::to_string(r.Puntuacion) : "-"); };
    menos->OnClick = [&r, mostrarPuntos](TObject*) {
        // Without a rating the count starts from 2 before Menos is applied, so the left arrow has
        // a value to step down from.
        if (r.Puntuacion == 0) r.Puntuacion = 2;
        r.Menos();
        mostrarPuntos();
    };
    mas->OnClick = [&r, mostrarPuntos](TObject*) {
        r.Mas();
        mostrarPuntos();
    };
    clave->OnKeyPress = [&r](TObject*, char& k) {
        // Setting the character to 0 drops the key, so what the rules refuse never reaches the
        // field.
        if (!r.TeclaClave(k, ServiciosWebPrograma())) k = 0;
    };
    clave->OnChange = [&r, clave](TObject*) {
        r.Clave = clave->Text();
        r.ClaveTecleada = true;
    };
    clave->OnExit = [&r, clave](TObject*) {
        if (!r.ClaveTecleada) return;  // the remembered digest's mark stays as it is
        // SalirClave may change the password, so the field is filled again from the rules to show
        // what will be sent on.
        r.SalirClave();
        clave->SetText(r.Clave);
    };
    // Both switches share this handler. It copies the two states into the rules, lets
    // SwitchPublicacion settle how they go together, and writes back only the traction switch, the
    // one whose state may have been altered.
    auto cambio = [&r, setups, traccion](TObject*) {
        r.SubirSetUps = setups->Checked();
        r.SubirTraccion = traccion->Checked();
        r.SwitchPublicacion();
        traccion->SetChecked(r.SubirTraccion);
    };
    setups->OnClick = cambio;
    traccion->OnClick = cambio;
    subir->OnClick = [&f, &r](TObject*) {
        // When Confirmar refuses, no modal result is set and the dialog stays open with what was
        // typed.
        if (r.Confirmar(ServiciosWebPrograma())) f.SetModalResult(mrOk);
    };
    cancelar->OnClick = [&f](TObject*) { f.SetModalResult(mrCancel); };
    // The lambda is mutable because cargados lives inside it and keeps its value from one showing
    // to the next.
    f.OnShow = [&f, setups, traccion, recordar, menos, mas, cargados = false](TObject*) mutable {
        dialogo::AlMostrar(&f);
        // The strips are read on the first showing; a missing one is reported once.
        if (cargados) return;
        cargados = true;
        const TGlifosSubirTiempos g = CargarGlifosSubirTiempos(ServiciosWebPrograma(), Base());
        TPicture marcado, desmarcado;
        Glifo(marcado, g.Marcado);
        Glifo(desmarcado, g.Desmarcado);
        for (TBitCheckBox* b : {setups, traccion, recordar}) {
            b->SetCheckedGlyph(&marcado);
            b->SetUncheckedGlyph(&desmarcado);
        }
        Glifo(menos->Glyph(), g.Menos[0]);
        Glifo(mas->Glyph(), g.Mas[0]);
    };
}

void MostrarDialogoSubida(TDialogoSubida& d) {
    TF_SubirTiempos* f = F_SubirTiempos;
    auto* e = f ? dynamic_cast<TEstadoSubida*>(f->FindComponent("EstadoSubida")) : nullptr;
    // Set first, so that every early return below leaves a refusal and the rest of the caller's
    // data untouched.
    d.Aceptado = false;
    if (!e) return;
    const std::pair<const char*, const std::string*> valores[] = {{"l_piloto", &d.Piloto},  {"l_circuito", &d.Circuito},
                                                                  {"l_tiempo", &d.Tiempo},  {"l_fecha", &d.Fecha},
                                                                  {"l_tiempo_semana", &d.TiempoSemana},
                                                                  {"l_fecha_semana", &d.FechaSemana}};
    for (auto& [n, v] : valores)
        if (auto* l = Buscar<TLabel>(f, n)) l->SetCaption(*v);
    TReglasSubirTiempos& r = e->Reglas;
    // Assigned over the existing object, not replaced by a new one, because the handlers hold
    // references to it. This also clears what an earlier showing left.
    r = TReglasSubirTiempos{};
    r.Puntuacion = d.Puntuacion;
    // A remembered digest stands in the field as a mark; typing replaces it.
    Buscar<TEdit>(f, "te_clave")->SetText(d.Clave.empty() ? "" : std::string(8, '*'));
    // These two lines must follow the filling of the field: a change event raised by it would
    // store the eight asterisks as the password and mark it as typed.
    r.Clave = d.Clave;
    r.ClaveTecleada = false;
    r.SubirSetUps = d.SubirSetUps;
    r.SubirTraccion = d.SubirTraccion;
    Buscar<TBitCheckBox>(f, "bcb_recordar")->SetChecked(d.Recordar);
    Buscar<TBitCheckBox>(f, "bcb_SubirSetUps")->SetChecked(d.SubirSetUps);
    Buscar<TBitCheckBox>(f, "bcb_SubirTraccion")->SetChecked(d.SubirTraccion);
    Buscar<TLabel>(f, "l_puntuacion")->SetCaption(d.Puntuacion > 0 ? std::to_string(d.Puntuacion) : "-");
    EsperarSinVentanas();
    if (f->ShowModal() != mrOk) return;
    d.Aceptado = true;
    d.Puntuacion = r.Puntuacion;
    d.ClaveTecleada = r.ClaveTecleada;
    // With nothing typed, d.Clave keeps the remembered digest it came with; ClaveTecleada tells
    // the caller which of the two it holds.
    if (r.ClaveTecleada) d.Clave = r.Clave;
    d.Recordar = Buscar<TBitCheckBox>(f, "bcb_recordar")->Checked();
    // Taken from the rules and not from the boxes, since SwitchPublicacion has the last word on
    // both.
    d.SubirSetUps = r.SubirSetUps;
    d.SubirTraccion = r.SubirTraccion;
}
