#pragma once
// The set-up files dialog: ten rows of five labels over the stored
// set-ups, name, comment and password edits, the circuit filter, one sort
// toggle for the five column titles. The form exists from start-up; the
// garage opens it to save or to load the player's set-up.
#include <memory>
#include <string>
#include <vector>

#include "menus/setup_fichero.h"
#include "shell/trans_comp.h"
#include "platform/forms/edits.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"
#include "shell/bit_check_box.h"

class TF_SetUps;
// The dialog's behaviour comes from the menus (InstalarDialogosMenus).
inline void (*ConectarSetUps)(TF_SetUps&) = nullptr;
inline TF_SetUps* F_SetUps = nullptr;

inline constexpr int FilasSetUps = 10;

class TF_SetUps : public plat::TForm {
public:
    explicit TF_SetUps(plat::TComponent* owner);
    ~TF_SetUps() override {
        if (F_SetUps == this) F_SetUps = nullptr;
    }
    const char* ClassName() const override { return "TF_SetUps"; }

    // The set-up carried in (save) and out (load).
    TSetUp SetUp;
    bool ModoGuardar = false;
    // The folder of the circuit in use (the filter compares with it).
    std::string CarpetaCircuito;
    std::vector<TSetUp> Lista;
    int PrimeraFila = 1, Seleccionada = -1;
    bool OrdenDescendente = false;
    // Where "SetUps" is; none: the program's base folder.
    const plat::BaseFolder* Base = nullptr;

    void FormShow();
    void CargarListaSetUps();
    void MostrarSetUps();
    void sb_CargarClick();
    void sb_BorrarClick();
    void sb_SalirClick() { SetModalResult(2); }
    void RepeticionClick(plat::TObject* etiqueta);
    void ib_ArribaClick();
    void ib_AbajoClick();
    void FormKeyDown(uint16_t& tecla);
    // 0 circuit, 1 set-up name, 2 player, 3 date, 4 summary.
    void OrdenarPor(int columna);

    plat::TShape* Shape1 = nullptr;
    plat::TSpeedButton *sb_Cargar = nullptr, *sb_Borrar = nullptr, *sb_Salir = nullptr;
    TImgBtn *ib_Arriba = nullptr, *ib_Abajo = nullptr;
    plat::TEdit *e_nombre = nullptr, *e_comentario = nullptr, *e_pass = nullptr;
    TBitCheckBox* bcb_circuito = nullptr;
    plat::TLabel* Titulos[5] = {};
    // The row labels are l_<column><nn>.
    static constexpr const char* Columnas[5] = {"circuito", "fichero", "jugador", "fecha", "setup"};
    plat::TLabel* Etiqueta(int columna, int fila) const;
    const plat::BaseFolder& Carpeta() const { return Base ? *Base : plat::Base(); }
};
