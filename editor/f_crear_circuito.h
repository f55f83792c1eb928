#pragma once
// The editor's view: a borderless, maximised green window showing the
// circuit picture with its ground overlay and the brush pointer. It is made
// each time the editor opens and shown modally.
#include "editor/editor_circuito.h"
#include "platform/forms/form.h"
#include "platform/forms/control.h"

// The circuit picture at the view's scroll offset, with the pointer.
class TVistaFondo : public plat::TGraphicControl {
public:
    TVistaFondo(plat::TComponent* owner, TEditorCircuito& editor);
    const char* ClassName() const override { return "TVistaFondo"; }
    void Paint(plat::TCanvas& canvas) override;

private:
    TEditorCircuito& editor_;
};

class TF_CrearCircuito : public plat::TForm {
public:
    explicit TF_CrearCircuito(plat::TComponent* owner, int ancho = 1024, int alto = 768);
    ~TF_CrearCircuito() override;
    const char* ClassName() const override { return "TF_CrearCircuito"; }

    TEditorCircuito Editor;
    TVistaFondo* Fondo;
    // Runs after every mouse move the view handled (the tool window's readout).
    std::function<void()> AlMover;

    void FormMouseMove(plat::TShiftState shift);

private:
    plat::TShiftState shift_;
};

inline TF_CrearCircuito* F_CrearCircuito = nullptr;
