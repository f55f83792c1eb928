/*
 * Looks up each car's driver in a ranking reply and stores the rank found straight into the car's
 * own field.
 */
#include "web/ranking_web.h"

#include "web/gramatica_web.h"

void ProcesarRanking(std::string_view respuesta, const std::vector<TRankCoche>& coches, bool paginaCarrera,
                     const std::function<void(const std::string&, int)>& grabarPerfil) {
    for (const TRankCoche& c : coches) {
        auto rank = RankWeb(respuesta, c.Piloto);
        // A car without a Rank pointer is skipped whole, profile included.
        if (!rank || !c.Rank) continue;
        *c.Rank = static_cast<int16_t>(*rank);
        if (c.LocalHumano && !paginaCarrera && grabarPerfil) grabarPerfil(c.Piloto, *rank);
    }
}
