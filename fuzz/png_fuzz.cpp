// The PNG loader as the game uses it on art and on saved looks: the header read alone (the saved looks'
// size check), then the decode within the game's budget. A decoded image must encode and decode back to
// the same pixels.
#include <cstdlib>

#include "engine/render/image.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeInput("look.png", data, size);
    int width = 0, height = 0;
    const bool header = petal::readPngSize(path, width, height);

    petal::Image image;
    if (!image.initWithPngData(data, size)) return 0;
    if (!header || width != image.width() || height != image.height()) std::abort();  // two readings differ
    if (size_t(image.width()) * image.height() > 256 * 256)
        return 0;  // the round trip costs time, not coverage
    const auto png =
        petal::encodePng(image.width(), image.height(), image.data().data(), image.width() * 4, false);
    petal::Image again;
    if (!png || !again.initWithPngData(png->data(), png->size()) || again.data() != image.data())
        std::abort();
    image.premultiply();
    return 0;
}
