/*
 * Turns the scene seen by one camera into GL calls. initialize() makes the buffers and the first
 * three programs and must run before any drawing; draw() then runs meshes, sky and particles in
 * that order, and its second call builds the remaining programs and the detail texture. For each
 * renderer, meshFor() picks a mesh and detailFor() a level of it, list_ gathers the instances into
 * groups, and programFor() picks the shader of a group. terrainUses_ carries what is known of a
 * heightfield renderer from frame to frame: meshFor() fills it, detailFor() and chunkIndicesFor()
 * read it afterwards, and draw() sweeps out the dead entries.
 */
#include "platform/render/world_renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/effects/particle_effect.h"
#include "platform/render/camera.h"
#include "platform/render/detail_level.h"
#include "platform/render/detail_pattern.h"
#include "platform/render/gl_buffers.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/heightfield_grid.h"
#include "platform/render/mesh_surface.h"
#include "platform/render/mip_chain.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_meshes.h"
#include "platform/render/render_settings.h"
#include "platform/render/shader_sources.h"
#include "platform/render/terrain_chunk_indices.h"
#include "platform/render/terrain_mesh.h"

namespace engine {

namespace {
// Returns a reference, so the fallback is a static built on first use: it outlives the call when
// no settings are active.
const RenderSettings& currentLook() {
    static const RenderSettings defaults;
    const RenderSettings* s = RenderSettings::active();
    return s ? *s : defaults;
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

// The direction towards the sun (the opposite of the way its light travels).
Vec3 toSun(const RenderSettings& look) {
    // The light's direction need not have unit length: (0, -2, 0) becomes (0, -1, 0) and the
    // result is (0, 1, 0). A zero vector has no direction to turn round, so the sun then stands
    // straight overhead.
    Vec3 d = normalizeOrZero(look.sunDirection);
    return d == vec::zero ? vec::up : -d;
}

// A fog end at or below 0 turns the fog off: nothing fades and nothing is culled for distance.
bool fogOn(const RenderSettings& look) { return look.fogEnd > 0.f; }
Vec2 fogRange(const RenderSettings& look) {
    // A quarter of the largest float, so that adding two such distances still gives a finite
    // number, which infinity or the maximum itself would not.
    constexpr float kFar = std::numeric_limits<float>::max() / 4;
    // The end is never nearer than the start: a start of 80 with an end of 50 gives (80, 80).
    return fogOn(look) ? Vec2(look.fogStart, std::max(look.fogStart, look.fogEnd)) : Vec2(kFar, kFar);
}

// The ground's detail pattern sits on a texture unit of its own, so the UI's stays as it was.
constexpr int kDetailUnit = 1;
constexpr int kDetailSize = 256;

}  // namespace

// Defined here and not in the header, where TerrainChunkIndices is only declared: a constructor
// may have to destroy the members already made, and destroying terrainUses_ needs the complete
// type.
WorldRenderer::WorldRenderer() = default;

// The GL context must still be current. A name that is still 0 is ignored by the glDelete calls,
// so this also holds when initialize() never ran or no second picture built the detail texture.
WorldRenderer::~WorldRenderer() {
    glDeleteTextures(1, &detailTexture_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &particleVertexArray_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

bool WorldRenderer::initialize() {
    bool ok = meshProgram_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, "#define FOG\n");
    // build() stands left of the &&, so each program is built and reports its own errors even
    // after an earlier one failed. With ok first, the first failure would hide the others.
    ok = skyProgram_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment) && ok;
    ok = particleProgram_.build("particle", shaders::kParticleVertex, shaders::kParticleFragment) && ok;
    glGenVertexArrays(1, &emptyVertexArray_);
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &particleVertexArray_);
    glGenBuffers(1, &particleBuffer_);
    glBindVertexArray(particleVertexArray_);
    // Bound before the attribute pointers are set, because glVertexAttribPointer records the
    // buffer bound at that moment in the vertex array. Later uploads must therefore go to this
    // same buffer name.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    // Two Vec4 per particle, matching the order in particleData_: attribute 0 is centre and size
    // at byte 0, attribute 1 the colour at byte 16, and the next particle starts at byte 32.
    for (GLuint i = 0; i < 2; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(Vec4), bufferOffset(i * sizeof(Vec4)));
        // Steps once per instance and not per vertex, so the four corners of a quad read the same
        // particle.
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return ok;
}

// Fills level 0 from the pattern and the smaller levels from a chain computed on the CPU. Meant to
// run once: a second call would overwrite detailTexture_ and lose the first texture's name.
void WorldRenderer::makeDetailTexture() {
    const PixelImage base = detailPattern(kDetailSize);
    const std::vector<PixelImage> mips = mipChain(base);
    glGenTextures(1, &detailTexture_);
    glActiveTexture(GL_TEXTURE0 + kDetailUnit);
    glBindTexture(GL_TEXTURE_2D, detailTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, base.width, base.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, base.rgba.data());
    // The chain starts below the base image, hence level + 1: mips[0] is texture level 1.
    for (std::size_t level = 0; level < mips.size(); ++level)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level + 1), GL_RGBA8, mips[level].width, mips[level].height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, mips[level].rgba.data());
    // Tells GL where the chain ends. The default maximum is far higher, and a chain that stopped
    // before 1x1 would then leave the texture incomplete under a mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(mips.size()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // One level a read, not a blend of two: half the texels, and a noise shows no seam between
    // its levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // Other code that binds a texture without choosing a unit expects unit 0; the detail texture
    // stays bound on its own.
    glActiveTexture(GL_TEXTURE0);
}

