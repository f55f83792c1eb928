#include "engine/coche/conductor_ia.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/coche/coche.h"
#include "engine/coche/consumo_vuelta.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/geometria.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "platform/core/clock.h"
#include "platform/core/rtl.h"

namespace {

struct Punto {
    double x = 0, y = 0;
};

// The stop time of the car is a day fraction; the driver counts seconds.
constexpr double kSegundosDia = 86400;
constexpr int kFueraDePistaRumbo = 3000;      // ms off the track before the bot heads back on
constexpr int kFotogramasReincorporacion = 10; // how far ahead on its line it rejoins
constexpr double kRodeo = 1000;                  // the pace to go round a car standing in the way
constexpr double kGiroRodeo = 128;               // and the steering

double Dist(Punto a, Punto b) { return Distancia(a.x, a.y, b.x, b.y); }

// A probe is clear over the codes its level may drive on: "w" only on the
// ground, "i" only on the bridge.
bool SondaLibre(uint8_t nivel, char codigo) {
    static const char kSuelo[] = "14567abcdefkmnqtwxyz";
    static const char kPuente[] = "14567abcdefikmnqtxyz";
    if (codigo == 0) return false;
    if (nivel == 0) return std::char_traits<char>::find(kSuelo, sizeof kSuelo - 1, codigo) != nullptr;
    if (nivel == 1) return std::char_traits<char>::find(kPuente, sizeof kPuente - 1, codigo) != nullptr;
    return false;
}

char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One call of the driver, with what every step shares.
class Conduccion {
public:
    Conduccion(TCoche& coche, TBotIA& bot, const TDatosIA& ia, int lag)
        : c_(coche), b_(bot), ia_(ia), lag_(lag), r_(lag / 30.0),
          azar_(coche.Entorno.Azar ? *coche.Entorno.Azar : rtl::GlobalRandom()),
          fis_(*coche.Entorno.Fisica), op_(*coche.Entorno.Opciones), sesion_(coche.Entorno.Sesion) {}

    bool Ejecutar();

private:
    // --- The line ---
    const TListaFotogramas& Linea() const { return c_.ColocadoEnBox ? ia_.TrazadaBoxes : ia_.Trazada; }
    int Cuenta() const { return static_cast<int>(Linea().size()); }
    int Envolver(int64_t i) const {
        int n = Cuenta();
        return static_cast<int>(((i % n) + n) % n);
    }
    // The probes on the side away from a car standing in the way find track.
    bool LadoRodeoLibre() const {
        const size_t i = c_.ParadoPorDerecha ? 0 : 3;
        return libre_[i] && libre_[i + 1] && libre_[i + 2];
    }
    void UsarLinea(bool boxes) {
        c_.ColocadoEnBox = boxes;
        c_.TrazadaBoxes = boxes;
    }
    // The centre of a frame of the line followed now.
    Punto Centro(int i) const {
        const TFotogramaVuelta& f = Linea()[static_cast<size_t>(Envolver(i))];
        return {FotogramaX(f) + static_cast<double>(c_.MitadImagen), FotogramaY(f) + static_cast<double>(c_.MitadImagen)};
    }
    const TFotogramaVuelta& Fotograma(int i) const { return Linea()[static_cast<size_t>(Envolver(i))]; }
    int Codigo(int i, size_t byte) const {
        const TFotogramaVuelta& f = Fotograma(i);
        return byte < f.size() ? DecodificarByte(f[byte]) : 0;
    }
    // The frame of the line followed now nearest to the sprite position.
    int MasCercano() const;
    void Resincronizar() { c_.IndiceTrazada = c_.IndiceAnticipacion = MasCercano(); }
    int Siguiente(int i);
    int Anterior(int i) const;

    // --- The car ---
    Punto En(double d, double l) const {
        return {c_.CentroX + d * c_.CosAvance + l * c_.SenAvance, c_.CentroY + d * c_.SenAvance - l * c_.CosAvance};
    }
    char CodigoBajo(Punto p, int maxColumna, int maxFila) const;
    bool CarrilDelante(double h, double v) const;
    Punto Reincorporacion() const;
    bool LineaDetras() const;
    void VolverALaPista();
    bool EsCarrera() const { return sesion_ && (sesion_->TipoSesion == 4 || sesion_->TipoSesion == 5); }
    int TipoSesion() const { return sesion_ ? sesion_->TipoSesion : 0; }
    int VueltasRestantes() const { return (sesion_ ? sesion_->VueltasCarrera : 0) - c_.Vueltas; }

