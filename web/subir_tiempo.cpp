/*
 * Uploads the local driver's lap time for a circuit, or deletes it, working on the profile and
 * circuit that TSubidaTiempo points to. SubirTiempo takes the times from the ghost files, lets the
 * user confirm in the dialog, sends the query and then acts on the marks in the reply: orders, a
 * refused password, a circuit record, a notice, a link and requests for ghost files. BorrarTiempo
 * clears the stored times, removes the ghost files and tells the service only when the driver is
 * registered. Both change the profile in place and reach the rest of the program through hooks,
 * which are tested before use because they may be unset.
 */
#include "web/subir_tiempo.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/vueltas/fichero_fantasma.h"
#include "engine/comun/avisos.h"
#include "engine/comun/campos_texto.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/comun/textos.h"
#include "platform/core/datetime.h"
#include "platform/core/digest.h"
#include "web/cabecera_web.h"
#include "web/gramatica_web.h"
#include "web/textos_web.h"

namespace {

// The engine's notices (a tampered ghost file's question) through the web hooks.
class AvisosSubida : public TAvisos {
public:
    explicit AvisosSubida(const TServiciosWeb& s) : s_(s) {}
    int MostrarMensaje(const std::string& t, const std::string& b1, const std::string& b2,
                       const std::string& b3) override {
        return s_.Mensaje ? s_.Mensaje(t, b1, b2, b3) : 3;
    }

private:
    // Held by reference, so the services must outlive this object; SubirTiempo passes those of its
    // own hooks argument, which do.
    const TServiciosWeb& s_;
};

// Changes only a to z. Other bytes, accented letters included, stay as they are, so LeerFantasma
// still tells an accented capital from its small letter.
std::string Mayusculas(std::string t) {
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return t;
}

std::string Fecha(double f) {
    int y = 0, m = 0, d = 0;
    rtl::DecodeDate(f, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d, m, y);
    return buf;
}

bool TiempoValido(double t) { return t < LimiteTiempoValido; }

// The largest time of the lap-time code: a week time that does not count.
double TiempoMaximoCodigo() { return DecodificarTiempo(CodificarTiempo(SinTiempo)); }

// A ghost can exist without being valid: the file is there but could not be read, or it belongs to
// another driver, circuit or circuit checksum.
struct Fantasma {
    bool existe = false;
    bool valido = false;
    TDatosFantasma datos;
};

// Driver ANA on circuit JEREZ with the suffix "-SEMANA" gives the file ANA-JEREZ-SEMANA plus the
// extension, in the circuit's own folder. An empty suffix names the best lap.
std::string RutaFantasma(const TSubidaTiempo& s, const std::string& sufijo) {
    return std::string(CarpetaFantasmas) + "/" + s.Circuito->Id + "/" + s.Perfil->Piloto + "-" + s.Circuito->Id +
           sufijo + ExtensionFantasma;
}

Fantasma LeerFantasma(const TSubidaTiempo& s, const std::string& sufijo, TAvisos& avisos) {
    Fantasma f;
    std::string fichero = s.Perfil->Piloto + "-" + s.Circuito->Id + sufijo + ExtensionFantasma;
    // The name is built from the driver's name, so it is checked first; one that is not a bare
    // file name counts as absent without looking on the disk.
    f.existe = plat::IsBareName(fichero) && s.Base.FileExists(RutaFantasma(s, sufijo));
    if (!f.existe) return f;
    bool leido = LeerVueltaFantasma(s.Circuito->Id, fichero, f.datos, &avisos, s.Base);
    // Names are compared without regard to case, but the circuit's checksum must match exactly, so
    // a lap recorded against a different checksum is rejected.
    f.valido = leido && Mayusculas(f.datos.Piloto) == Mayusculas(s.Perfil->Piloto) &&
               Mayusculas(f.datos.Circuito) == Mayusculas(s.Circuito->Id) &&
               f.datos.VerificacionCircuito == s.Circuito->Verificacion;
    return f;
}

// The year compared is the one that belongs to the week, not the calendar year. Two days of one
// week on either side of New Year match, while week 10 of two different years does not.
bool MismaSemana(double a, double b) {
    int ya = 0, yb = 0;
    int wa = rtl::WeekOfTheYear(a, ya);
    int wb = rtl::WeekOfTheYear(b, yb);
    return wa == wb && ya == yb;
}

// Buttons come back on every way out, exceptions included.
struct BotonesDeVuelta {
    TGanchosSubida& g;
    bool activo = false;
    // The destructor gives the buttons back only after this has run, so an unused guard changes
    // nothing.
    void Quitar() {
        if (g.Botones) g.Botones(false);
        activo = true;
    }
    ~BotonesDeVuelta() {
        if (activo && g.Botones) g.Botones(true);
    }
};

// A notice with just the middle button: there is nothing to choose, and the callers here ignore
// the value.
int Aceptar(const TServiciosWeb& s, const std::string& texto) {
    return s.Mensaje ? s.Mensaje(texto, "", TextosWeb().b1, "") : 2;
}

// The first condition that fails is the one shown, so the user gets a single notice. Uploading
// passes true for incluirSulka and deleting passes false, so the event does not hold back a
// deletion.
bool Precondiciones(const TSubidaTiempo& s, const TServiciosWeb& sv, bool incluirSulka) {
    const TTextosWeb& tx = TextosWeb();
    std::string texto;
    if (s.Perfil->IDCoche == 0) texto = tx.m147;
    else if (s.Perfil->Piloto.empty()) texto = tx.m37;
    else if (s.Circuito->Id.empty()) texto = tx.m38;
    else if (incluirSulka && s.ModoJuego == 2 && s.EventoSulka) texto = tx.m313;
    else return true;
    Aceptar(sv, texto);
    return false;
}

// The record part "{[sign]m:s:ms#holder}": the circuit record when the name
// is not empty and the time above zero; the record is written in any case.
void LeerRecord(const std::string& respuesta, TCircuitoSubida& c, TGanchosSubida& g) {
    // "{+1:23:456#ANA}" is read as 1 minute, 23 seconds and 456 milliseconds, held by ANA; the
    // sign is dropped.
    std::string r = EntreMarcas(respuesta, "{", "}");
    if (!r.empty() && (r[0] == '-' || r[0] == '+')) r.erase(0, 1);
    size_t p1 = r.find(':');
    // Each search runs only if the one before it succeeded, so testing p3 alone shows that all
    // three separators are present and in order.
    size_t p2 = p1 == std::string::npos ? p1 : r.find(':', p1 + 1);
    size_t p3 = p2 == std::string::npos ? p2 : r.find('#', p2 + 1);
    if (p3 == std::string::npos) return;
    // Accepts digits only, four at most, so the sum cannot overflow. The last part is a plain
    // count of milliseconds: "5" means 5 ms, not 500.
    auto numero = [](const std::string& t, int maximo, int& n) {
        if (t.empty() || t.size() > 4) return false;
        n = 0;
        for (char ch : t) {
            if (ch < '0' || ch > '9') return false;
            n = n * 10 + (ch - '0');
        }
        return n <= maximo;
    };
    int m = 0, sg = 0, ms = 0;
    if (!numero(r.substr(0, p1), 59, m) || !numero(r.substr(p1 + 1, p2 - p1 - 1), 59, sg) ||
        !numero(r.substr(p2 + 1, p3 - p2 - 1), 999, ms))
        return;
    std::string titular = RecortarWeb(r.substr(p3 + 1));
    // A holder that would break its line of the circuit's information file
    // is no record either.
    if (titular.find_first_of("\r\n") != std::string::npos) return;
    double tiempo = rtl::EncodeTime(0, m, sg, ms);
    // Times are fractions of a day, where 1 ms is about 1.16e-8. The limit of 6e-9 is about half a
    // millisecond, so 0:00:000 fails and any whole millisecond above it passes, without an exact
    // comparison of doubles.
    if (!titular.empty() && tiempo > 6e-9) {
        c.RecordTiempo = tiempo;
        c.RecordAutor = titular;
    }
    if (g.GrabarVueltaRapida) g.GrabarVueltaRapida(c);
}

// A reply shown to the user never carries the credential back, and a huge
// one is shown only in part.
std::string SinDigesto(std::string texto, const std::string& digesto) {
    constexpr size_t Maximo = 1000;
    if (texto.size() > Maximo) texto = texto.substr(0, Maximo) + "...";
    if (!digesto.empty()) texto = ReemplazarTodo(digesto, "********", texto);
    return texto;
}

}  // namespace

