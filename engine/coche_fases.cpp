// Phases of the step that belong to the tyres, surfaces, controls, timing,
// pit lane, traffic, collisions, outputs, sounds and the AI driver. The step
// calls each at its place; each is filled in where it is built.
#include "engine/coche.h"

// The local car's own engine note.
void TCoche::SonidoMotorPropio() {}
// The AI driver; false when it took the car off the track in this call.
bool TCoche::ConducirIA(int) { return true; }
// Probe points and the pass over the other cars: slipstream, flags, radar, contacts.
void TCoche::TraficoAlrededor(double) {}
// KERS deployment.
void TCoche::DesplegarKers(double) {}
// KERS harvest under braking.
void TCoche::CosecharKers(double) {}
// The blue-flag voice.
void TCoche::VozBanderaAzul() {}
// DRS detection and activation lines.
void TCoche::LineasDRS() {}
// Release of the surface sound latches.
void TCoche::LiberarSonidosSuperficie() {}
// The skid sound.
void TCoche::SonidoDerrape(int) {}
// The car's state sent to the other instances.
void TCoche::EnviarEstadoRed() {}
// Lap-frame recording and the tyre and strategy overlays of a human car.
void TCoche::GrabarFotogramaYPaneles(int) {}
// The name tag over a bot or a remote car.
void TCoche::EtiquetaNombre(int) {}
// The host relays a remote car's state to the other peers.
void TCoche::RelevoRemoto() {}
// Engines of the other cars as heard from the camera.
void TCoche::SonidoMotorOtros() {}
// Shadow, and a solid or ghost picture.
void TCoche::SombraYSolidez(int) {}
// Head-up panels hidden under the car.
void TCoche::PanelesBajoCoche() {}
// Skid marks burnt into the circuit picture.
void TCoche::MarcasDerrape(int) {}
// Flag, lag, invalid-lap, DRS and KERS marks and labels.
void TCoche::MarcasYEtiquetas(int) {}
// Terrain overlays, sparks and smoke.
void TCoche::EfectosTerreno(int) {}
// The camera car and its boards.
void TCoche::CocheCamara(int) {}
