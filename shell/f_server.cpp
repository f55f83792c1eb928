// The dedicated server's console: its controls and captions, the limits of
// its number edits, applying its settings to the main form, and hosting now,
// later or no more.
#include "shell/f_server.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "platform/draw/display.h"

using namespace plat;

namespace {

// Handed to Esperar between creating the game and choosing its circuit in sb_ConectarClick.
constexpr int kEsperaTrasCrear = 3000;
// Ten beats a second: the countdown and a lost session show on the console within about a tenth of
// a second.
constexpr int kRelojConsolaMs = 100;

// Makes a control owned by and placed on the console. The name matters beyond identification,
// because Disponer finds the controls by it when it lays them out. An empty title leaves the
// caption untouched, which is how the edits are made.
template <class T>
T* Control(TF_Server* f, const char* nombre, const std::string& titulo = {}) {
    T* c = new T(f);
    c->SetName(nombre);
    c->SetParent(f);
    if (!titulo.empty()) c->SetCaption(titulo);
    return c;
}

// A length of 0 means that no limit is set on the edit.
TEdit* Edit(TF_Server* f, const char* nombre, int largo = 0) {
    TEdit* e = Control<TEdit>(f, nombre);
    if (largo > 0) e->SetMaxLength(largo);
    return e;
}

std::string Texto(int n) { return std::to_string(n); }

// The console's texts that belong to no control's caption: the connect
// button's two and the notice of a wrong port.
const std::string& TextoConsola(const char* clave) { return TextoIdioma("Servidor", clave); }
constexpr const char *kConectar = "l40", *kDesconectar = "l41", *kPuertoIncorrecto = "l42";

}  // namespace

// Turns a percentage into the car's scale by rounding 0.64 of it: 50 gives 32 and 100 gives 64,
// while 0 or a negative number gives 1. There is no upper clamp here, so the argument must not
// exceed 100 for the result to stay within 64.
int16_t EscalaBloqueo(int porcentaje) {
    // The car's wings, traction and ABS run 1..64; 0 % still imposes the softest.
    const int64_t v = rtl::Round(porcentaje * 0.64);
    return static_cast<int16_t>(v < 1 ? 1 : v);
}

// Reads a port from typed text, ignoring spaces around it. The result 0 means unusable, for text
// that is not a number as well as for one outside 1..65535: " 5000 " gives 5000 and "70000" gives
// 0.
int PuertoValido(const std::string& texto) {
    int32_t n = 0;
    if (!rtl::TryStrToInt(rtl::Trim(texto), n) || n < 1 || n > 65535) return 0;
    return n;
}

// Builds the console around a link it does not own; the caller must keep that link alive as long
// as the console. The controls are made before DoCreate, since FormCreate, run as the creation
// handler, fills them. AlCrearConsola comes last and sees a finished console.
TF_Server::TF_Server(TComponent* owner, TEnlaceServidor* enlace) : TForm(owner), enlace_(enlace) {
    SetName("F_Server");
    SetBorderStyle(bsNone);
    // The main form behind it has no menus on a dedicated server: the console stays in front.
    SetFormStyle(fsStayOnTop);
    Crear();
    // FormCreate uses the link without testing it, so it is attached only when there is one.
    // Without a link the console keeps the initial values from Crear.
    if (enlace_) OnCreate = [this](TObject*) { FormCreate(); };
    OnClose = [this](TObject*, TCloseAction& accion) {
        // Closing the console closes the program; the console stays until then.
        accion = caNone;
        if (enlace_) enlace_->CerrarPrincipal();
    };
    reloj_ = new TTimer(this);
    reloj_->SetInterval(kRelojConsolaMs);
    reloj_->OnTimer = [this](TObject*) {
        AtenderReloj();
        if (AlLatir) AlLatir();
    };
    DoCreate();
    if (AlCrearConsola) AlCrearConsola(*this);
}

// The owning form of the constructor. The delegated constructor works through the raw pointer
// while the parameter still holds the object, and ownership moves into the console afterwards, so
// the link is valid throughout the building.
TF_Server::TF_Server(TComponent* owner, std::unique_ptr<TEnlaceServidor> enlace)
    : TF_Server(owner, enlace.get()) {
    enlacePropio_ = std::move(enlace);
}

TF_Server::~TF_Server() {
    // The global is cleared only if it still points here, so destroying another console does not
    // lose the current one.
    if (F_Server == this) F_Server = nullptr;
}

