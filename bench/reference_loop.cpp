// tavrin-reference-loop: the plainest SDL2 program that shows what the game shows, for the probe
// to measure beside it: a 256 x 224 streaming texture, refilled and presented every frame by a
// renderer with vsync. While X is held a block of it turns white, where the game's hero would
// react to the jump key. Ends when the window is closed or the process is asked to end.
//
//   tavrin-reference-loop [--pace HZ]
//
// --pace waits for the next 1/HZ s tick before each present, standing in for the vertical blank
// where the display gives none (Xvfb, whose presents return at once).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int Width = 256, Height = 224;
// Where the game's hero stands, in the probe's watched region.
constexpr SDL_Rect Block{48, 160, 36, 64};

void Draw(std::vector<Uint32>& pixels, bool keyDown)
{
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const bool inBlock = x >= Block.x && x < Block.x + Block.w && y >= Block.y && y < Block.y + Block.h;
            pixels[static_cast<std::size_t>(y) * Width + x] =
                inBlock ? (keyDown ? 0xffffff : 0x202020) : ((x ^ y) & 16 ? 0x3060a0 : 0x204080);
        }
}

// Waits for the next tick of a clock that runs at the given rate; a loop that has fallen more
// than a tick behind starts counting again from now, as a display's vertical blank would.
class Ticks {
public:
    explicit Ticks(double hertz) : period_(std::chrono::duration<double>(1.0 / hertz)) {}
    void Wait()
    {
        next_ += std::chrono::duration_cast<Clock::duration>(period_);
        const Clock::time_point now = Clock::now();
        if (next_ < now) next_ = now;
        std::this_thread::sleep_until(next_);
    }

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> period_;
    Clock::time_point next_ = Clock::now();
};

}  // namespace

int main(int argc, char** argv)
{
    double pace = 0;
    if (argc == 3 && std::strcmp(argv[1], "--pace") == 0) pace = std::atof(argv[2]);
    if (argc != 1 && pace <= 0) {
        std::fprintf(stderr, "usage: tavrin-reference-loop [--pace HZ]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tavrin-reference-loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("reference", 192, 114, Width, Height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, Width, Height)
                 : nullptr;
    if (!texture) {
        std::fprintf(stderr, "tavrin-reference-loop: %s\n", SDL_GetError());
        return 1;
    }
    const SDL_Scancode x = SDL_GetScancodeFromKey(SDLK_x);
    std::vector<Uint32> pixels(static_cast<std::size_t>(Width) * Height);
    std::optional<Ticks> ticks;
    if (pace > 0) ticks.emplace(pace);
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        Draw(pixels, SDL_GetKeyboardState(nullptr)[x] != 0);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), Width * static_cast<int>(sizeof(Uint32)));
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        if (ticks) ticks->Wait();
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
