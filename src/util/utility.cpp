/*
 * Collects helpers for text and number conversion, weighted choice, object trees, touch tests,
 * preferences, XML files and downloads. The string parsers split on commas, trim each part and
 * throw on anything that is not wholly a number, so callers must be ready for exceptions; file and
 * XML failures are logged instead. Both XML writers end in writeInDataFolder, which replaces a
 * file in one step. 64-bit preferences are stored as two ints by one pair of functions and joined
 * again by its inverse. The network helpers are routines that poll their request once a frame.
 */
#include "util/utility.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/core/number_text.h"
#include "platform/input/input.h"
#include "platform/net/http_client.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_store.h"
#include "platform/services/deployment.h"
#include "platform/services/device_id.h"
#include "platform/storage/data_folder.h"
#include "util/downloaded_picture.h"

namespace Skyrig {

namespace fs = std::filesystem;

namespace {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // Blank text ends here, so the search from the back below is sure to find a character.
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// A decimal integer with optional white space around it and an optional sign.
int parseInt(const std::string& part) {
    std::string s = trimmed(part);
    // std::from_chars accepts a minus sign but not a plus, so the plus is taken off first.
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) throw std::out_of_range("\"" + part + "\" is out of the integer range");
    // Parsing stops at the first character that does not fit, so the end must be checked too:
    // "12px" reads 12 and is then refused.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw std::invalid_argument("\"" + part + "\" is not an integer");
    return value;
}

// Takes the same steps as parseInt, with the same two exception types.
float parseFloat(const std::string& part) {
    std::string s = trimmed(part);
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    float value = 0;
    const auto [end, ec] = engine::readDecimal(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) throw std::out_of_range("\"" + part + "\" is out of the float range");
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw std::invalid_argument("\"" + part + "\" is not a number");
    return value;
}

std::string lowerCased(std::string s) {
    // Goes through unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A plain file name: no folder part, nothing that climbs out of the folder it is put in.
bool isPlainFileName(const std::string& name) {
    // Two dots in a row are refused anywhere, so "a..b" fails as well. A zero byte would cut the
    // name short once it is passed on as a C string.
    return !name.empty() && name != "." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Writes `text` to `name` in the data folder through a temporary file that is synced and then
// renamed over it, so the file is either the old one or the whole new one, never half.
void writeInDataFolder(const std::string& name, const std::string& text, const char* who) {
    if (!isPlainFileName(name)) {
        engine::logError(engine::concat(who, ": refused file name \"", name,
                                        "\": a name must not reach outside the data folder"));
        return;
    }
    const fs::path folder = engine::currentDataFolder();
    const fs::path target = folder / name;
    // Kept in the same folder because a rename replaces a file in one step only within one file
    // system. The process id keeps two processes from writing to the same temporary file.
    const fs::path temp = folder / ("." + name + ".tmp-" + std::to_string(::getpid()));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (std::size_t done = 0; ok && done < text.size();) {
        // write may take fewer bytes than it is offered, so the loop carries on from what was
        // accepted.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    if (fd >= 0) {
        // Synced before the rename; otherwise a crash could leave the final name pointing at
        // contents that never reached the disk.
        ok = ok && ::fsync(fd) == 0;
        // close stands before the test of ok so that it runs after a failed write too and the
        // descriptor is not leaked.
        ok = ::close(fd) == 0 && ok;
    }
    std::error_code ec;
    if (ok) fs::rename(temp, target, ec);
    // The temporary file is removed on failure, and the target keeps its old contents because
    // nothing has been renamed over it.
    if (!ok || ec) {
        fs::remove(temp, ec);
        engine::logError(engine::concat(who, ": cannot write ", target.string()));
    }
}

}  // namespace

// The bound itself is excluded, and NaN is not zero because its comparison is false.
bool Utility::IsZero(float v) { return std::fabs(v) < 1e-05f; }

namespace {
std::string withLeadingZero(int n, bool lead) {
    std::string text = std::to_string(n);
    if (lead) text.insert(text.begin(), '0');
    return text;
}
}  // namespace

std::string Utility::FormatNumber(int n) { return withLeadingZero(n, n < 10); }

// Takes seconds: 75 gives "01 : 15" and 600 gives "10 : 00". Hours are not split off, so 3600
// gives "60 : 00".
std::string Utility::FormatTime(int time) {
    const int minutes = time / 60;
    const int seconds = time - minutes * 60;
    std::string text = withLeadingZero(minutes, time < 600);
    text += " : ";
    text += withLeadingZero(seconds, seconds <= 9);
    return text;
}

// There is one part more than there are commas and empty parts are kept: "a,,b" gives three parts,
// and an empty text gives one empty part.
std::vector<std::string> Utility::StringToStringList(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

std::string Utility::StringListToString(const std::vector<std::string>& list) {
    if (list.empty()) throw std::out_of_range("StringListToString: the list is empty");
    return ListToString(list);
}

std::vector<int> Utility::StringToIntList(const std::string& text) {
    std::vector<int> out;
    // Needed because splitting an empty text gives one empty part, which parseInt would refuse. An
    // empty part between commas still throws.
    if (text.empty()) return out;
    for (const std::string& part : StringToStringList(text)) out.push_back(parseInt(part));
    return out;
}

engine::Vec3 Utility::Vector3FromString(const std::string& text) {
    const std::vector<std::string> parts = StringToStringList(text);
    if (parts.size() < 2) throw std::out_of_range("Vector3FromString: needs at least two parts");
    // "1, 2.5" gives (1, 2.5, 0); parts after the third are ignored.
    return {parseFloat(parts[0]), parseFloat(parts[1]), parts.size() > 2 ? parseFloat(parts[2]) : 0.f};
}

// Cuts at the first delimiter only: "ab_cd_ef" with '_' gives "cd_ef". Text without the delimiter
// comes back whole.
std::string Utility::StripDeviceId(const std::string& text, char delimiter) {
    const std::size_t at = text.find(delimiter);
    return at == std::string::npos ? text : text.substr(at + 1);
}

std::string Utility::ReplaceCharacters(std::string text, char replacement, const std::vector<char>& characters) {
    for (char c : characters) std::replace(text.begin(), text.end(), c, replacement);
    return text;
}

// The last of equally long strings wins: "ab", "cd", "e" gives "cd". An empty list gives an empty
// string.
std::string Utility::GetLongestStringInList(const std::vector<std::string>& list) {
    const std::string* longest = nullptr;
    for (const std::string& s : list)
        if (!longest || s.size() >= longest->size()) longest = &s;
    return longest ? *longest : std::string();
}

std::vector<bool> Utility::ByteToBoolList(const std::vector<std::uint8_t>& bytes) {
    std::vector<bool> out;
    // Only the value 1 counts as true; 2 or 255 becomes false.
    for (std::uint8_t b : bytes) out.push_back(b == 1);
    return out;
}

std::vector<int> Utility::BoolToIntList(const std::vector<bool>& flags) {
    std::vector<int> out;
    for (bool f : flags) out.push_back(f ? 1 : 0);
    return out;
}

// The low half comes first: 4294967298, which is 2^32 + 2, gives {2, 1}. DoubleInt2Long and the
// preference keys depend on this order.
std::array<int, 2> Utility::Long2DoubleInt(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    return {static_cast<int>(static_cast<std::uint32_t>(bits)), static_cast<int>(static_cast<std::uint32_t>(bits >> 32))};
}

std::int64_t Utility::DoubleInt2Long(int i0, int i1) {
    // Each half becomes unsigned before it is widened; a negative i0 would otherwise spread its
    // sign over the upper 32 bits and wipe out i1.
    const std::uint64_t bits =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(i1)) << 32) | static_cast<std::uint32_t>(i0);
    return static_cast<std::int64_t>(bits);
}

// Draws r in 0..sum-1 and answers the first index whose running total passes it, so a weight of
// 0 is never chosen while the sum is positive. When none qualifies (all weights 0, or negative
// ones) it writes an error line and answers a uniform index; 0 for an empty list.
int Utility::WeightedRandomValueIndex(const std::vector<int>& weights) {
    // Summed in 64 bits so that large weights do not overflow, then clamped because the random
    // range takes ints.
    long long sum = 0;
    for (int w : weights) sum += w;
    const int total = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    const int r = total > 0 ? engine::Random::range(0, total) : 0;
    long long running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // With weights 2, 0, 3 the draw is 0 to 4: 0 and 1 choose index 0, and 2 to 4 choose index
        // 2. Index 1 leaves the running total at 2, so no draw can stop there.
        running += weights[i];
        if (r < running) return static_cast<int>(i);
    }
    engine::logError(engine::concat("Error : Random value : ", r, " Total W : ", total, " : array : ", ListToString(weights)));
    return weights.empty() ? 0 : engine::Random::range(0, static_cast<int>(weights.size()));
}