// Falls back step by step to a program that exists. Fog-free ground tries groundNearProgram_, then
// groundProgram_, then the plain ones; a beacon has no fog-free form and ignores `fogFree` as long
// as its own program is valid. During the first picture every group ends at meshProgram_.
ShaderProgram& WorldRenderer::programFor(MeshSurface::Kind kind, bool fogFree) {
    switch (kind) {
        case MeshSurface::Kind::Ground:
            if (fogFree && groundNearProgram_.valid()) return groundNearProgram_;
            if (groundProgram_.valid()) return groundProgram_;
            break;
        case MeshSurface::Kind::Beacon:
            if (beaconProgram_.valid()) return beaconProgram_;
            break;
        case MeshSurface::Kind::Plain: break;
    }
    return fogFree && plainNearProgram_.valid() ? plainNearProgram_ : meshProgram_;
}

// The state set before each draw repeats that of drawSky(), drawMeshes() and drawParticles().
// Drivers may compile a variant per combination of state, so a change of blending, depth or vertex
// layout there belongs here too.
void WorldRenderer::warmUp() {
    useSkyState();
    skyProgram_.use();
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // A single triangle, one instance of it.
    MeshData triangle;
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)}) {
        MeshVertex v;
        v.position = p;
        v.normal = Vec3(0, 0, -1);
        triangle.vertices.push_back(v);
    }
    // The order 0, 2, 1 winds counter-clockwise as seen from -z, which agrees with the normal (0,
    // 0, -1) given to the vertices.
    triangle.indices = {0, 2, 1};
    const GpuMesh mesh(triangle);
    const MeshInstance instance;
    streamToBuffer(GL_ARRAY_BUFFER, instanceBuffer_, &instance, sizeof instance);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    meshProgram_.use();
    mesh.drawInstances(instanceBuffer_, 0, 1);
    glDisable(GL_CULL_FACE);

    // One particle in the buffer's layout: centre at the origin with size 1, then opaque white.
    const Vec4 particle[2] = {Vec4(0, 0, 0, 1), Vec4(1)};
    streamToBuffer(GL_ARRAY_BUFFER, particleBuffer_, particle, sizeof particle);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    particleProgram_.use();
    glBindVertexArray(particleVertexArray_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, 1);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask: left off, the caller's clear would not touch the depth buffer.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// The same colour that the fog fades into.
