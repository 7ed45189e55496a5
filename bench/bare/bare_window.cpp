// The floor for the game's start-up: a bare SDL program that opens the game's window with the
// same renderer, clears it and presents one frame, then quits. Headless (--headless) it draws
// one frame on a software surface instead. Like the game's --until-town it prints when the frame
// was shown: "shown at N ns (wall clock)".
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {
void SayShown() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("shown at %lld ns (wall clock)\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
    const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
    if (headless) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!r) return 1;
        SDL_SetRenderDrawColor(r, 120, 180, 90, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        SayShown();
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
        return 0;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Brindle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    SDL_SetRenderDrawColor(r, 120, 180, 90, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SayShown();
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
