#pragma once
// The create-game dialog. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"
#include "shell/bit_check_box.h"
#include "shell/trans_comp.h"

class TF_CrearPartida;
inline TF_CrearPartida* F_CrearPartida = nullptr;

class TF_CrearPartida : public plat::TForm {
public:
    explicit TF_CrearPartida(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_CrearPartida");
        SetBorderStyle(plat::bsNone);
        te_Equipo = Crear<TTransEdit>("te_Equipo");
        te_Puerto = Crear<TTransEdit>("te_Puerto");
        bcb_Publicar = Crear<TBitCheckBox>("bcb_Publicar");
        bcb_PorVotacion = Crear<TBitCheckBox>("bcb_PorVotacion");
        te_Comentario = Crear<TTransEdit>("te_Comentario");
        te_Banner = Crear<TTransEdit>("te_Banner");
        DoCreate();
    }
    ~TF_CrearPartida() override {
        if (F_CrearPartida == this) F_CrearPartida = nullptr;
    }
    const char* ClassName() const override { return "TF_CrearPartida"; }

    // The game settings the configuration file keeps.
    TTransEdit* te_Equipo = nullptr;
    TTransEdit* te_Puerto = nullptr;
    TBitCheckBox* bcb_Publicar = nullptr;
    TBitCheckBox* bcb_PorVotacion = nullptr;
    TTransEdit* te_Comentario = nullptr;
    TTransEdit* te_Banner = nullptr;

private:
    template <class T>
    T* Crear(const char* nombre) {
        T* c = new T(this);
        c->SetName(nombre);
        return c;
    }
};
