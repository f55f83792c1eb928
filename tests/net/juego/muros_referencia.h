#pragma once
// Walls between two places of the circuit, and the reference lap's frames
// across one: where the tests put a peer's car a jump no car drives.
class TCircuito;
struct TDatosFantasma;

namespace hostiles {

// Whether the straight way between two places (top-left corners of a car)
// crosses a wall of the ground level.
bool CruzaMuro(const TCircuito& circuito, double x0, double y0, double x1, double y1);
// The reference lap's frame nearest `lejos` px in a straight line from a
// place, across a wall from it (-1: none within 10 %).
long FrameAlLado(const TCircuito& circuito, const TDatosFantasma& ref, double x, double y, double lejos);

}  // namespace hostiles
