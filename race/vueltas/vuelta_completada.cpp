// A completed lap: the player's day, week and best records with the ghost
// that goes with them, the session bests, pole and fastest race lap, the
// circuit record, the lap limits of practice and qualifying, and the race
// finish with its winner and podium.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/coche/comparadores.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/comun/textos.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "race/sesion/sesion_principal.h"

namespace {

enum : int { VozPasoPorMeta = 5, VozUltimaVuelta = 7, VozVictoria = 8, VozRecord = 9, VozPole = 13,
             VozUltimaVueltaClasificacion = 15, VozVueltaRapida = 16, VozSegunda = 17, VozTercera = 18,
             VozRecordPersonal = 23, VozMejorParcial = 34 };
enum : int { TableroPole = 1, TableroVueltaRapida = 2, TableroVuelta = 6, TableroVictoria = 7 };
constexpr double kMinimoValido = 6e-9;
constexpr double kDoceSegundos = 12.0 / 86400.0;
constexpr char kVersion[] = "1.12C";

std::string Formato(const char* f, double v) {
    char b[32];
    std::snprintf(b, sizeof b, f, v);
    return b;
}
std::string Tres(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%03d", std::clamp(v, 0, 999));
    return b;
}

bool TiempoVueltaValido(double t) { return t >= kMinimoValido && t < LimiteTiempoValido; }

}  // namespace

void SesionPrincipal::OrdenarCoches(int (*comparar)(const TCoche&, const TCoche&)) {
    std::stable_sort(ListaCoches.begin(), ListaCoches.end(),
                     [comparar](const TCoche* a, const TCoche* b) { return comparar(*a, *b) < 0; });
}

void SesionPrincipal::OrdenarPorCarrera() {
    const double inicio = InicioCarrera;
    std::stable_sort(ListaCoches.begin(), ListaCoches.end(), [inicio](const TCoche* a, const TCoche* b) {
        return CompararPosicionCarrera(*a, *b, inicio) < 0;
    });
}

void SesionPrincipal::TableroTV(int tipo, int ms, std::vector<std::string> lineas, const TCoche* bandera) {
    PanelTVCarrera& tv = Pantalla.PanelTV;
    tv.Tipo = static_cast<uint8_t>(tipo);
    tv.Tiempo = ms;
    tv.Lineas = std::move(lineas);
    tv.Lineas2.clear();
    if (bandera) tv.Lineas2.push_back(std::to_string(bandera->IndicePais));
}

void SesionPrincipal::DatosFantasmaVuelta(TCoche& c, double L, const TVuelta& v, TDatosFantasma& f,
                                          const std::string& setUp) const {
    LimpiarDatosFantasma(f);
    f.Circuito = CircuitoActual().Directorio;
    f.Precision = static_cast<int16_t>(PrecisionVueltaGrabada(Pantalla.PrecisionFantasma));
    f.Piloto = c.Nombre;
    f.Tiempo = L;
    f.Parcial1 = v.TiempoParcial1;
    f.Parcial2 = v.TiempoParcial2;
    f.Sector2 = v.TiempoParcial2 - v.TiempoParcial1;
    f.Sector3 = L - v.TiempoParcial2;
    f.Velocidades = {v.VelocidadParcial1, v.VelocidadParcial2, v.VelocidadVuelta};
    f.Fecha = FechaHoy;
    f.Escuderia = c.Escuderia;
    f.ImagenCoche = c.ImagenCoche;
    f.VelocidadTope = c.VelocidadTope;
    f.SetUp = setUp;
    static const char* const kSesiones[] = {"", "Contrareloj", "Practicas", "Clasificacio", "Carrera", "Carrera"};
    f.Sesion = TipoSesion >= 1 && TipoSesion <= 5 ? kSesiones[TipoSesion] : "";
    f.Vuelta = static_cast<int16_t>(c.Vueltas - 1);
    f.EnLinea = Red->Activo() ? "S" : "N";
    f.NumeroCoches = static_cast<int16_t>(ListaCoches.size());
    f.VerificacionCircuito = CircuitoActual().CRC;
    f.VersionPrograma = "1,12C";
    f.Fotogramas = c.VueltaActual.Fotogramas;
}

