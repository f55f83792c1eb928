#pragma once
// Ghost-lap files in the base folder: "VueltasFantasma/<circuit>/<name>.zip",
// scrambled. Names are bare file names; anything else counts as a missing
// file, so no name from a file or a peer reaches outside its folder.
#include <string_view>

#include "engine/comun/avisos.h"
#include "engine/vueltas/datos_fantasma.h"
#include "platform/core/paths.h"

// Writes the record into the subfolder named by its `Circuito` (made when
// missing) as `nombre` plus ".zip", replacing a file of that name. An empty
// name does nothing. A failure is told with [Mensajes] m153 and the name.
bool GrabarVueltaFantasma(const TDatosFantasma& datos, std::string_view nombre,
                          TAvisos* avisos = AvisosActuales(), const plat::BaseFolder& base = plat::Base());

class TCoche;

// The car's best lap (`MejorVuelta`), as above: what the race session writes
// when the driver leaves the track.
bool GrabarVueltaFantasma(const TCoche& coche, std::string_view nombre, TAvisos* avisos = AvisosActuales(),
                          const plat::BaseFolder& base = plat::Base());

// Reads `fichero` (extension included) of the circuit's subfolder into the
// record; true when it was read and its check value matched. A file whose
// check value fails brings up [Mensajes] m175 with "s\xED" / "no" and is
// deleted on the first answer. Every failure leaves the failure values of
// LeerImagenFantasma in the record.
bool LeerVueltaFantasma(std::string_view circuito, std::string_view fichero, TDatosFantasma& datos,
                        TAvisos* avisos = AvisosActuales(), const plat::BaseFolder& base = plat::Base());
