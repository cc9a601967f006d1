// An empty SDL2 + OpenGL 3.3 core program: the same window and context as the game's.
//   skyrig_empty_gl               one cleared frame, then "first_frame_ns=<steady clock>" on
//                                 stdout and out: the start-up benchmark times it from its
//                                 launch to that line, against the game doing the same.
//   skyrig_empty_gl --frames N    N frames of clear and swap with no vsync, then
//                                 "frame_ms_median=<ms> frame_ms_p99=<ms> cpu_ms_per_frame=<ms>
//                                 main_cpu_ms_per_frame=<ms>" over the frames after the first
//                                 30 (CPU time of all the process's threads, the driver's
//                                 included, and of the main thread alone): the floor a frame
//                                 of the game is set against.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {
long long clockNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}
long long steadyNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

constexpr int kWarmUpFrames = 30;
}  // namespace

int main(int argc, char** argv) {
    const long frames = argc == 3 && std::strcmp(argv[1], "--frames") == 0 ? std::strtol(argv[2], nullptr, 10) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "empty_gl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "empty_gl: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    glClearColor(0.45f, 0.62f, 0.85f, 1.f);
    if (frames <= 0) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        std::printf("first_frame_ns=%lld\n", steadyNs());
    } else {
        SDL_GL_SetSwapInterval(0);
        std::vector<double> frameMs;
        long long previous = steadyNs(), cpuStart = 0, mainStart = 0;
        for (long i = 1; i <= frames; ++i) {
            if (i == kWarmUpFrames + 1) {
                cpuStart = clockNs(CLOCK_PROCESS_CPUTIME_ID);
                mainStart = clockNs(CLOCK_THREAD_CPUTIME_ID);
            }
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            SDL_GL_SwapWindow(window);
            const long long now = steadyNs();
            if (i > kWarmUpFrames) frameMs.push_back(static_cast<double>(now - previous) / 1e6);
            previous = now;
        }
        const double cpuMs = static_cast<double>(clockNs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / 1e6;
        const double mainMs = static_cast<double>(clockNs(CLOCK_THREAD_CPUTIME_ID) - mainStart) / 1e6;
        const double n = std::max(static_cast<double>(frameMs.size()), 1.0);
        std::printf("frame_ms_median=%.4f frame_ms_p99=%.4f cpu_ms_per_frame=%.4f main_cpu_ms_per_frame=%.4f\n",
                    percentile(frameMs, 0.5), percentile(frameMs, 0.99), cpuMs / n, mainMs / n);
    }
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
