// The garage page's set-up panel: the selected local car's set-up, the
// limits a session imposes (padlocks), compounds and new tyres, and the
// set-up file buttons.
#include <algorithm>
#include <cmath>

#include "engine/sprites/funciones_imagen.h"
#include "lang/textos_idioma.h"
#include "platform/draw/surface.h"
#include "menus/pagina_box.h"
#include "menus/setup_coche.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "shell/f_set_ups.h"

using namespace plat;

namespace {

// The value must already be on a 0 to 100 scale.
std::string Porcentaje(double v) { return rtl::FormatFloat("00 %", v); }
// Maps slider positions 1 to 64 onto 0 to 100: 1 gives 0, 64 gives 100 and 33 gives about 50.8.
// The floating 63.0 keeps the division from being an integer one.
std::string PorcentajeDeslizador(int v) { return Porcentaje((v - 1) / 63.0 * 100); }

// Two digits, "**" from 100 up.
std::string DosCifras(double v) {
    // Negative values are held at 0 and fractions are dropped, not rounded, so 7.9 reads "07" and
    // a lap count does not promise a lap that cannot be finished.
    const int n = static_cast<int>(std::trunc(std::max(v, 0.0)));
    return n >= 100 ? "**" : rtl::FormatFloat("00", n);
}

// Changes just the picture and its hint. Showing the padlock and locking the control it belongs to
// are left to the callers.
void PonerCandado(EntornoBox& entorno, TImage* i, bool fijo) {
    // The skin's padlock (fixed) or its grey copy (free); without a skin a
    // square: red fixed by the session, green free.
    if (!entorno.PonerCandado(*i, fijo)) {
        i->Picture().SetSize(14, 14);
        TCanvas c(i->Picture());
        c.Brush.Color = fijo ? clRed : clGreen;
        c.Pen.Color = clSilver;
        c.Rectangle(0, 0, 14, 14);
    }
    i->SetHint(fijo ? "fijo" : "libre");
    i->Invalidate();
}

}  // namespace

// Laps are the litres divided by the car's consumption, cut to whole laps: 50 litres at 3.2 a lap
// gives 15. With no car or a consumption of zero it shows "?", which also avoids dividing by zero.
void TPaginaBox::TextoGasolina(int v) {
    const TCoche* c = Sesion.CocheJugador;
    const double consumo = c ? c->SetUpConsumo : 0;
    L("l_Gasolina")->SetCaption(rtl::FormatFloat("00 ", v) + "Ltrs (" +
                                (consumo != 0 ? rtl::FormatFloat("0", std::trunc(v / consumo)) : std::string("?")) +
                                " Laps)");
}

// Colours the four wheel shapes and writes their labels from the car's wear. With tyre wear
// switched off, or a car without a name, the wheels go grey and the labels show dashes.
void TPaginaBox::MostrarRuedas(const TCoche& c) {
    const char* formas[4] = {"s_DI", "s_DD", "s_TI", "s_TD"};
    const char* etiquetas[4] = {"l_DI", "l_DD", "l_TI", "l_TD"};
    const bool ruedas = bcb_ruedas->Checked();
    C<TImage>("i_RuedasElegidas")->SetVisible(ruedas);
    for (int k = 0; k < 4; ++k) {
        auto* s = C<TShape>(formas[k]);
        auto* l = L(etiquetas[k]);
        const double w = c.DesgasteVuelta[k];
        if (!ruedas || c.Nombre.empty()) {
            s->Brush().Color = clGray;
            l->SetCaption("--/--");
        } else {
            // The wear index is held to the ramp at both ends.
            const int indice = std::clamp(static_cast<int>(std::trunc(c.DesgasteRuedas[k])), 0, 255);
            s->Brush().Color = ColoresRank ? (*ColoresRank)[indice] : clGreen;
            // Laps left over laps from new, with 255 as full wear. A wheel at wear 100 losing 5 a
            // lap reads "31/51", from 155 / 5 and 255 / 5. At 2 a lap the second figure would be
            // 127, so it shows "**". No wear per lap gives dashes.
            l->SetCaption(w != 0 ? DosCifras((255 - c.DesgasteRuedas[k]) / w) + "/" + DosCifras(255 / w) : "--/--");
        }
        s->Invalidate();
    }
}

