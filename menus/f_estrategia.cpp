// The pit-strategy dialog's behaviour: it mirrors the garage's fuel and tyre
// controls for the selected car and hands every change to the garage.
#include "shell/f_estrategia.h"

#include <algorithm>

#include "engine/coche/coche.h"
#include "lang/textos_idioma.h"
#include "menus/dialogos_menus.h"
#include "menus/estrategia.h"
#include "menus/grafico_meteo.h"
#include "menus/pagina_box.h"
#include "platform/core/rtl_strings.h"
#include "shell/dialogo_menu.h"
#include "shell/mensaje.h"

using namespace plat;

// With 50 race laps and the leader's counter at 10, 50 - 10 + 1 = 41 laps remain, the one in
// progress included.
int VueltasRestantes(int vueltasCarrera, const std::vector<TCoche*>& orden) {
    return orden.empty() ? vueltasCarrera : vueltasCarrera - orden.front()->Vueltas + 1;
}

// litros / consumo is the number of laps the load lasts: 40 litres at 2.5 a lap last 16, so 17
// laps left ask and 16 do not. The test consumo > 0 stands before the division to keep zero out of
// it.
bool PreguntarGasolina(int tipoSesion, bool repostar, bool gasolina, double consumo, int litros, int restantes) {
    return tipoSesion == 4 && !repostar && gasolina && consumo > 0 && restantes > litros / consumo;
}

namespace {
// These names must exist both in this dialog and in the garage page, since each is looked up in
// the two.
const char* const kEspejo[] = {"l_Gasolina", "l_DI", "l_DD", "l_TI", "l_TD"};
const char* const kRuedas[] = {"s_DI", "s_DD", "s_TI", "s_TD"};
}  // namespace

// Copies one way, from the garage to the dialog. The handlers call it after passing a change on,
// so what the player sees is what the garage accepted, not what was clicked.
void TF_Estrategia::MostrarEstrategia() {
    if (!Box) return;
    TPaginaBox& b = *Box;
    TBitCheckBox* propias[3] = {bcb_blandas, bcb_duras, bcb_agua};
    TBitCheckBox* garaje[3] = {b.bcb_blandas, b.bcb_duras, b.bcb_agua};
    for (int k = 0; k < 3; ++k) {
        propias[k]->SetEnabled(garaje[k]->Enabled());
        propias[k]->SetChecked(garaje[k]->Checked());
    }
    auto* marca = Etiqueta("l_maxgasolina");
    marca->SetVisible(b.L("l_maxgasolina")->Visible());
    // Keeps the mark at the same distance from the slider as in the garage: mark at 130, garage
    // slider at 100 and own slider at 40 give 70.
    marca->SetLeft(b.L("l_maxgasolina")->Left() + tb_Gasolina->Left() - b.tb_Gasolina->Left());
    for (const char* n : kEspejo) Etiqueta(n)->SetCaption(b.L(n)->Caption());
    for (const char* n : {"i_gasolina", "i_Ruedas"}) {
        auto* mia = Find<TImage>(n);
        mia->Picture() = b.C<TImage>(n)->Picture();
        mia->SetVisible(b.C<TImage>(n)->Visible());
    }
    // With the handler attached, a change made by SetParams could write back to the garage and
    // call this method again. It must be restored afterwards, or the player's moves would no
    // longer reach the garage.
    const auto cambio = tb_Gasolina->OnChange;
    tb_Gasolina->OnChange = nullptr;  // mirroring is no change of the player's
    tb_Gasolina->SetParams(b.tb_Gasolina->Position(), b.tb_Gasolina->Min(), b.tb_Gasolina->Max());
    tb_Gasolina->OnChange = cambio;
    tb_Gasolina->SetEnabled(b.tb_Gasolina->Enabled());
    for (const char* n : kRuedas) {
        Find<TShape>(n)->Brush().Color = b.C<TShape>(n)->Brush().Color;
        Find<TShape>(n)->Invalidate();
    }
}

// Fills in what stays fixed while the dialog is open, then leaves the rest to MostrarEstrategia,
// which also runs after later changes.
void TF_Estrategia::FormShow() {
    dialogo::AlMostrar(this);
    if (!Box) return;
    TPaginaBox& b = *Box;
    TCoche* c = b.Sesion.CocheJugador;
    for (const char* n : {"l_setup_gasolina", "l_setup_ruedas", "l_RuedasBlandas", "l_RuedasDuras"})
        Etiqueta(n)->SetCaption(b.L(n)->Caption());
    i_coche->Picture() = b.C<TImage>("i_coche")->Picture();
    if (c) {
        // Its place in the session's race order.
        const auto& orden = b.Sesion.ListaCoches;
        // Counts from 1. A car that is not in the list gets the list's size plus one.
        const int pos = static_cast<int>(std::find(orden.begin(), orden.end(), c) - orden.begin()) + 1;
        auto* p = Etiqueta("l_PosicionPiloto");
        p->SetCaption(std::to_string(pos));
        p->SetTransparent(false);
        p->SetColor(pos == 1 ? clRed : clGray);
        Etiqueta("l_NumeroPiloto")->SetCaption(c->Numero);
        // Cut to 10 bytes; a shorter name is kept whole.
        Etiqueta("l_NombrePiloto")->SetCaption(" " + c->Nombre.substr(0, 10));
        Etiqueta("l_EscuderiaPiloto")->SetCaption(" " + c->Escuderia.substr(0, 10));
        b.Entorno.PonerBandera(*i_BanderaPiloto, *c);
    }
    // The garage may lack these labels, in which case the dialog keeps its own caption.
    for (const char* n : {"l_NumVueltasPrac", "l_NumVueltasClasi", "l_NumVueltasCarre"})
        if (auto* l = b.L(n)) Etiqueta(n)->SetCaption(l->Caption());
    if (auto* circuito = b.C<TImage>("i_circuito")) i_circuito->Picture() = circuito->Picture();
    MostrarEstrategia();
    TCanvas lienzo(i_meteo->Picture());
    DibujarPrevision(lienzo, b.Sesion.PrevisionMeteo, b.Sesion.MinutoSesion, ColoresMeteo);
    i_meteo->Invalidate();
    // Arms the notice once per showing, and just for session type 3.
    AvisoClasificacion = b.Sesion.TipoSesion == 3;
}

