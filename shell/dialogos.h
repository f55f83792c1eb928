#pragma once
// The dialog forms that live for the whole run, created once at start-up
// before the main form, so that its creation can fill their texts.
#include "shell/f_campeonatos.h"
#include "shell/f_campeonatos_sulka.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_chat.h"
#include "shell/f_conectarse.h"
#include "shell/f_contrasenya.h"
#include "shell/f_controles_crear_circuito.h"
#include "shell/f_crear_campeonato.h"
#include "shell/f_crear_partida.h"
#include "shell/f_creditos.h"
#include "shell/f_estrategia.h"
#include "shell/f_opciones_campeonatos.h"
#include "shell/f_prevision.h"
#include "shell/f_repeticiones.h"
#include "shell/f_rueda_prensa.h"
#include "shell/f_set_ups.h"
#include "shell/f_sub_menu.h"
#include "shell/f_sub_menu_chat.h"
#include "shell/f_subir_tiempos.h"
#include "shell/f_team_speak.h"
#include "shell/f_validar_usuario.h"
#include "shell/mensaje.h"

// Creates the 22 permanent dialogs, each as its global instance, in the
// order their creation handlers expect.
void CrearDialogosPermanentes();
