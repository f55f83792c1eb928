/*
 * Turns a volume serial into a ten-digit hex text: four of its decimal digits are shifted by the
 * key, their hex digits are regrouped, the bytes are shifted by the key again and a sum byte
 * closes the text. A change to any step or to their order gives the same machine another
 * identifier.
 */
#include "engine/comun/identificador_maquina.h"

#include "engine/comun/textos.h"
#include "platform/core/machine_id.h"

namespace {

const char kHex[] = "0123456789ABCDEF";

std::string HexByte(uint8_t b) { return {kHex[b >> 4], kHex[b & 15]}; }

}  // namespace

std::string SumarClaveDigitos(std::string_view texto, uint16_t clave) {
    const std::string digitos = std::to_string(clave);
    std::string resultado(texto);
    for (size_t i = 1; i <= resultado.size(); ++i) {
        // i starts at 1, so key 12345 adds 2, 3, 4, 5, 1 and then 2 again.
        int digito = digitos[i % digitos.size()] - '0';
        resultado[i - 1] = static_cast<char>((static_cast<uint8_t>(resultado[i - 1]) + digito) & 0xFF);
    }
    return resultado;
}

std::string IdentificadorDeSerie(uint32_t serie, uint16_t clave) {
    // The four digits that end one before the last of the signed decimal text.
    const std::string decimal = std::to_string(static_cast<int32_t>(serie));
    const size_t desde = decimal.size() >= 5 ? decimal.size() - 5 : 0;
    std::string cuatro = decimal.substr(desde, 4);
    // Short serials are filled to four digits so that the hex text stays eight long.
    cuatro.insert(0, 4 - cuatro.size(), '0');

    const std::string u = SumarClaveDigitos(cuatro, clave);
    std::string h;
    for (char c : u) h += HexByte(static_cast<uint8_t>(c));
    // With key 12345 the digits 5678 become the hex text 37393B3D, regrouped here as 73 39 B3 3D;
    // the second shift and the sum then give 753CB742AA.
    const std::string v = {static_cast<char>(ParHexAByte(h[1], h[2])), static_cast<char>(ParHexAByte(h[0], h[3])),
                           static_cast<char>(ParHexAByte(h[5], h[6])), static_cast<char>(ParHexAByte(h[4], h[7]))};
    const std::string w = SumarClaveDigitos(v, clave);
    std::string resultado;
    unsigned suma = 0;
    for (char c : w) {
        resultado += HexByte(static_cast<uint8_t>(c));
        suma += static_cast<uint8_t>(c);
    }
    return resultado + HexByte(static_cast<uint8_t>(suma & 0xFF));
}

std::string IdentificadorVolumen(uint16_t clave) { return IdentificadorDeSerie(plat::MachineSerial(), clave); }
