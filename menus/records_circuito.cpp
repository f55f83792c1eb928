// The per-circuit section of a player's profile: reading it against the
// current circuit and the player's own ghost laps, and writing it back.
#include "menus/records_circuito.h"

#include <algorithm>
#include <functional>
#include <cctype>

#include "engine/circuito/circuito.h"
#include "engine/coche/coche.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "menus/perfil.h"
#include "menus/perfil_fichero.h"
#include "menus/textos_menus.h"
#include "platform/core/digest.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"

namespace {

// Must match the prefix that SumarRecordsCircuitos searches for, or the totals would miss the
// sections written here.
std::string Seccion(const std::string& circuito) { return "Perfil Circuito " + circuito; }

std::string Mayusculas(std::string s) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which accented letters can have as plain char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Removes spaces at both ends, but not tabs or line breaks. A text of nothing but spaces returns
// early, before the length is worked out from a position that does not exist.
std::string Recortar(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// At least four digits, a leading minus when negative ("0000").
std::string Cuatro(int64_t n) {
    // 7 gives "0007", -7 gives "-0007" and 12345 stays whole. The sign is added after the padding,
    // so it does not use up a digit.
    std::string d = std::to_string(n < 0 ? -n : n);
    if (d.size() < 4) d.insert(0, 4 - d.size(), '0');
    return n < 0 ? "-" + d : d;
}

// The tyre keys of a compound: soft, hard, wet; none for any other value.
const char* const* ClavesDesgaste(int ruedas) {
    // The column is the index in Desgaste, so reading and writing must share this table.
    static const char* const kClaves[3][4] = {{"SetUpBDI", "SetUpBDD", "SetUpBTI", "SetUpBTD"},
                                              {"SetUpDDI", "SetUpDDD", "SetUpDTI", "SetUpDTD"},
                                              {"SetUpADI", "SetUpADD", "SetUpATI", "SetUpATD"}};
    // Callers must test for null before indexing.
    return ruedas >= 0 && ruedas <= 2 ? kClaves[ruedas] : nullptr;
}

// The ghost's tyre wear: three digits a tyre at the start of its carried
// values, shown "aaa% bbb% ccc% ddd%".
std::string TextoDesgaste(const TDatosFantasma& f) {
    std::string t;
    for (size_t i = 0; i < 4; ++i) {
        if (i) t += ' ';
        // Tyre i needs 3 * i + 3 characters: "012034056078" gives "012% 034% 056% 078%", and with
        // just nine characters the fourth tyre shows "000%".
        t += (f.Reservado.size() >= 3 * i + 3 ? f.Reservado.substr(3 * i, 3) : std::string("000")) + "%";
    }
    return t;
}

// A ghost of the player on this circuit: read, and naming both.
bool FantasmaPropio(const TCoche& c, const std::string& carpeta, const std::string& fichero, TDatosFantasma& f,
                    const ContextoMenus& ctx) {
    // The warning callback is handed over only when the context may warn; otherwise a failed read
    // is silent.
    if (!LeerVueltaFantasma(carpeta, fichero, f, ctx.PuedeAvisar() ? ctx.Avisos : nullptr, ctx.Carpeta()))
        return false;
    // The file name alone does not prove ownership, so the pilot and circuit stored inside must
    // match too, ignoring case and the spaces around the stored names.
    return Mayusculas(Recortar(f.Piloto)) == Mayusculas(c.Nombre) &&
           Mayusculas(Recortar(f.Circuito)) == Mayusculas(carpeta);
}

void SinRecord(RecordVuelta& r, double hoy) { r = RecordVuelta{SinTiempo, "", hoy, ""}; }
void DeFantasma(RecordVuelta& r, const TDatosFantasma& f) {
    r = RecordVuelta{f.Tiempo, TextoDesgaste(f), f.Fecha, Recortar(f.VersionPrograma)};
}

// Times at or above the limit mean no lap. LeerTiempos uses the limit itself as its default, so a
// missing time is not valid.
bool Valido(double t) { return t < LimiteTiempoValido; }

// The imposed value of a locked set-up, when the host imposes one.
bool Impuesto(const SetUpsSesion& s, int valor) { return s.Bloqueados && valor <= 200; }

// Takes each value from the host when it is imposed and from the player's section otherwise, with
// a default for a missing key. LeerTiempos depends on the SetUpRuedas chosen here, and Limitar
// trims the result afterwards.
void LeerSetUp(const plat::IniFile& ini, const std::string& sec, TCoche& c, const SetUpsSesion& s) {
    auto leer = [&](const char* clave, int def) { return static_cast<int16_t>(ini.ReadInteger(sec, clave, def)); };
    // An imposed 1 turns it on; any other imposed value turns it off.
    c.SetUpKers = Impuesto(s, s.Kers) ? s.Kers == 1 : ini.ReadBool(sec, "SetUpKers", false);
    c.SetUpValorKers = leer("SetUpValorKers", s.MaxKers);
    c.SetUpRelacion = Impuesto(s, s.Relacion) ? static_cast<int16_t>(s.Relacion) : leer("SetUpRelacion", 50);
    // The car holds steering, traction and ABS on a scale reversed from the host's: an imposed 1
    // becomes 64 and an imposed 64 becomes 1. Values from the profile are already on the car's
    // scale and are not reversed.
    c.SetUpDireccion = Impuesto(s, s.Direccion) ? static_cast<int16_t>(65 - s.Direccion) : leer("SetUpDireccion", 32);
    c.SetUpTraccion = Impuesto(s, s.Traccion) ? static_cast<int16_t>(65 - s.Traccion) : leer("SetUpTraccion", 1);
    c.TraccionMaxima = c.SetUpTraccion == 1;
    c.SetUpABS = Impuesto(s, s.ABS) ? static_cast<int16_t>(65 - s.ABS) : leer("SetUpABS", 1);
    c.SetUpRuedas = Impuesto(s, s.Ruedas) ? static_cast<int16_t>(s.Ruedas) : leer("SetUpRuedas", 0);
    c.SetUpGasolinaQ = leer("SetUpGasolinaQ", 10);
    c.SetUpGasolinaR = leer("SetUpGasolinaR", 60);
    // Locked fuel is a ceiling and not a replacement: with a host value of 50, the player's 80
    // drops to 50 but 30 stays 30.
    if (s.Bloqueados) {
        c.SetUpGasolinaQ = static_cast<int16_t>(std::min<int>(c.SetUpGasolinaQ, s.Gasolina));
        c.SetUpGasolinaR = static_cast<int16_t>(std::min<int>(c.SetUpGasolinaR, s.Gasolina));
    }
}

// Must follow LeerSetUp, because the wear keys are picked by the car's current compound.
void LeerTiempos(const plat::IniFile& ini, const std::string& sec, TCoche& c) {
    TPerfilCircuito& p = c.Perfil.Circuito;
    c.SetUpConsumo = ini.ReadFloat(sec, "SetUpConsumo", 0);
    p.TiempoLineaMeta = ini.ReadFloat(sec, "TiempoLineaMeta", LimiteTiempoValido);
    for (int i = 0; i < 3; ++i) {
        // Keys are numbered from 1 while the arrays start at 0, so "TiempoParcial1" fills index 0.
        // GrabarRecordsCircuito uses the same shift.
        p.TiempoParcial[i] = ini.ReadFloat(sec, "TiempoParcial" + std::to_string(i + 1), LimiteTiempoValido);
        p.VelocidadParcial[i] = ini.ReadFloat(sec, "VelocidadParcial" + std::to_string(i + 1), 0);
    }
    p.VelocidadLineaMeta = ini.ReadFloat(sec, "VelocidadLineaMeta", 0);
    p.FicheroSetUp = ini.ReadString(sec, "FicheroSetUp", "");
    p.ComentarioSetUp = ini.ReadString(sec, "ComentarioSetUp", "");
    if (const char* const* claves = ClavesDesgaste(c.SetUpRuedas))
        for (int i = 0; i < 4; ++i) p.Desgaste[i] = ini.ReadFloat(sec, claves[i], 0);
    p.PuntuacionCircuito = static_cast<int16_t>(ini.ReadInteger(sec, "PuntuacionCircuito", 0));
}

template <class T>
T Acotar(T v, int lo, int hi) {
    // Works in int and converts back to the field's type. The upper bound is applied last, so it
    // wins if the bounds cross.
    return static_cast<T>(std::min<int>(std::max<int>(v, lo), hi));
}

// Brings stored and imposed values alike into the session's ranges, so it has to run after
// LeerSetUp. The tyre compound has no range here.
void Limitar(TCoche& c, const SetUpsSesion& s) {
    c.SetUpValorKers = Acotar(c.SetUpValorKers, 0, s.MaxKers);
    c.SetUpRelacion = Acotar(c.SetUpRelacion, s.MinRelacion, s.MaxRelacion);
    c.SetUpTraccion = Acotar(c.SetUpTraccion, s.MinAjuste, s.MaxAjuste);
    c.SetUpDireccion = Acotar(c.SetUpDireccion, s.MinAjuste, s.MaxAjuste);
    c.SetUpABS = Acotar(c.SetUpABS, s.MinAjuste, s.MaxAjuste);
    c.SetUpGasolinaQ = Acotar(c.SetUpGasolinaQ, s.MinGasolina, s.MaxGasolina);
    c.SetUpGasolinaR = Acotar(c.SetUpGasolinaR, s.MinGasolina, s.MaxGasolina);
}

// Clears what CRC2 covers, leaving times and set-up alone. The zero lap count also makes
// CargarRecordsCircuito skip its CRC2 test.
void PonerContadoresACero(TPerfilCircuito& p) {
    p.VecesPole = p.VecesJugadas = p.VecesGanadas = 0;
    p.VueltasDadas = 0;
}

// Circuit records belong to a named human on this machine. The callers return true for anyone
// else, as having nothing to do is not a failure.
bool SinRecords(const TCoche& c) { return c.Nombre.empty() || !c.Local || c.Bot; }

}  // namespace

// The text behind CRC2: 2 poles, 15 races, 1 win, 340 laps and "AB12" give "0002001500010340AB12".
// A change in the order or padding would make every stored CRC2 for a driven circuit mismatch, and
// loading would then reset its counters.
std::string TextoCRC2(int poles, int jugadas, int ganadas, int64_t vueltas, const std::string& verificacion) {
    return Cuatro(poles) + Cuatro(jugadas) + Cuatro(ganadas) + Cuatro(vueltas) + Recortar(verificacion);
}

// Including the circuit's own check value ties the counters to that state of the circuit: once the
// circuit changes, the stored sum no longer matches.
std::string CalcularCRC2(int poles, int jugadas, int ganadas, int64_t vueltas, const std::string& verificacion) {
    return plat::Md5Hex(TextoCRC2(poles, jugadas, ganadas, vueltas, verificacion));
}

// Loads the section, then lets the ghost files decide the record laps, then checks the counters,
// and last updates the circuit's record. The steps build on each other: a reset rewrites the
// section from the fields already read. Returns false when the profile cannot be read or a save
// fails.
bool CargarRecordsCircuito(TCoche& c, const ContextoMenus& ctx, const EntornoRecords& e) {
    if (SinRecords(c) || ctx.GrabandoIA) return true;
    const std::string ruta = RutaPerfil(c, ctx);
    TPerfilCircuito& p = c.Perfil.Circuito;
    // Set before the early returns, because the saving functions take their section name from this
    // field.
    p.Circuito = e.Circuito ? e.Circuito->Directorio : "";
    if (ruta.empty() || p.Circuito.empty()) return true;
    const auto fichero = ctx.Carpeta().Find(ruta);
    std::string bytes;
    // The bytes are not used afterwards; this read tells an unreadable profile, which is an error,
    // from a missing one, which loads as defaults.
    if (fichero && !plat::ReadWholeFile(*fichero, bytes)) {
        ctx.Avisar(TextosMenus().ErrorLeyendoPerfil, TextosMenus().Aceptar);
        return false;
    }
    const std::string sec = Seccion(p.Circuito);
    const std::string verificacion = e.Circuito->CRC;
    const plat::IniFile ini(fichero ? *fichero : ctx.Carpeta().PathFor(ruta));
    // The whole section is read first, so that a reset below rewrites this
    // circuit's values and never those of the circuit read before.
    p.VecesPole = static_cast<int16_t>(ini.ReadInteger(sec, "VecesPole", 0));
    p.VecesJugadas = static_cast<int16_t>(ini.ReadInteger(sec, "VecesJugadas", 0));
    p.VecesGanadas = static_cast<int16_t>(ini.ReadInteger(sec, "VecesGanadas", 0));
    p.VueltasDadas = ini.ReadInteger(sec, "VueltasDadas", 0);
    LeerSetUp(ini, sec, c, e.SetUps);
    LeerTiempos(ini, sec, c);
    Limitar(c, e.SetUps);

    // For a player "Piloto" on "Oval" the ghosts are "Piloto-Oval.zip", "Piloto-Oval-HOY.zip" and
    // "Piloto-Oval-SEMANA.zip".
    const std::string base = c.Nombre + "-" + p.Circuito;
    bool ok = true;
    // On the race page the resets and saves below still happen, but without their messages.
    const bool avisosVisibles = !ctx.PaginaCarrera;

    TDatosFantasma f;
    if (FantasmaPropio(c, p.Circuito, base + ".zip", f, ctx)) {
        // The ghost carries the circuit's check value from when the lap was driven; equality means
        // the lap still counts.
        if (f.VerificacionCircuito == verificacion) {
            DeFantasma(p.RecordMejor, f);
            p.SubidoAInternet = ini.ReadBool(sec, "SubidoAInternet", true);
        } else {
            // The circuit changed since the lap was driven: its times no longer count.
            p.RecordMejor.Tiempo = p.RecordHoy.Tiempo = p.RecordSemana.Tiempo = SinTiempo;
            if (Valido(f.Tiempo)) {
                // All three ghosts are deleted before the loop below looks for those of the day
                // and the week.
                for (const char* sufijo : {".zip", "-HOY.zip", "-SEMANA.zip"})
                    ctx.Carpeta().DeleteFile(std::string(CarpetaFantasmas) + "/" + p.Circuito + "/" + base + sufijo);
                // Cleared before the save further down, so the zeros are what gets stored. It also
                // prevents a second reset and message from the CRC2 test.
                PonerContadoresACero(p);
                if (e.CargarVueltasFantasma) e.CargarVueltasFantasma(p.Circuito);
                if (avisosVisibles)
                    ctx.Avisar(TextosMenus().CircuitoCambiado + "\r" + TextosMenus().SeBorraTiempo,
                               TextosMenus().Aceptar);
            }
            ok = GrabarRecordsCircuito(c, ctx, e) && ok;
        }
    } else {
        SinRecord(p.RecordMejor, e.FechaHoy);
        p.SubidoAInternet = true;
    }
    // Both shorter records follow the same rule: the player's own ghost fills them, and without
    // one they become empty with today's date.
    const std::pair<const char*, RecordVuelta*> otros[] = {{"-HOY.zip", &p.RecordHoy}, {"-SEMANA.zip", &p.RecordSemana}};
    for (const auto& [sufijo, record] : otros) {
        TDatosFantasma g;
        if (FantasmaPropio(c, p.Circuito, base + sufijo, g, ctx))
            DeFantasma(*record, g);
        else
            SinRecord(*record, e.FechaHoy);
    }

    // A circuit with no laps yet may have no CRC2, so an empty one must not count as a mismatch
    // there.
    if (p.VueltasDadas > 0 &&
        ini.ReadString(sec, "CRC2", "") !=
            CalcularCRC2(p.VecesPole, p.VecesJugadas, p.VecesGanadas, p.VueltasDadas, verificacion)) {
        PonerContadoresACero(p);
        // The save stands to the left of `&&` so that it runs even when an earlier one failed.
        ok = GrabarRecordsCircuito(c, ctx, e) && ok;
        if (avisosVisibles) ctx.Avisar(TextosMenus().CircuitoCambiado, TextosMenus().Aceptar);
    }

    // The player's best beats the circuit record: the player holds it now.
    if (p.RecordMejor.Tiempo < e.Circuito->TiempoVueltaRapida) {
        // The test above is strict, so an equal time leaves the former holder in place.
        e.Circuito->TiempoVueltaRapida = p.RecordMejor.Tiempo;
        e.Circuito->FechaVueltaRapida = p.RecordMejor.Fecha;
        e.Circuito->AutorVueltaRapida = c.Nombre;
        // Saved after time, date and author are all set, so the three are stored together.
        e.Circuito->GrabarVueltaRapida();
        if (e.MostrarRecordCircuito) e.MostrarRecordCircuito();
    }
    return ok;
}

// Stores the set-up keys and leaves counters and times to GrabarRecordsCircuito. On the race page
// it writes nothing and reports success.
bool GrabarSetUpCircuito(TCoche& c, const ContextoMenus& ctx, const EntornoRecords& e) {
    if (SinRecords(c) || ctx.GrabandoIA || ctx.PaginaCarrera) return true;
    const TPerfilCircuito& p = c.Perfil.Circuito;
    const SetUpsSesion& s = e.SetUps;
    // A value the host imposes is never stored as the player's own.
    auto libre = [&](int impuesto) { return !Impuesto(s, impuesto); };
    return EscribirPerfil(RutaPerfil(c, ctx), ctx, [&](plat::IniFile& ini) {
        // Without a circuit the section name would be the bare prefix, so nothing is written.
        if (p.Circuito.empty()) return;
        const std::string sec = Seccion(p.Circuito);
        ini.WriteInteger(sec, "SetUpValorKers", c.SetUpValorKers);
        if (libre(s.Kers)) ini.WriteBool(sec, "SetUpKers", c.SetUpKers);
        if (libre(s.Relacion)) ini.WriteInteger(sec, "SetUpRelacion", c.SetUpRelacion);
        if (libre(s.Direccion)) ini.WriteInteger(sec, "SetUpDireccion", c.SetUpDireccion);
        if (libre(s.Traccion)) ini.WriteInteger(sec, "SetUpTraccion", c.SetUpTraccion);
        if (libre(s.Ruedas)) ini.WriteInteger(sec, "SetUpRuedas", c.SetUpRuedas);
        if (libre(s.ABS)) ini.WriteInteger(sec, "SetUpABS", c.SetUpABS);
        ini.WriteInteger(sec, "SetUpGasolinaQ", c.SetUpGasolinaQ);
        ini.WriteInteger(sec, "SetUpGasolinaR", c.SetUpGasolinaR);
        ini.WriteString(sec, "FicheroSetUp", p.FicheroSetUp);
        ini.WriteString(sec, "ComentarioSetUp", p.ComentarioSetUp);
    });
}

// Stores counters, times, speeds and tyre wear. Unlike GrabarSetUpCircuito it also works on the
// race page, but it needs a car with an ID other than 0.
bool GrabarRecordsCircuito(TCoche& c, const ContextoMenus& ctx, const EntornoRecords& e) {
    if (SinRecords(c) || c.IDCoche == 0 || ctx.GrabandoIA) return true;
    const TPerfilCircuito& p = c.Perfil.Circuito;
    return EscribirPerfil(RutaPerfil(c, ctx), ctx, [&](plat::IniFile& ini) {
        if (p.Circuito.empty()) return;
        const std::string sec = Seccion(p.Circuito);
        ini.WriteInteger(sec, "VecesPole", p.VecesPole);
        ini.WriteInteger(sec, "VecesJugadas", p.VecesJugadas);
        ini.WriteInteger(sec, "VecesGanadas", p.VecesGanadas);
        ini.WriteInteger(sec, "VueltasDadas", p.VueltasDadas);
        ini.WriteFloat(sec, "SetUpConsumo", c.SetUpConsumo);
        ini.WriteFloat(sec, "TiempoLineaMeta", p.TiempoLineaMeta);
        for (int i = 0; i < 3; ++i) ini.WriteFloat(sec, "TiempoParcial" + std::to_string(i + 1), p.TiempoParcial[i]);
        ini.WriteFloat(sec, "VelocidadLineaMeta", p.VelocidadLineaMeta);
        for (int i = 0; i < 3; ++i)
            ini.WriteFloat(sec, "VelocidadParcial" + std::to_string(i + 1), p.VelocidadParcial[i]);
        // Wear goes under the current compound's keys, so this call does not write those of the
        // other two.
        if (const char* const* claves = ClavesDesgaste(c.SetUpRuedas))
            for (int i = 0; i < 4; ++i) ini.WriteFloat(sec, claves[i], p.Desgaste[i]);
        // Signed only when the loaded section belongs to the circuit at hand. Another circuit's
        // check value would give a sum that fails on the next load and costs the player the
        // counters.
        if (e.Circuito && p.Circuito == e.Circuito->Directorio)
            ini.WriteString(sec, "CRC2", CalcularCRC2(p.VecesPole, p.VecesJugadas, p.VecesGanadas, p.VueltasDadas,
                                                      e.Circuito->CRC));
    });
}

// Rebuilds the profile's totals from its circuit sections instead of adding to the old ones, so
// repeated calls do not count anything twice.
bool SumarRecordsCircuitos(TCoche& c, const ContextoMenus& ctx) {
    if (!c.Local || c.Bot) return true;
    DatosPerfil& p = c.Perfil;
    // Cleared before the early returns, so a missing or unreadable profile leaves zeros and not
    // another profile's totals.
    p.TotalCircuitos = p.TotalPoles = p.TotalJugadas = p.TotalGanadas = 0;
    p.TotalVueltas = 0;
    const std::string ruta = RutaPerfil(c, ctx);
    const auto fichero = ruta.empty() ? std::nullopt : ctx.Carpeta().Find(ruta);
    if (!fichero) return true;
    std::string bytes;
    if (!plat::ReadWholeFile(*fichero, bytes)) {
        ctx.Avisar(TextosMenus().ErrorLeyendoPerfil, TextosMenus().Aceptar);
        return false;
    }
    const plat::IniFile ini(*fichero);
    const std::string prefijo = "Perfil Circuito ";
    for (const std::string& sec : ini.ReadSections()) {
        // The prefix is compared without regard to case, and a section with nothing after it is
        // skipped.
        if (sec.size() <= prefijo.size() || rtl::UpperCase(sec.substr(0, prefijo.size())) != rtl::UpperCase(prefijo))
            continue;
        std::string carpeta = sec.substr(prefijo.size());
        // "Gran Oval" becomes "GranOval" for the folder lookup; the values are still read under
        // the section's original name.
        carpeta.erase(std::remove(carpeta.begin(), carpeta.end(), ' '), carpeta.end());
        // The name comes from the profile's text, so it must be a bare name before it joins a
        // path. Circuits without an Info.ini in their folder are left out of the totals.
        if (!plat::IsBareName(carpeta) || !ctx.Carpeta().FileExists("Circuitos/" + carpeta + "/Info.ini")) continue;
        // A circuit counts once the player has driven laps on it (a best
        // lap is kept in the ghost files, not in the section).
        const int64_t vueltas = ini.ReadInt64(sec, "VueltasDadas", 0);
        if (vueltas <= 0) continue;
        ++p.TotalCircuitos;
        // The sum is made in int and then narrowed to the 16 bits of the field.
        p.TotalPoles = static_cast<int16_t>(p.TotalPoles + ini.ReadInteger(sec, "VecesPole", 0));
        p.TotalJugadas = static_cast<int16_t>(p.TotalJugadas + ini.ReadInteger(sec, "VecesJugadas", 0));
        p.TotalGanadas = static_cast<int16_t>(p.TotalGanadas + ini.ReadInteger(sec, "VecesGanadas", 0));
        p.TotalVueltas = static_cast<int32_t>(p.TotalVueltas + vueltas);
    }
    return true;
}