namespace {

// The picture turned to grey: each pixel the mean of its three channels.
void PonerEnGris(TPicture& p) {
    if (p.Empty()) return;
    // The greying is done on a clone, and the picture takes the result when it is complete.
    Surface gris = Surface::Adopt(p.Surface(), false).Clone();
    EscalaGrises(gris);
    // Read before Assign and put back after it, so the picture keeps its transparency whatever
    // Assign does to the flag.
    const bool transparente = p.Transparent;
    p.Assign(gris.Sdl());
    p.Transparent = transparente;
}

}  // namespace

// Copies the car's values into the controls, then builds the captions from the slider positions. A
// car with an empty name is treated as no driver and the panel is reset. Other methods call this
// last, after they have changed the car.
void TPaginaBox::MostrarSetUp() {
    if (!PaginaVisible || Entorno.ServidorDedicado() || !Sesion.CocheJugador) return;
    TCoche& c = *Sesion.CocheJugador;
    auto* kersValor = L("l_valor_kers");
    if (c.Nombre.empty()) {
        C<TBitCheckBox>("bcb_Fantasma")->SetChecked(false);
        C<TBitCheckBox>("bcb_Trazada")->SetChecked(false);
        L("l_jugador")->SetCaption("");
        C<TImage>("i_coche")->Picture().SetSize(0, 0);
        C<TImage>("i_coche_ruedas")->Picture().SetSize(0, 0);
        bcb_kers->SetChecked(false);
        for (TTrackBar* t : {tb_kers, tb_Relacion, tb_Traccion, tb_ABS, tb_Direccion, tb_Gasolina}) t->SetPosition(t->Min());
        UltimaGasolina = tb_Gasolina->Position();
        for (TBitCheckBox* b : {bcb_blandas, bcb_duras, bcb_agua}) b->SetChecked(false);
        MostrarRuedas(c);
        // Written after the sliders are reset, because a bound fuel handler writes this same label
        // through TextoGasolina.
        L("l_Gasolina")->SetCaption(rtl::FormatFloat("00 ", tb_Gasolina->Position()) + "Ltrs (? Laps)");
    } else {
        C<TBitCheckBox>("bcb_Fantasma")->SetChecked(c.Fantasma);
        C<TBitCheckBox>("bcb_Trazada")->SetChecked(c.VerTrazada);
        L("l_jugador")->SetCaption(rtl::AnsiLowerCase(c.Nombre));
        // A picture that cannot be had leaves the image blank; the garage goes on.
        Entorno.PonerImagenCoche(*C<TImage>("i_coche"), c);
        Entorno.PonerImagenCoche(*C<TImage>("i_coche_ruedas"), c);
        // Without tyre wear the car under the wheels is grey, as the wheels are.
        if (!bcb_ruedas->Checked()) PonerEnGris(C<TImage>("i_coche_ruedas")->Picture());
        bcb_kers->SetChecked(c.SetUpKers);
        tb_kers->SetPosition(c.SetUpValorKers);
        tb_Relacion->SetPosition(c.SetUpRelacion);
        // Direction, traction and ABS run opposite to their sliders: a car value of 1 sits at
        // position 64 and reads 100 %. Subtracting from 65 again in the slider handlers gives the
        // car value back unchanged.
        tb_Direccion->SetPosition(65 - c.SetUpDireccion);
        tb_Traccion->SetPosition(65 - c.SetUpTraccion);
        tb_ABS->SetPosition(65 - c.SetUpABS);
        // A compound outside 0 to 2 matches no box, so the boxes and the wheel picture are left
        // alone.
        if (c.SetUpRuedas >= 0 && c.SetUpRuedas <= 2) {
            bcb_blandas->SetChecked(c.SetUpRuedas == 0);
            bcb_duras->SetChecked(c.SetUpRuedas == 1);
            bcb_agua->SetChecked(c.SetUpRuedas == 2);
            Entorno.PonerImagenRuedas(*C<TImage>("i_RuedasElegidas"), c.SetUpRuedas);
        }
        MostrarRuedas(c);
        // Session types 4 and 5 use their own fuel field and the others share the second one. The
        // fuel slider's handler makes the same choice when it writes, so the two must stay in
        // step.
        const bool carrera = Sesion.TipoSesion == 4 || Sesion.TipoSesion == 5;
        tb_Gasolina->SetPosition(carrera ? c.SetUpGasolinaR : c.SetUpGasolinaQ);
        // Read back from the slider instead of the car, since the fuel handler may have cut the
        // value to the session's cap.
        UltimaGasolina = tb_Gasolina->Position();
        TextoGasolina(tb_Gasolina->Position());
    }
    L("l_Gasolina")->SetVisible(bcb_gasolina->Checked());
    kersValor->SetCaption(Porcentaje(tb_kers->Position()));
    L("l_relacion")->SetCaption(Porcentaje(tb_Relacion->Position()));
    L("l_Traccion")->SetCaption(PorcentajeDeslizador(tb_Traccion->Position()));
    L("l_ABS")->SetCaption(PorcentajeDeslizador(tb_ABS->Position()));
    L("l_direccion")->SetCaption(PorcentajeDeslizador(tb_Direccion->Position()));
    ActualizarKers();
}