namespace {

// The session whose bests a lap counts for: a race ended is the race.
int SesionDeMejores(int tipo) { return tipo == SesionFinalizada ? SesionCarreraEnCurso : tipo; }

// The car's best lap and sectors a lap of the session counts for.
std::pair<double*, std::array<double, 3>*> MejoresDe(TCoche& c, int sesion) {
    if (sesion == SesionCarreraEnCurso) return {&c.MejorVueltaCarrera, &c.MejoresSectoresCarrera};
    if (sesion == SesionClasificacion) return {&c.MejorVueltaClasificacion, &c.MejoresSectoresClasificacion};
    return {&c.MejorVueltaPractica, &c.MejoresSectoresPractica};
}

// A lap that counts for no best is marked invalid in the car's list of the
// session, as a penalised lap is: the results report shows it so.
void MarcarSinMejor(TCoche& c, int sesion, int vuelta) {
    auto& lista = sesion == SesionClasificacion                                  ? c.ListaVueltasClasificacion
                  : sesion == SesionCarreraEnCurso || sesion == SesionFinalizada ? c.ListaVueltasCarrera
                                                                                 : c.ListaVueltasPractica;
    for (auto v = lista.rbegin(); v != lista.rend(); ++v)
        if (v->Vuelta == vuelta) {
            v->Penalizacion = std::max<uint8_t>(v->Penalizacion, 1);
            return;
        }
}

}  // namespace

void SesionPrincipal::FotoAntes(VueltaContada& e, TCoche& coche) const {
    const auto [mejor, sectores] = MejoresDe(coche, e.sesion);
    e.mejor = *mejor;
    e.sectores = *sectores;
    e.rapidaAntes = VueltaRapidaSesion;
    const TCircuito& c = CircuitoActual();
    e.recordTiempo = c.TiempoVueltaRapida;
    e.recordAutor = c.AutorVueltaRapida;
    e.recordFecha = c.FechaVueltaRapida;
}

bool SesionPrincipal::RetirarRecordVuelta(const TCoche& retirado, int vuelta) {
    auto k = std::find_if(vueltasContadas_.begin(), vueltasContadas_.end(), [&](const VueltaContada& e) {
        return e.coche == retirado.IDCoche && e.vuelta == vuelta;
    });
    if (k == vueltasContadas_.end() || k->sesion != SesionDeMejores(TipoSesion)) return false;
    if (!k->cuenta) return true;
    auto coche = [&](int id) -> TCoche* {
        for (TCoche* c : ListaCoches)
            if (c->IDCoche == id) return c;
        return nullptr;
    };
    // Back to how things stood before that lap, then the laps after it
    // again, without it, by the rules they were counted by.
    k->cuenta = false;
    VueltaRapidaSesion = k->rapidaAntes;
    RecordCircuito(k->recordTiempo, k->recordAutor, k->recordFecha);
    if (TCoche* c = coche(k->coche)) {
        MarcarSinMejor(*c, k->sesion, k->vuelta);
        const auto [mejor, sectores] = MejoresDe(*c, k->sesion);
        *mejor = k->mejor;
        *sectores = k->sectores;
        if (k->contador) --c->ContadoresSesion[0];
    }
    k->rapida = k->contador = false;
    for (auto j = std::next(k); j != vueltasContadas_.end(); ++j) {
        TCoche* c = coche(j->coche);
        if (!c) continue;
        FotoAntes(*j, *c);
        if (!j->cuenta) continue;
        const double L = j->L;
        const TVuelta& v = j->v;
        if (j->coche == k->coche) {
            const auto [mejor, sectores] = MejoresDe(*c, j->sesion);
            if (L < *mejor) *mejor = L;
            const std::array<double, 3> s{v.TiempoParcial1, v.TiempoSector2, v.TiempoSector3};
            for (size_t i = 0; i < 3; ++i)
                if (s[i] < (*sectores)[i]) (*sectores)[i] = s[i];
        }
        const bool rapida = L < VueltaRapidaSesion.TiempoVuelta;
        const bool contador = rapida && j->sesion == SesionCarreraEnCurso && j->vuelta + 1 > 2;
        if (contador != j->contador) c->ContadoresSesion[0] += contador ? 1 : -1;
        j->rapida = rapida;
        j->contador = contador;
        if (rapida) {
            const double m1 = VueltaRapidaSesion.MejorSector1, m2 = VueltaRapidaSesion.MejorSector2,
                         m3 = VueltaRapidaSesion.MejorSector3;
            VueltaRapidaSesion = v;
            VueltaRapidaSesion.MejorSector1 = m1, VueltaRapidaSesion.MejorSector2 = m2, VueltaRapidaSesion.MejorSector3 = m3;
            VueltaRapidaSesion.Piloto = c->Nombre;
        }
        auto menor = [](double& m, double s) {
            if (m <= 0 || s < m) m = s;
        };
        menor(VueltaRapidaSesion.MejorSector1, v.TiempoParcial1);
        menor(VueltaRapidaSesion.MejorSector2, v.TiempoSector2);
        menor(VueltaRapidaSesion.MejorSector3, v.TiempoSector3);
        if (CircuitoActual().TiempoVueltaRapida <= 0 || L < CircuitoActual().TiempoVueltaRapida)
            RecordCircuito(L, c->Nombre, FechaHoy);
    }
    if (k->sesion == SesionClasificacion)
        OrdenarCoches(CompararMejorVueltaClasificacion);
    else if (k->sesion == SesionCarreraEnCurso)
        OrdenarPorCarrera();
    else
        OrdenarCoches(CompararMejorVueltaEntrenamiento);
    MostrarParrilla();
    return true;
}

