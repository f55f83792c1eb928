/*
 * Checks how relative names, in either slash style and any letter case, are resolved to real
 * entries under one base folder, and how files are read, listed, renamed and replaced there. The
 * tests that touch the disk build a small tree in a TempDir, act through BaseFolder or the free
 * functions, and then look at the result with OnDisk, dir.read or std::filesystem, so that a
 * lookup error cannot hide itself. BaseFolder takes and returns names in Windows-1252, while new
 * names are stored as UTF-8. The atomic write tests compare whole folder listings, because a
 * forgotten temporary file would show up there.
 */
#include "platform/core/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/support.h"

namespace fs = std::filesystem;
using namespace plat;
using testsupport::TempDir;

namespace {

// Entries of a folder as spelt on disk, sorted.
std::vector<std::string> OnDisk(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // directory_iterator gives entries in no fixed order; the sort by bytes makes the lists
    // comparable, with capitals before small letters.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(BareName, RefusesAnythingThatIsNotAPlainName) {
    // Backslash and colon are ordinary characters in a Linux file name, yet they are refused
    // because they separate folders and drives on Windows. Only exactly one or two dots are
    // special, so "..." passes. The name with a zero byte is built with its length of 3, since a
    // plain literal would end at the zero and test just "a".
    const struct { std::string name; bool bare; } cases[] = {
        {"Info.ini", true},
        {"pista 1.zip", true},
        {"...", true},
        {".oculto", true},
        {"Pi\xF1" "a.ini", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"/etc/passwd", false},
        {"C:\\x", false},
        {"C:x", false},
        {"x\\", false},
        {std::string("a\0b", 3), false},
    };
    for (auto& c : cases) EXPECT_EQ(IsBareName(c.name), c.bare) << "'" << c.name << "'";
}

TEST(BaseFolder, FindsExistingEntriesWhateverTheCase) {
    TempDir dir;
    dir.write("Circuitos/MiPista/Info.ini", "x");
    BaseFolder base(dir.path());
    const fs::path expected = dir.path() / "Circuitos" / "MiPista" / "Info.ini";
    // Doubled separators and a "." part drop out, and the path found carries the spelling on disk,
    // not the one asked for.
    for (const char* rel : {"Circuitos/MiPista/Info.ini", "circuitos\\mipista\\INFO.INI", "CIRCUITOS/mipista\\info.ini",
                            "Circuitos//MiPista/./Info.ini"}) {
        auto found = base.Find(rel);
        ASSERT_TRUE(found) << rel;
        EXPECT_EQ(*found, expected) << rel;
        EXPECT_TRUE(base.FileExists(rel)) << rel;
        EXPECT_FALSE(base.FolderExists(rel)) << rel;
    }
    EXPECT_TRUE(base.FolderExists("circuitos\\MIPISTA"));
    // The empty path stands for the base folder itself.
    EXPECT_TRUE(base.FolderExists(""));
    EXPECT_FALSE(base.FileExists("circuitos\\mipista\\otro.ini"));
    EXPECT_FALSE(base.FileExists("circuitos\\mipista"));
    EXPECT_FALSE(base.Find("circuitos/nada/info.ini"));
}

TEST(BaseFolder, RefusesPathsThatLeaveTheBase) {
    TempDir dir;
    dir.write("datos/a.txt", "a");
    dir.write("fuera.txt", "secret");
    BaseFolder base(dir.path() / "datos");
    // "x/../../fuera.txt" goes down one level and up two, so it would end beside datos although it
    // does not begin with "..". "c:a.txt" has a drive but no separator, and is refused as well.
    for (const char* rel : {"../fuera.txt", "..\\fuera.txt", "x/../../fuera.txt", "/etc/passwd", "\\etc\\passwd",
                            "C:\\x", "c:a.txt"}) {
        EXPECT_FALSE(base.Find(rel)) << rel;
        // PathFor reports a refusal as an empty path, so a caller has to test for that before
        // using the result.
        EXPECT_TRUE(base.PathFor(rel).empty()) << rel;
        EXPECT_FALSE(base.FileExists(rel)) << rel;
        EXPECT_FALSE(base.WriteFile(rel, "x")) << rel;
        std::string bytes;
        EXPECT_FALSE(base.ReadFile(rel, bytes)) << rel;
    }
    // The file next to the base still has its text, so none of the refused writes reached it.
    EXPECT_EQ(dir.read("fuera.txt"), "secret");
}

TEST(BaseFolder, LinksLeadingOutOfTheBaseAreNotFollowed) {
    TempDir dir;
    dir.write("fuera/secreto.txt", "secret");
    dir.write("datos/Circuitos/propio.txt", "own");
    BaseFolder base(dir.path() / "datos");
    fs::create_directory_symlink(dir.path() / "fuera", dir.path() / "datos" / "Enlace");
    fs::create_symlink(dir.path() / "fuera" / "secreto.txt", dir.path() / "datos" / "Brakkon.ini");
    fs::create_symlink("Circuitos/propio.txt", dir.path() / "datos" / "dentro.txt");  // stays inside
    fs::create_directory_symlink("/", dir.path() / "datos" / "raiz");
    // "Enlace/nuevo.txt" does not exist yet, so looking at the final file alone would find no link
    // to object to. The folder above it has to be checked, or the write would create a file in
    // fuera through the link.
    for (const char* rel : {"Enlace/secreto.txt", "enlace\\SECRETO.txt", "Enlace/nuevo.txt", "Brakkon.ini",
                            "raiz/etc/passwd"}) {
        EXPECT_FALSE(base.Find(rel)) << rel;
        EXPECT_TRUE(base.PathFor(rel).empty()) << rel;
        EXPECT_FALSE(base.FileExists(rel)) << rel;
        std::string bytes;
        EXPECT_FALSE(base.ReadFile(rel, bytes)) << rel;
        EXPECT_FALSE(base.WriteFile(rel, "x")) << rel;
    }
    EXPECT_EQ(dir.read("fuera/secreto.txt"), "secret");
    EXPECT_FALSE(fs::exists(dir.path() / "fuera" / "nuevo.txt"));
    std::string bytes;
    // Being a link is no ground for refusal; what counts is where it ends, here
    // datos/Circuitos/propio.txt.
    EXPECT_TRUE(base.ReadFile("dentro.txt", bytes));
    EXPECT_EQ(bytes, "own");
}

TEST(ReadWholeFile, CapsWhatItReads) {
    TempDir dir;
    dir.write("diez.txt", "0123456789");
    // The buffer starts with known text to show that a refused read leaves it alone, instead of
    // handing back the first nine bytes.
    std::string bytes = "before";
    EXPECT_FALSE(ReadWholeFile(dir.path() / "diez.txt", bytes, 9));
    EXPECT_EQ(bytes, "before");
    // The limit is inclusive: ten bytes pass a limit of 10 and fail a limit of 9.
    EXPECT_TRUE(ReadWholeFile(dir.path() / "diez.txt", bytes, 10));
    EXPECT_EQ(bytes, "0123456789");
}

TEST(BaseFolder, BareNamesFromOutsideResolveInsideTheirFolder) {
    TempDir dir;
    dir.write("Fantasmas/Vuelta.fan", "v");
    BaseFolder base(dir.path());
    // Both the folder and the name match without regard to case, and the answer takes their
    // spelling on disk.
    auto good = base.PathForBareName("fantasmas", "VUELTA.FAN");
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, dir.path() / "Fantasmas" / "Vuelta.fan");
    // A name that matches nothing is still a valid answer, as the place for a new file. It keeps
    // the case given, while the folder part becomes the existing Fantasmas.
    auto fresh = base.PathForBareName("fantasmas", "Nueva.fan");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(*fresh, dir.path() / "Fantasmas" / "Nueva.fan");
    const std::string hostiles[] = {"../x", "a/b", "/etc/passwd", "..", "", "C:\\x", "a\\b", ".",
                                    std::string("a\0b", 3)};
    // A refused name gives no path at all, even though the folder exists.
    for (const std::string& hostile : hostiles)
        EXPECT_FALSE(base.PathForBareName("Fantasmas", hostile)) << "'" << hostile << "'";
}

