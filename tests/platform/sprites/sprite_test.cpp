/*
 * Builds small sprite trees under an engine and checks the three passes of a frame: Move, Draw and
 * Dead. Sprites are created with new and attach themselves to the parent they are given, which
 * frees them along with itself. Dead on a sprite just marks it, while Dead on the engine frees the
 * marked ones, so pointers stay good through a Move unless a sprite is deleted outright. Move and
 * destruction order is read from a shared text log, drawing from the pixels of a small surface.
 */
#include "platform/sprites/sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace plat {
namespace {

// Records its moves in a shared log; may mark itself or make a sprite.
class Probe : public ImageSprite {
public:
    Probe(Sprite* parent, std::string name, std::string* log) : ImageSprite(parent), name_(std::move(name)), log_(log) {}
    ~Probe() override { *log_ += "~" + name_ + " "; }
    bool dieOnMove = false;
    bool spawnOnMove = false;

protected:
    void DoMove(int lag) override {
        *log_ += name_ + std::to_string(lag) + " ";
        if (dieOnMove) Dead();
        if (spawnOnMove) {
            // Cleared first so that one request makes one sprite and not another on each frame.
            spawnOnMove = false;
            new Probe(Engine(), "new", log_);
        }
    }

private:
    std::string name_;
    // Not owned. The destructor still writes here, so the log must outlive the sprites; the tests
    // declare it before the engine for that reason.
    std::string* log_;
};

class Other : public ImageSprite {
public:
    using ImageSprite::ImageSprite;
};

ImageItem& SolidItem(ImageList& list, const std::string& name, Color c, int w = 2, int h = 2) {
    ImageItem& item = list.Add(name);
    Surface s(w, h, 32);
    s.Fill(c);
    // In a picture of one colour the bottom-left pixel would make that colour the key, and nothing
    // would be drawn.
    item.Transparent = false;
    item.SetPicture(std::move(s));
    return item;
}

// Siblings move in the order they were made, but each one's children come right after it: c, made
// last, moves before b. Ordering by Z would have given b, c, a.
TEST(SpriteEngine, MovesInCreationOrderWhateverTheZ) {
    std::string log;
    SpriteEngine engine;
    auto* a = new Probe(&engine, "a", &log);
    auto* b = new Probe(&engine, "b", &log);
    auto* c = new Probe(a, "c", &log);  // a child moves after its parent
    a->Z = 5;
    b->Z = -5;
    c->Z = 0;
    engine.Move(16);
    EXPECT_EQ(log, "a16 c16 b16 ");
}

TEST(SpriteEngine, DeadSpritesLeaveAtDeadNotBefore) {
    std::string log;
    SpriteEngine engine;
    auto* a = new Probe(&engine, "a", &log);
    new Probe(&engine, "b", &log);
    new Probe(a, "child", &log);
    a->dieOnMove = true;
    engine.Move(1);
    // The mark does not cut the pass short: the child still moves after its parent has died. From
    // the next pass on a dead sprite's children are skipped with it.
    EXPECT_EQ(log, "a1 child1 b1 ");
    EXPECT_TRUE(a->IsDead());
    EXPECT_EQ(engine.AllCount(), 3);
    log.clear();
    engine.Move(2);  // a dead sprite is not moved again
    EXPECT_EQ(log, "b2 ");
    log.clear();
    engine.Dead();
    // Freeing a parent takes its children along, marked or not. The parent's own destructor body
    // runs first, so its name is logged first.
    EXPECT_EQ(log, "~a ~child ");
    EXPECT_EQ(engine.AllCount(), 1);
    engine.Dead();  // nothing left to free
    EXPECT_EQ(engine.AllCount(), 1);
}

// Marked sprites are freed in the order they were marked. With the child first, each is freed by
// its own mark. With x first, y goes as its child, so y's mark must be dropped too or it would be
// deleted twice.
TEST(SpriteEngine, ParentAndChildBothDeadAreFreedOnce) {
    std::string log;
    SpriteEngine engine;
    auto* a = new Probe(&engine, "a", &log);
    auto* child = new Probe(a, "child", &log);
    child->Dead();
    a->Dead();
    engine.Dead();
    EXPECT_EQ(log, "~child ~a ");
    auto* x = new Probe(&engine, "x", &log);
    auto* y = new Probe(x, "y", &log);
    x->Dead();
    y->Dead();
    log.clear();
    engine.Dead();
    EXPECT_EQ(log, "~x ~y ");
}

TEST(SpriteEngine, SpritesMadeDuringThePassMoveFromTheNextFrame) {
    std::string log;
    SpriteEngine engine;
    auto* a = new Probe(&engine, "a", &log);
    a->spawnOnMove = true;
    engine.Move(1);
    // The new sprite hangs from the engine, after its maker, yet the pass under way does not reach
    // it.
    EXPECT_EQ(log, "a1 ");
    log.clear();
    engine.Move(1);
    EXPECT_EQ(log, "a1 new1 ");
}

TEST(SpriteEngine, DeletingDuringThePassIsSafe) {
    std::string log;
    SpriteEngine engine;
    struct Killer : ImageSprite {
        Sprite* victim = nullptr;
        using ImageSprite::ImageSprite;
        void DoMove(int) override {
            delete victim;
            // Move runs this again on later passes; deleting null does nothing, where the old
            // pointer would be freed twice.
            victim = nullptr;
        }
    };
    auto* k = new Killer(&engine);
    k->victim = new Probe(&engine, "v", &log);
    new Probe(&engine, "w", &log);
    engine.Move(3);
    // v goes before its turn and is never moved, and w keeps its turn although the list shrank
    // during the pass.
    EXPECT_EQ(log, "~v w3 ");
    EXPECT_EQ(engine.Count(), 2);
}

TEST(SpriteEngine, DrawsInZOrderWithTheScrollOffset) {
    ImageList list;
    ImageItem& red = SolidItem(list, "red", MakeColor(255, 0, 0));
    ImageItem& blue = SolidItem(list, "blue", MakeColor(0, 0, 255));
    Surface target(8, 8, 32);
    SpriteEngine engine(&target);
    auto* top = new ImageSprite(&engine);
    top->SetImage(&red);
    top->Z = 10;
    top->X = 2;
    top->Y = 2;
    auto* under = new ImageSprite(&engine);  // made later, drawn first
    under->SetImage(&blue);
    under->Z = 1;
    under->X = 3;
    under->Y = 3;
    engine.Draw();
    // Red covers 2..3 and blue 3..4 both ways, so they share just the pixel (3, 3), where the
    // higher Z wins.
    EXPECT_EQ(target.ColorAt(3, 3), MakeColor(255, 0, 0));
    EXPECT_EQ(target.ColorAt(4, 4), MakeColor(0, 0, 255));
    // The engine's X and Y scroll the world.
    target.Fill(clBlack);
    engine.X = -2;
    engine.Y = -1;
    engine.Draw();
    // Red's corner moves from (2, 2) to (2 - 2, 2 - 1) = (0, 1), and blue now ends at (2, 3).
    EXPECT_EQ(target.ColorAt(0, 1), MakeColor(255, 0, 0));
    EXPECT_EQ(target.ColorAt(2, 3), MakeColor(0, 0, 255));
    // Hidden sprites are not drawn, nor their children.
    target.Fill(clBlack);
    auto* child = new ImageSprite(top);
    child->SetImage(&blue);
    child->X = 4;
    top->Visible = false;
    engine.Draw();
    EXPECT_EQ(target.ColorAt(0, 1), MakeColor(0, 0, 0));
    EXPECT_EQ(target.ColorAt(4, 1), MakeColor(0, 0, 0));
    top->Visible = true;
    engine.Draw();
    EXPECT_EQ(target.ColorAt(4, 1), MakeColor(0, 0, 255));  // child at parent + (4, 0)
}

TEST(SpriteEngine, SizeOtherThanTheCellStretches) {
    ImageList list;
    ImageItem& red = SolidItem(list, "red", MakeColor(255, 0, 0));
    Surface target(8, 8, 16);
    SpriteEngine engine(&target);
    auto* s = new ImageSprite(&engine);
    s->SetImage(&red);
    s->Width = 6;
    s->Height = 4;
    engine.Draw();
    // The 2 x 2 cell is stretched over columns 0..5 and rows 0..3, so (5, 3) is its last pixel and
    // column 6 is untouched.
    EXPECT_EQ(target.ColorAt(5, 3), MakeColor(255, 0, 0));
    EXPECT_EQ(target.ColorAt(6, 3), clBlack);
}

TEST(SpriteEngine, EnumeratesByClass) {
    std::string log;
    SpriteEngine engine;
    auto* p = new Probe(&engine, "p", &log);
    new Other(&engine);
    new Other(p);
    new Probe(&engine, "q", &log);
    EXPECT_EQ(engine.SpritesOf<Probe>().size(), 2u);
    EXPECT_EQ(engine.SpritesOf<Other>().size(), 2u);
    EXPECT_EQ(engine.SpritesOf<ImageSprite>().size(), 4u);
    // The search goes down the tree, as one Other is a child of p. The engine is passed as a
    // parent Sprite itself but is not in the result.
    EXPECT_EQ(engine.SpritesOf<Sprite>().size(), 4u);
}

// The position grows by lag times speed: 35 * 0.1 = 3.5, shown as pattern 3. Ten more give 4.5,
// which wraps at 4 to 0.5. Without looping, 0.5 + 10 stops on the last position, 3, and the speed
// is set to 0. AnimStart is added to the pattern and not to the position: 2 + 3 = 5.
TEST(ImageSprite, AnimationLoopsOrStops) {
    SpriteEngine engine;
    auto* s = new ImageSprite(&engine);
    s->AnimCount = 4;
    s->AnimSpeed = 0.1;
    s->AnimLooped = true;
    engine.Move(35);
    EXPECT_DOUBLE_EQ(s->AnimPos, 3.5);
    EXPECT_EQ(s->PatternIndex(), 3);
    engine.Move(10);
    EXPECT_NEAR(s->AnimPos, 0.5, 1e-9);
    s->AnimLooped = false;
    engine.Move(100);
    EXPECT_EQ(s->AnimPos, 3);
    EXPECT_EQ(s->AnimSpeed, 0);
    s->AnimStart = 2;
    EXPECT_EQ(s->PatternIndex(), 5);
}

TEST(ImageSprite, AlphaAndAdditiveThroughTheEngine) {
    ImageList list;
    ImageItem& grey = SolidItem(list, "g", MakeColor(100, 100, 100));
    Surface target(4, 4, 32);
    target.Fill(MakeColor(200, 0, 0));
    SpriteEngine engine(&target);
    auto* s = new ImageSprite(&engine);
    s->SetImage(&grey);
    s->Blend = BlendMode::Add;
    s->Alpha = 255;
    engine.Draw();
    // Red adds up to 200 + 100 = 300 and is held at 255; the other channels go from 0 to 100.
    EXPECT_EQ(target.ColorAt(0, 0), MakeColor(255, 100, 100));
    s->Alpha = 0;  // invisible
    target.Fill(clBlack);
    engine.Draw();
    EXPECT_EQ(target.ColorAt(0, 0), clBlack);
}

TEST(BackgroundSprite, TilesTheSurface) {
    ImageList list;
    ImageItem& item = list.Add("bg");
    Surface pic(2, 2, 32);
    pic.SetColor(0, 0, MakeColor(255, 0, 0));
    item.Transparent = false;
    item.SetPicture(std::move(pic));
    Surface target(5, 5, 32);
    SpriteEngine engine(&target);
    auto* bg = new BackgroundSprite(&engine);
    bg->Image = &item;
    bg->Tile = true;
    bg->X = 1;
    engine.Draw();
    // Tiles 2 wide starting at 1 put their red left column at 1 and 3. Column 0 belongs to the
    // tile that starts at -1, cut by the surface's edge, and shows its black right half.
    for (int x : {1, 3}) EXPECT_EQ(target.ColorAt(x, 0), MakeColor(255, 0, 0)) << x;
    EXPECT_EQ(target.ColorAt(0, 0), clBlack);
    EXPECT_EQ(target.ColorAt(1, 2), MakeColor(255, 0, 0));
    // Always under the other sprites.
    auto* s = new ImageSprite(&engine);
    s->SetImage(&SolidItem(list, "b", MakeColor(0, 0, 255)));
    engine.Draw();
    EXPECT_EQ(target.ColorAt(1, 0), MakeColor(0, 0, 255));
}

}  // namespace
}  // namespace plat
