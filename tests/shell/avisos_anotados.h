#pragma once
// Shared by the shell's tests: a message box that records what it shows,
// and a configuration file in a temporary folder.
#include <string>
#include <vector>

#include "engine/comun/avisos.h"
#include "platform/core/ini_file.h"
#include "tests/support/support.h"

class AvisosAnotados : public TAvisos {
public:
    int MostrarMensaje(const std::string& texto, const std::string&, const std::string&, const std::string&) override {
        textos.push_back(texto);
        return 2;
    }
    std::vector<std::string> textos;
};

// Brakkon.ini with the given text (none when empty) in a fresh folder.
struct IniPrueba {
    testsupport::TempDir dir;
    plat::IniFile ini;
    explicit IniPrueba(const std::string& texto = "")
        : ini((texto.empty() ? void() : dir.write("Brakkon.ini", texto), dir.path() / "Brakkon.ini")) {}
};
