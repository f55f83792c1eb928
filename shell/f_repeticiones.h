#pragma once
// The replay browser: 23 rows of six labels over the readable replays,
// arrows, keys, one sort toggle for the six column headers, load, delete
// and leave. The form exists from start-up.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "menus/lista_repeticiones.h"
#include "shell/trans_comp.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class TF_Repeticiones;
// The dialog's behaviour comes from the menus, which install it at start-up
// (InstalarDialogosMenus); without it the dialog only shows its controls.
inline void (*ConectarRepeticiones)(TF_Repeticiones&) = nullptr;
inline TF_Repeticiones* F_Repeticiones = nullptr;

class TF_Repeticiones : public plat::TForm {
public:
    explicit TF_Repeticiones(plat::TComponent* owner);
    ~TF_Repeticiones() override {
        if (F_Repeticiones == this) F_Repeticiones = nullptr;
    }
    const char* ClassName() const override { return "TF_Repeticiones"; }

    // The replays shown, their selection, scroll and sort toggle.
    TListaRepeticiones Datos;
    // Where "Repeticiones" is; none: the program's base folder.
    const plat::BaseFolder* Base = nullptr;

    void FormShow();
    void MostrarRepeticiones();
    void FormKeyDown(uint16_t& tecla);
    void sb_CargarClick();
    void sb_SalirClick() { SetModalResult(2); }
    void sb_BorrarClick();
    void RepeticionClick(plat::TObject* etiqueta);
    void ib_ArribaClick();
    void ib_AbajoClick();
    void OrdenarPor(ColumnaRepeticion columna);

    plat::TShape* Shape1 = nullptr;
    plat::TSpeedButton *sb_Cargar = nullptr, *sb_Salir = nullptr, *sb_Borrar = nullptr;
    TImgBtn *ib_Arriba = nullptr, *ib_Abajo = nullptr;
    std::array<plat::TLabel*, 6> Titulos{};
    // The column names of the row labels: l_<column><nn>.
    static const char* const Columnas[6];

private:
    const plat::BaseFolder& Carpeta() const;
};

