#pragma once
// Keys a player holds and lets go while the program runs on the test's
// clock: each change is posted as the keyboard sends it (a key that types
// carries its character) and reaches the program through the window layer
// at its next pump.
#include <cstdint>
#include <map>

#include "platform/forms/application.h"
#include "platform/input/vk.h"

namespace pruebas {

class TecladoPosteado {
public:
    void Teclear(uint16_t vk, bool abajo) {
        if (abajo == Abajo(vk)) return;
        teclas_[vk] = abajo;
        plat::TInputEvent e;
        e.kind = abajo ? plat::TInputEvent::KeyDown : plat::TInputEvent::KeyUp;
        e.key = vk;
        if (abajo && vk >= 'A' && vk <= 'Z') e.ch = static_cast<char>(vk - 'A' + 'a');
        if (abajo && vk == plat::VK_SPACE) e.ch = ' ';
        plat::Application->PostEvent(e);
    }
    // Every key held let go.
    void Soltar() {
        for (auto& [vk, abajo] : teclas_)
            if (abajo) Teclear(vk, false);
    }
    bool Abajo(uint16_t vk) const {
        const auto it = teclas_.find(vk);
        return it != teclas_.end() && it->second;
    }

private:
    std::map<uint16_t, bool> teclas_;
};

}  // namespace pruebas
