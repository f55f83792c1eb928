#include "tools/carrera_bots.h"

#include <string>

#include "engine/circuito/circuito_superficies.h"

namespace generador {

CarreraBots::CarreraBots(const TCircuito& circuito, int bots, int vueltas, uint32_t semilla, SesionCarrera* sesion)
    : Pista(circuito), Sesion(sesion ? *sesion : sesionPropia_), Azar(semilla) {
    entorno_.Fisica = &Fisica;
    entorno_.Lag = &Lag;
    entorno_.Marchas = &Marchas;
    entorno_.Opciones = &Opciones;
    entorno_.Sesion = &Sesion;
    entorno_.Red = &Red;
    entorno_.Circuito = &Pista;
    entorno_.Azar = &Azar;
    Sesion.TipoSesion = 4;
    Sesion.FaseCarrera = 3;
    Sesion.VueltasCarrera = vueltas;
    for (int i = 1; i <= bots && i < static_cast<int>(CochesPorID.size()); ++i) {
        auto* c = new TCoche(motor_, entorno_, static_cast<int16_t>(i), 0, "BOT" + std::to_string(i), "coche.bmp",
                             "mecanicos.bmp", true, true, static_cast<int16_t>(i), 0);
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
    // The lights go out as soon as the cars stand on the grid.
    if (c.EstadoRedCoche == RedEsperando) c.EstadoRedCoche = RedConduciendo;
    cruces_.push_back(0);
    enMeta_.push_back(Codigo(c.CentroX, c.CentroY) == CodigoSuelo::Meta);
}

TCoche& CarreraBots::AgregarHumano(const std::string& nombre) {
    const auto id = static_cast<int16_t>(coches_.size() + 1);
    auto* c = new TCoche(motor_, entorno_, id, 0, nombre, "coche.bmp", "mecanicos.bmp", true, false, id, 0);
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

void CarreraBots::Paso(int lag) {
    {
        const plat::ScopedClock usarReloj(Reloj);
        motor_.Move(lag);
        motor_.Dead();
    }
    Reloj.Advance(static_cast<uint32_t>(lag));
    for (size_t i = 0; i < coches_.size(); ++i) {
        const bool meta = Codigo(coches_[i]->CentroX, coches_[i]->CentroY) == CodigoSuelo::Meta;
        if (meta && !enMeta_[i]) ++cruces_[i];
        enMeta_[i] = meta;
    }
}

}  // namespace generador
