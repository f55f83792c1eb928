/*
 * Builds the sample circuit in memory and saves it as a folder of pictures and data. Rellenar
 * copies the sample's places and ground codes into a TCircuito, AmueblarCircuito adds to it, and
 * then the furniture pictures, the circuit picture, its preview and the data files are written in
 * that order. The first failure stops the run with a reason in error, and files already written
 * stay on disk.
 */
#include "tools/generar_circuito.h"

#include "engine/circuito/circuito.h"
#include "platform/core/clock.h"
#include "platform/draw/picture.h"
#include "tools/circuito_muestra.h"
#include "tools/muebles_muestra.h"
#include "tools/pintar_circuito.h"

namespace generador {

namespace {

// The circuit's information and start places, as the track editor would save them.
void Rellenar(TCircuito& c, const CircuitoMuestra& m, const OpcionesCircuito& opciones) {
    c.PrepararRejilla();
    c.Directorio = opciones.Carpeta;
    c.Fichero = "Circuito.jpg";
    c.VistaPrevia = "Preview.jpg";
    c.Nombre = "Brakkon Ring";
    c.Autor = "Brakkon";
    c.EmailAutor = "Desconocido";
    c.Tipo = "INVENTADO";
    c.Version = "1.0";
    c.FechaCreacion = c.FechaActualizacion = plat::Date();
    c.VersionEditor = 1.5;
    c.TamanyoMiniMapa = 250;
    c.Observaciones = "3.6 km with a chicane on the back straight; DRS on the main straight.";
    for (int i = 0; i < NumeroSuperficies; ++i) c.Colores[i] = Superficies[i].ColorPorDefecto;
    for (int g = 0; g < NumeroGrupos; ++g) {
        c.Derrape[g] = ValoresFisicaPorDefecto[g].Derrape;
        c.Velocidad[g] = ValoresFisicaPorDefecto[g].Velocidad;
        c.Frenado[g] = ValoresFisicaPorDefecto[g].Frenado;
    }
    // The circuit's places count from 1 and the sample's from 0, so Parrilla[0] fills CocheX[1];
    // the loop stops at the shorter of the two. Contrarreloj is read with the same index and must
    // have at least as many entries as Parrilla.
    for (size_t n = 1; n <= m.Parrilla.size() && n < c.CocheX.size(); ++n) {
        c.CocheX[n] = static_cast<int16_t>(m.Parrilla[n - 1].X);
        c.CocheY[n] = static_cast<int16_t>(m.Parrilla[n - 1].Y);
        c.CochePosicion[n] = static_cast<int16_t>(m.Parrilla[n - 1].Posicion);
        c.ContrarelojX[n] = static_cast<int16_t>(m.Contrarreloj[n - 1].X);
        c.ContrarelojY[n] = static_cast<int16_t>(m.Contrarreloj[n - 1].Y);
        c.ContrarelojPosicion[n] = static_cast<int16_t>(m.Contrarreloj[n - 1].Posicion);
    }
    // The pit places follow the same shift by one, with their own limit.
    for (size_t n = 1; n <= m.BoxesPlazas.size() && n < c.BoxX.size(); ++n) {
        c.BoxX[n] = static_cast<int16_t>(m.BoxesPlazas[n - 1].X);
        c.BoxY[n] = static_cast<int16_t>(m.BoxesPlazas[n - 1].Y);
        c.BoxPosicion[n] = static_cast<int16_t>(m.BoxesPlazas[n - 1].Posicion);
    }
    c.SemaforoX = static_cast<int16_t>(m.Semaforo.x);
    c.SemaforoY = static_cast<int16_t>(m.Semaforo.y);
    c.Ancho = CircuitoMuestra::Ancho;
    c.Alto = CircuitoMuestra::Alto;
    // Each grid cell covers 4 x 4 pixels and takes the ground code at its middle: cell (10, 5)
    // samples the point (42, 22). The bounds are inclusive, so there is one more column and row
    // than Ancho / 4 and Alto / 4.
    for (int x = 0; x <= c.Ancho / 4; ++x)
        for (int y = 0; y <= c.Alto / 4; ++y) {
            const double px = 4 * x + 2, py = 4 * y + 2;
            c.Suelo[Celda(x, y)] = static_cast<uint8_t>(m.Codigo(m.En(px, py), px, py));
        }
}

}  // namespace

bool GenerarCircuito(const plat::BaseFolder& base, const OpcionesCircuito& opciones, std::string& error) {
    // Uses a default-built sample; the overload below does the work.
    return GenerarCircuito(base, CircuitoMuestra(), opciones, error);
}

bool GenerarCircuito(const plat::BaseFolder& base, const CircuitoMuestra& muestra, const OpcionesCircuito& opciones,
                     std::string& error) {
    const std::string carpeta = "Circuitos/" + opciones.Carpeta;
    // The name is tested first, so one that is not a bare name never reaches CreateFolder.
    if (!plat::IsBareName(opciones.Carpeta) || !base.CreateFolder(carpeta)) {
        error = "cannot create " + carpeta;
        return false;
    }
    TEntornoCircuito entorno;
    entorno.Base = base;
    // The player limit follows the sample's grid and is set before the circuit is built from this
    // environment.
    entorno.LimiteJugadores = static_cast<int>(muestra.Parrilla.size());
    TCircuito circuito(entorno);
    Rellenar(circuito, muestra, opciones);
    AmueblarCircuito(circuito, muestra);
    if (!EscribirGraficos(base, carpeta, GraficosMuebles(), error)) return false;

    // Both branches give a picture for the same circuit, so the files and their names do not
    // depend on Pintar.
    plat::Surface imagen = opciones.Pintar ? PintarCircuito(muestra)
                                           : plat::Surface(CircuitoMuestra::Ancho, CircuitoMuestra::Alto, 32);
    // The file names come from the circuit, so Rellenar must have run by now; the pictures then
    // match the names held in it.
    const std::string rutaImagen = base.PathFor(carpeta + "/" + circuito.Fichero).string();
    const std::string rutaVista = base.PathFor(carpeta + "/" + circuito.VistaPrevia).string();
    // An unpainted picture is blank, and so is its reduction: not worked out.
    const plat::Surface vista = opciones.Pintar ? Reducir(imagen, 171, 122) : plat::Surface(171, 122, 32);
    // The preview is not tried once the main picture has failed.
    if (!plat::SaveJpeg(imagen, rutaImagen, 88) || !plat::SaveJpeg(vista, rutaVista, 90)) {
        error = "cannot write the pictures of " + carpeta;
        return false;
    }
    // The grid first: the check value in Info.ini covers it.
    if (!circuito.GrabarDatos() || !circuito.GrabarInfo()) {
        error = "cannot write Datos.trk or Info.ini of " + carpeta;
        return false;
    }
    return true;
}

}  // namespace generador