// Follows the KERS box as it stands now, so it has to run after the box has been set.
void TPaginaBox::ActualizarKers() {
    const bool on = bcb_kers->Checked();
    tb_kers->SetEnabled(on);
    L("l_valor_kers")->SetVisible(on);
}

// A limit up to 200 is both the lock and the value: 40 disables the slider and puts it at 40.
// Above 200 the item is free and the slider is enabled, with its position left to the caller.
// Items without a slider, and fuel, pass null.
void TPaginaBox::AplicarLimite(const std::string& candado, int limite, TTrackBar* deslizador) {
    auto* i = C<TImage>(candado);
    i->SetVisible(true);
    const bool fijo = limite <= 200;
    PonerCandado(Entorno, i, fijo);
    if (!deslizador) return;
    deslizador->SetEnabled(!fijo);
    if (fijo) deslizador->SetPosition(limite);
}

// With cargar true it applies the session's limits to the panel; with false it lifts them all.
// Both start from the same reset of padlocks and boxes. Once the race phase is no longer 0 it acts
// just while the page is visible.
void TPaginaBox::CargarSetUpCircuito(bool cargar) {
    if (Sesion.FaseCarrera != 0 && !PaginaVisible) return;
    const char* candados[7] = {"i_Kers", "i_Relacion", "i_Direccion", "i_Traccion", "i_ABS", "i_Ruedas", "i_gasolina"};
    for (const char* n : candados) PonerCandado(Entorno, C<TImage>(n), true);
    auto* marca = L("l_maxgasolina");
    tb_Gasolina->SetEnabled(bcb_gasolina->Checked());
    tb_Gasolina->SetRulerGreyFrom(-1);
    if (!bcb_gasolina->Checked()) marca->SetVisible(false), C<TImage>("i_gasolina")->SetVisible(false);
    for (TBitCheckBox* b : {bcb_blandas, bcb_duras, bcb_agua}) b->SetEnabled(bcb_ruedas->Checked());
    if (!bcb_ruedas->Checked()) C<TImage>("i_Ruedas")->SetVisible(false);
    bcb_kers->SetEnabled(true);
    TCoche* c = Sesion.CocheJugador;
    if (cargar && c) {
        // The profile's values of the free items go into the car first.
        Entorno.LeerSetUpPerfil(*c);
        AplicarLimite("i_Kers", Opciones.BloqueoKers, nullptr);
        // The KERS limit holds the state of the box: 1 is fixed on and 0 is fixed off.
        if (Opciones.BloqueoKers <= 200) {
            bcb_kers->SetChecked(Opciones.BloqueoKers == 1);
            bcb_kers->SetEnabled(false);
        } else {
            bcb_kers->SetChecked(c->SetUpKers);
            c->TieneKers = c->SetUpKers;
        }
        // The values are copied into the table before any slider moves. Moving one can run its
        // handler, which writes to the car, so the loop must not depend on what the car holds by
        // then.
        const struct {
            const char* candado;
            int limite;
            TTrackBar* deslizador;
            int valor;
        } items[] = {{"i_Relacion", Opciones.BloqueoRelacion, tb_Relacion, c->SetUpRelacion},
                     {"i_Direccion", Opciones.BloqueoDireccion, tb_Direccion, 65 - c->SetUpDireccion},
                     {"i_Traccion", Opciones.BloqueoTraccion, tb_Traccion, 65 - c->SetUpTraccion},
                     {"i_ABS", Opciones.BloqueoABS, tb_ABS, 65 - c->SetUpABS}};
        for (const auto& it : items) {
            AplicarLimite(it.candado, it.limite, it.deslizador);
            if (it.limite > 200) it.deslizador->SetPosition(it.valor);
        }
        // Worked out after the sliders are placed, since the traction handler may have changed the
        // car's value. A value of 1 is the slider at 64.
        c->TraccionMaxima = c->SetUpTraccion == 1;
        if (bcb_ruedas->Checked()) {
            AplicarLimite("i_Ruedas", Opciones.BloqueoRuedas, nullptr);
            if (Opciones.BloqueoRuedas <= 200) {
                for (TBitCheckBox* b : {bcb_blandas, bcb_duras, bcb_agua}) b->SetEnabled(false);
                bcb_blandas->SetChecked(Opciones.BloqueoRuedas == 0);
                bcb_duras->SetChecked(Opciones.BloqueoRuedas == 1);
                bcb_agua->SetChecked(Opciones.BloqueoRuedas == 2);
            }
        }
        if (bcb_gasolina->Checked()) {
            // For fuel the limit is a ceiling, not a fixed value. That is why null is passed below
            // and the slider stays usable: with a cap of 60, a position of 80 drops to 60 and one
            // of 45 stays.
            const int m = Opciones.BloqueoGasolina;
            AplicarLimite("i_gasolina", m, nullptr);
            if (m <= 200) {
                const int maximo = tb_Gasolina->Max();
                // The ruler past the cap is grey.
                if (const int ancho = tb_Gasolina->RulerPicture().Width(); ancho > 0 && maximo > 0)
                    tb_Gasolina->SetRulerGreyFrom(static_cast<int>(rtl::Round((ancho - 8) / double(maximo) * m)) + 6);
                if (maximo >= m) {
                    // The same scaling on the slider itself, moved to the parent's coordinates:
                    // width 208, left 10, maximum 100 and cap 60 put the mark at 120 + 10 + 1 =
                    // 131.
                    marca->SetLeft(static_cast<int>(rtl::Round((tb_Gasolina->Width() - 8) / double(maximo) * m)) +
                                   tb_Gasolina->Left() + 1);
                    marca->SetVisible(true);
                }
                if (m < tb_Gasolina->Position()) {
                    tb_Gasolina->SetPosition(m);
                    UltimaGasolina = m;
                }
            } else {
                marca->SetVisible(false);
            }
        }
    } else if (!cargar) {
        // Lifting the limits also wipes the stored values, so switching them on again starts with
        // every item free.
        for (const char* n : candados) C<TImage>(n)->SetVisible(false);
        marca->SetVisible(false);
        Opciones.BloqueoKers = Opciones.BloqueoRelacion = Opciones.BloqueoDireccion = Opciones.BloqueoTraccion =
            Opciones.BloqueoABS = Opciones.BloqueoRuedas = Opciones.BloqueoGasolina = LimiteLibre;
        for (TTrackBar* t : {tb_Relacion, tb_Direccion, tb_Traccion, tb_ABS}) t->SetEnabled(true);
    }
    ActualizarKers();
}

