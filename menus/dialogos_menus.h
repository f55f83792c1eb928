#pragma once
// The behaviour of the menu dialogs the main form makes at start-up, and
// the main menu's replay entry.
#include <memory>
#include <string>
#include <vector>

#include "engine/vueltas/repeticion.h"

class TF_Repeticiones;
class TF_CarreraRapida;
class TF_CrearPartida;
class TF_Prevision;
class TF_SetUps;
class TF_Estrategia;

// Installs the dialogs' handlers: every dialog made afterwards behaves.
void InstalarDialogosMenus();
void ConectarNavegadorRepeticiones(TF_Repeticiones& f);
void ConectarDialogoCarreraRapida(TF_CarreraRapida& f);
void ConectarDialogoCrearPartida(TF_CrearPartida& f);
void ConectarDialogoPrevision(TF_Prevision& f);
void ConectarDialogoSetUps(TF_SetUps& f);
void ConectarDialogoEstrategia(TF_Estrategia& f);

// The main menu's replay entry: lists the replays, offers to delete the
// unreadable ones, shows the browser and returns the replay chosen to play;
// nullptr when the user left, or when its circuit is missing (m186) or
// changed (m187), both said to the user.
std::unique_ptr<TRepeticiones> ElegirRepeticion(const std::vector<std::string>& circuitos);

class TF_Principal;
// Binds the main form's record switch and button and its replay writer.
void EnlazarRepeticiones(TF_Principal& f);
