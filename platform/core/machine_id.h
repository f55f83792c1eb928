#pragma once
// A 32-bit number that identifies this machine and stays the same between
// runs, where the game once read the serial number of its system volume.
#include <cstdint>
#include <filesystem>

namespace plat {

// Used when the machine's identity cannot be read.
constexpr uint32_t kFallbackMachineSerial = 0x5A1C0D3Eu;

// Derived from /etc/machine-id.
uint32_t MachineSerial();
// Derived from the given file: the first four bytes of the MD5 of its content
// (trailing white space ignored), little-endian; the fallback when the file
// cannot be read or holds nothing.
uint32_t MachineSerialFrom(const std::filesystem::path& machineIdFile);

}  // namespace plat
