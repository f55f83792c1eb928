/*
 * Maps each replay's file name to its length, together with the size and write time the file had
 * when noted. A note answers only while both still match the file. Leer must come before any
 * change that is to be saved, because Grabar rewrites the whole notes file from the map.
 */
#include "menus/longitudes_repeticiones.h"

#include <filesystem>
#include <set>
#include <string_view>

#include "platform/core/rtl_strings.h"

namespace {

constexpr size_t kBytesNotas = 1024 * 1024;

// Takes the number before the next bar and cuts it off the line, so three calls on
// "5400000|2048|77|a.zvk" leave "a.zvk". On failure the line is untouched.
bool Numero(std::string_view& linea, int64_t& v) {
    const size_t barra = linea.find('|');
    if (barra == std::string_view::npos || !rtl::TryStrToInt64(linea.substr(0, barra), v)) return false;
    linea.remove_prefix(barra + 1);
    return true;
}

}  // namespace

std::optional<TLongitudesRepeticiones::Nota> TLongitudesRepeticiones::Estado(const plat::BaseFolder& base,
                                                                             const std::string& fichero) {
    if (!plat::IsBareName(fichero)) return std::nullopt;
    const auto ruta = base.Find(std::string("Repeticiones/") + fichero);
    std::error_code e;
    if (!ruta) return std::nullopt;
    const auto bytes = std::filesystem::file_size(*ruta, e);
    if (e) return std::nullopt;
    const auto hora = std::filesystem::last_write_time(*ruta, e);
    if (e) return std::nullopt;
    Nota n;
    n.bytes = static_cast<int64_t>(bytes);
    // The clock's raw tick count, which is only ever compared for equality.
    n.hora = static_cast<int64_t>(hora.time_since_epoch().count());
    return n;
}

void TLongitudesRepeticiones::Leer(const plat::BaseFolder& base) {
    notas_.clear();
    cambiadas_ = false;
    std::string datos;
    bool entero = false;
    const auto ruta = base.Find(FicheroLongitudes);
    if (!ruta || !plat::ReadFileStart(*ruta, datos, kBytesNotas, entero)) return;
    // "milliseconds|bytes|time|file name" a line.
    std::string_view resto = datos;
    while (!resto.empty()) {
        const size_t fin = resto.find('\n');
        std::string_view linea = resto.substr(0, fin);
        // A last line without a line break uses up all the rest, which ends the loop.
        resto.remove_prefix(fin == std::string_view::npos ? resto.size() : fin + 1);
        // Grabar ends lines with a carriage return too, which would otherwise become part of the
        // file name.
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        Nota n;
        if (!Numero(linea, n.milisegundos) || !Numero(linea, n.bytes) || !Numero(linea, n.hora)) continue;
        if (n.milisegundos < -1 || !plat::IsBareName(linea)) continue;
        notas_[std::string(linea)] = n;
    }
}

std::optional<int64_t> TLongitudesRepeticiones::Milisegundos(const plat::BaseFolder& base,
                                                             const std::string& fichero) const {
    const auto it = notas_.find(fichero);
    if (it == notas_.end()) return std::nullopt;
    const auto ahora = Estado(base, fichero);
    if (!ahora || ahora->bytes != it->second.bytes || ahora->hora != it->second.hora) return std::nullopt;
    return it->second.milisegundos;
}

void TLongitudesRepeticiones::Anotar(const plat::BaseFolder& base, const std::string& fichero,
                                     int64_t milisegundos) {
    auto n = Estado(base, fichero);
    if (!n) return;
    // Every negative length is stored as -1, the only negative value Leer accepts.
    n->milisegundos = milisegundos < 0 ? -1 : milisegundos;
    notas_[fichero] = *n;
    cambiadas_ = true;
}

void TLongitudesRepeticiones::Conservar(const std::vector<std::string>& ficheros) {
    const std::set<std::string> vigentes(ficheros.begin(), ficheros.end());
    // The iterator moves on only when a note stays; erase already returns the next one.
    for (auto it = notas_.begin(); it != notas_.end();)
        if (vigentes.count(it->first)) ++it;
        else it = notas_.erase(it), cambiadas_ = true;
}

void TLongitudesRepeticiones::Grabar(const plat::BaseFolder& base) {
    if (!cambiadas_) return;
    std::string texto;
    for (const auto& [fichero, n] : notas_)
        texto += rtl::IntToStr(n.milisegundos) + "|" + rtl::IntToStr(n.bytes) + "|" + rtl::IntToStr(n.hora) + "|" +
                 fichero + "\r\n";
    // After a failed write the flag stays set, so the next Grabar tries again.
    if (base.WriteFile(FicheroLongitudes, texto)) cambiadas_ = false;
}

// Call it once the replay is fully written, since the note records the file's size and time at
// this moment. The existing notes are read first so that the rewrite keeps them.
void AnotarLongitudRepeticion(const plat::BaseFolder& base, const std::string& fichero, int64_t milisegundos) {
    TLongitudesRepeticiones notas;
    notas.Leer(base);
    notas.Anotar(base, fichero, milisegundos);
    notas.Grabar(base);
}
