#include "platform/core/ini_text.h"

#include <algorithm>
#include <random>

#include "platform/core/rtl_strings.h"

namespace plat {

namespace {

bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
    return s;
}

// "[name]" (anything after "]" ignored), "key=value", or another line: blank,
// a ";" comment, no "=", or an empty key.
struct Parsed {
    enum class Kind : uint8_t { Other, Section, Key } kind = Kind::Other;
    std::string_view name, value;
};

Parsed ParseLine(std::string_view line) {
    Parsed p;
    while (!line.empty() && Blank(line.front())) line.remove_prefix(1);
    if (line.empty() || line[0] == ';') return p;
    if (line[0] == '[') {
        const size_t close = line.find(']');
        if (close != std::string_view::npos) {
            p.kind = Parsed::Kind::Section;
            p.name = TrimView(line.substr(1, close - 1));
        }
        return p;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return p;
    p.name = TrimView(line.substr(0, eq));
    if (p.name.empty()) return p;
    p.kind = Parsed::Kind::Key;
    std::string_view v = TrimView(line.substr(eq + 1));
    // As the Windows routines read it: one pair of enclosing quotes dropped.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    p.value = v;
    return p;
}

// Each line as SplitLines cuts it (CR LF, LF or CR ends one): f(begin, end,
// next), offsets into `text`; a run of empty lines is one call with begin ==
// end and `next` past the run.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    const size_t n = text.size();
    size_t start = 0;
    while (start < n) {
        size_t end = start;
        while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
        size_t next = end;
        if (end == start) {
            while (next < n && (text[next] == '\r' || text[next] == '\n')) ++next;
        } else if (end < n) {
            next += text[end] == '\r' && end + 1 < n && text[end + 1] == '\n' ? 2 : 1;
        }
        f(start, end, next);
        start = next;
    }
}

// Case-blind as the Windows routines are: Windows-1252 upper case.
struct Mayusculas {
    unsigned char tabla[256];
    Mayusculas() {
        for (int c = 0; c < 256; ++c) tabla[c] = static_cast<unsigned char>(rtl::AnsiUpperChar(static_cast<char>(c)));
    }
};
const Mayusculas kMayusculas;

unsigned char Upper(char c) { return kMayusculas.tabla[static_cast<unsigned char>(c)]; }

// A seed of each run: the names of no file made beforehand can all fall on
// one place of the tables.
uint64_t Semilla() {
    static const uint64_t semilla = (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    return semilla;
}

uint64_t HashName(std::string_view name, uint64_t seed) {
    uint64_t h = 1469598103934665603ull ^ Semilla();
    for (char c : name) {
        h ^= Upper(c);
        h *= 1099511628211ull;
    }
    // Mixed whole, so that the low bits the tables use depend on every byte.
    h ^= seed * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

size_t PowerOfTwoAbove(size_t n) {
    size_t size = 16;
    while (size < n) size *= 2;
    return size;
}

}  // namespace

void IniText::Table::Reserve(size_t live) {
    slots.assign(PowerOfTwoAbove(2 * live + 2), kEmpty);
    used = 0;
}

template <class HashOf>
void IniText::Grow(Table& table, HashOf hashOf) {
    if ((table.used + 1) * 2 <= table.slots.size()) return;
    std::vector<uint32_t> live;
    for (uint32_t v : table.slots)
        if (v != Table::kEmpty && v != Table::kGone) live.push_back(v);
    table.Reserve(live.size() * 2);
    const size_t mask = table.slots.size() - 1;
    for (uint32_t v : live) {
        size_t i = hashOf(v) & mask;
        while (table.slots[i] != Table::kEmpty) i = (i + 1) & mask;
        table.slots[i] = v;
    }
    table.used = live.size();
}

void IniText::Clear() {
    text_ = {};
    added_ = {};
    entries_.assign(1, Entry{});
    entries_[0].flags = kHidden;  // the lines before the first section
    blocks_ = {};
    sections_.Reserve(0);
    keys_.Reserve(0);
    tail_ = 0;
}

bool IniText::Parse(std::string text, size_t maxEntries) {
    // The UTF-8 mark some editors put first is no part of the first line:
    // kept, that line would be no section. The text is written without it.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    // Counted first, so that the lists take their room once.
    size_t sections = 0, keys = 0;
    ForEachLine(text, [&](size_t b, size_t e, size_t) {
        const Parsed p = ParseLine(std::string_view(text).substr(b, e - b));
        if (p.kind == Parsed::Kind::Section) ++sections;
        else if (p.kind == Parsed::Kind::Key && sections > 0) ++keys;
    });
    if (sections + keys > maxEntries) return false;
    Clear();
    text_ = std::move(text);
    // Room for the keys and sections a save adds, too.
    entries_.reserve(sections + keys + 1 + (sections + keys) / 8 + 256);
    blocks_.reserve(sections + sections / 8 + 64);
    keys_.Reserve(keys);
    uint32_t current = 0;
    ForEachLine(text_, [&](size_t b, size_t e, size_t next) {
        const std::string_view line = std::string_view(text_).substr(b, e - b);
        const Parsed p = ParseLine(line);
        if (p.kind == Parsed::Kind::Other || (p.kind == Parsed::Kind::Key && blocks_.empty())) {
            Entry& c = entries_[current];
            c.junkLength = static_cast<uint32_t>(next - c.junk);
            if (!TrimView(line).empty()) c.keep = c.junkLength;
            return;
        }
        const bool section = p.kind == Parsed::Kind::Section;
        if (section) blocks_.push_back(Block{static_cast<uint32_t>(entries_.size()), 0});
        Entry entry;
        entry.line = static_cast<uint32_t>(b);
        entry.length = static_cast<uint32_t>(e - b);
        entry.junk = static_cast<uint32_t>(next);
        entry.block = static_cast<uint32_t>(blocks_.size() - 1);
        entry.flags = section ? kSection : 0;
        entries_.push_back(entry);
        current = static_cast<uint32_t>(entries_.size() - 1);
        LinkAfter(tail_, current);
        blocks_.back().last = current;
        if (section) InsertSection(entry.block, p.name);
        else InsertKey(current, p.name);
    });
    return true;
}

std::string_view IniText::LineOf(const Entry& e) const {
    return std::string_view(e.flags & kAdded ? added_ : text_).substr(e.line, e.length);
}

std::string_view IniText::Name(uint32_t entry) const { return ParseLine(LineOf(entries_[entry])).name; }

std::string_view IniText::Value(uint32_t entry) const { return ParseLine(LineOf(entries_[entry])).value; }

uint64_t IniText::SectionHash(uint32_t block) const { return HashName(Name(blocks_[block].header), 0); }

uint64_t IniText::KeyHash(uint32_t entry) const { return HashName(Name(entry), entries_[entry].block + 1ull); }

size_t IniText::SectionSlot(std::string_view section) const {
    section = TrimView(section);
    const size_t mask = sections_.slots.size() - 1;
    for (size_t i = HashName(section, 0) & mask;; i = (i + 1) & mask) {
        const uint32_t v = sections_.slots[i];
        if (v == Table::kEmpty) return sections_.slots.size();
        if (v != Table::kGone && SameName(Name(blocks_[v].header), section)) return i;
    }
}

size_t IniText::KeySlot(uint32_t block, std::string_view key) const {
    key = TrimView(key);
    const size_t mask = keys_.slots.size() - 1;
    for (size_t i = HashName(key, block + 1ull) & mask;; i = (i + 1) & mask) {
        const uint32_t v = keys_.slots[i];
        if (v == Table::kEmpty) return keys_.slots.size();
        if (v != Table::kGone && entries_[v].block == block && SameName(Name(v), key)) return i;
    }
}

uint32_t IniText::FindSection(std::string_view section) const {
    const size_t slot = SectionSlot(section);
    return slot < sections_.slots.size() ? sections_.slots[slot] : kNone;
}

uint32_t IniText::FindKey(uint32_t block, std::string_view key) const {
    const size_t slot = KeySlot(block, key);
    return slot < keys_.slots.size() ? keys_.slots[slot] : kNone;
}

template <class Same>
uint32_t IniText::Place(Table& table, uint64_t hash, uint32_t value, Same same) {
    // One probe: the value already there under the name, or the place for
    // the new one (the first gone slot on the way, else the empty one).
    const size_t mask = table.slots.size() - 1;
    size_t free = table.slots.size();
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint32_t v = table.slots[i];
        if (v == Table::kEmpty) {
            if (free == table.slots.size()) {
                free = i;
                ++table.used;
            }
            table.slots[free] = value;
            return kNone;
        }
        if (v == Table::kGone) {
            if (free == table.slots.size()) free = i;
        } else if (same(v)) {
            return v;
        }
    }
}

void IniText::InsertSection(uint32_t block, std::string_view name) {
    Grow(sections_, [this](uint32_t b) { return SectionHash(b); });
    const uint32_t first = Place(sections_, HashName(name, 0), block,
                                 [&](uint32_t b) { return SameName(Name(blocks_[b].header), name); });
    if (first == kNone) return;
    // A later block of a name already read: chained to the first.
    Block& f = blocks_[first];
    blocks_[f.lastSame == kNone ? first : f.lastSame].nextSame = block;
    f.lastSame = block;
}

void IniText::InsertKey(uint32_t entry, std::string_view name) {
    // Only the first key of a name in a block is found.
    const uint32_t block = entries_[entry].block;
    Grow(keys_, [this](uint32_t e) { return KeyHash(e); });
    Place(keys_, HashName(name, block + 1ull), entry,
          [&](uint32_t e) { return entries_[e].block == block && SameName(Name(e), name); });
}

uint32_t IniText::NewEntry(std::string_view line, uint32_t block, uint8_t flags) {
    Entry e;
    e.line = static_cast<uint32_t>(added_.size());
    e.length = static_cast<uint32_t>(line.size());
    e.block = block;
    e.flags = static_cast<uint8_t>(flags | kAdded);
    added_ += line;
    entries_.push_back(e);
    return static_cast<uint32_t>(entries_.size() - 1);
}

void IniText::LinkAfter(uint32_t at, uint32_t entry) {
    const uint32_t next = entries_[at].next;
    entries_[entry].prev = at;
    entries_[entry].next = next;
    entries_[at].next = entry;
    if (next != kNone) entries_[next].prev = entry;
    else tail_ = entry;
}

bool IniText::SetValue(uint32_t entry, std::string_view stored) {
    const std::string line = std::string(Name(entry)) + "=" + std::string(stored);
    if (LineOf(entries_[entry]) == line) return false;
    Entry& e = entries_[entry];
    e.line = static_cast<uint32_t>(added_.size());
    e.length = static_cast<uint32_t>(line.size());
    e.flags |= kAdded;
    added_ += line;
    return true;
}

void IniText::AddKey(uint32_t block, std::string_view key, std::string_view stored) {
    // After the last line of the block that is not blank: within the other
    // lines of an entry, after a key still there, or after the header.
    uint32_t at = blocks_[block].last;
    while (entries_[at].keep == 0 && (entries_[at].flags & kHidden)) at = entries_[at].prev;
    const uint32_t added = NewEntry(std::string(key) + "=" + std::string(stored), block, 0);
    Entry& before = entries_[at];
    Entry& e = entries_[added];
    e.junk = before.junk + before.keep;
    e.junkLength = before.junkLength - before.keep;
    e.flags |= before.flags & kBlankAfter;
    before.junkLength = before.keep;
    before.flags &= static_cast<uint8_t>(~kBlankAfter);
    LinkAfter(at, added);
    if (blocks_[block].last == at) blocks_[block].last = added;
    InsertKey(added, Name(added));
}

void IniText::AddSection(std::string_view section, std::string_view key, std::string_view stored) {
    // A blank line first unless the file is empty or ends with one.
    for (uint32_t at = tail_; at != kNone; at = entries_[at].prev) {
        const Entry& e = entries_[at];
        if (e.flags & kBlankAfter) break;
        if (e.junkLength > 0 || !(e.flags & kHidden)) {
            if (e.junkLength == 0 || e.keep == e.junkLength) entries_[tail_].flags |= kBlankAfter;
            break;
        }
    }
    const uint32_t block = static_cast<uint32_t>(blocks_.size());
    const uint32_t header = NewEntry("[" + std::string(section) + "]", block, kSection);
    blocks_.push_back(Block{header, header});
    LinkAfter(tail_, header);
    InsertSection(block, Name(header));
    const uint32_t first = NewEntry(std::string(key) + "=" + std::string(stored), block, 0);
    LinkAfter(header, first);
    blocks_[block].last = first;
    InsertKey(first, Name(first));
}

bool IniText::EraseSection(std::string_view section) {
    const size_t slot = SectionSlot(section);
    if (slot == sections_.slots.size()) return false;
    for (uint32_t b = sections_.slots[slot]; b != kNone; b = blocks_[b].nextSame) {
        // The block's lines are one run of the list: cut out whole.
        const uint32_t before = entries_[blocks_[b].header].prev, after = entries_[blocks_[b].last].next;
        entries_[before].next = after;
        if (after != kNone) entries_[after].prev = before;
        else tail_ = before;
    }
    sections_.slots[slot] = Table::kGone;
    return true;
}

bool IniText::DeleteKey(uint32_t block, std::string_view key) {
    key = TrimView(key);
    bool removed = false;
    const uint32_t stop = entries_[blocks_[block].last].next;
    for (uint32_t e = entries_[blocks_[block].header].next; e != stop; e = entries_[e].next) {
        if ((entries_[e].flags & kHidden) || !SameName(Name(e), key)) continue;
        entries_[e].flags |= kHidden;
        removed = true;
    }
    if (!removed) return false;
    // Its other lines stay where they are.
    const size_t slot = KeySlot(block, key);
    if (slot < keys_.slots.size()) keys_.slots[slot] = Table::kGone;
    return true;
}

std::vector<uint32_t> IniText::FirstBlocks() const {
    std::vector<uint32_t> headers;
    for (uint32_t e = entries_[0].next; e != kNone; e = entries_[e].next)
        if ((entries_[e].flags & kSection) && FindSection(Name(e)) == entries_[e].block) headers.push_back(e);
    return headers;
}

std::vector<uint32_t> IniText::Keys(uint32_t block) const {
    std::vector<uint32_t> keys;
    const uint32_t stop = entries_[blocks_[block].last].next;
    for (uint32_t e = entries_[blocks_[block].header].next; e != stop; e = entries_[e].next)
        if (!(entries_[e].flags & kHidden) && FindKey(block, Name(e)) == e) keys.push_back(e);
    return keys;
}

std::string IniText::Text(bool squeezeBlankLines) const {
    // Twice over the lines: once to size the text, once to fill it.
    size_t size = 0;
    std::string out;
    char* to = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        const auto put = [&](std::string_view s) {
            if (pass == 0) size += s.size();
            else to = std::copy(s.begin(), s.end(), to);
        };
        for (uint32_t at = 0; at != kNone; at = entries_[at].next) {
            const Entry& e = entries_[at];
            if (!(e.flags & kHidden)) {
                put(LineOf(e));
                put("\r\n");
            }
            // The other lines as read, each ended CR LF; squeezed, a run of
            // empty lines is one.
            const std::string_view junk = std::string_view(text_).substr(e.junk, e.junkLength);
            size_t from = 0;
            bool empty = false;
            for (size_t i = 0; i < junk.size(); ++i) {
                if (junk[i] != '\r' && junk[i] != '\n') continue;
                if (!(squeezeBlankLines && empty && i == from)) {
                    put(junk.substr(from, i - from));
                    put("\r\n");
                }
                empty = i == from;
                if (junk[i] == '\r' && i + 1 < junk.size() && junk[i + 1] == '\n') ++i;
                from = i + 1;
            }
            if (from < junk.size()) {
                put(junk.substr(from));
                put("\r\n");
            }
            if ((e.flags & kBlankAfter) && !(squeezeBlankLines && empty && from == junk.size())) put("\r\n");
        }
        if (pass == 0) {
            out.resize(size);
            to = out.data();
        }
    }
    return out;
}

size_t IniText::Lines() const {
    size_t lines = 0;
    for (uint32_t at = entries_[0].next; at != kNone; at = entries_[at].next) lines += (entries_[at].flags & kHidden) ? 0 : 1;
    return lines;
}

}  // namespace plat
