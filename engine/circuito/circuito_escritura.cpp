// The circuit writers. Each writes the whole new file beside the old one and
// renames it over it, so a failed write leaves the old file as it was.
#include <algorithm>

#include "engine/circuito/circuito.h"
#include "engine/comun/imagenes_defecto.h"
#include "engine/comun/tipos.h"
#include "platform/core/digest.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"

namespace {

bool EscribirPlaza(plat::IniFile& info, const std::string& seccion, int x, int y, int posicion) {
    return info.WriteInteger(seccion, "X", x) && info.WriteInteger(seccion, "Y", y) &&
           info.WriteInteger(seccion, "Posicion", posicion);
}

}  // namespace

bool TCircuito::Grabar(const std::function<bool()>& escribir) {
    if (Directorio.empty()) return true;
    if (entorno_.Servicios) entorno_.Servicios->CursorEspera(true);
    bool correcto = false;
    try {
        correcto = escribir();
    } catch (...) {
        correcto = false;
    }
    if (entorno_.Servicios) entorno_.Servicios->CursorEspera(false);
    return correcto;
}

bool TCircuito::GrabarDatos() {
    return Grabar([this] {
        const std::string ruta = RutaDatos("Datos.trk");
        return !ruta.empty() && plat::WriteFileAtomic(entorno_.Base.PathFor(ruta), TextoDatos());
    });
}

bool TCircuito::EscribirInfo(plat::IniFile& info, const std::string& digestoDatos) {
    const std::string verificacion = VerificacionFisica();
    // A text the file cannot hold (a line break) is refused by the writer:
    // the save fails rather than keep the old value unseen.
    bool textos = true;
    const auto texto = [&](const std::string& seccion, const char* clave, const std::string& valor) {
        textos = info.WriteString(seccion, clave, valor) && textos;
    };
    texto("Datos", "Fichero", Fichero);
    texto("Datos", "VistaPrevia", VistaPrevia);
    texto("Circuito", "Nombre", Nombre);
    texto("Circuito", "Autor", Autor);
    texto("Circuito", "emailAutor", EmailAutor);
    texto("Circuito", "Tipo", Tipo);
    texto("Circuito", "Version", Version);
    texto("Circuito", "URL", URL);
    info.WriteDate("Circuito", "FechaCreacion", FechaCreacion);
    info.WriteDate("Circuito", "FechaActualizacion", FechaActualizacion);
    info.WriteFloat("Circuito", "VersionEditor", VersionEditor);
    info.WriteInteger("Circuito", "TamanyoMiniMapa", TamanyoMiniMapa);
    texto("Circuito", "Observaciones", Observaciones);
    for (int i = 0; i < NumeroSuperficies; ++i) info.WriteInteger("Colores", Superficies[i].ClaveColor, Colores[i]);
    for (int g = 0; g < NumeroGrupos; ++g) info.WriteInteger("Fisica", "Derrape" + std::string(NombresGrupos[g]), Derrape[g]);
    for (int g = 0; g < NumeroGrupos; ++g)
        info.WriteInteger("Fisica", "Velocidad" + std::string(NombresGrupos[g]), Velocidad[g]);
    for (int g = 0; g < NumeroGrupos; ++g) info.WriteInteger("Fisica", "Frenado" + std::string(NombresGrupos[g]), Frenado[g]);

    const int plazas = PlazasLeidas(entorno_.LimiteJugadores);
    for (int n = 1; n <= plazas; ++n) EscribirPlaza(info, SeccionCoche(n), CocheX[n], CocheY[n], CochePosicion[n]);
    for (int n = 1; n <= 8; ++n) EscribirPlaza(info, SeccionBox(n), BoxX[n], BoxY[n], BoxPosicion[n]);
    for (int n = 1; n <= plazas; ++n)
        EscribirPlaza(info, SeccionContrareloj(n), ContrarelojX[n], ContrarelojY[n], ContrarelojPosicion[n]);
    info.WriteInteger("Semaforo", "X", SemaforoX);
    info.WriteInteger("Semaforo", "Y", SemaforoY);

    // Furniture: the sections of the lists as they are now, and none left
    // over from an earlier save, which the next load would bring back.
    const int comisarios = static_cast<int>(std::min<size_t>(ListaComisarios.size(), UltimoComisario + 1));
    for (int i = 0; i < comisarios; ++i) {
        const TComisario& c = *ListaComisarios[i];
        const std::string seccion = SeccionComisario(i);
        info.WriteInteger(seccion, "X", rtl::Round(c.X));
        info.WriteInteger(seccion, "Y", rtl::Round(c.Y));
        info.WriteInteger(seccion, "Direccion", c.Direccion);
        info.WriteBool(seccion, "ConBandera", c.ConBandera);
    }
    for (int n = comisarios; n <= UltimoComisario; ++n) info.EraseSection(SeccionComisario(n));

    const int semaforos = static_cast<int>(std::min<size_t>(ListaSemaforos.size(), UltimoSemaforo));
    for (int i = 0; i < semaforos; ++i) {
        const TSemaforoAux& s = *ListaSemaforos[i];
        const std::string seccion = SeccionSemaforo(i + 1);
        info.WriteInteger(seccion, "X", rtl::Round(s.X));
        info.WriteInteger(seccion, "Y", rtl::Round(s.Y));
        texto(seccion, "Fichero", s.Fichero);
    }
    for (int n = semaforos + 1; n <= UltimoSemaforo; ++n) info.EraseSection(SeccionSemaforo(n));

    const int objetos = static_cast<int>(std::min<size_t>(ListaObjetos.size(), UltimoObjeto));
    for (int i = 0; i < objetos; ++i) {
        const TObjetoCircuito& o = *ListaObjetos[i];
        const std::string seccion = SeccionObjeto(i + 1);
        info.WriteInteger(seccion, "X", rtl::Round(o.X));
        info.WriteInteger(seccion, "Y", rtl::Round(o.Y));
        info.WriteInteger(seccion, "Z", o.Z);
        info.WriteInteger(seccion, "Posiciones", o.FotogramasH);
        info.WriteInteger(seccion, "PosicionesV", o.FotogramasV);
        info.WriteInteger(seccion, "Velocidad", o.Velocidad);
        info.WriteInteger(seccion, "Retardo", o.Retardo);
        info.WriteInteger(seccion, "Alpha", o.Alpha);
        info.WriteInteger(seccion, "AlphaAuto", o.AlphaAuto);
        info.WriteInteger(seccion, "TipoAlpha", o.TipoAlpha);
        texto(seccion, "Fichero", o.Fichero);
        info.WriteBool(seccion, "InicioAleatorio", o.InicioAleatorio);
    }
    for (int n = objetos + 1; n <= UltimoObjeto; ++n) info.EraseSection(SeccionObjeto(n));

    CRC = CalcularCRC(verificacion, digestoDatos);
    info.WriteString("CRC", "CRC", CRC);
    return textos;
}

