// Putting a car on its grid slot, time-trial start or pit box, choosing a
// bot's set-up and turning the set-up into the parameter blocks; putting a
// car back into its box during a session.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/circuito/circuito_coche.h"
#include "engine/coche/coche.h"
#include "engine/coche/consumo_vuelta.h"
#include "platform/core/rtl_strings.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/geometria.h"
#include "platform/core/rtl.h"

namespace {

// One percentage of the AI lap's set-up text: three digits at a 1-based position.
int Porcentaje(const std::string& texto, size_t pos) {
    // The last digit read sits at index pos + 1, so position 4 needs at least six characters; a
    // shorter text counts as 0.
    if (texto.size() < pos + 2) return 0;
    int v = 0;
    for (size_t i = pos - 1; i < pos + 2; ++i) {
        const char c = texto[i];
        // One character that is not a digit voids the whole field: "07x" gives 0, not 7.
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

double Ceil(double v) { return std::ceil(v); }

// The AI lap names its circuit in a field of 25 characters, trimmed; the
// editor writes it in upper case, so case does not tell circuits apart.
bool MismoCircuito(const std::string& nombreIA, const std::string& identificador) {
    constexpr size_t kAnchoNombre = 25;
    auto recortar = [](std::string t) {
        const size_t fin = t.find_last_not_of(' ');
        // With nothing but spaces `fin` is npos, so the whole text is erased and the search below
        // then returns an empty string.
        t.erase(fin == std::string::npos ? 0 : fin + 1);
        const size_t ini = t.find_first_not_of(' ');
        return ini == std::string::npos ? std::string() : t.substr(ini);
    };
    // The identifier is cut to the field's width before trimming, since a longer one could never
    // equal the stored name. An empty AI name matches no circuit.
    return !nombreIA.empty() && rtl::SameText(recortar(nombreIA), recortar(identificador.substr(0, kAnchoNombre)));
}

// The pit box a car leaves from: its own by its place, unless another car
// stands there (cars are solid in every session, and cars past the eighth
// share boxes); then the next box where none does (its own again when
// every box is taken).
int BoxDeSalida(const TCoche& coche, const CircuitoCoche& circ, const SesionCarrera* sesion, int propio) {
    if (!sesion) return propio;
    auto ocupado = [&](const PuntoSalida& p) {
        // A box point is the sprite's top-left corner, so half the image is added to compare
        // centre with centre.
        const double cx = p.X + coche.MitadImagen, cy = p.Y + coche.MitadImagen;
        for (const TCoche* otro : sesion->ListaCoches) {
            if (otro == &coche || !otro->Visible || otro->EstadoRedCoche == RedNoColocado ||
                otro->EstadoRedCoche == RedFuera)
                continue;
            // Each car counts as a circle of half its image; circles that exactly touch still
            // leave the box free.
            if (std::hypot(otro->CentroX - cx, otro->CentroY - cy) < coche.MitadImagen + otro->MitadImagen) return true;
        }
        return false;
    };
    constexpr int kBoxes = 8;
    for (int k = 0; k < kBoxes; ++k) {
        // Walks the eight boxes in a ring from its own: from 7 it tries 7, 8, 1, 2 and so on up to
        // 6.
        const int n = (propio - 1 + k) % kBoxes + 1;
        const PuntoSalida p = circ.Box(n);
        // A box at (0, 0) counts as not defined on this circuit and is passed over.
        if ((p.X != 0 || p.Y != 0) && !ocupado(p)) return n;
    }
    return propio;
}

}  // namespace

// Sets the place and the precise heading only. CentroX and CentroY still hold the old place
// afterwards, so both callers recompute them right after the move.
void TCoche::MoverA(const PuntoSalida& p, bool parrilla) {
    X = SitioX = p.X;
    Y = SitioY = p.Y;
    SitioParrilla = parrilla;
    RumboPreciso = RumboAGrados(p.Rumbo);
}

void TCoche::AvisarSesionTerminada() {
    if (SesionCarrera* sesion = Entorno.Sesion)
        sesion->AgregarLineaChat("cpu", sesion->Texto("m73a") + Nombre + " " + sesion->Texto("m73b"));
}

// The steps depend on their order: the place comes first because the reset and the bot's search
// for its line read X and Y; the set-up follows the reset; tyre multipliers and fuel come last
// because they read the set-up just chosen.
void TCoche::ColocarEnSalida(bool EnBox) {
    // Hidden first, so that each early return below leaves the car off the track.
    // ReiniciarEstadoConduccion shows it again once it has a place.
    Visible = false;
    if (EstadoRedCoche == RedFuera || !Entorno.Completo()) return;
    SesionCarrera* sesion = Entorno.Sesion;
    const OpcionesCarrera& op = *Entorno.Opciones;
    const CircuitoCoche& circ = *Entorno.Circuito;
    // Out of the session, or through with it: no placement until the next one.
    if (Retirado || Terminado) {
        if (!Bot) AvisarSesionTerminada();
        return;
    }
    // A bot follows the circuit's AI lap: without one recorded on this very
    // circuit it has no line to drive and no set-up to take, so it stays out.
    if (Bot && !MismoCircuito(circ.NombreCircuitoIA(), circ.Identificador())) return;

    // Keeps the slot number at 1 or above, so that the box formula below stays within 1 to 8:
    // place 8 gives box 8 and place 9 gives box 1 again.
    const int p = std::clamp(PosicionCarrera(), 1, 99);
    const int tipo = sesion ? sesion->TipoSesion : 0;
    if (EnBox) {
        MoverA(circ.Box(BoxDeSalida(*this, circ, sesion, (p - 1) % 8 + 1)));
        Arrancado = true;
        EstadoRedCoche = RedConduciendo;
        Alpha = 255;
        UsarImagen(*this, NombreImagen("c", IDCoche));
    } else if (tipo == 1) {
        MoverA(circ.Contrareloj(p));
        Arrancado = true;
        EstadoRedCoche = RedConduciendo;
        Alpha = op.AlphaLAG;
        UsarImagen(*this, NombreImagen("ca", IDCoche));
    } else {
        MoverA(circ.Parrilla(p), true);
        Arrancado = false;
        // On the grid the car waits with Arrancado false, whereas the box and time-trial starts
        // above put it straight into the driving state.
        EstadoRedCoche = RedEsperando;
        Alpha = 255;
        UsarImagen(*this, NombreImagen("c", IDCoche));
    }
    CentroX = X + MitadImagen;
    CentroY = Y + MitadImagen;
    AnimPos = AcotarCentrado(Direccion, MaxDireccion);
    PingCoche->X = X;
    PingCoche->Y = Y;
    PingCoche->Angle = Angle;
    PingCoche->Rumbo = RumboPreciso;
    PingCoche->AnimPos = AnimPos;
    // Rumbo starts in whole degrees, while RumboPreciso keeps the fraction.
    Rumbo = static_cast<double>(rtl::Round(RumboPreciso));
    CircuitoPerfil = circ.Identificador();

    ReiniciarEstadoConduccion(EnBox, p);
    Z = (Local && !Bot) ? 11 : 10;
    Sombra->Z = 8;
    for (auto* t : TerrenoRuedas) t->Z = 9;

    // Fuel counts towards the stop plan when consumption is on and either refuelling is allowed or
    // the session is not of type 4.
    PlanParada = PlanParadaInicial(op.Gasolina && (op.Repostar || tipo != 4), op.Ruedas);
    RuedasParada = static_cast<int16_t>(SetUpRuedas + 1);

    if (Bot)
        ColocarSetUpBot(EnBox);
    else
        ColocarSetUpHumano();

    ResumenSetUp = TextoResumenSetUp({SetUpRelacion, SetUpDireccion, SetUpTraccion, SetUpABS});
    TraccionMaxima = SetUpTraccion == 1;
    // A saved strategy replaces the tyres and their wear in a type 4 session only, and not when
    // tyre 2, the wet one, is already chosen. It has to run before the multipliers below, which
    // depend on SetUpRuedas.
    if (EstrategiaGuardada && tipo == 4 && SetUpRuedas != 2) {
        SetUpRuedas = RuedasEstrategia;
        DesgasteRuedas = DesgasteGuardado;
        DesgasteVuelta = DesgasteVueltaGuardado;
    }
    AplicarMultiplicadoresRuedas();
    DesgasteSalida = DesgasteRuedas;
    // The reset has just set the capacity to MaxGasolina; a fuel lock below 200 replaces it here,
    // so this must stay after the reset.
    if (op.SetupsBloqueados && op.BloqueoGasolina < 200) CapacidadDeposito = static_cast<int16_t>(op.BloqueoGasolina);
    if (!op.Gasolina) {
        Gasolina = 0;
    } else {
        // Session types 4 and above start with the race load, the others with the qualifying one.
        Gasolina = tipo >= 4 ? SetUpGasolinaR : SetUpGasolinaQ;
        GasolinaInicial = Gasolina;
    }
    GasolinaCargada = Gasolina;
    AvisoGasolina = 2;
}

// Needs X and Y already at the new place, because the previous position is copied from them and
// the first step must not see a jump from the old one.
void TCoche::ReiniciarEstadoConduccion(bool EnBox, int p) {
    Seguido = EstadoEspecial = DerrapeTraccion = DerrapeFrenada = DerrapeFrenada2 = false;
    // While Solido is false ChocarConCoche refuses any contact, so a car just placed cannot be hit
    // until it is made solid again.
    Solido = Trompo = MotorRoto = DRSAbierto = DRSDisponible = false;
    Direccion = 0;
    Marcha = 0;
    Revoluciones = 6000;
    Velocidad = VelocidadRebufo = VelocidadKers = 0;
    Acelerador = Freno = GiroIzquierda = GiroDerecha = 0;
    RampaAcelerador = RampaFreno = RampaIzquierda = RampaDerecha = 0;
    TemperaturaMotor = 0;
    AvisoTemperatura = false;
    // Back to the full limit at each placement, so a lock from an earlier session does not stay in
    // force.
    CapacidadDeposito = static_cast<int16_t>(Entorno.Opciones->MaxGasolina);
    TiempoLAG = 0;
    PingCoche->Visible = false;
    TiempoSalto = Entorno.Lag ? Entorno.Lag->TiempoSalto : 0;
    XAnterior = X;
    YAnterior = Y;
    Mecanicos->Visible = false;
    ParadoEnBox = ParadaEnCurso = EnBoxes = false;
    InicioVuelta = -100;
    ProgresoVuelta = -1;
    TramoActual = 0;
    InicioDeVuelta = true;
    ColocadoEnBox = EnBox;
    PosicionUltimaVuelta = PosicionVueltaAnterior = static_cast<int16_t>(p);
    VueltaInvalida = false;
    BanderaAzul = BanderaAzulOtro = false;
    DriveThrough = 0;
    TiempoEntreChoques = ContadorColisiones = 0;
    TiempoFueraDePista = TiempoBolardo = ContadorBolardos = 0;
    // Nothing of the pit lane carries over from the last session: its two
    // warnings, the drive-through flags and the pit-stop timers.
    ExcesoVelocidadBoxes = AvisoExcesoBoxes = false;
    PasoPorBoxes = BoxesHabilitado = DriveThroughCumplido = false;
    ParadaIniciada = false;
    TiempoDriveThrough = TiempoEnBoxes = 0;
    InicioParada = 0;
    TiempoParada = -1;
    AvisoLimitesPista = false;
    // The step's marks and one-shot sounds start afresh.
    TiempoSenalInvalida = TiempoEstadoRuedas = TiempoTrasAmarilla = TiempoAvisoDRS = 0;
    SonandoHierba = SonandoArena = SonandoPiano = false;
    SonandoX = SonandoY = SonandoZ = SonandoEstela = false;
    KersRecuperado = 0;
    TextoEtiqueta.clear();
    TiempoEtiqueta = Entorno.Opciones->TiempoMarcadorVisible;
    Sombra->Visible = true;
    for (auto* t : TerrenoRuedas) {
        // The four wheel patches keep no position from the last session; they wait at -500 until
        // they are moved.
        t->X = t->Y = -500;
        t->Visible = true;
    }
    Visible = true;
    Nivel = 0;
    // Grip and slide state until the tyre model of the step sets them.
    AgarreTraccion = AgarreFrenada = AgarreLadoIzquierdo = AgarreLadoDerecho = 1;
    Patinaje = 0;
    DerrapeGiro = AcumuladorTrompo = 0;
    EfectoAgua = ProfundidadAgua = 0;
    TiempoCambio = 0;
}

void TCoche::AplicarBloques(const FactoresBot& f) {
    // Without a gear table the calculation assumes seven gears.
    const ResultadoBloques r =
        CalcularBloques({SetUpRelacion, SetUpDireccion, SetUpTraccion, SetUpABS}, f, Entorno.Circuito->Fisica(),
                        *Entorno.Fisica, Entorno.Marchas ? Entorno.Marchas->NumeroMarchas : 7);
    BloqueNormal = r.Normal;
    BloqueDRS = r.DRS;
    Aceleracion = r.Aceleracion;
    Deceleracion = r.Deceleracion;
    FactorFrenada = r.FactorFrenada;
    FactorRelacion = r.FactorRelacion;
    FactorTraccion = r.FactorTraccion;
    FactorABS = r.FactorABS;
    VelocidadReferencia = r.VelocidadReferencia;
    VelocidadesTemperatura = r.VelocidadesTemperatura;
    VelocidadTope = r.VelocidadTope;
    PasoMarcha = r.PasoMarcha;
}

void TCoche::ColocarSetUpHumano() {
    const ConstantesFisica& fis = *Entorno.Fisica;
    if (Entorno.Sesion) Entorno.Sesion->CargarRecordsCircuito(*this);
    // The best lap of this car's own ghost starts empty in every session.
    LimpiarDatosFantasma(MejorVuelta);
    MejorVuelta.Tiempo = DecodificarTiempo(CodificarTiempo(SinTiempo));
    AplicarBloques(FactoresBot{});
    // Must come after AplicarBloques, which writes this same field from the set-up.
    FactorFrenada = 1.0;
    TieneKers = SetUpKers;
    if (TieneKers) {
        // Runs from 2 at a setting of 0 down to 1 at 100; a setting of 40 gives 1.6. Bots use 1.
        DivisorKers = 2 - SetUpValorKers / 100.0;
        EnergiaKers = fis.MaxTiempoKers;
    } else {
        EnergiaKers = 0;
    }
    // With the tyre option off the driver has no choice: weather of 65 or more gives the wet tyre,
    // anything less gives tyre 0.
    if (!Entorno.Opciones->Ruedas) SetUpRuedas = (Entorno.Sesion && Entorno.Sesion->ValorMeteo >= 65) ? 2 : 0;
}

// Each choice feeds the next: consumption per lap gives the race load, and the load decides
// between the two dry tyres. The car must already stand in its place, since the last step looks
// for the nearest point of the line.
void TCoche::ColocarSetUpBot(bool EnBox) {
    const OpcionesCarrera& op = *Entorno.Opciones;
    const CircuitoCoche& circ = *Entorno.Circuito;
    const ConstantesFisica& fis = *Entorno.Fisica;
    SesionCarrera* sesion = Entorno.Sesion;
    rtl::Generator& azar = *Entorno.Azar;
    const int tipo = sesion ? sesion->TipoSesion : 0;

    const std::string texto = circ.SetUpIA();
    // Turns a percentage into the reversed 64 to 1 scale of these settings: 0 gives 64 and 100
    // gives 1.
    auto recorrido = [](int pct) { return static_cast<int16_t>(64 - rtl::Round(pct * 63 / 100.0)); };
    // A lock above 200 means the setting is free and the AI lap decides. The ratio is taken as it
    // is, while a lock on the other three is reversed: 64 becomes 1.
    SetUpRelacion = static_cast<int16_t>(op.BloqueoRelacion <= 200 ? op.BloqueoRelacion : Porcentaje(texto, 1));
    SetUpDireccion = op.BloqueoDireccion <= 200 ? static_cast<int16_t>(65 - op.BloqueoDireccion) : recorrido(Porcentaje(texto, 4));
    SetUpABS = op.BloqueoABS <= 200 ? static_cast<int16_t>(65 - op.BloqueoABS) : recorrido(Porcentaje(texto, 7));
    SetUpTraccion = op.BloqueoTraccion <= 200 ? static_cast<int16_t>(65 - op.BloqueoTraccion) : recorrido(Porcentaje(texto, 10));

    const double c = ConsumoPorVuelta(*this);
    const int vueltas = sesion ? sesion->VueltasCarrera : 0;
    const double need = vueltas * c;
    const double F = op.BloqueoGasolina;
    const double tank = op.MaxGasolina;
    // A stint of no fuel at all would divide the race into infinitely many.
    double stint = op.Repostar ? std::min<double>(F, 35 + azar.Random(45)) : std::min(F, Ceil(need));
    stint = std::max(stint, 1.0);
    if (!op.Repostar)
        GasolinaCarrera = std::min({need + c + vueltas / 10.0, tank, F});
    else if (stint < need + c)
        GasolinaCarrera = std::min({need / Ceil(need / stint) + c, tank, F});
    else
        GasolinaCarrera = std::min({need + c, tank, F});
    // Applied after the caps, so it also holds against a smaller lock, and it keeps the range of
    // the random draw below at 5 or more.
    if (GasolinaCarrera < 5) GasolinaCarrera = 5;
    // Session type 3 carries fuel for four to seven laps. The other types draw a load below the
    // race load, but with at least four laps' worth, under the same caps.
    if (tipo == 3)
        SetUpGasolinaQ = static_cast<int16_t>(std::min({tank, Ceil((4 + azar.Random(4)) * c), F}));
    else
        SetUpGasolinaQ = static_cast<int16_t>(std::min(
            {std::max(Ceil(4 * c), static_cast<double>(azar.Random(static_cast<int32_t>(Ceil(GasolinaCarrera))))), tank, F}));
    SetUpGasolinaR = static_cast<int16_t>(Ceil(GasolinaCarrera));

    if (op.BloqueoRuedas <= 200) {
        SetUpRuedas = static_cast<int16_t>(op.BloqueoRuedas);
    } else {
        // The forecast two minutes ahead; a position before the text or past
        // its end reads as a dry minute.
        int prevision = 0;
        if (sesion) {
            // The remainder keeps the position within 0 to 60: minute 58 reads position 60, and
            // minute 59 gives 0, which lies before the text.
            const size_t pos = static_cast<size_t>((sesion->MinutoSesion + 2) % 61);
            if (pos >= 1 && pos <= sesion->PrevisionMeteo.size())
                prevision = DecodificarByte(sesion->PrevisionMeteo[pos - 1]);
        }
        if (prevision >= 64 || (sesion && sesion->ValorMeteo > 64))
            SetUpRuedas = 2;
        else
            SetUpRuedas = (25 + azar.Random(10) <= GasolinaCarrera) ? 1 : 0;
    }
    DesgasteRuedas.fill(0);

    const double n = op.NivelIA;
    // Level and skill are both percentages, so their product is divided by 10000: level 90 with a
    // skill of 80 gives 0.72.
    AplicarBloques({n * IAVelocidad / 10000, n * IAAceleracion / 10000, n * IAFrenado / 10000, n * IAGiro / 10000});

    ColocadoEnBox = EnBox;
    TrazadaBoxes = EnBox;
    const LineaIA& linea = circ.TrazadaIA(EnBox);
    // A bot's KERS is not an option of its own: it is read from the length of the recorded line's
    // first frame.
    TieneKers = SetUpKers = linea.LongitudPrimerFotograma > 21;
    if (TieneKers) {
        DivisorKers = 1.0;
        EnergiaKers = fis.MaxTiempoKers;
    } else {
        EnergiaKers = 0;
    }
    int mejor = 0;
    double distancia = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < linea.Puntos.size(); ++i) {
        const double d = std::hypot(linea.Puntos[i].X - X, linea.Puntos[i].Y - Y);
        // The strict comparison keeps the first of two equally near points; an empty line leaves
        // the index at 0.
        if (d < distancia) {
            distancia = d;
            mejor = static_cast<int>(i);
        }
    }
    IndiceTrazada = IndiceAnticipacion = mejor;
}

// Turns a car into a bot where it stands: it takes the track line, not the box one, and joins it
// at the nearest point. Position, speed and driving state are not reset.
void TCoche::ConducirComoBot() {
    ColocarSetUpBot(false);
    // The fuel it carried was its program's, gone with it: a bot's race load.
    if (Entorno.Opciones && Entorno.Opciones->Gasolina && Gasolina <= 0) {
        Gasolina = SetUpGasolinaR;
        GasolinaCargada = Gasolina;
    }
}

// Must be called again whenever SetUpRuedas changes. Wear is stored in sixteenths and loss in
// sixty-fourths, so a stored wear of 24 gives 1.5. An unknown tyre keeps the previous multipliers.
void TCoche::AplicarMultiplicadoresRuedas() {
    const ConstantesFisica& fis = *Entorno.Fisica;
    switch (SetUpRuedas) {
        case 0:
            MultiplicadorDesgaste = MultiplicadorPerdida = 1.0;
            break;
        case 1:
            MultiplicadorDesgaste = fis.Desgaste_RuedasDuras / 16.0;
            MultiplicadorPerdida = fis.Perdida_RuedasDuras / 64.0;
            break;
        case 2:
            MultiplicadorDesgaste = fis.Desgaste_RuedasAgua / 16.0;
            MultiplicadorPerdida = fis.Perdida_RuedasAgua / 64.0;
            break;
        default:
            break;
    }
}

// Leaves the car hidden and in the RedNoColocado state, in which BoxDeSalida does not count it as
// occupying a box. ColocarEnSalida is what brings it back into view.
void TCoche::ReiniciarEnBox() {
    if (!Entorno.Completo()) return;
    Visible = false;
    SpriteBase* hijos[] = {PingCoche, Sombra, Mecanicos, TerrenoRuedas[0], TerrenoRuedas[1], TerrenoRuedas[2],
                           TerrenoRuedas[3]};
    for (SpriteBase* s : hijos) s->Visible = false;
    Seguido = false;
    Velocidad = 0;
    // Its next lap starts from the box, watched.
    VueltaSinRecord = false;
    const int p = PosicionCarrera();
    MoverA(Entorno.Circuito->Box(p % 8 + 1));
    CentroX = X + MitadImagen;
    CentroY = Y + MitadImagen;
    if (Sonidos) {
        Sonidos->Detener(SonMotor);
        if (Local) Sonidos->Detener(SonReducir);
    }
    // A car already out of the session, or already put back, stops here, so a repeated call does
    // not draw a new delay or send the state again.
    if (EstadoRedCoche == RedNoColocado || EstadoRedCoche == RedFuera) return;
    EstadoRedCoche = RedNoColocado;
    ParadoEnBox = ParadaEnCurso = EnBoxes = false;
    DriveThrough = 0;
    BanderaAzul = BanderaAzulOtro = false;
    // What follows, the timers and the message to the others, belongs to the program that drives
    // the car.
    if (!Local) return;
    if (Sonidos)
        for (int s : {SonArena, SonHierba, SonPiano, SonNieve, SonAgua, SonBarro, SonLluvia}) Sonidos->Detener(s);
    // A delay anywhere below 120000 spreads the bots out instead of letting them all leave
    // together.
    if (Bot && Entorno.Azar) RetrasoSalida = Entorno.Azar->Random(120000);
    SesionCarrera* sesion = Entorno.Sesion;
    const int tipo = sesion ? sesion->TipoSesion : 0;
    // Outside types 4 and 5 the fuel left becomes the new starting load, and a car that had
    // retired or run dry is put back in running order.
    if (tipo != 4 && tipo != 5) {
        GasolinaInicial = Gasolina;
        TiempoParaSalir = 0;
        if (EstadoCoche == CocheRetirado || EstadoCoche == CocheSinGasolina) {
            EstadoEspecial = false;
            EstadoCoche = CocheEnCarrera;
        }
    } else if (sesion && sesion->InicioCarrera != 0 && TiempoParaSalir < 1) {
        TiempoParaSalir = Entorno.Fisica->MaxTiempoSalidaPista;
    }
    CifraReloj = static_cast<int16_t>(std::clamp(sesion ? sesion->CifraReloj : 0, 0, 99));
    TextoFisica = ResumenFisica();
    // Built after all the changes above, so that the replay and the network get the same text,
    // taken from the final state.
    const std::string trama = CrearTramaFisica();
    if (Entorno.Opciones->Repeticion && sesion) sesion->AnotarRepeticion(trama);
    if (Entorno.Red && Entorno.Red->Activo()) Entorno.Red->Enviar(0, trama, false);
}
