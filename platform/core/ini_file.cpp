#include "platform/core/ini_file.h"

#include <sys/stat.h>

#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"

namespace plat {

namespace {

enum class Kind { Other, Section, Key };

struct Line {
    Kind kind = Kind::Other;
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed
};

// "[name]" (anything after "]" ignored), "key=value", or a line kept as it
// is: blank, a ";" comment, no "=", or an empty key.
Line Parse(std::string_view text) {
    Line line;
    const std::string t = rtl::TrimLeft(text);
    if (t.empty() || t[0] == ';') return line;
    if (t[0] == '[') {
        const size_t close = t.find(']');
        if (close != std::string::npos) {
            line.kind = Kind::Section;
            line.name = rtl::Trim(std::string_view(t).substr(1, close - 1));
        }
        return line;
    }
    const size_t eq = t.find('=');
    if (eq == std::string::npos) return line;
    line.name = rtl::Trim(std::string_view(t).substr(0, eq));
    if (line.name.empty()) return line;
    line.kind = Kind::Key;
    line.value = rtl::Trim(std::string_view(t).substr(eq + 1));
    // As the Windows routines read it: one pair of enclosing quotes dropped.
    const std::string& v = line.value;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        line.value = v.substr(1, v.size() - 2);
    return line;
}

std::string OneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

// A key line of that (trimmed) name.
bool IsKey(const std::string& text, std::string_view name) {
    const Line line = Parse(text);
    return line.kind == Kind::Key && rtl::AnsiSameText(line.name, name);
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    for (const auto& n : names)
        if (rtl::AnsiSameText(n, name)) return true;
    return false;
}

}  // namespace

IniFile::IniFile(std::filesystem::path file, Mode mode) : file_(std::move(file)), mode_(mode) { Load(); }

IniFile::IniFile(const BaseFolder& base, std::string_view rel, Mode mode) : IniFile(base.PathFor(rel), mode) {}

void IniFile::Load() const {
    lines_.clear();
    unreadable_ = false;
    if (file_.empty()) return;
    std::string text;
    if (ReadWholeFile(file_, text)) {
        lines_ = rtl::SplitLines(text);
        return;
    }
    // Something is there that cannot be read: never overwrite it.
    struct stat st {};
    unreadable_ = ::stat(file_.c_str(), &st) == 0;
}

void IniFile::Refresh() const {
    if (mode_ == Mode::WriteThrough) Load();
}

bool IniFile::Changed() { return mode_ == Mode::WriteThrough ? UpdateFile() : true; }

void IniFile::Reload() { Load(); }

std::string IniFile::Text() const {
    Refresh();
    return rtl::JoinLines(lines_);
}

bool IniFile::UpdateFile() {
    if (unreadable_) return false;
    return WriteFileAtomic(file_, rtl::JoinLines(lines_));
}

std::vector<IniFile::Block> IniFile::Blocks(std::string_view section) const {
    // Names are matched as they are read: trimmed.
    const std::string name = rtl::Trim(section);
    std::vector<Block> blocks;
    bool open = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line line = Parse(lines_[i]);
        if (line.kind != Kind::Section) continue;
        if (open) blocks.back().end = i;
        open = rtl::AnsiSameText(line.name, name);
        if (open) blocks.push_back(Block{i, lines_.size()});
    }
    return blocks;
}

size_t IniFile::FindKey(const Block& block, std::string_view key) const {
    const std::string name = rtl::Trim(key);
    for (size_t i = block.header + 1; i < block.end; ++i)
        if (IsKey(lines_[i], name)) return i;
    return std::string::npos;
}

bool IniFile::Lookup(std::string_view section, std::string_view key, std::string& value) const {
    Refresh();
    const auto blocks = Blocks(section);
    if (blocks.empty()) return false;
    const size_t at = FindKey(blocks.front(), key);
    if (at == std::string::npos) return false;
    value = Parse(lines_[at]).value;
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
    Refresh();
    const std::string sectionName = rtl::Trim(OneLine(section));
    const std::string keyName = rtl::Trim(OneLine(key));
    const std::string text = OneLine(value);
    const auto blocks = Blocks(sectionName);
    if (blocks.empty()) {
        if (!lines_.empty() && !rtl::Trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + sectionName + "]");
        lines_.push_back(keyName + "=" + text);
        return Changed();
    }
    const Block& block = blocks.front();
    const size_t at = FindKey(block, keyName);
    if (at != std::string::npos) {
        lines_[at] = Parse(lines_[at]).name + "=" + text;
        return Changed();
    }
    // After the last line of the section that is not blank.
    size_t after = block.end;
    while (after > block.header + 1 && rtl::Trim(lines_[after - 1]).empty()) --after;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after), keyName + "=" + text);
    return Changed();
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
    return !Blocks(section).empty();
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    std::string value;
    return Lookup(section, key, value);
}

std::vector<std::string> IniFile::ReadSections() const {
    Refresh();
    std::vector<std::string> names;
    for (const auto& text : lines_) {
        const Line line = Parse(text);
        if (line.kind == Kind::Section && !Contains(names, line.name)) names.push_back(line.name);
    }
    return names;
}

void IniFile::Entries(std::string_view section, std::vector<std::string>& keys,
                      std::vector<std::string>* values) const {
    Refresh();
    const auto blocks = Blocks(section);
    if (blocks.empty()) return;
    for (size_t i = blocks.front().header + 1; i < blocks.front().end; ++i) {
        Line line = Parse(lines_[i]);
        if (line.kind != Kind::Key || Contains(keys, line.name)) continue;
        if (values) values->push_back(line.name + "=" + line.value);
        keys.push_back(std::move(line.name));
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
    Refresh();
    const auto blocks = Blocks(section);
    if (blocks.empty()) return true;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(it->header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(it->end));
    return Changed();
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    Refresh();
    const auto blocks = Blocks(section);
    if (blocks.empty()) return true;
    const std::string name = rtl::Trim(key);
    bool removed = false;
    for (size_t i = blocks.front().end; i-- > blocks.front().header + 1;) {
        if (IsKey(lines_[i], name)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed ? Changed() : true;
}

}  // namespace plat
