#include "tools/vuelta_muestra.h"

#include <algorithm>
#include <cmath>

#include "engine/circuito/circuito.h"
#include "engine/comun/imagenes_defecto.h"
#include "engine/vueltas/escritura_ia.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "tools/vuelta_conducida.h"

namespace generador {

namespace {

// The driver's limits, in pixels and seconds (5.86 pixels a metre): about 4 g
// sideways, 1 g forwards and 4.5 g braking.
constexpr double kLateral = 230;
constexpr double kAceleracion = 60;
constexpr double kFrenada = 260;
// Car speed units per pixel a second: a speed V moves V / 512 pixels a 30 ms step.
constexpr double kUnidades = 512.0 * 30 / 1000;
constexpr int kMarchas = 7;

// A path to drive: points, arc length, signed curvature and a speed cap at
// each, and where the driver holds that speed off the throttle.
struct Camino {
    std::vector<Punto> P;
    std::vector<double> S, Curvatura, Tope;
    std::vector<bool> SinGas;
    void Anadir(const Punto& p, double curvatura, double tope, bool sinGas = false) {
        S.push_back(P.empty() ? 0 : S.back() + std::hypot(p.x - P.back().x, p.y - P.back().y));
        P.push_back(p);
        Curvatura.push_back(curvatura);
        Tope.push_back(tope);
        SinGas.push_back(sinGas);
    }
    double Longitud() const { return S.empty() ? 0 : S.back(); }
};

size_t MasCercano(const Linea& l, Punto p) {
    size_t mejor = 0;
    double d = 1e18;
    for (size_t i = 0; i < l.P.size(); ++i) {
        double e = std::hypot(l.P[i].x - p.x, l.P[i].y - p.y);
        if (e < d) d = e, mejor = i;
    }
    return mejor;
}

size_t IndiceEn(const Linea& l, double s) {
    size_t i = 0;
    while (i + 1 < l.S.size() && l.S[i + 1] <= s) ++i;
    return i;
}

// Centre-line points from index `desde`, going round, for `longitud` pixels.
void AnadirCentro(Camino& c, const Linea& l, size_t desde, double longitud, double tope) {
    const size_t n = l.P.size();
    double recorrido = 0;
    for (size_t k = 0; recorrido <= longitud && k < 4 * n; ++k) {
        const size_t i = (desde + k) % n, j = (desde + k + 1) % n;
        c.Anadir(l.P[i], l.Curvatura[i], tope);
        recorrido += std::hypot(l.P[j].x - l.P[i].x, l.P[j].y - l.P[i].y);
    }
}

// Speeds along the path (car units): the corner limit, then what accelerating
// from the corners before and braking for the ones ahead allow.
std::vector<double> Velocidades(const Camino& c, double inicial) {
    const size_t n = c.P.size();
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i) {
        const double curva = std::fabs(c.Curvatura[i]);
        const double esquina = curva > 1e-9 ? std::sqrt(kLateral / curva) * kUnidades : c.Tope[i];
        v[i] = std::min(esquina, c.Tope[i]);
    }
    if (inicial > 0) v[0] = std::min(v[0], inicial);
    for (size_t i = 1; i < n; ++i) {
        const double ds = c.S[i] - c.S[i - 1], a = v[i - 1] / kUnidades;
        v[i] = std::min(v[i], std::sqrt(a * a + 2 * kAceleracion * ds) * kUnidades);
    }
    for (size_t i = n - 1; i-- > 0;) {
        const double ds = c.S[i + 1] - c.S[i], b = v[i + 1] / kUnidades;
        v[i] = std::min(v[i], std::sqrt(b * b + 2 * kFrenada * ds) * kUnidades);
    }
    return v;
}

// A drive along the path: a frame every `precision` ms from one period after
// the start, and the times (ms) at which given arc lengths were passed.
struct Recorrido {
    TListaFotogramas Fotogramas;
    std::vector<double> Pasos;  // ms at each requested mark
    double Final = 0;           // ms at the end of the path
};

// Steering below this is not recorded: the bot following the lap would hold
// a slide all through a gentle bend and lose its drive.
constexpr double kGiroMinimo = 32;

Recorrido Conducir(const Camino& c, const std::vector<double>& v, const std::vector<double>& marcas,
                   const OpcionesVuelta& o) {
    const TEscalasFotograma escalas{o.VelocidadTope, 20000, 4096, 18000, false};
    Recorrido r;
    r.Pasos.assign(marcas.size(), 0);
    size_t i = 0;
    double s = 0, t = 0, gasolina = 60;
    const double paso = 1;  // ms
    while (s < c.Longitud()) {
        while (i + 1 < c.P.size() && c.S[i + 1] <= s) ++i;
        const size_t j = std::min(i + 1, c.P.size() - 1);
        const double tramo = c.S[j] - c.S[i];
        const double u = tramo > 0 ? (s - c.S[i]) / tramo : 0;
        const double vel = v[i] + (v[j] - v[i]) * u;
        const double antes = s;
        s += std::max(vel, 100.0) / kUnidades * paso / 1000;
        t += paso;
        gasolina -= 0.00005;
        for (size_t k = 0; k < marcas.size(); ++k)
            if (antes < marcas[k] && s >= marcas[k]) r.Pasos[k] = t;
        if (static_cast<int64_t>(t) % std::max<int>(1, o.Precision) != 0) continue;

        TEstadoFotograma e;
        const Punto p{c.P[i].x + (c.P[j].x - c.P[i].x) * u, c.P[i].y + (c.P[j].y - c.P[i].y) * u};
        e.X = p.x - CircuitoMuestra::MitadCoche;
        e.Y = p.y - CircuitoMuestra::MitadCoche;
        double rumbo = std::atan2(c.P[j].y - c.P[i].y, c.P[j].x - c.P[i].x) * 180 / M_PI;
        if (rumbo < 0) rumbo += 360;
        e.Rumbo = e.RumboPreciso = std::fmod(rumbo, 360);
        e.Velocidad = vel;
        const bool frena = v[j] < v[i] - 1;
        e.Acelerador = frena || c.SinGas[i] ? 0 : 128;
        e.Freno = frena ? 128 : 0;
        const double giro = std::min(128.0, std::fabs(c.Curvatura[i]) * 128 * 60);
        if (giro >= kGiroMinimo) (c.Curvatura[i] > 0 ? e.GiroDerecha : e.GiroIzquierda) = giro;
        e.Marcha = std::clamp(1 + static_cast<int>(vel * kMarchas / o.VelocidadTope), 1, kMarchas);
        const double porMarcha = static_cast<double>(o.VelocidadTope) / kMarchas;
        e.Revoluciones = static_cast<int>(8000 + 11000 * std::fmod(vel, porMarcha) / porMarcha);
        e.Gasolina = gasolina;
        e.TemperaturaMotor = 9000;
        r.Fotogramas.push_back(CodificarFotograma(e, escalas));
    }
    r.Final = t;
    return r;
}

double DiaFraccion(double ms) { return ms / rtl::MSecsPerDay; }

// The arc length of a centre-line position counted from index `desde`.
double Desde(const Linea& l, size_t desde, double s) { return std::fmod(s - l.S[desde] + l.Longitud, l.Longitud); }

}  // namespace

