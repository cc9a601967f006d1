#pragma once
// A headless world for the promotion module's tests: a loopback server for feeds and
// pictures, a recording browser, and helpers that run frames with real time passing (the
// transfers run on the web client's worker).
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/render/png_file.h"
#include "platform/render/sprite_store.h"
#include "platform/services/browser.h"
#include "platform/services/deployment.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace promo_testing {

// A PNG of width x height whose lower-left quarter is red and the rest blue, as bytes.
inline std::string pngBytes(int width, int height) {
    testing_support::TempDir dir;
    engine::PixelImage p;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool lowerLeft = x < width / 2 && y >= height / 2;  // rows from the top
            std::uint8_t* px = &p.rgba[static_cast<std::size_t>((y * width + x) * 4)];
            px[0] = lowerLeft ? 255 : 0;
            px[1] = 0;
            px[2] = lowerLeft ? 0 : 255;
            px[3] = 255;
        }
    engine::writePng((dir / "p.png").string(), p);
    return testing_support::readBytes(dir / "p.png");
}

class PromoWorld {
public:
    testing_support::TestWorld w;
    testing_support::LoopbackServer server;
    engine::DeploymentSettings settings;
    engine::Installed<engine::DeploymentSettings> settingsInstalled{&settings};
    engine::RecordingBrowser browser;
    engine::Installed<engine::BrowserBackend> browserInstalled{&browser};
    engine::LogCapture log;

    // Frames (1/60 s of game time each), with a millisecond of real time between them, until
    // `done` or `seconds` of real time.
    bool runUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            w.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Frames for `seconds` of real time, whatever happens.
    void runFor(double seconds) {
        runUntil([] { return false; }, seconds);
    }

    // A feed of n games served here: game k has /bk.png (bubble) and /gk.png (game image).
    std::string feedOf(int n) const {
        std::string games;
        for (int k = 1; k <= n; ++k) {
            if (k > 1) games += ",";
            const std::string ks = std::to_string(k);
            games += R"({"GameName": "Game )" + ks + R"(", "BubbleWidth": 16, "BubbleHight": 16, "BubbleUrl": ")" +
                     server.url("/b" + ks + ".png") + R"(", "ImgWidth": 32, "ImgHight": 32, "ImgUrl": ")" +
                     server.url("/g" + ks + ".png") + R"(", "GameUrl": "https://games.example.com/)" + ks + R"("})";
        }
        return R"({"AdsInfo": [)" + games + "]}";
    }
    void servePictures(int n) {
        for (int k = 1; k <= n; ++k) {
            server.answer("/b" + std::to_string(k) + ".png", 200, pngBytes(16, 16), "image/png");
            server.answer("/g" + std::to_string(k) + ".png", 200, pngBytes(32, 32), "image/png");
        }
    }
};

}  // namespace promo_testing
