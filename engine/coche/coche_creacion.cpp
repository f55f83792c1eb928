// Making a car, taking it out of the session, its race position and the
// clearing of its lap records.
#include <algorithm>

#include "engine/coche/coche.h"
#include "engine/coche/comparadores.h"
#include "engine/comun/codigo_numeros.h"

// Registers each car under its number, builds its helper sprites and undoes both when it leaves.
// The constructor fills the slot in CochesPorID, and RetirarCoche and the destructor empty it only
// if it still points to the same car. Before a car goes, RetirarCoche passes on the session's
// fastest lap if its driver holds it, and only then has the session forget the car. The clearing
// methods share BorrarSesion, which empties one session's laps and resets the counters common to
// them all; each then resets what else belongs to its session.
std::array<TCoche*, 100> CochesPorID{};

namespace {

constexpr int kEfectoJugadorEntra = 3;

// The best-time comparer of a session kind.
CompararCoches ComparadorMejorTiempo(int tipoSesion) {
    // RetirarCoche chooses the lap list and the best time with these same tests, so the three must
    // change together.
    if (tipoSesion == 3) return CompararMejorVueltaClasificacion;
    if (tipoSesion >= 4) return CompararMejorVueltaCarrera;
    return CompararMejorVueltaEntrenamiento;
}

}  // namespace

std::string NombreImagen(const char* prefijo, int id) {
    // The clamp keeps the suffix at exactly two digits: 7 gives "07" and 123 gives "99".
    id = std::clamp(id, 0, 99);
    std::string nombre(prefijo);
    nombre += static_cast<char>('0' + id / 10);
    nombre += static_cast<char>('0' + id % 10);
    return nombre;
}

TCoche::TCoche(MotorSprites& motor, const EntornoCoche& entorno, int16_t ID, int16_t equipo,
               const std::string& nombre, const std::string& imagenCoche, const std::string& imagenMecanicos,
               bool local, bool bot, int16_t claveOrden, int16_t peso)
    : SpriteBase(&motor), Motor(motor), Entorno(entorno) {
    IDEquipo = equipo;
    Nombre = nombre;
    // Only the letters a to z are raised; other bytes, accented letters among them, pass
    // unchanged. Siglas is cut from this result, so it is in capitals too.
    std::transform(Nombre.begin(), Nombre.end(), Nombre.begin(),
                   [](unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : static_cast<char>(c); });
    // Numbers outside the table would index past it.
    IDCoche = std::clamp<int16_t>(ID, 0, 99);
    Visible = false;
    Local = local;
    Bot = bot;
    Peso = peso;
    Siglas = Nombre.substr(0, 3);
    ClaveOrden = claveOrden;
    ImagenCoche = imagenCoche;
    ImagenMecanicos = imagenMecanicos;

    // Owned by the engine, which frees them once RetirarCoche marks them dead.
    PingCoche = new TCochePing(&Motor);
    Sombra = new TSombraCoche(&Motor);
    for (auto& t : TerrenoRuedas) t = new TTerrenoCoche(&Motor);
    Mecanicos = new TMecanicos(&Motor);
    for (int i = 0; i < 4; ++i) UltimasTramasMovimiento[i] = "*********";

    // Without a factory a plain SonidosCoche takes its place, so the sound calls still have an
    // object to go to.
    Sonidos = Entorno.CrearSonidos ? Entorno.CrearSonidos() : std::make_unique<SonidosCoche>();
    if (Local) {
        VersionPrograma = "1.12C";
        if (Entorno.Sesion) {
            FirmaDigital = Entorno.Sesion->FirmaDigital;
            DigestoPrograma = Entorno.Sesion->DigestoPrograma;
        }
        // No lap yet: the longest time the lap-time code holds, 59:59.999.
        VueltaActual.Tiempo = MejorVuelta.Tiempo = DecodificarTiempo(CodificarTiempo(SinTiempo));
    }
    // Below 60000, or 0 when there is no random generator.
    RetrasoSalida = Entorno.Azar ? Entorno.Azar->Random(60000) : 0;
    CargarRecursos();

    // A later car with the same number takes the slot over from the earlier one.
    CochesPorID[IDCoche] = this;
    if (IDCoche > 0) ReproducirEfectoSinCoche(kEfectoJugadorEntra);
}