    bool DeseoParar();
    void Sondas();
    void Evasion();
    bool Box(bool parar, bool& aplicado);
    void Pedales();
    void Volante();
    void AtraerALaLinea();
    void DRSyKers();

    // --- Ramps ---
    void AceleradorArriba() {
        c_.RampaAcelerador = std::min(128.0, c_.RampaAcelerador + c_.FactorTraccion * r_);
        c_.Acelerador = c_.RampaAcelerador;
        if (c_.TiempoLineaSalida == 0) c_.TiempoLineaSalida = plat::Now();
    }
    void AceleradorAbajo() { c_.RampaAcelerador = std::max(0.0, c_.RampaAcelerador - c_.FactorTraccion * r_); }
    void FrenoArriba() {
        c_.RampaFreno = std::min(static_cast<double>(b_.IAFrenoMaximo()), c_.RampaFreno + 2 * r_);
        c_.Freno = c_.RampaFreno;
    }
    void FrenoAbajo() { c_.RampaFreno = std::max(0.0, c_.RampaFreno - 2 * r_); }

    TCoche& c_;
    TBotIA& b_;
    const TDatosIA& ia_;
    int lag_;
    double r_;
    rtl::Generator& azar_;
    const ConstantesFisica& fis_;
    const OpcionesCarrera& op_;
    SesionCarrera* sesion_;