// The two flags can just take controls away. They are applied after CargarSetUpCircuito, which
// enables fuel and tyres again from their boxes and would undo them. In a championship the
// strategy box is left as it is.
void TPaginaBox::ActualizarControlesSetUp(bool gasolina, bool ruedas) {
    if (!PaginaVisible) return;
    CargarSetUpCircuito(bcb_setups_bloqueados->Checked());
    if (!gasolina) {
        tb_Gasolina->SetEnabled(false);
        L("l_maxgasolina")->SetVisible(false);
        C<TImage>("i_gasolina")->SetVisible(false);
    }
    if (!ruedas) {
        for (TBitCheckBox* b : {bcb_blandas, bcb_duras, bcb_agua}) b->SetEnabled(false);
        C<TImage>("i_Ruedas")->SetVisible(false);
    }
    if (!Entorno.Campeonato()) bcb_estrategia->SetEnabled(gasolina || ruedas);
    MostrarSetUp();
}

// A click on a padlock switches one item between free and fixed at what the panel shows now, for
// the host alone. The traction slider at 40 stores 40; a second click frees it.
void TPaginaBox::ClickCandado(const std::string& candado) {
    if (!bcb_setups_bloqueados->Enabled() || !Anfitrion()) return;
    // Saved before the reload further down, which reads the profile's values back into the car.
    if (Sesion.CocheJugador) Entorno.GrabarSetUpCircuito(*Sesion.CocheJugador);
    // Pointers to the options let one loop change whichever limit was clicked. The items without a
    // slider take their value from the check boxes.
    const struct {
        const char* nombre;
        int* limite;
        TTrackBar* deslizador;
    } items[] = {{"i_Kers", &Opciones.BloqueoKers, nullptr},          {"i_Relacion", &Opciones.BloqueoRelacion, tb_Relacion},
                 {"i_Direccion", &Opciones.BloqueoDireccion, tb_Direccion}, {"i_Traccion", &Opciones.BloqueoTraccion, tb_Traccion},
                 {"i_ABS", &Opciones.BloqueoABS, tb_ABS},             {"i_Ruedas", &Opciones.BloqueoRuedas, nullptr},
                 {"i_gasolina", &Opciones.BloqueoGasolina, tb_Gasolina}};
    for (const auto& it : items) {
        if (candado != it.nombre) continue;
        if (*it.limite <= 200) {
            *it.limite = LimiteLibre;
        } else if (it.deslizador) {
            *it.limite = it.deslizador->Position();
        } else if (candado == "i_Kers") {
            *it.limite = bcb_kers->Checked() ? 1 : 0;
        } else {
            // With no compound chosen the tyres stay free.
            *it.limite = bcb_blandas->Checked() ? 0 : bcb_duras->Checked() ? 1 : bcb_agua->Checked() ? 2 : LimiteLibre;
        }
    }
    // Applies the new limit to the panel before the options are announced and, in a network
    // session, sent out.
    CargarSetUpCircuito(bcb_setups_bloqueados->Checked());
    Entorno.OpcionesCambiadas();
    if (Entorno.SesionRed()) Entorno.EnviarOpcionesPartida();
}

