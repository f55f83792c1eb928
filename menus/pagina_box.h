#pragma once
// The garage page of a session (`ts_Box`): the grid table with its eight
// rows, the set-up panel of the selected local car, the eight session
// switches with their votes, and the set-up file buttons. The page's
// controls are made on the sheet given; those the main form already owns
// (switches, set-up sliders) are found by name and placed on it. What the
// page needs of the program around it (network roles, messages, the
// profile, pictures) comes through EntornoBox.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/circuito/circuito.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/coche/coche.h"
#include "engine/coche/entorno_coche.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"
#include "shell/bit_check_box.h"

// The vote state of the session: one own vote per 10 s, one letter at a time.
struct VotacionSesion {
    int TiempoVotoPropio = 11000, TiempoVotacion = 11000, VotosVotacion = 0;
    char Letra = ' ';
    // The game settings (message 103) sent or received end any vote.
    void Terminar() { TiempoVotoPropio = TiempoVotacion = 11000, VotosVotacion = 0, Letra = ' '; }
};

class EntornoBox {
public:
    virtual ~EntornoBox() = default;
    // ---- The network game (offline: no session, this instance hosts) ----
    virtual bool SesionRed() const { return false; }
    virtual bool EsServidor() const { return true; }
    virtual bool EsMaster() const { return false; }
    virtual bool PartidaPorVotos() const { return false; }
    // The peer ids of the host, the game master and the reserve host (-1: none).
    virtual int32_t IdServidor() const { return -1; }
    virtual int32_t IdMaster() const { return -1; }
    virtual int32_t IdReserva() const { return -1; }
    virtual int Ping(int32_t idEquipo) const { return (void)idEquipo, 0; }
    virtual std::string NombreEquipo(int32_t idEquipo) const { return (void)idEquipo, ""; }
    // Message 103 to every peer (publishing asked).
    virtual void EnviarOpcionesPartida() {}
    // A game sub-frame: to every peer at once (expel), or into the reliable
    // batch of the four slots (votes, grid).
    virtual void EnviarSubtrama(const std::string& subtrama, bool inmediata) { (void)subtrama, (void)inmediata; }
    virtual void QuitarJugador(int16_t idCoche, char motivo) { (void)idCoche, (void)motivo; }
    // A vote of the car: sub-frame 13 into the reliable batch of the four slots.
    virtual void EnviarVoto(int16_t idCoche, char letra) {
        EnviarSubtrama(std::string{CodificarByte(13), CodificarByte(idCoche), letra}, false);
    }
    // The vote state the race session keeps for its own buttons as well:
    // read before a switch is clicked, written back after.
    virtual void LeerVotos(VotacionSesion& v) { (void)v; }
    virtual void GuardarVotos(const VotacionSesion& v) { (void)v; }
    // The page changed the session's options (a switch or a padlock).
    virtual void OpcionesCambiadas() {}
    virtual void PublicarPartida() {}
    // ---- The rest of the program ----
    // The message box; the number (1..3) of the button pressed.
    virtual int Mensaje(const std::string& texto, const std::string& b1, const std::string& b2 = "",
                        const std::string& b3 = "") {
        return (void)texto, (void)b1, (void)b2, (void)b3, 1;
    }
    virtual void AbrirSubMenu(TCoche& coche) { (void)coche; }
    virtual void AbrirChatSubMenu(const std::string& texto) { (void)texto; }
    // Opens an http(s) address with the user's browser.
    virtual void AbrirEnlace(const std::string& direccion) { (void)direccion; }
    virtual void GrabarSetUpCircuito(TCoche& coche) { (void)coche; }
    virtual void CargarRecordsCircuito(TCoche& coche) { (void)coche; }
    // The profile's per-lap wear of a compound (0 soft, 1 hard, 2 wet).
    virtual std::array<double, 4> DesgasteCompuesto(const TCoche& coche, int compuesto) {
        return (void)coche, (void)compuesto, std::array<double, 4>{};
    }
    // The free items of a car's profile set-up for this circuit.
    virtual void LeerSetUpPerfil(TCoche& coche) { (void)coche; }
    // Grid time and gap texts of the standings (position 1-based).
    virtual std::string TextoTiempoParrilla(int posicion) { return (void)posicion, ""; }
    virtual std::string TextoDiferenciaAnterior(int posicion) { return (void)posicion, ""; }
    // Pictures: a car's, its flag, a role icon (0 local, 1 server, 2 master,
    // 3 reserve, 4 bot, -1 none) and a compound (0..2). Nothing when missing.
    virtual void PonerImagenCoche(plat::TImage& imagen, const TCoche& coche) { (void)imagen, (void)coche; }
    virtual void PonerBandera(plat::TImage& imagen, const TCoche& coche) { (void)imagen, (void)coche; }
    virtual void PonerIconoRol(plat::TImage& imagen, int rol) { (void)imagen, (void)rol; }
    virtual void PonerImagenRuedas(plat::TImage& imagen, int compuesto) { (void)imagen, (void)compuesto; }
    // The padlock of a set-up item, fixed or free; false when there is no
    // skin picture for it (the page then draws its own).
    virtual bool PonerCandado(plat::TImage& imagen, bool fijo) { return (void)imagen, (void)fijo, false; }
    virtual std::string CarpetaCircuito() const { return ""; }
    virtual std::string NombreCircuito() const { return ""; }
    // The set-up dialog, modal: true when it closed with OK.
    virtual bool MostrarDialogoSetUps() { return false; }
    virtual bool Campeonato() const { return false; }
    // The circuit in use (nullptr: none), its ghost-lap files and the chosen one.
    virtual TCircuito* Circuito() { return nullptr; }
    virtual std::vector<std::string> ListaFantasmas() const { return {}; }
    virtual void PonerVistaPrevia(plat::TImage& imagen) { (void)imagen; }
    virtual void PonerImagenFantasma(plat::TImage& imagen, const std::string& fichero) { (void)imagen, (void)fichero; }
    // The chat lines, each the sender, "\xAC" and the text (nullptr: none).
    virtual const std::vector<std::string>* ListaChat() const { return nullptr; }
    // Writes [Perfil] Trazada of the driver's profile at once.
    virtual void GuardarTrazada(const TCoche& coche) { (void)coche; }
    // The laps of practice, qualifying and race.
    virtual std::array<int, 3> VueltasSesiones() const { return {0, 0, 0}; }
    virtual bool ServidorDedicado() const { return false; }
    // The connection page's team name, the web chat window, and the focus on
    // the team name edit (only while the connection page shows it).
    virtual std::string NombreEquipoPropio() const { return ""; }
    virtual void MostrarChatWeb() {}
    virtual void EnfocarEquipo() {}
    virtual void MostrarEspera(const std::string& texto) { (void)texto; }
    // The results report of the session written and shown (the session's
    // fastest lap kept as the practice or qualifying one first).
    virtual void GenerarInformeResultados() {}
    // The forecast dialog, modal, once no message box nor web page is open.
    virtual void MostrarPrevision() {}
};

