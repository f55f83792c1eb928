#pragma once
// The replay browser: 23 rows of six labels over the readable replays,
// arrows, keys, one sort toggle for the six column headers, load, delete
// and leave. The form exists from start-up.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "menus/lista_repeticiones.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class TF_Repeticiones;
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
    plat::TSpeedButton *ib_Arriba = nullptr, *ib_Abajo = nullptr;
    std::array<plat::TLabel*, 6> Titulos{};

private:
    const plat::BaseFolder& Carpeta() const;
};

// The main menu's replay entry: lists the replays, offers to delete the
// unreadable ones, shows the browser and returns the replay chosen to play;
// nullptr when the user left, or when its circuit is missing (m186) or
// changed (m187), both said to the user.
std::unique_ptr<TRepeticiones> ElegirRepeticion(const std::vector<std::string>& circuitos);
