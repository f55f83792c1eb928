#pragma once
// The drivers' per-circuit records in the running program: the main form's
// set-up writer and records reader, against the circuit in play.
class TF_Principal;

void EnlazarRecords(TF_Principal& principal);