void WorldRenderer::clearToSky() {
    const Vec3 c = rgb(currentLook().skyHorizonColor);
    glClearColor(c.x, c.y, c.z, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WorldRenderer::draw(const Camera& camera, Stats& stats) {
    const RenderSettings& look = currentLook();
    const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    const Vec3 eye = camera.object().position();
    glClear(GL_DEPTH_BUFFER_BIT);
    // The counter is 0 on the first call and 1 on the second, so the build happens once, before
    // the second picture's meshes are drawn and can already use it.
    if (picturesDrawn_++ == 1) buildLaterPrograms();
    drawMeshes(look, viewProjection, eye, pixelsPerUnitAtUnitDistance(camera.fieldOfView, Screen::height()), stats);
    drawSky(look, camera, stats);
    drawParticles(look, camera, viewProjection, stats);
    meshes_.endFrame();
    // A dead renderer's entry goes, and with it its index order and its share of the Liveness.
    // erase() returns the next iterator, so the loop steps forward itself only when it keeps an
    // entry.
    for (auto it = terrainUses_.begin(); it != terrainUses_.end();)
        it = it->second.life->alive ? std::next(it) : terrainUses_.erase(it);
}

// The sky lies on the far plane (depth 1, as the depth buffer is cleared) and is drawn after the
// opaque meshes: only the pixels no mesh covers pass the depth test, so the sky's shading is
// spent where it shows, and the picture is the one the sky drawn first would give.
void WorldRenderer::useSkyState() {
    glEnable(GL_DEPTH_TEST);
    // With GL_LESS the sky's depth of 1 would fail against the cleared 1 and no sky would appear.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
}

// Not at start-up, which waits for what is built there: the first picture (as a rule the opening
// scene's) draws ground and beacons as plain meshes, and meshes nearer than the fog's start with
// the fog's shader, alike or nearly. Should one fail, its groups keep those.
void WorldRenderer::buildLaterPrograms() {
    makeDetailTexture();
    struct Later {
        ShaderProgram* program;
        const char* label;
        const char* defines;
    };
    const Later later[] = {
        {&groundProgram_, "ground", "#define FOG\n#define GROUND\n"},
        {&beaconProgram_, "beacon", "#define FOG\n#define BEACON\n"},
        {&plainNearProgram_, "mesh (fog-free)", ""},
        {&groundNearProgram_, "ground (fog-free)", "#define GROUND\n"},
    };
    // A failed build does not stop the loop. programFor() asks valid() before it hands out one of
    // these four, so a missing one costs looks, not the mesh.
    for (const Later& l : later)
        if (!l.program->build(l.label, shaders::kMeshVertex, shaders::kMeshFragment, l.defines))
            logWarning(concat(l.label, ": its meshes are drawn with a plainer shader"));
}

void WorldRenderer::drawSky(const RenderSettings& look, const Camera& camera, Stats& stats) {
    useSkyState();
    const SceneObject& o = camera.object();
    // The field of view is vertical and in degrees. At 60 degrees tanHalf is about 0.577, and on a
    // 16:9 screen the right vector gets a length of about 1.026, so forward plus or minus these
    // vectors points at the edges of the view.
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
    skyProgram_.use();
    skyProgram_.set("uViewForward", o.forward());
    skyProgram_.set("uViewRight", o.right() * (tanHalf * Screen::aspect()));
    skyProgram_.set("uViewUp", o.up() * tanHalf);
    skyProgram_.set("uTopColor", rgb(look.skyTopColor));
    skyProgram_.set("uHorizonColor", rgb(look.skyHorizonColor));
    skyProgram_.set("uToSun", toSun(look));
    skyProgram_.set("uSunColor", rgb(look.sunColor));
    glBindVertexArray(emptyVertexArray_);
    // The vertex array holds no attributes, so the three corners have to come from the vertex
    // shader itself; one still has to be bound, as a core profile refuses to draw without it.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// A named mesh comes straight from the library. A heightfield mesh belongs to one renderer, so it
// is looked up by the renderer's address, and the stored Liveness tells whether the entry is still
// that renderer's.
std::optional<std::uint32_t> WorldRenderer::meshFor(const MeshRenderer& r) {
    if (r.mesh != kHeightfieldMeshName) return meshes_.named(r.mesh);
    auto it = terrainUses_.find(&r);
    if (it != terrainUses_.end() && it->second.life->alive) {
        TerrainUse& use = it->second;
        // An entry without a mesh is an answer too: it returns null at once, so the grid is not
        // searched for and the warning not repeated in each frame. Otherwise touchTerrain() has to
        // confirm that the library still holds the mesh under this hash; if not, the entry is
        // rebuilt below.
        if (!use.mesh || meshes_.touchTerrain(*use.mesh, use.hash)) return use.mesh;
    }
    // First sight of this renderer, or its mesh was freed while it was out of sight.
    TerrainUse use;
    use.life = r.liveness();
    if (std::optional<TerrainGrid> grid = heightfieldGrid(r.object())) {
        use.hash = hashTerrainGrid(*grid);
        use.mesh = meshes_.terrain(*grid);
        // Dereferencing both results relies on the grid holding at least one height.
        const auto [low, high] = std::minmax_element(grid->heights.begin(), grid->heights.end());
        use.boundsMin = grid->origin + Vec3(0, *low, 0);
        // The box spans the gaps between samples, one fewer than the samples: 33 columns 2 units
        // apart reach 64 units from the origin. spacing.y runs along z.
        use.boundsMax = grid->origin + Vec3(static_cast<float>(grid->columns - 1) * grid->spacing.x, *high,
                                            static_cast<float>(grid->rows - 1) * grid->spacing.y);
        use.coarseError = coarseTerrainError(*grid);
        if (use.mesh) use.indices = std::make_unique<TerrainChunkIndices>(*grid);
    } else if (it == terrainUses_.end()) {
        logWarning(concat("\"", r.object().name(), "\" draws a heightfield but has no height field to draw"));
    }
    // Copied out first, as `use` is moved into the map on the next line.
    const std::optional<std::uint32_t> mesh = use.mesh;
    terrainUses_[&r] = std::move(use);
    return mesh;
}

// Depends on meshFor() having run for this renderer, as that call makes the entry. The pointer
// stays good until the entry is replaced or swept, since the object sits behind a unique_ptr and
// does not move when the map grows.
TerrainChunkIndices* WorldRenderer::chunkIndicesFor(const MeshRenderer& r) {
    if (r.mesh != kHeightfieldMeshName) return nullptr;
    auto it = terrainUses_.find(&r);
    return it == terrainUses_.end() ? nullptr : it->second.indices.get();
}

std::uint32_t WorldRenderer::detailFor(const MeshRenderer& r, std::uint32_t mesh, const Mat4& model, Vec3 eye,
                                       float pixelsPerUnit) const {
    const std::vector<DetailLevel>& levels = meshes_.detailLevels(mesh);
    if (levels.empty()) return mesh;
    // One factor stands for the whole matrix, so an unevenly stretched object is judged by its
    // largest axis.
    const float scale = largestScale(model);
    if (r.mesh != kHeightfieldMeshName) {
        const float radius = meshes_.get(mesh).boundingRadius() * scale;
        return chooseDetail(mesh, levels, pixelsAt(radius, distance(Vec3(model[3]), eye), pixelsPerUnit));
    }
    // A chunk's error is as large as it looks where the chunk comes nearest the eye.
    auto it = terrainUses_.find(&r);
    if (it == terrainUses_.end()) return mesh;
    const TerrainUse& use = it->second;
    // The eye is brought into the chunk's own space, where its box is axis-aligned and clamping
    // finds the nearest point. With a box from (0, 0, 0) to (64, 5, 64), a local eye at (80, 10,
    // 30) gives (64, 5, 30); an eye inside the box gives itself and a distance of 0.
    const Vec3 local(glm::inverse(model) * Vec4(eye, 1.f));
    const Vec3 nearest(model * Vec4(glm::clamp(local, use.boundsMin, use.boundsMax), 1.f));
    return chooseDetail(mesh, levels, pixelsAt(use.coarseError * scale, distance(nearest, eye), pixelsPerUnit));
}

void WorldRenderer::drawMeshes(const RenderSettings& look, const Mat4& viewProjection, Vec3 eye, float pixelsPerUnit,
                               Stats& stats) {
    // Kept for useMeshProgram(), which hands it to the shaders later in this call.
    pixelsPerUnit_ = pixelsPerUnit;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    const Vec2 fog = fogRange(look);
    // The last two arguments are the distance up to which no fog shows and the one past which
    // objects are culled. Without fog both are so large that distance decides nothing.
    list_.begin(viewProjection, eye, fog.x, fogOn(look) ? fog.y : std::numeric_limits<float>::max());
    for (MeshRenderer* r : engine->findObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        std::optional<std::uint32_t> id = meshFor(*r);
        if (!id) continue;
        const Mat4& model = r->object().localToWorldMatrix();
        // Culled by the full mesh's bounds, whatever level it is drawn with.
        const float radius = meshes_.get(*id).boundingRadius();
        const std::uint32_t drawn = detailFor(*r, *id, model, eye, pixelsPerUnit);
        // The chunk's index order refers to the triangles of the full mesh, so it is used only
        // when detailFor() kept that mesh; a simpler level is added whole.
        TerrainChunkIndices* chunk = drawn == *id ? chunkIndicesFor(*r) : nullptr;
        if (chunk) {
            // Must come before the two parts are read: it divides the triangles for this frame's
            // eye into those the fog does not reach and the rest, which may then be drawn with
            // different programs.
            chunk->update(model, eye, list_.fogFreeDistance());
            list_.addInParts(drawn, model, radius, r->color, r->secondaryColor, chunk->fogFreePart(), chunk->foggedPart());
        } else {
            list_.add(drawn, model, radius, r->color, r->secondaryColor);
        }
    }
    // Closes the list before its counts, instances and groups are read.
    list_.finish();
    stats.culled += list_.culledCount();
    stats.instances += list_.keptCount();
    if (list_.instances().empty()) return;

    // One upload serves all groups; each draws its own range, from g.first for g.count instances.
    streamToBuffer(GL_ARRAY_BUFFER, instanceBuffer_, list_.instances().data(), list_.instances().size() * sizeof(MeshInstance));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0 + kDetailUnit);
    // Still 0 during the first picture, which GL accepts as no texture; the plain program drawn
    // then does not need the pattern.
    glBindTexture(GL_TEXTURE_2D, detailTexture_);
    glActiveTexture(GL_TEXTURE0);
    ShaderProgram* program = nullptr;
    bool blending = false;
    for (const DrawGroup& g : list_.groups()) {
        // The see-through groups come last: blended over everything opaque, hiding nothing.
        if (g.translucent && !blending) {
            // Switched on once and left on until the loop ends, which works because no opaque
            // group follows a translucent one.
            glEnable(GL_BLEND);
            // Alpha has factors of its own so that an opaque target stays opaque: a source alpha
            // of 0.25 over 1 gives 0.25 + 0.75 = 1, where GL_SRC_ALPHA for both would give 0.0625
            // + 0.75 = 0.8125.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        const MeshSurface surface = meshes_.surface(g.mesh);
        ShaderProgram& wanted = programFor(surface.kind, g.fogFree);
        // The shared uniforms are sent only when the program changes, so neighbouring groups with
        // the same program pay for them once.
        if (program != &wanted) useMeshProgram(wanted, look, viewProjection, eye);
        program = &wanted;
        // Belongs to the mesh and not to the frame, so it is set for each beacon group even when
        // the program stays the same.
        if (surface.kind == MeshSurface::Kind::Beacon) wanted.set("uThinRadius", surface.thinRadius);
        // A mirrored placement turns the winding round: its front faces are clockwise.
        glFrontFace(g.mirrored ? GL_CW : GL_CCW);
        const GpuMesh& mesh = meshes_.get(g.mesh);
        mesh.drawInstances(instanceBuffer_, g.first, g.count, g.part);
        ++stats.drawCalls;
        // A part counts by its own indices, a whole mesh by all its triangles: a part of 300
        // indices drawn for 2 instances adds 200.
        stats.triangles += (g.part.buffer ? g.part.count / 3 : mesh.triangleCount()) * g.count;
    }
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    if (blending) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// Sends the same list to every variant, including those built without fog or ground, so a uniform
// added to the mesh shaders needs its value set here once.
void WorldRenderer::useMeshProgram(ShaderProgram& program, const RenderSettings& look, const Mat4& viewProjection,
                                   Vec3 eye) {
    program.use();
    program.set("uViewProjection", viewProjection);
    program.set("uToSun", toSun(look));
    program.set("uSunColor", rgb(look.sunColor));
    program.set("uAmbient", rgb(look.ambientColor));
    program.set("uCameraPosition", eye);
    // A sampler takes the number of the texture unit, not the texture's name.
    program.set("uDetail", kDetailUnit);
    program.set("uRockColor", kBareRock);
    program.set("uPixelsPerUnit", pixelsPerUnit_);
    program.set("uBeaconPixels", MeshSurface::kBeaconMinPixels);
    program.set("uFogColor", rgb(look.skyHorizonColor));
    program.set("uFogRange", fogRange(look));
}

void WorldRenderer::drawParticles(const RenderSettings& look, const Camera& camera, const Mat4& viewProjection,
                                  Stats& stats) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    // Keeps its storage, so a similar number of particles next frame needs no new allocation.
    particleData_.clear();
    for (ParticleEffect* effect : engine->findObjectsOfType<ParticleEffect>()) {
        if (!effect->isPlaying()) continue;
        // A burst fades out over its life.
        const Color c = effect->color;
        // Alpha falls in a straight line with age: 0.8 at three quarters of the life gives 0.2. At
        // the end it reaches 0 and the effect is skipped.
        const Vec4 color(c.r, c.g, c.b, c.a * (1.f - effect->normalizedAge()));
        if (color.w <= 0.f || effect->size <= 0.f) continue;
        for (const ParticleEffect::Particle& p : effect->particles()) {
            particleData_.emplace_back(p.position, effect->size);
            particleData_.push_back(color);
        }
    }
    if (particleData_.empty()) return;
    // Two Vec4 make one particle, so the size is halved for the instance count.
    const std::size_t count = particleData_.size() / 2;
    streamToBuffer(GL_ARRAY_BUFFER, particleBuffer_, particleData_.data(), particleData_.size() * sizeof(Vec4));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Particles are tested against the meshes' depth but write none, so a near one does not cut a
    // hole into those drawn after it. They blend in the order collected, without sorting.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    particleProgram_.use();
    particleProgram_.set("uViewProjection", viewProjection);
    particleProgram_.set("uCameraRight", camera.object().right());
    particleProgram_.set("uCameraUp", camera.object().up());
    particleProgram_.set("uCameraPosition", camera.object().position());
    particleProgram_.set("uFogColor", rgb(look.skyHorizonColor));
    particleProgram_.set("uFogRange", fogRange(look));
    glBindVertexArray(particleVertexArray_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.particles += count;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
