/*
 * Loads the race pictures a skin names into a list of named entries, cuts them into cells, and
 * binds fonts and sprites to them. Tables give each picture's entry, skin key, default file and
 * cell rule; Cargar walks them through CargarEntrada, which records the first failure and skips
 * what follows. Fonts, strategy numbers and sprites are prepared only when no picture failed. The
 * entries must already be in the list, as CrearListaImagenes makes them, because loading looks
 * them up and does not add any. ClavesGraficosCarrera walks the same tables to list the picture
 * keys without loading.
 */
#include "shell/graficos_carrera.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/sprites/funciones_imagen.h"
#include "platform/core/rtl_strings.h"
#include "platform/draw/picture.h"
#include "platform/sprites/sprite.h"
#include "shell/alfabetos.h"
#include "lang/textos_idioma.h"

namespace {

using R = ReglaCeldas;
// Two special values of a cell rule: kUno makes a side one pixel long, and kCuadrada, as the
// width, makes square cells as wide as the picture. Lado and AplicarCeldas turn them into pixels.
constexpr int kUno = R::kUnPixel, kCuadrada = R::kCuadrada;

// One picture of a table: entry, skin key (nullptr: the entry's name) and
// default file (nullptr: the entry's name + ".bmp").
struct Grafico {
    // Must also be one of the names in NombresListaImagenes, or its load fails even when the file
    // is good.
    const char* entrada;
    const char* clave = nullptr;
    const char* defecto = nullptr;
    // Columns, then rows: {8, 2} cuts a 256 by 64 picture into cells of 32 by 32. A 0 leaves that
    // side whole, so {0, 6} is a single column of six cells.
    R celdas{};
    // False for pictures drawn whole, such as MarcoChat; the colour key is still worked out for
    // them but not switched on.
    bool transparente = true;
};

// [Graficos], in loading order (Trazada is turned into its sheet apart).
const Grafico kGraficos[] = {
    {"Semaforo", nullptr, nullptr, {0, 6}},
    {"MarcoChat", nullptr, nullptr, {}, false},
    {"MarcoKers"},
    {"Estela"}, {"Chispas"}, {"HumoAsfalto"}, {"HumoNoAsfalto"}, {"HumoMotor"}, {"Gota"},
    {"Nieve", nullptr, nullptr, {kCuadrada, 0}}, {"Agua", nullptr, nullptr, {kCuadrada, 0}},
    {"Barro", nullptr, nullptr, {kCuadrada, 0}}, {"Lluvia", nullptr, nullptr, {kCuadrada, 0}},
    {"Trazada"},
    {"ComisarioAzul", nullptr, nullptr, {8, 8}}, {"ComisarioNegro", nullptr, nullptr, {8, 8}},
    {"ComisarioAmarillo", nullptr, nullptr, {8, 8}}, {"ComisarioCuadros", nullptr, nullptr, {8, 8}},
    {"ComisarioVerde", nullptr, nullptr, {8, 8}}, {"ComisarioRojo", nullptr, nullptr, {8, 8}},
    {"PantallaAzul", nullptr, nullptr, {8, 2}}, {"PantallaNegra", nullptr, nullptr, {8, 2}},
    {"PantallaAmarilla", nullptr, nullptr, {8, 2}}, {"PantallaCuadros", nullptr, nullptr, {8, 6}},
    {"PantallaVerde", nullptr, nullptr, {8, 2}}, {"PantallaRoja", nullptr, nullptr, {8, 2}},
    {"BanderaAzul"}, {"BanderaNegra"}, {"BanderaAmarilla"}, {"BanderaCuadros"}, {"BanderaVerde"}, {"BanderaRoja"},
    {"BanderaAmarillaRect", nullptr, "BandAmarillaRect.bmp", {}, false},
    {"BanderaRojaRect", nullptr, "BandRojaRect.bmp", {}, false},
    {"BanderaCuadrosRect", nullptr, "BandCuadrosRect.bmp", {}, false},
    {"PrimeraPos", nullptr, nullptr, {}, false},
    {"LAG"}, {"Rebufo"},
    {"Logo", "LogoCircuito", "LogoF1.bmp"},
    {"MiCoche", nullptr, "Jugador.bmp"},
    {"LosBots", nullptr, "PilotosBots.bmp"},
    {"LosOtros", nullptr, "RestoPilotos.bmp"},
    {"1LosOtros", nullptr, "Primero.bmp"}, {"2LosOtros", nullptr, "Segundo.bmp"}, {"3LosOtros", nullptr, "Tercero.bmp"},
    {"MeteoMarco"},
    {"MeteoBarras", nullptr, nullptr, {15, 0}},
    {"Meteo1"}, {"Meteo2"}, {"Meteo3"}, {"Meteo4"}, {"Meteo5"}, {"Meteo6"},
    {"TendenciaSol"}, {"TendenciaLluvia"}, {"TendenciaAleatoria"},
};

// [OSD] position marks.
const Grafico kPosiciones[] = {{"IgualPosicion"}, {"MejorPosicion"}, {"PeorPosicion"}};

// [rpm] KERS pictures, loaded for both dashboards.
const Grafico kKers[] = {
    {"KersOn", "Kers_On", "Kers_On.bmp"},
    {"KersOff", "Kers_Off", "Kers_Off.bmp"},
    {"KersGris", "Kers_Gris", "Kers_Gris.bmp"},
    {"KersAmarillo", "Kers_Amarillo", "Kers_Amarillo.bmp"},
    {"KersBarra", "Kers_Barra", "Kers_Barra.bmp", {}, false},
};

// [rpm], the first dashboard (Rev2 apart: only when its key is not blank).
const Grafico kSalpicadero1[] = {
    {"Rev", "Revoluciones", "Revoluciones.bmp"},
    {"RevNoDo3D", "RevolucionesNodo3D", "Revoluciones_NoDo3D.bmp"},
    {"vel_verde1", "VelVerde1", "VelVerde1.bmp"},
    {"vel_verde2", "VelVerde2", "VelVerde2.bmp"},
    {"vel_verde3", "VelVerde3", "VelVerde2.bmp"},
    {"vel_verde4", "VelVerde4", "VelVerde2.bmp"},
    {"vel_verde5", "VelVerde5", "VelVerde2.bmp"},
    {"vel_verde6", "VelVerde6", "VelVerde2.bmp"},
    {"vel_amarillo1", "VelAmarillo1", "VelAmarillo1.bmp"},
    {"vel_amarillo2", "VelAmarillo2", "VelAmarillo2.bmp"},
    {"vel_amarillo3", "VelAmarillo3", "VelAmarillo3.bmp"},
    {"vel_amarillo4", "VelAmarillo4", "VelAmarillo4.bmp"},
    {"vel_amarillo5", "VelAmarillo5", "VelAmarillo5.bmp"},
    {"vel_amarillo6", "VelAmarillo6", "VelAmarillo6.bmp"},
    {"vel_naranja1", "VelNaranja1", "VelNaranja1.bmp"},
    {"vel_naranja2", "VelNaranja2", "VelNaranja2.bmp"},
    {"vel_naranja3", "VelNaranja3", "VelNaranja3.bmp"},
    {"vel_naranja4", "VelNaranja4", "VelNaranja4.bmp"},
    {"vel_rojo1", "VelRojo1", "VelRojo1.bmp"},
    {"vel_rojo2", "VelRojo2", "VelRojo2.bmp"},
    {"Acelerador", "Acelerador_Grafico", "throttle.bmp", {}, false},
    {"Freno", "Freno_Grafico", "brake.bmp"},
    {"Gas", "OSDGasolina", "OSDGasolina.bmp"},
};

// [rpm2], the second dashboard: other pictures in some of the same entries.
const Grafico kSalpicadero2[] = {
    {"Rev", "Revoluciones", "RPM_fondo1.bmp"},
    {"Rev2", "Revoluciones2", "RPM_fondo2.bmp"},
    {"Acelerador", "Acelerador_Grafico", "RPM_throttle.bmp", {kUno, 0}},
    {"Freno", "Freno_Grafico", "RPM_brake.bmp", {kUno, 0}},
    {"FontsRPMVelocidad", "Fonts_Velocidad", "RPM_velocidad.bmp", {10, 20}},
    {"FontsRPMMarchas1", "Fonts_Marchas1", "RPM_marchas1.bmp", {10, 0}},
    {"FontsRPMMarchas2", "Fonts_Marchas2", "RPM_marchas2.bmp", {10, 0}},
    {"vel_verde1", "VelVerde1", "RPM_aguja.bmp"},
    {"vel_verde2", "VelVerde2", "RPM_revoluciones.bmp", {6, 7}},
    {"vel_verde3", "VelVerde3", "RPM_drs.bmp", {0, 5}},
    {"vel_verde4", "VelVerde4", "RPM_temperatura.bmp", {0, 22}},
    {"vel_verde5", "VelVerde5", "RPM_kers.bmp", {3, 0}},
    {"vel_verde6", "VelVerde6", "RPM_kers_barra.bmp", {0, kUno}},
    {"Gas", "OSDGasolina", "RPM_gasolina.bmp", {2, 0}},
    {"vel_amarillo1", "VelAmarillo1", "RPM_gasolina_barra.bmp", {0, kUno}},
    {"FontsRPMLitros", "Fonts_Litros", "RPM_litros.bmp", {15, 0}},
};

// [OSD] TV boards and the OSD fonts.
const Grafico kTelevision[] = {
    {"FontsOSD", "Fonts", "OSD_Fonts.bmp", {26, 48}},
    {"OSD001", nullptr, "OSD_velocidad.bmp", {10, 20}},
    {"OSD002", nullptr, "OSD_throttle.bmp", {kUno, 0}},
    {"OSD003", nullptr, "OSD_brake.bmp", {kUno, 0}},
    {"OSD004", nullptr, "OSD_kers.bmp", {3, 0}},
    {"OSD005", nullptr, "OSD_kers_barra.bmp", {0, kUno}},
    {"OSD006", nullptr, "OSD_comparacion1.bmp"},
    {"OSD007", nullptr, "OSD_comparacion2.bmp"},
    {"OSD008", nullptr, "OSD_clasificacion.bmp", {0, 17}},
    {"OSD009", nullptr, "OSD_clasificacion_pit.bmp", {0, 2}},
    {"OSD010", nullptr, "OSD_nombre.bmp"},
    {"OSD011", nullptr, "OSD_lap.bmp", {0, 5}},
    {"OSD012", nullptr, "OSD_race_control.bmp"},
    {"OSD013", nullptr, "OSD_fastest_lap.bmp", {0, 14}},
    {"OSD014", nullptr, "OSD_carrera.bmp", {0, 35}},
    {"OSD015", nullptr, "OSD_carrera_fondo.bmp"},
    {"OSD016", nullptr, "OSD_teamradio.bmp"},
    {"OSD017", nullptr, "OSD_posicion.bmp", {0, 2}},
    {"OSD018", nullptr, "OSD_teamradio2.bmp", {0, 30}},
    {"OSD019", nullptr, "OSD_Fonts_Posicion.bmp", {10, 2}},
    {"OSD020", nullptr, "OSD_PitStop.bmp", {0, 4}},
    {"OSD021", nullptr, "OSD_Winner.bmp", {0, 12}},
    {"OSD022", nullptr, "OSD_tiempo_vuelta.bmp", {0, 4}},
    {"OSD023", nullptr, "OSD_tiempo_carrera.bmp", {0, 3}},
    {"OSD024", nullptr, "OSD_ruedas.bmp", {0, 4}},
};

// [EstrategiaBox] pit-strategy board.
const Grafico kEstrategia[] = {
    {"EstGasolinaRuedas", "GasolinaRuedas", "EstrategiaGasolinaRuedas.bmp"},
    {"EstGasolina", "Gasolina", "EstrategiaGasolina.bmp"},
    {"EstRuedas", "Ruedas", "EstrategiaRuedas.bmp"},
    {"EstRuedasMojado", "RuedasMojado", "EstrategiaRuedasMojado.bmp"},
    {"EstRuedasBlandas", "RuedasBlandas", "EstrategiaRuedasBlandas.bmp"},
    {"EstRuedasDuras", "RuedasDuras", "EstrategiaRuedasDuras.bmp"},
    {"EstPenalizacion", "Penalizacion", "EstrategiaPenalizacion.bmp"},
    {"EstSin", "Sin", "EstrategiaSin.bmp"},
    {"EstCuadroVelocidad", "Velocidad", "cuadro_velocidad.bmp", {2, 0}},
    {"DesgasteRuedas", "Desgaste", "estado_ruedas.bmp", {22, 3}, false},
    {"Temperatura", "Temperatura", "temperatura.bmp", {0, 22}},
};

// [Graficos] aid lamps loaded with the strategy board.
const Grafico kAyudas[] = {
    {"UsandoDRS", nullptr, "UsandoDRS.bmp", {0, 2}},
    {"UsandoKERS", nullptr, "UsandoKERS.bmp"},
};

// [Fonts] glyph sheets.
const Grafico kFuentes[] = {
    {"EstFontsVelocidad", "GraficoVelocidad", "FontsVelocidad.bmp", {10, 0}},
    {"FontsPequesBlanco", "GraficoPequesBlanco", "FontsPequesBlanco.bmp", {26, 4}},
    {"FontsPequesRojo", "GraficoPequesRojo", "FontsPequesRojo.bmp", {26, 4}},
    {"FontsPequesVerde", "GraficoPequesVerde", "FontsPequesVerde.bmp", {26, 4}},
    {"FontsPequesAmarillo", "GraficoPequesAmarillo", "FontsPequesAmarillo.bmp", {26, 4}},
    {"FontsGrandesBlanco", "GraficoGrandesBlanco", "FontsGrandesBlanco.bmp", {26, 6}},
    {"FontsGrandesRojo", "GraficoGrandesRojo", "FontsGrandesRojo.bmp", {26, 6}},
    {"FontsGrandesVerde", "GraficoGrandesVerde", "FontsGrandesVerde.bmp", {26, 6}},
    {"FontsGrandesAmarillo", "GraficoGrandesAmarillo", "FontsGrandesAmarillo.bmp", {26, 6}},
};

// Length in pixels of one cell side. The special values are tested before the division, and the
// division drops the remainder: 100 pixels in 26 cells gives 3, while 20 pixels in 26 cells would
// give 0 and is raised to 1.
int Lado(int total, int regla) {
    if (regla == 0) return total;
    if (regla == kUno) return 1;
    // A picture narrower than its cell count still gets cells of a pixel.
    return std::max(1, total / regla);
}

}  // namespace

