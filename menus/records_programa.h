#pragma once
// The per-circuit records as the running program reads and writes them:
// against the circuit in play, with the session's set-up limits and the
// garage's slider ranges, today's date, the circuit's ghost list rebuilt and
// the garage's record line shown again after a change.
#include "menus/contexto_menus.h"
#include "menus/records_circuito.h"

class TF_Principal;

// The circuit in play is the weekend's (the one it loaded or was lent),
// else the form's own empty circuit: with no circuit folder nothing is read.
EntornoRecords EntornoRecordsPrincipal(TF_Principal& principal);
// The pages' context, with the race screen and the AI-lap drive that
// silence the messages and the set-up writer.
ContextoMenus ContextoRecords(const TF_Principal& principal);