// Makes every control with its first value, places them, then attaches the limits and the click
// handlers. The handlers come last, so the initial ticks and texts set here cannot apply settings
// before the console is complete.
void TF_Server::Crear() {
    e_Equipo = Edit(this, "e_Equipo", 15);
    e_Puerto1 = Edit(this, "e_Puerto1");
    e_Puerto2 = Edit(this, "e_Puerto2");
    e_NombreSesion = Edit(this, "e_NombreSesion", 10);
    e_NombreSesion->SetText("ZVK");
    e_password = Edit(this, "e_password", 15);
    e_comentario = Edit(this, "e_comentario", 100);
    e_banner = Edit(this, "e_banner");
    en_MaxJugadores = Edit(this, "en_MaxJugadores");
    cb_SiguienteCircuito = Control<TCheckBox>(this, "cb_SiguienteCircuito", "Pasar de circuito al acabar la carrera");
    cb_SiguienteCircuito->SetChecked(true);
    cb_chat = Control<TCheckBox>(this, "cb_chat", "Registrar log con el chat");
    cb_chat->SetChecked(true);
    cb_repeticiones = Control<TCheckBox>(this, "cb_repeticiones", "Grabar repeticiones");
    cb_repeticiones->SetEnabled(false);
    cb_ServidorDedicado = Control<TCheckBox>(this, "cb_ServidorDedicado", "Servidor Dedicado");
    cb_ServidorDedicado->SetChecked(true);
    cb_Retrasar = Control<TCheckBox>(this, "cb_Retrasar", "Retrasar conexi\xF3n ");
    dtp_retrasar = Edit(this, "dtp_retrasar", 8);
    sb_Conectar = Control<TSpeedButton>(this, "sb_Conectar", TextoConsola(kConectar));
    // Kept down while a delayed start waits or a game is hosted.
    sb_Conectar->SetGroupIndex(1);
    // With a group of its own and all-up allowed, the button works as a toggle: a click changes
    // its down state by itself. That is why sb_ConectarClick sets the state again on its way out.
    sb_Conectar->SetAllowAllUp(true);
    i_EstadoConexion = Control<TImage>(this, "i_EstadoConexion");
    i_EstadoConexion->SetTransparent(true);
    cb_Circuitos = Control<TComboBox>(this, "cb_Circuitos");
    sb_mjContrareloj = Control<TSpeedButton>(this, "sb_mjContrareloj", "Contrareloj");
    sb_mjCarrera = Control<TSpeedButton>(this, "sb_mjCarrera", "Carrera");
    sb_mjCampeonato = Control<TSpeedButton>(this, "sb_mjCampeonato", "Campeonato");
    sb_Practica = Control<TSpeedButton>(this, "sb_Practica", "Practicas");
    sb_Clasificacion = Control<TSpeedButton>(this, "sb_Clasificacion", "Clasificaci\xF3n");
    sb_Carrera = Control<TSpeedButton>(this, "sb_Carrera", "Carrera");
    l_Tiempo = Control<TLabel>(this, "l_Tiempo", "00:00");
    en_VueltasPractica = Edit(this, "en_VueltasPractica");
    en_VueltasClasificacion = Edit(this, "en_VueltasClasificacion");
    en_VueltasCarrera = Edit(this, "en_VueltasCarrera");
    en_TiempoPractica = Edit(this, "en_TiempoPractica");
    en_TiempoClasificacion = Edit(this, "en_TiempoClasificacion");
    en_TiempoCarrera = Edit(this, "en_TiempoCarrera");
    en_TiempoFinCarrera = Edit(this, "en_TiempoFinCarrera");
    // The literal is split after the escape because a hexadecimal escape takes every hex digit
    // that follows it, and the "a" would become part of the character code. The other split
    // captions have the same reason.
    cb_MeteoAleatoria = Control<TCheckBox>(this, "cb_MeteoAleatoria", "Meteorolog\xED" "a aleatoria");
    en_ValorLluvia = Edit(this, "en_ValorLluvia");
    en_CambiosLluvia = Edit(this, "en_CambiosLluvia");
    sb_Actualizar = Control<TSpeedButton>(this, "sb_Actualizar", "Actualizar");
    cb_publicar = Control<TCheckBox>(this, "cb_publicar", "Publicar partida en Internet");
    cb_PorVotacion = Control<TCheckBox>(this, "cb_PorVotacion", "Por votaciones");
    cb_nuevos_jugadores = Control<TCheckBox>(this, "cb_nuevos_jugadores", "Nuevos jugadores");
    cb_colisiones = Control<TCheckBox>(this, "cb_colisiones", "Colisiones");
    cb_simulacion = Control<TCheckBox>(this, "cb_simulacion", "Simulacion");
    cb_ruedas = Control<TCheckBox>(this, "cb_ruedas", "Desgaste ruedas");
    cb_gasolina = Control<TCheckBox>(this, "cb_gasolina", "Consumo gasolina");
    cb_Repostar = Control<TCheckBox>(this, "cb_Repostar", "Permitir repostar");
    cb_estrategia = Control<TCheckBox>(this, "cb_estrategia", "Mantener estrategia");
    cb_setups_bloqueados = Control<TCheckBox>(this, "cb_setups_bloqueados", "SetUp bloqueado");
    cb_kers = Control<TCheckBox>(this, "cb_kers", "k.e.r.s.");
    cb_kerssi = Control<TCheckBox>(this, "cb_kerssi", "yes");
    cb_cambio = Control<TCheckBox>(this, "cb_cambio", "cambio");
    en_cambio = Edit(this, "en_cambio");
    cb_alerones = Control<TCheckBox>(this, "cb_alerones", "alerones");
    en_alerones = Edit(this, "en_alerones");
    cb_traccion = Control<TCheckBox>(this, "cb_traccion", "tracci\xF3n");
    en_traccion = Edit(this, "en_traccion");
    cb_abs = Control<TCheckBox>(this, "cb_abs", "abs");
    en_abs = Edit(this, "en_abs");
    cb_su_gasolina = Control<TCheckBox>(this, "cb_su_gasolina", "gasolina");
    en_su_gasolina = Edit(this, "en_su_gasolina");
    cb_su_ruedas = Control<TCheckBox>(this, "cb_su_ruedas", "ruedas");
    rb_blandas = Control<TRadioButton>(this, "rb_blandas", "S");
    rb_duras = Control<TRadioButton>(this, "rb_duras", "H");
    rb_agua = Control<TRadioButton>(this, "rb_agua", "W");
    sb_meteorologia = Control<TSpeedButton>(this, "sb_meteorologia", "Ver Meteorolog\xED" "a");
    sb_resultados = Control<TSpeedButton>(this, "sb_resultados", "Ver Tiempos");
    sb_chat = Control<TSpeedButton>(this, "sb_chat", "Ver log");
    cb_validacion = Control<TCheckBox>(this, "cb_validacion", "Validaci\xF3n Externa");
    e_URLValidacion = Edit(this, "e_URLValidacion");
    e_TextoValidacion = Edit(this, "e_TextoValidacion");
    e_URLRegistro = Edit(this, "e_URLRegistro");
    e_URLRsultados = Edit(this, "e_URLRsultados");
    cb_md5 = Control<TCheckBox>(this, "cb_md5", "Usar MD5 las contrase\xF1" "as para validar");
    cb_minimizar = Control<TSpeedButton>(this, "cb_minimizar", "-");
    // The captions of the edits (the language's, copied at the console's
    // creation, replace the ones the translated forms have).
    const struct {
        const char* nombre;
        const char* titulo;
    } rotulos[] = {{"l_Equipo", "Nombre servidor"},
                   {"l_puerto", "Puertos (int-ext)"},
                   {"l_NombreSesion", "Nombre sesi\xF3n"},
                   {"l_pass", "Contrase\xF1" "a"},
                   {"l_comentario", "Comentario"},
                   {"l_banner", "Publicidad (html)"},
                   {"l_MaxJugadores", "M\xE1ximo n\xFAmero de jugadores"},
                   {"l_sesiones", "Sesi\xF3n"},
                   {"l_vueltas", "Vueltas"},
                   {"l_minutos", "tiempo maximo"},
                   {"l_ValorLluvia", "%"},
                   {"l_CambioMeteo", "cambios meteorologicos"},
                   {"l_URLValidacion", "Direcci\xF3n validaci\xF3n"},
                   {"l_TextoValidacion", "Texto validaci\xF3n"},
                   {"l_URLRegistro", "Direcci\xF3n registro"},
                   {"l_URLRsultados", "Direcci\xF3n resultados"}};
    for (const auto& r : rotulos) Control<TLabel>(this, r.nombre, r.titulo);
    // These zeros hold until FormCreate writes the stored settings. Some lie below the limits
    // further down, such as 0 laps against a minimum of 2, and are corrected only when the edit is
    // left.
    for (TEdit* e : {en_MaxJugadores, en_VueltasPractica, en_VueltasClasificacion, en_VueltasCarrera,
                     en_TiempoPractica, en_TiempoClasificacion, en_TiempoCarrera, en_TiempoFinCarrera, en_ValorLluvia,
                     en_CambiosLluvia, en_cambio, en_alerones, en_traccion, en_abs, en_su_gasolina})
        e->SetText("0");

    // The layout looks controls up by name, so it must follow the creation of the last one; a
    // control made later would get no place.
    Disponer();

    // The limits, applied when an edit is left.
    const struct {
        TEdit* edit;
        int minimo, maximo;
    } limites[] = {{en_VueltasPractica, 2, 250}, {en_VueltasClasificacion, 2, 250}, {en_VueltasCarrera, 3, 250},
                   {en_TiempoPractica, 5, 60},   {en_TiempoClasificacion, 5, 60},   {en_TiempoCarrera, 1, 10},
                   {en_TiempoFinCarrera, 1, 5},  {en_ValorLluvia, 0, 127},          {en_CambiosLluvia, 0, 100},
                   {en_cambio, 0, 100},          {en_alerones, 0, 100},             {en_traccion, 0, 100},
                   {en_abs, 0, 100},             {en_MaxJugadores, 4, 16},          {en_su_gasolina, 0, 80}};
    for (const auto& l : limites) {
        TEdit* e = l.edit;
        // The limits and the edit are copied into locals and captured by value, because the table
        // is gone when Crear returns and the handler runs long after.
        const int minimo = l.minimo, maximo = l.maximo;
        e->OnExit = [this, e, minimo, maximo](TObject*) { Limitar(e, minimo, maximo); };
    }

    sb_Conectar->OnClick = [this](TObject*) { sb_ConectarClick(); };
    sb_Actualizar->OnClick = [this](TObject*) { sb_ActualizarClick(); };
    sb_mjContrareloj->OnClick = [this](TObject*) { sb_mjContrarelojClick(); };
    sb_mjCarrera->OnClick = [this](TObject*) { sb_mjCarreraClick(); };
    sb_mjCampeonato->OnClick = [this](TObject*) { sb_mjCampeonatoClick(); };
    sb_Practica->OnClick = [this](TObject*) { sb_practicaClick(); };
    sb_Clasificacion->OnClick = [this](TObject*) { sb_clasificacionClick(); };
    sb_Carrera->OnClick = [this](TObject*) { sb_carreraClick(); };
    sb_meteorologia->OnClick = [this](TObject*) { if (enlace_) enlace_->MostrarPrevision(); };
    sb_resultados->OnClick = [this](TObject*) { if (enlace_) enlace_->MostrarResultados(); };
    sb_chat->OnClick = [this](TObject*) { if (enlace_) enlace_->AbrirLog(); };
    cb_minimizar->OnClick = [this](TObject*) { cb_minimizarClick(); };
    cb_ServidorDedicado->OnClick = [this](TObject*) { cb_ServidorDedicadoClick(); };
    cb_Retrasar->OnClick = [this](TObject*) { cb_RetrasarClick(); };
    cb_MeteoAleatoria->OnClick = [this](TObject*) { cb_MeteoAleatoriaClick(); };
    cb_setups_bloqueados->OnClick = [this](TObject*) { cb_setups_bloqueadosClick(); };
    en_ValorLluvia->OnKeyPress = [this](TObject*, char& tecla) { en_ValorLluviaKeyPress(tecla); };
    const struct {
        TCheckBox* caja;
        TEdit* valor;
    } valores[] = {{cb_cambio, en_cambio}, {cb_alerones, en_alerones}, {cb_traccion, en_traccion},
                   {cb_abs, en_abs}, {cb_su_gasolina, en_su_gasolina}};
    for (const auto& v : valores) {
        TCheckBox* caja = v.caja;
        TEdit* valor = v.valor;
        // The edit is enabled or greyed before the settings are applied. Each handler keeps its
        // own box and edit, so one loop serves all five pairs.
        caja->OnClick = [this, caja, valor](TObject*) {
            HabilitarValor(caja, valor);
            sb_ActualizarClick();
        };
    }
    cb_su_ruedas->OnClick = [this](TObject*) {
        for (TRadioButton* r : {rb_blandas, rb_duras, rb_agua}) r->SetEnabled(cb_su_ruedas->Checked());
        sb_ActualizarClick();
    };
    // The yes box only has a meaning while the k.e.r.s. lock is ticked, so it follows that box.
    cb_kers->OnClick = [this](TObject*) {
        cb_kerssi->SetEnabled(cb_kers->Checked());
        sb_ActualizarClick();
    };
    // Every other option applies as soon as it changes.
    auto aplicar = [this](TObject*) { sb_ActualizarClick(); };
    for (TCheckBox* c : {cb_simulacion, cb_colisiones, cb_estrategia, cb_gasolina, cb_ruedas, cb_nuevos_jugadores,
                         cb_Repostar})
        c->OnClick = aplicar;
    for (TRadioButton* r : {rb_blandas, rb_duras, rb_agua}) r->OnClick = aplicar;
    cb_Circuitos->OnChange = aplicar;
}

