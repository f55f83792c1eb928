#include "menus/repeticion_fichero.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "lang/textos_idioma.h"
#include "menus/longitudes_repeticiones.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"

std::string RealRepeticion(double valor) {
    if (!std::isfinite(valor)) valor = 0;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14E", std::fabs(valor));  // "1.50000000000000E+00"
    std::string s = buf;
    const size_t e = s.find('E');
    std::string exponente = s.substr(e + 2);
    while (exponente.size() < 4) exponente.insert(0, "0");
    return std::string(valor < 0 ? "-" : " ") + s.substr(0, e + 2) + exponente;
}

bool DuracionRepeticion(int64_t milisegundos, rtl::TDateTime& duracion) {
    if (milisegundos < 0 || milisegundos >= 86400000) return false;
    return rtl::TryEncodeTime(static_cast<int>(milisegundos / 3600000), static_cast<int>(milisegundos / 60000 % 60),
                              static_cast<int>(milisegundos / 1000 % 60), static_cast<int>(milisegundos % 1000),
                              duracion);
}

namespace {

void Linea(std::string& out, std::string_view texto) {
    out.append(texto);
    out.append("\r\n");
}
void Entero(std::string& out, int64_t v) { Linea(out, rtl::IntToStr(v)); }
void Real(std::string& out, double v) { Linea(out, RealRepeticion(v)); }

// Lines of the file one after the other; past the end there are none. A
// line ends at a carriage return, a line feed or both. Each kind of end is
// looked for once past the line that used it, so the file is scanned once
// however its lines end.
class LectorLineas {
public:
    explicit LectorLineas(std::string_view datos) : datos_(datos) {}
    bool Fin() const { return pos_ >= datos_.size(); }
    // The next line, valid while the data is.
    bool Vista(std::string_view& out) {
        if (Fin()) return false;
        size_t fin = std::min(Siguiente('\r', retorno_), Siguiente('\n', avance_));
        out = datos_.substr(pos_, fin - pos_);
        pos_ = fin;
        if (pos_ < datos_.size() && datos_[pos_] == '\r') ++pos_;
        if (pos_ < datos_.size() && datos_[pos_] == '\n') ++pos_;
        return true;
    }
    bool Texto(std::string& out) {
        std::string_view v;
        if (!Vista(v)) return false;
        out.assign(v.substr(0, maxTexto_));
        return true;
    }
    // Texts read from here on are kept to their first `n` bytes.
    void CortarTextos(size_t n) { maxTexto_ = n; }
    // The lines from here up to the end mark (at most `max`) and their
    // bytes together, without moving.
    size_t ContarHastaFin(size_t max, size_t& bytes) const {
        LectorLineas copia = *this;
        std::string_view linea;
        size_t n = 0;
        bytes = 0;
        for (; n < max && copia.Vista(linea) && linea != FinRepeticion; ++n) bytes += linea.size();
        return n;
    }
    // Numbers are read whole whatever texts are kept to: the list and the
    // player read the same values.
    template <typename T>
    bool Entero(T& out) {
        std::string_view vista;
        int64_t v = 0;
        if (!Vista(vista) || !rtl::TryStrToInt64(vista, v)) return false;
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(v);
        return true;
    }
    bool Real(double& out) {
        std::string_view vista;
        return Vista(vista) && rtl::TryStrToFloat(vista, out) && std::isfinite(out);
    }

private:
    // Where the next `c` at or after the current position is (the end when
    // there is none), found again only once the position has passed it.
    size_t Siguiente(char c, size_t& guardado) const {
        if (guardado != kSinBuscar && guardado >= pos_) return guardado;
        const void* p = std::memchr(datos_.data() + pos_, c, datos_.size() - pos_);
        guardado = p ? static_cast<size_t>(static_cast<const char*>(p) - datos_.data()) : datos_.size();
        return guardado;
    }

