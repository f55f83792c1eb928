// The console's link bound to the main form: settings copied to and from
// its fields and the game-creation dialog, and its actions pressed.
#include "shell/enlace_servidor_principal.h"

#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "shell/bit_check_box.h"
#include "shell/f_crear_partida.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "shell/skin.h"

// Adapts the dedicated server console's abstract link to the live main form, reached through f_.
// Settings travel as one TAjustesServidor: LeerAjustes builds it from the form's fields, its
// controls, the session options and the game-creation dialog, and AplicarAjustes writes such a
// struct back to the same places. The KERS lock and the chosen circuit index are kept in this
// object instead of being fetched from the form at each use. Commands go to the form's bound
// actions or its named buttons, and an action with nothing bound is silently skipped. The dialog,
// the configuration file, the network connection and the skin may each be absent, so they are
// tested before use.
std::string TEnlaceServidorPrincipal::Titulo() const { return f_.Caption(); }

std::vector<std::string> TEnlaceServidorPrincipal::NombresCircuitos() const { return f_.ListaCircuitos; }

// Starts from the struct's own defaults and overwrites what has a source here, so a field left
// unassigned keeps its default. With no game-creation dialog, for example, Puerto comes back as
// "6500" and Publicar as false.
TAjustesServidor TEnlaceServidorPrincipal::LeerAjustes() const {
    TAjustesServidor a;
    a.VueltasPractica = f_.VueltasPractica;
    a.TiempoPractica = f_.TiempoPractica;
    a.VueltasClasificacion = f_.VueltasClasificacion;
    a.TiempoClasificacion = f_.TiempoClasificacion;
    a.VueltasCarrera = f_.VueltasCarrera;
    a.TiempoCarrera = f_.TiempoCarrera;
    a.TiempoFinCarrera = f_.TiempoFinCarrera;
    a.MeteoAleatoria = f_.bcb_MeteoAleatoria->Checked();
    a.ValorMeteo = f_.tb_ValorMeteo->Position();
    a.CambiosLluvia = f_.tb_CambiosLluvia->Position();
    a.Colisiones = f_.bcb_colisiones->Checked();
    a.Simulacion = f_.bcb_simulacion->Checked();
    a.Ruedas = f_.bcb_ruedas->Checked();
    a.Gasolina = f_.bcb_gasolina->Checked();
    a.Repostar = f_.bcb_repostar->Checked();
    a.Estrategia = f_.bcb_estrategia->Checked();
    const OpcionesCarrera& e = f_.OpcionesSesion;
    // The order must follow the Bloqueo enum, since AplicarAjustes picks the values out by those
    // indices: KERS first at 0, fuel last at 6. The casts are explicit because a braced list
    // rejects narrowing from a wider integer.
    a.Bloqueos = {bloqueoKers_,
                  static_cast<int16_t>(e.BloqueoRelacion),
                  static_cast<int16_t>(e.BloqueoDireccion),
                  static_cast<int16_t>(e.BloqueoTraccion),
                  static_cast<int16_t>(e.BloqueoABS),
                  static_cast<int16_t>(e.BloqueoRuedas),
                  static_cast<int16_t>(e.BloqueoGasolina)};
    // The team name and the player limit come from the main form, not the dialog, so they are read
    // even when the dialog does not exist.
    a.Equipo = f_.te_Equipo->Text();
    a.MaxJugadores = f_.MaxJugadores;
    // The dialog and each of its controls are tested separately, so a dialog lacking one control
    // still supplies the others.
    if (F_CrearPartida) {
        if (F_CrearPartida->te_Puerto) a.Puerto = F_CrearPartida->te_Puerto->Text();
        if (F_CrearPartida->te_Contrasenya) a.Contrasenya = F_CrearPartida->te_Contrasenya->Text();
        if (F_CrearPartida->te_Comentario) a.Comentario = F_CrearPartida->te_Comentario->Text();
        if (F_CrearPartida->te_Banner) a.Banner = F_CrearPartida->te_Banner->Text();
        if (F_CrearPartida->bcb_Publicar) a.Publicar = F_CrearPartida->bcb_Publicar->Checked();
        if (F_CrearPartida->bcb_PorVotacion) a.PorVotacion = F_CrearPartida->bcb_PorVotacion->Checked();
    }
    return a;
}