// Places the controls from a table of names: each outer entry is a column, each inner one a row
// from top to bottom. The window takes its size from the table, 3 × 340 = 1020 wide and, with 23
// rows in the longest column, 23 × 22 + 8 = 514 high. A new control needs its name in a row here
// to be placed.
void TF_Server::Disponer() {
    // Three columns of rows; a row that begins with a caption label gives it
    // a fixed width and shares the rest among its other controls.
    constexpr int kAlto = 22, kAncho = 340, kRotulo = 150;
    using Fila = std::vector<const char*>;
    const std::vector<std::vector<Fila>> columnas = {
        {{"l_Equipo", "e_Equipo"}, {"l_puerto", "e_Puerto1", "e_Puerto2"}, {"l_NombreSesion", "e_NombreSesion"},
         {"l_pass", "e_password"}, {"l_comentario", "e_comentario"}, {"l_banner", "e_banner"},
         {"l_MaxJugadores", "en_MaxJugadores"}, {"cb_SiguienteCircuito"}, {"cb_chat"}, {"cb_repeticiones"},
         {"cb_ServidorDedicado"}, {"cb_Retrasar", "dtp_retrasar"}, {"sb_Conectar", "i_EstadoConexion"},
         {"cb_Circuitos"}, {"sb_mjContrareloj", "sb_mjCarrera", "sb_mjCampeonato"},
         {"l_sesiones", "l_Tiempo"}, {"sb_Practica", "sb_Clasificacion", "sb_Carrera"},
         {"l_vueltas", "en_VueltasPractica", "en_VueltasClasificacion", "en_VueltasCarrera"},
         {"l_minutos", "en_TiempoPractica", "en_TiempoClasificacion", "en_TiempoCarrera", "en_TiempoFinCarrera"},
         {"cb_MeteoAleatoria"}, {"l_ValorLluvia", "en_ValorLluvia"}, {"l_CambioMeteo", "en_CambiosLluvia"},
         {"sb_Actualizar"}},
        {{"cb_publicar"}, {"cb_PorVotacion"}, {"cb_nuevos_jugadores"}, {"cb_colisiones"}, {"cb_simulacion"},
         {"cb_ruedas"}, {"cb_gasolina"}, {"cb_Repostar"}, {"cb_estrategia"}, {"cb_setups_bloqueados"},
         {"cb_kers", "cb_kerssi"}, {"cb_cambio", "en_cambio"}, {"cb_alerones", "en_alerones"},
         {"cb_traccion", "en_traccion"}, {"cb_abs", "en_abs"}, {"cb_su_gasolina", "en_su_gasolina"},
         {"cb_su_ruedas", "rb_blandas", "rb_duras", "rb_agua"}},
        {{"sb_meteorologia"}, {"sb_resultados"}, {"sb_chat"}, {"cb_validacion"}, {"l_URLValidacion", "e_URLValidacion"},
         {"l_TextoValidacion", "e_TextoValidacion"}, {"l_URLRegistro", "e_URLRegistro"},
         {"l_URLRsultados", "e_URLRsultados"}, {"cb_md5"}, {"cb_minimizar"}},
    };
    size_t filas = 0;
    for (const auto& c : columnas) filas = std::max(filas, c.size());
    SetClientWidth(3 * kAncho);
    SetClientHeight(static_cast<int>(filas) * kAlto + 8);
    for (size_t col = 0; col < columnas.size(); ++col)
        for (size_t f = 0; f < columnas[col].size(); ++f) {
            std::vector<TControl*> fila;
            // A name that matches no control is skipped, and its neighbours share the space it
            // would have taken.
            for (const char* nombre : columnas[col][f])
                if (auto* c = dynamic_cast<TControl*>(FindComponent(nombre))) fila.push_back(c);
            // A row with no controls must be left here, because the width is divided by their
            // number below.
            if (fila.empty()) continue;
            int x = 4 + static_cast<int>(col) * kAncho;
            const int y = 4 + static_cast<int>(f) * kAlto;
            int ancho = kAncho - 10;
            // A leading label takes 150 and the gap 2, which leaves 330 - 152 = 178 for the rest:
            // the two port edits start 89 apart and are 87 wide. The label is then removed from
            // the row so the sharing loop does not place it again. A label alone in its row is
            // treated as an ordinary control, which also keeps the row from becoming empty.
            if (fila.size() > 1 && dynamic_cast<TLabel*>(fila.front())) {
                fila.front()->SetBounds(x, y + 2, kRotulo, kAlto - 4);
                fila.erase(fila.begin());
                x += kRotulo + 2;
                ancho -= kRotulo + 2;
            }
            // Whole-number division: three edits beside a label get 178 / 3 = 59 each, and the one
            // pixel left over stays unused at the right.
            const int cada = ancho / static_cast<int>(fila.size());
            for (TControl* c : fila) {
                c->SetBounds(x, y, cada - 2, kAlto - 2);
                x += cada;
            }
        }
}

