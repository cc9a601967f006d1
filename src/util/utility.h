#pragma once
// The general helper library: formatting, conversions between texts and lists, generic list
// operations, walks over object trees, the game's resources, 64-bit values in the preferences
// store, XML, a reachability check, an image download, weighted random choice and a touch
// test. Static operations only, keeping no state between calls; the random ones draw from the
// engine's generator unless they say otherwise.
//
// Errors: a text that does not parse as a number is std::invalid_argument, a number out of
// range or an index or count the list cannot serve is std::out_of_range, both to the caller
// and never logged. The two routines report failure only through their callbacks and log lines.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/xml/xml_document.h"
#include "util/material.h"
#include "util/texture.h"

namespace Skyrig {

class Utility {
public:
    // Marks a missing position: the lowest finite float in each coordinate.
    static inline const engine::Vec3 InValidVector{std::numeric_limits<float>::lowest(),
                                                   std::numeric_limits<float>::lowest(),
                                                   std::numeric_limits<float>::lowest()};
    // A position far outside any view.
    static inline const engine::Vec3 OffScreenPosition{-9999.f, -9999.f, -9999.f};
    // A small epsilon. IsZero has a threshold of its own.
    static float Zero() { return 1e-06f; }

    // --- Numbers, formatting and text ---
    // |v| strictly below 1e-5; false for NaN.
    static bool IsZero(float v);
    // "0" before numbers below 10 ("07", also "0-3"), otherwise the number.
    static std::string FormatNumber(int n);
    // Whole seconds as "mm : ss"; minutes are not wrapped at 60 (3600 gives "60 : 00").
    static std::string FormatTime(int time);
    // The parts between commas, empty ones kept, nothing trimmed.
    static std::vector<std::string> StringToStringList(const std::string& text);
    // Joined with ","; an empty list is std::out_of_range.
    static std::string StringListToString(const std::vector<std::string>& list);
    // Empty text gives an empty list; every comma-separated part must be a decimal integer.
    static std::vector<int> StringToIntList(const std::string& text);
    // x and y from the first two comma-separated parts (required), z from a third or 0.
    static engine::Vec3 Vector3FromString(const std::string& text);
    // What follows the first delimiter; the whole text when there is none.
    static std::string StripDeviceId(const std::string& text, char delimiter);
    // Each of `characters` in turn replaced everywhere by `replacement`.
    static std::string ReplaceCharacters(std::string text, char replacement, const std::vector<char>& characters);
    // The longest item, the last of equally long ones; "" for an empty list.
    static std::string GetLongestStringInList(const std::vector<std::string>& list);
    // True exactly for the byte 1.
    static std::vector<bool> ByteToBoolList(const std::vector<std::uint8_t>& bytes);
    static std::vector<int> BoolToIntList(const std::vector<bool>& flags);
    // [low 32 bits, high 32 bits], each as a signed 32-bit integer.
    static std::array<int, 2> Long2DoubleInt(std::int64_t value);
    // i0 as the low 32 bits (taken unsigned), i1 as the high ones.
    static std::int64_t DoubleInt2Long(int i0, int i1);
    static engine::Vec3 Vec2To3(engine::Vec2 v) { return {v.x, v.y, 0.f}; }
    static engine::Vec2 Vec3To2(engine::Vec2 v) { return v; }

