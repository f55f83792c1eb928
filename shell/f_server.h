#pragma once
// The dedicated server's console, made by the main form in dedicated-server
// mode instead of its menus. It keeps its own copy of every game setting;
// "Actualizar" hands them to the main form, the other buttons press the
// main form's own, start hosting now or at a chosen time, or stop it.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/hook_list.h"
#include "platform/forms/checks.h"
#include "platform/forms/edits.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/timer.h"
#include "shell/enlace_servidor.h"

class TF_Server;
inline TF_Server* F_Server = nullptr;
// Told of each console made (the program adds its text console there).
inline std::function<void(TF_Server&)> AlCrearConsola;

class TF_Server : public plat::TForm {
public:
    // Without a link the console only holds its controls (nothing to fill
    // them from); with one, the creation fills them and applies once.
    explicit TF_Server(plat::TComponent* owner, TEnlaceServidor* enlace = nullptr);
    // The console keeps the link it is given.
    TF_Server(plat::TComponent* owner, std::unique_ptr<TEnlaceServidor> enlace);
    ~TF_Server() override;
    const char* ClassName() const override { return "TF_Server"; }

    plat::TEdit *e_Equipo, *e_Puerto1, *e_Puerto2, *e_NombreSesion, *e_password, *e_comentario, *e_banner;
    plat::TEdit* en_MaxJugadores;
    plat::TCheckBox *cb_SiguienteCircuito, *cb_chat, *cb_repeticiones, *cb_ServidorDedicado, *cb_Retrasar;
    // The time of day of a delayed start, "hh:nn:ss".
    plat::TEdit* dtp_retrasar;
    plat::TSpeedButton* sb_Conectar;
    plat::TImage* i_EstadoConexion;
    plat::TComboBox* cb_Circuitos;
    plat::TSpeedButton *sb_mjContrareloj, *sb_mjCarrera, *sb_mjCampeonato;
    plat::TSpeedButton *sb_Practica, *sb_Clasificacion, *sb_Carrera;
    plat::TLabel* l_Tiempo;
    plat::TEdit *en_VueltasPractica, *en_VueltasClasificacion, *en_VueltasCarrera;
    plat::TEdit *en_TiempoPractica, *en_TiempoClasificacion, *en_TiempoCarrera, *en_TiempoFinCarrera;
    plat::TCheckBox* cb_MeteoAleatoria;
    plat::TEdit *en_ValorLluvia, *en_CambiosLluvia;
    plat::TSpeedButton* sb_Actualizar;
    plat::TCheckBox *cb_publicar, *cb_PorVotacion, *cb_nuevos_jugadores;
    plat::TCheckBox *cb_colisiones, *cb_simulacion, *cb_ruedas, *cb_gasolina, *cb_Repostar, *cb_estrategia,
        *cb_setups_bloqueados;
    plat::TCheckBox *cb_kers, *cb_kerssi, *cb_cambio, *cb_alerones, *cb_traccion, *cb_abs, *cb_su_gasolina,
        *cb_su_ruedas;
    plat::TEdit *en_cambio, *en_alerones, *en_traccion, *en_abs, *en_su_gasolina;
    plat::TRadioButton *rb_blandas, *rb_duras, *rb_agua;
    plat::TSpeedButton *sb_meteorologia, *sb_resultados, *sb_chat;
    plat::TCheckBox *cb_validacion, *cb_md5;
    plat::TEdit *e_URLValidacion, *e_TextoValidacion, *e_URLRegistro, *e_URLRsultados;
    plat::TSpeedButton* cb_minimizar;

    // The handlers, by their names.
    void FormCreate();
    void sb_ConectarClick();
    void sb_ActualizarClick();
    void sb_mjContrarelojClick();
    void sb_mjCarreraClick();
    void sb_mjCampeonatoClick();
    void sb_practicaClick();
    void sb_clasificacionClick();
    void sb_carreraClick();
    void cb_ServidorDedicadoClick();
    void cb_RetrasarClick();
    void cb_MeteoAleatoriaClick();
    void cb_setups_bloqueadosClick();
    void en_ValorLluviaKeyPress(char& tecla);
    void cb_minimizarClick();

    // The frame clock's part: a pending delayed start shows the time still
    // to wait on the connect button and presses it when the time comes. It
    // runs from the console's own timer, so it counts down before any
    // session exists.
    void AtenderReloj();
    // A race is over: the next circuit (or the same one when the box is
    // off) is loaded once and its weekend starts.
    void CarreraTerminada();
    // Runs at each beat of the console's clock after its own work (the text
    // console reads its input and writes its lines there).
    std::function<void()> AlLatir;
    // Told of each notice or question the console gives: no box shows on a
    // dedicated server, so the text console writes it for the operator.
    std::function<void(const std::string&)> AlAvisar;

    // The hosting state shown: the connect button reads the language's
    // "Desconectar" and is down, the picture is the skin's hosting one and
    // the fields that made the game are locked; or "Conectar", the no-game
    // picture and the fields free again (the delay's time only while its box
    // is checked).
    void MostrarConexion(bool hospedando);
    bool ConexionMostrada() const { return conexionMostrada_; }

    bool ConexionRetrasada() const { return conexionRetrasada_; }
    int UltimoCircuitoAplicado() const { return ultimoCircuitoAplicado_; }
    // The delayed start's moment (today at the picker's time of day).
    double MomentoRetraso() const;

private:
    // Every notice and question of the console: told to AlAvisar, then
    // shown through the link.
    void Avisar(const std::string& texto);
    bool Preguntar(const std::string& texto);
    void Limitar(plat::TEdit* edit, int minimo, int maximo);
    void HabilitarValor(plat::TCheckBox* caja, plat::TEdit* valor);
    void Crear();
    void Disponer();
    int Entero(plat::TEdit* edit) const;

    std::unique_ptr<TEnlaceServidor> enlacePropio_;
    TEnlaceServidor* enlace_ = nullptr;
    plat::TTimer* reloj_ = nullptr;
    bool conexionRetrasada_ = false;
    bool conexionMostrada_ = false;
    int ultimoCircuitoAplicado_ = -1;
    // While the creation fills the controls, their handlers do not apply.
    bool llenando_ = false;
};

// The imposed value of a 0..100 wings, traction or ABS edit on the car's
// 1..64 scale (half to even, never 0).
int16_t EscalaBloqueo(int porcentaje);
// A port typed by the operator: 1..65535, else 0.
int PuertoValido(const std::string& texto);

// The console's hooks, for the program's wiring check.
#define GANCHOS_CONSOLA_SERVIDOR(X) \
    X(AlLatir) \
    X(AlAvisar)
HOOK_LIST_OF(TF_Server, GANCHOS_CONSOLA_SERVIDOR);
