// Writes the game's sounds into the folder given on the command line, as NAME.wav.
#include <cstdio>
#include <filesystem>
#include <string>

#include "sounds.h"
#include "wav_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skyrig_soundgen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "skyrig_soundgen: cannot make %s: %s\n", folder.string().c_str(), ec.message().c_str());
        return 1;
    }
    struct Entry {
        const char* name;
        soundgen::Sound (*make)();
    };
    const Entry entries[] = {{"Theme", soundgen::theme}, {"Button", soundgen::button}, {"Tin", soundgen::tin},
                             {"Tin2", soundgen::tin2}, {"Boom", soundgen::boom}, {"Whoosh", soundgen::whoosh}};
    for (const auto& e : entries) {
        const soundgen::Sound s = e.make();
        const auto path = folder / (std::string(e.name) + ".wav");
        if (!soundgen::writeWav(path, s.samples, s.sampleRate)) {
            std::fprintf(stderr, "skyrig_soundgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
