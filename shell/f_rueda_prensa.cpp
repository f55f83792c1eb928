/*
 * Shows a driver's summary beside a memo for the comment, and closes with result 1 to send or 2 to
 * cancel. The caller fills Piloto before each showing, because FormShow copies it into the
 * controls, picks the flag and empties the memo. The typed text stays in te_texto after closing,
 * until the next showing clears it.
 */
#include "shell/f_rueda_prensa.h"

#include "platform/core/paths.h"
#include "shell/dialogo_menu.h"

using namespace plat;

TF_RuedaPrensa::TF_RuedaPrensa(TComponent* owner) : TForm(owner) {
    SetName("F_RuedaPrensa");
    Shape1 = dialogo::Preparar(this, 420, 300);
    dialogo::Etiqueta(this, "l_titulo", "rueda de prensa", 16, 8, -16);
    dialogo::Etiqueta(this, "l_Texto", "comente como ha sido su carrera.", 16, 120);
    auto imagen = [this](const char* nombre, int x, int y, int w, int h) {
        auto* i = new TImage(this);
        i->SetName(nombre);
        i->SetParent(this);
        i->SetBounds(x, y, w, h);
        return i;
    };
    // One frame of the garage's car strip, as the garage shows it.
    i_coche = imagen("i_coche", 16, 44, 36, 36);
    l_PosicionPiloto = dialogo::Etiqueta(this, "l_PosicionPiloto", "", 150, 44, -20);
    l_NumeroPiloto = dialogo::Etiqueta(this, "l_NumeroPiloto", "", 190, 48);
    l_NombrePiloto = dialogo::Etiqueta(this, "l_NombrePiloto", "", 220, 48);
    l_EscuderiaPiloto = dialogo::Etiqueta(this, "l_EscuderiaPiloto", "", 220, 70);
    i_BanderaPiloto = imagen("i_BanderaPiloto", 360, 46, 32, 20);
    te_texto = new TMemo(this);
    te_texto->SetName("te_texto");
    te_texto->SetParent(this);
    te_texto->SetBounds(16, 140, 388, 110);
    te_texto->SetMaxLength(500);
    sb_Enviar = dialogo::Boton(this, "sb_Enviar", "Enviar", 210, 262);
    sb_Cancelar = dialogo::Boton(this, "sb_Cancelar", "Cancelar", 310, 262);
    sb_Enviar->OnClick = [this](TObject*) { SetModalResult(1); };
    sb_Cancelar->OnClick = [this](TObject*) { SetModalResult(2); };
    // Enter is the memo's new line; Esc cancels as the button does.
    dialogo::CancelarConEscape(*this, [this] { SetModalResult(2); });
    OnShow = [this](TObject*) { FormShow(); };
    DoCreate();
}

void TF_RuedaPrensa::FormShow() {
    dialogo::AlMostrar(this);
    if (Piloto.ImagenCoche) i_coche->Picture() = *Piloto.ImagenCoche;
    l_PosicionPiloto->SetCaption(std::to_string(Piloto.Posicion));
    // First place stands out in red; other positions are grey.
    l_PosicionPiloto->Font().Color = Piloto.Posicion == 1 ? clRed : clGray;
    l_NumeroPiloto->SetCaption(Piloto.Numero);
    // At most ten bytes are shown; a shorter or empty name passes through whole, since the cut
    // starts at 0.
    l_NombrePiloto->SetCaption(" " + Piloto.Nombre.substr(0, 10));
    l_EscuderiaPiloto->SetCaption(" " + Piloto.Escuderia.substr(0, 10));
    // The country code comes from a peer: a name that is not bare shows the default flag.
    const std::string propia = "Paises/" + Piloto.Pais + ".gif";
    // The bare-name test comes first, so a code with a path in it never reaches the file lookup.
    BanderaMostrada = IsBareName(Piloto.Pais + ".gif") && Base().FileExists(propia) ? propia : "Paises/xx.gif";
    // Cleared before loading, so a flag file that is not found leaves the picture blank instead of
    // showing the previous driver's flag.
    i_BanderaPiloto->Picture().Clear();
    if (auto f = Base().Find(BanderaMostrada)) i_BanderaPiloto->Picture().LoadFromFile(f->string());
    te_texto->SetText("");
    if (te_texto->CanFocus()) te_texto->SetFocus();
}