// Built on the first call and kept for the whole run, so the reference returned stays valid and
// later calls cost nothing.
const std::vector<std::string>& NombresListaImagenes() {
    static const std::vector<std::string> nombres = [] {
        // A picture added to a table needs its name here too. Some names, such as "Circuito",
        // "Mapa" and "Fantasma", are in no table: Cargar puts no picture in them, but the entries
        // exist for lookups by name, as PrepararSprites does with "Circuito".
        std::vector<std::string> n = {
            "c00", "m00", "s00", "Semaforo", "Circuito", "HumoAsfalto", "HumoMotor", "HumoNoAsfalto", "Fantasma",
            "Gas", "Rev", "vel_amarillo5", "vel_amarillo6", "vel_naranja1", "vel_naranja2", "vel_naranja3",
            "vel_naranja4", "vel_rojo1", "vel_rojo2", "vel_rojo3", "BanderaAzul", "BanderaNegra", "BanderaAmarilla",
            "BanderaCuadros", "LAG", "Rebufo", "Logo", "Mapa", "MiCoche", "LosOtros", "1LosOtros", "2LosOtros",
            "3LosOtros", "vel_verde1", "vel_verde3", "vel_verde2", "vel_verde4", "vel_verde5", "vel_verde6",
            "vel_amarillo1", "vel_amarillo2", "vel_amarillo3", "vel_amarillo4", "Nieve", "Agua", "Barro",
            "EstGasolinaRuedas", "EstGasolina", "EstRuedas", "IgualPosicion", "MejorPosicion", "PeorPosicion",
            "EstPenalizacion", "EstSin", "Gota", "Circuito2", "Lluvia", "EstRuedasMojado", "EstRuedasBlandas",
            "EstRuedasDuras", "BanderaAmarillaRect", "BanderaRojaRect", "BanderaCuadrosRect", "PrimeraPos", "Meteo1",
            "Meteo2", "Meteo3", "Meteo4", "Meteo5", "Meteo6", "TendenciaSol", "TendenciaLluvia",
            "TendenciaAleatoria", "BanderaVerde", "BanderaRoja", "Estela", "Chispas", "LosBots", "ComisarioAzul",
            "ComisarioNegro", "ComisarioAmarillo", "ComisarioCuadros", "ComisarioVerde", "ComisarioRojo", "Rev2",
            "KersOn", "KersOff", "KersGris", "KersAmarillo", "Acelerador", "Freno", "FontsPequesBlanco",
            "FontsPequesRojo", "FontsPequesVerde", "FontsPequesAmarillo", "FontsGrandesBlanco", "FontsGrandesRojo",
            "FontsGrandesVerde", "FontsGrandesAmarillo", "MeteoMarco", "MeteoBarras", "EstCuadroVelocidad",
            "EstFontsVelocidad", "DesgasteRuedas", "MarcoChat", "MarcoKers", "RevNoDo3D", "KersBarra", "Trazada",
            "PantallaAzul", "PantallaNegra", "PantallaAmarilla", "PantallaCuadros", "PantallaVerde", "PantallaRoja",
            "Temperatura", "FontsRPMVelocidad", "FontsRPMMarchas1", "FontsRPMMarchas2", "FontsRPMLitros",
            "UsandoDRS", "UsandoKERS", "FontsOSD"};
        // Adds OSD001 to OSD024, the entries of kTelevision; the zero padding must match the names
        // written there, so 7 gives "OSD007".
        for (int i = 1; i <= 24; ++i) {
            char osd[16];
            std::snprintf(osd, sizeof osd, "OSD%03d", i);
            n.push_back(osd);
        }
        return n;
    }();
    return nombres;
}

