#pragma once
// A browser for the program's page window that only notes where it is sent.
#include <string>
#include <vector>

#include "web/f_web.h"

namespace pruebas {

class NavegadorAnotador : public INavegadorWeb {
public:
    explicit NavegadorAnotador(std::vector<std::string>* paginas) : paginas_(paginas) {}
    void Navegar(const std::string& d, const std::string&) override { paginas_->push_back(d); }
    void Parar() override {}
    void Desplazar(int, int) override {}
    void Colocar(int x, int y, int w, int h) override { lugar_ = plat::TRect{x, y, x + w, y + h}; }
    plat::TRect Lugar() const override { return lugar_; }

private:
    std::vector<std::string>* paginas_;
    plat::TRect lugar_;
};

}  // namespace pruebas
