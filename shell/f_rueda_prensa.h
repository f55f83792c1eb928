#pragma once
// The press-conference dialog: the local driver's comment after a race,
// beside a summary of the driver. The form exists from start-up; the
// results report shows it.
#include <string>

#include "platform/forms/edits.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class TF_RuedaPrensa;
inline TF_RuedaPrensa* F_RuedaPrensa = nullptr;

// The driver the press conference is about.
struct PilotoRuedaPrensa {
    int Posicion = 0;
    std::string Numero, Nombre, Escuderia, Pais;
    const plat::TPicture* ImagenCoche = nullptr;  // the garage's car picture
};

class TF_RuedaPrensa : public plat::TForm {
public:
    explicit TF_RuedaPrensa(plat::TComponent* owner);
    ~TF_RuedaPrensa() override {
        if (F_RuedaPrensa == this) F_RuedaPrensa = nullptr;
    }
    const char* ClassName() const override { return "TF_RuedaPrensa"; }

    void FormShow();

    plat::TMemo* te_texto = nullptr;
    plat::TImage *i_coche = nullptr, *i_BanderaPiloto = nullptr;
    plat::TLabel *l_PosicionPiloto = nullptr, *l_NumeroPiloto = nullptr, *l_NombrePiloto = nullptr,
                 *l_EscuderiaPiloto = nullptr;
    plat::TSpeedButton *sb_Enviar = nullptr, *sb_Cancelar = nullptr;
    plat::TShape* Shape1 = nullptr;

    PilotoRuedaPrensa Piloto;  // set by the caller before showing
    std::string BanderaMostrada;  // the flag file shown (relative to the base folder)
};
