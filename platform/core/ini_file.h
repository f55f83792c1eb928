#pragma once
// INI files as the Windows INI routines treat them: section and key names
// are case-blind, values are trimmed, the first of duplicate sections or keys
// is the one read and the one a write updates, and every other line
// (comments, blanks, junk) stays where it was when the file is written back.
// A value in a pair of quotes reads without them; a value that would lose
// its outer blanks or quotes on reading is written inside a pair of quotes,
// so whatever is written reads back the same.
// Lines end CR LF on writing; CR LF or LF are read. The text is Windows-1252
// bytes and is never converted. A missing or malformed value reads as the
// default; a missing file reads as empty and is created by the first update.
// A file is parsed once into an index; a file over MaxBytes or MaxLines, or
// one that is there but cannot be read, reads as empty, says why in Error()
// and is never written over.
//
// Buffered: changes are kept until UpdateFile, which applies them (and only
// them) to the file as it is on disk then, so edits made by others since
// are kept.
// WriteThrough: every read sees the file as it is now and every change is
// written at once, as the Windows routines do.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/ini_text.h"

namespace plat {

class BaseFolder;

class IniFile {
public:
    enum class Mode { Buffered, WriteThrough };

    // A file already resolved on disk.
    explicit IniFile(std::filesystem::path file, Mode mode = Mode::Buffered);
    // A data path under a base folder, matched case-blind.
    IniFile(const BaseFolder& base, std::string_view rel, Mode mode = Mode::Buffered);

    const std::filesystem::path& FileName() const { return file_; }
    // The largest file read.
    static constexpr uint64_t MaxBytes = 16u * 1024 * 1024;
    // The most section and key lines read (blank lines and comments are not
    // counted: they take no room of their own). Each costs a few dozen
    // bytes; the largest settings file the program writes holds some
    // fifteen thousand.
    static constexpr size_t MaxLines = 256u * 1024;
    // A section or key name that can be written and read back (its outer
    // blanks are dropped, as on reading): no "=", "[", "]", CR or LF, and a
    // key that is not empty and does not begin with ";".
    static bool ValidSectionName(std::string_view name);
    static bool ValidKeyName(std::string_view name);
    // Why the file reads as empty though it is there; empty when it was read.
    const std::string& Error() const { return error_; }
    bool Readable() const { return error_.empty(); }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // Decimal, or "$"/"0x" hex.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
    int64_t ReadInt64(std::string_view section, std::string_view key, int64_t def) const;
    // "." or "," as the decimal separator.
    double ReadFloat(std::string_view section, std::string_view key, double def) const;
    // An integer other than 0.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    rtl::TDateTime ReadDate(std::string_view section, std::string_view key, rtl::TDateTime def) const;
    rtl::TDateTime ReadTime(std::string_view section, std::string_view key, rtl::TDateTime def) const;
    rtl::TDateTime ReadDateTime(std::string_view section, std::string_view key, rtl::TDateTime def) const;

    // Each returns false, and changes nothing, for a name that is not valid
    // (see ValidName) or a value holding a line break (a value can never add
    // lines of its own); and when a write-through change could not be saved.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int64_t value);
    // The shortest text that reads back as the same double, with ".".
    bool WriteFloat(std::string_view section, std::string_view key, double value);
    // "1" or "0".
    bool WriteBool(std::string_view section, std::string_view key, bool value);
    bool WriteDate(std::string_view section, std::string_view key, rtl::TDateTime value);
    bool WriteTime(std::string_view section, std::string_view key, rtl::TDateTime value);
    bool WriteDateTime(std::string_view section, std::string_view key, rtl::TDateTime value);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // Section names, each once, in file order.
    std::vector<std::string> ReadSections() const;
    // The keys of a section, each once, in file order.
    std::vector<std::string> ReadSection(std::string_view section) const;
    // "key=value" for each key of a section.
    std::vector<std::string> ReadSectionValues(std::string_view section) const;
    // Removes every section of that name with all its lines.
    bool EraseSection(std::string_view section);
    bool DeleteKey(std::string_view section, std::string_view key);

    // Writes the whole file atomically; false (the old file intact, the
    // reason in SaveError) when it cannot, when the file existed but could
    // not be read, or when the text would not be read back (see TextToSave).
    bool UpdateFile();
    // The text a save writes, so that the reader takes it back whole: lines
    // end CR LF, so that a file of bare line feeds may double; when that is
    // larger than MaxBytes, each run of empty lines is written as one.
    // False, with the reason, when it is still larger, or holds more than
    // MaxLines section and key lines.
    bool TextToSave(std::string& text, std::string* why = nullptr) const;
    // Why the last save failed; empty after a save that worked.
    const std::string& SaveError() const { return saveError_; }
    // Drops unsaved changes and reads the file again.
    void Reload();
    // The file's text as it would be written.
    std::string Text() const;

private:
    struct Change {
        enum class Kind : uint8_t { Write, EraseSection, DeleteKey } kind;
        std::string section, key, value;
    };

    void Load() const;
    void Refresh() const;
    bool Lookup(std::string_view section, std::string_view key, std::string& value) const;
    // Applies a change to the lines; false when it changed nothing.
    bool Apply(const Change& change);
    // Records and applies a change, then saves it when writing through.
    bool Record(Change change);
    void Entries(std::string_view section, std::vector<std::string>& keys, std::vector<std::string>* values) const;

    std::filesystem::path file_;
    Mode mode_;
    mutable IniText text_;
    mutable std::string error_;
    // What the file was when read: to see when it changed on disk.
    mutable struct Stamp {
        bool exists = false;
        uint64_t device = 0, inode = 0, size = 0;
        int64_t seconds = 0, nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    } stamp_;
    std::vector<Change> pending_;
    std::string saveError_;
};

}  // namespace plat
