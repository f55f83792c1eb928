// The timing lines (finish, split 1, split 2), lap and sector times, lap
// completion, wrong way and missed lines, the penalty areas and the
// drive-through rules, disqualification and retirement after a long time
// off the track.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/coche/comparadores.h"
#include "engine/vueltas/datos_fantasma.h"
#include "engine/coche/coche.h"
#include "engine/coche/voces_tableros.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/comun/textos.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"

namespace {



constexpr double kMargenLimites = 2 * UnSegundo;
constexpr int kEfectoAmbiente = 29;
constexpr int kTiempoTextoCamara = 4500;  // ms the line time stays on the camera car

// A time as the lap-time code keeps it: whole milliseconds, at most 59:59.999.
double Q(double t) { return DecodificarTiempo(CodificarTiempo(t)); }

bool En(std::string_view codigos, char c) { return c != 0 && codigos.find(c) != std::string_view::npos; }

bool Carrera(int tipo) { return tipo == 4 || tipo == 5; }
// Only practice and qualifying have an untimed out lap after leaving the box.
bool EsVueltaSalida(const TCoche& c, int tipo) { return c.VueltaSalida && (tipo == 2 || tipo == 3); }

// "- 0.970" ahead of the reference, "+ 1.030" behind it.
std::string Diferencia(double t, double referencia) {
    return referencia > t ? "- " + FormatoTiempoMs(referencia - t) : "+ " + FormatoTiempoMs(t - referencia);
}

// What a line time is compared with: a time (none when not below the valid
// limit), who set it and the speed there.
struct Referencia {
    double tiempo = SinTiempo;
    std::string piloto;
    double velocidad = 0;
};

// The camera car's line time and its difference to `referencia`, shown
// for a while before the lap clock runs again.
void TextoCamara(const TCoche& c, double ahora, double t, double referencia) {
    if (!c.Seguido) return;
    PantallaCarrera& p = c.Entorno.Sesion->Pantalla;
    p.TextoDiferenciaCamara = referencia < LimiteTiempoValido && t < LimiteTiempoValido ? Diferencia(t, referencia) : "";
    p.TextoRelojCamara = rtl::Trim(FormatoTiempoMs(ahora - c.InicioVuelta));
    p.TiempoDiferenciaCamara = kTiempoTextoCamara;
}

// The split board of the camera car.
void PanelParcial(const TCoche& c, const char* titulo, double ahora, double t, double velocidad, const Referencia& ref,
                  int ms) {
    PanelTVCarrera& tv = c.Entorno.Sesion->Pantalla.PanelTV;
    const ValoresMarchas* m = c.Entorno.Marchas;
    const double div = m && m->DivVelocidad > 0 ? m->DivVelocidad : 1;
    auto kmh = [div](double v) { return rtl::FormatFloat("0.0", v / div) + " Km/h"; };
    tv.Tipo = 5;
    tv.Tiempo = ms;
    tv.Lineas = {Capitalizar(c.Nombre), FormatoTiempoMs(ahora - c.InicioVuelta), kmh(velocidad), titulo};
    if (ref.tiempo < LimiteTiempoValido)
        tv.Lineas.insert(tv.Lineas.end(),
                         {Diferencia(t, ref.tiempo), Capitalizar(ref.piloto), FormatoTiempoMs(ref.tiempo), kmh(ref.velocidad)});
    else
        tv.Lineas.insert(tv.Lineas.end(), 4, std::string());
}

}  // namespace

void TCoche::InvalidarVuelta() {
    if (!VueltaInvalida) TiempoSenalInvalida = 200;
    VueltaInvalida = true;
}

void TCoche::Penalizar(int tablero, bool acumula, bool cuentaSiempre) {
    const bool primera = DriveThrough == 0;
    if (primera) {
        ReproducirSonido(Entorno.Azar && Entorno.Azar->Random(2) == 1 ? kVozDriveThrough : kVozBanderaNegra);
        if (Entorno.Sesion) Entorno.Sesion->MostrarControlCarrera(tablero, IDCoche, true);
    }
    if (primera || cuentaSiempre) ++Penalizaciones;
    DriveThrough = static_cast<int16_t>(acumula ? DriveThrough + 1 : 1);
    DriveThroughCumplido = false;
    PlanParada = 4;
}

