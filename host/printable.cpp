/*
 * Rewrites text one byte at a time for messages, and adds the full length when it cuts.
 */
#include "host/printable.h"

#include <cstdio>

namespace host {

std::string printable(const std::string& text, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A backslash is escaped too, so it cannot pass for the start of an escape.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += char(c);
        } else {
            // Holds the backslash, the x, two digits and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (text.size() > limit) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace host
