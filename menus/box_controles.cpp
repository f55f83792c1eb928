// The garage page's controls: made on the sheet, or taken from the main
// form when it already owns one of that name, and their events.
#include <string>

#include "menus/controles_pagina.h"
#include "menus/pagina_box.h"
#include "platform/forms/edits.h"

using namespace plat;

namespace {

constexpr int kXParrilla = 516, kYParrilla = 40, kPasoFila = 46;
constexpr const char* kOpciones[8][2] = {
    {"bcb_colisiones", "colisiones"},        {"bcb_estrategia", "mantener estrategia"},
    {"bcb_gasolina", "consumo gasolina"},    {"bcb_ruedas", "desgaste ruedas"},
    {"bcb_simulacion", "simulaci\xF3n"},     {"bcb_nuevos_jugadores", "nuevos jugadores"},
    {"bcb_setups_bloqueados", "setups bloqueados"}, {"bcb_repostar", "permitir repostajes"},
};

}  // namespace

TPaginaBox::TPaginaBox(TComponent& dueno, TWinControl& pagina, SesionCarrera& sesion, OpcionesCarrera& opciones,
                       EntornoBox& entorno)
    : Sesion(sesion), Opciones(opciones), Entorno(entorno), dueno_(dueno), pagina_(pagina) {
    pagina_.SetColor(clBlack);
    CrearControles();
    EnlazarEventos();
}

template <class T>
T* TPaginaBox::Crear(const std::string& nombre, int x, int y, int ancho, int alto) {
    return ControlEnPagina<T>(dueno_, pagina_, nombre, x, y, ancho, alto);
}

void TPaginaBox::CrearControles() {
    CrearParrilla();
    CrearPanelSetUp();
    CrearOpcionesSesion();
}

void TPaginaBox::CrearParrilla() {
    Crear<TLabel>("l_tituloParrilla", kXParrilla, 12, 88, 18)->SetCaption("parrilla");
    for (int r = 1; r <= FilasParrilla; ++r) {
        const std::string n = std::to_string(r);
        const int y = kYParrilla + (r - 1) * kPasoFila;
        Crear<TImage>("i_Parrilla" + n, kXParrilla, y, 36, 36);
        Crear<TImage>("i_Tipo" + n, kXParrilla + 40, y, 16, 16);
        Crear<TLabel>("l_PosicionPiloto" + n, kXParrilla + 40, y + 18, 18, 16)->SetAlignment(taCenter);
        Crear<TLabel>("l_NumeroPiloto" + n, kXParrilla + 60, y, 22, 16)->SetAlignment(taCenter);
        auto* nombre = Crear<TLabel>("l_NombrePiloto" + n, kXParrilla + 86, y, 96, 16);
        nombre->SetTransparent(false);
        nombre->Font().Color = clBlack;
        Crear<TLabel>("l_EscuderiaPiloto" + n, kXParrilla + 86, y + 18, 96, 16);
        Crear<TImage>("i_BanderaPiloto" + n, kXParrilla + 186, y, 20, 20);
        Crear<TLabel>("l_VueltasPiloto" + n, kXParrilla + 210, y, 30, 16);
        Crear<TLabel>("l_RankPiloto" + n, kXParrilla + 244, y, 40, 16);
        auto* marco = Crear<TLabel>("l_FRankPiloto" + n, kXParrilla + 244, y + 20, 30, 10);
        marco->SetTransparent(false);
        marco->SetColor(clGray);
        auto* barra = Crear<TLabel>("l_CRankPiloto" + n, kXParrilla + 245, y + 21, 28, 8);
        barra->SetTransparent(false);
        Crear<TLabel>("l_TiempoPiloto" + n, kXParrilla + 290, y, 100, 16);
        Crear<TLabel>("l_DiferenciaPiloto" + n, kXParrilla + 290, y + 18, 100, 16);
    }
    Crear<TSpeedButton>("ib_ParrillaArriba", kXParrilla + 400, kYParrilla, 22, 22)->SetCaption("^");
    Crear<TSpeedButton>("ib_ParrillaAbajo", kXParrilla + 400, kYParrilla + 7 * kPasoFila, 22, 22)->SetCaption("v");
    Crear<TSpeedButton>("sb_Refrescar", kXParrilla + 400, kYParrilla + 3 * kPasoFila, 22, 22)->SetCaption("R");
    Crear<TSpeedButton>("sb_opciones", kXParrilla + 300, 10, 100, 22)->SetCaption("opciones");
    Crear<TSpeedButton>("sb_chat2", kXParrilla + 196, 10, 100, 22)->SetCaption("chat");
    Crear<TSpeedButton>("sb_res_carrera", kXParrilla + 92, 10, 100, 22)->SetCaption("resultados");
    // The chat panel: 19 rows of sender and text, and its arrows.
    const int yChat = kYParrilla + 8 * kPasoFila + 8;
    for (int r = 1; r <= 19; ++r) {
        const std::string n = (r < 10 ? "0" : "") + std::to_string(r);
        Crear<TLabel>("l_n" + n, kXParrilla, yChat + (r - 1) * 13, 80, 13)->Font().Height = -10;
        Crear<TLabel>("l_m" + n, kXParrilla + 82, yChat + (r - 1) * 13, 300, 13)->Font().Height = -10;
    }
    Crear<TSpeedButton>("ib_ChatArriba", kXParrilla + 400, yChat, 22, 22)->SetCaption("^");
    Crear<TSpeedButton>("ib_ChatAbajo", kXParrilla + 400, yChat + 18 * 13 - 10, 22, 22)->SetCaption("v");
    Crear<TEdit>("e_chat", kXParrilla, yChat + 19 * 13 + 4, 380, 20);
    Crear<TImage>("i_ChatPrivado", kXParrilla + 384, yChat + 19 * 13 + 6, 16, 16)->SetVisible(false);
    OcultarParrilla();
}