// Publishing the whole set-up takes precedence over publishing the traction alone. In the second
// case the first three five-character fields are masked and the four characters from position 15
// are kept: "050% 060% 070% 080%" becomes "---% ---% ---% 080%". A text of 15 characters or fewer
// leaves the fourth field empty.
std::string SetUpPublicado(const std::string& setUp, bool setUps, bool traccion) {
    if (setUps) return setUp;
    if (traccion) return "---% ---% ---% " + (setUp.size() > 15 ? setUp.substr(15, 4) : std::string());
    return "---% ---% ---% ---%";
}

TParesWeb ConsultaSubirTiempo(const TSubidaTiempo& s, const std::string& digesto, const std::string& versionMejor,
                              const std::string& versionSemana) {
    const TPerfilSubida& p = *s.Perfil;
    const TCircuitoSubida& c = *s.Circuito;
    // Decides both Tie and Se, so a week that does not count sends "0" for the time and for the
    // week number together.
    bool semana = TiempoValido(p.TiempoSemana);
    int anioIso = 0;
    std::string numeroSemana = semana ? std::to_string(rtl::WeekOfTheYear(p.FechaSemana, anioIso)) : "0";
    return {
        {"Jug", p.Piloto},
        {"Con", digesto},
        {"IdC", c.Id},
        {"NCi", c.Nombre},
        {"CRC", c.Verificacion},
        {"Rec", TiempoAMilisegundos(p.MejorTiempo)},
        {"VJ", std::to_string(p.VecesJugadas)},
        {"VG", std::to_string(p.VecesGanadas)},
        {"VD", std::to_string(p.VueltasDadas)},
        {"VP", std::to_string(p.VecesPole)},
        {"Ver", "112"},
        {"PC", std::to_string(p.PuntuacionCircuito)},
        {"SUp", SetUpPublicado(p.SetUpMejor, p.PublicarSetUps, p.PublicarTraccion)},
        {"SU2", SetUpPublicado(p.SetUpSemana, p.PublicarSetUps, p.PublicarTraccion)},
        {"Lng", s.CodigoIdioma},
        {"SVer", "C"},
        {"Tie", semana ? TiempoAMilisegundos(p.TiempoSemana) : "0"},
        {"Se", numeroSemana},
        {"TC", c.Tipo},
        {"AC", c.Autor},
        {"VC", c.Version},
        {"Pa", p.Pais},
        {"Es", p.Escuderia},
        {"VF", versionMejor},
        {"VFS", versionSemana},
    };
}

