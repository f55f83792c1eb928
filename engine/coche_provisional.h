#pragma once
// The sprite the car stands on until the platform's sprite engine lands; the
// car uses only what is declared here.
#include <string>
#include <memory>
#include <vector>

namespace provisional {

// The image sprite as the car uses it: top-left corner in track pixels, size,
// depth, picture frame, drawing angle byte, opacity, dead mark, and the
// per-frame move hook.
class Sprite {
public:
    virtual ~Sprite() = default;
    double X = 0, Y = 0;
    int Z = 0;
    int Width = 0, Height = 0;
    bool Visible = true;
    double AnimPos = 0;
    int AnimCount = 0;
    int Angle = 0;
    int Alpha = 255;
    bool BlendAlpha = false;  // translucent blend instead of a plain draw
    std::string Picture;      // image-list entry by name
    void Dead() { dead_ = true; }
    bool IsDead() const { return dead_; }
    virtual void DoMove(int lag) { (void)lag; }

private:
    bool dead_ = false;
};

// Owns sprites, moves them in creation order and frees the dead ones.
class SpriteEngine {
public:
    template <class T, class... A>
    T* Add(A&&... a) {
        auto s = std::make_unique<T>(std::forward<A>(a)...);
        T* p = s.get();
        sprites_.push_back(std::move(s));
        return p;
    }
    template <class T>
    T* Adopt(std::unique_ptr<T> s) {
        T* p = s.get();
        sprites_.push_back(std::move(s));
        return p;
    }
    void Move(int lag);
    void Dead();  // frees the sprites marked dead
    size_t Count() const { return sprites_.size(); }

private:
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace provisional

