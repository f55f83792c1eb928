/*
 * Drives the error log on real temporary folders: adding lines, deleting the file, finding it
 * under another case and failing on a base that cannot hold it. Each call takes a base folder or,
 * without one, uses the base that ScopedBase sets.
 */
#include "platform/core/error_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/support.h"

namespace fs = std::filesystem;
using namespace plat;

TEST(ErrorLog, AppendsLinesAndIsDeletedAtStartUp) {
    testsupport::TempDir dir;
    BaseFolder base(dir.path());
    DeleteErrorLog(base);  // nothing there: no error
    ASSERT_TRUE(AppendErrorLog(base, "primero"));
    ASSERT_TRUE(AppendErrorLog(base, "dos\r\nlineas"));
    ASSERT_TRUE(AppendErrorLog(base, "Fichero no encontrado: Pi\xF1" "a.ini"));
    // CR and LF inside a message each become a space, hence two in "dos  lineas", so one message
    // stays one line. The byte F1 is written as it came, not converted to UTF-8.
    EXPECT_EQ(dir.read("log_errores.txt"), "primero\r\ndos  lineas\r\nFichero no encontrado: Pi\xF1" "a.ini\r\n");
    DeleteErrorLog(base);
    EXPECT_FALSE(fs::exists(dir.path() / "log_errores.txt"));
}

TEST(ErrorLog, UsesTheLogWhateverItsCaseAndTheProgramBase) {
    testsupport::TempDir dir;
    dir.write("LOG_ERRORES.TXT", "viejo\r\n");
    ScopedBase scoped(dir.path());
    ASSERT_TRUE(AppendErrorLog("nuevo"));
    EXPECT_EQ(dir.read("LOG_ERRORES.TXT"), "viejo\r\nnuevo\r\n");
    DeleteErrorLog();
    EXPECT_FALSE(fs::exists(dir.path() / "LOG_ERRORES.TXT"));
}

TEST(ErrorLog, UnwritableBaseGivesFalse) {
    testsupport::TempDir dir;
    dir.write("archivo", "a");
    EXPECT_FALSE(AppendErrorLog(BaseFolder(dir.path() / "archivo"), "x"));
    EXPECT_FALSE(AppendErrorLog(BaseFolder(dir.path() / "no existe"), "x"));
    EXPECT_EQ(dir.read("archivo"), "a");
}
