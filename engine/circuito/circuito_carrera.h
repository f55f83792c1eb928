#pragma once
// The loaded circuit as a car reads it: the ground grid by pixel, the start
// places, the surface values, the folder name and the AI lap.
#include "engine/circuito/circuito.h"
#include "engine/circuito/circuito_coche.h"

class CircuitoCarrera : public CircuitoCoche {
public:
    explicit CircuitoCarrera(const TCircuito& circuito);
    int Ancho() const override { return circuito_.Ancho; }
    int Alto() const override { return circuito_.Alto; }
    char Codigo(int x, int y) const override;
    PuntoSalida Parrilla(int n) const override;
    PuntoSalida Box(int n) const override;
    PuntoSalida Contrareloj(int n) const override;
    const FisicaSuperficies& Fisica() const override;
    std::string Identificador() const override { return circuito_.Directorio; }
    std::string NombreCircuitoIA() const override { return circuito_.DatosIA.Circuito; }
    std::string SetUpIA() const override { return circuito_.DatosIA.SetUp; }
    const LineaIA& TrazadaIA(bool boxes) const override;
    const TDatosIA* DatosIA() const override { return &circuito_.DatosIA; }
    bool HayTrazadaReferencia() const override { return !circuito_.DatosFantasma.Fotogramas.empty(); }
    const TDatosFantasma* FantasmaReferencia() const override {
        return circuito_.NombreFantasma.empty() ? nullptr : &circuito_.DatosFantasma;
    }

private:
    const TCircuito& circuito_;
    mutable FisicaSuperficies fisica_;
    // Made again at every call: the AI lap can be read again at any time.
    mutable LineaIA linea_;
};
