/*
 * Carries the circuit's information fields, numbered 0 to 12, between the circuit and the editor
 * that shows them. MostrarCampo reads a field and GuardarCampo stores it, both switching on the
 * same number and sharing TextoDeCampo for the plain texts. Fields 0 to 2 are always stored in the
 * creation values, so saving them never reports a changed circuit; the others need a circuit and
 * are dropped without one.
 */
#include "editor/campos_info.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/comun/textos.h"

EditorCampo EditorDeCampo(int campo) {
    switch (campo) {
    case 1:
    case 2: return EditorCampo::Fichero;
    case 6: return EditorCampo::Tipo;
    case 9:
    case 10: return EditorCampo::Fecha;
    default: return EditorCampo::Texto;
    }
}

int PosicionTipoCircuito(std::string_view tipo) {
    for (size_t i = 0; i < TiposCircuito.size(); ++i) {
        const auto& t = TiposCircuito[i];
        // The sizes must match first, because std::equal takes no end for the second text and
        // would read past a shorter one.
        if (t.size() == tipo.size() &&
            std::equal(t.begin(), t.end(), tipo.begin(), [](char a, char b) {
                // toupper is undefined for negative values, which a plain char above 127 can have.
                return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
            }))
            return int(i);
    }
    return -1;
}

// The count is a prefix of the numbering: 3 offers fields 0 to 2, the ones creation uses, and 11
// stops before the minimap size (11) and the remarks (12).
int CamposOfrecidos(EstadoEditor estado) {
    switch (estado) {
    case EstadoEditor::SinCircuito: return 3;
    case EstadoEditor::Creado: return 11;
    case EstadoEditor::Cargado: return NumeroCamposInfo;
    }
    return 3;
}

namespace {
std::string RutaCompleta(const plat::BaseFolder& base, const TCircuito& c, const std::string& fichero) {
    return (base.Root() / "Circuitos" / c.Directorio / fichero).string();
}

// Null means the field is no plain text of the circuit, so callers must test the pointer.
std::string* TextoDeCampo(int campo, TCircuito& c) {
    switch (campo) {
    case 3: return &c.Nombre;
    case 4: return &c.Autor;
    case 5: return &c.EmailAutor;
    case 7: return &c.Version;
    case 8: return &c.URL;
    case 12: return &c.Observaciones;
    default: return nullptr;
    }
}
}  // namespace

TVistaCampo MostrarCampo(int campo, const TCircuito* circuito, const TValoresNuevos& nuevos,
                         const plat::BaseFolder& base) {
    TVistaCampo v;
    v.Editor = EditorDeCampo(campo);
    // The cast only lets TextoDeCampo serve reading too; nothing is written through it here.
    auto* c = const_cast<TCircuito*>(circuito);
    switch (campo) {
    case 0:
        v.SoloLectura = circuito != nullptr;
        v.Texto = circuito ? circuito->Directorio : nuevos.Identificador;
        break;
    case 1:
        v.SoloLectura = circuito != nullptr;
        v.Texto = circuito ? RutaCompleta(base, *circuito, circuito->Fichero) : nuevos.Imagen;
        break;
    case 2: v.Texto = circuito ? RutaCompleta(base, *circuito, circuito->VistaPrevia) : nuevos.VistaPrevia; break;
    case 6: v.Tipo = circuito ? PosicionTipoCircuito(circuito->Tipo) : -1; break;
    case 9: v.Fecha = circuito ? circuito->FechaCreacion : 0; break;
    case 10: v.Fecha = circuito ? circuito->FechaActualizacion : 0; break;
    case 11: v.Texto = circuito ? std::to_string(circuito->TamanyoMiniMapa) : ""; break;
    default:
        if (c)
            if (std::string* t = TextoDeCampo(campo, *c)) v.Texto = *t;
        break;
    }
    return v;
}

int16_t TamanyoMiniMapaTecleado(std::string_view texto, int anchoImagen) {
    long long valor = 0;
    const char* fin = texto.data() + texto.size();
    auto [p, ec] = std::from_chars(texto.data(), fin, valor);
    // from_chars leaves the value untouched on overflow, so the sign picks the limit: twenty nines
    // give 32767, and with a minus in front -32768.
    if (ec == std::errc::result_out_of_range) {
        valor = (!texto.empty() && texto[0] == '-') ? std::numeric_limits<int16_t>::min()
                                                     : std::numeric_limits<int16_t>::max();
    } else if (ec != std::errc() || p != fin || texto.empty()) {
        return anchoImagen == 1024 ? 0 : 200;
    }
    // Numbers that fit a long long may still exceed 16 bits: 40000 becomes 32767.
    return static_cast<int16_t>(std::clamp<long long>(valor, std::numeric_limits<int16_t>::min(),
                                                      std::numeric_limits<int16_t>::max()));
}

TResultadoCampo GuardarCampo(int campo, const TEntradaCampo& entrada, TCircuito* circuito, TValoresNuevos& nuevos) {
    TResultadoCampo r{entrada.Texto, false};
    // Leaving an editor without altering its value must not mark the circuit as changed, hence the
    // comparison before storing.
    auto cambiar = [&](auto& destino, const auto& valor) {
        if (destino == valor) return;
        destino = valor;
        r.CircuitoCambiado = true;
    };
    std::error_code ec;
    switch (campo) {
    case 0:
        r.Texto = ReemplazarTodo(" ", "", entrada.Texto);
        nuevos.Identificador = r.Texto;
        break;
    case 1:
        // With the error code a bad path gives false instead of throwing, and the earlier choice
        // stays.
        if (std::filesystem::is_regular_file(entrada.Texto, ec)) nuevos.Imagen = entrada.Texto;
        break;
    case 2:
        if (std::filesystem::is_regular_file(entrada.Texto, ec)) nuevos.VistaPrevia = entrada.Texto;
        break;
    case 6:
        if (circuito)
            cambiar(circuito->Tipo, entrada.Tipo >= 0 && entrada.Tipo < int(TiposCircuito.size())
                                        ? std::string(TiposCircuito[size_t(entrada.Tipo)])
                                        : std::string());
        break;
    case 9:
        // The whole part of a date counts days, so 45000.75 is stored as 45000, without its time.
        if (circuito) cambiar(circuito->FechaCreacion, std::trunc(entrada.Fecha));
        break;
    case 10:
        if (circuito) cambiar(circuito->FechaActualizacion, std::trunc(entrada.Fecha));
        break;
    case 11:
        if (circuito) {
            const int16_t t = TamanyoMiniMapaTecleado(entrada.Texto, circuito->Ancho);
            cambiar(circuito->TamanyoMiniMapa, t);
            // The editor gets back the number really stored: "abc" turns into "200", or "0" when
            // the picture is 1024 wide.
            r.Texto = std::to_string(t);
        }
        break;
    default:
        if (circuito)
            if (std::string* t = TextoDeCampo(campo, *circuito)) cambiar(*t, entrada.Texto);
        break;
    }
    return r;
}
