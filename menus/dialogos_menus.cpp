/*
 * Points six dialog hooks at their menu handlers; it has to run before the dialogs are made,
 * because those made earlier do not get this behaviour.
 */
#include "menus/dialogos_menus.h"

#include "shell/f_carrera_rapida.h"
#include "shell/f_crear_partida.h"
#include "shell/f_prevision.h"
#include "shell/f_repeticiones.h"
#include "shell/f_estrategia.h"
#include "shell/f_set_ups.h"

void InstalarDialogosMenus() {
    ConectarRepeticiones = ConectarNavegadorRepeticiones;
    ConectarCarreraRapida = ConectarDialogoCarreraRapida;
    ConectarCrearPartida = ConectarDialogoCrearPartida;
    ConectarPrevision = ConectarDialogoPrevision;
    ConectarSetUps = ConectarDialogoSetUps;
    ConectarEstrategia = ConectarDialogoEstrategia;
}