void TCoche::Descalificar(int tablero) {
    ReproducirSonido(kVozDescalificacion);
    if (Entorno.Sesion) Entorno.Sesion->MostrarControlCarrera(tablero, IDCoche, true);
    Retirado = true;
    EstadoEspecial = true;
    EstadoCoche = CocheDescalificado;
    ReiniciarEnBox();
    FinDePaso = true;
}

bool TCoche::FinDePasoPendiente() {
    const bool fin = FinDePaso;
    FinDePaso = false;
    return fin;
}

void TCoche::AreasPenalizacion() {
    const SesionCarrera& sesion = *Entorno.Sesion;
    const bool limites = Sonda1 == 'l' && Sonda2 == 'l';
    const bool salida = Carrera(sesion.TipoSesion) && Entorno.Opciones->Simulacion && PasoPorBoxes &&
                        (Sonda1 == 'n' || Sonda2 == 'n');
    const bool area = !PasoPorBoxes && (Sonda1 == '4' || Sonda2 == '4');
    if (!limites && !salida && !area) return;
    InvalidarVuelta();
    if (DriveThrough > 1) {
        Descalificar(TableroSegundaPenalizacion);
    } else if (!limites) {
        Penalizar(salida ? TableroSalidaBoxes : TableroLimites, false, false);
    } else if (!AvisoLimitesPista) {
        Entorno.Sesion->MostrarControlCarrera(TableroAvisoLimites, IDCoche, true);
        AvisoLimitesPista = true;
    }
}

namespace {

// The speed at a line as the speed byte carries it.
double VelocidadEnLinea(const TCoche& c) {
    if (c.VelocidadTope <= 0) return 0;
    const double total = std::abs(c.Velocidad + c.VelocidadRebufo + c.VelocidadKers);
    const auto s = static_cast<int16_t>(std::clamp<int64_t>(rtl::Trunc(total * 249 / c.VelocidadTope), 0, 249));
    return static_cast<double>(rtl::Round(DecodificarByte(CodificarByte(s)) * static_cast<double>(c.VelocidadTope) / 249));
}

void OrdenarCarrera(SesionCarrera& s) {
    std::stable_sort(s.ListaCoches.begin(), s.ListaCoches.end(), [&s](const TCoche* a, const TCoche* b) {
        return CompararPosicionCarrera(*a, *b, s.InicioCarrera) < 0;
    });
}

}  // namespace