    // The probe points (table of the driver) and the distances of step 8.
    Punto p1_, p2_, p3_, p4_, p5_, p6_, p7_, p8_;
    double d1_ = 0, d4_ = 0, d5_ = 0, d8_ = 0;
    double c_dist_ = 0;     // distance from the front point to the followed frame
    bool parar_ = false;    // the wish to pit
    std::array<bool, 6> libre_{};
    double vt_ = 0, ht_ = 0;
};

int Conduccion::MasCercano() const {
    double mejor = 100000;
    int indice = 0;
    for (int i = 0; i < Cuenta(); ++i) {
        const TFotogramaVuelta& f = Linea()[static_cast<size_t>(i)];
        double d = Distancia(FotogramaX(f), FotogramaY(f), c_.X, c_.Y);
        if (d < mejor) {
            mejor = d;
            indice = i;
        }
    }
    return indice;
}

// The frame after `i`: past the end of the pit line the bot rejoins the
// racing line at its exit frame; past the end of the racing line it starts
// over; at the pit entry it takes the pit line when it wants to stop.
int Conduccion::Siguiente(int i) {
    bool enBoxes = c_.ColocadoEnBox;
    int n = i + 1;
    if (enBoxes && n >= Cuenta()) {
        UsarLinea(false);
        n = ia_.IndiceSalidaBoxes;
        c_.IndiceTrazada = Envolver(n - 1);
    } else if (!enBoxes && n >= Cuenta()) {
        n = 0;
    }
    if (!enBoxes && n == ia_.IndiceEntradaBoxes && (parar_ || c_.DriveThrough > 0)) {
        UsarLinea(true);
        c_.IndiceTrazada = 0;
        // The frame last reached is on the pit line now: a racing-line index
        // past the pit line's end would throw the bot off it at the next call.
        b_.IndicePasado = 0;
        n = std::min(1, Cuenta() - 1);
    }
    return n;
}

int Conduccion::Anterior(int i) const {
    if (i - 1 >= 0) return i - 1;
    return c_.ColocadoEnBox ? 0 : Cuenta() - 1;
}

// Where a bot off the track rejoins its line: a little ahead of the frame it follows.
Punto Conduccion::Reincorporacion() const { return Centro(Envolver(c_.IndiceTrazada + kFotogramasReincorporacion)); }

// Turned round off the track, the frame it follows slides back with it and
// lies behind it, where the steering towards the line cannot see it.
bool Conduccion::LineaDetras() const {
    const Punto objetivo = Reincorporacion();
    return (objetivo.x - c_.CentroX) * c_.CosAvance + (objetivo.y - c_.CentroY) * c_.SenAvance < 0;
}

// Stuck off the track, the probes on both sides see no track and cancel each
// other out, so the bot would drive on beside its line until it is retired:
// it heads for its line a little ahead instead, the way it came back on.
void Conduccion::VolverALaPista() {
    const Punto objetivo = Reincorporacion();
    const double dx = objetivo.x - c_.CentroX, dy = objetivo.y - c_.CentroY;
    // Positive towards the car's left, as the points `En` places.
    const double lateral = dx * c_.SenAvance - dy * c_.CosAvance;
    const double frente = dx * c_.CosAvance + dy * c_.SenAvance;
    if (std::fabs(lateral) < 8 && frente > 0) {
        c_.GiroIzquierda = c_.GiroDerecha = 0;
    } else if (lateral > 0) {
        c_.GiroIzquierda = 128;
        c_.GiroDerecha = 0;
    } else {
        c_.GiroDerecha = 128;
        c_.GiroIzquierda = 0;
    }
}

// The pit lane straight ahead within the distance the car needs to brake
// from `v` to the lane's limit (a 30 ms step covers about v / 480 px and
// takes about 100 off the speed at full brake), with a car's length spare.
bool Conduccion::CarrilDelante(double h, double v) const {
    const CircuitoCoche* circuito = c_.Entorno.Circuito;
    if (!circuito) return false;
    const double pasos = std::max(0.0, v - fis_.VelocidadMaximaBoxes) / 100;
    const double alcance = h + pasos * v / 480 + 2 * h;
    for (double d = h; d <= alcance; d += 4)
        if (CodigoBajo(En(d, 0), circuito->Ancho() / 4, circuito->Alto() / 4) == 'e') return true;
    return false;
}

char Conduccion::CodigoBajo(Punto p, int maxColumna, int maxFila) const {
    const CircuitoCoche* circuito = c_.Entorno.Circuito;
    if (!circuito) return 0;
    auto celda = [](double v, int maximo) {
        double q = std::clamp(v / 4, 0.0, static_cast<double>(maximo));
        return static_cast<int>(rtl::Round(q));
    };
    return Minuscula(circuito->Codigo(celda(p.x, maxColumna) * 4, celda(p.y, maxFila) * 4));
}

bool Conduccion::DeseoParar() {
    const int agua = b_.NivelAguaPista;
    if (op_.Ruedas && (VueltasRestantes() >= 5 || !EsCarrera())) {
        for (double d : c_.DesgasteRuedas)
            if (d > 256) return true;
        if (agua < azar_.Random(15) + 30 && c_.SetUpRuedas == 2) return true;
        if (azar_.Random(15) + 55 < agua && c_.SetUpRuedas < 2) return true;
    }
    if (op_.Gasolina && (c_.AvisoGasolina < 2 || c_.Gasolina < 9) && (VueltasRestantes() >= 3 || !EsCarrera()))
        return true;
    if (TipoSesion() == 3 && op_.Gasolina && op_.Estrategia && c_.MejorVueltaClasificacion < LimiteTiempoValido)
        return true;
    return c_.MotorRoto;
}

void Conduccion::Sondas() {
    const Punto puntos[6] = {p5_, p6_, p7_, p1_, p2_, p3_};
    for (size_t i = 0; i < 6; ++i) {
        char codigo = CodigoBajo(puntos[i], 2048, 1024);
        if (codigo == 'k' && b_.CodigoSonda[i] != 'k') {
            b_.TiempoNivelSonda = 0;
            b_.NivelSonda[i] = b_.NivelSonda[i] ? 0 : 1;
        }
        b_.CodigoSonda[i] = codigo;
    }
    if (b_.TiempoNivelSonda < 4000) b_.TiempoNivelSonda += lag_;
    if (b_.TiempoNivelSonda >= 4000) b_.NivelSonda.fill(c_.Nivel);
    for (size_t i = 0; i < 6; ++i) libre_[i] = SondaLibre(b_.NivelSonda[i], b_.CodigoSonda[i]);
}

void Conduccion::Evasion() {
    if (b_.ModoEvasion != 0 || b_.TiempoEvasion != 0) {
        b_.TiempoEvasion += lag_;
        if (std::all_of(libre_.begin(), libre_.end(), [](bool l) { return l; })) {
            b_.TiempoDespejado += lag_;
            b_.TiempoEvasion = 0;
        }
        if (b_.TiempoDespejado > 2 || b_.TiempoEvasion > 4000) {
            b_.ModoEvasion = 0;
            b_.TiempoDespejado = 0;
        }
        return;
    }
    if (!libre_[0] || !libre_[1] || !libre_[2] || b_.ContadorRetroceso > 5)
        b_.ModoEvasion = 1;
    else if (!libre_[3] || !libre_[4] || !libre_[5] || b_.ContadorRetroceso > 3)
        b_.ModoEvasion = 2;
    b_.TiempoDespejado = 0;
}

// The stop at the mechanics. True when the car was sent back to its box.
bool Conduccion::Box(bool parar, bool& aplicado) {
    aplicado = false;
    const TMecanicos* m = c_.Mecanicos;
    if (!m || !c_.ParadaEnCurso || !(parar || c_.ParadaIniciada)) return false;
    const Punto mec{m->X + m->Width / 2.0, m->Y + m->Height / 2.0};
    const Punto centro{c_.CentroX, c_.CentroY};
    if (Dist(centro, mec) > 256) return false;
    aplicado = true;
    const double v = c_.Velocidad;
    if (c_.ParadaIniciada) {
        bool clasificado = TipoSesion() == 3 && op_.Gasolina && op_.Estrategia &&
                           c_.MejorVueltaClasificacion < LimiteTiempoValido && c_.Vueltas > 4;
        if ((!EsCarrera() && azar_.Random(500) == 1) || clasificado) {
            c_.ReiniciarEnBox();
            return true;
        }
        const int plan = c_.PlanParada;
        if ((plan == 1 && c_.Gasolina >= c_.GasolinaCarrera && c_.TiempoParada * kSegundosDia > 3 + azar_.Random(300) / 1000.0) ||
            (plan == 2 && c_.Gasolina >= c_.GasolinaCarrera) ||
            (plan == 3 && c_.TiempoParada * kSegundosDia > 3 + azar_.Random(300) / 1000.0))
            AceleradorArriba();
        return false;
    }
    if (Dist(centro, mec) >= 80 || c_.TiempoParada != -1) {
        AceleradorArriba();
        return false;
    }
    const double h = c_.MitadImagen;
    if (v > 0 || Dist(En(-h, 1), mec) < Dist(p4_, mec))
        FrenoArriba();
    else
        AceleradorArriba();

    // Plan the stop: fuel for the laps left and two more, in stints when the
    // tank cannot hold it all.
    c_.GasolinaCarrera = 81;
    const double k = ConsumoPorVuelta(c_);
    const double bloqueo = op_.BloqueoGasolina;
    const double tope = std::min<double>(bloqueo, azar_.Random(35) + 35);
    const double necesita = k * (VueltasRestantes() + 2);
    if (c_.Gasolina >= necesita) {
        c_.PlanParada = 3;
    } else if (op_.Gasolina) {
        c_.PlanParada = op_.Ruedas ? 1 : 2;
        if (tope >= necesita + k)
            c_.GasolinaCarrera = std::min(bloqueo, necesita + k);
        else
            c_.GasolinaCarrera = std::min(bloqueo, necesita / (tope > 0 ? std::ceil(necesita / tope) : 1) + k);
    } else {
        c_.PlanParada = 3;
    }
    if (c_.PlanParada == 2) {
        c_.RuedasParada = 0;
    } else if (op_.BloqueoRuedas <= 200) {
        c_.RuedasParada = static_cast<int16_t>(op_.BloqueoRuedas + 1);
    } else {
        int prevision = 0;
        if (sesion_) {
            const size_t pos = static_cast<size_t>((sesion_->MinutoSesion + 2) % 61);
            if (pos >= 1 && pos <= sesion_->PrevisionMeteo.size()) prevision = DecodificarByte(sesion_->PrevisionMeteo[pos - 1]);
        }
        if (prevision >= 70 || b_.NivelAguaPista > 50)
            c_.RuedasParada = 3;
        else
            c_.RuedasParada = azar_.Random(10) + 25 > c_.GasolinaCarrera ? 1 : 2;
    }
    const double a1 = Dist(p1_, mec), a4 = Dist(p4_, mec), a5 = Dist(p5_, mec);
    if (a1 < a4 && a4 < a5) c_.GiroIzquierda = 128;
    if (a1 > a4 && a4 > a5) c_.GiroDerecha = 128;
    return false;
}

void Conduccion::Pedales() {
    const double L = fis_.MaxDistanciaFantasmaIA;
    const double vb = fis_.VelocidadMaximaBoxes;
    const double v = c_.Velocidad;
    const int sigue = c_.IndiceTrazada;
    const bool bloqueadoEnMedio = !libre_[1] || !libre_[4];
    const bool frenaPorBandera = c_.BanderaAzul && v > 2 * vb;
    const bool patina = c_.Patinaje >= b_.IALimitePatinaje();
    const bool cocheDelante = c_.RadarFrente2 && v > vb;
    // A car standing in the way: down to a pace to go round it, or to a
    // stop behind it when the way round is off the track.
    const bool cerrado = c_.RadarParado && !LadoRodeoLibre();
    const bool rodear = c_.RadarParado && (v > kRodeo || (cerrado && v > 0));
    if (c_dist_ < L) {
        if ((Codigo(c_.IndiceAnticipacion, 8) > 0 || Codigo(sigue, 8) > 0) && v > 0.7 * vt_)
            FrenoArriba();
        else if (v <= vb && !rodear)
            FrenoAbajo();
        else if (bloqueadoEnMedio || c_.RadarFrente1 || rodear || (Codigo(sigue, 10) > 0 && c_.RadarIzquierda) ||
                 (Codigo(sigue, 9) > 0 && c_.RadarDerecha))
            FrenoArriba();
        else
            FrenoAbajo();

        if (c_.Freno > 0 || frenaPorBandera || patina || cocheDelante || cerrado)
            AceleradorAbajo();
        else if (vt_ / 2 > v)
            AceleradorArriba();
        else if (b_.CuentaAtrasSalida >= 3000)
            AceleradorAbajo();
        else if (Codigo(sigue, 7) > 0)
            AceleradorArriba();
        else
            AceleradorAbajo();
        return;
    }
    if ((d8_ < c_dist_ && v > vt_) || (v > vb && (bloqueadoEnMedio || c_.RadarFrente1)) || rodear)
        FrenoArriba();
    else
        FrenoAbajo();
    if (d4_ <= c_dist_ && vt_ > v && !frenaPorBandera && !patina && !cocheDelante && !cerrado)
        AceleradorArriba();
    else
        AceleradorAbajo();
}

void Conduccion::Volante() {
    const double L = fis_.MaxDistanciaFantasmaIA;
    const double vb = fis_.VelocidadMaximaBoxes;
    const double v = c_.Velocidad;
    // The turn from the car's heading to the recorded one: negative when the
    // recorded heading lies anticlockwise, towards the left.
    const int a = DiferenciaAngulo(c_.Rumbo, ht_) / 4;
    const bool sinDerrape = c_.DerrapeGiro < b_.IALimiteDerrape();
    const int sigue = c_.IndiceTrazada, anticipa = c_.IndiceAnticipacion;
    const bool anticipaRecto = Codigo(anticipa, 8) == 0 && Codigo(anticipa, 9) == 0 && Codigo(anticipa, 10) == 0;
    const bool cerca = c_dist_ < L;
    const int modo = b_.ModoEvasion;

    // One side at a time: the side's front point and the other side's, its
    // three probes and the other side's, its radar, its recorded input byte,
    // the sign of the turn towards the recorded heading.
    struct Lado {
        double& giro;
        double dPropio, dOtro;
        int sondaPropia;      // first of this side's probes (0 right, 3 left)
        int sondaFrente;      // the front probe that must be clear to turn this way
        bool radar, adelantarAqui, detrasAqui, detrasOtro;
        int byteGrabado;
        bool haciaAqui;       // the recorded heading lies this way
        int modoPropio;
    };
    Lado lados[2] = {
        {c_.GiroIzquierda, d1_, d5_, 0, 3, c_.RadarIzquierda, c_.RadarAdelantar && !c_.AdelantarPorDerecha,
         c_.RadarDetrasIzquierda, c_.RadarDetrasDerecha, 10, a < 0, 1},
        {c_.GiroDerecha, d5_, d1_, 3, 0, c_.RadarDerecha, c_.RadarAdelantar && c_.AdelantarPorDerecha,
         c_.RadarDetrasDerecha, c_.RadarDetrasIzquierda, 9, a > 0, 2},
    };
    for (Lado& l : lados) {
        if (!((libre_[static_cast<size_t>(l.sondaFrente)] || modo == l.modoPropio) && (modo == 0 || modo == l.modoPropio)))
            continue;
        // The probes on the far side push the car this way.
        const size_t s = static_cast<size_t>(l.sondaPropia);
        if (!c_.RadarAdelantar && l.dPropio < c_dist_ && c_dist_ < l.dOtro && sinDerrape && !l.radar)
            l.giro = 128;
        else if (!libre_[s] || !libre_[s + 1] || !libre_[s + 2])
            l.giro = 128;
        else if (!c_.RadarAdelantar && l.haciaAqui && cerca && !l.radar && sinDerrape)
            l.giro = 128;
        if (l.giro == 0 && cerca && !l.radar && sinDerrape) l.giro = Codigo(sigue, static_cast<size_t>(l.byteGrabado));
        if (!libre_[s])
            l.giro *= 2;
        else if (!libre_[s + 1])
            l.giro *= 1.5;
        if (c_.GiroIzquierda == 0 && c_.GiroDerecha == 0 && c_.Freno == 0 && v > vb && !c_.EnBoxes) {
            if (l.adelantarAqui) l.giro = 24;
            if (l.detrasAqui && !l.detrasOtro && !c_.BanderaAzul && anticipaRecto) l.giro = 16;
        }
    }
    // A car standing in the way: round it on the side away from it, the
    // line's steering put aside, while that side's probes find track.
    if (c_.RadarParado && LadoRodeoLibre()) {
        c_.GiroIzquierda = c_.ParadoPorDerecha ? 0 : kGiroRodeo;
        c_.GiroDerecha = c_.ParadoPorDerecha ? kGiroRodeo : 0;
    }
}

void Conduccion::AtraerALaLinea() {
    if (c_.Velocidad <= fis_.VelocidadMaximaBoxes) return;
    if (std::all_of(libre_.begin(), libre_.end(), [&](bool l) { return l == libre_[0]; })) return;
    const Punto objetivo = Centro(b_.IndicePasado);
    const double dx = c_.CentroX - objetivo.x, dy = c_.CentroY - objetivo.y;
    const double m = std::max(std::fabs(dx), std::fabs(dy));
    if (m == 0) return;
    c_.X -= r_ * dx / (m / 2);
    c_.Y -= r_ * dy / (m / 2);
    c_.CentroX = c_.X + c_.MitadImagen;
    c_.CentroY = c_.Y + c_.MitadImagen;
}

void Conduccion::DRSyKers() {
    const double v = c_.Velocidad;
    const bool banderas = c_.BanderaAzul || c_.BanderaAzulOtro;
    const bool seco = sesion_ && sesion_->ValorMeteo < 65;
    const TFotogramaVuelta& f = Fotograma(c_.IndiceTrazada);
    if (sesion_ && sesion_->FaseCarrera == 3 && f.size() > LongitudFotogramaAntiguo) {
        const TValoresFotograma g = DecodificarFotograma(f, {});
        if (g.DRSAbierto && !EsCarrera() && seco) c_.DRSAbierto = c_.DRSUsado = true;
        c_.KersPulsado = g.KersPulsado && c_.Acelerador > 0 && v > 0 && !banderas;
        if (!c_.ColocadoEnBox) c_.TieneKers = g.TieneKers;
    } else {
        c_.TieneKers = c_.KersPulsado = false;
    }
    if (c_.Acelerador > 0 && !c_.EnBoxes && b_.HayZonasDRS && seco && !c_.DRSAbierto && c_.DRSDisponible &&
        c_.DRSActivado && v > 0 && !banderas) {
        c_.DRSAbierto = true;
        c_.DRSDisponible = false;
        c_.DRSUsado = true;
    }
    if (c_.Acelerador == 0 || c_.Freno > 0) c_.DRSAbierto = false;
}

bool Conduccion::Ejecutar() {
    c_.Acelerador = c_.Freno = c_.GiroIzquierda = c_.GiroDerecha = 0;
    if (ia_.Trazada.empty() || ia_.TrazadaBoxes.empty()) return true;

    // The line followed now, with indices that lie on it.
    int32_t* indices[] = {&c_.IndiceTrazada, &c_.IndiceAnticipacion, &b_.IndicePasado};
    if (c_.ColocadoEnBox) {
        UsarLinea(true);
        if (std::any_of(std::begin(indices), std::end(indices), [&](int32_t* i) { return *i < 0 || *i >= Cuenta(); })) {
            UsarLinea(false);
            const int salida = Envolver(ia_.IndiceSalidaBoxes - 1);
            for (int32_t* i : indices) *i = salida;
        }
    } else {
        UsarLinea(false);
        for (int32_t* i : indices)
            if (*i < 0 || *i >= Cuenta()) *i = 0;
    }

    if (c_.EstadoRedCoche == RedEsperando) return true;
    if (c_.EstadoRedCoche == RedSemaforo) b_.RetrasoReaccion = azar_.Random(500);
    if (b_.RetrasoReaccion > 0) b_.RetrasoReaccion -= lag_;
    if (b_.RetrasoReaccion > 0) return true;

    if (op_.Gasolina && c_.Gasolina <= 0 && c_.Velocidad <= 0) {
        c_.Retirado = c_.EstadoEspecial = true;
        c_.EstadoCoche = CocheSinGasolina;
        c_.ReiniciarEnBox();
        return false;
    }

    if (b_.ContadorDesvio > 10) {
        b_.ContadorDesvio = 0;
        Resincronizar();
    }

    parar_ = DeseoParar();

    const double h = c_.MitadImagen, v = c_.Velocidad;
    const double K = std::max<double>(fis_.DistanciaFrontalIA, 1);
    const double s = b_.IARegular;
    p1_ = En(h, s);
    p2_ = En(v / (2 * K) + h, 6);
    p3_ = En(v / K + h, s + 5);
    p4_ = En(h, 1);
    p5_ = En(h, -s);
    p6_ = En(v / (2 * K) + h, -6);
    p7_ = En(v / K + h, -(s + 5));
    p8_ = En(-(v / K + h), 1);
    const Punto objetivo = Centro(c_.IndiceTrazada);
    d1_ = Dist(p1_, objetivo);
    d4_ = Dist(p4_, objetivo);
    d5_ = Dist(p5_, objetivo);
    d8_ = Dist(p8_, objetivo);

    // The pit lane under the front point takes the bot onto the pit line, and
    // past the pit boxes out of it again.
    const CircuitoCoche* circuito = c_.Entorno.Circuito;
    const char bajoFrente = circuito ? CodigoBajo(p4_, circuito->Ancho() / 4, circuito->Alto() / 4) : 0;
    if (!c_.ColocadoEnBox) {
        if (bajoFrente == 'e') {
            if (v > fis_.VelocidadMaximaBoxes) c_.Freno = 128;
            UsarLinea(true);
            Resincronizar();
            b_.IndicePasado = c_.IndiceTrazada;
        } else if (v > fis_.VelocidadMaximaBoxes && CarrilDelante(h, v)) {
            // Pushed off its line towards the lane's mouth, the bot has to
            // be at the lane's limit when its nose gets in, not start
            // braking then: in a race that is a drive-through.
            c_.Freno = 128;
        }
    } else {
        const int entrada = ia_.IndiceEntradaBoxes, salida = ia_.IndiceSalidaBoxes;
        const int umbral = salida > entrada ? entrada + (salida - entrada) / 4 : entrada + (Cuenta() - entrada) / 3;
        if (c_.IndiceTrazada > umbral && bajoFrente != 'e') {
            UsarLinea(false);
            Resincronizar();
        } else if (v > fis_.VelocidadMaximaBoxes && CarrilDelante(h, v)) {
            // On its pit line too: a bot that comes up the entry road faster
            // than the lap it follows (a tow, a push) must still be at the
            // limit when it gets in.
            c_.Freno = 128;
        }
    }

    // Follow the line forwards while the next frame is nearer, backwards
    // while the previous one is.
    c_dist_ = Dist(p4_, Centro(c_.IndiceTrazada));
    int n = Siguiente(c_.IndiceTrazada);
    double e = Dist(p4_, Centro(n));
    if (e > c_dist_) {
        int p = Anterior(c_.IndiceTrazada);
        if (Dist(p4_, Centro(p)) <= c_dist_) ++b_.ContadorDesvio;
        for (int paso = 0; paso < 1000 && Dist(p4_, Centro(p)) < c_dist_; ++paso) {
            ++b_.ContadorRetroceso;
            c_.IndiceTrazada = p;
            c_dist_ = Dist(p4_, Centro(p));
            p = Anterior(p);
        }
    } else {
        b_.ContadorRetroceso = b_.ContadorDesvio = 0;
        for (int paso = 0; paso < 1000 && e <= c_dist_; ++paso) {
            c_.IndiceTrazada = n;
            c_dist_ = e;
            n = Siguiente(n);
            e = Dist(p4_, Centro(n));
        }
    }
    c_.IndiceTrazada = Envolver(c_.IndiceTrazada);

    // How far ahead the braking estimate looks.
    const double m = std::max(0.0, c_.IAVelocidad * op_.NivelIA / 100.0 - 100);
    const double B = m * 64 * 1.5 + c_.EfectoAgua * 128.0 + c_.Gasolina * 8;
    const double F = 2048 - std::min(B, 1843.0);
    const int64_t adelante = ia_.Precision > 0 ? rtl::Trunc(v / (F * 8) * 180 / ia_.Precision) : 0;
    c_.IndiceAnticipacion = Envolver(c_.IndiceTrazada + adelante);

    if (c_.IndiceTrazada >= b_.IndicePasado) {
        if (Dist({c_.CentroX, c_.CentroY}, Centro(c_.IndiceTrazada)) > c_dist_)
            b_.IndicePasado = c_.IndiceTrazada;
        else
            b_.IndicePasado = Envolver(c_.IndiceTrazada + 1);
    }

    const TValoresFotograma objetivoGrabado =
        DecodificarFotograma(Fotograma(c_.IndiceTrazada), TEscalasFotograma{ia_.VelocidadTope, 0, 0, 0, false});
    vt_ = objetivoGrabado.Velocidad;
    ht_ = objetivoGrabado.Rumbo;

    Sondas();
    Evasion();

    bool enBox = false;
    if (Box(parar_, enBox)) return false;
    if (!enBox) {
        Pedales();
        Volante();
        if (c_.TiempoFueraDePista > kFueraDePistaRumbo &&
            (std::none_of(libre_.begin(), libre_.end(), [](bool l) { return l; }) || LineaDetras()))
            VolverALaPista();
    }
    AtraerALaLinea();
    DRSyKers();
    return true;
}

}  // namespace

bool ConducirIA(TCoche& coche, TBotIA& bot, const TDatosIA& ia, int lag) {
    // The session's water, DRS zones and start countdown as they are now.
    if (const SesionCarrera* sesion = coche.Entorno.Sesion) {
        bot.NivelAguaPista = sesion->NivelAgua;
        bot.HayZonasDRS = sesion->HayDRS;
        bot.CuentaAtrasSalida = sesion->CuentaAtrasSalida;
    }
    return Conduccion(coche, bot, ia, lag).Ejecutar();
}
