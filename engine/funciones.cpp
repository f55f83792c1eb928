/*
 * Converts between the texts of files and screens and the numbers behind them. Fixed-width fields
 * go through one strict integer reader, whose failure becomes an exception, a 0 date or a coded 0
 * depending on the caller. The time formatters first test the display limit, then split the time
 * into minutes, seconds and milliseconds and assemble the text. Base64 is passed on to the
 * platform layer, and the functions share no state.
 */
#include "engine/funciones.h"

#include <cmath>
#include <cstdio>

#include "engine/qnb_engine.h"
#include "engine/tipos.h"
#include "platform/core/datetime.h"
#include "platform/core/digest.h"
#include "platform/core/rtl.h"

namespace {

// A decimal whole number as the run-time library reads one: leading blanks,
// an optional sign, then digits only.
bool LeerEntero(std::string_view texto, int& valor) {
    // valor is written on success alone, so a caller must test the result before using it. Blanks
    // after the digits make the text invalid.
    size_t i = 0;
    while (i < texto.size() && texto[i] == ' ') ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
    // Nine digits at most keep v within an int, as 999999999 still fits; a blank text or a lone
    // sign ends here as well.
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
    // Callers run ExigirLargo first; a start beyond the end of the text would make substr throw
    // std::out_of_range instead of EConvertError.
    std::string_view campo = texto.substr(posicion - 1, largo);
    if (!LeerEntero(campo, valor)) throw rtl::EConvertError("'" + std::string(campo) + "' is not a valid integer value");
    return valor;
}

// Checks the minimum length alone, so extra characters after the fields are accepted and ignored.
void ExigirLargo(std::string_view texto, size_t largo) {
    if (texto.size() < largo)
        throw rtl::EConvertError("'" + std::string(texto) + "' is shorter than " + std::to_string(largo) + " characters");
}

// What follows the first "-" (at most 1000 characters); the whole text when
// there is none, which the callers below then find has no closing "-".
std::string_view TrasGuion(std::string_view texto) {
    size_t guion = texto.find('-');
    return guion == std::string_view::npos ? texto : texto.substr(guion + 1, 1000);
}

// What precedes the first "-"; empty when there is none.
std::string AntesDeGuion(std::string_view texto) {
    size_t guion = texto.find('-');
    return guion == std::string_view::npos ? std::string() : std::string(texto.substr(0, guion));
}

// Fills with zeros on the left but does not cut: 7 at width 3 gives "007", and a value wider than
// ancho keeps its digits.
std::string Cifras(int valor, int ancho) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%0*d", ancho, valor);
    return texto;
}

struct Reloj {
    int m, s, ms;
};

// The hour is dropped. The formatters test LimiteTiempoMostrado first, which keeps positive times
// under one hour, so nothing is lost for them.
Reloj Descomponer(double tiempo) {
    int h, m, s, ms;
    rtl::DecodeTime(tiempo, h, m, s, ms);
    return {m, s, ms};
}

// ASCII letters only; accented characters and other bytes pass unchanged whatever the locale.
char Mayuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// ---- Base64 ----

std::string CodificarBase64(const void* datos, size_t cuenta) { return plat::Base64Encode(datos, cuenta); }

bool DecodificarBase64(std::string_view texto, std::string& destino) { return plat::Base64Decode(texto, destino); }

// ---- Fixed-width fields ----

double TextoATiempo(std::string_view texto) {
    ExigirLargo(texto, 9);
    // "000123456" is read as 0 h, 01 min, 23 s and 456 ms.
    return rtl::EncodeTime(Campo(texto, 1, 2), Campo(texto, 3, 2), Campo(texto, 5, 2), Campo(texto, 7, 3));
}

double TextoAFecha(std::string_view texto) {
    ExigirLargo(texto, 8);
    // The text runs day, month, year but EncodeDate takes year, month, day, hence the falling
    // positions.
    return rtl::EncodeDate(Campo(texto, 5, 4), Campo(texto, 3, 2), Campo(texto, 1, 2));
}

double TextoAFechaISO(std::string_view texto) {
    int y, m, d;
    double fecha;
    // The length is tested first so that the later substr calls stay inside the text; text after
    // the tenth character is ignored. This reader reports errors by its 0 result instead of
    // throwing.
    if (texto.size() < 10 || !LeerEntero(texto.substr(0, 4), y) || !LeerEntero(texto.substr(5, 2), m) ||
        !LeerEntero(texto.substr(8, 2), d) || !rtl::TryEncodeDate(y, m, d, fecha))
        return 0;
    return fecha;
}

// ---- Picture file names ----

std::string ParteTipo(std::string_view nombre) { return AntesDeGuion(nombre); }

std::string ParteMarca(std::string_view nombre) {
    if (nombre.find('-') == std::string_view::npos) return {};
    return AntesDeGuion(TrasGuion(nombre));
}

std::string ParteModelo(std::string_view nombre) {
    std::string_view marca = TrasGuion(nombre);
    // marca still holds everything after the first hyphen, so its own hyphen is the one that ends
    // the make and starts the model.
    if (nombre.find('-') == std::string_view::npos || marca.find('-') == std::string_view::npos) return {};
    return AntesDeGuion(TrasGuion(marca));
}