void TCoche::LineasCronometraje() {
    SesionCarrera& sesion = *Entorno.Sesion;
    rtl::Generator& azar = *Entorno.Azar;
    const int tipo = sesion.TipoSesion;
    const bool carrera = Carrera(tipo);
    const double ahora = plat::Now();
    const TVuelta& mejor = sesion.VueltaRapidaSesion;
    auto enLinea = [this](std::string_view c) { return En(c, Sonda1) || En(c, Sonda2); };
    auto yaEnLinea = [this](std::string_view c) { return En(c, CodigoAnterior1) || En(c, CodigoAnterior2); };
    auto sentidoContrario = [&](int16_t linea) {
        if (SentidoContrario != linea && ahora - MomentoUltimaLinea > 5 * UnSegundo) {
            ReproducirSonido(kVozDireccionEquivocada);
            SentidoContrario = linea;
        }
    };
    // Faster than the session's best at random moments of a long race.
    auto mejorParcial = [&](double t, double mejorT) {
        if (carrera && sesion.VueltasCarrera > 2 && t < mejorT && azar.Random(3) == 2) ReproducirSonido(kVozMejorParcial);
    };
    auto vueltaSalida = [&] { return EsVueltaSalida(*this, tipo); };
    // The line time against the session best (or, in an offline time trial,
    // the circuit's reference ghost): the split board for the camera car,
    // else the car's label.
    auto comparar = [&](const char* titulo, double t, double velocidad, int msSesion, int indice) {
        const bool enLinea = Entorno.Red && Entorno.Red->Activo();
        const TDatosFantasma* fantasma = Entorno.Circuito->FantasmaReferencia();
        Referencia ref;
        int ms = msSesion;
        if (tipo == 2 || tipo == 3 || (tipo == 1 && enLinea)) {
            ref = {indice == 1 ? mejor.TiempoParcial1 : mejor.TiempoParcial2, mejor.Piloto,
                   indice == 1 ? mejor.VelocidadParcial1 : mejor.VelocidadParcial2};
        } else if (tipo == 1 && fantasma) {
            ref = {indice == 1 ? fantasma->Parcial1 : fantasma->Parcial2, fantasma->Piloto,
                   fantasma->Velocidades[static_cast<size_t>(indice - 1)]};
            ms = 3000;
        } else {
            return;
        }
        if (!(ref.tiempo < LimiteTiempoValido) || !(t < LimiteTiempoValido)) return;
        if (Seguido && sesion.Pantalla.VerOSD) {
            PanelParcial(*this, titulo, ahora, t, velocidad, ref, ms);
        } else {
            TextoEtiqueta = (t - ref.tiempo < 0 ? "-" : "+") + FormatoTiempoVuelta(std::abs(t - ref.tiempo));
            TiempoEtiqueta = 0;
        }
    };
    // A warned car that gained on its best by cutting the track.
    auto limitesCarrera = [&](double t, double mejorSector) {
        if (!AvisoLimitesPista) return;
        AvisoLimitesPista = false;
        if (t < mejorSector + kMargenLimites) Penalizar(TableroLimites, false, false);
    };
    auto posiciones = [&] {
        PosicionVueltaAnterior = PosicionUltimaVuelta;
        PosicionUltimaVuelta = static_cast<int16_t>(PosicionCarrera());
        if (carrera) sesion.RotarPanelesInformacion(*this);
    };
    // The time at a line, kept for the previous line, with the gap cues
    // around it; then the car is in the next sector.
    auto tiempoEnLinea = [&](int linea) {
        VigilarCocheDetras();
        PasarLinea(linea, Q(ahora - sesion.InicioCarrera));
        VigilarCocheDelante();
    };
    auto cruceParcial = [&] {
        MomentoUltimaLinea = ahora;
        TiempoParada = -1;
        PasoPorBoxes = false;
        BoxesHabilitado = true;
        SentidoContrario = -1;
    };

    // Finish line.
    if (enLinea("mop") || (InicioDeVuelta && enLinea("123"))) {
        const bool primerPaso = !yaEnLinea("mop");
        if (TramoActual == 1) {
            if (primerPaso && SentidoContrario != 0) sentidoContrario(0);
        } else if (TramoActual == 2) {
            if (primerPaso) {
                Descalificar(TableroLineaOmitida);
                return;
            }
        } else {
            MomentoUltimaLinea = ahora;
            SentidoContrario = -1;
            MostrarEstrategia = false;
            tiempoEnLinea(0);
            BancarKers();
            if (InicioDeVuelta) {
                InicioDeVuelta = false;
                VueltaSalida = true;
                ++Vueltas;
                if (carrera && sesion.InicioCarrera != 0 && !PasoPorBoxes) {
                    TiempoSalida = Q(ahora - sesion.InicioCarrera);
                    TiempoLineaSalida = Q(TiempoLineaSalida - sesion.InicioCarrera);
                    EnviarTramaTiempo(3);
                } else if (carrera && sesion.InicioCarrera != 0 && !(TiempoSalida < LimiteTiempoValido)) {
                    // A driver who joins the race under way (or comes back
                    // to it) starts from his box: every program learns of
                    // this first crossing now, not at the next split.
                    TiempoSalida = UltimoTiempoLinea;
                    EnviarTramaTiempo(3);
                }
                OrdenarCarrera(sesion);
            } else if (CompletarVuelta(ahora)) {
                return;
            }
            InicioVuelta = ahora;
            GasolinaCargada = Gasolina;
            DesgasteSalida = DesgasteRuedas;
            if (Local && !Bot && Fantasma) FantasmaCreado = sesion.CrearFantasmaReferencia(*this) || FantasmaCreado;
            LimpiarDatosFantasma(VueltaActual);
            // The first frame of the new lap is taken one period after the line.
            AcumuladorFotogramas = 0;
            VueltaInvalida = false;
            AvisoExcesoBoxes = false;
            if (carrera) sesion.RotarPanelesInformacion(*this);
        }
    }

    // Split 1.
    if (enLinea("qrs")) {
        const bool primerPaso = !yaEnLinea("qrs");
        if (TramoActual == 1) {
            // Recording an AI lap: the lap ends here, through the pit lane or not.
            if (sesion.GrabandoIA) {
                if (sesion.EstadoGrabacionIA == 3) sesion.EstadoGrabacionIA = 4;
                if (sesion.EstadoGrabacionIA == 2 || sesion.EstadoGrabacionIA == 4) {
                    sesion.GrabarIA();
                    FinDePaso = true;
                    return;
                }
            }
            cruceParcial();
            if (!vueltaSalida()) {
                TiempoParcial1 = Q(ahora - InicioVuelta);
                VelocidadParcial1 = VelocidadEnLinea(*this);
                mejorParcial(TiempoParcial1, mejor.TiempoParcial1);
                TextoCamara(*this, ahora, TiempoParcial1, mejor.TiempoParcial1);
            } else {
                TiempoParcial1 = SinTiempo;
                VelocidadParcial1 = 0;
            }
            tiempoEnLinea(1);
            EnviarTramaTiempo(1);
            if (carrera) {
                OrdenarCarrera(sesion);
                limitesCarrera(TiempoParcial1, MejoresSectoresCarrera[0]);
            } else {
                comparar("Intermediate 1", TiempoParcial1, VelocidadParcial1, 4500, 1);
            }
            posiciones();
            if (ExcesoVelocidadBoxes) {
                Penalizar(TableroPasoBoxes, true, true);
                ExcesoVelocidadBoxes = false;
            }
        } else if (TramoActual == 2) {
            if (primerPaso && SentidoContrario != 1) sentidoContrario(1);
        } else if (primerPaso) {
            Descalificar(TableroLineaOmitida);
            return;
        }
    }

    // Split 2.
    if (enLinea("tuv")) {
        const bool primerPaso = !yaEnLinea("tuv");
        if (TramoActual == 2) {
            if (sesion.GrabandoIA && sesion.EstadoGrabacionIA == 1) {
                sesion.EstadoGrabacionIA = 2;
                MostrarEstrategia = true;
            }
            cruceParcial();
            if (!vueltaSalida()) {
                TiempoParcial2 = Q(ahora - InicioVuelta);
                TiempoSector2 = TiempoParcial2 - TiempoParcial1;
                VelocidadParcial2 = VelocidadEnLinea(*this);
                if (carrera && Local && !Bot && DriveThrough == 2)
                    ReproducirSonido(kVozUltimaVueltaDriveThrough);
                else
                    mejorParcial(TiempoSector2, mejor.TiempoSector2);
                TextoCamara(*this, ahora, TiempoParcial2, mejor.TiempoParcial2);
            } else {
                TiempoSector2 = TiempoParcial2 = SinTiempo;
                VelocidadParcial2 = 0;
            }
            tiempoEnLinea(2);
            EnviarTramaTiempo(2);
            if (carrera) {
                OrdenarCarrera(sesion);
                if (Vueltas + 1 == sesion.VueltasCarrera && tipo != 5) ReproducirSonido(kVozEmpuja);
                // The crowd rises as the leader starts the last lap.
                if (Vueltas == sesion.VueltasCarrera && !sesion.EfectoSonando(kEfectoAmbiente)) {
                    sesion.VolumenEfecto(kEfectoAmbiente, -5000);
                    sesion.ReproducirEfecto(kEfectoAmbiente);
                }
                limitesCarrera(TiempoSector2, MejoresSectoresCarrera[1]);
            } else {
                comparar("Intermediate 2", TiempoParcial2, VelocidadParcial2, 3000, 2);
            }
            posiciones();
        } else if (TramoActual == 0 && !InicioDeVuelta) {
            if (primerPaso && SentidoContrario != 2) sentidoContrario(2);
        } else if (TramoActual == 1 && primerPaso) {
            Descalificar(TableroLineaOmitida);
        }
    }
}