void TPaginaBox::bcb_TipoRuedasClick(int compuesto, TBitCheckBox* casilla) {
    if (!bcb_blandas->Enabled() || !bcb_duras->Enabled() || !bcb_agua->Enabled()) return;
    TCoche* c = Sesion.CocheJugador;
    if (!c) return;
    // In a running race with a stored strategy, compound 2 is accepted at any time, and from 2 the
    // car may go back just to its strategy compound. Starting on 0: asking for 1 is refused, 2 is
    // accepted, and from 2 a return to 0 passes while 1 is refused.
    const bool estrategia = bcb_estrategia->Checked() && c->EstrategiaGuardada && SesionCarreraEnCurso();
    const bool seco = c->SetUpRuedas != 2;
    const bool rechazado = estrategia && ((seco && compuesto != 2) ||
                                          (!seco && c->RuedasEstrategia == 0 && compuesto == 1) ||
                                          (!seco && c->RuedasEstrategia == 1 && compuesto == 0));
    if (rechazado) {
        Entorno.Mensaje(Mensaje("m335"), Boton(1));
        // The click has already flipped the box, so a refusal flips it back.
        if (casilla) casilla->SetChecked(!casilla->Checked());
        return;
    }
    // Called while the car still holds the old compound and wear, which the lines below overwrite.
    c->GuardarDatosEstrategia();
    bcb_blandas->SetChecked(compuesto == 0);
    bcb_duras->SetChecked(compuesto == 1);
    bcb_agua->SetChecked(compuesto == 2);
    c->SetUpRuedas = static_cast<int16_t>(compuesto);
    c->DesgasteVuelta = Entorno.DesgasteCompuesto(*c, compuesto);
    // Going back to the strategy compound brings back the stored wear, so a spell on compound 2
    // does not earn new tyres. Otherwise wear starts at 0 and the line and split times of the lap
    // are cleared.
    if (estrategia && compuesto != 2) {
        c->DesgasteRuedas = c->DesgasteGuardado;
    } else {
        c->DesgasteRuedas.fill(0);
        TPerfilCircuito& p = c->Perfil.Circuito;
        p.TiempoLineaMeta = SinTiempo, p.VelocidadLineaMeta = 0;
        p.TiempoParcial.fill(SinTiempo), p.VelocidadParcial.fill(0);
    }
    MostrarSetUp();
}

// Fits new tyres of the same compound: wear goes to 0 and the wear per lap stays. With a stored
// strategy in a running race it is refused outright.
void TPaginaBox::AplicarCambioRuedas() {
    TCoche* c = Sesion.CocheJugador;
    if (!c) return;
    if (bcb_estrategia->Checked() && c->EstrategiaGuardada && SesionCarreraEnCurso()) {
        Entorno.Mensaje(Mensaje("m335"), Boton(1));
        return;
    }
    c->GuardarDatosEstrategia();
    c->DesgasteRuedas.fill(0);
    MostrarSetUp();
}

