#pragma once
// What brakkon-partida tells a test besides where the cars are: the lag
// marks it put on remote cars while their owners' frames kept coming, the
// standings of the weekend as this instance has them, and the bytes it
// moved on the network.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SesionPrincipal;
class SesionRed;
class TQNBOnline;

// Watches the remote cars frame by frame: a lag mark (the car shown as
// lagging: no contacts, the LAG sign) that appears on a car while a
// sub-frame of that car came less than `umbralMs` ago is a mark put while
// its frames flowed. The watch reads the sub-frames of each message itself.
// The car's own count of silence may run one frame (66 ms at most) ahead of
// the watch's, so the watch's 500 ms stands for the program's 600.
class VigiaLag {
public:
    explicit VigiaLag(uint32_t umbralMs = 500) : umbral_(umbralMs) {}
    // A game message as it came.
    void Mensaje(const std::string& texto, uint32_t ahora);
    // After a frame: the marks that appeared now, as lines
    // "lag <car> <ms since its last sub-frame> <TiempoSinTrama> <lag time> <phase>".
    std::vector<std::string> Fotograma(const SesionRed& s, uint32_t ahora);
    // Ms since the car's last sub-frame came (a large value when none came).
    uint32_t Silencio(int coche, uint32_t ahora) const;
    uint64_t MarcasConTramas = 0;  // marks put while frames flowed
    uint64_t Observados = 0;       // frames a remote car was on the track

private:
    uint32_t umbral_;
    std::map<int, uint32_t> ultimo_;  // each car's last sub-frame
    std::map<int, int32_t> marca_;  // each car's lag time seen last frame
};

// The standings as this instance has them, one line per car in its order
// of the session: number, name, best qualifying lap, grid place, laps,
// best race lap, state, the race's start lap (from the lights to its first
// line), the laps of qualifying and of the race; then "record" with the
// circuit's record and its holder, and "llegada" with the finishing order.
std::vector<std::string> TablaPartida(const SesionRed& s);
// The start as the results report reads it, one line per car by number:
// "salida <number> <reaction> <first crossing>" (from the lights out).
std::vector<std::string> SalidasPartida(const SesionRed& s);

// The standings as every panel reads them, in this instance's race order:
// "posicion <place> <number> <laps> |<leader text>|<grid table time>|<ticker
// text>|", one line per car.
std::vector<std::string> PosicionesPartida(const SesionPrincipal& s);

// The classification of the results report this instance writes, read
// from the report itself: "informe <place> <name>|<gap to the leader or
// "Not Classified">|<race time or the reason it is out>|", one line per car.
std::vector<std::string> InformePartida(const SesionPrincipal& s);

// The whole results report this instance writes, one line of its HTML
// each ("html <line>"), as any program's would read: no car marked as this
// program's own and no clock of the day, so that two programs' reports of
// one weekend are the same text.
std::vector<std::string> InformeCompletoPartida(const SesionRed& s);

// "pos <x> <y> <visible 1|0> <lag state> <distance to the racing line>
// <ms since its last sub-frame>" of a car ("pos -" when there is none; the
// distance is -1 without a line).
std::string TextoPosicion(const SesionRed& s, int coche, const VigiaLag& vigia, uint32_t ahora);

// "trafico <TCP segments out> <TCP bytes out> <in> <in> <datagrams out>
// <datagram bytes out> <in> <in>": what this process moved so far.
std::string TextoTrafico(const TQNBOnline& red);
