#include "platform/core/ini_file.h"

#include <sys/stat.h>

#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"

namespace plat {

namespace {

// "[name]" (anything after "]" ignored), "key=value", or a line kept as it
// is: blank, a ";" comment, no "=", or an empty key.
template <class Line>
Line Parse(std::string_view text) {
    Line line;
    const std::string t = rtl::TrimLeft(text);
    if (t.empty() || t[0] == ';') return line;
    if (t[0] == '[') {
        const size_t close = t.find(']');
        if (close != std::string::npos) {
            line.kind = Line::Kind::Section;
            line.name = rtl::Trim(std::string_view(t).substr(1, close - 1));
        }
        return line;
    }
    const size_t eq = t.find('=');
    if (eq == std::string::npos) return line;
    line.name = rtl::Trim(std::string_view(t).substr(0, eq));
    if (line.name.empty()) return line;
    line.kind = Line::Kind::Key;
    line.value = rtl::Trim(std::string_view(t).substr(eq + 1));
    // As the Windows routines read it: one pair of enclosing quotes dropped.
    const std::string& v = line.value;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        line.value = v.substr(1, v.size() - 2);
    return line;
}

// The text that reads back as the value: inside quotes when reading would
// trim its outer blanks or drop its outer quotes.
std::string Stored(std::string_view value) {
    if (value.empty()) return {};
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    if (blank(value.front()) || blank(value.back()) || quoted) return "\"" + std::string(value) + "\"";
    return std::string(value);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string Upper(std::string_view name) { return rtl::AnsiUpperCase(rtl::Trim(name)); }

}  // namespace

bool IniFile::ValidSectionName(std::string_view name) {
    return name.find_first_of("=[]\r\n") == std::string_view::npos;
}

bool IniFile::ValidKeyName(std::string_view name) {
    const std::string trimmed = rtl::Trim(name);
    return !trimmed.empty() && trimmed.front() != ';' && ValidSectionName(name);
}

IniFile::IniFile(std::filesystem::path file, Mode mode) : file_(std::move(file)), mode_(mode) { Load(); }

IniFile::IniFile(const BaseFolder& base, std::string_view rel, Mode mode) : IniFile(base.PathFor(rel), mode) {}

namespace {

template <class Stamp>
Stamp StampOf(const std::filesystem::path& file) {
    Stamp s;
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0) return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = static_cast<uint64_t>(st.st_size);
    s.seconds = st.st_mtim.tv_sec;
    s.nanoseconds = st.st_mtim.tv_nsec;
    return s;
}

}  // namespace

void IniFile::Load() const {
    lines_.clear();
    parsed_.clear();
    indexed_ = false;
    error_.clear();
    stamp_ = StampOf<Stamp>(file_);
    if (file_.empty() || !stamp_.exists) return;
    std::string text;
    if (ReadWholeFile(file_, text, MaxBytes)) {
        lines_ = rtl::SplitLines(text);
        return;
    }
    // Something is there that cannot be read: never overwrite it.
    error_ = stamp_.size > MaxBytes ? file_.filename().string() + " is larger than 16 MB"
                                    : file_.filename().string() + " cannot be read";
}

void IniFile::Refresh() const {
    if (mode_ == Mode::WriteThrough && StampOf<Stamp>(file_) != stamp_) Load();
}

void IniFile::Index() const {
    if (indexed_) return;
    parsed_.resize(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i) parsed_[i] = Parse<Line>(lines_[i]);
    blocks_.clear();
    firstBlock_.clear();
    for (size_t i = 0; i < parsed_.size(); ++i) {
        const Line& line = parsed_[i];
        if (line.kind == Line::Kind::Section) {
            if (!blocks_.empty()) blocks_.back().end = i;
            blocks_.push_back(Block{i, parsed_.size(), {}});
            firstBlock_.emplace(rtl::AnsiUpperCase(line.name), blocks_.size() - 1);
        } else if (line.kind == Line::Kind::Key && !blocks_.empty()) {
            blocks_.back().keys.emplace(rtl::AnsiUpperCase(line.name), i);
        }
    }
    indexed_ = true;
}

const IniFile::Block* IniFile::FirstBlock(std::string_view section) const {
    Index();
    const auto it = firstBlock_.find(Upper(section));
    return it == firstBlock_.end() ? nullptr : &blocks_[it->second];
}

void IniFile::Reload() {
    pending_.clear();
    Load();
}

std::string IniFile::Text() const {
    Refresh();
    return rtl::JoinLines(lines_);
}

bool IniFile::UpdateFile() {
    if (mode_ == Mode::Buffered) {
        // Only this object's changes, onto the file as it is now.
        if (pending_.empty() && StampOf<Stamp>(file_).exists) return Readable();
        Load();
        if (!Readable()) return false;
        for (const Change& c : pending_) Apply(c);
    }
    if (!Readable() || file_.empty()) return false;
    if (!WriteFileAtomic(file_, rtl::JoinLines(lines_))) return false;
    pending_.clear();
    stamp_ = StampOf<Stamp>(file_);
    return true;
}

bool IniFile::Record(Change change) {
    Refresh();
    const bool changed = Apply(change);
    if (mode_ == Mode::WriteThrough) return changed ? UpdateFile() : Readable();
    // Kept even when it changes nothing here: the file may differ by the save.
    pending_.push_back(std::move(change));
    return true;
}

bool IniFile::Apply(const Change& c) {
    Index();
    const Block* found = FirstBlock(c.section);
    switch (c.kind) {
        case Change::Kind::Write: {
            const std::string line = c.key + "=" + Stored(c.value);
            if (!found) {
                // A new section at the end: the index grows by it.
                if (!lines_.empty() && !rtl::Trim(lines_.back()).empty()) {
                    lines_.emplace_back();
                    parsed_.emplace_back();
                }
                const size_t header = lines_.size();
                if (!blocks_.empty()) blocks_.back().end = header;
                lines_.push_back("[" + c.section + "]");
                parsed_.push_back(Parse<Line>(lines_.back()));
                lines_.push_back(line);
                parsed_.push_back(Parse<Line>(line));
                blocks_.push_back(Block{header, lines_.size(), {{Upper(c.key), header + 1}}});
                firstBlock_.emplace(Upper(c.section), blocks_.size() - 1);
                return true;
            }
            const auto key = found->keys.find(Upper(c.key));
            if (key != found->keys.end()) {
                const size_t at = key->second;
                const std::string updated = parsed_[at].name + "=" + Stored(c.value);
                if (lines_[at] == updated) return false;
                lines_[at] = updated;
                parsed_[at] = Parse<Line>(updated);
                return true;
            }
            // After the last line of the section that is not blank; the lines
            // of the later sections move down by one.
            size_t after = found->end;
            while (after > found->header + 1 && rtl::Trim(lines_[after - 1]).empty()) --after;
            lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after), line);
            parsed_.insert(parsed_.begin() + static_cast<std::ptrdiff_t>(after), Parse<Line>(line));
            const size_t target = static_cast<size_t>(found - blocks_.data());
            blocks_[target].end++;
            blocks_[target].keys.emplace(Upper(c.key), after);
            for (size_t b = target + 1; b < blocks_.size(); ++b) {
                blocks_[b].header++;
                blocks_[b].end++;
                for (auto& k : blocks_[b].keys) k.second++;
            }
            return true;
        }
        case Change::Kind::EraseSection: {
            if (!found) return false;
            const std::string name = Upper(c.section);
            for (size_t b = blocks_.size(); b-- > 0;)
                if (rtl::AnsiUpperCase(parsed_[blocks_[b].header].name) == name)
                    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(blocks_[b].header),
                                 lines_.begin() + static_cast<std::ptrdiff_t>(blocks_[b].end));
            indexed_ = false;
            return true;
        }
        case Change::Kind::DeleteKey: {
            if (!found) return false;
            const std::string name = Upper(c.key);
            bool removed = false;
            for (size_t i = found->end; i-- > found->header + 1;) {
                if (parsed_[i].kind == Line::Kind::Key && rtl::AnsiUpperCase(parsed_[i].name) == name) {
                    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
                    removed = true;
                }
            }
            if (removed) indexed_ = false;
            return removed;
        }
    }
    return false;
}