// Sets each descendant's own active flag, parent before children, and works on a copy of the child
// list so that changes to the list during the calls do not upset the loop.
void Utility::SetActiveRecursively(engine::SceneObject& object, bool active) {
    object.setActive(active);
    const std::vector<engine::SceneObject*> children = object.children();
    for (engine::SceneObject* child : children) SetActiveRecursively(*child, active);
}

// Looks at direct children only and answers the first match, or null when there is none.
engine::SceneObject* Utility::GetChildObjectWithTag(engine::SceneObject& parent, const std::string& tag) {
    for (engine::SceneObject* child : parent.children())
        if (child->compareTag(tag)) return child;
    return nullptr;
}

void Utility::DestroyObject(engine::SceneObject& object) {
    if (engine::Engine* e = engine::Engine::currentOrNull()) e->destroy(object);
}

void Utility::DestroyAllChildren(engine::SceneObject* parent) {
    if (!parent) return;
    // Copied because destroying children may change the parent's own list. They go from last to
    // first, and the parent itself stays.
    const std::vector<engine::SceneObject*> children = parent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyObject(**it);
}

bool Utility::ObjectTouched(const engine::SceneObject& object) {
    engine::Vec2 at;
    // A mouse press takes precedence over a touch, and of the touches only the first is looked at,
    // in the phase in which it begins.
    if (engine::Input::getMouseButtonDown(0)) at = engine::Input::mousePosition();
    else if (engine::Input::touchCount() > 0 && engine::Input::touch(0).phase == engine::TouchPhase::Began)
        at = engine::Input::touch(0).position;
    else
        return false;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Camera::Ray ray = camera->screenPointToRay(at);
    engine::RaycastHit hit;
    // Unlimited in length; trigger colliders count, as touch targets often are triggers.
    if (!engine::Physics::raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(), hit, true))
        return false;
    // Compared by identity, so a hit on a different object does not count as touching this one.
    return hit.object == &object;
}

