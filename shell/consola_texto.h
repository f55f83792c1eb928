#pragma once
// The dedicated server's console in text: one word per line on standard
// input presses a console button or sets a field, and the console's state
// and each new chat-store line go out as lines, one per change. It can do
// nothing the console cannot.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TF_Server;

class TConsolaTexto {
public:
    explicit TConsolaTexto(TF_Server& consola) : consola_(consola) {}

    // Runs one typed line; returns the line to print ("" for none).
    std::string Orden(const std::string& linea);
    // The state line now: caption, connection, session and time left, the
    // circuit, countdown.
    std::string Estado() const;
    // The lines to print since the last call: the state when it changed,
    // then every chat-store entry that is new ("sender¬text" as "sender: text").
    // `anadidas` counts the entries ever added to the store, which keeps only
    // its last ones: the new entries are the last (anadidas - those seen).
    // `almacen` tells one store from another (a new game's starts afresh);
    // none: there is no chat now, and only the state is looked at.
    std::vector<std::string> Novedades(const std::vector<std::string>& listaChat, uint64_t anadidas,
                                       const void* almacen);

    // The running session and its time left, as the race session tells them.
    std::function<std::string()> DescribirSesion;
    // A session is hosted.
    std::function<bool()> Conectado;

private:
    TF_Server& consola_;
    std::string ultimoEstado_;
    uint64_t chatVistos_ = 0;
    const void* almacen_ = nullptr;
};

// The words the console takes, after the language's word for them (the
// words themselves are the same in every language).
std::string PalabrasConsola();
// The console's own words in the loaded language ([Servidor]): the state's
// connection, countdown and session names (kinds 1 to 5), and its notices.
// A language keeps its texts in lower case: a session's name and a notice
// line start with a capital, as the console always wrote them.
std::string TextoConsolaTexto(const char* clave);
std::string FraseConsolaTexto(const char* clave);
std::string NombreSesionConsola(int tipoSesion);
inline constexpr const char *kConsolaConectado = "l43", *kConsolaDesconectado = "l44", *kConsolaEmpiezaEn = "l45",
                            *kConsolaSinPantalla = "l51", *kConsolaCerrando = "l52", *kConsolaOrdenes = "l53";
