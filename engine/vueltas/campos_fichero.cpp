/*
 * Converts header values to fixed-width bytes and back. The writer appends each field to one
 * string; the reader moves a position through a view of the bytes, which must outlive it, and
 * takes each field through Tomar. Nothing marks where a field starts, so fields must be read in
 * the order and widths they were written with. After a failure later reads take nothing, so a
 * caller can read a whole header and test Fallo() once.
 */
#include "engine/vueltas/campos_fichero.h"

#include <bit>

#include "engine/comun/campos_texto.h"
#include "platform/core/rtl_strings.h"

namespace {

// Low byte first on any machine: 0x1234 in two bytes is stored as 0x34, 0x12.
void AnadirLE(std::string& datos, uint64_t valor, int bytes) {
    for (int i = 0; i < bytes; ++i) datos.push_back(static_cast<char>((valor >> (8 * i)) & 0xFF));
}

uint64_t LeerLE(std::string_view bytes) {
    uint64_t valor = 0;
    // The step through uint8_t keeps a byte of 0x80 or more from being sign-extended over the
    // higher bits where char is signed.
    for (size_t i = 0; i < bytes.size(); ++i) valor |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    return valor;
}

}  // namespace

void TEscritorCampos::Texto(std::string_view texto, size_t ancho) {
    std::string campo(texto.substr(0, ancho));
    campo.resize(ancho, ' ');
    datos_.append(campo);
}

void TEscritorCampos::Entero16(int16_t valor) { AnadirLE(datos_, static_cast<uint16_t>(valor), 2); }

void TEscritorCampos::Entero32(int32_t valor) { AnadirLE(datos_, static_cast<uint32_t>(valor), 4); }

void TEscritorCampos::Real(double valor) { AnadirLE(datos_, std::bit_cast<uint64_t>(valor), 8); }

std::string_view TLectorCampos::Tomar(size_t ancho) {
    // The subtraction cannot wrap, because posicion_ never passes the end; adding a huge width to
    // the position could.
    if (fallo_ || datos_.size() - posicion_ < ancho) {
        fallo_ = true;
        return {};
    }
    std::string_view campo = datos_.substr(posicion_, ancho);
    posicion_ += ancho;
    return campo;
}

std::string TLectorCampos::TextoCrudo(size_t ancho) { return std::string(Tomar(ancho)); }

std::string TLectorCampos::Texto(size_t ancho) { return rtl::Trim(Tomar(ancho)); }

int16_t TLectorCampos::Entero16() { return static_cast<int16_t>(static_cast<uint16_t>(LeerLE(Tomar(2)))); }

int32_t TLectorCampos::Entero32() { return static_cast<int32_t>(static_cast<uint32_t>(LeerLE(Tomar(4)))); }

double TLectorCampos::Real() {
    std::string_view bytes = Tomar(8);
    return bytes.empty() ? 0.0 : std::bit_cast<double>(LeerLE(bytes));
}

double TLectorCampos::Convertido(size_t ancho, double (*convertir)(std::string_view)) {
    std::string texto = Texto(ancho);
    // Keeps the empty text of a failed read away from the converter.
    if (fallo_) return 0;
    try {
        return convertir(texto);
    } catch (const std::exception&) {
        fallo_ = true;
        return 0;
    }
}

double TLectorCampos::Tiempo() { return Convertido(9, TextoATiempo); }

double TLectorCampos::Fecha() { return Convertido(8, TextoAFecha); }

// A lap of 1 minute 23.456 seconds gives "000123456".
std::string TiempoATextoFichero(double tiempo) { return rtl::FormatDateTime("hhnnsszzz", tiempo); }

std::string FechaATextoFichero(double fecha) { return rtl::FormatDateTime("ddmmyyyy", fecha); }
