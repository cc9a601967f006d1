#pragma once
// Draws the 3D world through one camera: every MeshRenderer of the active objects, culled
// against the view and the fog's end and drawn one instanced call per mesh kind and level of
// detail (far rings and terrain chunks with their simpler forms, detail_level.h), then the sky
// gradient behind them (where no mesh covers the screen), then the particles of every playing
// effect in one blended call. Lit by the scene's sun and ambient light, fogged into the sky's horizon colour
// (RenderSettings). Lives with the GL context.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/mesh_library.h"
#include "platform/render/shader_program.h"

namespace engine {

class Camera;
class MeshRenderer;
class RenderSettings;
class TerrainChunkIndices;
struct Liveness;

class WorldRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        std::size_t instances = 0;  // objects drawn
        std::size_t culled = 0;     // objects left out: off screen or past the fog
        std::size_t triangles = 0;
        std::size_t particles = 0;
    };

    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Builds the shaders and buffers in the current GL context; false after error lines.
    bool initialize();
    void draw(const Camera& camera, Stats& stats);
    // One draw of the sky, of an instanced mesh and of a particle, each in the state draw()
    // gives it, so that the driver builds those shader variants now (what is drawn is left
    // in the buffers for the caller to clear).
    void warmUp();
    // No camera: the screen is the sky's horizon colour.
    void clearToSky();
    MeshLibrary& meshes() { return meshes_; }

private:
    struct TerrainUse {
        std::shared_ptr<Liveness> life;  // the MeshRenderer's, to tell a reused address apart
        std::optional<std::uint32_t> mesh;
        std::uint64_t hash = 0;
        // The grid's box and the height its half-resolution form gets wrong, in the object's
        // local units.
        Vec3 boundsMin{0};
        Vec3 boundsMax{0};
        float coarseError = 0.f;
        // The chunk's own order of its full mesh's triangles, by their distance from the eye.
        std::unique_ptr<TerrainChunkIndices> indices;
    };

    void makeDetailTexture();
    void buildLaterPrograms();
    // The program that draws a group of `kind` meshes.
    ShaderProgram& programFor(MeshSurface::Kind kind, bool fogFree);
    void useSkyState();
    void drawSky(const RenderSettings& look, const Camera& camera, Stats& stats);
    void drawMeshes(const RenderSettings& look, const Mat4& viewProjection, Vec3 eye, float pixelsPerUnit, Stats& stats);
    void useMeshProgram(ShaderProgram& program, const RenderSettings& look, const Mat4& viewProjection, Vec3 eye);
    void drawParticles(const RenderSettings& look, const Camera& camera, const Mat4& viewProjection, Stats& stats);
    std::optional<std::uint32_t> meshFor(const MeshRenderer& renderer);
    // The index buffer of a terrain chunk's full mesh, or null for a renderer of another mesh.
    TerrainChunkIndices* chunkIndicesFor(const MeshRenderer& renderer);
    // The level of detail `renderer` is drawn with this frame: `mesh` itself or one of its
    // simpler forms.
    std::uint32_t detailFor(const MeshRenderer& renderer, std::uint32_t mesh, const Mat4& model, Vec3 eye,
                            float pixelsPerUnit) const;

    // Plain, ground and beacon meshes, and for draws the fog does not reach, plain and ground
    // ones without it; all but the first built after the first picture.
    ShaderProgram meshProgram_;
    ShaderProgram groundProgram_;
    ShaderProgram beaconProgram_;
    ShaderProgram plainNearProgram_;
    ShaderProgram groundNearProgram_;
    unsigned detailTexture_ = 0;
    float pixelsPerUnit_ = 1.f;  // at unit distance, this frame
    long picturesDrawn_ = 0;
    ShaderProgram skyProgram_;
    ShaderProgram particleProgram_;
    unsigned emptyVertexArray_ = 0;
    unsigned instanceBuffer_ = 0;
    unsigned particleVertexArray_ = 0;
    unsigned particleBuffer_ = 0;
    MeshLibrary meshes_;
    DrawList list_;
    std::vector<Vec4> particleData_;  // centre and size, colour: two per particle
    std::unordered_map<const MeshRenderer*, TerrainUse> terrainUses_;
};

}  // namespace engine