// Copies the values as given, with no range check here; the caller must pass a completely filled
// struct, because a field left at its default overwrites the form's current value too.
void TEnlaceServidorPrincipal::AplicarAjustes(const TAjustesServidor& a) {
    f_.VueltasPractica = a.VueltasPractica;
    f_.TiempoPractica = a.TiempoPractica;
    f_.VueltasClasificacion = a.VueltasClasificacion;
    f_.TiempoClasificacion = a.TiempoClasificacion;
    f_.VueltasCarrera = a.VueltasCarrera;
    f_.TiempoCarrera = a.TiempoCarrera;
    f_.TiempoFinCarrera = a.TiempoFinCarrera;
    f_.bcb_MeteoAleatoria->SetChecked(a.MeteoAleatoria);
    f_.tb_ValorMeteo->SetPosition(a.ValorMeteo);
    f_.tb_CambiosLluvia->SetPosition(a.CambiosLluvia);
    f_.bcb_colisiones->SetChecked(a.Colisiones);
    f_.bcb_simulacion->SetChecked(a.Simulacion);
    f_.bcb_ruedas->SetChecked(a.Ruedas);
    f_.bcb_gasolina->SetChecked(a.Gasolina);
    f_.bcb_repostar->SetChecked(a.Repostar);
    f_.bcb_estrategia->SetChecked(a.Estrategia);
    // Taken by reference so that the locks land in the form's own session options; a copy would be
    // lost on return.
    OpcionesCarrera& e = f_.OpcionesSesion;
    // The KERS lock has no place in the session options used here, so it stays in this object for
    // the next LeerAjustes to return.
    bloqueoKers_ = a.Bloqueos[BloqueoKers];
    e.BloqueoRelacion = a.Bloqueos[BloqueoRelacion];
    e.BloqueoDireccion = a.Bloqueos[BloqueoDireccion];
    e.BloqueoTraccion = a.Bloqueos[BloqueoTraccion];
    e.BloqueoABS = a.Bloqueos[BloqueoABS];
    e.BloqueoRuedas = a.Bloqueos[BloqueoRuedas];
    e.BloqueoGasolina = a.Bloqueos[BloqueoGasolina];
    f_.te_Equipo->SetText(a.Equipo);
    f_.MaxJugadores = a.MaxJugadores;
    // The switch of new players: the garage's, and the game's that is published.
    if (auto* nuevos = f_.Find<TBitCheckBox>("bcb_nuevos_jugadores")) nuevos->SetChecked(a.NuevosJugadores);
    // Without the dialog these six values are dropped, and a later LeerAjustes gives the defaults
    // for them.
    if (F_CrearPartida) {
        if (F_CrearPartida->te_Puerto) F_CrearPartida->te_Puerto->SetText(a.Puerto);
        if (F_CrearPartida->te_Contrasenya) F_CrearPartida->te_Contrasenya->SetText(a.Contrasenya);
        if (F_CrearPartida->te_Comentario) F_CrearPartida->te_Comentario->SetText(a.Comentario);
        if (F_CrearPartida->te_Banner) F_CrearPartida->te_Banner->SetText(a.Banner);
        if (F_CrearPartida->bcb_Publicar) F_CrearPartida->bcb_Publicar->SetChecked(a.Publicar);
        if (F_CrearPartida->bcb_PorVotacion) F_CrearPartida->bcb_PorVotacion->SetChecked(a.PorVotacion);
    }
}

// The instance suffix is joined straight to the section name: a suffix of "2" reads [Conexiones2].
// GuardarPuerto writes to the plain [Conexiones] section, so the two do not share a key.
std::string TEnlaceServidorPrincipal::PuertoExterno() const {
    if (!f_.IniConfiguracion) return {};
    return f_.IniConfiguracion->ReadString("Conexiones" + f_.SufijoInstancia, "Puerto3", "");
}

void TEnlaceServidorPrincipal::GuardarPuerto(int puerto) {
    if (f_.IniConfiguracion) f_.IniConfiguracion->WriteInteger("Conexiones", "Puerto", puerto);
}

void TEnlaceServidorPrincipal::GuardarServidorDedicado(bool si) {
    if (f_.IniConfiguracion) f_.IniConfiguracion->WriteBool("Conexiones", "ServidorDedicado", si);
}

bool TEnlaceServidorPrincipal::SesionAbierta() const { return f_.ConexionRed && f_.ConexionRed->Activa(); }