// Empty or non-numeric text reads as 0, so reading an edit cannot fail.
int TF_Server::Entero(TEdit* edit) const { return rtl::StrToIntDef(rtl::Trim(edit->Text()), 0); }

// Rewrites the edit only when its number is out of range: with limits 2 and 250, "300" becomes
// "250" and an empty edit, read as 0, becomes "2". Where the minimum is 0, empty text stays as it
// is and still reads as 0.
void TF_Server::Limitar(TEdit* edit, int minimo, int maximo) {
    const int v = Entero(edit);
    if (v > maximo) edit->SetText(Texto(maximo));
    else if (v < minimo) edit->SetText(Texto(minimo));
}

// The edit opens only if its box is both ticked and enabled. The box's own enabled state must
// therefore be settled before this call, as cb_setups_bloqueadosClick does.
void TF_Server::HabilitarValor(TCheckBox* caja, TEdit* valor) {
    const bool si = caja->Checked() && caja->Enabled();
    valor->SetEnabled(si);
    valor->SetColor(si ? clWindow : clInfoBk);
}

// Fills the console from the link's stored settings, then applies them once. The llenando_ flag is
// up meanwhile, so a handler set off by filling a control cannot write half-filled settings back
// through sb_ActualizarClick.
void TF_Server::FormCreate() {
    llenando_ = true;
    SetCaption(enlace_->Titulo());
    conexionRetrasada_ = false;
    // The delayed start proposes the current time; "nn" stands for the minutes in this format,
    // since "mm" would be the month.
    dtp_retrasar->SetText(rtl::FormatDateTime("hh:nn:ss", Now()));
    cb_Retrasar->SetChecked(false);
    cb_RetrasarClick();
    enlace_->IrAConexion();
    cb_Circuitos->Items().Clear();
    for (const std::string& nombre : enlace_->NombresCircuitos()) cb_Circuitos->Items().Add(nombre);
    cb_Circuitos->SetItemIndex(enlace_->CircuitoElegido());
    const TAjustesServidor a = enlace_->LeerAjustes();
    en_VueltasPractica->SetText(Texto(a.VueltasPractica));
    en_TiempoPractica->SetText(Texto(a.TiempoPractica));
    en_VueltasClasificacion->SetText(Texto(a.VueltasClasificacion));
    en_TiempoClasificacion->SetText(Texto(a.TiempoClasificacion));
    en_VueltasCarrera->SetText(Texto(a.VueltasCarrera));
    en_TiempoCarrera->SetText(Texto(a.TiempoCarrera));
    en_TiempoFinCarrera->SetText(Texto(a.TiempoFinCarrera));
    cb_MeteoAleatoria->SetChecked(a.MeteoAleatoria);
    en_ValorLluvia->SetText(Texto(a.ValorMeteo));
    en_CambiosLluvia->SetText(Texto(a.CambiosLluvia));
    cb_MeteoAleatoriaClick();
    cb_ServidorDedicado->SetChecked(true);
    e_Equipo->SetText(a.Equipo);
    // The stored port is normalised through a number, so " 05000" shows as "5000". Text that is no
    // number shows as "0", which PuertoValido refuses when hosting.
    e_Puerto1->SetText(Texto(rtl::StrToIntDef(rtl::Trim(a.Puerto), 0)));
    const std::string externo = enlace_->PuertoExterno();
    // Without an external port of its own, the game shows the internal one in both edits.
    e_Puerto2->SetText(externo.empty() ? e_Puerto1->Text() : externo);
    e_NombreSesion->SetText("ZVK");
    e_password->SetText(a.Contrasenya);
    e_comentario->SetText(a.Comentario);
    e_banner->SetText(a.Banner);
    en_MaxJugadores->SetText(Texto(a.MaxJugadores));
    cb_publicar->SetChecked(a.Publicar);
    cb_PorVotacion->SetChecked(a.PorVotacion);
    cb_nuevos_jugadores->SetChecked(true);
    cb_colisiones->SetChecked(a.Colisiones);
    cb_simulacion->SetChecked(a.Simulacion);
    cb_ruedas->SetChecked(a.Ruedas);
    cb_gasolina->SetChecked(a.Gasolina);
    cb_Repostar->SetChecked(a.Repostar);
    cb_estrategia->SetChecked(a.Estrategia);
    cb_setups_bloqueados->SetChecked(a.SetupsBloqueados);
    // Lowered before the next call, because that call ends in sb_ActualizarClick, which would
    // otherwise return without applying anything.
    llenando_ = false;
    cb_setups_bloqueadosClick();
    MostrarConexion(enlace_->SesionAbierta());
}

