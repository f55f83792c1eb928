#pragma once
// A replay of 24 drivers whose seven texts are `largo` bytes each (driver i
// spelt with the letter `letra` + i - 1, the first one local), recorded on
// `circuito` with the check value "abc": a header far longer than the
// start the browser reads.
#include <memory>
#include <string>

#include "engine/vueltas/repeticion.h"
#include "menus/repeticion_fichero.h"

namespace pruebas {

inline std::string RepeticionDeTextosLargos(const std::string& circuito, size_t largo, char letra, size_t lineas,
                                            const std::string& linea) {
    TRepeticiones r;
    r.Circuito = circuito;
    r.VerificacionCircuito = "abc";
    r.IntervaloLineas = 60;
    r.FechaGrabacion = 46000;
    for (int i = 1; i <= 24; ++i) {
        auto j = std::make_unique<TJugadorRepeticion>();
        j->IDCoche = static_cast<int16_t>(i);
        for (std::string* t : {&j->Nombre, &j->Escuderia, &j->Numero, &j->Pais, &j->Siglas, &j->ImagenCoche,
                               &j->ImagenMecanicos})
            *t = std::string(largo, static_cast<char>(letra + i - 1));
        j->Local = i == 1 ? "S" : "N";
        r.Jugadores.push_back(std::move(j));
    }
    r.Lineas.assign(lineas, linea);
    return TextoRepeticion(r);
}

}  // namespace pruebas