TEST(BaseFolder, NewEntriesKeepTheCaseGivenUnderExistingFolders) {
    TempDir dir;
    fs::create_directories(dir.path() / "Circuitos");
    BaseFolder base(dir.path());
    // The part of the path that exists takes the spelling on disk; from the first part without a
    // match onwards the text is kept as given.
    EXPECT_EQ(base.PathFor("circuitos/NuevaPista/Info.ini"), dir.path() / "Circuitos" / "NuevaPista" / "Info.ini");
    ASSERT_TRUE(base.CreateFolder("CIRCUITOS\\NuevaPista"));
    ASSERT_TRUE(base.WriteFile("circuitos/nuevapista/Info.ini", "x"));
    // One entry at each level shows that neither call made a second folder in another case, which
    // a case-sensitive disk would allow.
    EXPECT_EQ(OnDisk(dir.path()), std::vector<std::string>{"Circuitos"});
    EXPECT_EQ(OnDisk(dir.path() / "Circuitos"), std::vector<std::string>{"NuevaPista"});
    EXPECT_EQ(OnDisk(dir.path() / "Circuitos" / "NuevaPista"), std::vector<std::string>{"Info.ini"});
    // Writing again under another case replaces the file, never adds a twin.
    ASSERT_TRUE(base.WriteFile("CIRCUITOS/NUEVAPISTA/INFO.INI", "y"));
    EXPECT_EQ(OnDisk(dir.path() / "Circuitos" / "NuevaPista"), std::vector<std::string>{"Info.ini"});
    // The new text is in the file under its old spelling: INFO.INI was resolved to Info.ini before
    // writing.
    EXPECT_EQ(dir.read("Circuitos/NuevaPista/Info.ini"), "y");
}

