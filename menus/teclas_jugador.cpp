/*
 * Lets a player bind driving keys and joystick buttons on a page whose controls are found by name.
 * Two tables tie each control to a member of the car or its profile, and the handlers, the
 * captions and the search for repeated keys all walk them. The handlers ask for the car on display
 * at each event, so they follow the page when it shows another one. Both kinds of change set
 * CambiosControles, which TeclasPilotoAceptadas later reads to decide whether to ask about
 * repeated keys.
 */
#include "menus/teclas_jugador.h"

#include <algorithm>

#include "engine/coche/coche.h"
#include "engine/coche/recursos_coche.h"
#include "engine/comun/nombres_teclas.h"
#include "lang/textos_idioma.h"
#include "menus/usos_teclas.h"
#include "platform/forms/edits.h"
#include "platform/forms/form.h"

// Each row's third name is the edit of the next row, so a new row must be linked in from the one
// before it. The order is also the one in which TeclasRepetidasPiloto reports repeated keys.
const std::array<EditTecla, 9> EditsTeclas = {{
    {"te_Acelerar", &TeclasConduccion::TeclaAcelerar, "te_Frenar", "l_acelerar"},
    {"te_Frenar", &TeclasConduccion::TeclaFrenar, "te_Izquierda", "l_frenar"},
    {"te_Izquierda", &TeclasConduccion::TeclaIzquierda, "te_Derecha", "l_izquierda"},
    {"te_Derecha", &TeclasConduccion::TeclaDerecha, "te_reiniciar", "l_derecha"},
    {"te_reiniciar", &TeclasConduccion::TeclaReiniciar, "te_info", "l_reiniciar"},
    {"te_info", &TeclasConduccion::TeclaInfo, "te_box", "l_info"},
    {"te_box", &TeclasConduccion::TeclaBox, "te_kers", "l_box"},
    {"te_kers", &TeclasConduccion::TeclaKers, "te_drs", "l_kers"},
    {"te_drs", &TeclasConduccion::TeclaDRS, "e_SetFocus", "l_drs"},
}};

// The row order gives the numbers RotularBotones writes when there is no car.
const std::array<SelectorBoton, 7> SelectoresBoton = {{
    {"l_acelerador", "ib_AceleradorIzq", "ib_AceleradorDer", &TCoche::TeclaAcelerarJoy, 18},
    {"l_freno", "ib_FrenoIzq", "ib_FrenoDer", &TCoche::TeclaFrenarJoy, 18},
    {"l_reiniciar_joystick", "ib_ReiniciarIzq", "ib_ReiniciarDer", &TCoche::TeclaReiniciarJoy, 16},
    {"l_info_joystick", "ib_InfoIzq", "ib_InfoDer", &TCoche::TeclaInfoJoy, 16},
    {"l_box_joystick", "ib_BoxIzq", "ib_BoxDer", &TCoche::TeclaBoxJoy, 16},
    {"l_kers_joystick", "ib_KersIzq", "ib_KersDer", &TCoche::TeclaKersJoy, 16},
    {"l_drs_joystick", "ib_DrsIzq", "ib_DrsDer", &TCoche::TeclaDRSJoy, 16},
}};

// The change is marked even when the key is the one already bound.
std::string TomarTecla(TCoche& coche, const EditTecla& edit, uint16_t tecla) {
    coche.Perfil.CambiosControles = true;
    coche.Perfil.Teclas.*edit.Tecla = tecla;
    return NombreTecla(tecla);
}

// Works in int and wraps at both ends: with a maximum of 18, a step right from 18 gives 19 and so
// 1, and a step left from 1 gives 0 and so 18. A stored value outside the range comes back into it
// at the first step.
void PasoBoton(TCoche& coche, const SelectorBoton& s, int paso) {
    coche.Perfil.CambiosControles = true;
    int v = coche.*s.Boton + paso;
    if (v > s.Maximo) v = 1;
    if (v < 1) v = s.Maximo;
    coche.*s.Boton = static_cast<int16_t>(v);
}

std::string NombreBoton(int boton) { return Mensaje("boton_joystick") + " " + std::to_string(boton); }

std::string TextoSelector(int boton, const std::string& actual) {
    if (boton >= 1 && boton <= 16) return NombreBoton(boton);
    if (boton == 17) return Mensaje("boton_arriba");
    if (boton == 18) return Mensaje("boton_abajo");
    return actual;
}

// A label missing from the page is skipped but still counted, so the later ones keep their
// numbers.
void RotularBotones(plat::TComponent& pagina, const TCoche* coche) {
    int n = 1;
    for (const SelectorBoton& s : SelectoresBoton) {
        auto* etiqueta = pagina.Find<plat::TControl>(s.Etiqueta);
        if (etiqueta)
            etiqueta->SetCaption(coche ? TextoSelector(coche->*s.Boton, etiqueta->Caption()) : NombreBoton(n));
        ++n;
    }
}

