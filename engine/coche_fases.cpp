// Phases of the step that belong to the tyres, surfaces, controls, timing,
// pit lane, traffic, collisions, outputs, sounds and the AI driver. The step
// calls each at its place; each is filled in where it is built.
#include "engine/coche.h"

// Water depth and wet factors under the car.
void TCoche::AguaBajoCoche() {}
// The local car's own engine note.
void TCoche::SonidoMotorPropio() {}
// The AI driver; false when it took the car off the track in this call.
bool TCoche::ConducirIA(int) { return true; }
// The human driver's keys and joystick.
void TCoche::LeerControles(double) {}
// Tyre wear into grip.
void TCoche::AgarreRuedas() {}
// Surface codes under the wheels, grass, sand, bollards, walls.
void TCoche::SuperficiesYMuros(double) {}
// Pit-lane speed and entry.
void TCoche::CarrilBoxes(double) {}
// Penalty areas.
void TCoche::AreasPenalizacion() {}
// Finish line and splits.
void TCoche::LineasCronometraje() {}
// Bridge level and remembered codes.
void TCoche::NivelPuente() {}
// Release of the surface sound latches.
void TCoche::LiberarSonidosSuperficie() {}
// The wet slide factor.
void TCoche::DerrapeLluvia() {}
// Wheel spin, slides, brake locking and spins.
void TCoche::PatinajeDerrapesYTrompos(double, double) {}
// The skid sound.
void TCoche::SonidoDerrape(int) {}
// Engines of the other cars as heard from the camera.
void TCoche::SonidoMotorOtros() {}
// The picture turning while spinning.
void TCoche::DibujoTrompo(double) {}
// Shadow, and a solid or ghost picture.
void TCoche::SombraYSolidez(int) {}
// Pit stop and mechanics.
void TCoche::ParadaYMecanicos(int) {}
// Skid marks burnt into the circuit picture.
void TCoche::MarcasDerrape(int) {}
// The rear wheels dry the track.
void TCoche::LineaSecado() {}
// Off-track time; true when it retired the car.
bool TCoche::TiempoFueraPista(int) { return false; }
// Terrain overlays, sparks and smoke.
void TCoche::EfectosTerreno(int) {}
// A disqualification, retirement or finished race inside the step.
bool TCoche::FinDePasoPendiente() { return false; }
