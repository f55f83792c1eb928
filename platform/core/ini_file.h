#pragma once
// INI files as the Windows INI routines treat them: section and key names
// are case-blind, values are trimmed, the first of duplicate sections or keys
// is the one read and the one a write updates, and every other line
// (comments, blanks, junk) stays where it was when the file is written back.
// A value in a pair of quotes reads without them.
// Lines end CR LF on writing; CR LF or LF are read. The text is Windows-1252
// bytes and is never converted. A missing or malformed value reads as the
// default; a missing file reads as empty and is created by the first update.
//
// Buffered: changes are kept in memory until UpdateFile.
// WriteThrough: every read sees the file as it is now and every change is
// written at once, as the Windows routines do.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/datetime.h"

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

    // Each returns false when a write-through change could not be saved.
    // Line breaks inside a name or value become blanks, so a value can never
    // add lines of its own.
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

    // Writes the whole file atomically; false (the old file intact) when it
    // cannot, or when the file existed but could not be read.
    bool UpdateFile();
    // Drops unsaved changes and reads the file again.
    void Reload();
    // The file's text as it would be written.
    std::string Text() const;

private:
    struct Block {
        size_t header;  // line of "[name]"
        size_t end;     // one past its last line
    };
    void Load() const;
    void Refresh() const;
    bool Changed();
    std::vector<Block> Blocks(std::string_view section) const;
    // Line index of the first such key in a block, or npos.
    size_t FindKey(const Block& block, std::string_view key) const;
    bool Lookup(std::string_view section, std::string_view key, std::string& value) const;
    // The keys of the first such section, each once, and their "key=value" lines.
    void Entries(std::string_view section, std::vector<std::string>& keys, std::vector<std::string>* values) const;

    std::filesystem::path file_;
    Mode mode_;
    mutable std::vector<std::string> lines_;
    mutable bool unreadable_ = false;
};

}  // namespace plat