bool IniFile::Lookup(std::string_view section, std::string_view key, std::string& value) const {
    Refresh();
    const Block* block = FirstBlock(section);
    if (!block) return false;
    const auto it = block->keys.find(Upper(key));
    if (it == block->keys.end()) return false;
    value = parsed_[it->second].value;
    return true;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    std::string value;
    return Lookup(section, key, value) ? value : std::string(def);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
    std::string value;
    return Lookup(section, key, value) ? rtl::StrToIntDef(value, def) : def;
}

int64_t IniFile::ReadInt64(std::string_view section, std::string_view key, int64_t def) const {
    std::string value;
    return Lookup(section, key, value) ? rtl::StrToInt64Def(value, def) : def;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
    std::string value;
    return Lookup(section, key, value) ? rtl::StrToFloatDef(value, def) : def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

rtl::TDateTime IniFile::ReadDate(std::string_view section, std::string_view key, rtl::TDateTime def) const {
    std::string value;
    rtl::TDateTime t;
    return Lookup(section, key, value) && rtl::TryStrToDate(value, t) ? t : def;
}

rtl::TDateTime IniFile::ReadTime(std::string_view section, std::string_view key, rtl::TDateTime def) const {
    std::string value;
    rtl::TDateTime t;
    return Lookup(section, key, value) && rtl::TryStrToTime(value, t) ? t : def;
}

rtl::TDateTime IniFile::ReadDateTime(std::string_view section, std::string_view key, rtl::TDateTime def) const {
    std::string value;
    rtl::TDateTime t;
    return Lookup(section, key, value) && rtl::TryStrToDateTime(value, t) ? t : def;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (!ValidSectionName(section) || !ValidKeyName(key) || HasLineBreak(value)) return false;
    // Names are matched as they are read: trimmed.
    return Record(Change{Change::Kind::Write, rtl::Trim(section), rtl::Trim(key), std::string(value)});
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int64_t value) {
    return WriteString(section, key, rtl::IntToStr(value));
}

bool IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    return WriteString(section, key, rtl::FloatToStrExact(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteDate(std::string_view section, std::string_view key, rtl::TDateTime value) {
    return WriteString(section, key, rtl::DateToStr(value));
}

bool IniFile::WriteTime(std::string_view section, std::string_view key, rtl::TDateTime value) {
    return WriteString(section, key, rtl::TimeToStr(value));
}

bool IniFile::WriteDateTime(std::string_view section, std::string_view key, rtl::TDateTime value) {
    return WriteString(section, key, rtl::DateTimeToStr(value));
}

bool IniFile::SectionExists(std::string_view section) const {
    Refresh();
    return FirstBlock(section) != nullptr;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    std::string value;
    return Lookup(section, key, value);
}

std::vector<std::string> IniFile::ReadSections() const {
    Refresh();
    Index();
    std::vector<std::string> names;
    for (size_t b = 0; b < blocks_.size(); ++b) {
        const std::string& name = parsed_[blocks_[b].header].name;
        if (firstBlock_.at(rtl::AnsiUpperCase(name)) == b) names.push_back(name);
    }
    return names;
}

void IniFile::Entries(std::string_view section, std::vector<std::string>& keys,
                      std::vector<std::string>* values) const {
    Refresh();
    const Block* block = FirstBlock(section);
    if (!block) return;
    for (size_t i = block->header + 1; i < block->end; ++i) {
        const Line& line = parsed_[i];
        if (line.kind != Line::Kind::Key || block->keys.at(rtl::AnsiUpperCase(line.name)) != i) continue;
        if (values) values->push_back(line.name + "=" + line.value);
        keys.push_back(line.name);
    }
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    Entries(section, keys, nullptr);
    return keys;
}

std::vector<std::string> IniFile::ReadSectionValues(std::string_view section) const {
    std::vector<std::string> keys, values;
    Entries(section, keys, &values);
    return values;
}

bool IniFile::EraseSection(std::string_view section) {
    return Record(Change{Change::Kind::EraseSection, std::string(section), {}, {}});
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    return Record(Change{Change::Kind::DeleteKey, std::string(section), std::string(key), {}});
}

}  // namespace plat