// Brings the button, the icon and the locked edits into line with the given state. It also records
// that state in conexionMostrada_, which AtenderReloj compares with the real session to notice a
// change.
void TF_Server::MostrarConexion(bool hospedando) {
    conexionMostrada_ = hospedando;
    sb_Conectar->SetCaption(TextoConsola(hospedando ? kDesconectar : kConectar));
    sb_Conectar->SetDown(hospedando);
    const std::string icono = enlace_ ? enlace_->IconoConexion(hospedando) : std::string();
    // With no icon name, or a file that does not load, the picture is cleared so the icon of the
    // former state does not remain.
    if (icono.empty() || !i_EstadoConexion->Picture().LoadFromFile(icono)) i_EstadoConexion->Picture().Clear();
    i_EstadoConexion->Invalidate();
    // What the game was made with cannot change under it.
    for (TControl* c : std::initializer_list<TControl*>{e_Equipo, e_Puerto1, e_Puerto2, e_NombreSesion, e_password,
                                                        e_comentario, e_banner, en_MaxJugadores, cb_Retrasar})
        c->SetEnabled(!hospedando);
    // The time edit is decided apart from the others, since ending a game must not open it unless
    // the delay box is ticked.
    dtp_retrasar->SetEnabled(!hospedando && cb_Retrasar->Checked());
}

