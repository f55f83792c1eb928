#pragma once
// A save that failed is told to the user once, with what stands in the way
// (a read-only file or folder) when that can be told, and not again at every
// later save of the same file until one of them works.
#include <filesystem>
#include <string>

// The message for a failed save of `fichero`: `texto` followed by what
// stands in the way (a read-only file or folder, else `motivo`, the
// writer's own reason); empty when this file's failure was already told.
std::string AvisoFalloEscritura(const std::filesystem::path& fichero, const std::string& texto,
                                const std::string& motivo = "");
// `fichero` was saved: its next failure is told again.
void EscrituraCorrecta(const std::filesystem::path& fichero);