void TCoche::PasarLinea(int linea, double tiempo) {
    auto hueco = [this](int l) -> double& {
        return l == 0 ? TiempoLineaMeta : l == 1 ? TiempoLineaParcial1 : TiempoLineaParcial2;
    };
    // The slot of the line last passed: what the gaps read at that line.
    const int ultima = (TramoActual + 2) % 3;
    hueco(ultima) = UltimoTiempoLinea;
    // A line between that this program never learnt the car passed (a
    // remote car's crossing lost or refused) keeps its moment of a lap
    // before: no gap is read from it on this lap.
    for (int l = (ultima + 1) % 3; l != linea; l = (l + 1) % 3) hueco(l) = SinTiempo;
    UltimoTiempoLinea = tiempo;
    TramoActual = static_cast<int16_t>((linea + 1) % 3);
}

bool TCoche::CompletarVuelta(double ahora) {
    SesionCarrera& sesion = *Entorno.Sesion;
    const OpcionesCarrera& op = *Entorno.Opciones;
    const int tipo = sesion.TipoSesion;
    const bool carrera = Carrera(tipo);
    RuedasVuelta = SetUpRuedas;
    if (!EsVueltaSalida(*this, tipo)) {
        TiempoVuelta = Q(ahora - InicioVuelta);
        TiempoSector3 = TiempoVuelta - TiempoParcial2;
        VelocidadVuelta = VelocidadEnLinea(*this);
        if (!VueltaSinRecord && TiempoVuelta <= MejorVueltaPropia.TiempoVuelta) {
            MejorVueltaPropia = TVuelta{};
            MejorVueltaPropia.TiempoVuelta = TiempoVuelta;
            MejorVueltaPropia.TiempoParcial1 = TiempoParcial1;
            MejorVueltaPropia.TiempoParcial2 = TiempoParcial2;
            MejorVueltaPropia.TiempoSector3 = LimiteTiempoValido;
            MejorVueltaPropia.VelocidadVuelta = VelocidadVuelta;
            MejorVueltaPropia.VelocidadParcial1 = VelocidadParcial1;
            MejorVueltaPropia.VelocidadParcial2 = VelocidadParcial2;
        }
        if (carrera && sesion.VueltasCarrera > 2 && TiempoSector3 < sesion.VueltaRapidaSesion.TiempoSector3 &&
            Entorno.Azar->Random(3) == 2)
            ReproducirSonido(kVozMejorParcial);
        TextoCamara(*this, ahora, TiempoVuelta, sesion.VueltaRapidaSesion.TiempoVuelta);
        if (!PasoPorBoxes) {
            auto media = [](double anterior, double nuevo) { return anterior != 0 ? (anterior + nuevo) / 2 : nuevo; };
            if (op.Gasolina) SetUpConsumo = media(SetUpConsumo, GasolinaCargada - Gasolina);
            if (op.Ruedas)
                for (size_t i = 0; i < 4; ++i)
                    DesgasteVuelta[i] = media(DesgasteVuelta[i], DesgasteRuedas[i] - DesgasteSalida[i]);
        }
        if (sesion.HayDRS && carrera && Vueltas == 2 && Local && !Bot && sesion.ValorMeteo < 65) {
            ReproducirSonido(kVozDRSDisponible);
            sesion.MostrarControlCarrera(TableroDRS, IDCoche, false);
        }
    } else {
        TiempoVuelta = TiempoSector3 = SinTiempo;
        VelocidadVuelta = 0;
    }
    VueltaSalida = false;
    VueltaPenalizada = DriveThrough > 0;

    TVuelta v;
    v.TiempoParcial1 = TiempoParcial1;
    v.TiempoSector2 = TiempoSector2;
    v.TiempoSector3 = TiempoSector3;
    v.TiempoParcial2 = TiempoParcial2;
    v.TiempoVuelta = TiempoVuelta;
    v.VelocidadParcial1 = VelocidadParcial1;
    v.VelocidadParcial2 = VelocidadParcial2;
    v.VelocidadVuelta = VelocidadVuelta;
    v.Piloto = Nombre;
    v.VueltaPenalizada = VueltaPenalizada;
    v.Ruedas = SetUpRuedas;

    TTiemposCarrera r;
    r.Vuelta = Vueltas;
    r.TiempoVuelta = v.TiempoVuelta;
    r.TiempoParada = TiempoParada;
    r.Penalizacion = v.VueltaPenalizada ? 1 : 0;
    r.TiempoParcial1 = v.TiempoParcial1;
    r.TiempoSector2 = v.TiempoSector2;
    r.TiempoSector3 = v.TiempoSector3;
    r.TiempoParcial2 = v.TiempoParcial2;
    r.VelocidadParcial1 = v.VelocidadParcial1;
    r.VelocidadParcial2 = v.VelocidadParcial2;
    r.VelocidadVuelta = v.VelocidadVuelta;
    r.Ruedas = v.Ruedas;
    r.KersUsado = EnergiaKers < Entorno.Fisica->MaxTiempoKers ? 1 : 0;
    r.DRSUsado = DRSUsado ? 1 : 0;

    std::vector<TTiemposCarrera>* lista = nullptr;
    if (!carrera) {
        DriveThrough = 0;
        DriveThroughCumplido = false;
        // A track-limit warning counts for the lap it was given on only.
        AvisoLimitesPista = false;
        lista = tipo == 3 ? &ListaVueltasClasificacion : &ListaVueltasPractica;
        MejorVueltaSesion = tipo == 3 ? MejorVueltaClasificacion : MejorVueltaPractica;
    } else {
        if (DriveThroughCumplido && PlanParada == 4) {
            DriveThrough = 0;
            // Every peer must learn that the penalty mark is gone.
            const std::string trama = CrearTramaMovimiento(false);
            if (Entorno.Red && !trama.empty()) Entorno.Red->AcumularSubTrama(true, trama, false);
        }
        if (DriveThrough > 0 && ++DriveThrough > 2) {
            Descalificar(TableroNoCumplido);
            return true;
        }
        lista = &ListaVueltasCarrera;
        MejorVueltaSesion = MejorVueltaCarrera;
        if (AvisoLimitesPista) {
            AvisoLimitesPista = false;
            if (TiempoSector3 < MejoresSectoresCarrera[2] + kMargenLimites) Penalizar(TableroLimites, false, false);
        }
    }
    lista->push_back(r);
    UltimaVuelta = TiempoVuelta;
    if (PlanParada == 4 && DriveThrough == 0) {
        PlanParada = PlanParadaInicial(op.Gasolina, op.Ruedas);
        if (op.Ruedas && op.Estrategia && tipo == 3) PlanParada = 3;
    }
    EnviarTramaTiempo(0);

    if (carrera) lista->back().EnLinea = UltimoTiempoLinea;
    const bool terminada = sesion.VueltaCompletada(v, *this);
    const int posicion = PosicionCarrera();
    PuestoUltimaVuelta(*lista, carrera);
    if (terminada) {
        ReiniciarEnBox();
        sesion.SalirSiNoQuedanCoches();
        FinDePaso = true;
        return true;
    }
    DRSUsado = false;
    PosicionVueltaAnterior = PosicionUltimaVuelta;
    PosicionUltimaVuelta = static_cast<int16_t>(posicion);
    return false;
}

