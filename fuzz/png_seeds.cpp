// Writes the PNG fuzz target's seeds: tiny images of every colour type and bit depth the format has, one
// interlaced, one with a transparency chunk and a palette, so the fuzzer starts from each decoder path.
//   png_seeds OUTDIR
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One image to write; the size, colour type and bit depth go to libpng as they are, so they must
// form a pair the PNG format allows.
struct Seed {
    const char* name;
    int width, height, colorType, bitDepth;
    bool interlaced;
};

bool write(const std::string& path, const Seed& s) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero, so a
    // failure in the calls below also ends in this clean-up. Testing info first keeps png_jmpbuf
    // from being used on a null png.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.bitDepth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (s.colorType == PNG_COLOR_TYPE_PALETTE) {
        // Four colours match the palette seed's 2-bit depth, so whatever the pixel bytes are, each
        // index has an entry. The two alpha values cover the first two colours; the others stay
        // opaque.
        png_color palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        png_set_PLTE(png, info, palette, 4);
        png_byte alpha[2] = {0, 128};
        png_set_tRNS(png, info, alpha, 2, nullptr);
    }
    png_set_gAMA(png, info, 1 / 2.2);
    png_write_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_byte> row(rowBytes);
    // Seven passes for the interlaced seed, one for the others. libpng picks the pixels of each
    // pass itself and needs the full rows every time, so the pattern depends only on i and y: byte
    // 5 of row 1 is (185 + 91) & 0xff = 20.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < s.height; ++y) {
            for (size_t i = 0; i < rowBytes; ++i)
                row[i] = png_byte((i * 37 + size_t(y) * 91) & 0xff);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only at this point, so a failed close counts as a failed
    // write.
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_seeds OUTDIR\n");
        return 2;
    }
    const Seed seeds[] = {
        {"rgba8.png", 3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
        {"rgba16.png", 2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
        {"rgb8-interlaced.png", 9, 9, PNG_COLOR_TYPE_RGB, 8, true},
        {"gray1.png", 8, 2, PNG_COLOR_TYPE_GRAY, 1, false},
        {"gray-alpha8.png", 2, 3, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"palette2.png", 4, 4, PNG_COLOR_TYPE_PALETTE, 2, false},
        {"pixel.png", 1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
    };
    for (const Seed& s : seeds) {
        const std::string path = std::string(argv[1]) + "/" + s.name;
        if (!write(path, s)) {
            std::fprintf(stderr, "png_seeds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