// The session is tested again because it may have changed since the dialog was shown. The flag is
// cleared before the message opens, so a second call meanwhile returns at once.
void TF_Estrategia::AvisarClasificacion() {
    if (!Visible() || !AvisoClasificacion || !Box || Box->Sesion.TipoSesion != 3) return;
    AvisoClasificacion = false;
    Box->Entorno.Mensaje(Mensaje("m334"), Boton(1));
}

// Puts the notice off to a timer tick instead of opening it inside the caller. The timer is
// created on first use, owned by the form and then reused.
void TF_Estrategia::PedirAvisoClasificacion() {
    if (!Visible() || !AvisoClasificacion) return;
    if (!aviso_) {
        aviso_ = new plat::TTimer(this);
        aviso_->SetInterval(1);
        aviso_->OnTimer = [this](plat::TObject*) {
            // Stopped before the message, so that no further ticks arrive while it is open.
            aviso_->SetEnabled(false);
            AvisarClasificacion();
        };
    }
    // A request made while one is pending does not restart the wait.
    if (!aviso_->Enabled()) aviso_->SetEnabled(true);
}

void TF_Estrategia::sb_aceptarClick() {
    // Accepts first; the result is withdrawn below if the player does not confirm the fuel load.
    SetModalResult(1);
    if (!Box || !Box->Sesion.CocheJugador) return;
    TPaginaBox& b = *Box;
    const int restantes = VueltasRestantes(b.Sesion.VueltasCarrera, b.Sesion.ListaCoches);
    // The && order matters: the question appears only if PreguntarGasolina asks for it, and any
    // answer other than 1 keeps the dialog open.
    if (PreguntarGasolina(b.Sesion.TipoSesion, b.bcb_repostar->Checked(), b.bcb_gasolina->Checked(),
                          b.Sesion.CocheJugador->SetUpConsumo, b.tb_Gasolina->Position(), restantes) &&
        b.Entorno.Mensaje(Mensaje("m336"), Boton(3), "", Boton(4)) != 1)
        SetModalResult(mrNone);  // the dialog stays open
}

void ConectarDialogoEstrategia(TF_Estrategia& f) {
    f.OnShow = [&f](TObject*) { f.FormShow(); };
    f.sb_aceptar->OnClick = [&f](TObject*) { f.sb_aceptarClick(); };
    f.sb_cancelar->OnClick = [&f](TObject*) { f.sb_cancelarClick(); };
    dialogo::AceptarConEnter(f, [&f] { f.sb_aceptarClick(); });
    dialogo::CancelarConEscape(f, [&f] { f.sb_cancelarClick(); });
    f.tb_Gasolina->OnChange = [&f](TObject*) {
        if (!f.Box) return;
        // The garage gets the new position first, then the mirror picks up whatever followed from
        // it.
        f.Box->tb_Gasolina->SetPosition(f.tb_Gasolina->Position());
        f.MostrarEstrategia();
    };
    for (const char* n : {"i_gasolina", "i_Ruedas"})
        f.Find<TImage>(n)->OnClick = [&f, n](TObject*) {
            if (f.Box) f.Box->ClickCandado(n);
            f.MostrarEstrategia();
        };
    TBitCheckBox* casillas[3] = {f.bcb_blandas, f.bcb_duras, f.bcb_agua};
    const char* etiquetas[3] = {"l_RuedasBlandas", "l_RuedasDuras", "l_RuedasAgua"};
    for (int k = 0; k < 3; ++k) {
        TBitCheckBox* c = casillas[k];
        // One handler serves the tick box and its label. k is the tyre index given to the garage,
        // so both arrays above must keep the same order. The refresh then overwrites the box's own
        // tick with the garage's state.
        auto elegir = [&f, k, c](TObject*) {
            if (f.Box) f.Box->bcb_TipoRuedasClick(k, nullptr);
            f.MostrarEstrategia();
            (void)c;
        };
        c->OnClick = elegir;
        f.Etiqueta(etiquetas[k])->OnClick = elegir;
    }
    // The wheel shapes and their labels all do the same: the garage applies the tyre change,
    // whichever wheel was pressed.
    for (const char* n : {"s_DI", "s_DD", "s_TI", "s_TD", "l_DI", "l_DD", "l_TI", "l_TD"})
        f.Find<TControl>(n)->OnMouseDown = [&f](TObject*, TMouseButton, TShiftState, int, int) {
            if (f.Box) f.Box->AplicarCambioRuedas();
            f.MostrarEstrategia();
        };
}
