#pragma once
// The program's global language texts, one table keyed by section and key:
// the button words ([Botones] b1..b12), every message ([Mensajes] m2..m349
// and their lettered pieces), the wave file of each spoken race cue
// ([Voces]), the track editor's lists ([EditorCircuitos] l1..l4, d00..d12,
// p00..p43), the set-up dialog's two button words ([SetUps] b8, b9) and the
// dedicated server console's run-time texts ([Servidor] l40..l53).
// Every Part reaches a text by its key; the language loader replaces them
// all at once. Until a load they hold the built-in Spanish texts as a load
// of an empty file would give them.
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TTipoTexto {
    Codificado,  // stored through CodificarTexto
    Crudo,       // stored as it stands (the cue file names)
};

struct TTextoDefecto {
    const char* Seccion;
    const char* Clave;
    const char* Defecto;  // as stored, without the end mark
    TTipoTexto Tipo;
};

// Every global key in file order, with its built-in text.
std::span<const TTextoDefecto> TextosDefecto();

// The current text of a global key ("" for a key the table does not hold).
const std::string& TextoIdioma(std::string_view seccion, std::string_view clave);
// [Mensajes] clave, e.g. Mensaje("m97").
const std::string& Mensaje(std::string_view clave);
// [Botones] b<numero>, 1 to 12.
const std::string& Boton(int numero);
// The built-in text of a key, decoded as a load of an empty file gives it.
std::string TextoDefectoDecodificado(std::string_view seccion, std::string_view clave);

// The [Mensajes] key that tells the user why a picture was refused when it
// was for what decoding it would cost for its bytes (`error` as a picture
// loader gives it), which he can mend by saving it otherwise; "" for any
// other reason.
const char* ClaveImagenCostosa(std::string_view error);

// Replaces one text (the loader); false for a key the table does not hold.
bool PonerTextoIdioma(std::string_view seccion, std::string_view clave, std::string texto);
// Back to the built-in texts (tests and a fresh start).
void RestablecerTextosIdioma();
// Grows with every change of the table: the copies other subsystems keep
// of their texts take them again when it has moved.
unsigned VersionTextosIdioma();

// The 41 spoken race cues in file order; the first 28 are written back by the loader.
std::span<const char* const> NombresVoces();
constexpr int VocesEscritas = 28;

// The editor's field and surface names ([EditorCircuitos] d00.., p00..) in key order.
std::vector<std::string> NombresDatosEditor();
std::vector<std::string> NombresSuelosEditor();
