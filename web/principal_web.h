#pragma once
// What the web subsystem binds on the main form: the page window behind
// its "open page" and "close page" actions and its page links, the lobby's
// table and buttons on the connection page when that page exists, the chat
// buttons, and the hosted game's publication.
#include <functional>
#include <string>

#include "web/publicar_partida.h"
#include "web/union_partida.h"

class TF_Principal;
class TTablaPartidas;

// The session's join and its related steps, bound by the networking side
// (a join that is not bound reports the game as unreachable).
TGanchosUnion& GanchosUnionWeb();
// The program's publication state of its hosted game.
TPublicacionWeb& PublicacionWeb();
// The rank list asked for after an online race; its reply reaches the cars on a frame tick.
TDiferidaWeb& RankingWeb();

void EnlazarWebPrincipal(TF_Principal& f);
// The lobby table of the connection page (nullptr while the page does not exist).
TTablaPartidas* TablaPartidasPrincipal(TF_Principal& f);
// sb_SiguienteConexionClick.
TResultadoUnion UnirseDesdeLobby(TF_Principal& f);