void TPaginaBox::sb_guardarClick() {
    TCoche* c = Sesion.CocheJugador;
    if (!c || !F_SetUps) return;
    // The whole set-up record is replaced on the next line, so the password is kept aside and put
    // back.
    const std::string contrasenya = F_SetUps->SetUp.Contrasenya;
    F_SetUps->SetUp = SetUpDeCoche(*c, Entorno.CarpetaCircuito(), Entorno.NombreCircuito());
    F_SetUps->SetUp.Contrasenya = contrasenya;
    F_SetUps->ModoGuardar = true;
    F_SetUps->CarpetaCircuito = Entorno.CarpetaCircuito();
    F_SetUps->ShowModal();
    // Read after the dialog closes, because the player can change the name there. The extension is
    // matched in any case: "lluvia.msu" is stored as "lluvia", held to 25 characters.
    std::string nombre = F_SetUps->SetUp.Nombre;
    if (nombre.size() >= 4 && rtl::UpperCase(nombre.substr(nombre.size() - 4)) == ".MSU")
        nombre = nombre.substr(0, nombre.size() - 4).substr(0, 25);
    c->Perfil.Circuito.FicheroSetUp = nombre;
    c->Perfil.Circuito.ComentarioSetUp = F_SetUps->SetUp.Comentario;
}

void TPaginaBox::sb_cargarClick() {
    TCoche* c = Sesion.CocheJugador;
    if (!c || !F_SetUps) return;
    F_SetUps->ModoGuardar = false;
    F_SetUps->CarpetaCircuito = Entorno.CarpetaCircuito();
    // Just an accepted dialog changes the car; the panel is redrawn either way.
    if (F_SetUps->ShowModal() == mrOk) CargarSetUpEnCoche(F_SetUps->SetUp, *c, Opciones);
    MostrarSetUp();
}

void TPaginaBox::EnlazarDeslizadores() {
    // The main form binds its own set-up sliders; a page made elsewhere binds these.
    auto enlazar = [](TTrackBar* t, std::function<void()> f) {
        // A slider that already has a handler keeps it, so calling this twice does no harm. The
        // handlers hold a pointer to the page, which must therefore outlive their use.
        if (!t->OnChange) t->OnChange = [f](TObject*) { f(); };
    };
    enlazar(tb_kers, [this] {
        L("l_valor_kers")->SetCaption(Porcentaje(tb_kers->Position()));
        if (Sesion.CocheJugador) Sesion.CocheJugador->SetUpValorKers = static_cast<int16_t>(tb_kers->Position());
    });
    enlazar(tb_Relacion, [this] {
        L("l_relacion")->SetCaption(Porcentaje(tb_Relacion->Position()));
        if (Sesion.CocheJugador) Sesion.CocheJugador->SetUpRelacion = static_cast<int16_t>(tb_Relacion->Position());
    });
    const std::tuple<TTrackBar*, const char*, int16_t TCoche::*> mapeados[] = {
        {tb_Direccion, "l_direccion", &TCoche::SetUpDireccion},
        {tb_Traccion, "l_Traccion", &TCoche::SetUpTraccion},
        {tb_ABS, "l_ABS", &TCoche::SetUpABS}};
    // The slider, label and field are captured by value, since the loop variables are gone by the
    // time a handler runs.
    for (auto [t, etiqueta, campo] : mapeados)
        enlazar(t, [this, t, etiqueta, campo] {
            L(etiqueta)->SetCaption(PorcentajeDeslizador(t->Position()));
            if (!Sesion.CocheJugador) return;
            Sesion.CocheJugador->*campo = static_cast<int16_t>(65 - t->Position());
            // Recomputed for all three sliders; for direction and ABS it gives the same answer as
            // before.
            Sesion.CocheJugador->TraccionMaxima = Sesion.CocheJugador->SetUpTraccion == 1;
        });
    enlazar(tb_Gasolina, [this] {
        const int v = tb_Gasolina->Position();
        // Setting the cap enters this handler again with the position no longer above it, so the
        // nested call writes the label and the car. The outer call must return, or it would store
        // the old value of v over the cap.
        if (Opciones.BloqueoGasolina < v) {
            tb_Gasolina->SetPosition(Opciones.BloqueoGasolina);  // runs this again with the cap
            return;
        }
        TextoGasolina(v);
        if (Sesion.CocheJugador)
            (Sesion.TipoSesion == 4 || Sesion.TipoSesion == 5 ? Sesion.CocheJugador->SetUpGasolinaR
                                                              : Sesion.CocheJugador->SetUpGasolinaQ) = static_cast<int16_t>(v);
    });
}
