/*
 * Each key is read on its own into the field that holds its default, and a reader writes to that
 * field only once the text has passed, so one bad key does not disturb the others.
 */
#include "platform/app/ad_settings.h"

#include <charconv>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/number_text.h"

namespace engine {

namespace {

void readSeconds(const DeploymentSettings& settings, const char* key, double& out, double low, double high) {
    auto text = settings.find(key);
    if (!text) return;
    double value = 0.0;
    auto [end, error] = readDecimal(text->data(), text->data() + text->size(), value);
    // The end check refuses text left over after the number, as in "5s". The isfinite test is
    // needed because NaN compares false with both bounds and would pass them. The bounds
    // themselves are accepted: for ads.fillRate 1 is taken and 1.5 is refused.
    if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value) || value < low || value > high) {
        logWarning(concat("deployment: ", key, "=", *text, " is not a number from ", low, " to ", high, "; ", out, " kept"));
        return;
    }
    out = value;
}

void readFlag(const DeploymentSettings& settings, const char* key, bool& out) {
    auto text = settings.find(key);
    if (!text) return;
    // The match is exact, so "True" and "yes" are refused, and so is the empty text that a JSON
    // null turns into.
    if (*text == "true" || *text == "1") out = true;
    else if (*text == "false" || *text == "0") out = false;
    else logWarning(concat("deployment: ", key, "=", *text, " is not true or false; kept"));
}

}  // namespace

AdNetworkSettings adNetworkSettings(const DeploymentSettings& settings) {
    AdNetworkSettings s;
    readSeconds(settings, "ads.fillDelay", s.fillDelay, 0.0, 600.0);
    readSeconds(settings, "ads.fillRate", s.fillRate, 0.0, 1.0);
    readSeconds(settings, "ads.interstitialSeconds", s.interstitialSeconds, 0.0, 600.0);
    readSeconds(settings, "ads.rewardedSeconds", s.rewardedSeconds, 0.0, 600.0);
    readSeconds(settings, "ads.closeEarlyAfter", s.closeEarlyAfter, 0.0, 600.0);
    readFlag(settings, "ads.closeEarly", s.closeEarly);
    return s;
}

}  // namespace engine