inline constexpr int FilasParrilla = 8;
inline constexpr int LimiteLibre = 201;

class TPaginaBox {
public:
    // `dueno` owns the controls (the main form in the program); `pagina` is
    // the sheet they are placed on.
    TPaginaBox(plat::TComponent& dueno, plat::TWinControl& pagina, SesionCarrera& sesion, OpcionesCarrera& opciones,
               EntornoBox& entorno);

    SesionCarrera& Sesion;
    OpcionesCarrera& Opciones;
    EntornoBox& Entorno;
    VotacionSesion Votos;
    const std::array<int32_t, 256>* ColoresRank = nullptr;
    int PrimeraFilaParrilla = 1;
    std::string NombreMaster;
    int UltimaGasolina = 0;
    bool PaginaVisible = true;  // ts_Box is the active page

    // ---- Grid table ----
    void MostrarParrilla();
    void OcultarParrilla();
    void EliminarJugadores();
    void ib_ParrillaArribaClick();
    void ib_ParrillaAbajoClick();
    void ParrillaClick(plat::TObject* control);
    void ParrillaBotonDerecho(plat::TObject* control);
    void EndDrag(plat::TObject* origen, plat::TObject* destino);
    void ExpulsarPiloto(TCoche& coche);
    void IniciarChatPrivado(TCoche& coche);
    void i_ChatPrivadoClick();
    // The driver's records as chat lines (the player sub-menu's "ver datos jugador").
    void MostrarEstadisticasPiloto(TCoche& coche);
    // The page's options button: the set-up saved, then the options page.
    void sb_opcionesClick();
    std::function<void()> AbrirOpciones;
    // The web chat (a team name is needed first) and the results report.
    void sb_chatClick();
    void sb_res_carreraClick();
    // The forecast picture and its frame open the forecast dialog.
    void i_meteo_boxClick();
    // The chat edit's text right after a private-chat prefix was put in front.
    std::string PrefijoChatPrivado;
    // A chat line was clicked: opens the one web address it holds.
    void ChatClick(const std::string& remitente, const std::string& texto);
    TCoche* CocheDeFila(int fila) const;
    // The chat panel: 19 rows from PrimeraLineaChat, scrolled by one.
    int PrimeraLineaChat = 0;
    void RefrescarPanelChat();
    void ib_ChatArribaClick();
    void ib_ChatAbajoClick();
    void ChatClickFila(int fila);
    void ChatDerechoClickFila(int fila);