// The time can be edited only while the delay is ticked; the background colour shows the same
// state.
void TF_Server::cb_RetrasarClick() {
    dtp_retrasar->SetEnabled(cb_Retrasar->Checked());
    dtp_retrasar->SetColor(cb_Retrasar->Checked() ? clWindow : clInfoBk);
}

void TF_Server::cb_MeteoAleatoriaClick() {
    // Random weather chooses the rain itself.
    en_ValorLluvia->SetEnabled(!cb_MeteoAleatoria->Checked());
    en_ValorLluvia->SetColor(cb_MeteoAleatoria->Checked() ? clInfoBk : clWindow);
}

// Opens or closes the whole group of set-up locks, from the master box down to each value, and
// then applies the settings. The ticks themselves are kept, so locking again brings back the
// earlier choices.
void TF_Server::cb_setups_bloqueadosClick() {
    const bool bloqueados = cb_setups_bloqueados->Checked() && cb_setups_bloqueados->Enabled();
    for (TCheckBox* c : {cb_kers, cb_cambio, cb_alerones, cb_traccion, cb_abs, cb_su_gasolina, cb_su_ruedas})
        c->SetEnabled(bloqueados);
    cb_kerssi->SetEnabled(bloqueados && cb_kers->Checked());
    // These calls read whether each box is enabled, so they must come after the loop that sets it.
    HabilitarValor(cb_cambio, en_cambio);
    HabilitarValor(cb_alerones, en_alerones);
    HabilitarValor(cb_traccion, en_traccion);
    HabilitarValor(cb_abs, en_abs);
    HabilitarValor(cb_su_gasolina, en_su_gasolina);
    for (TRadioButton* r : {rb_blandas, rb_duras, rb_agua}) r->SetEnabled(bloqueados && cb_su_ruedas->Checked());
    sb_ActualizarClick();
}

