#pragma once
// The sprite engine: a tree of sprites under one engine. Each frame the
// engine moves every sprite (in creation order, the order the game's steps
// rely on), frees the ones marked dead, and draws the visible ones in Z
// order (creation order among equal Z) with the engine's scroll offset.
//
// A sprite belongs to its parent, which frees it. Game classes derive from
// ImageSprite and override DoMove.
#include <functional>
#include <vector>

#include "platform/draw/blit.h"
#include "platform/draw/surface.h"
#include "platform/sprites/image_list.h"

namespace plat {

class SpriteEngine;

class Sprite {
public:
    // Joins the parent (the engine or another sprite), which owns it.
    explicit Sprite(Sprite* parent);
    virtual ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Position relative to the parent (for the engine: the scroll offset).
    double X = 0, Y = 0;
    int Z = 0;
    double Width = 0, Height = 0;
    bool Visible = true;
    // A sprite that is not Moved skips its move step (and its children's).
    bool Moved = true;

    Sprite* Parent() const { return parent_; }
    SpriteEngine* Engine() const { return engine_; }
    int Count() const;
    // The child at the position (creation order); nullptr outside.
    Sprite* Items(int index) const;

    // Marks the sprite dead: it is no longer moved or drawn, and the engine
    // frees it (with its children) at its next Dead().
    void Dead();
    bool IsDead() const { return dead_; }

    double WorldX() const;
    double WorldY() const;

    // One frame: the animation, the sprite's own step, then its children.
    void Move(int moveCount);
    void Draw(Surface& target);

    // Every descendant of class T in creation order, depth first.
    template <class T>
    void ForEach(const std::function<void(T&)>& fn) {
        for (size_t i = 0; i < children_.size(); ++i) {
            Sprite* c = children_[i];
            if (!c) continue;
            if (T* t = dynamic_cast<T*>(c)) fn(*t);
            c->ForEach<T>(fn);
        }
    }
    template <class T>
    std::vector<T*> SpritesOf() {
        std::vector<T*> out;
        ForEach<T>([&](T& t) { out.push_back(&t); });
        return out;
    }

protected:
    virtual void DoAnimate(int) {}
    virtual void DoMove(int) {}
    virtual void DoDraw(Surface&) {}
    // For the engine, which is its own root.
    Sprite();
    void DeleteChildren();

private:
    friend class SpriteEngine;
    void Remove(Sprite* child);

    Sprite* parent_ = nullptr;
    SpriteEngine* engine_ = nullptr;
    std::vector<Sprite*> children_;
    int iterating_ = 0;
    bool holes_ = false;
    bool dead_ = false;
};

// A sprite that shows one pattern of an image item.
class ImageSprite : public Sprite {
public:
    explicit ImageSprite(Sprite* parent) : Sprite(parent) {}

    // Sets the image and takes its pattern size as the sprite's size.
    void SetImage(ImageItem* image);
    ImageItem* Image = nullptr;

    // The pattern shown is Trunc(AnimStart + AnimPos). With AnimSpeed the
    // engine advances AnimPos by AnimSpeed per millisecond over AnimCount
    // patterns, wrapping when AnimLooped and stopping at the last otherwise.
    int AnimStart = 0;
    double AnimPos = 0;
    int AnimCount = 0;
    double AnimSpeed = 0;
    bool AnimLooped = false;
    // 0..255 for a full turn, clockwise on the screen, about the centre.
    int Angle = 0;
    int Alpha = 255;
    BlendMode Blend = BlendMode::Normal;

    int PatternIndex() const;
    // The rectangle drawn, in surface pixels (before the turn).
    Rect DrawRect() const;

protected:
    void DoAnimate(int moveCount) override;
    void DoDraw(Surface& target) override;
};

// A picture under everything: the whole image (or its first pattern) at the
// sprite's place, or repeated over the surface with Tile.
class BackgroundSprite : public Sprite {
public:
    explicit BackgroundSprite(Sprite* parent) : Sprite(parent) { Z = -1000000; }
    ImageItem* Image = nullptr;
    bool Tile = false;

protected:
    void DoDraw(Surface& target) override;
};

class SpriteEngine : public Sprite {
public:
    explicit SpriteEngine(Surface* surface = nullptr);
    ~SpriteEngine() override;

    Surface* GetSurface() const { return surface_; }
    void SetSurface(Surface* surface) { surface_ = surface; }

    // Frees the sprites marked dead.
    void Dead();
    // Draws every visible sprite on the engine's surface.
    void Draw();
    // Sprites in the tree (the engine not counted), dead ones included until freed.
    int AllCount() const;

private:
    friend class Sprite;
    Surface* surface_;
    std::vector<Sprite*> deadList_;
};

}  // namespace plat
