#pragma once
// The lines of an INI file held as one text. A section or key line is an
// entry of a few words pointing into the text; blank lines, comments and
// junk are the span of text that follows an entry and cost no entry of
// their own. Entries form a list in file order and are found through hash
// tables of entry numbers, so a lookup, a changed value, a new key, a
// deleted key and erasing every block of a section each cost what they
// touch, never the whole file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class IniText {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    IniText() { Clear(); }

    // Replaces the content; false (and empty) when the text holds more than
    // `maxEntries` section and key lines.
    bool Parse(std::string text, size_t maxEntries);
    void Clear();

    // The first block of that name (case-blind, trimmed), or kNone.
    uint32_t FindSection(std::string_view section) const;
    // The first key of that name in a block, or kNone.
    uint32_t FindKey(uint32_t block, std::string_view key) const;
    // A section's or key's name, trimmed, as written in the file.
    std::string_view Name(uint32_t entry) const;
    // A key's value as read: trimmed, one pair of enclosing quotes dropped.
    std::string_view Value(uint32_t entry) const;

    // The key's line becomes "name=stored"; false when it reads so already.
    bool SetValue(uint32_t entry, std::string_view stored);
    // A new key after the block's last line that is not blank.
    void AddKey(uint32_t block, std::string_view key, std::string_view stored);
    // A new section with one key at the end, after a blank line.
    void AddSection(std::string_view section, std::string_view key, std::string_view stored);
    // Every block of the name with all its lines; false when there is none.
    bool EraseSection(std::string_view section);
    // Every key of that name in the block; false when there is none.
    bool DeleteKey(uint32_t block, std::string_view key);

    // The header entries of the first block of each name, in file order.
    std::vector<uint32_t> FirstBlocks() const;
    // The first key of each name of a block, in file order.
    std::vector<uint32_t> Keys(uint32_t block) const;

    // The whole text, every line ended by CR LF; with `squeezeBlankLines`,
    // each run of empty lines written as one.
    std::string Text(bool squeezeBlankLines = false) const;
    // The section and key lines of the text.
    size_t Lines() const;
    // The bytes of the lines written since parsing.
    size_t AddedBytes() const { return added_.size(); }

private:
    enum Flags : uint8_t { kSection = 1, kHidden = 2, kAdded = 4, kBlankAfter = 8 };
    struct Entry {
        uint32_t line = 0, length = 0;  // the line without its end, in text_ or added_
        // The other lines after it, ends included, in text_; `keep` bytes of
        // them reach the end of the last one that is not blank.
        uint32_t junk = 0, junkLength = 0, keep = 0;
        uint32_t next = kNone, prev = kNone;
        uint32_t block = kNone;
        uint8_t flags = 0;
    };
    struct Block {
        uint32_t header, last;  // its first and last entry
        uint32_t nextSame = kNone, lastSame = kNone;  // later blocks of the name
    };
    // Open addressing over entry or block numbers; the names live in the text.
    struct Table {
        static constexpr uint32_t kEmpty = UINT32_MAX, kGone = UINT32_MAX - 1;
        std::vector<uint32_t> slots;
        size_t used = 0;  // live and gone
        void Reserve(size_t live);
    };

    std::string_view LineOf(const Entry& e) const;
    uint64_t SectionHash(uint32_t block) const;
    uint64_t KeyHash(uint32_t entry) const;
    // The slot holding the section or key, or the table's size.
    size_t SectionSlot(std::string_view section) const;
    size_t KeySlot(uint32_t block, std::string_view key) const;
    // `name` is the entry's name, a view into the text.
    void InsertSection(uint32_t block, std::string_view name);
    void InsertKey(uint32_t entry, std::string_view name);
    template <class HashOf>
    void Grow(Table& table, HashOf hashOf);
    // Puts `value` in the table unless `same` finds one there: that one.
    template <class Same>
    uint32_t Place(Table& table, uint64_t hash, uint32_t value, Same same);
    uint32_t NewEntry(std::string_view line, uint32_t block, uint8_t flags);
    void LinkAfter(uint32_t at, uint32_t entry);

    std::string text_, added_;
    std::vector<Entry> entries_;  // entry 0 holds the lines before the first section
    std::vector<Block> blocks_;
    Table sections_, keys_;
    uint32_t tail_ = 0;
};

}  // namespace plat