std::string ParteAutor(std::string_view nombre) {
    std::string_view resto = nombre;
    // Each round drops one leading part; after three rounds resto begins at the author.
    for (int guiones = 0; guiones < 3; ++guiones) {
        if (resto.find('-') == std::string_view::npos) return {};
        resto = TrasGuion(resto);
    }
    return std::string(resto.substr(0, resto.find('.')));
}

// ---- Small conversions ----

std::string TextoBotonJoystick(int16_t boton) { return boton > 0 ? "boton " + std::to_string(boton) : "-----"; }

std::string CodificarParesDigitos(std::string_view texto) {
    constexpr size_t kMinutos = 61;
    std::string resultado;
    // Steps over whole pairs; a single character left at the end is ignored.
    for (size_t i = 0; i + 2 <= texto.size(); i += 2) {
        int valor = 0;
        if (!LeerEntero(texto.substr(i, 2), valor)) valor = 0;
        // "50" gives 64. "08" gives 10.24, rounded to 10, which is a reserved value and so travels
        // as byte 252. The largest pair, "99", gives 127.
        resultado += CodificarByte(static_cast<int16_t>(rtl::Round(valor * 1.28)));
    }
    // An empty text therefore gives 61 coded zeros, each of them byte 250; a longer forecast is
    // not cut.
    if (resultado.size() < kMinutos) resultado.append(kMinutos - resultado.size(), CodificarByte(0));
    return resultado;
}

std::string TiempoAMilisegundos(double tiempo) {
    int h, m, s, ms;
    rtl::DecodeTime(tiempo, h, m, s, ms);
    // 1:02:03.004 gives ((1 * 60 + 2) * 60 + 3) * 1000 + 4 = 3723004.
    return std::to_string(((h * 60LL + m) * 60 + s) * 1000 + ms);
}

int ContarApariciones(std::string_view caracter, std::string_view texto) {
    if (caracter.size() != 1) return 0;
    int cuenta = 0;
    for (char c : texto) cuenta += c == caracter[0];
    return cuenta;
}

// ---- Headings ----

double RumboAGrados(double rumbo) { return static_cast<double>(rtl::Mod(rtl::Round((rumbo - 15) * 6), 360)); }

double GradosARumbo(double grados) { return static_cast<double>(rtl::Mod(rtl::Round(grados / 6) + 15, 60)); }

double AcotarCentrado(int16_t valor, int16_t mitad) {
    int v = valor;
    if (v < -mitad) v = -mitad;
    if (v > mitad) v = mitad;
    // The result lies in 0..2 * mitad for a mitad that is not negative: with mitad 100, -250 gives
    // 0 and 30 gives 130.
    return v + mitad;
}

// ---- Formatters ----

std::string FormatoDosCifras(double numero) {
    if (numero >= 100) return "**";
    // Number formats round halves away from zero, unlike Round.
    double entero = numero < 0 ? -std::floor(-numero + 0.5) : std::floor(numero + 0.5);
    char texto[32];
    // The sign is written apart because the width of %02 would count it: -3 has to give "-03".
    if (entero < 0)
        std::snprintf(texto, sizeof texto, "-%02.0f", -entero);
    else
        std::snprintf(texto, sizeof texto, "%02.0f", entero);
    return texto;
}

std::string FormatoTiempoVuelta(double tiempo) {
    // Written as a negated "less than" so that NaN is refused too, as every comparison with it is
    // false. SinTiempo lies above the limit and shows as dashes.
    if (!(tiempo < LimiteTiempoMostrado)) return "-:--.---";
    Reloj r = Descomponer(tiempo);
    std::string texto = Cifras(r.m, 2) + ":" + Cifras(r.s, 2) + "." + Cifras(r.ms, 3);
    // Removes one leading zero at most: "01:23.456" becomes "1:23.456", while "12:03.020" stays
    // whole.
    return texto[0] == '0' ? texto.substr(1) : texto;
}

std::string FormatoTiempoCorto(double tiempo) {
    if (!(tiempo < LimiteTiempoMostrado)) return "0.0";
    Reloj r = Descomponer(tiempo);
    // Integer division cuts, so 59.999 s shows as "59.9" and does not run over into the next
    // second.
    std::string decimas = "." + std::to_string(r.ms / 100);
    if (r.m != 0) return std::to_string(r.m) + ":" + Cifras(r.s, 2) + decimas;
    return std::to_string(r.s) + decimas;
}

std::string FormatoTiempoMs(double tiempo) {
    if (!(tiempo < LimiteTiempoMostrado)) return "0.000";
    Reloj r = Descomponer(tiempo);
    std::string milesimas = "." + Cifras(r.ms, 3);
    // Seconds take two digits after a minute and stand bare without one: "1:05.250" but "5.250".
    if (r.m != 0) return std::to_string(r.m) + ":" + Cifras(r.s, 2) + milesimas;
    return std::to_string(r.s) + milesimas;
}

std::string Capitalizar(std::string_view texto) {
    std::string resultado(texto.substr(0, 50));
    // Position 0 is taken before trimming, so a text that starts with a blank comes out without a
    // capital.
    for (size_t i = 0; i < resultado.size(); ++i) resultado[i] = i == 0 ? Mayuscula(resultado[i]) : Minuscula(resultado[i]);
    size_t inicio = 0, fin = resultado.size();
    while (inicio < fin && static_cast<uint8_t>(resultado[inicio]) <= ' ') ++inicio;
    while (fin > inicio && static_cast<uint8_t>(resultado[fin - 1]) <= ' ') --fin;
    return resultado.substr(inicio, fin - inicio);
}