TEST(BaseFolder, TwinsDifferingOnlyInCasePickExactThenByteOrder) {
    TempDir dir;
    dir.write("data/b.txt", "lower");
    dir.write("data/B.txt", "upper");
    dir.write("data/X.txt", "X");
    dir.write("data/x.TXT", "x");
    BaseFolder base(dir.path());
    // An exact match wins, so b.txt and B.txt are each reachable. "B.TXT" matches neither exactly
    // and goes to the first in byte order: B is 0x42 and b is 0x62, hence B.txt. In the same way
    // "x.txt" gives X.txt, since X is 0x58 and x is 0x78.
    const struct { const char* rel; const char* file; } cases[] = {
        {"data/b.txt", "b.txt"}, {"data/B.txt", "B.txt"}, {"data/B.TXT", "B.txt"},
        {"DATA/x.txt", "X.txt"}, {"data/x.TXT", "x.TXT"},
    };
    for (auto c : cases) {
        auto found = base.Find(c.rel);
        ASSERT_TRUE(found) << c.rel;
        EXPECT_EQ(found->filename(), c.file) << c.rel;
    }
}

TEST(BaseFolder, FoldersInsideAPathSkipFilesOfTheSameName) {
    TempDir dir;
    dir.write("sonidos", "a file");
    dir.write("Sonidos/motor.wav", "w");
    BaseFolder base(dir.path());
    // The plain file "sonidos" matches the first part exactly and would win by spelling. As more
    // parts follow, only a folder will do, so the search has to go on to "Sonidos".
    auto found = base.Find("sonidos/MOTOR.wav");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, dir.path() / "Sonidos" / "motor.wav");
}

