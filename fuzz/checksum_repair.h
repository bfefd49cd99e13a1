#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace fuzz_support {

// A version-2 picture-list file with every checksum made to match what it holds: the CRC of each
// PNG chunk that lies inside its PNG, each picture's and the whole file's. Mutated inputs then
// reach the checks and the decoder behind the checksums. Other bytes come back as they are.
std::vector<std::uint8_t> WithChecksumsRepaired(std::span<const std::uint8_t> file);

}  // namespace fuzz_support
