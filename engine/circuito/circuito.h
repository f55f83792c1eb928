#pragma once
// One circuit as the race uses it: the picture size, the ground grid and the
// water grid (4 x 4 pixels per cell), the information of Info.ini, the start
// places, the per-surface physics values, the reference ghost and AI laps and
// the furniture. Circuits live in Circuitos/<folder>/ under the base folder.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/circuito/circuito_muebles.h"
#include "engine/circuito/circuito_superficies.h"
#include "engine/vueltas/datos_fantasma.h"
#include "engine/vueltas/datos_ia.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/core/rtl.h"
#include "platform/core/hook_list.h"

namespace plat {
class IniFile;
}

class TCircuito;

// What loading, emptying and writing a circuit touch outside the object: the
// message box, the sprite engine and image lists, the cursors. The defaults do
// nothing, which is what a headless load needs.
class TServiciosCircuito {
public:
    virtual ~TServiciosCircuito() = default;
    // The one-button message box with the language text `clave` of [Mensajes]
    // (`porDefecto` without one), followed by the lines of `detalle` when
    // there is one.
    virtual void MostrarMensaje(std::string_view clave, std::string_view porDefecto, std::string_view detalle) {
        (void)clave;
        (void)porDefecto;
        (void)detalle;
    }
    virtual void OcultarEspera() {}
    // Hides and kills every furniture sprite in the sprite engine and empties
    // the circuit image list.
    virtual void RetirarMuebles() {}
    // Builds the furniture sprites of `circuito` from its information file.
    virtual void CargarMuebles(TCircuito& circuito, plat::IniFile& info) {
        (void)circuito;
        (void)info;
    }
    // Releases the circuit and minimap pictures of the main image list.
    virtual void LiberarImagenesCircuito() {}
    // The hourglass while a writer runs.
    virtual void CursorEspera(bool espera) { (void)espera; }
    // Reads the ghost-lap file `fichero` of the circuit's ghost folder under
    // `base` into `datos`; true when it was read and its check value matched.
    virtual bool LeerVueltaFantasma(const plat::BaseFolder& base, const std::string& circuito, const std::string& fichero,
                                    TDatosFantasma& datos) {
        return ::LeerVueltaFantasma(circuito, fichero, datos, AvisosActuales(), base);
    }
    // The race screen page is showing.
    virtual bool PaginaCarreraVisible() { return false; }
    // Puts the car picture at `ruta` into the image item "Fantasma" (square
    // frames as wide as the picture); false when it cannot be read.
    virtual bool PonerImagenFantasma(const std::filesystem::path& ruta, int& ancho, int& alto) {
        (void)ruta;
        (void)ancho;
        (void)alto;
        return false;
    }
};

// The program's state that a circuit reads when it is made and written.
struct TEntornoCircuito {
    // The base folder; circuits lie in its Circuitos/ folder.
    plat::BaseFolder Base = plat::Base();
    // The weather slider (0..127); 65 or more is a wet track.
    int ValorMeteo = 0;
    bool EsServidorDedicado = false;
    bool MinimizadoEnBandeja = false;
    // [Configuracion] LimiteJugadores: grid places read and written.
    int LimiteJugadores = 32;
    // Today as a whole day number: the default of the dates.
    rtl::TDateTime FechaHoy = plat::Date();
    // Not owned, and must outlive the circuit; null for no services at all.
    TServiciosCircuito* Servicios = nullptr;
    // The program's generator, which orders the water cells.
    rtl::Generator* Azar = nullptr;
};

#define GANCHOS_ENTORNO_CIRCUITO(X) \
    X(Servicios) \
    X(Azar)
HOOK_LIST_OF(TEntornoCircuito, GANCHOS_ENTORNO_CIRCUITO);

// One cell that can hold water and lies inside the picture.
struct TMapaAgua {
    int16_t X = 0;
    int16_t Y = 0;
    // The level the wet-track painter last drew.
    int16_t Nivel = 0;
};

// Names of the numbered start sections of Info.ini.
std::string SeccionCoche(int n);
std::string SeccionBox(int n);
std::string SeccionContrareloj(int n);
// Grid slots and time-trial starts read and written for a player limit.
int PlazasLeidas(int limiteJugadores);
// What an information value the file does not hold reads (a circuit's
// name, its author, the record's holder): "unknown" in the player's
// language, with a capital.
std::string TextoDesconocido();

class TCircuito {
public:
    // An empty folder name gives an empty circuit. Never fails: load errors
    // go to the message box of the services.
    TCircuito(const std::string& carpeta, const TEntornoCircuito& entorno);
    // An empty circuit.
    explicit TCircuito(const TEntornoCircuito& entorno = {}) : TCircuito(std::string(), entorno) {}
    ~TCircuito();
    TCircuito(const TCircuito&) = delete;
    TCircuito& operator=(const TCircuito&) = delete;