bool SesionPrincipal::VueltaCompletada(const TVuelta& entrada, TCoche& coche) {
    // A copy: the sounds below let other events run in between.
    const TVuelta v = entrada;
    bool resultado = false;
    TPerfilCircuito& pc = coche.Perfil.Circuito;
    ++pc.VueltasDadas;
    ++coche.Perfil.TotalVueltas;
    ++coche.Vueltas;
    const bool valida = TiempoVueltaValido(v.TiempoVuelta);
    const double L = valida ? v.TiempoVuelta : DecodificarTiempo(CodificarTiempo(SinTiempo));
    const bool humanoLocal = coche.Local && !coche.Bot;
    // A lap that broke the track rules (an infraction on it, such as a
    // slipstream past its limit, or a penalty pending at its end) is no
    // record of the driver's. Offline it counts for no session best, pole,
    // grid slot, fastest lap, best sector or circuit record either. Online
    // the other programs cannot learn of an infraction (the game's frames
    // carry no such mark) and count the lap: every program counts it alike
    // there, so that all agree on the standings and the grid.
    const bool personal = !v.VueltaPenalizada && !coche.VueltaInvalida;
    // A lap that ran through a time nobody hosted is no record nor best on
    // any program, without an infraction's warning: nobody broke a rule.
    const bool vigilada = !coche.VueltaSinRecord;
    coche.VueltaSinRecord = false;
    const bool limpia = vigilada && (Red->Activo() ? !v.VueltaPenalizada : personal);
    if (valida && !limpia) MarcarSinMejor(coche, TipoSesion, coche.Vueltas - 1);
    // A client keeps what the lap finds, should its host say later that
    // it ran through the host's stall.
    const bool cliente = Red->Activo() && !Red->EsServidor();
    VueltaContada cuenta;
    if (cliente) {
        cuenta.coche = coche.IDCoche;
        cuenta.vuelta = coche.Vueltas - 1;
        cuenta.sesion = SesionDeMejores(TipoSesion);
        cuenta.v = v;
        cuenta.L = L;
        cuenta.cuenta = limpia && valida;
        FotoAntes(cuenta, coche);
    }

    // Records of the day, week and ever, and the ghost of the day's. An
    // invalid lap time is never a record (nor a ghost), even over none.
    if (valida && vigilada && L <= pc.RecordHoy.Tiempo) {
        if (!personal) {
            coche.TiempoSenalInvalida = 2000;
        } else {
            pc.RecordHoy = RecordVuelta{L, coche.ResumenSetUp, FechaHoy, kVersion};
            if (L < pc.RecordSemana.Tiempo) {
                pc.RecordSemana = pc.RecordHoy;
                if (L < pc.RecordMejor.Tiempo) {
                    pc.RecordMejor = pc.RecordHoy;
                    pc.SubidoAInternet = false;
                    if (humanoLocal) {
                        DetenerEfecto(VozMejorParcial);
                        ProcesarMensajes();
                        ReproducirEfecto(VozRecordPersonal);
                        ProcesarMensajes();
                    }
                }
            }
            if (humanoLocal) {
                const std::string& s = pc.RecordHoy.Desgaste;
                auto trozo = [&s](size_t i) { return s.size() >= i + 3 ? s.substr(i, 3) : std::string("000"); };
                const std::string setUp = trozo(0) + trozo(5) + trozo(10) + trozo(15) +
                                          Tres(static_cast<int>(coche.GasolinaInicial)) + Tres(coche.SetUpValorKers);
                DatosFantasmaVuelta(coche, L, v, coche.MejorVuelta, setUp);
            }
        }
    }

    // The lap's tag and board, and the car's session bests.
    auto mejores = [&](double& mejor, std::array<double, 3>& sectores) {
        if (L < mejor) mejor = L;
        const std::array<double, 3> s{v.TiempoParcial1, v.TiempoSector2, v.TiempoSector3};
        for (size_t i = 0; i < 3; ++i)
            if (s[i] < sectores[i]) sectores[i] = s[i];
    };
    auto etiqueta = [&](double referencia) {
        const bool delante = referencia > L;
        coche.TextoEtiqueta = FormatoTiempoVuelta(L) + "/ " + (delante ? "-" : "+") +
                              FormatoTiempoVuelta(delante ? referencia - L : L - referencia);
    };
    auto tablero = [&](double referencia, bool conPosicion) {
        std::string hueco;
        if (TiempoVueltaValido(referencia) && referencia > 0)
            hueco = referencia > L ? "- " + FormatoTiempoMs(referencia - L) : "+ " + FormatoTiempoMs(L - referencia);
        TableroTV(TableroVuelta, 5000,
                  {Capitalizar(coche.Nombre), FormatoTiempoMs(L),
                   Formato("%.1f", v.VelocidadVuelta / std::max(1, Marchas.DivVelocidad)) + " Km/h", "Finish Line", hueco,
                   conPosicion ? std::to_string(coche.PosicionCarrera()) : std::string()});
    };
    const bool conTablero = Pantalla.VerOSD && SpriteCamara == &coche;
    if (valida) {
        if (TipoSesion == SesionCarreraEnCurso || TipoSesion == SesionFinalizada) {
            char vueltas[16];
            std::snprintf(vueltas, sizeof vueltas, "%d", VueltasCarrera + 1 - coche.Vueltas);
            coche.TextoEtiqueta = FormatoTiempoVuelta(L) + "/ " + vueltas + " Laps";
        } else if (TipoSesion == SesionContrareloj && !Red->Activo()) {
            if (limpia) mejores(coche.MejorVueltaPractica, coche.MejoresSectoresPractica);
            OrdenarCoches(CompararMejorVueltaEntrenamiento);
            const double R = CircuitoActual().DatosFantasma.Tiempo;
            if (conTablero) tablero(R, false); else etiqueta(R);
        } else if (TipoSesion == SesionPracticas || TipoSesion == SesionContrareloj || TipoSesion == SesionClasificacion) {
            const bool clasif = TipoSesion == SesionClasificacion;
            if (clasif) {
                if (limpia) mejores(coche.MejorVueltaClasificacion, coche.MejoresSectoresClasificacion);
                OrdenarCoches(CompararMejorVueltaClasificacion);
            } else {
                if (limpia) mejores(coche.MejorVueltaPractica, coche.MejoresSectoresPractica);
                OrdenarCoches(CompararMejorVueltaEntrenamiento);
            }
            const double R = VueltaRapidaSesion.TiempoVuelta;
            if (conTablero) tablero(R, true); else etiqueta(R);
        }
    }
    // The circuit's reference ghost, taken over by a local driver's clean lap.
    if (valida && vigilada && humanoLocal && personal && L <= CircuitoActual().DatosFantasma.Tiempo)
        FantasmaReferencia(coche, L, v);
    coche.TiempoEtiqueta = 0;

    // The session's fastest lap: pole in qualifying, fastest lap in the race.
    if (limpia && valida && L < VueltaRapidaSesion.TiempoVuelta) {
        std::vector<std::string> lineas{Capitalizar(coche.Nombre), coche.Escuderia, FormatoTiempoVuelta(L),
                                        coche.Neumaticos};
        if (TipoSesion == SesionClasificacion && coche.Vueltas > 1) {
            if (humanoLocal) {
                DetenerEfecto(VozMejorParcial);
                DetenerEfecto(VozRecordPersonal);
                ReproducirEfecto(VozPole);
            }
            if (Pantalla.VerOSD && SpriteCamara != &coche)
                TableroTV(TableroPole, 5000, lineas, &coche);
            else
                AgregarLineaChat("cpu", Texto("m74") + coche.Nombre + " : " + FormatoTiempoVuelta(L));
        } else if ((TipoSesion == SesionCarreraEnCurso || TipoSesion == SesionFinalizada) && coche.Vueltas > 2) {
            ++coche.ContadoresSesion[0];
            cuenta.contador = true;
            DetenerEfecto(VozMejorParcial);
            DetenerEfecto(VozRecordPersonal);
            ReproducirEfecto(VozVueltaRapida);
            if (Pantalla.VerOSD)
                TableroTV(TableroVueltaRapida, 5000, lineas, &coche);
            else
                AgregarLineaChat("cpu", Texto("m75") + coche.Nombre + " : " + FormatoTiempoVuelta(L));
        }
        const double m1 = VueltaRapidaSesion.MejorSector1, m2 = VueltaRapidaSesion.MejorSector2,
                     m3 = VueltaRapidaSesion.MejorSector3;
        VueltaRapidaSesion = v;
        VueltaRapidaSesion.MejorSector1 = m1, VueltaRapidaSesion.MejorSector2 = m2, VueltaRapidaSesion.MejorSector3 = m3;
        VueltaRapidaSesion.Piloto = coche.Nombre;
        cuenta.rapida = true;
    }
    if (limpia && valida) {
        auto menor = [](double& m, double s) {
            if (m <= 0 || s < m) m = s;
        };
        menor(VueltaRapidaSesion.MejorSector1, v.TiempoParcial1);
        menor(VueltaRapidaSesion.MejorSector2, v.TiempoSector2);
        menor(VueltaRapidaSesion.MejorSector3, v.TiempoSector3);
    }

    // The circuit record, kept with the circuit.
    if (limpia && valida && (CircuitoActual().TiempoVueltaRapida <= 0 || L < CircuitoActual().TiempoVueltaRapida)) {
        for (int n : {VozMejorParcial, VozPole, VozVueltaRapida, VozRecordPersonal}) DetenerEfecto(n);
        ProcesarMensajes();
        ReproducirEfecto(VozRecord);
        RecordCircuito(L, coche.Nombre, FechaHoy);
    }
    if (!EnPantallaCarrera) ReproducirEfecto(VozPasoPorMeta);
    if (cliente) {
        // The host tells such a lap at once when its stall ends: the laps
        // of a moment ago are enough.
        if (!vueltasContadas_.empty() && vueltasContadas_.back().sesion != cuenta.sesion) vueltasContadas_.clear();
        vueltasContadas_.push_back(std::move(cuenta));
        if (vueltasContadas_.size() > 64) vueltasContadas_.pop_front();
    }

    auto ultimaVuelta = [&](int voz) {
        for (int n : {VozMejorParcial, VozPole, VozVueltaRapida, VozRecord, VozRecordPersonal}) DetenerEfecto(n);
        ReproducirEfecto(voz);
    };
    switch (TipoSesion) {
        case SesionPracticas:
        case SesionClasificacion: {
            const int limite = TipoSesion == SesionPracticas ? VueltasPractica : VueltasClasificacion;
            if (limite <= 0) break;
            if (humanoLocal && coche.Vueltas == limite)
                ultimaVuelta(TipoSesion == SesionPracticas ? VozUltimaVuelta : VozUltimaVueltaClasificacion);
            // Past the limit the car's session is over: it stays in its box.
            if (coche.Vueltas > limite) coche.Terminado = resultado = true;
            break;
        }
        case SesionCarreraEnCurso:
        case SesionFinalizada:
            if (limpia && valida) mejores(coche.MejorVueltaCarrera, coche.MejoresSectoresCarrera);
            OrdenarPorCarrera();
            if (humanoLocal && coche.Vueltas == VueltasCarrera && TipoSesion == SesionCarreraEnCurso)
                ultimaVuelta(VozUltimaVuelta);
            // On a client the host's count ends a car's race: a crossing the
            // host did not take leaves it racing on, as every other program
            // sees it, rather than stopped in its box with the race waiting.
            if (coche.Local && Red->Activo() && !Red->EsServidor()) break;
            if (coche.Vueltas > VueltasCarrera || TipoSesion == SesionFinalizada) {
                TerminarCarrera(coche);
                resultado = true;
            }
            break;
        default:
            break;
    }
    MostrarParrilla();
    return resultado;
}

