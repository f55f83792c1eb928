/*
 * Reads and edits an INI file held in memory as an IniText, together with a stamp of the file it
 * came from. Reads look up the text of a key and convert it, falling back to the caller's default.
 * Edits become Change records that go through Record and Apply: written through, they are saved at
 * once; buffered, they wait in pending_ for UpdateFile, which replays them if the file on disk has
 * changed meanwhile. A non-empty error_ blocks saving, so Load has to set it whenever a file is
 * there but was not taken in.
 */
#include "platform/core/ini_file.h"

#include <sys/stat.h>

#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"

namespace plat {

namespace {

// The text that reads back as the value: inside quotes when reading would
// trim its outer blanks or drop its outer quotes.
std::string Stored(std::string_view value) {
    if (value.empty()) return {};
    // The cast matters for Windows-1252 bytes above 127, which as signed chars would be negative
    // and pass for blanks.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    // A single quote character on its own is not a pair, hence the size test.
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    // A value that already has quotes gets a second pair: "x" is stored as ""x"", and reading
    // drops just the outer one.
    if (blank(value.front()) || blank(value.back()) || quoted) return "\"" + std::string(value) + "\"";
    return std::string(value);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

bool IniFile::ValidSectionName(std::string_view name) {
    return name.find_first_of("=[]\r\n") == std::string_view::npos;
}

bool IniFile::ValidKeyName(std::string_view name) {
    const std::string trimmed = rtl::Trim(name);
    // The tests use the trimmed name because that is what gets stored; a leading ";" would turn
    // the line into a comment.
    return !trimmed.empty() && trimmed.front() != ';' && ValidSectionName(name);
}

IniFile::IniFile(std::filesystem::path file, Mode mode) : file_(std::move(file)), mode_(mode) { Load(); }

IniFile::IniFile(const BaseFolder& base, std::string_view rel, Mode mode) : IniFile(base.PathFor(rel), mode) {}

namespace {

// A template because Stamp is a private type of IniFile, which a free function could not name; the
// members pass it in.
template <class Stamp>
Stamp StampOf(const std::filesystem::path& file) {
    Stamp s;
    struct stat st {};
    // A file that cannot be examined gives the default stamp, so two checks of a missing file
    // compare equal and its creation shows as a change.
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
    text_.Clear();
    error_.clear();
    // Taken before the content is read: if the file changes in between, the stamp is already out
    // of date and the next comparison loads it again.
    stamp_ = StampOf<Stamp>(file_);
    // A missing file is not an error, which leaves UpdateFile free to create it.
    if (file_.empty() || !stamp_.exists) return;
    std::string text;
    if (ReadWholeFile(file_, text, MaxBytes)) {
        if (!text_.Parse(std::move(text), MaxLines))
            error_ = file_.filename().string() + " has more than " + std::to_string(MaxLines) + " sections and keys";
        return;
    }
    // Something is there that cannot be read: never overwrite it.
    error_ = stamp_.size > MaxBytes ? file_.filename().string() + " is larger than 16 MB"
                                    : file_.filename().string() + " cannot be read";
}

void IniFile::Refresh() const {
    // A buffered object keeps the text it loaded, since loading here would hide its unsaved
    // changes from reads.
    if (mode_ == Mode::WriteThrough && StampOf<Stamp>(file_) != stamp_) Load();
}

void IniFile::Reload() {
    pending_.clear();
    Load();
}

std::string IniFile::Text() const {
    Refresh();
    return text_.Text();
}

bool IniFile::TextToSave(std::string& text, std::string* why) const {
    const std::string name = file_.filename().string();
    const auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (text_.Lines() > MaxLines)
        return fail(name + " would hold more than " + std::to_string(MaxLines) + " sections and keys");
    text = text_.Text();
    // The tighter form, with runs of empty lines reduced to one, is used only when the plain text
    // is over the limit.
    if (text.size() > MaxBytes) text = text_.Text(true);
    if (text.size() > MaxBytes) return fail(name + " would be larger than 16 MB");
    return true;
}

bool IniFile::UpdateFile() {
    saveError_.clear();
    if (mode_ == Mode::Buffered) {
        // Only this object's changes, onto the file as it is now.
        const Stamp now = StampOf<Stamp>(file_);
        // With nothing pending an existing file is left alone, but a missing one still goes on to
        // be created.
        if (pending_.empty() && now.exists) {
            saveError_ = error_;
            return Readable();
        }
        // The changes are in the lines already unless the file changed since.
        if (now != stamp_) {
            // Load discards the edited lines, so the pending changes are applied again, in their
            // original order, to the fresh text. If someone else added key B while this object
            // changed key A, the saved file has both.
            Load();
            if (!Readable()) {
                saveError_ = error_;
                return false;
            }
            for (const Change& c : pending_) Apply(c);
        }
    }
    // Also stops write-through saves, which skip the block above.
    if (!Readable() || file_.empty()) {
        saveError_ = error_;
        return false;
    }
    std::string written;
    if (!TextToSave(written, &saveError_)) return false;
    if (!WriteFileAtomic(file_, written)) {
        // pending_ is kept on failure, so a later UpdateFile can try the same changes again.
        saveError_ = WriteObstacle(file_);
        return false;
    }
    pending_.clear();
    // Without a new stamp this object's own write would look like a change by others and force a
    // reload.
    stamp_ = StampOf<Stamp>(file_);
    // Changed lines take room beside the text read: once they outgrow the
    // file, the file as written becomes the text.
    if (text_.AddedBytes() > written.size()) text_.Parse(std::move(written), MaxLines);
    return true;
}

bool IniFile::Record(Change change) {
    Refresh();
    const bool changed = Apply(change);
    // A change without effect causes no write, but still reports false when the file could not be
    // read.
    if (mode_ == Mode::WriteThrough) return changed ? UpdateFile() : Readable();
    // Kept even when it changes nothing here: the file may differ by the save.
    pending_.push_back(std::move(change));
    return true;
}

// Works on the text in memory only, so it serves both for a new change and for the replay in
// UpdateFile. Only Write creates a missing section or key; the other two kinds report false when
// there is nothing to remove.
bool IniFile::Apply(const Change& c) {
    const uint32_t block = text_.FindSection(c.section);
    switch (c.kind) {
        case Change::Kind::Write: {
            const std::string stored = Stored(c.value);
            if (block == IniText::kNone) {
                text_.AddSection(c.section, c.key, stored);
                return true;
            }
            const uint32_t key = text_.FindKey(block, c.key);
            if (key != IniText::kNone) return text_.SetValue(key, stored);
            text_.AddKey(block, c.key, stored);
            return true;
        }
        case Change::Kind::EraseSection:
            return text_.EraseSection(c.section);
        case Change::Kind::DeleteKey:
            return block != IniText::kNone && text_.DeleteKey(block, c.key);
    }
    return false;
}

// Leaves `value` untouched when the section or key is missing. Refresh must come before the
// search, because a reload replaces the text that the found positions refer to.
bool IniFile::Lookup(std::string_view section, std::string_view key, std::string& value) const {
    Refresh();
    const uint32_t block = text_.FindSection(section);
    if (block == IniText::kNone) return false;
    const uint32_t entry = text_.FindKey(block, key);
    if (entry == IniText::kNone) return false;
    value = text_.Value(entry);
    return true;
}
std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    std::string value;
    return Lookup(section, key, value) ? value : std::string(def);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
    std::string value;
    // The default serves twice: for a missing key and for text that is not a number.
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
    // Goes through the integer reader, so "2" is true, while a word such as "true" is no number
    // and yields the default.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

rtl::TDateTime IniFile::ReadDate(std::string_view section, std::string_view key, rtl::TDateTime def) const {
    std::string value;
    rtl::TDateTime t;
    // `t` has no value until the conversion succeeds; the order of the && keeps it from being read
    // before that.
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
    // Checked before anything is recorded, so a refused write leaves neither the text nor pending_
    // changed. The typed writers below all end here and get the same checks.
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
    return text_.FindSection(section) != IniText::kNone;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    std::string value;
    return Lookup(section, key, value);
}

std::vector<std::string> IniFile::ReadSections() const {
    Refresh();
    std::vector<std::string> names;
    for (uint32_t header : text_.FirstBlocks()) names.emplace_back(text_.Name(header));
    return names;
}

void IniFile::Entries(std::string_view section, std::vector<std::string>& keys,
                      std::vector<std::string>* values) const {
    // Refreshes once, before the search; doing so again inside the loop could replace the text
    // while its positions are in use.
    Refresh();
    const uint32_t block = text_.FindSection(section);
    if (block == IniText::kNone) return;
    for (uint32_t key : text_.Keys(block)) {
        keys.emplace_back(text_.Name(key));
        // Reuses the name just added to `keys`, so the push above has to come first.
        if (values) values->push_back(keys.back() + "=" + std::string(text_.Value(key)));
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
    // The name is not validated, as removal adds no text to the file. When buffered, the result is
    // true even if no such section exists, because the change is queued for the file as it will be
    // at the save; DeleteKey behaves the same way.
    return Record(Change{Change::Kind::EraseSection, std::string(section), {}, {}});
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    return Record(Change{Change::Kind::DeleteKey, std::string(section), std::string(key), {}});
}

}  // namespace plat
