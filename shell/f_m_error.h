#pragma once
// The error report of a frame that could not be read; made when needed and freed after it closes.
#include "platform/forms/form.h"

class TF_MError;
inline TF_MError* F_MError = nullptr;

class TF_MError : public plat::TForm {
public:
    explicit TF_MError(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_MError");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_MError() override {
        if (F_MError == this) F_MError = nullptr;
    }
    const char* ClassName() const override { return "TF_MError"; }
};