bool TCircuito::GrabarInfo() {
    return Grabar([this] {
        const std::string ruta = RutaDatos("Info.ini");
        if (ruta.empty()) return false;
        plat::IniFile info(entorno_.Base.PathFor(ruta));
        // The check value covers the grid file as it is on disk now.
        std::string datos;
        const auto rutaDatos = Buscar("Datos.trk");
        if (!rutaDatos || !plat::ReadWholeFile(*rutaDatos, datos)) datos.clear();
        return EscribirInfo(info, plat::Md5Hex(datos)) && info.UpdateFile();
    });
}

bool TCircuito::GrabarCircuito() {
    return Grabar([this] {
        const std::string rutaDatos = RutaDatos("Datos.trk"), rutaInfo = RutaDatos("Info.ini");
        if (rutaDatos.empty() || rutaInfo.empty()) return false;
        const std::filesystem::path datos = entorno_.Base.PathFor(rutaDatos), info = entorno_.Base.PathFor(rutaInfo);
        const std::string textoDatos = TextoDatos();
        plat::IniFile ini(info);
        // An information file the next load could not read, or one that
        // would not hold every text, is not written: the circuit stays as
        // it was.
        std::string textoInfo;
        if (!EscribirInfo(ini, plat::Md5Hex(textoDatos)) || !ini.Readable() || !ini.TextToSave(textoInfo))
            return false;
        // Both new files are written whole beside the old ones first; only
        // then do they take the old names, so a failure on either leaves the
        // circuit as it was.
        const std::filesystem::path tempDatos = datos.string() + ".nuevo", tempInfo = info.string() + ".nuevo";
        std::error_code ec;
        const bool escritos = plat::WriteFileAtomic(tempDatos, textoDatos) && plat::WriteFileAtomic(tempInfo, textoInfo);
        if (!escritos) {
            std::filesystem::remove(tempDatos, ec);
            std::filesystem::remove(tempInfo, ec);
            return false;
        }
        std::filesystem::rename(tempDatos, datos, ec);
        if (ec) {
            std::filesystem::remove(tempDatos, ec);
            std::filesystem::remove(tempInfo, ec);
            return false;
        }
        std::filesystem::rename(tempInfo, info, ec);
        if (ec) {
            std::filesystem::remove(tempInfo, ec);
            return false;
        }
        return true;
    });
}

bool TCircuito::GrabarVueltaRapida() {
    return Grabar([this] {
        const std::string ruta = RutaDatos("Info.ini");
        if (ruta.empty()) return false;
        plat::IniFile info(entorno_.Base.PathFor(ruta));
        info.WriteFloat("VueltaRapida", "Tiempo", TiempoVueltaRapida);
        // Kept as it came: a circuit without an installed record gets none from a write.
        if (RecordInstalado < LimiteTiempoValido) info.WriteFloat("VueltaRapida", "TiempoInstalado", RecordInstalado);
        info.WriteString("VueltaRapida", "Autor", AutorVueltaRapida);
        info.WriteDate("VueltaRapida", "Fecha", FechaVueltaRapida);
        info.WriteString("Fantasma", "Nombre", NombreFantasma);
        info.WriteString("IA", "Nombre", NombreIA);
        return info.UpdateFile();
    });
}

void TCircuito::CargarFantasma(const std::string& fichero) {
    TServiciosCircuito* servicios = entorno_.Servicios;
    if (!servicios || !servicios->LeerVueltaFantasma(entorno_.Base, Directorio, fichero, DatosFantasma)) return;
    NombreFantasma = fichero;
    if (servicios->PaginaCarreraVisible()) return;
    // The car picture named by the ghost file, a bare name in Coches, or the
    // default car when there is no such file.
    const std::string imagen = rtl::Trim(DatosFantasma.ImagenCoche);
    std::optional<std::filesystem::path> ruta;
    if (plat::IsBareName(imagen)) ruta = entorno_.Base.Find("Coches/" + imagen);
    if (!ruta) ruta = entorno_.Base.Find(std::string("Coches/") + kImagenCocheDefecto);
    if (!ruta) return;
    int ancho = 0, alto = 0;
    if (!servicios->PonerImagenFantasma(*ruta, ancho, alto) || ancho <= 0) return;
    DatosFantasma.MaxDireccion = static_cast<int16_t>(((alto / 2) / ancho - 1) / 2);
}
