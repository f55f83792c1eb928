#include "tools/carrera_bots.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/circuito/circuito_superficies.h"
#include "engine/comun/formato_tiempo.h"
#include "tools/graficos_muestra.h"

namespace generador {

namespace {

constexpr int kParrillaMs = 1000;  // on the grid before the first light
constexpr int kLuzMs = 1000;       // between two lights
constexpr int kLucesSalida = 6;    // the light step that starts the race
constexpr int kCuentaAtras = 5000; // the driving phase's start countdown
constexpr int kAguaCeldas = 90;    // water on each cell that keeps it, in the wet
constexpr int kAguaGeneral = 60;   // the track's general level, in the wet
// A 30 ms step burns throttle / 52000 litres.
constexpr double kAceleradorMaximo = 128, kLitrosPorAcelerador = 52000;

}  // namespace

// The race's own session: the water of the weather, the laps booked to the
// flag (the first car to cover the distance ends the race for every car at
// its next crossing) and its own clock for the race time.
class SesionBots : public SesionCarrera {
public:
    SesionBots(const TCircuito& circuito, plat::FakeClock& reloj) : circuito_(circuito), reloj_(reloj) {}

    void Mojar() {
        mojado_ = true;
        ValorMeteo = 90;
        Lluvia = 40;
        NivelAgua = kAguaGeneral;
    }
    int AguaCelda(int col, int fila) const override {
        if (!mojado_ || col < 0 || fila < 0) return 0;
        return PuedeTenerAgua(circuito_.SueloEn(col, fila)) ? kAguaCeldas : 0;
    }
    bool VueltaCompletada(const TVuelta& v, TCoche& c) override {
        ++c.Vueltas;
        // Cars are numbered in the order they joined, from 1.
        Clasificado& d = datos_->at(static_cast<size_t>(c.IDCoche - 1));
        d.Vueltas = c.Vueltas - 1;
        d.Tiempo = reloj_.Now() - InicioCarrera;
        if (v.TiempoVuelta < LimiteTiempoValido) {
            if (c.VueltaInvalida || v.VueltaPenalizada)
                ++d.VueltasInvalidas;
            else if (v.TiempoVuelta < d.MejorVuelta)
                d.MejorVuelta = v.TiempoVuelta;
        }
        if (TipoSesion != 4 || (d.Vueltas < VueltasCarrera && !bandera_)) return false;
        bandera_ = true;
        d.Terminado = true;
        orden_.push_back(c.IDCoche - 1);
        c.Retirado = true;  // its race is over: never placed again
        return true;
    }

