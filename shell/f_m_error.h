#pragma once
// The error report of a frame that could not be read; made when needed and
// freed after it closes. The caller fills m_texto.
#include "platform/forms/edits.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class TF_MError;
inline TF_MError* F_MError = nullptr;

class TF_MError : public plat::TForm {
public:
    explicit TF_MError(plat::TComponent* owner);
    ~TF_MError() override;
    const char* ClassName() const override { return "TF_MError"; }

    plat::TLabel *Label1, *l_miemail;
    plat::TMemo* m_texto;
};

