// The garage's circuit record and ghost block, and the racing-line switch.
#include "engine/comun/formato_tiempo.h"
#include "lang/textos_idioma.h"
#include "menus/pagina_box.h"
#include "platform/core/rtl_strings.h"

using namespace plat;

// Refills the record block from the current circuit and is also how the ghost arrows redraw after
// loading another ghost. The session lap counts at the end are written with or without a circuit.
void TPaginaBox::MostrarRecordCircuito() {
    if (!PaginaVisible || Entorno.ServidorDedicado()) return;
    const char* fantasma[4] = {"l_Fantasma", "l_AutorFantasma", "l_FechaFantasma", "l_NombreFantasma"};
    auto* imagenFantasma = C<TImage>("i_fantasma");
    if (const TCircuito* c = Entorno.Circuito()) {
        Entorno.PonerVistaPrevia(*C<TImage>("i_circuito"));
        L("l_Nombre")->SetCaption(rtl::AnsiLowerCase(c->Nombre));
        L("l_Record")->SetCaption(FormatoTiempoVuelta(c->TiempoVueltaRapida));
        L("l_AutorRecord")->SetCaption(rtl::AnsiLowerCase(c->AutorVueltaRapida));
        const double t = c->DatosFantasma.Tiempo;
        // A ghost time outside this open range, zero included, counts as no ghost: the four ghost
        // labels are blanked and the car picture is hidden and emptied.
        if (t > 0.000000006 && t < 0.0416666493) {
            L("l_Fantasma")->SetCaption(FormatoTiempoVuelta(t));
            L("l_AutorFantasma")->SetCaption(rtl::AnsiLowerCase(c->DatosFantasma.Piloto));
            L("l_FechaFantasma")->SetCaption(rtl::FormatDateTime("dd/mm/yyyy", c->DatosFantasma.Fecha));
            const auto lista = Entorno.ListaFantasmas();
            // The index is checked because the list is fetched afresh here. The length check keeps
            // size() - 4 from wrapping round on a short name; "abc.xyz" is shown as "abc".
            if (FantasmaElegido >= 0 && FantasmaElegido < static_cast<int>(lista.size()) &&
                lista[FantasmaElegido].size() >= 4) {
                const std::string& n = lista[FantasmaElegido];
                L("l_NombreFantasma")->SetCaption(rtl::AnsiLowerCase(n.substr(0, n.size() - 4)));
            }
            imagenFantasma->SetVisible(true);
            Entorno.PonerImagenFantasma(*imagenFantasma, c->DatosFantasma.ImagenCoche);
        } else {
            for (const char* n : fantasma) L(n)->SetCaption("");
            imagenFantasma->SetVisible(false);
            imagenFantasma->Picture().Clear();
        }
    } else {
        L("l_Nombre")->SetCaption(Mensaje("m71"));
        for (const char* n : {"l_Record", "l_AutorRecord"}) L(n)->SetCaption("");
        for (const char* n : fantasma) L(n)->SetCaption("");
        C<TImage>("i_circuito")->Picture().Clear();
        imagenFantasma->Picture().Clear();
    }
    const auto vueltas = Entorno.VueltasSesiones();
    L("l_NumVueltasPrac")->SetCaption(std::to_string(vueltas[0]));
    L("l_NumVueltasClasi")->SetCaption(std::to_string(vueltas[1]));
    L("l_NumVueltasCarre")->SetCaption(std::to_string(vueltas[2]));
}

void TPaginaBox::ib_FantasmaIzqClick() {
    TCircuito* c = Entorno.Circuito();
    const auto lista = Entorno.ListaFantasmas();
    // An index equal to the list size is let through because the decrement comes before the
    // access: with three ghosts, 3 becomes 2, the last entry. An empty list returns here.
    if (!c || FantasmaElegido <= 0 || FantasmaElegido > static_cast<int>(lista.size())) return;
    --FantasmaElegido;
    c->CargarFantasma(lista[FantasmaElegido]);
    MostrarRecordCircuito();
}

void TPaginaBox::ib_FantasmaDerClick() {
    TCircuito* c = Entorno.Circuito();
    const auto lista = Entorno.ListaFantasmas();
    // The size is cast to int before the subtraction, so an empty list gives -1 and returns
    // instead of wrapping to a huge number. With three ghosts, index 2 is the last stop.
    if (!c || FantasmaElegido < 0 || FantasmaElegido >= static_cast<int>(lista.size()) - 1) return;
    ++FantasmaElegido;
    c->CargarFantasma(lista[FantasmaElegido]);
    MostrarRecordCircuito();
}

void TPaginaBox::bcb_TrazadaClick() {
    TCoche* c = Sesion.CocheJugador;
    if (!c) return;
    c->VerTrazada = C<TBitCheckBox>("bcb_Trazada")->Checked();
    // The switch takes effect on the car at once, but it is stored just for a car with a name.
    if (!c->Nombre.empty()) Entorno.GuardarTrazada(*c);
}