TEST(BaseFolder, Windows1252NamesAreUtf8OnDisk) {
    TempDir dir;
    BaseFolder base(dir.path());
    // Byte F1 is n with tilde in Windows-1252 and becomes C3 B1 in UTF-8. The literals are split
    // because the letter a right after the escape would be read as one more hex digit.
    ASSERT_TRUE(base.WriteFile("Espa\xF1" "a.ini", "x"));
    EXPECT_EQ(OnDisk(dir.path()), std::vector<std::string>{"Espa\xC3\xB1" "a.ini"});
    // D1 is the capital of F1, so ignoring case has to cover the accented letters and not just
    // ASCII.
    EXPECT_TRUE(base.FileExists("ESPA\xD1" "A.INI"));
    // Listing turns the UTF-8 name back into Windows-1252, so what it returns can be passed to the
    // other calls unchanged.
    EXPECT_EQ(base.ListFiles("", "*.ini"), std::vector<std::string>{"Espa\xF1" "a.ini"});
    // A name on disk that is not UTF-8 is read as Windows-1252.
    dir.write("Cami\xF3n.txt", "raw");
    // F3 would open a four-byte UTF-8 sequence, but the letter n cannot continue one, so the name
    // falls back to Windows-1252. There D3 and F3 are the same letter in two cases.
    EXPECT_TRUE(base.FileExists("CAMI\xD3N.TXT"));
    std::string bytes;
    ASSERT_TRUE(base.ReadFile("cami\xF3n.txt", bytes));
    EXPECT_EQ(bytes, "raw");
}

TEST(BaseFolder, ListsFilesAndFoldersByPattern) {
    TempDir dir;
    for (const char* f : {"a.ini", "B.INI", "c.Ini", "d.txt", "e.ini.bak", "ini", "f.zip"}) dir.write(std::string("Conf/") + f, "");
    // The folder named sub.ini fits the file pattern on purpose: it must appear among the folders
    // and never among the files.
    fs::create_directories(dir.path() / "Conf" / "sub.ini");
    fs::create_directories(dir.path() / "Conf" / "Otra");
    BaseFolder base(dir.path());
    using V = std::vector<std::string>;
    // The order ignores case; by bytes B.INI would come first. "ini" is left out for want of a
    // dot, and "e.ini.bak" because the pattern has to reach the end of the name.
    EXPECT_EQ(base.ListFiles("conf", "*.ini"), (V{"a.ini", "B.INI", "c.Ini"}));
    EXPECT_EQ(base.ListFiles("conf", "*.ZIP"), (V{"f.zip"}));
    EXPECT_EQ(base.ListFiles("conf", "?.txt"), (V{"d.txt"}));
    // "*.*" also takes the file "ini", which has no dot, as is the custom on Windows. That makes
    // all seven files, without the two folders.
    EXPECT_EQ(base.ListFiles("conf", "*.*").size(), 7u);
    EXPECT_EQ(base.ListFiles("conf", "*").size(), 7u);
    EXPECT_EQ(base.ListFolders("CONF"), (V{"Otra", "sub.ini"}));
    // A missing folder, a file in place of a folder and a path out of the base all give an empty
    // list, so a caller cannot tell them from a folder without matches.
    EXPECT_EQ(base.ListFiles("nada", "*"), V{});
    EXPECT_EQ(base.ListFiles("conf/a.ini", "*"), V{});
    EXPECT_EQ(base.ListFiles("../", "*"), V{});
}

