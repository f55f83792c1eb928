// Phases of the step that belong to the tyres, surfaces, controls, timing,
// pit lane, traffic, collisions, outputs, sounds and the AI driver. The step
// calls each at its place; each is filled in where it is built.
#include "engine/coche.h"

// Water depth and wet factors under the car.
void TCoche::AguaBajoCoche() {}
// The local car's own engine note.
void TCoche::SonidoMotorPropio() {}
// The AI driver; false when it took the car off the track in this call.
bool TCoche::ConducirIA(int lag) {
    const TDatosIA* ia = Entorno.Circuito ? Entorno.Circuito->DatosIA() : nullptr;
    return ia ? ::ConducirIA(*this, IA, *ia, lag) : true;
}
// The human driver's keys and joystick.
void TCoche::LeerControles(double) {}
// Tyre wear into grip.
void TCoche::AgarreRuedas() {}
// Probe points and the pass over the other cars: slipstream, flags, radar, contacts.
void TCoche::TraficoAlrededor(double) {}
// KERS deployment.
void TCoche::DesplegarKers(double) {}
// KERS harvest under braking.
void TCoche::CosecharKers(double) {}
// The blue-flag voice.
void TCoche::VozBanderaAzul() {}
// Surface codes under the wheels, grass, sand, bollards, walls.
void TCoche::SuperficiesYMuros(double) {}
// Pit-lane speed and entry.
void TCoche::CarrilBoxes(double) {}
// Penalty areas.
void TCoche::AreasPenalizacion() {}
// Finish line and splits.
void TCoche::LineasCronometraje() {}
// DRS detection and activation lines.
void TCoche::LineasDRS() {}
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
// The picture turning while spinning.
void TCoche::DibujoTrompo(double) {}
// Shadow, and a solid or ghost picture.
void TCoche::SombraYSolidez(int) {}
// Pit stop and mechanics.
void TCoche::ParadaYMecanicos(int) {}
// Head-up panels hidden under the car.
void TCoche::PanelesBajoCoche() {}
// Skid marks burnt into the circuit picture.
void TCoche::MarcasDerrape(int) {}
// The rear wheels dry the track.
void TCoche::LineaSecado() {}
// Off-track time; true when it retired the car.
bool TCoche::TiempoFueraPista(int) { return false; }
// Flag, lag, invalid-lap, DRS and KERS marks and labels.
void TCoche::MarcasYEtiquetas(int) {}
// Terrain overlays, sparks and smoke.
void TCoche::EfectosTerreno(int) {}
// The camera car and its boards.
void TCoche::CocheCamara(int) {}
// A disqualification, retirement or finished race inside the step.
bool TCoche::FinDePasoPendiente() { return false; }
