#pragma once
// Fixed-width headers of the lap files: text fields at their full width
// filled with blanks, little-endian numbers, raw IEEE-754 doubles, and the
// "hhnnsszzz" and "ddmmyyyy" time and date fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Builds a header in memory, field after field.
class TEscritorCampos {
public:
    // The text cut to `ancho` characters and filled with blanks to that width.
    void Texto(std::string_view texto, size_t ancho);
    void Entero16(int16_t valor);
    void Entero32(int32_t valor);
    void Real(double valor);
    // Raw bytes as they are.
    void Bytes(std::string_view bytes) { datos_.append(bytes); }
    std::string& Datos() { return datos_; }

private:
    std::string datos_;
};

// Reads a header field after field. Reading past the end sets a sticky
// failure flag and gives empty texts and zeros from then on.
class TLectorCampos {
public:
    explicit TLectorCampos(std::string_view datos) : datos_(datos) {}
    // `ancho` characters as they are.
    std::string TextoCrudo(size_t ancho);
    // `ancho` characters without the blanks and control characters at both ends.
    std::string Texto(size_t ancho);
    int16_t Entero16();
    int32_t Entero32();
    double Real();
    // A "hhnnsszzz" or "ddmmyyyy" field; a text that does not parse sets the
    // failure flag and gives 0.
    double Tiempo();
    double Fecha();
    bool Fallo() const { return fallo_; }
    size_t Posicion() const { return posicion_; }
    // What is left behind the fields read so far.
    std::string_view Resto() const { return datos_.substr(posicion_); }

private:
    std::string_view Tomar(size_t ancho);
    double Convertido(size_t ancho, double (*convertir)(std::string_view));
    std::string_view datos_;
    size_t posicion_ = 0;
    bool fallo_ = false;
};

// The clock part of a time as "hhnnsszzz" (two, two, two and three digits).
std::string TiempoATextoFichero(double tiempo);
// The calendar date of a day number as "ddmmyyyy".
std::string FechaATextoFichero(double fecha);
