#pragma once
// The grammar of the web service's replies: one-byte texts read by marks
// found by plain search. The header "@@...@@", the end mark "FFIINN",
// "#"-ended fields, the notice between two "¿¿", a link between "[" and
// "]", the reply commands and the rank list "<<<...<<<".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MarcaWeb {
inline constexpr std::string_view Cabecera = "@@";
inline constexpr std::string_view Fin = "FFIINN";
inline constexpr std::string_view Aviso = "\xBF\xBF";
inline constexpr std::string_view Rank = "<<<";
inline constexpr std::string_view ClaveRechazada = "\xB7\xB7\xB7";
inline constexpr std::string_view CarpetaSemana = "\xB7^\xB7";
inline constexpr std::string_view FantasmaPedido = "^^^";
}  // namespace MarcaWeb

// Blanks and control characters (up to " ") removed at both ends.
std::string RecortarWeb(std::string_view texto);
// The text between two marks: from the trimmed text, what follows the first
// `abre`, trimmed, up to the next `cierra` (nothing without one), trimmed.
std::string EntreMarcas(std::string_view texto, std::string_view abre, std::string_view cierra);
// The text before the end mark (all of it without one).
std::string CortarEnFin(std::string_view respuesta);
// "#"-ended fields from the start: a field without a "#" after it is empty,
// and so is every field after it. After each "#" the rest is trimmed.
std::vector<std::string> CamposWeb(std::string_view texto, size_t cuantos);

// The header text of a reply (between its first two "@@"), only when it
// stands before the end mark; nothing when there is none.
std::optional<std::string> CabeceraWeb(std::string_view respuesta);

struct TCabeceraWeb {
    int Horas = 0;             // field 4: hours between home-page visits (0 = none)
    std::string TextoVisita;   // field 5, "|" as CR
    std::string IdMensaje;     // field 6
    std::string TextoMensaje;  // field 7, "|" as CR; may hold "[link]"
};
TCabeceraWeb LeerCabeceraWeb(std::string_view cabecera);

// The notice between the first two "¿¿", "/" as CR; nothing without the mark.
std::optional<std::string> AvisoWeb(std::string_view respuesta);
// The link between the first "[" and the first "]", trimmed ("" when none).
std::string EnlaceWeb(std::string_view texto);
// A link the program may hand to the user's browser: http(s) only, no
// blanks or control characters.
bool EnlaceAbrible(std::string_view enlace);

// The reply commands of a login or lap-time reply. They count only as whole
// tokens ("##" or "$$" with no other "#" or "$" beside them) in the body:
// after the header, before the end mark, outside the notice, the record
// "{...}", a link "[...]" and the week-folder entries.
struct TOrdenesWeb {
    bool BorrarCircuito = false;  // "##"
    bool BorrarPerfil = false;    // "$$"
};
TOrdenesWeb LeerOrdenesWeb(std::string_view respuesta);

// The rank of a name in a reply's rank list: the entry that begins with the
// name and a blank (at the list's start or after ">"), up to the next ">".
// Nothing when there is no list or no entry; 0 when the rank is not a whole
// number; otherwise held to 0..100.
std::optional<int> RankWeb(std::string_view respuesta, std::string_view nombre);

// "|" (or another character) replaced by a carriage return.
std::string SaltosWeb(std::string_view texto, char marca);