    std::vector<Clasificado>* datos_ = nullptr;
    std::vector<int> orden_;  // cars (0-based) in the order they took the flag

private:
    const TCircuito& circuito_;
    plat::FakeClock& reloj_;
    bool mojado_ = false;
    bool bandera_ = false;
};

CarreraBots::CarreraBots(const TCircuito& circuito, int bots, int vueltas, uint32_t semilla, SesionCarrera* sesion,
                         ModoCarrera modo)
    : Pista(circuito),
      Sesion(sesion ? *sesion : *(sesionPropia_ = std::make_unique<SesionBots>(circuito, Reloj))),
      Azar(semilla),
      modo_(modo) {
    entorno_.Fisica = &Fisica;
    entorno_.Lag = &Lag;
    entorno_.Marchas = &Marchas;
    entorno_.Opciones = &Opciones;
    entorno_.Sesion = &Sesion;
    entorno_.Red = &Red;
    entorno_.Circuito = &Pista;
    entorno_.Azar = &Azar;
    Sesion.TipoSesion = 4;
    Sesion.FaseCarrera = modo_.Carrera ? 1 : 3;
    Sesion.VueltasCarrera = vueltas;
    if (sesionPropia_) {
        // An outside session keeps its own circuit facts.
        Sesion.HayDRS = circuito.HayDRS;
        sesionPropia_->datos_ = &datos_;
        if (modo_.Mojado) sesionPropia_->Mojar();
    }
    const int n = std::clamp(bots, 0, static_cast<int>(CochesPorID.size()) - 1);
    if (modo_.Carrera) {
        // Every car wears the sample single-seater, so cars touch where
        // their drawn pixels meet.
        entorno_.Imagenes = &imagenes_;
        const plat::Surface coche = PintarCoche();
        for (int i = 1; i <= n + 1 && i < static_cast<int>(CochesPorID.size()); ++i)
            imagenes_.Add(NombreImagen("c", i)).SetPicture(coche.Clone());
    }
    // A bot's profile knows what its car burns on the circuit: at most full
    // throttle over the whole reference lap, so it plans enough fuel.
    const double consumo = kAceleradorMaximo / kLitrosPorAcelerador * (circuito.DatosIA.Tiempo * 86400 * 1000 / 30);
    for (int i = 1; i <= n; ++i) {
        auto* c = new TCoche(motor_, entorno_, static_cast<int16_t>(i), 0, "BOT" + std::to_string(i), "coche.bmp",
                             "mecanicos.bmp", true, true, static_cast<int16_t>(i), 0);
        if (modo_.Carrera) c->SetUpConsumo = consumo;
        Sesion.ListaCoches.push_back(c);
        coches_.push_back(c);
    }
    for (TCoche* c : coches_) Colocar(*c);
}

void CarreraBots::Colocar(TCoche& c) {
    {
        const plat::ScopedClock usarReloj(Reloj);
        c.ColocarEnSalida(false);
    }
    // Without the lights the cars go as soon as they stand on the grid.
    if (!modo_.Carrera && c.EstadoRedCoche == RedEsperando) c.EstadoRedCoche = RedConduciendo;
    cruces_.push_back(0);
    enMeta_.push_back(Codigo(c.CentroX, c.CentroY) == CodigoSuelo::Meta);
    Clasificado d;
    d.Coche = &c;
    datos_.push_back(d);
    antes_.push_back({});
}

TCoche& CarreraBots::AgregarHumano(const std::string& nombre) {
    const auto id = static_cast<int16_t>(coches_.size() + 1);
    auto* c = new TCoche(motor_, entorno_, id, 0, nombre, "coche.bmp", "mecanicos.bmp", true, false, id, 0);
    // Its caller drives it by writing its input states, not through a keyboard.
    c->Lector = nullptr;
    Sesion.ListaCoches.push_back(c);
    coches_.push_back(c);
    Colocar(*c);
    return *c;
}

CarreraBots::~CarreraBots() {
    // The engine frees the cars; the table keeps none of them.
    for (auto*& c : CochesPorID) c = nullptr;
}

char CarreraBots::Codigo(double x, double y) const { return Pista.Codigo(static_cast<int>(x), static_cast<int>(y)); }

void CarreraBots::Semaforo(int lag) {
    if (!modo_.Carrera) return;
    tiempoFase_ += lag;
    switch (Sesion.FaseCarrera) {
        case 1:
            if (tiempoFase_ < kParrillaMs) return;
            Sesion.FaseCarrera = 2;
            Sesion.AnimacionSemaforo = 1;
            tiempoFase_ = 0;
            for (TCoche* c : coches_)
                if (c->EstadoRedCoche == RedEsperando) c->EstadoRedCoche = RedSemaforo;
            return;
        case 2:
            if (tiempoFase_ < kLuzMs) return;
            tiempoFase_ = 0;
            if (++Sesion.AnimacionSemaforo < kLucesSalida) return;
            for (TCoche* c : coches_)
                if (c->EstadoRedCoche == RedSemaforo) c->EstadoRedCoche = RedConduciendo;
            Sesion.FaseCarrera = 3;
            Sesion.CuentaAtrasSalida = kCuentaAtras;
            Sesion.InicioCarrera = Reloj.Now();
            return;
        default:
            Sesion.CuentaAtrasSalida = std::max(0, Sesion.CuentaAtrasSalida - lag);
            return;
    }
}

void CarreraBots::Paso(int lag) {
    Semaforo(lag);
    {
        const plat::ScopedClock usarReloj(Reloj);
        motor_.Move(lag);
        motor_.Dead();
    }
    Reloj.Advance(static_cast<uint32_t>(lag));
    ms_ += lag;
    ContarContactos();
    for (size_t i = 0; i < coches_.size(); ++i) {
        const bool meta = Codigo(coches_[i]->CentroX, coches_[i]->CentroY) == CodigoSuelo::Meta;
        if (meta && !enMeta_[i]) ++cruces_[i];
        enMeta_[i] = meta;
        Observar(i);
    }
}

void CarreraBots::ContarContactos() {
    // A contact is noted by the car whose step found it, with the other car's
    // number; the other car may have cleared its own note in its later step.
    for (const TCoche* c : coches_) {
        if (!c->Colisionado || c->CocheContacto <= 0 || c->EstadoRedCoche != RedConduciendo) continue;
        const int a = std::min<int>(c->IDCoche, c->CocheContacto), b = std::max<int>(c->IDCoche, c->CocheContacto);
        auto [it, nuevo] = ultimoContacto_.try_emplace({a, b}, ms_);
        if (!nuevo && it->second == ms_) continue;  // both cars noted the same contact
        if (nuevo || ms_ - it->second > Fisica.TiempoEntreColisiones) {
            ++episodios_;
            for (int id : {a, b})
                if (id >= 1 && id <= static_cast<int>(datos_.size())) ++datos_[static_cast<size_t>(id - 1)].Contactos;
        }
        it->second = ms_;
    }
}

void CarreraBots::Observar(size_t i) {
    const TCoche& c = *coches_[i];
    Clasificado& d = datos_[i];
    Antes& a = antes_[i];
    const bool enPista = c.EstadoRedCoche == RedConduciendo;
    if (enPista && c.ContactoPared && !a.pared) ++d.Muros;
    if (enPista && c.Trompo && !a.trompo) ++d.Trompos;
    if (enPista && c.ExcesoVelocidadBoxes && !a.exceso) ++d.ExcesosBoxes;
    if (enPista && c.DRSAbierto && !a.drs) ++d.DRS;
    a = {c.ContactoPared, c.Trompo, c.ExcesoVelocidadBoxes, c.DRSAbierto};
    d.Paradas = c.ParadasBoxes;
    d.Penalizaciones = c.Penalizaciones;
    d.Retirado = !d.Terminado && (c.EstadoCoche != CocheEnCarrera || c.Retirado);
}

bool CarreraBots::Terminada() const {
    if (!modo_.Carrera || !sesionPropia_ || sesionPropia_->orden_.empty()) return false;
    return std::all_of(datos_.begin(), datos_.end(), [](const Clasificado& d) { return d.Terminado || d.Retirado; });
}

std::vector<Clasificado> CarreraBots::Clasificacion() const {
    std::vector<Clasificado> r;
    if (sesionPropia_)
        for (int n : sesionPropia_->orden_) r.push_back(datos_[static_cast<size_t>(n)]);
    std::vector<Clasificado> resto;
    for (const Clasificado& d : datos_)
        if (!d.Terminado) resto.push_back(d);
    std::stable_sort(resto.begin(), resto.end(), [](const Clasificado& a, const Clasificado& b) {
        if (a.Retirado != b.Retirado) return !a.Retirado;
        if (a.Vueltas != b.Vueltas) return a.Vueltas > b.Vueltas;
        return a.Tiempo < b.Tiempo;
    });
    r.insert(r.end(), resto.begin(), resto.end());
    return r;
}

std::string CarreraBots::TextoClasificacion() const {
    std::string t = "Pos Driver  Laps  Time        Best lap  Invalid Stops Walls Spins Contacts Penalties  DRS\n";
    int pos = 0;
    char linea[160];
    for (const Clasificado& d : Clasificacion()) {
        ++pos;
        const std::string estado =
            d.Terminado ? FormatoTiempoVuelta(d.Tiempo) : d.Retirado ? std::string("retired") : std::string("running");
        const std::string mejor = d.MejorVuelta < LimiteTiempoValido ? FormatoTiempoVuelta(d.MejorVuelta) : "-";
        std::snprintf(linea, sizeof linea, "%3d %-7s %4d  %-11s %-9s %7d %5d %5d %5d %8d %9d %4d%s\n", pos,
                      d.Coche->Nombre.c_str(), d.Vueltas, estado.c_str(), mejor.c_str(), d.VueltasInvalidas, d.Paradas,
                      d.Muros, d.Trompos, d.Contactos, d.Penalizaciones, d.DRS,
                      d.ExcesosBoxes ? " pit-lane speeding" : "");
        t += linea;
    }
    std::snprintf(linea, sizeof linea,
                  "\n%d contacts between two cars (touching again within %d ms is the same contact)\n", episodios_,
                  static_cast<int>(Fisica.TiempoEntreColisiones));
    return t + linea;
}

}  // namespace generador