void TPaginaBox::CrearPanelSetUp() {
    Crear<TLabel>("l_jugador", 16, 12, 200, 18);
    Crear<TImage>("i_coche", 16, 36, 36, 36);
    struct Fila {
        const char* candado;
        const char* titulo;
        const char* deslizador;
        const char* etiqueta;
        int minimo, maximo;
    } filas[] = {
        {"i_Kers", "k.e.r.s.", "tb_kers", "l_valor_kers", 0, 100},
        {"i_Relacion", "cambio", "tb_Relacion", "l_relacion", 0, 100},
        {"i_Direccion", "alerones", "tb_Direccion", "l_direccion", 1, 64},
        {"i_Traccion", "traccion", "tb_Traccion", "l_Traccion", 1, 64},
        {"i_ABS", "abs", "tb_ABS", "l_ABS", 1, 64},
        {"i_gasolina", "gasolina", "tb_Gasolina", "l_Gasolina", 1, 180},
    };
    int y = 84;
    TTrackBar** destinos[] = {&tb_kers, &tb_Relacion, &tb_Direccion, &tb_Traccion, &tb_ABS, &tb_Gasolina};
    int i = 0;
    for (const Fila& f : filas) {
        Crear<TImage>(f.candado, 16, y + 2, 14, 14);
        Crear<TLabel>(std::string("l_setup_") + f.titulo, 36, y, 90, 16)->SetCaption(f.titulo);
        TTrackBar* t = Crear<TTrackBar>(f.deslizador, 130, y, 220, 20);
        t->SetParams(t->Position(), f.minimo, f.maximo);
        Crear<TLabel>(f.etiqueta, 356, y, 140, 16);
        *destinos[i++] = t;
        y += 30;
    }
    bcb_kers = Crear<TBitCheckBox>("bcb_kers", 360, 84, 20, 18);
    Crear<TLabel>("l_maxgasolina", 130, y - 30 + 20, 6, 12)->SetCaption("|");
    L("l_maxgasolina")->SetVisible(false);
    // Compounds and wheels.
    Crear<TImage>("i_Ruedas", 16, y + 2, 14, 14);
    Crear<TLabel>("l_setup_ruedas", 36, y, 90, 16)->SetCaption("ruedas");
    bcb_blandas = Crear<TBitCheckBox>("bcb_blandas", 130, y, 20, 18);
    Crear<TLabel>("l_RuedasBlandas", 152, y, 60, 16)->SetCaption("blandas");
    bcb_duras = Crear<TBitCheckBox>("bcb_duras", 214, y, 20, 18);
    Crear<TLabel>("l_RuedasDuras", 236, y, 60, 16)->SetCaption("duras");
    bcb_agua = Crear<TBitCheckBox>("bcb_agua", 298, y, 20, 18);
    Crear<TLabel>("l_RuedasAgua", 320, y, 60, 16)->SetCaption("mojado");
    Crear<TImage>("i_RuedasElegidas", 400, y - 6, 60, 30);
    y += 34;
    Crear<TImage>("i_coche_ruedas", 200, y + 20, 36, 36);
    const struct {
        const char* forma;
        const char* etiqueta;
        int x, y;
    } ruedas[] = {{"s_DI", "l_DI", 130, 0}, {"s_DD", "l_DD", 270, 0}, {"s_TI", "l_TI", 130, 60}, {"s_TD", "l_TD", 270, 60}};
    for (const auto& r : ruedas) {
        auto* s = Crear<TShape>(r.forma, r.x + 40, y + r.y, 20, 30);
        s->Brush().Color = clGray;
        Crear<TLabel>(r.etiqueta, r.x - 10, y + r.y + 8, 48, 16)->SetCaption("--/--");
    }
    Crear<TSpeedButton>("sb_guardar", 16, y + 110, 100, 22)->SetCaption("guardar");
    // The circuit record and ghost block.
    const int yr = y + 144;
    Crear<TImage>("i_circuito", 16, yr, 120, 80);
    Crear<TLabel>("l_Nombre", 146, yr, 200, 16);
    Crear<TLabel>("l_Record", 146, yr + 18, 80, 16);
    Crear<TLabel>("l_AutorRecord", 230, yr + 18, 120, 16);
    Crear<TImage>("i_fantasma", 146, yr + 38, 36, 36);
    Crear<TLabel>("l_Fantasma", 186, yr + 38, 80, 16);
    Crear<TLabel>("l_AutorFantasma", 270, yr + 38, 100, 16);
    Crear<TLabel>("l_FechaFantasma", 186, yr + 56, 80, 16);
    Crear<TLabel>("l_NombreFantasma", 270, yr + 56, 100, 16);
    Crear<TSpeedButton>("ib_FantasmaIzq", 376, yr + 40, 20, 20)->SetCaption("<");
    Crear<TSpeedButton>("ib_FantasmaDer", 400, yr + 40, 20, 20)->SetCaption(">");
    Crear<TBitCheckBox>("bcb_Fantasma", 376, yr, 120, 18)->SetCaption("fantasma");
    Crear<TBitCheckBox>("bcb_Trazada", 376, yr + 18, 120, 18)->SetCaption("trazada");
    for (int k = 0; k < 3; ++k)
        Crear<TLabel>(std::string("l_NumVueltas") + (k == 0 ? "Prac" : k == 1 ? "Clasi" : "Carre"), 430 + 24 * k, yr + 62, 22, 16);
    Crear<TSpeedButton>("sb_cargar", 126, y + 110, 100, 22)->SetCaption("cargar");
    // The weather forecast: its picture in a frame, both open the forecast dialog.
    auto* marco = Crear<TShape>("s_meteo0", 14, yr + 86, 291, 96);
    marco->Brush().Color = clBlack;
    marco->Pen().Color = clGray;
    Crear<TImage>("i_meteo_box", 16, yr + 88, 287, 92);
}