    // ---- Set-up panel ----
    void MostrarSetUp();
    void CargarSetUpCircuito(bool cargar);
    void ActualizarKers();
    void ActualizarControlesSetUp(bool gasolina, bool ruedas);
    void ClickCandado(const std::string& candado);
    // 0 soft, 1 hard, 2 wet; `casilla` is put back when the change is refused.
    void bcb_TipoRuedasClick(int compuesto, TBitCheckBox* casilla);
    void AplicarCambioRuedas();
    bool SesionCarreraEnCurso() const { return Sesion.TipoSesion == 4; }

    // ---- Circuit record and ghost ----
    int FantasmaElegido = -1;
    void MostrarRecordCircuito();
    void ib_FantasmaIzqClick();
    void ib_FantasmaDerClick();
    void bcb_TrazadaClick();

    // ---- Set-up files ----
    void sb_guardarClick();
    void sb_cargarClick();

    // ---- Session switches and votes ----
    // Runs the click handler of a switch whose state has just toggled.
    void ClickOpcion(TBitCheckBox* casilla);
    // The host's tally decided a vote on an option letter: its switch turns
    // and is applied as a click (restrictions included). False for a letter
    // that is no switch's.
    bool AplicarVotoDecidido(char letra);
    // The frame's elapsed ms for both vote timers (the off-track phase).
    void AvanzarVotos(int lag);
    // Game settings received from the host: the switches show them (no
    // click runs), the form's options take them, and the set-up panel shows
    // what they allow now.
    void OpcionesRecibidas(const OpcionesCarrera& opciones, bool nuevosJugadores);

    // ---- Controls ----
    template <class T>
    T* C(const std::string& nombre) const {
        return dynamic_cast<T*>(dueno_.FindComponent(nombre));
    }
    plat::TLabel* L(const std::string& nombre) const { return C<plat::TLabel>(nombre); }
    TBitCheckBox* bcb_colisiones, *bcb_estrategia, *bcb_gasolina, *bcb_ruedas, *bcb_simulacion,
        *bcb_nuevos_jugadores, *bcb_setups_bloqueados, *bcb_repostar, *bcb_ping, *bcb_kers;
    TBitCheckBox *bcb_blandas, *bcb_duras, *bcb_agua;
    plat::TTrackBar *tb_kers, *tb_Relacion, *tb_Direccion, *tb_Traccion, *tb_ABS, *tb_Gasolina;

private:
    template <class T>
    T* Crear(const std::string& nombre, int x, int y, int ancho, int alto);
    void CrearControles();
    void CrearParrilla();
    void CrearPanelSetUp();
    void CrearOpcionesSesion();
    void EnlazarEventos();
    void EnlazarDeslizadores();
    // A page button at its place.
    plat::TSpeedButton* BotonPagina(const std::string& nombre);
    void MostrarRuedas(const TCoche& c);
    void TextoGasolina(int valor);
    void AplicarLimite(const std::string& candado, int limite, plat::TTrackBar* deslizador);
    bool Anfitrion() const { return Entorno.EsServidor() || Entorno.EsMaster(); }

    plat::TComponent& dueno_;
    plat::TWinControl& pagina_;
};

// The session switches and set-up limits of one options copy into another.
void CopiarOpcionesSesion(const OpcionesCarrera& de, OpcionesCarrera& a);
// The row of a grid control: the last character of its name.
int FilaDeControl(const plat::TObject* control);
// The one http or https address a chat text holds ("" when none).
std::string DireccionEnTexto(const std::string& texto);
// The rank a peer or the web sent, held to 0..100.
int16_t RankValido(int rank);
