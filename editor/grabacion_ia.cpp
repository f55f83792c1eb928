/*
 * Makes an AI lap from a ghost lap and a pit line driven in a one-car race. ComprobarGrabacionIA
 * vets the request and reads the ghost, Empezar saves the race settings and prepares the session,
 * and the frames of the drive gather in Fotogramas. Terminar puts the mode and race options back
 * and writes the file from the ghost and those frames. It needs an Empezar before it, or it only
 * returns m286.
 */
#include "editor/grabacion_ia.h"

#include <algorithm>
#include <cctype>

#include "engine/vueltas/escritura_ia.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"

namespace {
// The unsigned char parameter matters: toupper is undefined for a negative char, as an accented
// letter can be.
std::string Mayusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Reads three digits starting at `desde`: "050" gives 50. One wrong character voids the whole
// group, so "05x" gives 0 and not 5.
int Grupo(const std::string& texto, size_t desde) {
    if (texto.size() < desde + 3) return 0;
    int v = 0;
    for (size_t i = desde; i < desde + 3; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(texto[i]))) return 0;
        v = v * 10 + (texto[i] - '0');
    }
    return v;
}
}  // namespace

// The refusals m289 to m291 leave `fantasma` untouched; later ones leave in it whatever was read,
// so it counts only when nothing is returned.
std::optional<TRechazoIA> ComprobarGrabacionIA(const TSolicitudIA& s, TDatosFantasma& fantasma) {
    if (!s.CircuitoGrabado) return TRechazoIA{"m289", ""};
    // The name becomes a file of the circuit's folder: nothing that reaches elsewhere.
    if (s.Nombre.empty() || !plat::IsBareName(s.Nombre + ".iab")) return TRechazoIA{"m290", ""};
    if (s.Fantasma.empty()) return TRechazoIA{"m291", ""};
    LimpiarDatosFantasma(fantasma);
    fantasma.Fotogramas.clear();
    if (!LeerVueltaFantasma(s.Carpeta, s.Fantasma, fantasma, AvisosActuales(), s.Base) ||
        rtl::Trim(fantasma.Version) != VersionFicheroFantasma)
        return TRechazoIA{"m294", ""};
    if (Mayusculas(rtl::Trim(fantasma.Circuito)) != Mayusculas(s.Carpeta)) return TRechazoIA{"m292", ""};
    if (fantasma.Precision > PrecisionMaximaIA) return TRechazoIA{"m293", std::to_string(fantasma.Precision)};
    return std::nullopt;
}

// Turns 0..100 round into 64..1: 0 gives 64, 100 gives 1, and 50 gives 31.5, rounded to 32, so 32.
int ValorSetUpIA(int v) { return 64 - static_cast<int>(rtl::Round(v * 63.0 / 100.0)); }

// "100050000100" reads as Relacion 100, Direccion 32, ABS 64 and Traccion 1.
TSetUpIA SetUpDesdeFantasma(const std::string& texto) {
    TSetUpIA s;
    s.Relacion = Grupo(texto, 0);
    s.Direccion = ValorSetUpIA(Grupo(texto, 3));
    s.ABS = ValorSetUpIA(Grupo(texto, 6));
    s.Traccion = ValorSetUpIA(Grupo(texto, 9));
    return s;
}

// Keeps a pointer to the session but a copy of the ghost, so the session must live until Terminar
// while the caller's ghost need not.
TCoche& TGrabacionIA::Empezar(SesionPrincipal& sesion, const TDatosFantasma& fantasma, const std::string& carpeta,
                              const std::string& nombre, const std::string& piloto, const plat::BaseFolder& base) {
    sesion_ = &sesion;
    Fantasma = fantasma;
    carpeta_ = carpeta, nombre_ = nombre, base_ = base;
    pendiente_ = false;
    Fotogramas.clear();
    // Saved before the changes below. A second Empezar on the same session without Terminar
    // between would save the drive's own settings as the old ones.
    antes_ = {sesion.ModoJuego, sesion.Opciones.Gasolina, sesion.Opciones.Ruedas, sesion.Opciones.Simulacion,
              sesion.Pantalla.PrecisionFantasma, sesion.CircuitoElegido};

    // A circuit made since the catalogue was built joins it, so it can be raced.
    auto& lista = sesion.ListaCircuitos;
    auto it = std::find_if(lista.begin(), lista.end(),
                           [&](const std::string& c) { return Mayusculas(c) == Mayusculas(carpeta); });
    // Takes the iterator insert returns, since growing the list invalidates the earlier one and
    // the index is computed from it.
    if (it == lista.end()) it = lista.insert(lista.end(), carpeta);
    sesion.CircuitoElegido = static_cast<int>(it - lista.begin());

    sesion.ModoJuego = 1;
    sesion.GrabandoIA = true;
    sesion.EstadoGrabacionIA = 1;
    sesion.Opciones.Gasolina = false;
    sesion.Opciones.Ruedas = false;
    sesion.Opciones.Simulacion = true;
    sesion.EntornoCircuito.Base = base;
    std::string error;
    sesion.CargarCircuitoSeleccionado(error);
    sesion.Pantalla.PrecisionFantasma = PrecisionVueltaGrabada(fantasma.Precision);

    TCoche& coche = sesion.AgregarHumano(Mayusculas(piloto));
    const TSetUpIA s = SetUpDesdeFantasma(fantasma.SetUp);
    coche.SetUpRelacion = static_cast<int16_t>(s.Relacion);
    coche.SetUpDireccion = static_cast<int16_t>(s.Direccion);
    coche.SetUpABS = static_cast<int16_t>(s.ABS);
    coche.SetUpTraccion = static_cast<int16_t>(s.Traccion);
    sesion.CocheJugador = &coche;
    return coche;
}

std::string TGrabacionIA::Terminar() {
    if (!sesion_) return "m286";
    SesionPrincipal& s = *sesion_;
    const int estado = s.EstadoGrabacionIA;
    // The driven car goes back to its box and leaves with the game, so the
    // next drive is car #1 again.
    if (TCoche* coche = s.CocheJugador) {
        coche->ReiniciarEnBox();
        s.ListaCoches.erase(std::remove(s.ListaCoches.begin(), s.ListaCoches.end(), coche), s.ListaCoches.end());
        s.CocheJugador = nullptr;
        coche->RetirarCoche();
    }
    s.GrabandoIA = false;
    s.ModoJuego = antes_.ModoJuego;
    s.Opciones.Gasolina = antes_.Gasolina;
    s.Opciones.Ruedas = antes_.Desgaste;
    s.Opciones.Simulacion = antes_.Simulacion;
    s.Pantalla.PrecisionFantasma = antes_.Precision;
    // Cleared before the outcome is decided, so EnCurso is false after a failed recording too and
    // a second call returns m286.
    sesion_ = nullptr;
    pendiente_ = false;
    // The pit line must have been driven, and an empty one joins nothing.
    if (estado < 4 || Fotogramas.empty()) return "m286";
    const TDatosIA datos = VueltaIADesdeFantasma(Fantasma, Fotogramas);
    return GrabarVueltaIA(carpeta_, nombre_, datos, base_) ? "m287" : "m288";
}
