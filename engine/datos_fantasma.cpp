#include "engine/datos_fantasma.h"

#include "engine/tipos.h"

bool LimpiarDatosFantasma(TDatosFantasma& datos) {
    datos.Tiempo = SinTiempo;
    datos.Parcial1 = datos.Sector2 = datos.Parcial2 = datos.Sector3 = 0;
    for (double& v : datos.Velocidades) v = 0;
    datos.Fecha = 0;
    datos.Precision = 0;
    datos.CifraReloj = 0;
    datos.Verificacion.assign(32, ' ');
    datos.Circuito.assign(25, ' ');
    datos.Piloto.assign(10, ' ');
    datos.FirmaPiloto.assign(32, ' ');
    datos.Escuderia.assign(10, ' ');
    datos.ImagenCoche.assign(60, ' ');
    datos.SetUp.assign(18, ' ');
    datos.Sesion.assign(12, ' ');
    datos.EnLinea.assign(1, ' ');
    datos.VersionPrograma.assign(10, ' ');
    datos.DigestoPrograma.assign(32, ' ');
    datos.ResumenFisica.assign(50, ' ');
    datos.VerificacionCircuito.assign(31, ' ');
    datos.Fotogramas.clear();
    return true;
}

// The ghost-lap file format lands with its own reader; until then no file is
// taken as a ghost lap and the record is left as it was.
bool LeerVueltaFantasma(const std::string&, const std::string&, TDatosFantasma&) { return false; }