bool TCoche::EnSuSitio() const {
    constexpr double kRadioSitio = 8;  // two cells of the ground grid
    return std::abs(X - SitioX) < kRadioSitio && std::abs(Y - SitioY) < kRadioSitio;
}

bool TCoche::EsperaEnPista() const {
    if (EnBoxes || ParadaEnCurso || ParadoEnBox) return true;
    if (!EnSuSitio()) return false;
    const SesionCarrera& sesion = *Entorno.Sesion;
    return !SitioParrilla || sesion.InicioCarrera == 0 || sesion.FaseCoches() != 3;
}

bool TCoche::TiempoFueraPista(int lag) {
    const CircuitoCoche& circ = *Entorno.Circuito;
    auto codigo = [&circ](int x, int y) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(
            circ.Codigo(static_cast<int>(rtl::Round(x / 4.0) * 4), static_cast<int>(rtl::Round(y / 4.0) * 4)))));
    };
    const char d = codigo(RuedaDelanteraDerechaX(true), RuedaDelanteraDerechaY(true));
    const char i = codigo(RuedaDelanteraIzquierdaX(true), RuedaDelanteraIzquierdaY(true));
    const bool conduciendo = Local && EstadoRedCoche == RedConduciendo;
    // Slow on the track counts only for a car that is not waiting where the
    // rules keep it: a car at a standstill in its box or on its grid slot
    // before the start is not off the track.
    if ((d == 'g' && i == 'g') || (d == 'h' && i == 'h') || (d == 'l' && i == 'l') ||
        (conduciendo && Velocidad < 1000 && d != 'e' && i != 'e' && !EsperaEnPista()))
        TiempoFueraDePista += lag;
    else
        TiempoFueraDePista = 0;
    EnApuros = TiempoFueraDePista > 5000 || Trompo || MotorRoto;
    if (!conduciendo || TiempoFueraDePista <= 30000 || Entorno.Sesion->TipoSesion == 1) return false;
    Entorno.Sesion->MostrarControlCarrera(TableroRetirado, IDCoche, true);
    EstadoEspecial = true;
    if (Bot) Retirado = true;
    EstadoCoche = CocheRetirado;
    TiempoFueraDePista = 0;
    SesionCarrera& sesion = *Entorno.Sesion;
    const bool seguido = Seguido || sesion.SpriteCamara == this;
    ReiniciarEnBox();
    // Outside a race a human driver is back in his box, ready to drive out
    // again as after the restart key, with the camera on him: not a hidden
    // car and a view left on the empty place where he stopped.
    if (!Bot && (sesion.TipoSesion == 2 || sesion.TipoSesion == 3)) {
        ColocarEnSalida(true);
        AnunciarEstado();
        sesion.MostrarParrilla();
        if (seguido) {
            Seguido = true;
            sesion.SpriteCamara = this;
            sesion.CentrarCamara(*this);
        }
    } else if (!Bot) {
        // In a race he cannot go back on the track: he is told why he is
        // out, as Race Control's board says it, and the view follows a car
        // still racing.
        sesion.AgregarLineaChat("cpu", sesion.Texto("m273") + " " + Nombre + " " + sesion.Texto("m273b"));
        if (seguido) sesion.CamaraSinCoche(*this);
    }
    return true;
}

