#include "engine/vueltas/vuelta_fotograma.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "engine/comun/codigo_numeros.h"
#include "engine/comun/geometria.h"
#include "platform/core/rtl.h"

namespace {

// Positions of the characters that are not in the number code.
constexpr size_t kFlags = 11;
constexpr size_t kMarcha = 12;
constexpr size_t kDireccion = 15;
constexpr size_t kAyudas = 21;

// Held to what a signed 16-bit argument can carry before rounding, so that
// no value, however wild, overflows on its way to the code.
double Acotar16(double v) {
    if (std::isnan(v)) return 0;
    return std::clamp(v, -32768.0, 32767.0);
}

char Codigo(double v) { return CodificarByte(static_cast<int16_t>(rtl::Round(Acotar16(v)))); }

char CodigoTruncado(double v) { return CodificarByte(static_cast<int16_t>(rtl::Trunc(Acotar16(v)))); }

// A quantity on the scale 0..`tope` as 0..249; nothing to scale by gives 0.
char Escalado(double valor, double tope) { return tope > 0 ? Codigo(valor * 249.0 / tope) : Codigo(0); }

char CaracterMarcha(const TEstadoFotograma& e, const TEscalasFotograma& s) {
    if (e.Marcha == 0 || (e.TiempoCambio > 0 && !s.SegundoCuentaRevoluciones)) return 'N';
    if (e.Marcha == -1) return 'R';
    // One character whatever the gear, so the frame keeps its length.
    return std::to_string(e.Marcha)[0];
}

// A flag byte taken apart from the top:
// 192 and up carries bit 6, the rest is tested against 32, 16, ... in turn.
// A byte below 128 cannot come from a writer and carries nothing.
void LeerFlags(char c, bool& bit6, std::initializer_list<bool*> siguientes) {
    int b = static_cast<uint8_t>(c);
    if (b >= 192) {
        bit6 = true;
        b -= 192;
    } else {
        b -= 128;
    }
    int peso = 32;
    for (bool* bit : siguientes) {
        if (b >= peso) {
            *bit = true;
            b -= peso;
        }
        peso /= 2;
    }
}

int Valor(std::string_view f, size_t i) { return i < f.size() ? DecodificarByte(f[i]) : 0; }

// A code 0..249 back on the scale 0..`tope`.
int Desescalado(int codigo, double tope) { return tope > 0 ? static_cast<int>(rtl::Round(codigo * tope / 249.0)) : 0; }

}  // namespace

TFotogramaVuelta CodificarFotograma(const TEstadoFotograma& e, const TEscalasFotograma& s) {
    TFotogramaVuelta f;
    f.reserve(LongitudFotograma);
    for (double eje : {e.X, e.Y}) {
        // Far beyond any picture; the parts saturate at 249 anyway.
        int64_t p = rtl::Round(std::min(std::fabs(std::isnan(eje) ? 0.0 : eje), 1e9));
        f += Codigo(static_cast<double>(p / 250));
        f += Codigo(static_cast<double>(p % 250));
    }
    f += Codigo(GradosARumbo(e.RumboPreciso));
    f += Codigo(e.Rumbo * 249.0 / 359.0);
    f += Escalado(std::fabs(e.Velocidad + e.VelocidadRebufo + e.VelocidadKers), s.VelocidadTope);
    f += Codigo(e.Acelerador);
    f += Codigo(e.Freno);
    f += Codigo(e.GiroDerecha);
    f += Codigo(e.GiroIzquierda);

    uint8_t flags = 128;
    if (e.BanderaAzul) flags += FlagBanderaAzul;
    if (e.DriveThrough > 0) flags += FlagDriveThrough;
    if (e.EnApuros) flags += FlagEnApuros;
    if (e.DerrapeTraccion) flags += FlagDerrapeTraccion;
    if (e.Velocidad < 0) flags += FlagMarchaAtras;
    if (e.Rebufo) flags += FlagRebufo;
    if (e.Nivel != 0) flags += FlagOtroNivel;
    f += static_cast<char>(flags);

    f += CaracterMarcha(e, s);
    f += Escalado(e.Revoluciones, s.TopeRevoluciones);
    f += Codigo(e.Gasolina);
    // Four bits of steering: a wider steering lock is recorded at its edge
    // rather than spilling into the skid bits.
    int direccion = std::clamp(e.Direccion, -7, 8) + 7;
    if (e.DerrapeFrenada) direccion += 16;
    if (e.DerrapeFrenada2) direccion += 32;
    f += CodificarByte(static_cast<int16_t>(direccion));
    for (double desgaste : e.DesgasteRuedas) f += CodigoTruncado(desgaste);
    f += Codigo(e.ProfundidadAgua);

    uint8_t ayudas = 128;
    if (e.DRSAbierto) ayudas += FlagDRSAbierto;
    if (e.DRSDisponible) ayudas += FlagDRSDisponible;
    if (e.DRSActivado) ayudas += FlagDRSActivado;
    if (e.KersPulsado) ayudas += FlagKersPulsado;
    if (e.TieneKers) ayudas += FlagTieneKers;
    if (e.MotorRoto) ayudas += FlagMotorRoto;
    f += static_cast<char>(ayudas);

    f += Escalado(e.EnergiaKers, s.MaxTiempoKers);
    // The product is formed in whole numbers first.
    f += s.MaxTemperatura > 0
             ? Codigo(static_cast<double>(static_cast<int64_t>(e.TemperaturaMotor) * 249) / s.MaxTemperatura)
             : Codigo(0);
    return f;
}

