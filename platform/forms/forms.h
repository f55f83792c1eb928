#pragma once
// The forms layer: one SDL 1.2 window holding every form, with our own
// window manager, standing in for the VCL's forms and standard controls.
//
// Naming scheme (what the game's code writes):
//  - Classes keep their VCL names in namespace plat: TForm, TLabel, TImage,
//    TPanel, TShape, TSpeedButton, TButton, TEdit, TMemo, TListBox,
//    TComboBox, TCheckBox, TRadioButton, TRadioGroup, TTrackBar,
//    TPageControl, TTabSheet, TTimer, TPopupMenu, TScrollBar, TPaintBox,
//    TGroupBox. A form class derives from plat::TForm:
//        class TF_Principal : public plat::TForm { ... plat::TSpeedButton* sb_Jugar; };
//  - Properties are methods: the getter has the property's name and the
//    setter is Set + name (Caption() / SetCaption(), Visible() /
//    SetVisible(), ItemIndex() / SetItemIndex()). Setters raise exactly the
//    events the VCL raises: SetText on an edit raises OnChange, SetChecked on
//    a check box and SetItemIndex on a radio group raise OnClick, SetPosition
//    on a track bar raises OnChange; SetItemIndex on a list or combo box and
//    SetActivePage raise nothing.
//  - Events are public std::function members named as in the VCL (OnClick,
//    OnChange, OnKeyDown ...). Bind a method with
//        sb_Jugar->OnClick = std::bind_front(&TF_Principal::sb_JugarClick, this);
//    Keys are Windows virtual-key codes (platform/input/vk.h) and typed
//    characters Windows-1252 bytes; a handler swallows a key by setting it to 0.
//  - Controls are made with new and their owner (usually the form) frees
//    them: new plat::TLabel(this). The parent is the owner unless SetParent
//    says otherwise. Name controls with SetName so that FindComponent and
//    FindNumbered ("l_Piloto", 3 -> "l_Piloto03") find them.
//  - Globals: plat::Application (the message loop: Run, ProcessMessages,
//    Terminate, OnIdle) and plat::Screen (forms in z-order, FindForm,
//    ActiveForm, Cursor).
//
// Headless use: everything works without a video surface; drive the forms
// with platform/forms/driver.h and answer modal forms with
// Application->SetModalResponder (unit tests of forms) or by input posted
// from Application->OnModalWait (tests of the whole program).
#include "platform/forms/application.h"
#include "platform/forms/checks.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/display_box.h"
#include "platform/forms/edits.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/timer.h"