void TPaginaBox::CrearOpcionesSesion() {
    const TWinControl& p = pagina_;
    const int y0 = std::max(470, p.ClientHeight() - 140);
    for (int i = 0; i < 8; ++i) {
        auto* b = Crear<TBitCheckBox>(kOpciones[i][0], 16 + (i % 3) * 160, y0 + (i / 3) * 24, 156, 20);
        b->SetCaption(kOpciones[i][1]);
    }
    bcb_colisiones = C<TBitCheckBox>("bcb_colisiones");
    bcb_estrategia = C<TBitCheckBox>("bcb_estrategia");
    bcb_gasolina = C<TBitCheckBox>("bcb_gasolina");
    bcb_ruedas = C<TBitCheckBox>("bcb_ruedas");
    bcb_simulacion = C<TBitCheckBox>("bcb_simulacion");
    bcb_nuevos_jugadores = C<TBitCheckBox>("bcb_nuevos_jugadores");
    bcb_setups_bloqueados = C<TBitCheckBox>("bcb_setups_bloqueados");
    bcb_repostar = C<TBitCheckBox>("bcb_repostar");
    bcb_ping = C<TBitCheckBox>("bcb_ping");
    if (!bcb_ping) {
        bcb_ping = new TBitCheckBox(&dueno_);
        bcb_ping->SetName("bcb_ping");
        bcb_ping->SetVisible(false);
    }
}

