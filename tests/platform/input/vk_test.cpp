/*
 * Checks the table that links SDL key symbols to virtual key codes and names. The first two tests
 * walk the rows and hold them to the lookup functions and to each other; the others pin chosen
 * keys, shared codes and failed lookups. Several SDL keys may share one code, but only the primary
 * row defines the way back.
 */
#include <SDL/SDL_keysym.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/input/vk.h"

namespace plat {
namespace {

TEST(KeyTable, EveryRowTranslatesBothWays) {
    int n = 0;
    const KeyRow* rows = KeyTable(n);
    // Without a filled table the loop below would pass while checking nothing.
    ASSERT_GT(n, 100);
    for (int i = 0; i < n; ++i) {
        const KeyRow& r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(VkFromSdl(r.sdl), r.vk);
        if (r.primary) {
            EXPECT_EQ(SdlFromVk(r.vk), r.sdl);
            EXPECT_EQ(VkName(r.vk), r.name);
            EXPECT_EQ(VkFromName(r.name), r.vk);
        } else {
            // A secondary key reads as its primary's code, whose way back is the primary key.
            EXPECT_NE(SdlFromVk(r.vk), 0);
            // Going back and forth again must land on the same code, though not on the same SDL
            // key.
            EXPECT_EQ(VkFromSdl(SdlFromVk(r.vk)), r.vk);
        }
    }
}

TEST(KeyTable, EachCodeHasOnePrimaryKeyAndEachSdlKeyOneRow) {
    int n = 0;
    const KeyRow* rows = KeyTable(n);
    std::set<uint16_t> primaries;
    std::set<int> sdl;
    for (int i = 0; i < n; ++i) {
        if (rows[i].primary) {
            // insert reports false for a value already present. Secondary rows are left out here
            // because they repeat a primary's code on purpose.
            EXPECT_TRUE(primaries.insert(rows[i].vk).second) << rows[i].name;
        }
        EXPECT_TRUE(sdl.insert(rows[i].sdl).second) << rows[i].name;
    }
}

TEST(KeyTable, TheGamesDefaultKeys) {
    // The driving keys and hot keys the configuration stores by code.
    struct Case {
        int sdl;
        uint16_t vk;
        const char* name;
    } cases[] = {
        {SDLK_LEFT, 37, "left"},     {SDLK_RIGHT, 39, "right"}, {SDLK_UP, 38, "up"},
        {SDLK_DOWN, 40, "down"},     {SDLK_F9, 120, "f9"},      {SDLK_RETURN, 13, "enter"},
        {SDLK_SPACE, 32, "space"},   {SDLK_BACKSPACE, 8, "back space"}, {SDLK_TAB, 9, "tab"},
        {SDLK_a, 65, "a"},           {SDLK_0, 48, "0"},         {SDLK_F12, 123, "f12"},
        {SDLK_ESCAPE, 27, "esc"},    {SDLK_PAGEUP, 33, "page up"}, {SDLK_KP5, 101, "num 5"},
    };
    // The codes are written as plain numbers so that a changed constant cannot slip through; a
    // letter has its capital's code, as with a and 65.
    for (const Case& c : cases) {
        EXPECT_EQ(VkFromSdl(c.sdl), c.vk) << c.name;
        EXPECT_EQ(VkName(c.vk), c.name);
    }
}

TEST(KeyTable, ModifierSidesAndKeypadEnterShareOneCode) {
    EXPECT_EQ(VkFromSdl(SDLK_LSHIFT), VK_SHIFT);
    EXPECT_EQ(VkFromSdl(SDLK_RSHIFT), VK_SHIFT);
    EXPECT_EQ(VkFromSdl(SDLK_RCTRL), VK_CONTROL);
    EXPECT_EQ(VkFromSdl(SDLK_RALT), VK_MENU);
    EXPECT_EQ(VkFromSdl(SDLK_KP_ENTER), VK_RETURN);
    // The code alone no longer tells which Enter was pressed; the way back picks the main one.
    EXPECT_EQ(SdlFromVk(VK_RETURN), SDLK_RETURN);
}

TEST(KeyTable, UnknownKeysAndCodesGiveNothing) {
    EXPECT_EQ(VkFromSdl(SDLK_UNKNOWN), 0);
    EXPECT_EQ(VkFromSdl(-5), 0);
    EXPECT_EQ(VkFromSdl(SDLK_LAST), 0);
    EXPECT_EQ(VkFromSdl(SDLK_WORLD_5), 0);
    // 0 doubles as the "nothing" answer in both directions, so it can never stand for a real key.
    EXPECT_EQ(SdlFromVk(0), 0);
    EXPECT_EQ(SdlFromVk(255), 0);
    EXPECT_EQ(SdlFromVk(1000), 0);
    EXPECT_EQ(VkName(7), "");
    EXPECT_EQ(VkFromName("no such key"), 0);
    // Names are matched without regard to case: the table spells this one f12.
    EXPECT_EQ(VkFromName("F12"), VK_F12);
}

}  // namespace
}  // namespace plat
