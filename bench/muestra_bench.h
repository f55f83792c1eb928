#pragma once
// The sample circuit and its laps, generated into a temporary folder that
// goes away with the object; with `plazas99`, its grid has a place for each
// of 99 cars (bench/parrilla_bench.h).
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "bench/parrilla_bench.h"
#include "engine/circuito/circuito.h"
#include "tools/muestra_cargada.h"

class MuestraBench {
public:
    explicit MuestraBench(const std::string& nombre, bool plazas99 = false) {
        std::error_code ec;
        dir_ = std::filesystem::temp_directory_path(ec) / (nombre + "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_, ec);
        circuito_ = generador::CargarMuestra(plat::BaseFolder(dir_), error_);
        if (circuito_ && plazas99) ParrillaDe99(*circuito_);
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
