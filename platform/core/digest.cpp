/*
 * Computes MD5 digests and converts to and from base64 through OpenSSL. Bytes in memory are hashed
 * in one call, a file in blocks through a context, and both end as text in Hex. Base64 text is
 * written line by line, but on reading it is first gathered into one unbroken run of whole groups
 * and decoded at once. Failures surface differently: Md5Raw throws, the file digest comes back
 * empty, and decoding returns false.
 */
#include "platform/core/digest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace plat {

namespace {

std::string Hex(const uint8_t* bytes, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string hex(size * 2, '0');
    for (size_t i = 0; i < size; ++i) {
        hex[2 * i] = digits[bytes[i] >> 4];
        hex[2 * i + 1] = digits[bytes[i] & 15];
    }
    return hex;
}

// Lets MdCtx release the context on each early return of Md5HexOfFile.
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsLineSpace(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }

}  // namespace

void Md5Raw(const void* data, size_t size, uint8_t out[16]) {
    unsigned int len = 0;
    if (EVP_Digest(data, size, out, &len, EVP_md5(), nullptr) != 1 || len != 16)
        throw std::runtime_error("MD5 unavailable");
}

std::string Md5Hex(const void* data, size_t size) {
    uint8_t md[16];
    Md5Raw(data, size, md);
    return Hex(md, sizeof md);
}

std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return std::nullopt;
    std::vector<char> buffer(64 * 1024);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually falls short and sets the fail state, yet its bytes count: they are
        // hashed before the loop tests the stream again.
        std::streamsize got = in.gcount();
        if (got > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(got)) != 1) return std::nullopt;
    }
    // Tells a read error from the normal end of file, so that the digest of a partial file is not
    // returned.
    if (in.bad()) return std::nullopt;
    uint8_t md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), md, &len) != 1) return std::nullopt;
    return Hex(md, len);
}

std::string Base64Encode(const void* data, size_t size) {
    // A multiple of 3, so only the last line can end in padding.
    constexpr size_t kLineBytes = 48;  // 64 characters a line
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::string text;
    text.reserve((size + kLineBytes - 1) / kLineBytes * 66);
    // 64 characters and the NUL that EVP_EncodeBlock adds, which is not copied to the text.
    unsigned char line[65];
    for (size_t at = 0; at < size; at += kLineBytes) {
        size_t n = std::min(kLineBytes, size - at);
        int written = EVP_EncodeBlock(line, bytes + at, static_cast<int>(n));
        text.append(reinterpret_cast<const char*>(line), static_cast<size_t>(written));
        text += "\r\n";
    }
    return text;
}

bool Base64Decode(std::string_view text, std::string& out) {
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    std::string clean;
    clean.reserve(text.size());
    size_t padding = 0;
    for (char c : text) {
        if (IsLineSpace(c)) continue;
        if (c == '=') {
            ++padding;
        } else if (!IsBase64Char(c) || padding > 0) {
            return false;  // junk, or data after the padding
        }
        clean += c;
    }
    if (padding > 2) return false;
    // Unpadded input: complete the last group.
    size_t rest = clean.size() % 4;
    // One leftover character carries 6 bits, too few for a byte.
    if (rest == 1) return false;
    if (rest != 0) {
        // Padding that is present must be complete: "QUI=" and "QUI" pass, "QQ=" does not.
        if (padding > 0) return false;
        padding = 4 - rest;
        clean.append(padding, '=');
    }
    if (clean.empty()) return true;
    std::vector<unsigned char> bytes(clean.size() / 4 * 3);
    int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    // EVP_DecodeBlock counts padding as zero bytes: "QUI=" gives n = 3, less 1 for the padding, so
    // 2 bytes are appended. `out` is first touched after this check, which keeps it unchanged on
    // failure.
    if (n < 0 || static_cast<size_t>(n) < padding) return false;
    out.append(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(n) - padding);
    return true;
}

}  // namespace plat
