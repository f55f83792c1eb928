#pragma once
// The championship race choice of the host of a published game: the
// championship, one of its coming races and the championship's key. The
// form exists from start-up; the championship mode gives it the list.
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/stdctrls.h"
#include "shell/trans_comp.h"

struct TCampeonatos;
struct TCarrerasCampeonatos;
enum class TClaveCampeonato;

class TF_Campeonatos;
inline void (*ConectarCampeonatos)(TF_Campeonatos&) = nullptr;
inline TF_Campeonatos* F_Campeonatos = nullptr;

class TF_Campeonatos : public plat::TForm {
public:
    explicit TF_Campeonatos(plat::TComponent* owner);
    ~TF_Campeonatos() override {
        if (F_Campeonatos == this) F_Campeonatos = nullptr;
    }
    const char* ClassName() const override { return "TF_Campeonatos"; }

    void FormShow();
    void cb_campeonatosChange();
    void cb_carrerasChange();
    void sb_CrearClick();

    plat::TComboBox *cb_campeonatos = nullptr, *cb_carreras = nullptr;
    TTransEdit* te_clave = nullptr;
    plat::TSpeedButton *sb_Crear = nullptr, *sb_cancelar = nullptr;
    plat::TShape* Shape1 = nullptr;

    // Set by the caller before showing; owned by the caller.
    std::vector<TCampeonatos>* ListaCampeonatos = nullptr;
    TCampeonatos* CampeonatoActual = nullptr;
    TCarrerasCampeonatos* CarreraActual = nullptr;
    // The service's answer on the typed key for the chosen race (the list
    // does not carry the keys); set by the caller.
    std::function<TClaveCampeonato(const TCampeonatos&, const TCarrerasCampeonatos&, const std::string& clave)> ComprobarClave;
    // The day the race list starts from (the clock's today by default).
    std::function<double()> Ahora;
};
