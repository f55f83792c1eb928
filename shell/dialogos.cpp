/*
 * Builds the permanent dialogs by handing each global pointer to one helper template, which
 * deduces the form's class from it and stores the new instance there.
 */
#include "shell/dialogos.h"

#include "platform/forms/application.h"

namespace {

template <class T>
void Crear(T*& instancia) {
    // Application is the owner, since the main form does not exist yet.
    instancia = new T(plat::Application);
}

}  // namespace

void CrearDialogosPermanentes() {
    Crear(F_Mensaje);
    Crear(F_Creditos);
    Crear(F_CrearPartida);
    Crear(F_SubirTiempos);
    Crear(F_Conectarse);
    Crear(F_Contrasenya);
    Crear(F_ValidarUsuario);
    Crear(F_RuedaPrensa);
    Crear(F_Estrategia);
    Crear(F_Prevision);
    Crear(F_TeamSpeak);
    Crear(F_Repeticiones);
    Crear(F_SetUps);
    Crear(F_OpcionesCampeonatos);
    Crear(F_Campeonatos);
    Crear(F_CampeonatosSulka);
    Crear(F_CrearCampeonato);
    Crear(F_CarreraRapida);
    Crear(F_SubMenu);
    Crear(F_SubMenuChat);
    Crear(F_ControlesCrearCircuito);
    Crear(F_Chat);
}
