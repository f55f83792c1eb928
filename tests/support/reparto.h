#pragma once
// How a test program's tests are dealt to the processes ctest starts, by
// what each test cost when last measured (tests/costes_medidos.txt, lines of
// "<program> <test> <seconds> <cores>"; tests/CMakeLists.txt reads the same
// file to decide how many processes each program gets).
#include <map>
#include <string>
#include <vector>

namespace pruebas {

struct CosteMedido {
    int decimas = 0;  // seconds, in tenths: CMake sums them in integers
    int nucleos = 1;  // programs the test keeps busy at once
};

// The file's lines of one program, by test name; malformed lines are skipped.
std::map<std::string, CosteMedido> LeerCostes(const std::string& fichero, const std::string& programa);

// Which process runs a test: tests measured at `soloDecimas` or more run
// each alone (ctest names them); the others are packed, tests of equal cores
// together, into `procesos` processes of about equal measured seconds
// (a test not in the file counts `defectoDecimas` and goes with the tests of
// `nucleosNuevos` cores). Every process
// computes the same packing from the same names and file.
struct Reparto {
    int nucleos = 1;
    int indice = 0;
    int procesos = 1;
    int soloDecimas = 0;
    int defectoDecimas = 10;
    int nucleosNuevos = 1;
};

// The tests of `todos` that the process `r` runs, in the order given.
std::vector<std::string> TestsDelReparto(const std::vector<std::string>& todos,
                                         const std::map<std::string, CosteMedido>& costes, const Reparto& r);

}  // namespace pruebas
