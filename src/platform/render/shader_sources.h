#pragma once
// The renderer's GLSL sources. They are written to the common ground of GLSL 3.30 core and
// GLSL ES 3.00 (WebGL 2): explicit attribute locations, in/out, texture(), no precision
// qualifiers in the bodies. The version line (and, for ES, the default precision) goes in
// front of each source and is chosen here, once, for the platform being built, together
// with the context version the window asks for.
namespace engine {

// The GL context the window asks for and the version line of every shader, both from the
// platform: OpenGL 3.3 core on desktops, OpenGL ES 3.0 on phones and the web.
struct GlContextVersion {
    int major;
    int minor;
    bool es;
};
GlContextVersion glContextVersion();
const char* shaderVersionHeader();

namespace shaders {
// Lit, hazed meshes, one instance per MeshRenderer: model matrix and two colours per instance.
// Built in variants by the defines in front of them: GROUND or BEACON for those surfaces
// (mesh_surface.h), plain without either; FOG where the haze can reach.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sky behind everything: a gradient from the horizon to the top, drawn as one triangle
// that covers the screen, at the far plane.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// A picture stretched over the whole viewport (ScaledTarget): one triangle, no vertex data.
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;
// Particles: camera-facing round sprites, one instance each (centre, size, colour).
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// The user interface: coloured, textured quads in pixels (origin bottom left).
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace shaders

}  // namespace engine