std::string TeclasRepetidasPiloto(const TCoche& coche, const TeclasAtajo& programa,
                                  const std::vector<const TCoche*>& pilotos) {
    // The car must be in the list, since the uses of its own keys are gathered from there. It is
    // matched by address and put first when absent.
    std::vector<const TCoche*> todos = pilotos;
    if (std::find(todos.begin(), todos.end(), &coche) == todos.end()) todos.insert(todos.begin(), &coche);
    std::vector<uint16_t> teclas;
    for (const EditTecla& e : EditsTeclas) teclas.push_back(coche.Perfil.Teclas.*e.Tecla);
    return LineasTeclasRepetidas(teclas, programa, todos, &coche);
}

// Controls the page lacks are skipped. The handlers keep plain pointers to the page, its edits and
// the table rows, so the page must live as long as they can fire.
void EnlazarTeclasJugador(plat::TComponent& pagina, std::function<TCoche*()> cocheMostrado,
                          std::function<void(const std::string&)> avisar, std::function<TeclasAtajo()> programa,
                          std::function<std::vector<const TCoche*>()> pilotos) {
    plat::TComponent* p = &pagina;
    for (const EditTecla& e : EditsTeclas) {
        auto* edit = pagina.Find<plat::TCustomEdit>(e.Edit);
        if (!edit) continue;
        const EditTecla* def = &e;
        // The key pressed is the binding: no program key, Tab or Esc acts first.
        edit->SetTakesEveryKey(true);
        edit->OnKeyDown = [p, def, edit, cocheMostrado, avisar, programa, pilotos](plat::TObject*, uint16_t& tecla,
                                                                                   plat::TShiftState) {
            TCoche* c = cocheMostrado();
            if (!c || tecla == 0) return;
            // What else uses the key: another of the car's actions, one of
            // the program's keys, another driver at this keyboard.
            std::vector<const TCoche*> todos = pilotos();
            if (std::find(todos.begin(), todos.end(), c) == todos.end()) todos.insert(todos.begin(), c);
            // The use being set is named by its three fields, -1 standing for a driver's key, so
            // that pressing the key already bound here gives no warning.
            const std::string aviso = AvisoTeclaRepetida(tecla, {-1, c, def->Tecla}, programa(), todos);
            // The edit shows the key's name and takes no typing beyond it.
            edit->SetMaxLength(0);
            edit->SetText(TomarTecla(*c, *def, tecla));
            // A driver of the session drives with the new key from now on.
            PrepararDispositivo(*c);
            // Set after the text because it is the length of the new name. The limit was lifted
            // before, as this name may be longer than the last.
            edit->SetMaxLength(static_cast<int>(edit->Text().size()));
            // `tecla` is a reference: zeroing it tells the caller the key is used up, so it must
            // come after the key has been stored.
            tecla = 0;
            if (auto* siguiente = p->Find<plat::TWinControl>(def->Siguiente)) siguiente->SetFocus();
            // Told last, once the key is stored and the focus has moved on. The warning does not
            // undo the binding.
            if (!aviso.empty()) avisar(aviso);
        };
        // Typing adds nothing: the character of a key taken by the edit
        // before would otherwise land in the edit the focus moved to.
        edit->OnKeyPress = [](plat::TObject*, char& c) { c = 0; };
        // The edit waiting for a key shows its background.
        edit->OnEnter = [edit](plat::TObject*) { edit->SetTransparent(false); };
        edit->OnExit = [edit](plat::TObject*) { edit->SetTransparent(true); };
    }
    for (const SelectorBoton& s : SelectoresBoton) {
        const SelectorBoton* def = &s;
        // Builds the click handler for one direction, so both arrows of a row share the same code
        // and differ only in the sign of the step.
        auto paso = [p, def, cocheMostrado](int d) {
            return [p, def, cocheMostrado, d](plat::TObject*) {
                TCoche* c = cocheMostrado();
                if (!c) return;
                PasoBoton(*c, *def, d);
                if (auto* etiqueta = p->Find<plat::TControl>(def->Etiqueta))
                    etiqueta->SetCaption(TextoSelector(c->*def->Boton, etiqueta->Caption()));
            };
        };
        if (auto* izq = pagina.Find<plat::TControl>(s.Izquierda)) izq->OnClick = paso(-1);
        if (auto* der = pagina.Find<plat::TControl>(s.Derecha)) der->OnClick = paso(+1);
    }
}