// Hosting looks up PorServidor in the skin's [Conexion] section, and no game looks up LAG in
// [Graficos]. A missing skin or key gives the key plus ".bmp", such as "LAG.bmp". The result is
// empty if the name is not a bare one or the file is not found.
std::string TEnlaceServidorPrincipal::IconoConexion(bool hospedando) const {
    const char* seccion = hospedando ? "Conexion" : "Graficos";
    const char* clave = hospedando ? "PorServidor" : "LAG";
    const std::string defecto = std::string(clave) + ".bmp";
    const std::string nombre =
        f_.Skin && f_.Skin->IniSkin ? f_.Skin->IniSkin->ReadString(seccion, clave, defecto) : defecto;
    // The skin names a bare file inside Graficos.
    if (!plat::IsBareName(nombre)) return {};
    const auto fichero = plat::Base().Find("Graficos/" + nombre);
    return fichero ? fichero->string() : std::string();
}

void TEnlaceServidorPrincipal::CrearPartidaOnline() {
    if (f_.Acciones.CrearPartidaOnline) f_.Acciones.CrearPartidaOnline();
}

void TEnlaceServidorPrincipal::AbandonarPartida() {
    if (f_.Acciones.AbandonarPartida) f_.Acciones.AbandonarPartida(0);
}

// Loads the index held in elegido_, so the circuit has to be chosen before this call.
void TEnlaceServidorPrincipal::CargarCircuitoSeleccionado() {
    if (f_.Acciones.CargarCircuito) f_.Acciones.CargarCircuito(elegido_);
}

void TEnlaceServidorPrincipal::EnviarOpcionesPartida() {
    if (f_.Acciones.EnviarOpcionesPartida) f_.Acciones.EnviarOpcionesPartida();
}

void TEnlaceServidorPrincipal::IrABox() {
    if (f_.Acciones.IrABox) f_.Acciones.IrABox();
}

void TEnlaceServidorPrincipal::IrAConexion() {
    if (f_.Acciones.IrAConexion) f_.Acciones.IrAConexion();
}

void TEnlaceServidorPrincipal::PulsarBoton(const std::string& nombre) { f_.PulsarBoton(nombre); }

// Handlers may run inside this call, both before and after the delay, so callers must expect form
// or session state to have changed on return. The delay is cast to unsigned, so ms must not be
// negative: -1 would become 4294967295.
void TEnlaceServidorPrincipal::Esperar(int ms) {
    plat::Application->ProcessMessages();
    plat::Delay(static_cast<uint32_t>(ms));
    plat::Application->ProcessMessages();
}

void TEnlaceServidorPrincipal::CerrarPrincipal() {
    // The server's settings and its instance's own section go to Brakkon.ini
    // before the main form closes (the closing itself only flushes the file).
    if (!f_.Cerrando) f_.GuardarConfiguracion();
    f_.Close();
}

void TEnlaceServidorPrincipal::Avisar(const std::string& texto) {
    // No box is shown on a dedicated server: the operator reads the line
    // the console gives the text console.
    MostrarMensaje(texto, "", Boton(1), "");
}

// Yes is the first button, which answers 1; any other result counts as no.
bool TEnlaceServidorPrincipal::Preguntar(const std::string& texto) {
    return MostrarMensaje(texto, Boton(3), "", Boton(4)) == 1;
}

// A text that is missing or empty in the language table gives the caller's default, so the console
// does not show a blank label.
std::string TEnlaceServidorPrincipal::Texto(const std::string& clave, const std::string& porDefecto) const {
    const std::string& t = Mensaje(clave);
    return t.empty() ? porDefecto : t;
}

void TEnlaceServidorPrincipal::MostrarPrevision() {
    if (f_.Acciones.MostrarPrevision) f_.Acciones.MostrarPrevision();
}

// The button press comes first and happens even when no results action is bound.
void TEnlaceServidorPrincipal::MostrarResultados() {
    f_.PulsarBoton("sb_res_carrera");
    if (f_.Acciones.MostrarResultados) f_.Acciones.MostrarResultados();
}

void TEnlaceServidorPrincipal::AbrirLog() {
    // The log that the console offers is its own standard output; nothing writes log_server.txt.
    if (f_.Acciones.AbrirEnSistema) f_.Acciones.AbrirEnSistema("log_server.txt");
}