    static constexpr size_t kSinBuscar = static_cast<size_t>(-1);
    std::string_view datos_;
    size_t pos_ = 0;
    size_t retorno_ = kSinBuscar, avance_ = kSinBuscar;
    size_t maxTexto_ = std::string::npos;
};

// What a header read for the browser keeps of a text: more than a row
// shows, or a folder's name holds (a longer circuit folder can be in no
// catalogue, so the cut one is no more found than the whole).
constexpr size_t kTextoCabecera = 1024;

bool LeerJugador(LectorLineas& l, TJugadorRepeticion& j) {
    return l.Texto(j.Nombre) && l.Texto(j.Escuderia) && l.Texto(j.Numero) && l.Texto(j.Pais) &&
           l.Texto(j.Siglas) && l.Texto(j.ImagenCoche) && l.Texto(j.ImagenMecanicos) && l.Real(j.VelocidadTope) &&
           l.Texto(j.Local) && l.Texto(j.Neumaticos) && l.Entero(j.OrdenEntrada) && l.Real(j.MejorPractica) &&
           l.Real(j.MejorClasificacion) && l.Real(j.MejorCarrera);
}

bool LeerCabecera(LectorLineas& l, TRepeticiones& r) {
    return l.Texto(r.Circuito) && l.Texto(r.VerificacionCircuito) && l.Entero(r.VueltasPractica) &&
           l.Entero(r.VueltasClasificacion) && l.Entero(r.VueltasCarrera) && l.Texto(r.PilotoVueltaRapida) &&
           l.Real(r.TiempoVueltaRapida) && l.Real(r.Parcial1VueltaRapida) && l.Real(r.Parcial2VueltaRapida) &&
           l.Real(r.VelocidadesVueltaRapida[0]) && l.Real(r.VelocidadesVueltaRapida[1]) &&
           l.Real(r.VelocidadesVueltaRapida[2]) && l.Texto(r.OpcionGasolina) && l.Texto(r.OpcionRuedas) &&
           l.Texto(r.OpcionSimulacion) && l.Entero(r.IntervaloLineas) && l.Real(r.FechaGrabacion);
}

bool CalcularDuracion(TRepeticiones& r, int64_t lineas) {
    return DuracionRepeticion(lineas * r.IntervaloLineas, r.Duracion);
}

void ComprobarCircuito(const plat::BaseFolder& base, TRepeticiones& r, const std::vector<std::string>& circuitos,
                       size_t maxTexto = std::string::npos) {
    const std::string* carpeta = nullptr;
    for (const auto& c : circuitos)
        if (rtl::AnsiSameText(c, r.Circuito)) {
            carpeta = &c;
            break;
        }
    if (!carpeta) {
        r.CircuitoDisponible = false;
        r.NombreCircuito = r.Circuito;
        r.VerificacionCircuito.clear();
        r.CircuitoCoincide = false;
        return;
    }
    const plat::IniFile info(base, "Circuitos/" + *carpeta + "/Info.ini");
    r.CircuitoDisponible = true;
    r.NombreCircuito = info.ReadString("Circuito", "Nombre", Mensaje("desconocido")).substr(0, maxTexto);
    r.CircuitoCoincide = info.ReadString("CRC", "CRC", "") == r.VerificacionCircuito;
}

}  // namespace

