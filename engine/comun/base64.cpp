/*
 * Hands both directions of the conversion straight to the platform's base64 routines.
 */
#include "engine/comun/base64.h"

#include "platform/core/digest.h"

std::string CodificarBase64(const void* datos, size_t cuenta) { return plat::Base64Encode(datos, cuenta); }

bool DecodificarBase64(std::string_view texto, std::string& destino) { return plat::Base64Decode(texto, destino); }