    // --- Generic list operations ---
    template <typename T>
    static std::string ListToString(const std::vector<T>& list) {
        std::string out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) out += ",";
            out += textOf<T>(list[i]);
        }
        return out;
    }
    // One log line (an error line when isError): the title and a space unless the title is
    // empty, the items joined with ",", then "\n".
    template <typename T>
    static void PrintList(const std::vector<T>& list, const std::string& title, bool isError) {
        std::string line = title.empty() ? std::string() : title + " ";
        line += ListToString(list);
        line += "\n";
        engine::logAt(isError ? engine::LogLevel::Error : engine::LogLevel::Log, line);
    }
    // Every element of each occurs in the other; order and repetitions do not matter.
    template <typename T>
    static bool AreListsSame(const std::vector<T>& a, const std::vector<T>& b) {
        auto within = [](const std::vector<T>& from, const std::vector<T>& in) {
            return std::all_of(from.begin(), from.end(),
                               [&](const T& x) { return std::find(in.begin(), in.end(), x) != in.end(); });
        };
        return within(a, b) && within(b, a);
    }
    // Each distinct element once, where it first occurs.
    template <typename T>
    static std::vector<T> RemoveDuplicates(const std::vector<T>& list) {
        std::vector<T> out;
        for (const T& x : list)
            if (std::find(out.begin(), out.end(), x) == out.end()) out.push_back(x);
        return out;
    }
    template <typename T>
    static void SwapListItems(std::vector<T>& list, int index0, int index1) {
        std::swap(list.at(toIndex(index0)), list.at(toIndex(index1)));
    }
    // Shuffled in place with a new default-seeded generator of its own (not the engine's), so
    // a list of a given length always comes out in the same order.
    template <typename T>
    static void ShuffleList(std::vector<T>& list) {
        engine::RandomEngine generator;
        engine::shuffle(generator, list.begin(), list.end());
    }
    // Only positions sIndex to eIndex, both included; nothing when sIndex > eIndex.
    template <typename T>
    static void ShuffleList(std::vector<T>& list, int sIndex, int eIndex) {
        if (sIndex > eIndex) return;
        if (sIndex < 0 || static_cast<std::size_t>(eIndex) >= list.size())
            throw std::out_of_range("ShuffleList: range outside the list");
        std::vector<T> part(list.begin() + sIndex, list.begin() + eIndex + 1);
        ShuffleList(part);
        std::copy(part.begin(), part.end(), list.begin() + sIndex);
    }
    // nItems of the elements in a random order (each given a fresh random 128-bit key, sorted
    // by it); all of them when the list is shorter.
    template <typename T>
    static std::vector<T> GetRandomElements(const std::vector<T>& list, int nItems) {
        engine::RandomEngine generator(engine::entropy());
        std::vector<std::pair<std::pair<std::uint64_t, std::uint64_t>, std::size_t>> keyed;
        for (std::size_t i = 0; i < list.size(); ++i) keyed.push_back({{generator(), generator()}, i});
        std::sort(keyed.begin(), keyed.end());
        std::vector<T> out;
        for (std::size_t i = 0; i < keyed.size() && static_cast<long long>(i) < nItems; ++i)
            out.push_back(list[keyed[i].second]);
        return out;
    }
    // An element at a uniform index from the engine's generator; an empty list is
    // std::out_of_range.
    template <typename T>
    static const T& GetARandomElement(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("GetARandomElement: the list is empty");
        return list[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
    }
    // An index chosen with the chance of its weight; see utility.cpp for the fallback.
    static int WeightedRandomValueIndex(const std::vector<int>& weights);

    // --- Scene objects, resources and input ---
    // The object, then depth first in child order every descendant.
    static void SetActiveRecursively(engine::SceneObject& object, bool active);
    // The first direct child with the tag, or null.
    static engine::SceneObject* GetChildObjectWithTag(engine::SceneObject& parent, const std::string& tag);
    // The parent itself if it carries a T, else the first of its descendants depth first that
    // does, into `slot`; false (slot unchanged) when none does.
    template <typename T>
    static bool GetChildObjectWithComponent(engine::SceneObject& parent, engine::SceneObject*& slot) {
        if (parent.getComponent<T>()) {
            slot = &parent;
            return true;
        }
        for (engine::SceneObject* child : parent.children())
            if (GetChildObjectWithComponent<T>(*child, slot)) return true;
        return false;
    }
    // Destroys it while the game runs (an engine is current); otherwise nothing.
    static void DestroyObject(engine::SceneObject& object);
    // The direct children, from the last to the first; nothing for a null parent.
    static void DestroyAllChildren(engine::SceneObject* parent);
    // True only in the frame the primary pointer (first mouse button, else the first touch)
    // went down, when a ray from the main camera through it meets a collider of this object.
    static bool ObjectTouched(const engine::SceneObject& object);
    // Always 0 x 0 and false.
    static bool GetImageSize(const Texture& texture, int& width, int& height);
    // A material of the named shader with the sprite at texturePath as "_MainTex" (none when
    // there is no such sprite).
    static Material CreateMaterial(const std::string& shaderName, const std::string& texturePath);
    static std::optional<Material> LoadMaterial(const std::string& resourcePath);
    static Sprite LoadSprite(const std::string& resourcePath);

    // --- Device, preferences, XML and network ---
    // This device's id for this game (see platform/services/device_id.h: on Linux a keyed hash
    // of the machine id, never the machine id itself; else a stored random id).
    static std::string DeviceUniqueIdentifier();
    // Two integer keys, key + "long0" (low half) and key + "long1" (high half).
    static void SaveLongValueToPref(const std::string& key, std::int64_t value);
    static std::int64_t LoadLongValueFromPref(const std::string& key, std::int64_t defaultValue);
    // Indented one tab a level, lines ended by "\r\n".
    static std::string FormatXmlString(const engine::XmlDocument& document);
    // Parses the lower-cased text, formats it and, given a file name, writes it to the
    // lower-cased name + ".xml" in the game's data folder. printToConsole has no effect.
    static void CreateXmlDocumentInFolder(const std::string& xmlText, bool printToConsole, const std::string& fileName);
    // Given a file name, saves the document as UTF-8 to exactly that name in the data folder.
    static void CreateXmlDocumentInFolder(const engine::XmlDocument& document, bool printToConsole,
                                          const std::string& fileName);
    // A GET of the deployment's reachability address ("network.reachabilityUrl"); the callback
    // gets false only when no server answered (an error status counts as reachable).
    static engine::Routine CheckInternetAvailability(std::function<void(bool)> callback);
    // The picture at the address to the callback; any failure is a log line and no call.
    static engine::Routine DownloadImageFromURL(std::string address, std::function<void(Texture)> callback);

private:
    static std::size_t toIndex(int i) {
        if (i < 0) throw std::out_of_range("negative index");
        return static_cast<std::size_t>(i);
    }
    template <typename T>
    static std::string textOf(const T& x) {
        if constexpr (std::is_same_v<T, std::string>) return x;
        else if constexpr (std::is_same_v<T, bool>) return x ? "True" : "False";
        else {
            std::ostringstream out;
            out << x;
            return out.str();
        }
    }
};

}  // namespace Skyrig
