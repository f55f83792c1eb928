/*
 * Binds two of the form's actions to the record routines, with context and surroundings built
 * afresh at each call; the form must outlive both.
 */
#include "app/enlace/records_menus.h"

#include "menus/records_programa.h"
#include "shell/principal.h"

void EnlazarRecords(TF_Principal& f) {
    TF_Principal* forma = &f;
    f.Acciones.GrabarSetUpCircuito = [forma](TCoche& coche) {
        GrabarSetUpCircuito(coche, ContextoRecords(*forma), EntornoRecordsPrincipal(*forma));
    };
    f.Acciones.CargarRecordsCircuito = [forma](TCoche& coche) {
        CargarRecordsCircuito(coche, ContextoRecords(*forma), EntornoRecordsPrincipal(*forma));
    };
}