void TCoche::PuestoUltimaVuelta(std::vector<TTiemposCarrera>& lista, bool carrera) {
    if (lista.empty()) return;
    if (carrera && lista.back().EnLinea < LimiteTiempoValido && Entorno.Sesion) {
        PuestosEnLinea(Entorno.Sesion->ListaCoches, lista.back().Vuelta);
        return;
    }
    const int posicion = PosicionCarrera();
    lista.back().Posicion = static_cast<int16_t>(posicion);
    if (posicion == 1) ++VueltasLider;
}

void PuestosEnLinea(const std::vector<TCoche*>& coches, int vuelta) {
    struct Paso {
        double enLinea;
        int id;
        TCoche* coche;
        TTiemposCarrera* v;
    };
    std::vector<Paso> pasos;
    for (TCoche* c : coches)
        for (TTiemposCarrera& v : c->ListaVueltasCarrera)
            if (v.Vuelta == vuelta && v.EnLinea < LimiteTiempoValido) pasos.push_back({v.EnLinea, c->IDCoche, c, &v});
    // The moments as the codec carries them: two programs' values of one
    // crossing differ only below that.
    auto ms = [](double t) { return std::llround(t * rtl::MSecsPerDay); };
    std::sort(pasos.begin(), pasos.end(), [&](const Paso& a, const Paso& b) {
        return ms(a.enLinea) != ms(b.enLinea) ? ms(a.enLinea) < ms(b.enLinea) : a.id < b.id;
    });
    int puesto = 0;
    for (const Paso& p : pasos) {
        const int antes = p.v->Posicion;
        p.v->Posicion = static_cast<int16_t>(++puesto);
        if ((antes == 1) != (puesto == 1)) p.coche->VueltasLider = static_cast<int16_t>(p.coche->VueltasLider + (puesto == 1 ? 1 : -1));
    }
}
