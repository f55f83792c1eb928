/*
 * Boils the content of an identity file down to 32 bits, so unchanged content gives the same
 * number in every run.
 */
#include "platform/core/machine_id.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/digest.h"

namespace plat {

uint32_t MachineSerialFrom(const std::filesystem::path& machineIdFile) {
    std::ifstream in(machineIdFile, std::ios::binary);
    if (!in) return kFallbackMachineSerial;
    std::string id((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!id.empty() && static_cast<unsigned char>(id.back()) <= ' ') id.pop_back();
    // Tested after the trim, so a file with only a line end falls back too.
    if (id.empty()) return kFallbackMachineSerial;
    uint8_t md[16];
    Md5Raw(id.data(), id.size(), md);
    // Digest bytes 01 02 03 04 give 0x04030201 on any host; widening first keeps the shift by 24
    // out of the sign bit of int.
    return static_cast<uint32_t>(md[0]) | static_cast<uint32_t>(md[1]) << 8 | static_cast<uint32_t>(md[2]) << 16 |
           static_cast<uint32_t>(md[3]) << 24;
}

uint32_t MachineSerial() { return MachineSerialFrom("/etc/machine-id"); }

}  // namespace plat
