#include "tools/carrera_bots.h"

#include <string>

#include "engine/circuito_superficies.h"

namespace generador {

CarreraBots::CarreraBots(const TCircuito& circuito, int bots, int vueltas, uint32_t semilla)
    : MundoCarrera(circuito, Sesion, semilla) {
    Sesion.TipoSesion = 4;
    Sesion.FaseCarrera = 3;
    Sesion.VueltasCarrera = vueltas;
    for (int i = 1; i <= bots && i < static_cast<int>(CochesPorID.size()); ++i)
        coches_.push_back(CrearCoche(i, "BOT" + std::to_string(i), true));
    const plat::ScopedClock usarReloj(Reloj);
    for (TCoche* c : coches_) {
        c->ColocarEnSalida(false);
        // The lights go out as soon as the cars stand on the grid.
        if (c->EstadoRedCoche == RedEsperando) c->EstadoRedCoche = RedConduciendo;
    }
    cruces_.assign(coches_.size(), 0);
    enMeta_.assign(coches_.size(), false);
    for (size_t i = 0; i < coches_.size(); ++i)
        enMeta_[i] = Codigo(coches_[i]->CentroX, coches_[i]->CentroY) == CodigoSuelo::Meta;
}

void CarreraBots::Paso(int lag) {
    MoverCoches(lag);
    for (size_t i = 0; i < coches_.size(); ++i) {
        const bool meta = Codigo(coches_[i]->CentroX, coches_[i]->CentroY) == CodigoSuelo::Meta;
        if (meta && !enMeta_[i]) ++cruces_[i];
        enMeta_[i] = meta;
    }
}

}  // namespace generador