bool Utility::GetImageSize(const Texture&, int& width, int& height) {
    width = 0;
    height = 0;
    return false;
}

Material Utility::CreateMaterial(const std::string& shaderName, const std::string& texturePath) {
    Material m;
    m.shader = shaderName;
    // Stored under the name that Material::mainTexture looks up.
    m.textures["_MainTex"] = engine::Sprites::find(texturePath);
    return m;
}

std::optional<Material> Utility::LoadMaterial(const std::string& resourcePath) { return Material::load(resourcePath); }

Sprite Utility::LoadSprite(const std::string& resourcePath) { return engine::Sprites::find(resourcePath); }

std::string Utility::DeviceUniqueIdentifier() { return engine::deviceUniqueIdentifier(); }

void Utility::SaveLongValueToPref(const std::string& key, std::int64_t value) {
    // For the key "score" the low half goes to "scorelong0" and the high half to "scorelong1".
    // LoadLongValueFromPref must use the same names and order.
    const auto halves = Long2DoubleInt(value);
    // Both halves or neither: half of one value and half of another is a third value.
    engine::Prefs::commit(engine::PrefsBatch{}.setInt(key + "long0", halves[0]).setInt(key + "long1", halves[1]));
}

std::int64_t Utility::LoadLongValueFromPref(const std::string& key, std::int64_t defaultValue) {
    // The default is split the same way, so when neither key is stored the two halves join up to
    // exactly the default.
    const auto halves = Long2DoubleInt(defaultValue);
    return DoubleInt2Long(engine::Prefs::getInt(key + "long0", halves[0]), engine::Prefs::getInt(key + "long1", halves[1]));
}

std::string Utility::FormatXmlString(const engine::XmlDocument& document) { return document.write("\t", "\r\n"); }

void Utility::CreateXmlDocumentInFolder(const std::string& xmlText, bool, const std::string& fileName) {
    std::string error;
    // The whole text is lower-cased before parsing, so element names, attributes and values all
    // lose their capitals in the file.
    auto document = engine::XmlDocument::parse(lowerCased(xmlText), error);
    if (!document) {
        engine::logError(engine::concat("CreateXmlDocumentInFolder: the text is not XML: ", error));
        return;
    }
    const std::string formatted = FormatXmlString(*document);
    // The name is lower-cased and given its ending here, so "Report" becomes "report.xml"; the
    // overload that takes a document uses its name unchanged. An empty name writes nothing.
    if (!fileName.empty()) writeInDataFolder(lowerCased(fileName) + ".xml", formatted, "CreateXmlDocumentInFolder");
}

void Utility::CreateXmlDocumentInFolder(const engine::XmlDocument& document, bool, const std::string& fileName) {
    if (!fileName.empty()) writeInDataFolder(fileName, document.write("\t", "\n"), "CreateXmlDocumentInFolder");
}

engine::Routine Utility::CheckInternetAvailability(std::function<void(bool)> callback) {
    // Released with the routine's frame, also when the routine is stopped early.
    std::unique_ptr<engine::WebRequest> request =
        engine::Web::client().get(engine::Deployment::get("network.reachabilityUrl"));
    while (!request->isDone()) co_await engine::NextFrame{};
    // Passes on the answered flag rather than succeeded(), the stricter test that
    // downloadedPicture makes before decoding.
    if (callback) callback(request->result().answered);
}

// The address is taken by value because it is used again after the waits, when a caller's string
// might no longer exist.
engine::Routine Utility::DownloadImageFromURL(std::string address, std::function<void(Texture)> callback) {
    std::unique_ptr<engine::WebRequest> request = engine::Web::client().get(address);
    while (!request->isDone()) co_await engine::NextFrame{};
    std::optional<engine::PixelImage> image = downloadedPicture(request->result(), address);
    // A failed download or decode has been logged by now and the callback is not called, so a
    // caller must not count on hearing back.
    if (!image) co_return;
    if (callback) callback(std::make_shared<const engine::PixelImage>(std::move(*image)));
}

}  // namespace Skyrig
