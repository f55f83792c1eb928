#pragma once
// The screen entries: which key of which section gives the caption or the
// hint of which control of which form, in the order the loader applies
// them (the main form's pages first, then the dialogs and the editor's tool
// window). A key whose name begins with "h" sets the hint; "l" or "b" the
// caption. Rows without a key are the copies and the special fills that
// follow the entry before them.
#include <span>

enum class TRegla : unsigned char {
    Normal,
    BlancoDelante,   // one blank, then the text (the main menu's captions)
    Columna,         // default trimmed; a blank at both ends (the games list's headings)
    CuatroBlancos,   // four blanks, then the text trimmed (the lobby menus)
    DefectoDe,       // the default is the current text of Fuente (a fan-out)
    CopiaTexto,      // no key: the caption of Fuente is copied
    CopiaHint,       // no key: the hint of Fuente is copied
    SesionFantasma,  // no key: m72a, or empty in time trial
    TiposCarrera,    // no key: the type chooser gets the main form's two mode captions
};

struct TEntradaPantalla {
    const char* Seccion;
    const char* Clave;  // nullptr for a copy or a special fill
    const char* Forma;
    const char* Control;
    TRegla Regla = TRegla::Normal;
    const char* Fuente = nullptr;       // control read by DefectoDe and the copies
    const char* FormaFuente = nullptr;  // its form, when not the entry's own
};

std::span<const TEntradaPantalla> EntradasPantalla();

// True for a key that sets a hint.
inline bool EsClaveHint(const char* clave) { return clave && clave[0] == 'h'; }