std::string TextoRepeticion(const TRepeticiones& r) {
    std::string out;
    const size_t total = r.Lineas.Bytes() + 2 * r.Lineas.size();
    out.reserve(total + 1024 + r.Jugadores.size() * 256);
    Linea(out, VersionRepeticion);
    Linea(out, r.Circuito);
    Linea(out, r.VerificacionCircuito);
    Entero(out, r.VueltasPractica);
    Entero(out, r.VueltasClasificacion);
    Entero(out, r.VueltasCarrera);
    Linea(out, r.PilotoVueltaRapida);
    Real(out, r.TiempoVueltaRapida);
    Real(out, r.Parcial1VueltaRapida);
    Real(out, r.Parcial2VueltaRapida);
    for (double v : r.VelocidadesVueltaRapida) Real(out, v);
    Linea(out, r.OpcionGasolina);
    Linea(out, r.OpcionRuedas);
    Linea(out, r.OpcionSimulacion);
    Entero(out, r.IntervaloLineas);
    Real(out, r.FechaGrabacion);
    for (const auto& j : r.Jugadores) {
        Entero(out, j->IDCoche);
        for (const std::string* t : {&j->Nombre, &j->Escuderia, &j->Numero, &j->Pais, &j->Siglas, &j->ImagenCoche,
                                     &j->ImagenMecanicos})
            Linea(out, *t);
        Real(out, j->VelocidadTope);
        Linea(out, j->Local);
        Linea(out, j->Neumaticos);
        Entero(out, j->OrdenEntrada);
        Real(out, j->MejorPractica);
        Real(out, j->MejorClasificacion);
        Real(out, j->MejorCarrera);
    }
    Linea(out, "-1");
    for (std::string_view l : r.Lineas) Linea(out, l);
    Linea(out, FinRepeticion);
    return out;
}

std::string NombreRepeticion(std::string_view nombreCircuito, rtl::TDateTime momento) {
    std::string limpio;
    for (char c : nombreCircuito) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) continue;
        limpio += c;
    }
    const size_t inicio = limpio.find_first_not_of(". ");
    limpio = inicio == std::string::npos ? std::string() : rtl::TrimRight(limpio.substr(inicio));
    if (limpio.empty()) limpio = "Circuito";
    return limpio + " " + rtl::FormatDateTime("dd-mm-yyyy (hh.nn)", momento);
}

GrabacionRepeticion GrabarFicheroRepeticion(TRepeticiones& r, const plat::BaseFolder& base,
                                            std::string_view nombreCircuito, rtl::TDateTime momento) {
    GrabacionRepeticion res;
    if (!base.CreateFolder(CarpetaRepeticiones)) return res;
    const std::string nombre = NombreRepeticion(nombreCircuito, momento);
    const std::string carpeta = std::string(CarpetaRepeticiones) + "/";
    std::string fichero = carpeta + nombre + ".zvk";
    for (int n = 2; base.FileExists(fichero); ++n) {
        if (n > 999) return res;
        fichero = carpeta + nombre + " (" + std::to_string(n) + ").zvk";
    }
    r.FechaGrabacion = momento;
    if (!base.WriteFile(fichero, TextoRepeticion(r))) return res;
    // Noted now, the browser never has to read this replay whole for it.
    const auto lineas = static_cast<int64_t>(std::min<size_t>(r.Lineas.size(), MaxLineasRepeticion));
    rtl::TDateTime duracion = 0;
    const int64_t ms = lineas * r.IntervaloLineas;
    AnotarLongitudRepeticion(base, fichero.substr(carpeta.size()), DuracionRepeticion(ms, duracion) ? ms : -1);
    r.Lineas.clear();
    res.Grabada = true;
    res.Fichero = fichero;
    return res;
}