void SesionPrincipal::TerminarCarrera(TCoche& coche) {
    const bool humanoLocal = coche.Local && !coche.Bot;
    if (coche.DriveThrough > 0) {
        coche.UltimoTiempoLinea += kDoceSegundos;
        OrdenarPorCarrera();
    }
    coche.Retirado = false;
    coche.Terminado = true;
    coche.EstadoCoche = CocheEnCarrera;
    if (std::find(OrdenLlegada.begin(), OrdenLlegada.end(), &coche) == OrdenLlegada.end()) OrdenLlegada.push_back(&coche);
    const size_t n = ListaCoches.size();
    const auto pos = static_cast<size_t>(std::find(ListaCoches.begin(), ListaCoches.end(), &coche) - ListaCoches.begin());
    DatosPerfil& perfil = coche.Perfil;
    auto podio = [&](int voz) {
        for (int k : {VozMejorParcial, VozPole, VozVueltaRapida, VozRecord, VozRecordPersonal}) DetenerEfecto(k);
        ReproducirEfecto(voz);
    };
    if (pos == 0) {
        if (n > 1) {
            ++perfil.Circuito.VecesGanadas;
            ++perfil.TotalGanadas;
        }
        if (humanoLocal) podio(VozVictoria);
        // A car that finished on its first crossing has no lap to average.
        const int vueltas = std::max(1, coche.Vueltas - 1);
        if (Pantalla.VerOSD)
            TableroTV(TableroVictoria, 10000,
                      {Capitalizar(coche.Nombre), coche.Escuderia, FormatoTiempoMs(coche.UltimoTiempoLinea),
                       FormatoTiempoMs(coche.UltimoTiempoLinea / vueltas), std::to_string(coche.Vueltas - 1) + " Laps"},
                      &coche);
        else
            AgregarLineaChat("cpu", Texto("m128") + coche.Nombre);
    } else if (pos == 1 && n > 1 && humanoLocal) {
        podio(VozSegunda);
    } else if (pos == 2 && n > 2 && humanoLocal) {
        podio(VozTercera);
    }
    if (n > 1) {
        ++perfil.Circuito.VecesJugadas;
        ++perfil.TotalJugadas;
        OrdenarCoches(CompararMejorVueltaClasificacion);
        // A pole is a time: first of a qualifying nobody timed is none.
        if (ListaCoches.front() == &coche && TiempoVueltaValido(coche.MejorVueltaClasificacion)) {
            ++perfil.Circuito.VecesPole;
            ++perfil.TotalPoles;
        }
        OrdenarPorCarrera();
    }
    if (humanoLocal && Pantalla.VerOSD && Pantalla.PanelTV.Tipo == 0) MostrarPanelPiloto(coche);
    // Online, the race ends when the host says so (its settings follow at
    // once): a client that ended it on a lap the host had not counted
    // closed a race the others were still running.
    if (TipoSesion != SesionFinalizada && (!Red->Activo() || Red->EsServidor())) FinalizarCarrera(false);
    CrearFantasmaLlegada(coche);
}

