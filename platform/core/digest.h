#pragma once
// Check values and binary-to-text coding: MD5 digests as 32 lower-case hex
// characters, and base64 as peers exchange it (standard alphabet, lines of
// 64 characters each ended by CR LF).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// MD5 of the bytes, 32 lower-case hex characters.
std::string Md5Hex(const void* data, size_t size);
inline std::string Md5Hex(std::string_view bytes) { return Md5Hex(bytes.data(), bytes.size()); }
// MD5 of a file's whole content; nothing when the file cannot be read.
std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path);
// The raw 16 bytes of the MD5 of the bytes.
void Md5Raw(const void* data, size_t size, uint8_t out[16]);

// Standard base64, every line of up to 64 characters followed by CR LF; no
// trailing NUL. Empty input gives an empty text.
std::string Base64Encode(const void* data, size_t size);
inline std::string Base64Encode(std::string_view bytes) { return Base64Encode(bytes.data(), bytes.size()); }
// Decodes standard base64, ignoring CR, LF, blanks and tabs anywhere and NULs
// at the end; missing "=" padding is accepted. Appends the bytes to `out` and
// returns true; on any other character or a malformed length returns false
// and leaves `out` as it was.
bool Base64Decode(std::string_view text, std::string& out);

}  // namespace plat
