/*
 * Holds a plain pointer to the notices in force; nothing here deletes the object, so it must
 * outlive its installation.
 */
#include "engine/comun/avisos.h"

namespace {

TAvisos* avisosActuales = nullptr;

}  // namespace

TAvisos* AvisosActuales() { return avisosActuales; }

void FijarAvisos(TAvisos* avisos) { avisosActuales = avisos; }