// Lists section, key and default file for the pictures Cargar may ask for. Both dashboards are
// included, whichever one the skin switches on, so the result does not depend on a skin. Keys that
// hold numbers, alphabets or widths are not listed.
std::vector<ClaveSkin> ClavesGraficosCarrera() {
    std::vector<ClaveSkin> claves;
    // Falls back as CargarTabla does: a row without a key uses its entry name, and one without a
    // file adds ".bmp" to it, so Semaforo gives "Graficos", "Semaforo", "Semaforo.bmp". The two
    // must stay in step, or the list would name keys the load does not read.
    auto tabla = [&claves](const auto& t, const char* seccion) {
        for (const Grafico& g : t)
            claves.push_back({seccion, g.clave ? g.clave : g.entrada,
                              g.defecto ? std::string(g.defecto) : std::string(g.entrada) + ".bmp"});
    };
    tabla(kGraficos, "Graficos");
    tabla(kPosiciones, "OSD");
    tabla(kKers, "rpm");
    tabla(kSalpicadero1, "rpm");
    // Rev2 of the first dashboard has no table row because its load is conditional, so its key is
    // added by hand.
    claves.push_back({"rpm", "Revoluciones2", "Revoluciones2.bmp"});
    tabla(kSalpicadero2, "rpm2");
    tabla(kTelevision, "OSD");
    tabla(kEstrategia, "EstrategiaBox");
    tabla(kAyudas, "Graficos");
    tabla(kFuentes, "Fonts");
    return claves;
}