// Returns false when the file cannot be read, without sending anything. Otherwise it waits for the
// transfer to end and returns whether the request went well; the text of the reply is not
// examined.
bool SubirFantasma(TClienteWeb& cliente, const plat::BaseFolder& base, const std::string& local,
                   const std::string& remota) {
    std::string contenido;
    if (!base.ReadFile(local, contenido)) return false;
    // Only the part after the last slash is sent as the file name. Without a slash, npos + 1 wraps
    // to 0 and the whole text is kept.
    plat::HttpFormPart vuelta{"vuelta", std::move(contenido), true, local.substr(local.find_last_of('/') + 1), "file"};
    plat::HttpFormPart ruta{"ruta", remota, false, {}, {}};
    if (cliente.ProcesarMensajes) cliente.ProcesarMensajes();
    plat::HttpRequest r = cliente.Construir(TPeticionWeb::SubirFantasma, {}, {});
    r.form = {std::move(vuelta), std::move(ruta)};
    auto trabajo = cliente.Lanzar(std::move(r));
    // The job runs while this thread keeps the windows alive, so handlers can run during the wait;
    // SubirTiempo has the buttons disabled for that time.
    while (!trabajo->Done()) {
        if (cliente.ProcesarMensajes) cliente.ProcesarMensajes();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (cliente.ProcesarMensajes) cliente.ProcesarMensajes();
    return trabajo->Result().ok;
}

// The order matters: times are refreshed from the ghosts before the dialog shows them, and the
// profile takes the dialog's choices before the query is built from it. The refreshed times stay
// in the profile even if the user then cancels.
TFinSubida SubirTiempo(TSubidaTiempo& s, TGanchosSubida& g, TClienteWeb& cliente) {
    const TTextosWeb& tx = TextosWeb();
    const TServiciosWeb& sv = g.Servicios;
    TPerfilSubida& p = *s.Perfil;
    TCircuitoSubida& c = *s.Circuito;
    if (!Precondiciones(s, sv, true)) return TFinSubida::Precondicion;

    AvisosSubida avisos(sv);
    Fantasma mejor = LeerFantasma(s, "", avisos);
    // A missing file, an unreadable one and a lap that is not this driver's on this circuit all
    // end here, before the profile is changed.
    if (!mejor.valido) {
        Aceptar(sv, tx.m148);
        return TFinSubida::SinFantasma;
    }
    // The recorded lap replaces the profile's time, so the time sent is that of the ghost the
    // service may ask for.
    p.MejorTiempo = mejor.datos.Tiempo;
    Fantasma semana = LeerFantasma(s, "-SEMANA", avisos);
    // The week counts only in this ISO week of this ISO year.
    if (semana.valido && MismaSemana(semana.datos.Fecha, s.FechaHoy)) {
        p.TiempoSemana = semana.datos.Tiempo;
        p.FechaSemana = semana.datos.Fecha;
    } else {
        // The week is reset rather than left alone, so that a time from an earlier week is neither
        // shown nor sent as this week's.
        p.FechaSemana = 0;
        p.TiempoSemana = TiempoMaximoCodigo();
    }

    // Only an offer: whatever the answer, the upload goes on to the dialog, where a password can
    // still be typed.
    if (!p.RegistradoWEB || p.Contrasenya.empty()) {
        int r = sv.Mensaje ? sv.Mensaje(tx.m170a + " " + p.Piloto + " " + tx.m170b, tx.m172, "", tx.m171) : 1;
        if (r == 3 && g.AbrirRegistro) {
            TParesWeb q = {{"Lng", s.CodigoIdioma}, {"jugador", p.Piloto}, {"pais", p.Pais},
                           {"equipo", p.Escuderia}, {"publi", "n"}};
            g.AbrirRegistro(LeerSitioWeb(sv).Sitio + "registro.php?" + ConsultaWeb(q));
        }
    }

    // Declared outside the try, so the buttons come back only after the catch block has hidden the
    // wait notice.
    BotonesDeVuelta botones{g};
    botones.Quitar();
    try {
        TDialogoSubida d;
        d.Piloto = p.Piloto;
        d.Circuito = c.Nombre;
        d.Tiempo = FormatoTiempoVuelta(p.MejorTiempo);
        d.Fecha = Fecha(p.FechaMejor);
        bool semanaValida = TiempoValido(p.TiempoSemana);
        d.TiempoSemana = semanaValida ? FormatoTiempoVuelta(p.TiempoSemana) : "-:--:---";
        d.FechaSemana = semanaValida ? Fecha(p.FechaSemana) : "--/--/----";
        d.Clave = p.Contrasenya;
        d.Recordar = !p.Contrasenya.empty();
        d.SubirSetUps = p.PublicarSetUps;
        d.SubirTraccion = p.PublicarTraccion;
        d.Puntuacion = p.PuntuacionCircuito;
        if (g.Dialogo) g.Dialogo(d);
        if (!d.Aceptado) return TFinSubida::Cancelada;

        // Set before anything is sent, so the choices made in the dialog stay marked as changed
        // even if the service does not answer.
        p.CambiosWeb = true;
        if (sv.MostrarEspera) sv.MostrarEspera(tx.m65);
        p.PuntuacionCircuito = d.Puntuacion;
        // The profile keeps an MD5 digest, not the typed password. A field left untouched still
        // holds that digest and is used as it is; hashing it again would give a different value.
        std::string digesto = d.ClaveTecleada ? plat::Md5Hex(d.Clave) : p.Contrasenya;
        // Not remembering empties only the profile's copy; digesto still serves this upload.
        p.Contrasenya = d.Recordar ? digesto : std::string();
        p.PublicarSetUps = d.SubirSetUps;
        p.PublicarTraccion = d.SubirTraccion;

        std::string direccion;
        if (!s.SubirTiemposA.empty()) {
            direccion = s.SubirTiemposA;
            // The wait notice is taken down while the user reads the message and is put back for
            // the request itself.
            if (sv.OcultarEspera) sv.OcultarEspera();
            Aceptar(sv, "ATENCI\xD3N\r\rLOS TIEMPOS NO SE VAN A SUBIR A LA WEB OFICIAL\r\r" + LeerSitioWeb(sv).HostOficial +
                            "\r\rSE VAN A SUBIR A UNA WEB SECUNDARIA DE ALG\xDAN CAMPEONATO");
            if (sv.MostrarEspera) sv.MostrarEspera(tx.m65);
        }
        std::string versionSemana = semana.existe ? RecortarWeb(semana.datos.VersionPrograma) : std::string();
        TParesWeb consulta = ConsultaSubirTiempo(s, digesto, RecortarWeb(mejor.datos.VersionPrograma), versionSemana);
        std::string respuesta = cliente.Pedir(TPeticionWeb::SubirTiempo, consulta, direccion);
        if (sv.OcultarEspera) sv.OcultarEspera();
        if (respuesta.empty()) {
            Aceptar(sv, TextoSinRespuesta());
            return TFinSubida::SinRespuesta;
        }
        if (cliente.ProcesarMensajes) cliente.ProcesarMensajes();
        if (auto cabecera = CabeceraWeb(respuesta)) ProcesarCabeceraWeb(*cabecera, true, sv);
        respuesta = CortarEnFin(respuesta);
        bool pideFantasma = respuesta.find(MarcaWeb::FantasmaPedido) != std::string::npos;
        if (g.EjecutarOrdenes) g.EjecutarOrdenes(respuesta);
        // The check follows the orders directly, so once the program is closing, the reply changes
        // nothing in the profile and no notice is shown.
        if (g.Cerrando && g.Cerrando()) return TFinSubida::Error;

        // A refused password is forgotten, so the next upload offers registration again. Any other
        // reply marks the driver as registered, which is what later lets BorrarTiempo contact the
        // service.
        if (respuesta.find(MarcaWeb::ClaveRechazada) != std::string::npos) {
            p.Contrasenya.clear();
        } else {
            p.RegistradoWEB = true;
            p.SubidoAInternet = true;
        }
        if (respuesta.find('{') != std::string::npos) LeerRecord(respuesta, c, g);

        auto aviso = AvisoWeb(respuesta);
        // A reply without a notice counts as not updated and its text is shown. A record it
        // carried has already been taken by LeerRecord.
        if (!aviso) {
            Aceptar(sv, tx.m40 + "\rERROR:\r" + SinDigesto(respuesta, digesto));
            return TFinSubida::NoActualizada;
        }
        if (g.ColorearBotones) g.ColorearBotones();

        std::string enlace = EnlaceWeb(respuesta);
        // Only http(s) links are offered; anything else is no link at all.
        if (!enlace.empty() && EnlaceAbrible(enlace)) {
            // A reply with a usable link ends here whatever the answer: no ghosts are sent and no
            // signature is requested. Answer 1 opens the link and closes the program.
            int r = sv.Mensaje ? sv.Mensaje(*aviso, tx.b3, "", tx.b4) : 3;
            if (r == 1) {
                if (sv.MostrarEspera) sv.MostrarEspera(tx.m144);
                if (sv.AbrirEnlace) sv.AbrirEnlace(enlace);
                if (sv.CerrarPrograma) sv.CerrarPrograma();
                return TFinSubida::Descarga;
            }
            return TFinSubida::Subida;
        }

        // Ghosts are sent only when no other address is set for the times.
        if (s.SubirTiemposA.empty()) {
            const std::string& id = c.Id;
            const std::string nombre = p.Piloto + "-" + id + ".zip";
            if (pideFantasma) SubirFantasma(cliente, s.Base, RutaFantasma(s, ""), "../vueltas/" + nombre);
            std::string copia = respuesta;
            size_t m;
            // One reply may ask for several week folders. Each pass drops the text up to and
            // including the mark, so the next search moves on, even after a name is skipped. If
            // "S12#" follows the mark the folder is S12; with no '#' the whole rest is taken as
            // the name.
            while ((m = copia.find(MarcaWeb::CarpetaSemana)) != std::string::npos) {
                copia = RecortarWeb(std::string_view(copia).substr(m + MarcaWeb::CarpetaSemana.size()));
                std::string carpeta = copia.substr(0, copia.find('#'));
                // The folder is the service's, but it never climbs out of its ghost store.
                if (!plat::IsBareName(carpeta)) continue;
                SubirFantasma(cliente, s.Base, RutaFantasma(s, "-SEMANA"), "../vueltas/" + carpeta + "/" + nombre);
            }
        }
        cliente.Disparar(TPeticionWeb::GenerarFirma, {{"Jugador", p.Piloto}});
        Aceptar(sv, *aviso);
        return TFinSubida::Subida;
    } catch (...) {
        // Anything raised after the dialog ends the upload quietly.
        if (sv.OcultarEspera) sv.OcultarEspera();
        // Changes already made to the profile are kept; nothing is rolled back.
        return TFinSubida::Error;
    }
}

TFinBorrado BorrarTiempo(TSubidaTiempo& s, TGanchosSubida& g, TClienteWeb& cliente) {
    const TTextosWeb& tx = TextosWeb();
    const TServiciosWeb& sv = g.Servicios;
    TPerfilSubida& p = *s.Perfil;
    if (!Precondiciones(s, sv, false)) return TFinBorrado::Precondicion;
    if (g.ColorearBotones) g.ColorearBotones();
    // Goes by the profile's time, not by the ghost file, and with no valid time it ends before
    // asking.
    if (!TiempoValido(p.MejorTiempo)) {
        Aceptar(sv, tx.m39 + s.Circuito->Nombre);
        return TFinBorrado::SinTiempo;
    }
    std::string pregunta = tx.m41a + p.Piloto + "\r" + tx.m41b + s.Circuito->Nombre + "\r" + tx.m41c +
                           FormatoTiempoVuelta(p.MejorTiempo) + "\r\r" + tx.m41d;
    // Only answer 3 cancels; with no message hook there is no question and the deletion goes on.
    if (sv.Mensaje && sv.Mensaje(pregunta, tx.b3, "", tx.b4) == 3) return TFinBorrado::Cancelado;
    // The three times are cleared together, to match the three ghost files removed below.
    p.MejorTiempo = p.TiempoSemana = p.TiempoHoy = SinTiempo;
    for (const char* sufijo : {"", "-HOY", "-SEMANA"}) {
        std::string fichero = p.Piloto + "-" + s.Circuito->Id + sufijo + ExtensionFantasma;
        // A name that yields no path is skipped, and the loop goes on to the next suffix.
        if (auto ruta = s.Base.PathForBareName(std::string(CarpetaFantasmas) + "/" + s.Circuito->Id, fichero)) {
            std::error_code ec;
            // The overload with an error code does not throw for a file that is missing or cannot
            // be removed, so the other suffixes are still tried.
            std::filesystem::remove(*ruta, ec);
        }
    }
    // Called after the removals, so that what it loads agrees with the files left on the disk.
    if (g.CargarVueltasFantasma) g.CargarVueltasFantasma();
    if (p.RegistradoWEB) {
        if (sv.MostrarEspera) sv.MostrarEspera(tx.m143);
        // No reply is looked at: the local deletion stands whatever the service does with the
        // request.
        cliente.Disparar(TPeticionWeb::BorrarTiempo, {{"NoBloquear", "S"},
                                                      {"Jugador", p.Piloto},
                                                      {"Con", p.Contrasenya},
                                                      {"Circuito", s.Circuito->Id},
                                                      {"Lng", s.CodigoIdioma}});
        if (sv.OcultarEspera) sv.OcultarEspera();
    }
    Aceptar(sv, tx.m42);
    return TFinBorrado::Borrado;
}