namespace {

enum class Lectura { Cabecera, Contar, Lineas };

// The file's data as far as `lectura` needs it: the header and drivers
// alone (Cabecera, which stops at the lines: `incompleta` tells when the
// data ran out first), or everything.
bool LeerRepeticion(std::string_view fichero, const std::string& datos, TRepeticiones& r, Lectura lectura,
                    bool& incompleta) {
    incompleta = false;
    r.Lineas.clear();
    r.Jugadores.clear();
    r.NumeroJugadores = 0;
    r.PilotoLocal.clear();
    LectorLineas l(datos);
    // Only the played replay keeps its texts whole: a header for the list,
    // or read to count the lines, costs no copy of names of any length.
    if (lectura != Lectura::Lineas) l.CortarTextos(kTextoCabecera);
    auto falta = [&] { return incompleta = l.Fin(), false; };
    std::string version;
    if (!l.Texto(version) || version != VersionRepeticion) return falta();
    const size_t barra = fichero.find_last_of("/\\");
    const std::string_view nombre = barra == std::string_view::npos ? fichero : fichero.substr(barra + 1);
    r.NombreFichero = std::string(nombre.substr(0, nombre.size() >= 4 ? nombre.size() - 4 : 0));
    if (!LeerCabecera(l, r)) return falta();
    int16_t id = 0;
    if (!l.Entero(id)) return falta();
    // The list and the count keep the number of drivers and the local
    // one's name, not the entries.
    int jugadores = 0;
    TJugadorRepeticion leido;
    while (id != -1 && jugadores < MaxJugadoresRepeticion) {
        auto j = lectura == Lectura::Lineas ? std::make_unique<TJugadorRepeticion>() : nullptr;
        TJugadorRepeticion& entrada = j ? *j : leido;
        entrada.IDCoche = id;
        if (!LeerJugador(l, entrada)) return falta();
        if (r.PilotoLocal.empty() && entrada.Local == "S") r.PilotoLocal = entrada.Nombre;
        if (j) r.Jugadores.push_back(std::move(j));
        ++jugadores;
        if (!l.Entero(id)) return falta();
    }
    r.NumeroJugadores = static_cast<int16_t>(jugadores);
    if (lectura == Lectura::Cabecera) {
        r.Duracion = 0;
        r.DuracionContada = false;
        return true;
    }
    // A file cut before its end mark keeps the lines it has.
    std::string_view linea;
    int64_t lineas = 0;
    if (lectura == Lectura::Lineas) {
        size_t bytes = 0;
        const size_t n = l.ContarHastaFin(MaxLineasRepeticion, bytes);
        r.Lineas.reserve(n, bytes);
    }
    while (lineas < MaxLineasRepeticion && l.Vista(linea) && linea != FinRepeticion) {
        if (lectura == Lectura::Lineas) r.Lineas.push_back(linea);
        ++lineas;
    }
    r.DuracionContada = true;
    return CalcularDuracion(r, lineas);
}

// What a header needs at most: a hundred drivers of fifteen short lines.
constexpr size_t kBytesCabecera = 256 * 1024;

}  // namespace

bool LeerFicheroRepeticion(const plat::BaseFolder& base, std::string_view fichero, TRepeticiones& r,
                           const std::vector<std::string>& circuitos, bool conLineas) {
    std::string datos;
    if (!base.ReadFile(fichero, datos)) return false;
    bool incompleta = false;
    if (!LeerRepeticion(fichero, datos, r, conLineas ? Lectura::Lineas : Lectura::Contar, incompleta)) return false;
    ComprobarCircuito(base, r, circuitos, conLineas ? std::string::npos : kTextoCabecera);
    return true;
}

bool LeerCabeceraRepeticion(const plat::BaseFolder& base, std::string_view fichero, TRepeticiones& r,
                            const std::vector<std::string>& circuitos) {
    const auto ruta = base.Find(fichero);
    std::string datos;
    bool entero = false;
    if (!ruta || !plat::ReadFileStart(*ruta, datos, kBytesCabecera, entero)) return false;
    bool incompleta = false;
    bool ok = LeerRepeticion(fichero, datos, r, Lectura::Cabecera, incompleta);
    // A header longer than the start read (long names): the whole file then.
    if (!ok && incompleta && !entero) {
        if (!base.ReadFile(fichero, datos)) return false;
        ok = LeerRepeticion(fichero, datos, r, Lectura::Cabecera, incompleta);
    }
    if (!ok) return false;
    // The file's bytes go before the circuit's Info.ini is read.
    std::string().swap(datos);
    ComprobarCircuito(base, r, circuitos, kTextoCabecera);
    return true;
}