// Copies the console into the main form's settings and, while a game is open, passes circuit and
// options on to it. It does nothing without a link or while FormCreate is filling the controls.
// Most handlers end here, so it must stay harmless when repeated with nothing changed.
void TF_Server::sb_ActualizarClick() {
    if (!enlace_ || llenando_) return;
    // Starting from the current settings keeps the value of any field that the console does not
    // write below.
    TAjustesServidor a = enlace_->LeerAjustes();
    a.VueltasPractica = Entero(en_VueltasPractica);
    a.TiempoPractica = Entero(en_TiempoPractica);
    a.VueltasClasificacion = Entero(en_VueltasClasificacion);
    a.TiempoClasificacion = Entero(en_TiempoClasificacion);
    a.VueltasCarrera = Entero(en_VueltasCarrera);
    a.TiempoCarrera = Entero(en_TiempoCarrera);
    a.TiempoFinCarrera = Entero(en_TiempoFinCarrera);
    a.MeteoAleatoria = cb_MeteoAleatoria->Checked();
    a.ValorMeteo = Entero(en_ValorLluvia);
    a.CambiosLluvia = Entero(en_CambiosLluvia);
    a.Colisiones = cb_colisiones->Checked();
    a.Simulacion = cb_simulacion->Checked();
    a.Ruedas = cb_ruedas->Checked();
    a.Gasolina = cb_gasolina->Checked();
    a.Repostar = cb_Repostar->Checked();
    a.Estrategia = cb_estrategia->Checked();
    a.SetupsBloqueados = cb_setups_bloqueados->Checked();
    // All locks start free, so unticking the master box releases the ones set by an earlier call.
    a.Bloqueos.fill(BloqueoLibre);
    if (a.SetupsBloqueados) {
        // A ticked box imposes its value and an unticked one leaves that part of the set-up to the
        // player.
        auto valor = [](TCheckBox* caja, int16_t v) { return caja->Checked() ? v : BloqueoLibre; };
        // Three outcomes: unticked is free, ticked with yes imposes 1, and ticked without yes
        // imposes 0.
        a.Bloqueos[BloqueoKers] = valor(cb_kers, cb_kerssi->Checked() ? 1 : 0);
        // The gear value, like the fuel one below, goes through as typed, without the 1..64
        // conversion.
        a.Bloqueos[BloqueoRelacion] = valor(cb_cambio, static_cast<int16_t>(Entero(en_cambio)));
        // Wings, traction and ABS alike go to the car's 1..64 scale.
        a.Bloqueos[BloqueoDireccion] = valor(cb_alerones, EscalaBloqueo(Entero(en_alerones)));
        a.Bloqueos[BloqueoTraccion] = valor(cb_traccion, EscalaBloqueo(Entero(en_traccion)));
        a.Bloqueos[BloqueoABS] = valor(cb_abs, EscalaBloqueo(Entero(en_abs)));
        a.Bloqueos[BloqueoGasolina] = valor(cb_su_gasolina, static_cast<int16_t>(Entero(en_su_gasolina)));
        // Soft tyres are 0, hard 1 and wet 2; with no radio button chosen the lock falls to soft.
        const int16_t ruedas = rb_duras->Checked() ? 1 : rb_agua->Checked() ? 2 : 0;
        a.Bloqueos[BloqueoRuedas] = valor(cb_su_ruedas, ruedas);
    }
    a.NuevosJugadores = cb_nuevos_jugadores->Checked();
    a.Equipo = e_Equipo->Text();
    a.Publicar = cb_publicar->Checked();
    a.PorVotacion = cb_PorVotacion->Checked();
    a.Contrasenya = e_password->Text();
    a.Puerto = e_Puerto1->Text();
    a.Comentario = e_comentario->Text();
    a.Banner = e_banner->Text();
    a.MaxJugadores = Entero(en_MaxJugadores);
    // The settings reach the main form even with no game open, so that sb_ConectarClick can call
    // this first and create the game with them.
    enlace_->AplicarAjustes(a);
    if (enlace_->SesionAbierta()) {
        const int indice = cb_Circuitos->ItemIndex();
        enlace_->ElegirCircuito(indice);
        // The circuit is loaded only when the choice differs from the last one applied; otherwise
        // ticking any option would load it again in the middle of a session. CarreraTerminada
        // resets the remembered index to force a load.
        if (indice != ultimoCircuitoAplicado_) enlace_->CargarCircuitoSeleccionado();
        ultimoCircuitoAplicado_ = indice;
        // The options are sent after any circuit load, so they go out with the new circuit already
        // in place.
        enlace_->EnviarOpcionesPartida();
    }
}

// Adds the typed time, a fraction of a day, to today's midnight: 18:00 is today plus 0.75. The
// moment belongs to the current day, so an hour already gone is in the past. Unreadable text gives
// 0, which is also in the past, and neither case causes a wait.
double TF_Server::MomentoRetraso() const {
    double hora = 0;
    if (!rtl::TryStrToTime(dtp_retrasar->Text(), hora)) return 0;
    return Date() + hora;
}

// One button with four outcomes, tested in this order: cancel a waiting start, leave an open game,
// begin a wait, or host now. The waiting start comes first, so a second click during the countdown
// cancels it instead of hosting.
void TF_Server::sb_ConectarClick() {
    if (!enlace_) return;
    if (conexionRetrasada_) {
        sb_Conectar->SetCaption(TextoConsola(kConectar));
        conexionRetrasada_ = false;
        sb_Conectar->SetDown(false);
        return;
    }
    if (enlace_->SesionAbierta()) {
        enlace_->AbandonarPartida();
        // The state is asked for again after leaving, so the console shows what really happened,
        // not what was requested.
        MostrarConexion(enlace_->SesionAbierta());
        return;
    }
    // A moment already reached falls through and hosts at once. This is also how the clock's own
    // click gets past the wait, with the delay box still ticked.
    if (cb_Retrasar->Checked() && Now() < MomentoRetraso()) {
        conexionRetrasada_ = true;
        sb_ActualizarClick();
        // From here AtenderReloj takes over: it shows the time left in the caption and clicks this
        // button when the time is up.
        sb_Conectar->SetDown(true);
        return;
    }
    const int puerto = PuertoValido(e_Puerto1->Text());
    if (puerto == 0) {
        // Nothing is written or hosted on a port that cannot exist.
        Avisar(TextoConsola(kPuertoIncorrecto));
        // The click has already pushed the toggle down, so it is raised again because nothing was
        // hosted.
        sb_Conectar->SetDown(false);
        if (e_Puerto1->CanFocus()) e_Puerto1->SetFocus();
        return;
    }
    // The order matters from here on: the port and the settings are stored before the game is
    // created, and the circuit is chosen and loaded after the wait that follows the creation.
    enlace_->GuardarPuerto(puerto);
    sb_ActualizarClick();
    enlace_->CrearPartidaOnline();
    enlace_->Esperar(kEsperaTrasCrear);
    enlace_->ElegirCircuito(cb_Circuitos->ItemIndex());
    enlace_->CargarCircuitoSeleccionado();
    // Remembered so that the next settings change does not load the same circuit a second time.
    ultimoCircuitoAplicado_ = cb_Circuitos->ItemIndex();
    enlace_->IrABox();
    // If the game could not be created, the session is not open and the button goes back to
    // offering a connection.
    MostrarConexion(enlace_->SesionAbierta());
}