// Starts the list afresh with entries that have names but no pictures yet. It has to run before a
// load, since CargarEntrada treats an entry it cannot find as a failure.
void CrearListaImagenes(plat::ImageList& lista) {
    lista.Clear();
    for (const std::string& nombre : NombresListaImagenes()) lista.Add(nombre);
}

// Works from the size of the picture already in the entry, so it must follow SetPicture. The
// picture must not be empty: a height of 0 would ask for the colour of row -1.
void AplicarCeldas(plat::ImageItem& e, ReglaCeldas regla, bool transparente) {
    const int w = e.Picture().Width(), h = e.Picture().Height();
    if (regla.ancho == kCuadrada) {
        // The height is not checked against the cell: a 64 by 256 picture gives four square cells,
        // and a 64 by 32 one gives a cell taller than itself.
        e.PatternWidth = e.PatternHeight = w;
    } else {
        e.PatternWidth = Lado(w, regla.ancho);
        e.PatternHeight = Lado(h, regla.alto);
    }
    // Cells touch each other; no gap is skipped between them.
    e.SkipWidth = e.SkipHeight = 0;
    // The colour key is the bottom left pixel of the first cell. The minimum keeps the row inside
    // the picture when a square cell is taller than it: at 64 by 32 the row read is 31, not 63.
    e.TransparentColor = e.Picture().ColorAt(0, std::min(e.PatternHeight, h) - 1);
    e.Transparent = transparente;
}

