/*
 * Cuts fixed-width text into short decimal fields and turns them into times, dates or coded
 * characters, and writes a time as milliseconds. TextoATiempo and TextoAFecha check the length
 * once and then let Campo throw on a bad field. TextoAFechaISO and CodificarParesDigitos call
 * LeerEntero themselves and fall back to 0 instead of throwing.
 */
#include "engine/comun/campos_texto.h"

#include "engine/comun/codigo_numeros.h"
#include "platform/core/datetime.h"
#include "platform/core/rtl.h"

namespace {

// A decimal whole number as the run-time library reads one: leading blanks,
// an optional sign, then digits only.
bool LeerEntero(std::string_view texto, int& valor) {
    size_t i = 0;
    while (i < texto.size() && texto[i] == ' ') ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
    // At most nine digits, so v cannot overflow an int; an empty, blank or sign-only field fails
    // here too.
    if (i == texto.size() || texto.size() - i > 9) return false;
    int v = 0;
    for (; i < texto.size(); ++i) {
        if (texto[i] < '0' || texto[i] > '9') return false;
        v = v * 10 + (texto[i] - '0');
    }
    valor = negativo ? -v : v;
    return true;
}

// The field at 1-based `posicion`, `largo` characters long, of a text already
// known to be long enough.
int Campo(std::string_view texto, size_t posicion, size_t largo) {
    int valor;
    std::string_view campo = texto.substr(posicion - 1, largo);
    if (!LeerEntero(campo, valor)) throw rtl::EConvertError("'" + std::string(campo) + "' is not a valid integer value");
    return valor;
}

// Must run before Campo, whose substr would throw std::out_of_range instead of EConvertError for a
// position past the end.
void ExigirLargo(std::string_view texto, size_t largo) {
    if (texto.size() < largo)
        throw rtl::EConvertError("'" + std::string(texto) + "' is shorter than " + std::to_string(largo) + " characters");
}

}  // namespace

double TextoATiempo(std::string_view texto) {
    ExigirLargo(texto, 9);
    // "012345678" reads as 1 h 23 min 45 s 678 ms.
    return rtl::EncodeTime(Campo(texto, 1, 2), Campo(texto, 3, 2), Campo(texto, 5, 2), Campo(texto, 7, 3));
}

double TextoAFecha(std::string_view texto) {
    ExigirLargo(texto, 8);
    return rtl::EncodeDate(Campo(texto, 5, 4), Campo(texto, 3, 2), Campo(texto, 1, 2));
}

double TextoAFechaISO(std::string_view texto) {
    int y, m, d;
    double fecha;
    if (texto.size() < 10 || !LeerEntero(texto.substr(0, 4), y) || !LeerEntero(texto.substr(5, 2), m) ||
        !LeerEntero(texto.substr(8, 2), d) || !rtl::TryEncodeDate(y, m, d, fecha))
        return 0;
    return fecha;
}

std::string CodificarParesDigitos(std::string_view texto) {
    constexpr size_t kMinutos = 61;
    std::string resultado;
    for (size_t i = 0; i + 2 <= texto.size(); i += 2) {
        int valor = 0;
        if (!LeerEntero(texto.substr(i, 2), valor)) valor = 0;
        // "50" codes 64 and "99" codes 127 (126.72 rounded); a lone last character never gets
        // here.
        resultado += CodificarByte(static_cast<int16_t>(rtl::Round(valor * 1.28)));
    }
    if (resultado.size() < kMinutos) resultado.append(kMinutos - resultado.size(), CodificarByte(0));
    return resultado;
}

std::string TiempoAMilisegundos(double tiempo) {
    int h, m, s, ms;
    rtl::DecodeTime(tiempo, h, m, s, ms);
    // 1 min 2.003 s gives "62003".
    return std::to_string(((h * 60LL + m) * 60 + s) * 1000 + ms);
}
