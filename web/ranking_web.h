#pragma once
// The rank list of a reply handed to the session's cars.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TRankCoche {
    std::string Piloto;  // upper case, as the car holds it
    int16_t* Rank = nullptr;
    bool LocalHumano = false;
};

// Every car whose name has an entry gets its rank (0 for one that is not a
// number); a local human car's rank is also written to its profile through
// `grabarPerfil` unless the race page is on view. Others keep theirs.
void ProcesarRanking(std::string_view respuesta, const std::vector<TRankCoche>& coches, bool paginaCarrera,
                     const std::function<void(const std::string& piloto, int rank)>& grabarPerfil);
