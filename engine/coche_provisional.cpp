#include "engine/coche_provisional.h"

#include <algorithm>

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