TCoche::~TCoche() {
    // The test protects a successor: if another car has since registered as number 5, the end of
    // the old number 5 must not empty its slot.
    if (CochesPorID[IDCoche] == this) CochesPorID[IDCoche] = nullptr;
}

// The place is the index in ListaCoches plus one, so it is only as current as the last sort of
// that list. A car not in the list, or without a session, gets 1 rather than an error.
int TCoche::PosicionCarrera() const {
    if (!Entorno.Sesion) return 1;
    const auto& lista = Entorno.Sesion->ListaCoches;
    const auto it = std::find(lista.begin(), lista.end(), this);
    return it == lista.end() ? 1 : static_cast<int>(it - lista.begin()) + 1;
}

void TCoche::RetirarCoche() {
    SesionCarrera* sesion = Entorno.Sesion;
    // The holder is recognised by name. At least two cars are required so that the search below
    // finds another one and nuevo does not stay null.
    if (sesion && Nombre == sesion->VueltaRapidaSesion.Piloto && sesion->ListaCoches.size() > 1) {
        auto& lista = sesion->ListaCoches;
        const int tipo = sesion->TipoSesion;
        const CompararCoches cmp = ComparadorMejorTiempo(tipo);
        std::sort(lista.begin(), lista.end(), [cmp](const TCoche* a, const TCoche* b) { return cmp(*a, *b) < 0; });
        // The new holder is the best car other than this one: with equal times
        // this car need not sort first.
        TCoche* nuevo = nullptr;
        for (TCoche* c : lista)
            if (c != this) {
                nuevo = c;
                break;
            }
        const std::vector<TTiemposCarrera>& vueltas = tipo == 3   ? nuevo->ListaVueltasClasificacion
                                                      : tipo >= 4 ? nuevo->ListaVueltasCarrera
                                                                  : nuevo->ListaVueltasPractica;
        const double mejor = tipo == 3 ? nuevo->MejorVueltaClasificacion
                             : tipo >= 4 ? nuevo->MejorVueltaCarrera
                                         : nuevo->MejorVueltaPractica;
        TVuelta& v = sesion->VueltaRapidaSesion;
        // The match is exact, with no tolerance, so the best time must be the very value stored
        // with the lap. A car with no laps finds nothing, and the record is then blanked so the
        // leaving driver's name does not stay on it.
        const auto it = std::find_if(vueltas.begin(), vueltas.end(),
                                     [mejor](const TTiemposCarrera& t) { return t.TiempoVuelta == mejor; });
        if (it != vueltas.end()) {
            v.TiempoParcial1 = it->TiempoParcial1;
            v.TiempoSector2 = it->TiempoSector2;
            v.TiempoSector3 = it->TiempoSector3;
            v.TiempoParcial2 = it->TiempoParcial2;
            v.TiempoVuelta = it->TiempoVuelta;
            v.VelocidadParcial1 = it->VelocidadParcial1;
            v.VelocidadParcial2 = it->VelocidadParcial2;
            v.VelocidadVuelta = it->VelocidadVuelta;
            v.Ruedas = it->Ruedas;
            v.VueltaPenalizada = it->Penalizacion != 0;
            v.Piloto = nuevo->Nombre;
        } else {
            v = TVuelta{};
        }
        // The sort by best time has upset the race order, which PosicionCarrera reads, so a race
        // sorts the list back. Other sessions keep the order by best time.
        if (tipo >= 4)
            std::sort(lista.begin(), lista.end(), [sesion](const TCoche* a, const TCoche* b) {
                return CompararPosicionCarrera(*a, *b, sesion->InicioCarrera) < 0;
            });
    }
    if (sesion) {
        // Remembered before OlvidarCoche, which can move the camera to another car. That car then
        // needs Seguido, because the line times and split boards are shown only for a car that has
        // it.
        const TCoche* camara = sesion->SpriteCamara;
        sesion->OlvidarCoche(*this);
        if (sesion->SpriteCamara && sesion->SpriteCamara != camara) sesion->SpriteCamara->Seguido = true;
    }
    if (CochesPorID[IDCoche] == this) CochesPorID[IDCoche] = nullptr;
    X = Y = -200;
    Visible = false;
    SpriteBase* hijos[] = {PingCoche, Sombra, Mecanicos, TerrenoRuedas[0], TerrenoRuedas[1], TerrenoRuedas[2],
                           TerrenoRuedas[3]};
    // Dead hands the helpers over to the engine for freeing, so these pointers must not be used
    // after the car has been withdrawn.
    for (SpriteBase* s : hijos) {
        s->Visible = false;
        s->Dead();
    }
    if (Local && Sonidos) Sonidos.reset();
    ListaVueltasPractica.clear();
    ListaVueltasClasificacion.clear();
    ListaVueltasCarrera.clear();
    VueltaActual.Fotogramas.clear();
    MejorVuelta.Fotogramas.clear();
    Dead();
}