TEST(WildcardMatch, Table) {
    // The pattern must cover the whole name: "*a*b" fits "xxaxxb" but not "xxaxxbx", where an x is
    // left over. A star may stand for nothing, as in ".ini", while a question mark needs exactly
    // one character, so "a?c" refuses "ac". Two stars in a row act as one, and F1 against D1 shows
    // that accented letters match in either case.
    const struct { const char* pattern; const char* name; bool match; } cases[] = {
        {"*.ini", "a.ini", true},     {"*.ini", "A.INI", true},    {"*.ini", "a.ini.bak", false},
        {"*.ini", ".ini", true},      {"*.ini", "ini", false},     {"a?c", "abc", true},
        {"a?c", "ac", false},         {"*", "", true},             {"", "", true},
        {"", "a", false},             {"*a*b", "xxaxxb", true},    {"*a*b", "xxaxxbx", false},
        {"*.*", "sinpunto", true},    {"\xF1*", "\xD1" "x", true}, {"**.zip", "p.zip", true},
    };
    for (auto c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(BaseFolder, DeleteRenameSizeAndRead) {
    TempDir dir;
    dir.write("Datos/Uno.txt", "12345");
    dir.write("Datos/Dos.txt", "2");
    BaseFolder base(dir.path());
    EXPECT_EQ(base.FileSize("datos/uno.TXT"), 5);
    // A missing file and a folder both give -1, which keeps 0 free for a file that is really
    // empty.
    EXPECT_EQ(base.FileSize("datos/nada.txt"), -1);
    EXPECT_EQ(base.FileSize("datos"), -1);
    std::string bytes;
    ASSERT_TRUE(base.ReadFile("DATOS/UNO.TXT", bytes));
    EXPECT_EQ(bytes, "12345");
    EXPECT_FALSE(base.ReadFile("datos", bytes));

    // DOS.TXT is looked up without regard to case and found as Dos.txt. A plain rename on a
    // case-sensitive disk would not notice it and would leave two names differing only in case.
    EXPECT_FALSE(base.RenameFile("datos/uno.txt", "datos/DOS.TXT"));  // target exists
    EXPECT_FALSE(base.RenameFile("datos/nada.txt", "datos/tres.txt"));
    EXPECT_TRUE(base.RenameFile("datos/uno.txt", "datos/Tres.txt"));
    // Here the lookup of the target finds the source itself, which must not count as a name
    // already taken.
    EXPECT_TRUE(base.RenameFile("datos/tres.txt", "datos/TRES.txt"));  // case only
    EXPECT_EQ(OnDisk(dir.path() / "Datos"), (std::vector<std::string>{"Dos.txt", "TRES.txt"}));
    // Empty paths stand for the base folder, and that is not a file to rename.
    EXPECT_FALSE(base.RenameFile("", ""));

    EXPECT_TRUE(base.DeleteFile("DATOS/dos.txt"));
    EXPECT_FALSE(base.DeleteFile("datos/dos.txt"));
    // DeleteFile does not remove folders, so a path that names one by mistake fails and the folder
    // stays, as the next line confirms.
    EXPECT_FALSE(base.DeleteFile("datos"));
    EXPECT_TRUE(base.FolderExists("datos"));
}

TEST(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir;
    dir.write("a.ini", "old");
    // The mode is narrowed to the owner before the write. A replacement made from a temporary file
    // has a mode of its own, so the old one has to be carried over for the last expectation to
    // hold.
    fs::permissions(dir.path() / "a.ini", fs::perms::owner_read | fs::perms::owner_write);
    // The length of 9 counts three letters, the zero byte and five letters; a write that stopped
    // at the zero would leave just "new".
    ASSERT_TRUE(WriteFileAtomic(dir.path() / "a.ini", std::string("new\0bytes", 9)));
    EXPECT_EQ(dir.read("a.ini"), std::string("new\0bytes", 9));
    EXPECT_EQ(OnDisk(dir.path()), std::vector<std::string>{"a.ini"});
    EXPECT_EQ(fs::status(dir.path() / "a.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Empty content is still a write: the file is created with size zero.
    ASSERT_TRUE(WriteFileAtomic(dir.path() / "b.ini", ""));
    EXPECT_TRUE(fs::exists(dir.path() / "b.ini"));
    EXPECT_EQ(fs::file_size(dir.path() / "b.ini"), 0u);
}

TEST(AtomicWrite, FailureLeavesTheOldFile) {
    TempDir dir;
    dir.write("keep.ini", "old");
    dir.write("notafolder", "file");
    fs::create_directories(dir.path() / "target.ini");
    // The parent is a file: no temporary file can be made.
    EXPECT_FALSE(WriteFileAtomic(dir.path() / "notafolder" / "x.ini", "new"));
    // The parent does not exist.
    EXPECT_FALSE(WriteFileAtomic(dir.path() / "missing" / "keep.ini", "new"));
    // The target is a folder: the rename fails and the temporary goes away.
    EXPECT_FALSE(WriteFileAtomic(dir.path() / "target.ini", "new"));
    EXPECT_FALSE(WriteFileAtomic(fs::path(), "new"));
    EXPECT_EQ(dir.read("keep.ini"), "old");
    EXPECT_EQ(dir.read("notafolder"), "file");
    // The full listing shows that no failed attempt left a temporary file behind, not even the one
    // that got as far as the rename.
    EXPECT_EQ(OnDisk(dir.path()), (std::vector<std::string>{"keep.ini", "notafolder", "target.ini"}));
    EXPECT_TRUE(fs::is_empty(dir.path() / "target.ini"));
}

TEST(AtomicWrite, AReadOnlyFileIsNotWrittenOver) {
    TempDir dir;
    dir.write("ro.ini", "old");
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(dir.path() / "ro.ini", readOnly, fs::perm_options::replace);
    EXPECT_TRUE(IsReadOnlyFile(dir.path() / "ro.ini"));
    // A rename needs write permission on the folder, not on the file it replaces. The file's own
    // mode therefore has to be checked first, or the replacement would go through in spite of it.
    EXPECT_FALSE(WriteFileAtomic(dir.path() / "ro.ini", "new"));
    EXPECT_EQ(dir.read("ro.ini"), "old");
    EXPECT_EQ(fs::status(dir.path() / "ro.ini").permissions() & fs::perms::all, readOnly);
    EXPECT_EQ(OnDisk(dir.path()), std::vector<std::string>{"ro.ini"});
    // Not read-only: a writable file, a missing one, a folder.
    dir.write("rw.ini", "x");
    fs::create_directories(dir.path() / "sub");
    for (const char* name : {"rw.ini", "missing.ini", "sub"}) EXPECT_FALSE(IsReadOnlyFile(dir.path() / name)) << name;
}

// A folder without its owner's write bit takes no new file and no
// replacement, even from the superuser; the user is told which file or
// folder stands in the way and why.
TEST(AtomicWrite, AReadOnlyFolderIsNotWrittenIntoAndSaysWhere) {
    TempDir dir;
    dir.write("solo/viejo.ini", "old");
    dir.write("archivo", "a");
    fs::create_directories(dir.path() / "libre");
    const auto sinEscritura = fs::perms::owner_read | fs::perms::owner_exec;
    // Read and search permission stay, so the folder can still be listed and its files opened;
    // only the write bit is gone.
    fs::permissions(dir.path() / "solo", sinEscritura, fs::perm_options::replace);
    // The expected reasons are taken from the standard error codes, so the test does not depend on
    // how the system words them.
    const std::string denegado = std::make_error_code(std::errc::permission_denied).message();
    const std::string noCarpeta = std::make_error_code(std::errc::not_a_directory).message();
    // For "solo/falta/nuevo.ini" neither falta nor the file exists, so the obstacle named is the
    // nearest entry that does, solo. For "archivo/nuevo.ini" it is the file standing where a
    // folder is needed. An empty text means that nothing is in the way, and the write must then
    // succeed.
    const struct {
        std::string fichero;
        bool escrito;
        std::string obstaculo;  // relative to the folder, with the reason
    } casos[] = {
        {"solo/viejo.ini", false, "solo: " + denegado},
        {"solo/nuevo.ini", false, "solo: " + denegado},
        {"solo/falta/nuevo.ini", false, "solo: " + denegado},
        {"archivo/nuevo.ini", false, "archivo: " + noCarpeta},
        {"libre/nuevo.ini", true, ""},
    };
    EXPECT_TRUE(IsReadOnlyFolder(dir.path() / "solo"));
    EXPECT_FALSE(IsReadOnlyFolder(dir.path() / "libre"));
    for (const auto& c : casos) {
        const fs::path f = dir.path() / c.fichero;
        EXPECT_EQ(WriteObstacle(f), c.obstaculo.empty() ? "" : (dir.path() / c.obstaculo).string()) << c.fichero;
        EXPECT_EQ(WriteFileAtomic(f, "new"), c.escrito) << c.fichero;
    }
    EXPECT_EQ(dir.read("solo/viejo.ini"), "old");
    EXPECT_EQ(OnDisk(dir.path() / "solo"), std::vector<std::string>{"viejo.ini"});
    // Without the write bit an ordinary user could not remove viejo.ini, so the folder gets it
    // back before the test ends.
    fs::permissions(dir.path() / "solo", fs::perms::owner_all, fs::perm_options::replace);
}

// Temporaries a killed write left behind go when the folder is next written;
// those of a process still running (which may be writing) and other files
// named alike stay.
TEST(AtomicWrite, LeftoverTemporariesOfEndedProcessesGo) {
    TempDir dir;
    // The parent process serves as the live one, since it has a process number other than our own
    // and cannot be taken for ended.
    const std::string dead = std::to_string(testsupport::EndedProcessId()), alive = std::to_string(::getppid());
    const std::string mine = std::to_string(::getpid());
    // A leftover has the full form of file name, ".tmp", process number, hyphen and counter. The
    // rows that stay although no live process owns them each miss a piece: "notes.tmp" has no
    // number, "tmpx" has a letter in its place, and the name ending in a hyphen lacks the counter.
    const struct {
        std::string name;
        bool stays;
    } rows[] = {
        {"a.ini.tmp" + dead + "-0", false},
        {"b.ini.tmp" + dead + "-17", false},
        {"a.ini.tmp" + alive + "-3", true},
        {"a.ini.tmp" + mine + "-900000", true},
        {"notes.tmp", true},
        {"a.ini.tmpx-1", true},
        {"a.ini.tmp" + dead + "-", true},
        {"a-b.ini", true},
    };
    for (const auto& r : rows) dir.write(r.name, "left");
    // A folder is kept even when its name has the exact form of a leftover from an ended process.
    fs::create_directories(dir.path() / ("dir.tmp" + dead + "-1"));
    dir.write("other/c.ini.tmp" + dead + "-0", "left");
    // Writing a.ini sets off the clearing of the whole folder, so the leftover of b.ini goes too.
    ASSERT_TRUE(WriteFileAtomic(dir.path() / "a.ini", "new"));
    for (const auto& r : rows) EXPECT_EQ(fs::exists(dir.path() / r.name), r.stays) << r.name;
    EXPECT_TRUE(fs::is_directory(dir.path() / ("dir.tmp" + dead + "-1")));
    EXPECT_TRUE(fs::exists(dir.path() / "other" / ("c.ini.tmp" + dead + "-0")));  // another folder: not yet
    EXPECT_EQ(dir.read("a.ini"), "new");
}

TEST(BaseFolder, ProgramWideBaseIsSettable) {
    TempDir dir;
    dir.write("Config.ini", "c");
    {
        // The replacement base holds only for this block; afterwards Base() has to be back at the
        // folder of the executable.
        ScopedBase scoped(dir.path());
        EXPECT_EQ(Base().Root(), dir.path());
        EXPECT_TRUE(Base().FileExists("config.INI"));
    }
    EXPECT_EQ(Base().Root(), ExecutableFolder());
    // Finding the test program there shows that the folder is where the executable lies, whatever
    // the working directory is.
    EXPECT_TRUE(fs::exists(ExecutableFolder() / "test_platform_core"));
}