TDatosFantasma VueltaReferencia(const CircuitoMuestra& m, const std::string& carpeta, const std::string& crc,
                                const OpcionesVuelta& o) {
    const Linea& centro = m.Centro();
    const size_t meta = MasCercano(centro, {CircuitoMuestra::MetaX, CircuitoMuestra::RectaY});
    // Three laps, so that the middle one starts at the speed the lap before leaves it.
    Camino c;
    AnadirCentro(c, centro, meta, 3 * centro.Longitud, o.VelocidadTope);
    const std::vector<double> todas = Velocidades(c, 0);
    const size_t inicio = static_cast<size_t>(std::lower_bound(c.S.begin(), c.S.end(), centro.Longitud) - c.S.begin());
    Camino vuelta;
    std::vector<double> v;
    for (size_t i = inicio; i < c.P.size() && c.S[i] <= 2 * centro.Longitud + 1e-6; ++i) {
        vuelta.Anadir(c.P[i], c.Curvatura[i], c.Tope[i]);
        v.push_back(todas[i]);
    }
    const Recorrido r = Conducir(
        vuelta, v, {Desde(centro, meta, m.SParcial1), Desde(centro, meta, m.SParcial2)}, o);

    TDatosFantasma d;
    LimpiarDatosFantasma(d);
    d.Circuito = carpeta;
    d.Precision = o.Precision;
    d.Piloto = o.Piloto;
    d.Tiempo = DiaFraccion(r.Final);
    d.Parcial1 = DiaFraccion(r.Pasos[0]);
    d.Parcial2 = DiaFraccion(r.Pasos[1]);
    d.Sector2 = d.Parcial2 - d.Parcial1;
    d.Sector3 = d.Tiempo - d.Parcial2;
    const double maxima = *std::max_element(v.begin(), v.end());
    d.Velocidades = {maxima, maxima, maxima};
    d.Fecha = plat::Date();
    d.Escuderia = "ZVK Team";
    d.ImagenCoche = kImagenCocheDefecto;
    d.MaxDireccion = 7;
    d.VelocidadTope = o.VelocidadTope;
    d.SetUp = "050050050050060050";
    d.Sesion = "Contrareloj";
    d.Vuelta = 1;
    d.EnLinea = "N";
    d.NumeroCoches = 1;
    d.VerificacionCircuito = crc;
    d.VersionPrograma = "1,12C";
    d.Fotogramas = r.Fotogramas;
    return d;
}

