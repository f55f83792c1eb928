#pragma once
// The error log "log_errores.txt" in the base folder: one line per failure
// worth keeping, appended; the program deletes it at start-up.
#include <string_view>

#include "platform/core/paths.h"

namespace plat {

constexpr const char* kErrorLogName = "log_errores.txt";

// Appends the text and a CR LF; false when the log cannot be written.
// Line breaks inside the text become blanks, one failure per line.
bool AppendErrorLog(const BaseFolder& base, std::string_view line);
inline bool AppendErrorLog(std::string_view line) { return AppendErrorLog(Base(), line); }

// Removes the log; a missing log is not an error.
void DeleteErrorLog(const BaseFolder& base);
inline void DeleteErrorLog() { DeleteErrorLog(Base()); }

}  // namespace plat
