#include "platform/services/deployment.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/locator.h"
#include "platform/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
using SettingsJson = nlohmann::json;

void flatten(const SettingsJson& node, const std::string& prefix, std::map<std::string, std::string, std::less<>>& out,
             const fs::path& file) {
    for (const auto& [name, value] : node.items()) {
        const std::string key = prefix.empty() ? name : prefix + "." + name;
        if (value.is_object()) {
            flatten(value, key, out, file);
        } else if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else if (value.is_null()) {
            out[key] = "";
        } else if (value.is_array()) {
            logWarning(concat("deployment: ", file.string(), ": ", key, " is a list, which no setting is; left out"));
        } else {
            out[key] = value.dump();
        }
    }
}
}  // namespace

fs::path DeploymentSettings::defaultFile() {
    if (const char* env = std::getenv("SKYRIG_CONFIG"); env && *env) {
        const fs::path p(env);
        std::error_code ec;
        return fs::is_directory(p, ec) ? p / kFileName : p;
    }
    return fs::path(SKYRIG_CONFIG_DIR) / kFileName;
}

DeploymentSettings DeploymentSettings::load(const fs::path& file, const std::vector<std::string>& overrides) {
    DeploymentSettings settings;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError(concat("deployment: cannot read ", file.string(), "; every setting of the deployment is empty"));
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        SettingsJson doc = SettingsJson::parse(text.str(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            logError(concat("deployment: ", file.string(),
                            " is not a JSON object; every setting of the deployment is empty"));
        } else {
            flatten(doc, "", settings.values_, file);
            settings.source_ = file;
        }
    }
    for (const auto& o : overrides) settings.applyOverride(o);
    return settings;
}

DeploymentSettings::DeploymentSettings(const DeploymentSettings& other)
    : values_(other.values_), source_(other.source_) {}

DeploymentSettings& DeploymentSettings::operator=(const DeploymentSettings& other) {
    if (this != &other) {
        values_ = other.values_;
        source_ = other.source_;
        std::lock_guard lock(warnedMutex_);
        warned_.clear();
    }
    return *this;
}

std::optional<std::string> DeploymentSettings::find(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string DeploymentSettings::get(std::string_view key) const {
    if (auto v = find(key)) return *v;
    std::lock_guard lock(warnedMutex_);
    if (warned_.insert(std::string(key)).second)
        logWarning(concat("deployment: no setting ", key, (source_.empty() ? "" : " in " + source_.string())));
    return "";
}

void DeploymentSettings::set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

bool DeploymentSettings::applyOverride(std::string_view keyEqualsValue) {
    const auto eq = keyEqualsValue.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        logWarning(concat("deployment: --set ", keyEqualsValue, " needs KEY=VALUE; ignored"));
        return false;
    }
    std::string key(keyEqualsValue.substr(0, eq));
    // A key the file lacks is most likely a typo; it is taken all the same.
    if (!values_.contains(key))
        logWarning(concat("deployment: --set ", key, " is not a setting of ",
                          source_.empty() ? std::string(kFileName) : source_.string()));
    set(std::move(key), std::string(keyEqualsValue.substr(eq + 1)));
    return true;
}

const DeploymentSettings& Deployment::settings() {
    if (const DeploymentSettings* s = Locator<DeploymentSettings>::current()) return *s;
    // Never destroyed, so it can serve code that runs while statics are torn down.
    static const DeploymentSettings* const fallback = new DeploymentSettings(DeploymentSettings::load(DeploymentSettings::defaultFile()));
    return *fallback;
}

}  // namespace engine
