// The players page's bot style sliders and AI-lap choice, and the two
// garage switches whose handlers belong with the profile: the ghost switch
// and the KERS caption.
#include <string>

#include "engine/circuito/circuito.h"
#include "engine/coche/coche.h"
#include "menus/catalogos.h"
#include "menus/estilo_bots.h"
#include "menus/paginas_principal.h"
#include "menus/perfil.h"
#include "menus/perfil_fichero.h"
#include "menus/reglas_paginas.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"
#include "race/sesion/sesion_principal.h"
#include "shell/bit_check_box.h"
#include "shell/principal.h"

using namespace plat;

namespace {

// The circuit whose AI lap the page may change: the weekend's once it
// loaded one, else the form's own.
TCircuito* CircuitoModificable(TF_Principal& f) {
    if (f.SesionJuego) return f.SesionJuego->CircuitoPropio();
    return f.CircuitoActual.get();
}

}  // namespace

void TF_Principal::CambiarDeslizadorBot(int indice) {
    if (indice < 0 || indice >= static_cast<int>(DeslizadoresBot.size())) return;
    const ReglaDeslizadorBot& r = DeslizadoresBot[static_cast<size_t>(indice)];
    auto* t = Find<TTrackBar>(r.Deslizador);
    if (!t) return;
    if (auto* l = Find<TLabel>(r.Valor)) l->SetCaption(TextoDeslizadorBot(r.Tipo, t->Position()));
    if (RellenandoPerfil || !CocheJugador || CocheJugador->Nombre.empty()) return;
    PonerValorBot(*CocheJugador, r.Tipo, ValorPerfilBot(r.Tipo, t->Position()));
}

void TF_Principal::tb_NivelIAChange() {
    const int v = tb_NivelIA->Position();
    lv_NivelIA->SetCaption(TextoDeslizadorBot(DeslizadorBot::Nivel, v));
    // The level every bot drives at (the options' save writes it).
    OpcionesSesion.NivelIA = v;
    if (SesionJuego) SesionJuego->Opciones.NivelIA = v;
}

void TF_Principal::CambiarFicheroIA(int paso) {
    if (!CatalogosMenus) return;
    Catalogos& cat = *CatalogosMenus;
    const int total = static_cast<int>(cat.ListaFicherosIA.size());
    // Right only from a listed lap; neither way wraps round.
    const int i = cat.FicheroIAActual < 0 ? -1 : PasoSinVuelta(cat.FicheroIAActual, total, paso);
    if (i >= 0)
        if (TCircuito* c = CircuitoModificable(*this)) {
            cat.FicheroIAActual = i;
            ElegirFicheroIA(cat, ContextoPaginas(*this), *c, i);
        }
    MostrarFicheroIA();
}

void TF_Principal::CargarListaIA() {
    if (!CatalogosMenus) return;
    TCircuito* c = CircuitoModificable(*this);
    CargarFicherosIA(*CatalogosMenus, ContextoPaginas(*this), c);
    MostrarFicheroIA();
}

void TF_Principal::MostrarFicheroIA() {
    const TCircuito* c = CircuitoDeSesion();
    const EtiquetasIA e = c ? EtiquetasFicheroIA(*c) : EtiquetasIA{};
    const std::pair<const char*, const std::string*> etiquetas[] = {
        {"l_AutorIA", &e.Autor}, {"l_TiempoIA", &e.Tiempo}, {"l_FechaIA", &e.Fecha}, {"l_NombreIA", &e.Nombre}};
    for (const auto& [nombre, texto] : etiquetas)
        if (auto* l = Find<TLabel>(nombre)) l->SetCaption(*texto);
}

void TF_Principal::bcb_FantasmaClick() {
    auto* b = Find<TBitCheckBox>("bcb_Fantasma");
    if (!b || !CocheJugador) return;
    CocheJugador->Fantasma = b->Checked();
    if (CocheJugador->Nombre.empty() || CocheJugador->Bot || !CocheJugador->Local) return;
    const ContextoMenus ctx = ContextoPaginas(*this);
    EscribirPerfil(RutaPerfil(*CocheJugador, ctx), ctx,
                   [this](IniFile& ini) { ini.WriteBool("Perfil", "Fantasma", CocheJugador->Fantasma); });
}

void TF_Principal::l_setup_kersClick() {
    auto* b = Find<TBitCheckBox>("bcb_kers");
    if (!b || !b->Enabled()) return;
    // The switch's own click handler turns it over and lets the slider follow.
    b->Click();
}

void RecargarVueltasFantasma(TF_Principal& f) {
    TCircuito* c = CircuitoModificable(f);
    if (!f.CatalogosMenus || !c || c->Directorio.empty()) return;
    CargarVueltasFantasma(*f.CatalogosMenus, ContextoPaginas(f), c->Directorio, c);
}
