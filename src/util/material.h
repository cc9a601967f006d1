#pragma once
// A material of the game's resources: the name of the shader that draws it and its textures
// by property name ("_MainTex" the main one). A texture that could not be found is held as
// none.
//
// Material resources are text files materials/NAME.material under the asset folders, one
// "key = value" per line: "shader" names the shader, any other key a texture property whose
// value is a sprite path ("_MainTex = promo/icon"). Lines starting with # are comments.
#include <map>
#include <optional>
#include <string>

#include "util/texture.h"

namespace Skyrig {

struct Material {
    std::string shader;
    std::map<std::string, Texture> textures;

    Texture mainTexture() const {
        auto it = textures.find("_MainTex");
        return it == textures.end() ? nullptr : it->second;
    }
    // The material file at a resource path, or nothing when there is none or it says no shader.
    static std::optional<Material> load(const std::string& resourcePath);
};

}  // namespace Skyrig
