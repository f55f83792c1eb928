#pragma once
// The dedicated server's console in text: one word per line on standard
// input presses a console button or sets a field, and the console's state
// and each new chat-store line go out as lines, one per change. It can do
// nothing the console cannot.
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
    std::vector<std::string> Novedades(const std::vector<std::string>& listaChat);

    // The running session and its time left, as the race session tells them.
    std::function<std::string()> DescribirSesion;
    // A session is hosted.
    std::function<bool()> Conectado;

private:
    TF_Server& consola_;
    std::string ultimoEstado_;
    // The chat store keeps its last 100 entries: the last one seen marks where the new ones start.
    std::string ultimoChat_;
    size_t chatVistos_ = 0;
};

// The words the console takes.
extern const char* const PalabrasConsola;
