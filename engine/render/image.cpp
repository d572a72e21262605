/*
 * Reads PNG files into RGBA pixels under size limits, and writes pixels back as PNG. Reading
 * checks the chunk framing first, then lets libpng parse the header, compares the size with the
 * limits, and only then reserves memory and decodes; a trimmed image can afterwards be put back
 * into its full canvas. Decoded pixels start out not premultiplied, and a flag on the image
 * records when that changes. Writing uses the flag to undo premultiplication row by row, encodes
 * into memory, and hands the finished bytes to the atomic file writer.
 */
#include "engine/render/image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <fstream>

#include "engine/platform/atomic_file.h"

namespace petal {

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Bytes 00 00 00 0D give 13. Each byte is widened before its shift, so a high first byte does not
// land in an int's sign bit.
uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The signature, then IHDR's length (13) and type: the first 16 bytes of every PNG.
constexpr size_t kHeaderStart = 16;
// Reads 16 bytes unchecked; both callers make sure that they are there.
bool startsWithHeader(const uint8_t* data) {
    return std::memcmp(data, kSignature, sizeof kSignature) == 0 && bigEndian(data + 8) == 13 &&
           std::memcmp(data + 12, "IHDR", 4) == 0;
}

// IHDR comes first, as the format requires and readPngSize reads it (libpng skips an unknown chunk before
// it, so a file could decode at a size its header read refuses). Every chunk's declared length must fit in
// the data: libpng reserves a chunk's whole length before it reads it, and a 74-byte file claiming a 2 GB
// text chunk costs 2 GB (both found by the PNG fuzz target).
bool wellFramed(const uint8_t* data, size_t size) {
    if (size < kHeaderStart || !startsWithHeader(data)) return false;
    // The first chunk sits at 8. IHDR's 13 bytes plus 12 for length, type and checksum move on to
    // 33.
    for (size_t at = sizeof kSignature; at + 8 <= size;) {
        // Held in 64 bits so that a length near 4 GB cannot wrap the sum below and pass as
        // fitting.
        const uint64_t length = bigEndian(data + at);
        if (at + 12 + length > size) return false;  // length, type, data, checksum
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
        at += 12 + size_t(length);
    }
    return true;
}

// Checks the header's size against the limits, then decodes. A forged header (32767 x 32767) must not
// make the loader reserve gigabytes.
bool finishRead(png_image& image, const ImageLimits& limits, std::string* tooLarge,
                std::vector<uint8_t>& out) {
    // Computed in 64 bits: 65536 x 65536 x 4 would wrap to 0 in 32 and slip under the limit.
    const uint64_t bytes = uint64_t(image.width) * image.height * 4;
    if (image.width > uint32_t(limits.maxSide) || image.height > uint32_t(limits.maxSide) ||
        bytes > limits.maxBytes) {
        if (tooLarge)
            *tooLarge = std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels";
        // libpng's read state is normally released by finish_read; leaving before that call means
        // releasing it here.
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out = std::move(pixels);
    return true;
}
}  // namespace

bool Image::initWithStoredPngFile(const std::string& path, const ImageLimits& limits, std::string* tooLarge,
                                  std::optional<Trim>* trim) {
    // Read whole (a PNG is smaller than its pixels, give or take its chunks' overhead), so that its chunks
    // are checked before libpng sees them.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // The file was opened at its end, so the position is its size; a failed tellg gives -1 and is
    // refused below.
    const std::streamoff size = in.tellg();
    // The allowance for chunk overhead is 1 MiB above the pixel limit. A refusal here does not
    // fill tooLarge, which reports only pixel sizes.
    if (size <= 0 || uint64_t(size) > limits.maxBytes + (uint64_t(1) << 20)) return false;
    std::vector<uint8_t> data(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) return false;
    if (!initWithPngData(data.data(), data.size(), limits, tooLarge)) return false;
    *trim = TrimTable::find(path, width_, height_);
    return true;
}

bool Image::initWithPngFile(const std::string& path, const ImageLimits& limits, std::string* tooLarge) {
    // Decoded into a separate image, so a failure at any step leaves this one unchanged.
    Image stored;
    std::optional<Trim> trim;
    if (!stored.initWithStoredPngFile(path, limits, tooLarge, &trim)) return false;
    if (!trim) {
        *this = std::move(stored);
        return true;
    }
    const int w = int(trim->original.width), h = int(trim->original.height);
    const int left = int(trim->offset.x), top = int(trim->offset.y);
    // The stored pixels passed the limits already, but the full canvas can be far larger: 10 x 10
    // stored pixels may belong to a 20000 x 20000 original, which needs 1.6 GB.
    if (w > limits.maxSide || h > limits.maxSide || uint64_t(w) * uint64_t(h) * 4 > limits.maxBytes) {
        if (tooLarge) *tooLarge = std::to_string(w) + " x " + std::to_string(h) + " pixels";
        return false;
    }
    // Starts as transparent black, which is what the trimmed-off border keeps.
    std::vector<uint8_t> whole(size_t(w) * size_t(h) * 4, 0);
    const size_t row = size_t(stored.width_) * 4;
    // Each stored row is copied to its place in the canvas. With w 100, left 10 and top 5, row 0
    // starts at byte (5 * 100 + 10) * 4 = 2040.
    for (int y = 0; y < stored.height_; ++y)
        std::copy_n(&stored.data_[row * size_t(y)], row,
                    &whole[(size_t(top + y) * size_t(w) + size_t(left)) * 4]);
    initWithPixels(w, h, std::move(whole), false);
    return true;
}

bool Image::initWithPngData(const uint8_t* data, size_t size, const ImageLimits& limits,
                            std::string* tooLarge) {
    if (!wellFramed(data, size)) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Parses only the header, so the size is known before any pixel memory is reserved.
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    std::vector<uint8_t> pixels;
    if (!finishRead(image, limits, tooLarge, pixels)) return false;
    initWithPixels(int(image.width), int(image.height), std::move(pixels), false);
    return true;
}

// Reads just 24 bytes, with the width at 16 and the height at 20, and decodes nothing. The outputs
// are written only on success, and no ImageLimits apply.
bool readPngSize(const std::string& path, int& width, int& height) {
    // The header's start, then the width and height.
    uint8_t head[kHeaderStart + 8];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || !startsWithHeader(head)) return false;
    const uint32_t w = bigEndian(head + 16), h = bigEndian(head + 20);
    // Larger values would turn negative in the int outputs.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    width = int(w);
    height = int(h);
    return true;
}

