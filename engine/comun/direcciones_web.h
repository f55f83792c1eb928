#pragma once
// Escaping text for the web service's addresses.
#include <string>
#include <string_view>

// A whole web address, already composed: a blank becomes %20, "#" becomes
// "*" (the web service reads it back), control characters and bytes above
// 127 become %XX. The address's own marks ("/", "?", "&", "=", "%") stay, so
// it can run over values already escaped by EscaparValorUrl.
std::string EscaparUrl(std::string_view texto);
// One value from outside (a name, a password, a chat line) before it joins
// an address: "#" becomes "*" as above and every other byte outside
// A-Z a-z 0-9 - . _ ~ becomes %XX, so it cannot add or end query fields.
std::string EscaparValorUrl(std::string_view texto);