// Runs at every beat, before AlLatir. It first corrects the shown connection state, then, if a
// delayed start is waiting, counts it down or launches it.
void TF_Server::AtenderReloj() {
    // A game that ended by itself (the transport lost, the program leaving
    // it) shows on the console at the next beat.
    if (enlace_ && !conexionRetrasada_ && enlace_->SesionAbierta() != conexionMostrada_)
        MostrarConexion(!conexionMostrada_);
    if (!conexionRetrasada_) return;
    const double falta = MomentoRetraso() - Now();
    if (falta <= 0) {
        // Lowered before the click, because sb_ConectarClick would otherwise take it as a
        // cancellation of the waiting start.
        conexionRetrasada_ = false;
        sb_Conectar->Click();
        return;
    }
    // The difference is a fraction of a day and prints directly as a duration: 0.0625 shows as
    // 1:30:00. The moment lies in the current day, so less than 24 hours remain and the hours are
    // enough.
    sb_Conectar->SetCaption(rtl::FormatDateTime("h:nn:ss", falta));
}

// Moves the server on after a race: picks the next circuit if that option is ticked, then applies
// the settings, which load the circuit when a game is open.
void TF_Server::CarreraTerminada() {
    const int n = cb_Circuitos->Items().Count();
    // The index wraps round, so with 3 circuits index 2 goes to 0. With no selection, -1, it goes
    // to 0 as well. The test of n avoids a division by zero on an empty list.
    if (cb_SiguienteCircuito->Checked() && n > 0) cb_Circuitos->SetItemIndex((cb_Circuitos->ItemIndex() + 1) % n);
    // The weekend starts again with the circuit's load, even on the same circuit.
    ultimoCircuitoAplicado_ = -1;
    sb_Actualizar->Click();
}

// Presses the main form's button of the same name, then loads the selected circuit whether or not
// it has changed. The weekend's option boxes are opened for editing afterwards.
void TF_Server::sb_mjContrarelojClick() {
    if (!enlace_) return;
    enlace_->PulsarBoton("sb_mjContrareloj");
    enlace_->CargarCircuitoSeleccionado();
    for (TCheckBox* c : {cb_colisiones, cb_simulacion, cb_ruedas, cb_gasolina, cb_estrategia, cb_setups_bloqueados})
        c->SetEnabled(true);
}

// Follows the same steps as the time trial, with the race button pressed instead.
void TF_Server::sb_mjCarreraClick() {
    if (!enlace_) return;
    enlace_->PulsarBoton("sb_mjCarrera");
    enlace_->CargarCircuitoSeleccionado();
    for (TCheckBox* c : {cb_colisiones, cb_simulacion, cb_ruedas, cb_gasolina, cb_estrategia, cb_setups_bloqueados})
        c->SetEnabled(true);
}

// Unlike the other two modes, this one applies the console's settings instead of loading outright:
// the circuit is loaded only in an open game and if the choice has changed. The option boxes keep
// their enabled state.
void TF_Server::sb_mjCampeonatoClick() {
    if (!enlace_) return;
    enlace_->PulsarBoton("sb_mjCampeonato");
    sb_ActualizarClick();
}

// The three session buttons pass the press on to the main form's buttons of the same name and
// change nothing on the console themselves.
void TF_Server::sb_practicaClick() { if (enlace_) enlace_->PulsarBoton("sb_Practica"); }
void TF_Server::sb_clasificacionClick() { if (enlace_) enlace_->PulsarBoton("sb_Clasificacion"); }
void TF_Server::sb_carreraClick() { if (enlace_) enlace_->PulsarBoton("sb_Carrera"); }

// Stores the mode and, when the box has been unticked, offers to close the program. The llenando_
// test keeps FormCreate's own tick from being stored as if the user had made it.
void TF_Server::cb_ServidorDedicadoClick() {
    if (!enlace_ || llenando_) return;
    // Stored before the question, so answering no keeps the new choice and merely leaves the
    // program running.
    enlace_->GuardarServidorDedicado(cb_ServidorDedicado->Checked());
    if (cb_ServidorDedicado->Checked()) return;
    const std::string pregunta = enlace_->Texto(
        "m267", "Para cambiar esta opcion hay que reiniciar el juego.|\xBF Quiere cerrar el juego para cambiar el "
                "modo servidor dedicado ?.");
    if (Preguntar(pregunta)) enlace_->CerrarPrincipal();
}

// Enter applies the rain without leaving the edit; other keys pass through untouched.
void TF_Server::en_ValorLluviaKeyPress(char& tecla) {
    if (tecla != '\r' || !enlace_) return;
    // The limit is applied by hand because the exit handler has not run while the edit keeps the
    // focus: "200" becomes "127" before it is read.
    Limitar(en_ValorLluvia, 0, 127);
    sb_ActualizarClick();
    // Loads the circuit even if it is the same one, which sb_ActualizarClick alone would not do.
    enlace_->CargarCircuitoSeleccionado();
}

void TF_Server::cb_minimizarClick() {
    // There is no notification area: the window folds to the task bar.
    IconifyWindow();
}

// Tells the AlAvisar listener, if there is one, before the link shows the notice. The link is used
// untested, so callers must have checked it, as sb_ConectarClick does.
void TF_Server::Avisar(const std::string& texto) {
    if (AlAvisar) AlAvisar(texto);
    enlace_->Avisar(texto);
}

// The listener hears the question as well, but the answer comes from the link alone. The link must
// exist here too.
bool TF_Server::Preguntar(const std::string& texto) {
    if (AlAvisar) AlAvisar(texto);
    return enlace_->Preguntar(texto);
}