// Loads one picture into its entry, or records why the load as a whole must stop. It returns
// nothing; the outcome is left in fallo_, which Cargar reads after the last table. The salpicadero
// flag only decides how serious a failure is.
void TGraficosCarrera::CargarEntrada(const plat::IniFile& skin, const char* entrada, const char* seccion,
                                     const char* clave, const std::string& defecto, ReglaCeldas celdas,
                                     bool transparente, bool salpicadero) {
    // After one failure the remaining calls do nothing, so fallo_ keeps the first file that failed
    // and no time goes into pictures that will not be used.
    if (fallo_) return;
    // The default applies when the skin lacks the key. This name, not the entry's, is what a
    // failure reports.
    const std::string fichero = skin.ReadString(seccion, clave ? clave : entrada, defecto);
    plat::ImageItem* e = lista_.Find(entrada);
    plat::Surface imagen;
    // A name from the skin file is a bare file name inside graficos/.
    if (plat::IsBareName(fichero))
        if (const auto ruta = base_.Find("Graficos/" + fichero); ruta && std::filesystem::is_regular_file(*ruta))
            imagen = presupuesto_.Load(ruta->string());
    // The racing line's strip becomes a sheet of 60 turned copies.
    if (std::string_view(entrada) == "Trazada" && !imagen.Empty() &&
        !presupuesto_.Take(59ull * static_cast<uint64_t>(imagen.Width()) * static_cast<uint64_t>(imagen.Height())))
        imagen = plat::Surface();
    // The different failures meet here: no such entry, a name with more than a bare file name, no
    // regular file, a picture that did not load, or a racing line whose copies do not fit the
    // budget. The entry keeps what it held before.
    if (!e || imagen.Empty()) {
        // A dashboard picture is not fatal, so the caller can fall back; any other one is.
        fallo_ = Fallo{fichero, !salpicadero};
        return;
    }
    // The budget was asked above for 59 more strips before this sheet of 60 is made, so an
    // oversized strip is refused before the memory is used. A 10 by 40 strip asks for 59 * 400 =
    // 23600 pixels.
    if (std::string_view(entrada) == "Trazada") imagen = CrearHojaGiro(imagen, 60);
    e->SetPicture(std::move(imagen));
    // The table row has no rule for the sheet, which exists only now: 60 columns, one per turned
    // copy, at full height. The number must match the one given to CrearHojaGiro.
    if (std::string_view(entrada) == "Trazada") celdas = ReglaCeldas{60, 0};
    // Comes after the racing line's rule is replaced and the picture is in its entry, as it
    // measures that picture.
    AplicarCeldas(*e, celdas, transparente);
}