TValoresFotograma DecodificarFotograma(std::string_view f, const TEscalasFotograma& s) {
    TValoresFotograma v;
    v.X = FotogramaX(f);
    v.Y = FotogramaY(f);
    v.IndiceRumbo = FotogramaRumbo(f);
    v.Rumbo = static_cast<int>(rtl::Round(Valor(f, 5) * 360.0 / 249.0));
    v.Velocidad = Desescalado(Valor(f, 6), s.VelocidadTope);
    v.Acelerador = Valor(f, 7);
    v.Freno = Valor(f, 8);
    v.GiroDerecha = Valor(f, 9);
    v.GiroIzquierda = Valor(f, 10);

    if (f.size() > kFlags)
        LeerFlags(f[kFlags], v.BanderaAzul,
                  {&v.DriveThrough, &v.EnApuros, &v.DerrapeTraccion, &v.MarchaAtras, &v.Rebufo, &v.OtroNivel});
    if (f.size() > kMarcha) v.Marcha = f[kMarcha];
    // The recorded scale reads back as (tope div 250) x code: slightly low,
    // as every reader of stored laps has shown it.
    v.Revoluciones = s.TopeRevoluciones > 0 ? s.TopeRevoluciones / 250 * Valor(f, 13) : 0;
    v.Gasolina = Valor(f, 14);
    if (f.size() > kDireccion) {
        int d = Valor(f, kDireccion);
        if (d >= 32) {
            v.DerrapeFrenada2 = true;
            d -= 32;
        }
        if (d >= 16) {
            v.DerrapeFrenada = true;
            d -= 16;
        }
        v.Direccion = d - 7;
    }
    for (size_t i = 0; i < 4; ++i) v.Desgaste[i] = Valor(f, 16 + i);
    v.ProfundidadAgua = Valor(f, 20);

    if (f.size() > kAyudas)
        LeerFlags(f[kAyudas], v.DRSAbierto, {&v.DRSDisponible, &v.DRSActivado, &v.KersPulsado, &v.TieneKers, &v.MotorRoto});
    v.EnergiaKers = Desescalado(Valor(f, 22), s.MaxTiempoKers);
    v.TemperaturaMotor = Desescalado(Valor(f, 23), s.MaxTemperatura);
    return v;
}

int32_t FotogramaX(std::string_view f) { return Valor(f, 0) * 250 + Valor(f, 1); }

int32_t FotogramaY(std::string_view f) { return Valor(f, 2) * 250 + Valor(f, 3); }

int16_t FotogramaRumbo(std::string_view f) { return static_cast<int16_t>(Valor(f, 4)); }

TFotogramaVuelta CompletarFotograma(std::string_view fotograma, size_t longitud) {
    TFotogramaVuelta f(fotograma.substr(0, longitud));
    while (f.size() < longitud) {
        size_t i = f.size();
        if (i == kFlags || i == kAyudas)
            f += static_cast<char>(128);
        else if (i == kMarcha)
            f += 'N';
        else if (i == kDireccion)
            f += CodificarByte(7);
        else
            f += CodificarByte(0);
    }
    return f;
}

int PrecisionVueltaGrabada(int precision) {
    return std::clamp(precision, PrecisionMinimaVuelta, PrecisionMaximaVuelta);
}

size_t MaximoFotogramasVuelta(int precision) {
    constexpr size_t kUnaHora = 60 * 60 * 1000;
    return precision <= 0 ? 0 : kUnaHora / static_cast<size_t>(std::max(precision, PrecisionMinimaVuelta)) + 1;
}
