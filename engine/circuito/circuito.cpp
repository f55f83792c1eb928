// Making and emptying a circuit.
#include "engine/circuito/circuito.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/comun/tipos.h"
#include "platform/core/digest.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"
#include "platform/draw/picture.h"


namespace {


// The program's generator unless the environment names another.
rtl::Generator& Azar(const TEntornoCircuito& entorno) {
    return entorno.Azar ? *entorno.Azar : rtl::GlobalRandom();
}

int16_t A16(int valor) {
    return static_cast<int16_t>(std::clamp<int>(valor, std::numeric_limits<int16_t>::min(),
                                                 std::numeric_limits<int16_t>::max()));
}

}  // namespace

TCircuito::TCircuito(const std::string& carpeta, const TEntornoCircuito& entorno)
    : entorno_(entorno) {
    // An empty circuit holds no grid until something writes one: the form's
    // start-up circuit would keep 4 MB nobody reads.
    if (carpeta.empty()) return;
    PrepararRejilla();
    Crear(carpeta);
}

TCircuito::~TCircuito() { Limpiar(); }

void TCircuito::PrepararRejilla() {
    if (Suelo.size() < CeldasRejilla) Suelo.resize(CeldasRejilla, 0);
    if (Agua.size() < CeldasRejilla) Agua.resize(CeldasRejilla, 0);
}

std::string TCircuito::RutaDatos(std::string_view fichero) const {
    if (!plat::IsBareName(Directorio) || !plat::IsBareName(fichero)) return {};
    return "Circuitos/" + Directorio + "/" + std::string(fichero);
}

std::optional<std::filesystem::path> TCircuito::Buscar(std::string_view fichero) const {
    const std::string ruta = RutaDatos(fichero);
    if (ruta.empty()) return std::nullopt;
    return entorno_.Base.Find(ruta);
}

void TCircuito::Avisar(std::string_view clave, std::string_view porDefecto) {
    if (entorno_.EsServidorDedicado || entorno_.MinimizadoEnBandeja || !entorno_.Servicios) return;
    entorno_.Servicios->MostrarMensaje(clave, porDefecto, "");
}

void TCircuito::RetirarMuebles() {
    if (!entorno_.Servicios) return;
    try {
        entorno_.Servicios->RetirarMuebles();
    } catch (...) {
        // Furniture left in the sprite engine is hidden by the next load.
    }
}

void TCircuito::Crear(const std::string& carpeta) {
    HayDRS = false;
    Directorio = carpeta;
    // A folder or file name that is not bare reads as a missing file.
    const std::string rutaInfo = RutaDatos("Info.ini");
    plat::IniFile info(rutaInfo.empty() ? std::filesystem::path() : entorno_.Base.PathFor(rutaInfo));

    // The grid file is read once: its digest goes into the check value, its
    // rows into the grid.
    std::string datos;
    const auto rutaDatos = Buscar("Datos.trk");
    const bool datosLeidos = rutaDatos && plat::ReadWholeFile(*rutaDatos, datos);
    if (!datosLeidos) datos.clear();

    try {
        LeerInfo(info);
        CRC = CalcularCRC(VerificacionFisica(), plat::Md5Hex(datos));
    } catch (...) {
        // The keys read so far stay; nothing is reported.
    }

    Carga carga = Carga::Fallida;
    try {
        carga = CargarRejilla(info, rutaDatos.has_value(), datosLeidos, datos);
    } catch (...) {
        carga = Carga::Fallida;
    }
    if (carga == Carga::Incompatible) {
        Avisar("m168", "El circuito no es compatible con esta versi\xF3n.");
        // The earlier circuit's furniture goes even though this one loads none.
        RetirarMuebles();
        Limpiar();
        return;
    }
    if (carga == Carga::Fallida) Avisar("m2", "Error al crear la clase circuito.");

    RetirarMuebles();
    if (!entorno_.EsServidorDedicado && entorno_.Servicios) {
        try {
            entorno_.Servicios->CargarMuebles(*this, info);
        } catch (...) {
            entorno_.Servicios->OcultarEspera();
            Avisar("m2", "Error al crear la clase circuito.");
        }
    }
}

// The picture size, the grid and the lap names; the rest is skipped at the
// first failure.
TCircuito::Carga TCircuito::CargarRejilla(const plat::IniFile& info, bool hayDatos, bool datosLeidos,
                                          std::string_view datos) {
    // An information file that is there but cannot be read (over 16 MB, or
    // not a file) is an error, not a circuit without information.
    if (!info.Readable()) return Carga::Fallida;
    int ancho = 0, alto = 0;
    const auto rutaImagen = Buscar(Fichero);
    if (!rutaImagen || !plat::PictureSize(rutaImagen->string(), ancho, alto)) return Carga::Fallida;
    Ancho = A16(ancho);
    Alto = A16(alto);
    TamanyoMiniMapa = A16(info.ReadInteger("Circuito", "TamanyoMiniMapa", Ancho == 1024 ? 0 : 250));
    if (!hayDatos) {
        RellenarHierba();
    } else {
        if (!datosLeidos) return Carga::Fallida;
        switch (LeerDatos(datos, entorno_.ValorMeteo, Azar(entorno_))) {
        case LecturaDatos::VersionIncorrecta: return Carga::Incompatible;
        case LecturaDatos::Truncada: return Carga::Fallida;
        case LecturaDatos::Correcta: break;
        }
    }
    NombreFantasma = info.ReadString("Fantasma", "Nombre", "");
    NombreIA = info.ReadString("IA", "Nombre", "");
    return Carga::Correcta;
}

void TCircuito::Limpiar() {
    if (entorno_.Servicios) {
        try {
            entorno_.Servicios->LiberarImagenesCircuito();
        } catch (...) {
        }
    }
    Directorio.clear();
    Fichero.clear();
    VistaPrevia.clear();
    Nombre.clear();
    Autor.clear();
    EmailAutor.clear();
    CRC.clear();
    TiempoVueltaRapida = RecordInstalado = SinTiempo;
    AutorVueltaRapida = TextoDesconocido();
    FechaVueltaRapida = 0;
    SemaforoX = SemaforoY = 0;
    Ancho = Alto = 1;
    std::fill(Suelo.begin(), Suelo.end(), 0);
    LimpiarDatosFantasma(DatosFantasma);
    LimpiarDatosIA(DatosIA);
    ListaAgua.clear();
    ListaObjetos.clear();
    ListaSemaforos.clear();
    ListaComisarios.clear();
}

std::string TCircuito::VerificacionFisica() const {
    static constexpr GrupoSuelo grupos[] = {GrupoAsfalto1, GrupoAsfalto2, GrupoAsfalto3, GrupoAsfalto4,
                                            GrupoBoxes,    GrupoHierba,   GrupoArena};
    std::string texto;
    for (const auto* valores : {&Derrape, &Velocidad, &Frenado})
        for (GrupoSuelo g : grupos) texto += rtl::FormatFloat("00", (*valores)[g]);
    return plat::Md5Hex(texto);
}

std::string TCircuito::CalcularCRC(const std::string& verificacionFisica, const std::string& digestoDatos) {
    return plat::Md5Hex(verificacionFisica + digestoDatos);
}