namespace {

// The row count comes from the array type, so a table can grow without a change here. The
// seriousness flag holds for the whole table, and the callback brings the skin and the object that
// loads.
template <size_t N>
void CargarTabla(const Grafico (&tabla)[N], const char* seccion, bool salpicadero,
                 const std::function<void(const char*, const char*, const char*, const std::string&, ReglaCeldas,
                                          bool, bool)>& cargar) {
    for (const Grafico& g : tabla)
        cargar(g.entrada, seccion, g.clave, g.defecto ? std::string(g.defecto) : std::string(g.entrada) + ".bmp",
               g.celdas, g.transparente, salpicadero);
}

// Binds the font to its entry and takes the alphabet and widths that fit.
void PrepararFuente(plat::PowerFont& f, plat::ImageList& lista, const char* entrada, const std::string& alfabeto,
                    const std::string& anchos = "") {
    // The entry should hold its sheet by now, which is why fonts are prepared after the tables
    // have loaded.
    f.SetImage(lista.Find(entrada));
    f.SetAlphabet(alfabeto);
    f.SetWidthText(anchos);
}

// The OSD font's default widths: the figures and the space as drawn by the
// first skins, every other glyph two pixels narrower than its cell.
std::string AnchosOSDPorDefecto() {
    // One digit per glyph, in the order of the alphabet. The eleven written here cover its first
    // glyphs, and resize fills the rest with '2': an alphabet of 40 would get 29 of them.
    // Reordering kOSD means reordering these digits.
    std::string a = "46433444334";
    a.resize(alfabetos::kOSD.size(), '2');
    return a;
}

}  // namespace