TDatosIA VueltaIAMuestra(const CircuitoMuestra& m, const TDatosFantasma& referencia, const OpcionesVuelta& o) {
    const Linea& centro = m.Centro();
    const Linea& boxes = m.CarrilBoxes();
    // From the second split line along the track to where the pit lane
    // leaves it, through the pit lane, and on from where it comes back to
    // the first split line.
    const size_t parcial2 = IndiceEn(centro, m.SParcial2);
    const size_t entrada = MasCercano(centro, boxes.P.front());
    const size_t salida = MasCercano(centro, boxes.P.back());
    Camino c;
    AnadirCentro(c, centro, parcial2, Desde(centro, parcial2, centro.S[entrada]), o.VelocidadTope);
    // The pit line leaves the track gradually: until it is in the pit lane,
    // where the lane holds the car at its limit, the driver stays off the
    // throttle, or a bot following the lap would reach the lane far too fast.
    bool enCarril = false;
    for (size_t i = 0; i < boxes.P.size(); ++i) {
        const Punto& p = boxes.P[i];
        enCarril = enCarril || m.Codigo(m.En(p.x, p.y), p.x, p.y) == 'e';
        c.Anadir(p, boxes.Curvatura[i], o.VelocidadBoxes, !enCarril);
    }
    AnadirCentro(c, centro, salida, Desde(centro, salida, m.SParcial1), o.VelocidadTope);
    const Recorrido r = Conducir(c, Velocidades(c, 0), {}, o);
    return VueltaIADesdeFantasma(referencia, r.Fotogramas);
}

bool VueltasConducidas(const CircuitoMuestra& m, TCircuito& circuito, const OpcionesVuelta& o,
                       TDatosFantasma& referencia, TDatosIA& ia) {
    // The plan asks for what a driver within the car's grip could do; a bot
    // follows it in the car's own step, and what it drove is kept.
    const TDatosFantasma plan = VueltaReferencia(m, circuito.Directorio, circuito.CRC, o);
    circuito.DatosIA = VueltaIAMuestra(m, plan, o);
    circuito.DatosIA.Circuito = circuito.Directorio;
    const VueltaConducida v = ConducirVuelta(circuito);
    if (!v.Valida || v.Boxes.empty()) return false;
    referencia = plan;
    referencia.Fotogramas = v.Fotogramas;
    referencia.Tiempo = v.Tiempo;
    referencia.Parcial1 = v.Parcial1;
    referencia.Parcial2 = v.Parcial2;
    referencia.Sector2 = v.Parcial2 - v.Parcial1;
    referencia.Sector3 = v.Tiempo - v.Parcial2;
    referencia.Velocidades = {v.VelocidadMaxima, v.VelocidadMaxima, v.VelocidadMaxima};
    // The frames are scaled by the speed of the car that drove them.
    referencia.VelocidadTope = v.VelocidadTope;
    ia = VueltaIADesdeFantasma(referencia, v.Boxes);
    ia.Circuito = circuito.Directorio;
    circuito.DatosIA = ia;
    return true;
}

bool GenerarVueltas(const plat::BaseFolder& base, const CircuitoMuestra& m, const std::string& carpeta,
                    const OpcionesVuelta& o, std::string& error) {
    TEntornoCircuito entorno;
    entorno.Base = base;
    entorno.LimiteJugadores = static_cast<int>(m.Parrilla.size());
    TCircuito circuito(carpeta, entorno);
    if (circuito.Directorio.empty() || circuito.CRC.empty()) {
        error = "cannot load the circuit " + carpeta;
        return false;
    }
    TDatosFantasma referencia;
    TDatosIA ia;
    if (!VueltasConducidas(m, circuito, o, referencia, ia)) {
        error = "the car does not lap the planned line of " + carpeta;
        return false;
    }
    if (!GrabarVueltaFantasma(referencia, o.Nombre, nullptr, base) || !GrabarVueltaIA(carpeta, o.Nombre, ia, base)) {
        error = "cannot write the laps of " + carpeta;
        return false;
    }
    circuito.NombreFantasma = o.Nombre + ExtensionFantasma;
    circuito.NombreIA = o.Nombre + ExtensionIA;
    // The circuit is installed with it as its record.
    circuito.TiempoVueltaRapida = circuito.RecordInstalado = referencia.Tiempo;
    circuito.AutorVueltaRapida = referencia.Piloto;
    circuito.FechaVueltaRapida = referencia.Fecha;
    if (!circuito.GrabarVueltaRapida()) {
        error = "cannot name the laps in Info.ini of " + carpeta;
        return false;
    }
    return true;
}

}  // namespace generador
