// The bare Emscripten canvas loop the page is measured against (bench/web_start.py): one
// 256 x 224 picture put into a canvas on every animation frame, nothing else.
#include <emscripten.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int Width = 256;
constexpr int Height = 224;
std::vector<std::uint8_t> pixels(Width * Height * 4);
int frame = 0;

void Draw()
{
    ++frame;
    for (int i = 0; i < Width * Height; ++i) {
        pixels[i * 4] = static_cast<std::uint8_t>(i + frame);
        pixels[i * 4 + 1] = static_cast<std::uint8_t>(i >> 8);
        pixels[i * 4 + 2] = 64;
        pixels[i * 4 + 3] = 255;
    }
    EM_ASM({
        const canvas = document.getElementById('screen');
        const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4), $1, $2);
        canvas.getContext('2d').putImageData(image, 0, 0);
    }, pixels.data(), Width, Height);
}

}  // namespace

int main()
{
    emscripten_set_main_loop(Draw, 0, 0);
    return 0;
}
