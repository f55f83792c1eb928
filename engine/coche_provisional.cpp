#include "engine/coche_provisional.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/rtl.h"

namespace provisional {

double RumboAGrados(double indice) {
    return static_cast<double>(rtl::Round((indice - 15) * 6) % 360);
}

double AcotarCentrado(int a, int b) { return std::clamp(a, -b, b) + b; }

std::string CodificarByte(int n) {
    n = std::abs(n) % 250;
    int c = n;
    switch (n) {
        case 0: c = 250; break;
        case 9: c = 251; break;
        case 10: c = 252; break;
        case 13: c = 253; break;
        case 30: c = 254; break;
        case 31: c = 255; break;
        default: break;
    }
    return std::string(1, static_cast<char>(c));
}

}  // namespace provisional

namespace provisional {

void SpriteEngine::Move(int lag) {
    // Sprites added during the pass move from the next frame on.
    const size_t n = sprites_.size();
    for (size_t i = 0; i < n; ++i)
        if (!sprites_[i]->IsDead()) sprites_[i]->DoMove(lag);
}

void SpriteEngine::Dead() {
    std::erase_if(sprites_, [](const std::unique_ptr<Sprite>& s) { return s->IsDead(); });
}

}  // namespace provisional

namespace provisional {

std::string FormatoTiempoCorto(double tiempo) {
    if (!(tiempo >= 0 && tiempo < 0.0416666433)) return "0.0";
    const int64_t ms = rtl::Round(tiempo * 86400000.0);
    const int64_t min = ms / 60000, seg = ms / 1000 % 60, decimas = ms % 1000 / 100;
    char buf[32];
    if (min != 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld.%lld", static_cast<long long>(min), static_cast<long long>(seg),
                      static_cast<long long>(decimas));
    else
        std::snprintf(buf, sizeof buf, "%lld.%lld", static_cast<long long>(seg), static_cast<long long>(decimas));
    return buf;
}

}  // namespace provisional