void SesionPrincipal::BanderaDelServidor(TCoche& coche) {
    if (!coche.Local || coche.EstadoRedCoche == RedNoColocado || coche.EstadoRedCoche == RedFuera) return;
    if (TipoSesion != SesionCarreraEnCurso && TipoSesion != SesionFinalizada) return;
    TerminarCarrera(coche);
    MostrarParrilla();
    coche.ReiniciarEnBox();
    SalirSiNoQuedanCoches();
}

std::string SesionPrincipal::TextoListaPilotos(bool conApodo) const {
    std::string r;
    for (const TCoche* c : ListaCoches)
        if (!c->Bot) r += (conApodo && !c->NickSulka.empty() ? c->NickSulka : c->Nombre) + " , ";
    return r.size() >= 2 ? r.substr(0, r.size() - 2) : r;
}

std::string SesionPrincipal::TextoListaPilotosNumerados() const {
    std::string r;
    for (const TCoche* c : ListaCoches) {
        char n[8];
        std::snprintf(n, sizeof n, "%02d-", c->IDCoche % 100);
        r += c->Local ? "*" + std::string(n) + c->Nombre + "* , " : std::string(n) + c->Nombre + " , ";
    }
    return r.size() >= 2 ? r.substr(0, r.size() - 2) : r;
}
