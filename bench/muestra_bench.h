#pragma once
// The sample circuit and its laps, generated into a temporary folder that
// goes away with the object.
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "engine/circuito/circuito.h"
#include "tools/muestra_cargada.h"

class MuestraBench {
public:
    explicit MuestraBench(const std::string& nombre) {
        std::error_code ec;
        dir_ = std::filesystem::temp_directory_path(ec) / (nombre + "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_, ec);
        circuito_ = generador::CargarMuestra(plat::BaseFolder(dir_), error_);
    }
    ~MuestraBench() {
        circuito_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const TCircuito* Circuito() const { return error_.empty() ? circuito_.get() : nullptr; }
    const std::string& Error() const { return error_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<TCircuito> circuito_;
    std::string error_;
};
