#pragma once
// The plain records the ad network's operations take and give: sizes, positions, requests,
// errors, rewards and the initialisation status. No behaviour here.
#include <map>
#include <string>
#include <vector>

namespace engine {

// A banner's size in density-independent units. A width of kFullWidth is the screen's width
// (the "smart" banner), whose height the network picks from the screen's height.
struct AdSize {
    static constexpr int kFullWidth = -1;
    int width = 0;
    int height = 0;

    static constexpr AdSize banner() { return {320, 50}; }
    static constexpr AdSize smartBanner() { return {kFullWidth, 0}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* adPositionName(AdPosition position);

// A request carries no targeting but its keywords.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct RequestConfiguration {
    enum class ChildDirected { Unspecified, True, False };
    ChildDirected tagForChildDirectedTreatment = ChildDirected::Unspecified;
};

// What initialisation reports: the state of each ad source by name.
struct InitializationStatus {
    std::map<std::string, std::string> adapters;
};

struct AdError {
    std::string message;
};

// What a rewarded ad says it pays: the network's own type and amount (the game may ignore them).
struct AdReward {
    std::string type;
    double amount = 0.0;
};

}  // namespace engine
