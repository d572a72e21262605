#include "engine/render/image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace petal {

namespace {
bool finishRead(png_image& image, std::vector<uint8_t>& out) {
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

bool Image::initWithPngFile(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    std::vector<uint8_t> pixels;
    if (!finishRead(image, pixels)) return false;
    initWithPixels(int(image.width), int(image.height), std::move(pixels), false);
    return true;
}

bool Image::initWithPngData(const uint8_t* data, size_t size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    std::vector<uint8_t> pixels;
    if (!finishRead(image, pixels)) return false;
    initWithPixels(int(image.width), int(image.height), std::move(pixels), false);
    return true;
}

void Image::initWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    width_ = width;
    height_ = height;
    data_ = std::move(rgba);
    premultiplied_ = premultiplied;
}

void Image::premultiply() {
    if (premultiplied_) return;
    for (size_t i = 0; i + 3 < data_.size(); i += 4) {
        const uint8_t a = data_[i + 3];
        if (a == 255) continue;
        data_[i] = premultiplyChannel(data_[i], a);
        data_[i + 1] = premultiplyChannel(data_[i + 1], a);
        data_[i + 2] = premultiplyChannel(data_[i + 2], a);
    }
    premultiplied_ = true;
}

bool Image::saveToPng(const std::string& path, const PngOptions& options) const {
    return writePng(path, width_, height_, data_.data(), ptrdiff_t(width_) * 4, premultiplied_, options);
}

namespace {
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; nothing with a destructor lives in this frame.
bool encode(FILE* file, int width, int height, const uint8_t* pixels, ptrdiff_t rowStride, bool premultiplied,
            const PngOptions& options, uint8_t* scratch) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    if (options.compressionLevel >= 0) png_set_compression_level(png, options.compressionLevel);
    if (options.subFilter) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + rowStride * y;
        if (premultiplied) {
            for (size_t i = 0; i < rowBytes; i += 4) {
                const uint8_t a = row[i + 3];
                if (a == 255) {
                    scratch[i] = row[i];
                    scratch[i + 1] = row[i + 1];
                    scratch[i + 2] = row[i + 2];
                } else {
                    scratch[i] = unpremultiplyChannel(row[i], a);
                    scratch[i + 1] = unpremultiplyChannel(row[i + 1], a);
                    scratch[i + 2] = unpremultiplyChannel(row[i + 2], a);
                }
                scratch[i + 3] = a;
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

bool writePng(const std::string& path, int width, int height, const uint8_t* pixels, ptrdiff_t rowStride,
              bool premultiplied, const PngOptions& options) {
    if (width <= 0 || height <= 0) return false;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    std::vector<uint8_t> scratch(size_t(width) * 4);
    if (!encode(file.get(), width, height, pixels, rowStride, premultiplied, options, scratch.data()))
        return false;
    return std::fflush(file.get()) == 0 && std::fclose(file.release()) == 0;
}

}  // namespace petal