    bool HayDRS = false;
    int16_t Ancho = 0;
    int16_t Alto = 0;
    // Ground codes and water levels, by columns: Celda(x, y).
    std::vector<uint8_t> Suelo;
    std::vector<uint8_t> Agua;
    std::vector<TMapaAgua> ListaAgua;
    // The wet-track painter's round-robin position in ListaAgua.
    int CursorAgua = 0;
    std::vector<std::unique_ptr<TObjetoCircuito>> ListaObjetos;
    std::vector<std::unique_ptr<TSemaforoAux>> ListaSemaforos;
    std::vector<std::unique_ptr<TComisario>> ListaComisarios;
    std::string Directorio;
    std::string Fichero;
    std::string Nombre;
    std::string CRC;
    std::string VistaPrevia;
    std::string Autor, EmailAutor, Tipo, Version, URL;
    rtl::TDateTime FechaCreacion = 0;
    rtl::TDateTime FechaActualizacion = 0;
    double VersionEditor = 0;
    int16_t TamanyoMiniMapa = 0;
    std::string Observaciones;
    double TiempoVueltaRapida = 0;
    // The record as the circuit was installed with it: what no lap driven
    // since (a peer's online among them) moves. The record writer keeps it
    // in the file beside the record; only a new Info.ini brings another.
    double RecordInstalado = 0;
    std::string AutorVueltaRapida;
    rtl::TDateTime FechaVueltaRapida = 0;
    std::array<int32_t, NumeroSuperficies> Colores{};
    // Indexed 1..99 (grid slots, time-trial starts) and 1..8 (boxes).
    std::array<int16_t, 100> CocheX{}, CocheY{}, CochePosicion{};
    std::array<int16_t, 9> BoxX{}, BoxY{}, BoxPosicion{};
    std::array<int16_t, 100> ContrarelojX{}, ContrarelojY{}, ContrarelojPosicion{};
    int16_t SemaforoX = 0;
    int16_t SemaforoY = 0;
    TDatosFantasma DatosFantasma;
    TDatosIA DatosIA;
    std::string NombreFantasma;
    std::string NombreIA;
    // By GrupoSuelo.
    std::array<int16_t, NumeroGrupos> Derrape{}, Velocidad{}, Frenado{};

    // Empties the circuit: no folder, no texts, 1 x 1 pixels, no cells.
    void Limpiar();

    // Writers of the circuit's folder; true on success, and true without
    // writing when the circuit has no folder.
    bool GrabarInfo();
    bool GrabarDatos();
    // Both files at once: Datos.trk and Info.ini (whose check value covers
    // the new grid) are written whole under temporary names and renamed over
    // the old ones only when both are complete.
    bool GrabarCircuito();
    bool GrabarVueltaRapida();
    // Makes the named ghost-lap file the circuit's reference ghost.
    void CargarFantasma(const std::string& fichero);

    // The ground code and water level at a cell; 0 outside the grid.
    uint8_t SueloEn(int x, int y) const;
    // Makes the whole grid (all empty ground) when this circuit has none yet.
    void PrepararRejilla();

    // Reads the bytes of a grid file into the grid. Version: the first line
    // differs from the one this program writes. Truncado: the file ends before
    // the last row; the rows read stay.
    enum class LecturaDatos { Correcta, VersionIncorrecta, Truncada };
    LecturaDatos LeerDatos(std::string_view bytes, int valorMeteo, rtl::Generator& azar);
    // The grid file of the current grid.
    std::string TextoDatos() const;

    // The MD5 hex of the 21 physics values that bind ghost and AI laps.
    std::string VerificacionFisica() const;
    // The check value: MD5 of the physics digest and the grid file's digest.
    static std::string CalcularCRC(const std::string& verificacionFisica, const std::string& digestoDatos);

    // The data path of a file of this circuit's folder (Circuitos/<folder>/<name>);
    // empty when the folder or the file name is not a bare name.
    std::string RutaDatos(std::string_view fichero) const;
    // The existing file of this circuit's folder, whatever its case.
    std::optional<std::filesystem::path> Buscar(std::string_view fichero) const;

    const TEntornoCircuito& Entorno() const { return entorno_; }

private:
    void Crear(const std::string& carpeta);
    enum class Carga { Correcta, Fallida, Incompatible };
    Carga CargarRejilla(const plat::IniFile& info, bool hayDatos, bool datosLeidos, std::string_view datos);
    // The information, record, colour, physics and start keys of Info.ini.
    void LeerInfo(const plat::IniFile& info);
    void LeerPosiciones(const plat::IniFile& info);
    void RellenarHierba();
    void Avisar(std::string_view clave, std::string_view porDefecto);
    void RetirarMuebles();
    // Every key the writers set, with the check value over a grid file of
    // that digest; false when a text could not be written (it holds a
    // line break).
    bool EscribirInfo(plat::IniFile& info, const std::string& digestoDatos);
    bool Grabar(const std::function<bool()>& escribir);

    TEntornoCircuito entorno_;
};
