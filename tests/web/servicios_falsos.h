#pragma once
// Web hooks that record what the user would have seen and answer boxes
// from a script: messages, wait boxes, configuration keys in memory, links
// opened, pages opened, program closes.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "web/servicios_web.h"

struct ServiciosFalsos {
    struct Mensaje {
        std::string texto, b1, b2, b3;
    };
    std::vector<Mensaje> mensajes;
    std::deque<int> respuestas;  // places pressed, in order; then the box answers 2 (or 3 for a question)
    std::vector<std::string> esperas;
    std::map<std::string, std::string> configuracion;
    std::vector<std::string> enlaces;
    std::vector<std::pair<std::string, std::string>> paginas;  // address, POST body
    int cierres = 0;
    double ahora = 46000.5;

    TServiciosWeb Servicios() {
        TServiciosWeb s;
        s.Mensaje = [this](const std::string& t, const std::string& b1, const std::string& b2,
                           const std::string& b3) {
            mensajes.push_back({t, b1, b2, b3});
            if (!respuestas.empty()) {
                int r = respuestas.front();
                respuestas.pop_front();
                return r;
            }
            return b3.empty() ? 2 : 3;
        };
        s.MostrarEspera = [this](const std::string& t) { esperas.push_back(t); };
        s.OcultarEspera = [] {};
        s.LeerConfiguracion = [this](const std::string& k, const std::string& d) {
            auto it = configuracion.find(k);
            return it == configuracion.end() ? d : it->second;
        };
        s.EscribirConfiguracion = [this](const std::string& k, const std::string& v) { configuracion[k] = v; };
        s.AbrirEnlace = [this](const std::string& d) { enlaces.push_back(d); };
        s.AbrirPagina = [this](const std::string& d, const std::string& post, bool) { paginas.emplace_back(d, post); };
        s.CerrarPrograma = [this] { ++cierres; };
        s.Ahora = [this] { return ahora; };
        return s;
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (auto& m : mensajes) t.push_back(m.texto);
        return t;
    }
};
