// The grid file Datos.trk: a version line, then one line per row of cells with
// one code character per column.
#include <algorithm>
#include <random>

#include "engine/circuito/circuito.h"

namespace {

constexpr std::string_view VersionDatos = "zvk_ec_2.0";

// The next line of `bytes` from `pos`, without its end (CR LF, LF or CR);
// false at the end of the data.
bool SiguienteLinea(std::string_view bytes, size_t& pos, std::string_view& linea) {
    if (pos >= bytes.size()) return false;
    size_t fin = bytes.find_first_of("\r\n", pos);
    if (fin == std::string_view::npos) fin = bytes.size();
    linea = bytes.substr(pos, fin - pos);
    pos = fin;
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    return true;
}

// The program's generator as a standard random bit source, so that the
// standard shuffle draws from the same sequence as the rest of the game.
struct FuenteAzar {
    using result_type = uint32_t;
    rtl::Generator& g;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return UINT32_MAX; }
    result_type operator()() { return g.Next(); }
};

// The cells a picture of `pixeles` uses along one side, within the grid.
int CeldasUsadas(int pixeles, int maximo) { return std::clamp(pixeles / 4 + 1, 1, maximo); }

}  // namespace

uint8_t TCircuito::SueloEn(int x, int y) const {
    if (x < 0 || y < 0 || x >= ColumnasRejilla || y >= FilasRejilla || Suelo.size() < CeldasRejilla) return 0;
    return Suelo[Celda(x, y)];
}

TCircuito::LecturaDatos TCircuito::LeerDatos(std::string_view bytes, int valorMeteo, rtl::Generator& azar) {
    size_t pos = 0;
    std::string_view linea;
    PrepararRejilla();
    if (!SiguienteLinea(bytes, pos, linea) || linea != VersionDatos) return LecturaDatos::VersionIncorrecta;

    // Rows and columns beyond the grid (pictures over 8192 x 4096) are ignored.
    const int columnas = CeldasUsadas(Ancho, ColumnasRejilla);
    const int filas = CeldasUsadas(Alto, FilasRejilla);
    const uint8_t nivel = valorMeteo >= 65 ? static_cast<uint8_t>(std::min(valorMeteo, 255)) : 0;
    bool deteccion = false, activacion = false, desactivacion = false;
    ListaAgua.clear();
    for (int y = 0; y < filas; ++y) {
        if (!SiguienteLinea(bytes, pos, linea)) return LecturaDatos::Truncada;
        for (int x = 0; x < columnas; ++x) {
            // A short line leaves its missing cells without a surface.
            uint8_t codigo = x < static_cast<int>(linea.size()) ? static_cast<uint8_t>(linea[x]) : 0;
            if (codigo == static_cast<uint8_t>(CodigoSuelo::ParedAntigua)) codigo = CodigoSuelo::ParedBajoPuente;
            const size_t i = Celda(x, y);
            Suelo[i] = codigo;
            deteccion |= codigo == CodigoSuelo::DRSDeteccion;
            activacion |= codigo == CodigoSuelo::DRSActivacion;
            desactivacion |= codigo == CodigoSuelo::DRSDesactivacion;
            if (!PuedeTenerAgua(codigo)) {
                Agua[i] = 0;
                continue;
            }
            Agua[i] = nivel;
            // Only cells whose whole 4 x 4 block lies inside the picture are
            // painted wet; the last pixel of the picture is Ancho - 1.
            if (4 * x + 3 < Ancho && 4 * y + 3 < Alto)
                ListaAgua.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), 0});
        }
    }
    HayDRS = deteccion && activacion && desactivacion;
    std::shuffle(ListaAgua.begin(), ListaAgua.end(), FuenteAzar{azar});
    return LecturaDatos::Correcta;
}

std::string TCircuito::TextoDatos() const {
    const int columnas = CeldasUsadas(Ancho, ColumnasRejilla);
    const int filas = CeldasUsadas(Alto, FilasRejilla);
    std::string texto;
    texto.reserve(VersionDatos.size() + 2 + size_t(filas) * (columnas + 2));
    texto.append(VersionDatos).append("\r\n");
    for (int y = 0; y < filas; ++y) {
        for (int x = 0; x < columnas; ++x) texto.push_back(static_cast<char>(SueloEn(x, y)));
        texto.append("\r\n");
    }
    return texto;
}

void TCircuito::RellenarHierba() {
    const int columnas = CeldasUsadas(Ancho, ColumnasRejilla);
    const int filas = CeldasUsadas(Alto, FilasRejilla);
    PrepararRejilla();
    for (int x = 0; x < columnas; ++x)
        for (int y = 0; y < filas; ++y) {
            Suelo[Celda(x, y)] = CodigoSuelo::Hierba;
            Agua[Celda(x, y)] = 0;
        }
}
