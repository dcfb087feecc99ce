/*
 * Turns PNG files into 8-bit RGBA images and back. The stb libraries only decode and encode in
 * memory, while readFile and writeFileAtomic do the disk work. Their function bodies are compiled
 * here through the two IMPLEMENTATION macros, which no other source file of the same program may
 * define.
 */
#include "platform/graphics/image.h"

#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "platform/core/data_folder.h"

namespace Platform {

Result<Image> readPng(const std::filesystem::path& file) {
    auto bytes = readFile(file);
    if (!bytes) {
        return Error{file.string() + ": " + bytes.error().message};
    }
    const std::string& data = bytes.value();
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb expand greyscale, palette or RGB pictures to RGBA, so channels, which
    // receives the file's own count, is not needed afterwards.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.data()),
                                            static_cast<int>(data.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return Error{file.string() + ": not a readable PNG (" + stbi_failure_reason() + ")"};
    }
    Image image;
    image.width = width;
    image.height = height;
    // Widened before multiplying, so that the byte count is not worked out in int.
    image.rgba.assign(pixels,
                      pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

// A 2 by 2 image must hold exactly 16 bytes; the encoder gets only a pointer and would read past a
// shorter vector.
Status writePng(const std::filesystem::path& file, const Image& image) {
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) *
                                                  static_cast<std::size_t>(image.height) * 4) {
        return Error{file.string() + ": the image has no pixels or the wrong number of them"};
    }
    std::string encoded;
    // Captures nothing, as stb takes a plain function pointer; the string travels through context
    // instead.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &encoded, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        return Error{file.string() + ": the PNG could not be encoded"};
    }
    // Reached only with a complete encoding, so a failed one leaves an existing file untouched.
    return writeFileAtomic(file, encoded); // its errors name the file
}

} // namespace Platform