// Returns Cargada when everything loaded, Recambio when a dashboard picture failed and Fatal when
// another one did. The name of the failing file goes into fichero, which is left alone on success.
// After a failure the pictures already replaced stay replaced, while fonts, strategy numbers and
// sprites are not touched.
ResultadoCarga TGraficosCarrera::Cargar(const plat::IniFile& skin, std::string& fichero) {
    // A failure left from an earlier load would make CargarEntrada return at once and nothing
    // would load.
    fallo_.reset();
    // Each load starts with a full budget, so changing skins repeatedly does not use it up.
    presupuesto_ = plat::SkinBudget();
    auto cargar = [&](const char* entrada, const char* seccion, const char* clave, const std::string& defecto,
                      ReglaCeldas celdas, bool transparente, bool salpicadero) {
        CargarEntrada(skin, entrada, seccion, clave, defecto, celdas, transparente, salpicadero);
    };
    CargarTabla(kGraficos, "Graficos", false, cargar);
    CargarTabla(kPosiciones, "OSD", false, cargar);
    // Loaded whichever dashboard is chosen and not flagged as part of it, so a missing KERS
    // picture is fatal although its section is [rpm].
    CargarTabla(kKers, "rpm", false, cargar);

    // Chosen before the dashboard tables because both fill some of the same entries: vel_verde2 is
    // a plain picture in the first and a sheet of 6 by 7 cells in the second. PrepararFuentes uses
    // the flag again.
    Rpm2Activo = skin.ReadBool("rpm2", "Activo", false);
    if (!Rpm2Activo) {
        CargarTabla(kSalpicadero1, "rpm", true, cargar);
        // A missing key takes the default name and loads the picture; only a key present but blank
        // turns Rev2 off. The test must come before the load, which would report a blank name as a
        // failure.
        UsarRevoluciones2 = !rtl::Trim(skin.ReadString("rpm", "Revoluciones2", "Revoluciones2.bmp")).empty();
        if (UsarRevoluciones2) cargar("Rev2", "rpm", "Revoluciones2", "Revoluciones2.bmp", {}, true, true);
    } else {
        // Here Rev2 is an ordinary row, so it is required and UsarRevoluciones2 is not consulted.
        CargarTabla(kSalpicadero2, "rpm2", true, cargar);
    }
    CargarTabla(kTelevision, "OSD", false, cargar);
    CargarTabla(kEstrategia, "EstrategiaBox", false, cargar);
    CargarTabla(kAyudas, "Graficos", false, cargar);
    CargarTabla(kFuentes, "Fonts", false, cargar);

    // One check is enough for all the tables, as the calls after a failure did nothing.
    if (fallo_) {
        fichero = fallo_->fichero;
        if (!fallo_->fatal) return ResultadoCarga::Recambio;
        // The hook may be unset, and it may return, so Fatal is reported in both cases.
        if (SalirConError) SalirConError(Mensaje("m97") + " ..\\Graficos\\" + fichero);
        return ResultadoCarga::Fatal;
    }
    PrepararFuentes(skin);

    // Layout and timing numbers of the strategy board; a skin that omits a key gets the value
    // written here.
    NumerosEstrategia& n = Estrategia;
    n.DistanciaCoche = skin.ReadInteger("EstrategiaBox", "DistanciaCoche", 50);
    n.DistanciaCocheTemp = skin.ReadInteger("EstrategiaBox", "DistanciaCocheTemp", 65);
    n.DistanciaTemperatura = skin.ReadInteger("EstrategiaBox", "DistanciaTemperatura", 37);
    n.TiempoRuedas = skin.ReadInteger("EstrategiaBox", "TiempoRuedas", 2000);
    n.XVelocidad = skin.ReadInteger("EstrategiaBox", "XVelocidad", 1);
    n.YVelocidad = skin.ReadInteger("EstrategiaBox", "YVelocidad", 23);
    n.Kmh_X = skin.ReadInteger("EstrategiaBox", "Kmh_X", -3);
    n.Kmh_Y = skin.ReadInteger("EstrategiaBox", "Kmh_Y", 24);

    // Last, because the sprites copy sizes and cell counts from the pictures just loaded.
    PrepararSprites();
    return ResultadoCarga::Cargada;
}

