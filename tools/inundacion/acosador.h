#pragma once
// brakkon-inundacion <port> acoso <mode> <honest car> [base folder] [t]: one
// hostile peer that joins the game and drives its car against the honest
// car by the mode's attack (tools/inundacion/acoso.h). Without "t" it runs
// on the system clock, a step every 15 ms; with "t" it stands still and
// steps only on the order "paso <n> [ms]" (then a line "hecho"). It tells
// "listo <its car>" once its car is placed; "fin" ends it.
int Acosador(int argc, char** argv);
