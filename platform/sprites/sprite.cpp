/*
 * Runs a tree of sprites in which parents own their children and one engine at the root collects
 * the dead. A frame moves the tree, frees what was marked dead, then draws, and both walks go from
 * a sprite to its children. Freeing a sprite takes it out of its parent's list and out of the
 * engine's dead list, so neither keeps a stale pointer. A list being walked keeps its length, with
 * a null in place of a removed child until the walk ends.
 */
#include "platform/sprites/sprite.h"

#include <algorithm>
#include <cmath>

namespace plat {

Sprite::Sprite() = default;

Sprite::Sprite(Sprite* parent) : parent_(parent), engine_(parent ? parent->engine_ : nullptr) {
    if (parent_) parent_->children_.push_back(this);
}

Sprite::~Sprite() {
    // Children go first, while this sprite can still take their Remove calls.
    DeleteChildren();
    if (parent_) parent_->Remove(this);
    if (engine_ && engine_ != this) {
        auto& dl = engine_->deadList_;
        dl.erase(std::remove(dl.begin(), dl.end(), this), dl.end());
    }
}

void Sprite::DeleteChildren() {
    while (!children_.empty()) {
        Sprite* c = children_.back();
        // During a pass a removed child leaves a null instead of shortening the list, so the loop
        // has to drop it here or it would never end.
        if (!c) {
            children_.pop_back();
            continue;
        }
        delete c;  // removes itself from children_
    }
}

void Sprite::Remove(Sprite* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (iterating_ > 0) {
        // A pass is walking the list: leave a hole, closed after the pass.
        *it = nullptr;
        holes_ = true;
    } else {
        children_.erase(it);
    }
}

int Sprite::Count() const {
    return static_cast<int>(std::count_if(children_.begin(), children_.end(), [](Sprite* c) { return c != nullptr; }));
}

Sprite* Sprite::Items(int index) const {
    if (index < 0) return nullptr;
    for (Sprite* c : children_) {
        if (!c) continue;
        // Counts down over living children, so holes do not shift the positions a caller sees.
        if (index-- == 0) return c;
    }
    return nullptr;
}

void Sprite::Dead() {
    if (dead_ || !engine_ || engine_ == this) return;
    dead_ = true;
    engine_->deadList_.push_back(this);
}

double Sprite::WorldX() const { return parent_ ? parent_->WorldX() + X : X; }
double Sprite::WorldY() const { return parent_ ? parent_->WorldY() + Y : Y; }

void Sprite::Move(int moveCount) {
    if (dead_ || !Moved) return;
    DoAnimate(moveCount);
    DoMove(moveCount);
    // Sprites made during the pass are moved from the next frame on.
    ++iterating_;
    // The length is fixed before the loop and children are reached by index, because a step may
    // append sprites and make the vector reallocate.
    size_t n = children_.size();
    for (size_t i = 0; i < n; ++i)
        if (Sprite* c = children_[i]) c->Move(moveCount);
    if (--iterating_ == 0 && holes_) {
        children_.erase(std::remove(children_.begin(), children_.end(), nullptr), children_.end());
        holes_ = false;
    }
}

void Sprite::Draw(Surface& target) {
    if (dead_ || !Visible) return;
    DoDraw(target);
    std::vector<Sprite*> order;
    order.reserve(children_.size());
    for (Sprite* c : children_)
        if (c && !c->dead_ && c->Visible) order.push_back(c);
    // The sort has to be stable: it is what keeps creation order among sprites of equal Z.
    std::stable_sort(order.begin(), order.end(), [](const Sprite* a, const Sprite* b) { return a->Z < b->Z; });
    ++iterating_;
    for (Sprite* c : order) c->Draw(target);
    if (--iterating_ == 0 && holes_) {
        children_.erase(std::remove(children_.begin(), children_.end(), nullptr), children_.end());
        holes_ = false;
    }
}

void ImageSprite::SetImage(ImageItem* image) {
    Image = image;
    if (image) {
        Width = image->Width();
        Height = image->Height();
    }
}

int ImageSprite::PatternIndex() const { return static_cast<int>(std::trunc(AnimStart + AnimPos)); }

Rect ImageSprite::DrawRect() const {
    return Rect{static_cast<int>(std::floor(WorldX())), static_cast<int>(std::floor(WorldY())), static_cast<int>(Width),
                static_cast<int>(Height)};
}

void ImageSprite::DoAnimate(int moveCount) {
    if (AnimSpeed == 0 || AnimCount <= 0) return;
    AnimPos += AnimSpeed * moveCount;
    if (AnimLooped) {
        // With 4 patterns, a position of 4.5 wraps to 0.5. Running backwards, -0.5 stays negative
        // after fmod and the next line makes it 3.5.
        AnimPos = std::fmod(AnimPos, static_cast<double>(AnimCount));
        if (AnimPos < 0) AnimPos += AnimCount;
    } else if (AnimPos >= AnimCount) {
        // Clearing the speed as well makes later calls return at once, so the last pattern stays.
        AnimPos = AnimCount - 1;
        AnimSpeed = 0;
    } else if (AnimPos < 0) {
        AnimPos = 0;
        AnimSpeed = 0;
    }
}

void ImageSprite::DoDraw(Surface& target) {
    if (!Image || Alpha <= 0) return;
    Image->DrawEx(target, DrawRect(), PatternIndex(), Angle, Alpha, Blend);
}

void BackgroundSprite::DoDraw(Surface& target) {
    if (!Image || Image->Drawing().Empty()) return;
    int w = Image->Width(), h = Image->Height();
    if (w <= 0 || h <= 0) return;
    int x = static_cast<int>(std::floor(WorldX())), y = static_cast<int>(std::floor(WorldY()));
    Rect cell = Image->PatternRect(0);
    if (!Tile) {
        Blit(target, Rect{x, y, w, h}, Image->Drawing(), cell);
        return;
    }
    // Start at the first copy that reaches the surface's top-left corner.
    int x0 = x % w, y0 = y % h;
    // The remainder keeps the sign of x. For a width of 100, x = 30 gives 30 and steps back to
    // -70, while x = -130 gives -30 and is already right.
    if (x0 > 0) x0 -= w;
    if (y0 > 0) y0 -= h;
    for (int ty = y0; ty < target.Height(); ty += h)
        for (int tx = x0; tx < target.Width(); tx += w) Blit(target, Rect{tx, ty, w, h}, Image->Drawing(), cell);
}

SpriteEngine::SpriteEngine(Surface* surface) : surface_(surface) {
    // The engine is its own root.
    engine_ = this;
}

SpriteEngine::~SpriteEngine() {
    deadList_.clear();
    // Must happen here and not in the base destructor: each child's destructor searches deadList_,
    // which is gone by the time the base part is destroyed.
    DeleteChildren();
}

void SpriteEngine::Dead() {
    // In the order they were marked; a sprite's dead descendants leave the
    // list as its destructor frees them.
    while (!deadList_.empty()) {
        Sprite* s = deadList_.front();
        deadList_.erase(deadList_.begin());
        delete s;
    }
}

void SpriteEngine::Draw() {
    if (surface_ && !surface_->Empty()) Sprite::Draw(*surface_);
}

int SpriteEngine::AllCount() const {
    int n = 0;
    std::function<void(const Sprite&)> count = [&](const Sprite& s) {
        for (int i = 0; i < s.Count(); ++i) {
            ++n;
            count(*s.Items(i));
        }
    };
    count(*this);
    return n;
}

}  // namespace plat