// Keeps the tyre wear and tyre choice that go with the best qualifying lap. Only a strictly better
// time replaces them: after 1:20.5, another 1:20.5 changes nothing but 1:20.4 does.
void TCoche::GuardarDatosEstrategia() {
    const SesionCarrera* s = Entorno.Sesion;
    if (!Entorno.Opciones || !Entorno.Opciones->Estrategia || !s || (s->TipoSesion != 3 && s->TipoSesion != 4)) return;
    if (MejorVueltaClasificacion < TiempoEstrategia) {
        DesgasteGuardado = DesgasteRuedas;
        DesgasteVueltaGuardado = DesgasteVuelta;
        TiempoEstrategia = MejorVueltaClasificacion;
        RuedasEstrategia = SetUpRuedas;
        EstrategiaGuardada = true;
    }
}

namespace {

void BorrarSesion(TCoche& c, std::vector<TTiemposCarrera>& lista, double& mejor, std::array<double, 3>& sectores) {
    lista.clear();
    c.Vueltas = 0;
    c.ContadoresSesion = {};
    c.UltimaVuelta = c.PenultimaVuelta = SinTiempo;
    // SinTiempo lies above every valid time, so the first valid lap always beats it.
    mejor = SinTiempo;
    sectores.fill(SinTiempo);
    // A car whose network state is RedFuera keeps its retired marks; the others may take part
    // again.
    if (c.EstadoRedCoche != RedFuera) {
        c.Retirado = false;
        c.EstadoEspecial = false;
    }
}

}  // namespace

void TCoche::BorrarVueltasPractica() {
    BorrarSesion(*this, ListaVueltasPractica, MejorVueltaPractica, MejoresSectoresPractica);
    VueltasSesion = 0;
    // TiempoEstrategia goes back to SinTiempo with the flag, or an old faster time would keep the
    // next qualifying lap from being saved.
    EstrategiaGuardada = false;
    TiempoEstrategia = SinTiempo;
}

void TCoche::BorrarVueltasClasificacion() {
    BorrarSesion(*this, ListaVueltasClasificacion, MejorVueltaClasificacion, MejoresSectoresClasificacion);
    VueltasSesion = 0;
    EstrategiaGuardada = false;
    TiempoEstrategia = SinTiempo;
}

// Leaves the saved strategy alone, unlike the two methods above, so tyre data kept from qualifying
// survives the clearing before a race.
void TCoche::BorrarVueltasCarrera() {
    BorrarSesion(*this, ListaVueltasCarrera, MejorVueltaCarrera, MejoresSectoresCarrera);
    // LineasCronometraje takes a TiempoSalida that is not a valid time as a car yet to make its
    // first crossing.
    TiempoSalida = TiempoLineaSalida = SinTiempo;
    // The race order and its gaps read the lines passed: none yet in this
    // race, on every program alike (a car's last qualifying lines differ
    // between its own program and the others').
    TramoActual = 0;
    UltimoTiempoLinea = TiempoLineaMeta = TiempoLineaParcial1 = TiempoLineaParcial2 = SinTiempo;
}

void TCoche::BorrarTodasLasVueltas() {
    BorrarVueltasPractica();
    BorrarVueltasClasificacion();
    BorrarVueltasCarrera();
    Vueltas = 0;
    // The same mark ReiniciarDesdeSalida tests, so a restart right after this does not bring
    // Vueltas down to -1.
    InicioVuelta = -100;
    UltimoTiempoLinea = SinTiempo;
    // The eight lap and split values of the step.
    TiempoParcial1 = TiempoParcial2 = TiempoVuelta = 0;
    TiempoSector2 = TiempoSector3 = 0;
    // These end at zero, not at the SinTiempo that BorrarVueltasCarrera has just given them, so
    // they must stay after that call.
    TiempoLineaMeta = TiempoLineaParcial1 = TiempoLineaParcial2 = 0;
    ContadoresSesion = {};
    TiempoSalida = TiempoLineaSalida = SinTiempo;
}