void Image::initWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    width_ = width;
    height_ = height;
    data_ = std::move(rgba);
    premultiplied_ = premultiplied;
}

void Image::premultiply() {
    // A second pass would darken the colours again, so the flag makes repeated calls harmless.
    if (premultiplied_) return;
    for (size_t i = 0; i + 3 < data_.size(); i += 4) {
        const uint8_t a = data_[i + 3];
        // Full opacity leaves the channels as they are.
        if (a == 255) continue;
        data_[i] = premultiplyChannel(data_[i], a);
        data_[i + 1] = premultiplyChannel(data_[i + 1], a);
        data_[i + 2] = premultiplyChannel(data_[i + 2], a);
    }
    premultiplied_ = true;
}

bool Image::saveToPng(const std::string& path, const PngOptions& options) const {
    // The flag goes along so that the file gets straight alpha, while the image's own pixels stay
    // premultiplied.
    return writePng(path, width_, height_, data_.data(), ptrdiff_t(width_) * 4, premultiplied_, options);
}

namespace {
// unpremultiplyChannel for every (alpha, channel) pair: one lookup instead of a division per channel.
const uint8_t* unpremultiplyTable() {
    // Indexed by alpha * 256 + channel: alpha 128 with channel 64 is entry 32832. Built once, on
    // first use.
    static const std::vector<uint8_t> table = [] {
        std::vector<uint8_t> t(256 * 256);
        for (unsigned a = 0; a < 256; ++a)
            for (unsigned c = 0; c < 256; ++c)
                t[a * 256 + c] = unpremultiplyChannel(uint8_t(c), uint8_t(a));
        return t;
    }();
    return table.data();
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void noFlush(png_structp) {}

// libpng reports errors by longjmp; nothing with a destructor is created in this frame after setjmp.
bool encode(std::vector<uint8_t>& out, int width, int height, const uint8_t* pixels, ptrdiff_t rowStride,
            bool premultiplied, const PngOptions& options, uint8_t* scratch) {
    // With no error callbacks given, libpng's default handler jumps to the setjmp point below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Reached again by longjmp on an error in any later libpng call. Both pointers were set before
    // setjmp and do not change until then, so they are still valid for the cleanup.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    // A negative level keeps libpng's default.
    if (options.compressionLevel >= 0) png_set_compression_level(png, options.compressionLevel);
    if (options.subFilter) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        // The stride is signed: pointing pixels at the last row with a negative stride writes a
        // bottom-up buffer the right way up.
        const uint8_t* row = pixels + rowStride * y;
        if (premultiplied) {
            const uint8_t* table = unpremultiplyTable();
            for (size_t i = 0; i < rowBytes; i += 4) {
                // The pixel's alpha selects one 256-entry slice, which then serves all three
                // colour channels.
                const uint8_t* inverse = table + size_t(row[i + 3]) * 256;
                scratch[i] = inverse[row[i]];
                scratch[i + 1] = inverse[row[i + 1]];
                scratch[i + 2] = inverse[row[i + 2]];
                scratch[i + 3] = row[i + 3];
            }
            png_write_row(png, scratch);
        } else {
            png_write_row(png, const_cast<uint8_t*>(row));
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

std::optional<std::vector<uint8_t>> encodePng(int width, int height, const uint8_t* pixels,
                                              ptrdiff_t rowStride, bool premultiplied,
                                              const PngOptions& options) {
    // Also keeps negative sizes from becoming huge in the size_t casts below.
    if (width <= 0 || height <= 0) return std::nullopt;
    std::vector<uint8_t> out;
    // A starting guess of one byte per pixel; the vector grows if the PNG needs more.
    out.reserve(size_t(width) * size_t(height) + 1024);
    // Owned here rather than in encode, because a longjmp there would skip its destructor.
    std::vector<uint8_t> scratch(size_t(width) * 4);
    if (!encode(out, width, height, pixels, rowStride, premultiplied, options, scratch.data()))
        return std::nullopt;
    return out;
}

bool writePng(const std::string& path, int width, int height, const uint8_t* pixels, ptrdiff_t rowStride,
              bool premultiplied, const PngOptions& options) {
    const auto png = encodePng(width, height, pixels, rowStride, premultiplied, options);
    // If encoding fails, the file writer is not called and an existing file stays as it was.
    return png && writeFileAtomically(path, png->data(), png->size());
}

}  // namespace petal
