#pragma once
// Applying the language to the forms: the font character set of the
// controls of the listed classes, and the screen entries.
#include <cstdint>
#include <string>

class TFicheroIdioma;
namespace plat {
class TControl;
}

// Sets the font character set of every control of the classes the loader
// lists per form (exact class; labels with Tag 6 on some forms keep theirs).
void AplicarCharsets(uint8_t charset);

// Applies every screen entry from the file, decoded in its charset.
void AplicarEntradasPantalla(const TFicheroIdioma& fichero, uint8_t charsetFichero, int32_t modoJuego);

// The caption the last applied language file gives a form's control,
// whether or not that control is built here; empty when the file has no
// such text (or no file has been applied).
std::string TextoPantalla(const std::string& forma, const std::string& control);

// The control of a form shown on the screen, nullptr when not built.
plat::TControl* ControlDe(const char* forma, const char* control);
