// Reads the IHDR chunk that every PNG starts with.
#include "host/png_info.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace host {

std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The fixed start of a PNG: 8 bytes of signature, 4 of chunk length, 4 of chunk type, then
    // width at 16 and height at 20.
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
    // PNG stores numbers with the high byte first: 00 00 04 38 reads as 1080.
    auto be32 = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               uint32_t(head[at + 3]);
    };
    return std::make_pair(int(be32(16)), int(be32(20)));
}

}  // namespace host