void TPaginaBox::EnlazarEventos() {
    for (int r = 1; r <= FilasParrilla; ++r) {
        const std::string n = std::to_string(r);
        for (const char* base : {"i_Parrilla", "i_Tipo", "l_PosicionPiloto", "l_NumeroPiloto", "l_NombrePiloto",
                                 "l_EscuderiaPiloto", "i_BanderaPiloto", "l_VueltasPiloto", "l_RankPiloto",
                                 "l_CRankPiloto", "l_FRankPiloto", "l_TiempoPiloto", "l_DiferenciaPiloto"}) {
            auto* c = C<TControl>(base + n);
            c->OnClick = [this](TObject* s) { ParrillaClick(s); };
            c->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState, int, int) {
                if (b == mbRight) ParrillaBotonDerecho(s);
            };
        }
        for (const char* base : {"i_Parrilla", "i_Tipo"}) {
            auto* c = C<TControl>(base + n);
            c->OnEndDrag = [this](TObject* s, TObject* t, int, int) { EndDrag(s, t); };
            c->OnDragOver = [](TObject*, TObject* origen, int, int, TDragState, bool& acepta) {
                acepta = dynamic_cast<TImage*>(origen) != nullptr;
            };
        }
    }
    C<TSpeedButton>("ib_ParrillaArriba")->OnClick = [this](TObject*) { ib_ParrillaArribaClick(); };
    C<TSpeedButton>("ib_ParrillaAbajo")->OnClick = [this](TObject*) { ib_ParrillaAbajoClick(); };
    C<TSpeedButton>("sb_Refrescar")->OnClick = [this](TObject*) { MostrarParrilla(); };
    C<TSpeedButton>("ib_FantasmaIzq")->OnClick = [this](TObject*) { ib_FantasmaIzqClick(); };
    C<TSpeedButton>("ib_FantasmaDer")->OnClick = [this](TObject*) { ib_FantasmaDerClick(); };
    C<TBitCheckBox>("bcb_Trazada")->OnClick = [this](TObject*) { bcb_TrazadaClick(); };
    C<TSpeedButton>("sb_opciones")->OnClick = [this](TObject*) { sb_opcionesClick(); };
    C<TSpeedButton>("sb_chat2")->OnClick = [this](TObject*) { sb_chatClick(); };
    C<TSpeedButton>("sb_res_carrera")->OnClick = [this](TObject*) { sb_res_carreraClick(); };
    C<TImage>("i_meteo_box")->OnClick = [this](TObject*) { i_meteo_boxClick(); };
    C<TShape>("s_meteo0")->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { i_meteo_boxClick(); };
    C<TImage>("i_ChatPrivado")->OnClick = [this](TObject*) { i_ChatPrivadoClick(); };
    C<TSpeedButton>("ib_ChatArriba")->OnClick = [this](TObject*) { ib_ChatArribaClick(); };
    C<TSpeedButton>("ib_ChatAbajo")->OnClick = [this](TObject*) { ib_ChatAbajoClick(); };
    for (int r = 1; r <= 19; ++r) {
        auto* l = L(std::string("l_m") + (r < 10 ? "0" : "") + std::to_string(r));
        l->OnClick = [this, r](TObject*) { ChatClickFila(r); };
        l->OnMouseDown = [this, r](TObject*, TMouseButton b, TShiftState, int, int) {
            if (b == mbRight) ChatDerechoClickFila(r);
        };
    }
    C<TSpeedButton>("sb_guardar")->OnClick = [this](TObject*) { sb_guardarClick(); };
    C<TSpeedButton>("sb_cargar")->OnClick = [this](TObject*) { sb_cargarClick(); };
    for (const char* candado : {"i_Kers", "i_Relacion", "i_Direccion", "i_Traccion", "i_ABS", "i_Ruedas", "i_gasolina"})
        C<TImage>(candado)->OnClick = [this, candado](TObject*) { ClickCandado(candado); };
    const std::pair<TBitCheckBox*, int> compuestos[] = {{bcb_blandas, 0}, {bcb_duras, 1}, {bcb_agua, 2}};
    for (auto [casilla, n] : compuestos) casilla->OnClick = [this, casilla, n](TObject*) { bcb_TipoRuedasClick(n, casilla); };
    const std::pair<const char*, int> etiquetas[] = {{"l_RuedasBlandas", 0}, {"l_RuedasDuras", 1}, {"l_RuedasAgua", 2}};
    for (auto [nombre, n] : etiquetas) L(nombre)->OnClick = [this, n](TObject*) { bcb_TipoRuedasClick(n, nullptr); };
    for (const char* rueda : {"s_DI", "s_DD", "s_TI", "s_TD", "l_DI", "l_DD", "l_TI", "l_TD"})
        C<TControl>(rueda)->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { AplicarCambioRuedas(); };
    bcb_kers->OnClick = [this](TObject*) {
        if (Sesion.CocheJugador) Sesion.CocheJugador->SetUpKers = Sesion.CocheJugador->TieneKers = bcb_kers->Checked();
        ActualizarKers();
    };
    EnlazarDeslizadores();
    for (TBitCheckBox* b : {bcb_colisiones, bcb_estrategia, bcb_gasolina, bcb_ruedas, bcb_simulacion,
                            bcb_nuevos_jugadores, bcb_setups_bloqueados, bcb_repostar})
        b->OnClick = [this, b](TObject*) { ClickOpcion(b); };
}