void TGraficosCarrera::PrepararFuentes(const plat::IniFile& skin) {
    FuentesCarrera& f = Fuentes;
    const std::string cifras(alfabetos::kCifras);
    // These four sheets are rows of the second dashboard's table only; with the first one chosen
    // their entries get no picture from this load, so the fonts are left as they were.
    if (Rpm2Activo) {
        PrepararFuente(f.DXPF_RPM_Velocidad, lista_, "FontsRPMVelocidad", cifras);
        PrepararFuente(f.DXPF_RPM_Marchas1, lista_, "FontsRPMMarchas1", cifras);
        PrepararFuente(f.DXPF_RPM_Marchas2, lista_, "FontsRPMMarchas2", cifras);
        PrepararFuente(f.DXPF_RPM_Litros, lista_, "FontsRPMLitros", std::string(alfabetos::kLitros));
    }
    // Alphabet and widths are passed on as read, without the Trim used for the [Fonts] keys, where
    // a space at either end would be lost. The default widths follow kOSD, so a skin with its own
    // alphabet should give its own widths.
    PrepararFuente(f.DXPF_OSD, lista_, "FontsOSD", skin.ReadString("OSD", "FontsAlfabeto", std::string(alfabetos::kOSD)),
                   skin.ReadString("OSD", "FontsAlfabetoAncho", AnchosOSDPorDefecto()));
    PrepararFuente(f.DXPF_OSD_Velocidad, lista_, "OSD001", cifras);
    PrepararFuente(f.DXPF_OSD_Posicion, lista_, "OSD019", cifras);
    PrepararFuente(f.DXPFVelocidad, lista_, "EstFontsVelocidad",
                   rtl::Trim(skin.ReadString("Fonts", "AlfabetoVelocidad", cifras)));
    // One '0' per glyph of the default alphabet, used as the default widths of both the small and
    // the large font.
    const std::string peques(alfabetos::kPeques), ceros(alfabetos::kPeques.size(), '0');
    // Only the white sheet is bound. The red, green and yellow ones are cut into the same 26 by 4
    // cells, so the same alphabet fits them.
    PrepararFuente(f.DXPFPeques, lista_, "FontsPequesBlanco", rtl::Trim(skin.ReadString("Fonts", "AlfabetoPeques", peques)),
                   rtl::Trim(skin.ReadString("Fonts", "AlfabetoPequesAncho", ceros)));
    PrepararFuente(f.DXPFGrandes, lista_, "FontsGrandesBlanco",
                   rtl::Trim(skin.ReadString("Fonts", "AlfabetoGrandes", peques)),
                   rtl::Trim(skin.ReadString("Fonts", "AlfabetoGrandesAncho", ceros)));
}

// Points the sprites that exist at their entries; a null sprite is skipped, so a load can run
// before they are made. Running it again after a skin change also puts them back in their starting
// state.
void TGraficosCarrera::PrepararSprites() {
    SpritesCarrera& s = Sprites;
    if (s.Fondo) {
        // "Circuito" is filled by none of the tables here, so the background gets the entry itself
        // and no size is copied from it.
        s.Fondo->Image = lista_.Find("Circuito");
        s.Fondo->Tile = false;
        s.Fondo->Z = 0;
    }
    // Sets a sprite to the first cell of its entry and holds it there: with speed 0 and no loop,
    // something else has to move AnimPos. The entry is used without a null test, which holds
    // because Cargar has already loaded both names passed below.
    auto animado = [this](plat::ImageSprite* sp, const char* entrada, int z) {
        plat::ImageItem* e = lista_.Find(entrada);
        sp->SetImage(e);
        sp->Width = e->Width();
        sp->Height = e->Height();
        // Follows from the cell rule: Semaforo's {0, 6} is what gives it its six frames.
        sp->AnimCount = e->PatternCount();
        sp->AnimLooped = false;
        sp->AnimPos = 0;
        sp->AnimSpeed = 0;
        sp->Z = z;
    };
    if (s.Semaforo) animado(s.Semaforo, "Semaforo", 16);
    if (s.MarcoChat) {
        // The highest Z of the three sprites set here: 0 for the background, 16 for Semaforo and
        // 100 for this one.
        animado(s.MarcoChat, "MarcoChat", 100);
        s.MarcoChat->Blend = plat::BlendMode::Normal;
        s.MarcoChat->Alpha = 150;
        // Hidden after each load, even if it was showing before; whoever uses the chat has to show
        // it again.
        s.MarcoChat->Visible = false;
    }
}
