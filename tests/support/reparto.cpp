/*
 * Reads the measured cost of each test and picks the tests one process must run. LeerCostes turns
 * the file into a map by test name, and TestsDelReparto packs the tests from it. The processes
 * share nothing at run time, so the packing must depend only on its inputs: each process computes
 * the whole deal and keeps its own part.
 */
#include "tests/support/reparto.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace pruebas {

std::map<std::string, CosteMedido> LeerCostes(const std::string& fichero, const std::string& programa) {
    std::map<std::string, CosteMedido> costes;
    std::ifstream f(fichero);
    std::string linea;
    while (std::getline(f, linea)) {
        if (linea.empty() || linea[0] == '#') continue;
        std::istringstream campos(linea);
        std::string prog, test, segundos;
        int nucleos = 0;
        if (!(campos >> prog >> test >> segundos >> nucleos) || prog != programa || nucleos < 1) continue;
        // Fixed "<whole>.<tenth>", as the writer keeps it and CMake parses it.
        const auto punto = segundos.find('.');
        // Exactly one digit must follow the point: "12.5" passes, "12.50" and "12" are skipped.
        if (punto == std::string::npos || punto == 0 || punto + 2 != segundos.size()) continue;
        const std::string enteros = segundos.substr(0, punto);
        const char decima = segundos[punto + 1];
        // Six whole digits at most keep the tenths within an int.
        if (enteros.size() > 6 || !std::all_of(enteros.begin(), enteros.end(), ::isdigit) || !::isdigit(decima))
            continue;
        costes[test] = {std::stoi(enteros) * 10 + (decima - '0'), nucleos};
    }
    return costes;
}

std::vector<std::string> TestsDelReparto(const std::vector<std::string>& todos,
                                         const std::map<std::string, CosteMedido>& costes, const Reparto& r) {
    struct Pieza {
        int decimas;
        std::string nombre;
    };
    std::vector<Pieza> piezas;
    for (const auto& t : todos) {
        const auto c = costes.find(t);
        if (c != costes.end() && c->second.decimas >= r.soloDecimas) continue;
        if ((c == costes.end() ? r.nucleosNuevos : c->second.nucleos) != r.nucleos) continue;
        piezas.push_back({c == costes.end() ? r.defectoDecimas : c->second.decimas, t});
    }
    // Costliest first, each to the lightest process so far: no process ends
    // far past the others, and a long test shares its process with the
    // least.
    std::sort(piezas.begin(), piezas.end(), [](const Pieza& a, const Pieza& b) {
        // Equal costs are ordered by name, since std::sort may leave ties in any order.
        return a.decimas != b.decimas ? a.decimas > b.decimas : a.nombre < b.nombre;
    });
    const int n = std::max(1, r.procesos);
    std::vector<long> carga(n, 0);
    std::set<std::string> mios;
    for (const auto& p : piezas) {
        // Ties go to the lowest index: costs 50, 30, 20, 10 over two processes give 50 + 10 and 30
        // + 20.
        const int i = static_cast<int>(std::min_element(carga.begin(), carga.end()) - carga.begin());
        carga[i] += p.decimas;
        if (i == r.indice) mios.insert(p.nombre);
    }
    std::vector<std::string> fuera;
    for (const auto& t : todos)
        if (mios.count(t)) fuera.push_back(t);
    return fuera;
}

}  // namespace pruebas
