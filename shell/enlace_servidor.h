#pragma once
// What the dedicated server's console needs of the rest of the program: the
// game settings it copies both ways, and the main form's own actions
// (hosting, leaving, loading the chosen circuit, the session buttons). The
// program binds it to the main form; tests bind it to a recorder.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The imposed set-up values, in their order; 201 means each player chooses.
enum : int { BloqueoKers = 0, BloqueoRelacion, BloqueoDireccion, BloqueoTraccion, BloqueoABS, BloqueoRuedas,
             BloqueoGasolina, NumeroBloqueos };
constexpr int16_t BloqueoLibre = 201;

struct TAjustesServidor {
    int VueltasPractica = 250, TiempoPractica = 20, VueltasClasificacion = 2, TiempoClasificacion = 10;
    int VueltasCarrera = 5, TiempoCarrera = 1, TiempoFinCarrera = 5;
    bool MeteoAleatoria = false;
    int ValorMeteo = 0, CambiosLluvia = 0;
    bool Colisiones = true, Simulacion = true, Ruedas = true, Gasolina = true, Repostar = true;
    bool Estrategia = false, SetupsBloqueados = false, NuevosJugadores = true;
    std::array<int16_t, NumeroBloqueos> Bloqueos{BloqueoLibre, BloqueoLibre, BloqueoLibre, BloqueoLibre,
                                                 BloqueoLibre, BloqueoLibre, BloqueoLibre};
    // The host's name and the game-creation dialog's fields.
    std::string Equipo, Puerto = "6500", Contrasenya, Comentario, Banner;
    int MaxJugadores = 16;
    bool Publicar = false, PorVotacion = false;
};

class TEnlaceServidor {
public:
    virtual ~TEnlaceServidor() = default;
    // The main form's caption.
    virtual std::string Titulo() const = 0;
    virtual std::vector<std::string> NombresCircuitos() const = 0;
    virtual int CircuitoElegido() const = 0;
    virtual void ElegirCircuito(int indice) = 0;
    virtual TAjustesServidor LeerAjustes() const = 0;
    virtual void AplicarAjustes(const TAjustesServidor& ajustes) = 0;
    // [Conexiones<suffix>] Puerto3 ("" when absent).
    virtual std::string PuertoExterno() const = 0;
    // [Conexiones] Puerto and ServidorDedicado.
    virtual void GuardarPuerto(int puerto) = 0;
    virtual void GuardarServidorDedicado(bool si) = 0;
    // A transport session is open.
    virtual bool SesionAbierta() const = 0;
    // The file of the connection picture the skin names for hosting, or for
    // no game ("" when there is none).
    virtual std::string IconoConexion(bool hospedando) const = 0;
    virtual void CrearPartidaOnline() = 0;
    virtual void AbandonarPartida() = 0;
    virtual void CargarCircuitoSeleccionado() = 0;
    virtual void EnviarOpcionesPartida() = 0;
    virtual void IrABox() = 0;
    virtual void IrAConexion() = 0;
    // Presses the main form's button of that name.
    virtual void PulsarBoton(const std::string& nombre) = 0;
    // Lets window messages run, waits on the clock, lets them run again.
    virtual void Esperar(int ms) = 0;
    virtual void CerrarPrincipal() = 0;
    // A notice (one OK button) and a yes/no question ("b3" is yes).
    virtual void Avisar(const std::string& texto) = 0;
    virtual bool Preguntar(const std::string& texto) = 0;
    virtual std::string Texto(const std::string& clave, const std::string& porDefecto) const = 0;
    // The forecast dialog, the results page, the log file.
    virtual void MostrarPrevision() = 0;
    virtual void MostrarResultados() = 0;
    virtual void AbrirLog() = 0;
};
