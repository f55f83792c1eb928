#pragma once
// The program's sources read for its wiring check: the tables listed with
// HOOK_LIST and HOOK_LIST_OF with the names of their lists, the hooks
// (std::function members) a class declares, and the virtuals of a class
// whose default body does nothing. A light reader of our own headers, not a
// C++ parser: it knows comments, string literals, braces and access labels.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fuentes {

// The program's folders (not tests/, tools/ or bench/).
std::vector<std::string> CarpetasPrograma();

struct ListaGanchos {
    std::string tipo;                  // the table's class
    std::string cabecera;              // the header, relative to the source folder
    bool parcial = false;              // HOOK_LIST_OF: a class with other state too
    std::set<std::string> nombres;     // the members its list names
};

// Every HOOK_LIST and HOOK_LIST_OF of the program's headers.
std::vector<ListaGanchos> ListasGanchos();

// A header's text without comments; string literals are kept.
std::string LeerSinComentarios(const std::string& cabecera);

// The public data members of std::function type (directly or through a
// `using` alias of the class) of class or struct `clase` in `texto`; empty
// when the class is not found (`encontrada` false).
std::set<std::string> GanchosDeClase(const std::string& texto, const std::string& clase, bool& encontrada);

// The virtual functions of `clase` whose inline default does nothing: no
// call, no branch, only ignored parameters, a constant or a parameter
// returned, or outputs set to a constant.
std::set<std::string> VirtualesVacios(const std::string& texto, const std::string& clase, bool& encontrada);

}  // namespace fuentes
