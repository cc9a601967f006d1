// Writes the game's sounds into the folder given on the command line, as NAME.ogg.
#include <cstdio>
#include <filesystem>
#include <string>

#include "ogg_writer.h"
#include "sounds.h"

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
        float quality;  // Vorbis's scale: the music is most of the bytes, and a little hiss hides in it
    };
    const Entry entries[] = {{"Theme", soundgen::theme, 0.0f}, {"Button", soundgen::button, 0.3f},
                             {"Tin", soundgen::tin, 0.3f},       {"Tin2", soundgen::tin2, 0.3f},
                             {"Boom", soundgen::boom, 0.3f},     {"Whoosh", soundgen::whoosh, 0.3f}};
    for (const auto& e : entries) {
        const soundgen::Sound s = e.make();
        const auto path = folder / (std::string(e.name) + ".ogg");
        if (!soundgen::writeOggVorbis(path, s.samples, s.sampleRate, e.quality)) {
            std::fprintf(stderr, "skyrig_soundgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
