#pragma once
// Sets the main form up for a sponsored event: weather, circuit, sessions,
// options, set-up limits and their lock, banner and the event's player.
class TF_Principal;
struct TPartidaSulka;

void PrepararPartidaSulka(TF_Principal& f, const TPartidaSulka& p);
