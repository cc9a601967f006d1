/*
 * Holds the GLSL text as raw strings, with one platform switch that picks the context version and
 * the matching header. ShaderProgram::build() joins header, defines and body, so the bodies carry
 * no version line and choose their variants by #ifdef. Names are the contract here: each vertex
 * shader's outputs must match its fragment shader's inputs, and uniforms are found from C++ by
 * their spelling, so a rename on one side alone fails only at run time. The attribute locations
 * likewise have to agree with the vertex arrays that feed them.
 */
#include "platform/render/shader_sources.h"

namespace engine {

#if defined(__ANDROID__) || defined(__EMSCRIPTEN__) || defined(SKYRIG_GLES)
GlContextVersion glContextVersion() { return {3, 0, true}; }
// ES gives fragment shaders no default float precision, so without the second line they would not
// compile; the third raises sampler2D from its lowp default. The closing line break matters as
// well: the defines that follow are preprocessor lines and must start on a line of their own.
const char* shaderVersionHeader() { return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"; }
#else
// The version pair and the header below go together: a 3.3 context is what accepts GLSL 3.30, so
// raising one means raising the other.
GlContextVersion glContextVersion() { return {3, 3, false}; }
const char* shaderVersionHeader() { return "#version 330 core\n"; }
#endif

namespace shaders {

// Attributes 0-3 and 10 come from the mesh, 4-9 from the instance buffer (one per object).
// GROUND passes the tint and the openness on apart from the vertex colour; BEACON grows a
// beacon's thin parts along their normals where they would look thinner than uBeaconPixels.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aShade;
layout(location = 3) in float aSlot;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iSecondary;
layout(location = 10) in float aOpenness;
uniform mat4 uViewProjection;
#ifdef BEACON
uniform vec3 uCameraPosition;
uniform float uPixelsPerUnit;  // at a distance of one unit
uniform float uThinRadius;     // mesh units from the line the thin parts are drawn round
uniform float uBeaconPixels;   // the least half-thickness on screen
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out float vAlpha;
#ifdef GROUND
out vec3 vTint;
out float vOpenness;
out float vBroad;

// A lattice value 0..1 from products of small fractions (no sine, whose precision far from 0
// differs between GPUs); the lattice repeats every 289 cells.
float lattice(vec2 cell) {
    vec3 q = fract(vec3(mod(cell, 289.0).xyx) * vec3(0.1031, 0.1030, 0.0973));
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
// Value noise over the plane, 0..1, features about a unit across. Taken per vertex at 1/150
// of the world's units, it makes blotches some 150 units across that differ between copies of
// one chunk.
float broadNoise(vec2 p) {
    vec2 cell = floor(p), f = p - cell;
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(lattice(cell), lattice(cell + vec2(1.0, 0.0)), f.x),
               mix(lattice(cell + vec2(0.0, 1.0)), lattice(cell + vec2(1.0, 1.0)), f.x), f.y);
}
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    // A placement is rotation times scale, so the inverse transpose that carries normals is
    // the same matrix with each axis divided by its squared length.
    vec3 axisLength2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                            dot(model[2].xyz, model[2].xyz));
    vec3 position = aPosition;
#ifdef BEACON
    vec3 core = (model * vec4(aPosition - aNormal * uThinRadius, 1.0)).xyz;
    float scale = sqrt(max(axisLength2.x, max(axisLength2.y, axisLength2.z)));
    float unitsPerPixel = distance(core, uCameraPosition) / uPixelsPerUnit;
    position += aNormal * max(uBeaconPixels * unitsPerPixel / max(scale, 1e-6) - uThinRadius, 0.0);
#endif
    vec4 world = model * vec4(position, 1.0);
    vNormal = mat3(model) * (aNormal / max(axisLength2, vec3(1e-8)));
#ifdef GROUND
    vColor = aShade;
    vTint = iColor.rgb;
    vOpenness = aOpenness;
    vBroad = broadNoise(world.xz * (1.0 / 150.0)) - 0.5;
#else
    vec3 tint = aSlot < 0.5 ? iColor.rgb : (aSlot < 1.5 ? iSecondary.rgb : vec3(1.0));
    vColor = aShade * tint;
#endif
    // A see-through object (a ghost) has its colour's alpha below one; it is drawn last, blended.
    vAlpha = iColor.a;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Every mesh's fragment shader, in its variants: GROUND, BEACON or neither (plain), and FOG
// (left out for draws wholly nearer than the fog's start, where it would add nothing).
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in float vAlpha;
#ifdef GROUND
in vec3 vTint;
in float vOpenness;
in float vBroad;
uniform sampler2D uDetail;
uniform vec3 uRockColor;
#endif
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
#ifdef FOG
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#endif
out vec4 fragColor;

// The sky's light comes from above and the ground's bounce is dimmer, so a face's shade tells
// which way it turns even out of the sun. Where little of the sky is seen (the foot of a wall,
// a gorge's floor) both it and the sun's light are less.
vec3 lit(vec3 base, vec3 n, float openness) {
    float sun = max(dot(n, uToSun), 0.0);
    vec3 sky = uAmbient * (0.8 + 0.2 * n.y) * mix(0.6, 1.0, openness);
    return base * (sky + uSunColor * sun * mix(0.6, 1.0, openness));
}

#ifdef GROUND
// The detail pattern (fine grain, patches, blotches in r, g, b; 0.5 on average), one read a
// pixel: laid from above on gentle faces, from the side on steep ones (from x or z, whichever
// the face turns to most), where it runs three times as far down as across, in streaks as
// weather leaves on rock. The projections part where the cover gives way to rock, whose
// ragged edge hides the join; a join's pixels read a blur of the pattern, its average. One
// tile covers 24 units, so that the grain is fine close by.
vec4 detail(vec3 n) {
    vec3 p = vWorld * (1.0 / 24.0);
    vec2 side = vec2(abs(n.x) > abs(n.z) ? p.z : p.x, p.y * (1.0 / 3.0));
    return texture(uDetail, n.y > 0.74 ? p.xz : side);
}

vec3 ground(vec3 n) {
    vec4 d = detail(n) - 0.5;
    // The tint is the chunk's rock colour, kept from garishness; the cover takes a little of it.
    vec3 tint = mix(vec3(dot(vTint, vec3(0.3, 0.5, 0.2))), vTint, 0.45);
    // Layers in the rock, their lines bent by the patches: bands across the walls that show
    // their height and shape; they fade out where a pixel spans too much of a band to show it
    // (else far walls shimmer in moire).
    float layers = 0.2 * sin(vWorld.y * 0.17 + d.b * 4.0 + vBroad * 6.0) * clamp(1.5 - 0.17 * fwidth(vWorld.y), 0.0, 1.0);
    vec3 rock = uRockColor * tint * (1.0 + layers + 0.3 * d.g + 0.15 * d.b + 0.3 * d.r + 0.5 * vBroad);
    vec3 cover = vColor * mix(vec3(1.0), tint, 0.2) * (1.0 + 0.3 * d.g + 0.35 * d.r + 0.3 * vBroad);
    // Faces steeper than about 35 degrees are bare; the edge wanders with the patches.
    float bare = smoothstep(0.2, 0.32, 1.0 - n.y + 0.3 * d.g);
    return mix(cover, rock, bare);
}
#endif

#ifdef FOG
// The haze gathers from the fog's start and is whole at its end, where drawing stops. It
// thickens fast at first, so that distance shows well before the horizon; beacons stay
// clearer than what lies behind them.
float haze() {
    float t = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
#ifdef BEACON
    return t * t;
#else
    return t * (2.0 - t);
#endif
}
#endif

void main() {
    vec3 n = normalize(vNormal);
#if defined(GROUND)
    vec3 c = lit(ground(n), n, vOpenness);
#elif defined(BEACON)
    // Half its own light, so that its shaded side stays its colour; a rim lit white-ish all
    // round, which parts it from a background of the same colour.
    float rim = 1.0 - abs(dot(n, normalize(uCameraPosition - vWorld)));
    vec3 c = mix(vColor, lit(vColor, n, 1.0), 0.5) + mix(vColor, vec3(1.0), 0.7) * (0.8 * rim * rim);
#else
    vec3 c = lit(vColor, n, 1.0);
#endif
#ifdef FOG
    c = mix(c, uFogColor, haze());
#endif
#ifdef GROUND
    fragColor = vec4(c, 1.0);
#else
    fragColor = vec4(c, vAlpha);
#endif
}
)";

// The view direction through each corner, from the camera's axes scaled to the edges of the
// view; it is linear across the screen, so the interpolated one is exact once normalised.
const char* const kSkyVertex = R"(
uniform vec3 uViewForward;
uniform vec3 uViewRight;
uniform vec3 uViewUp;
out vec3 vDirection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vDirection = uViewForward + uViewRight * p.x + uViewUp * p.y;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The corners come from gl_VertexID alone: 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a
// triangle that contains the whole -1..1 square, with the overhang clipped away. Their vUv values
// are (0, 0), (2, 0) and (0, 2), so the visible part runs over exactly 0..1: the top right of the
// screen, p = (1, 1), reads the picture at (1, 1). A draw must start at vertex 0 and have three
// vertices.
const char* const kStretchVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Alpha is written as 1 because see-through draws may have left other values in the picture's
// alpha channel; only its colour is meant for the window.
const char* const kStretchFragment = R"(
uniform sampler2D uPicture;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";

// The gradient is whole at dir.y = 0.6 and half-way at 0.3. The direction is normalised per pixel
// because interpolation does not keep its length. The sun's glow relies on uToSun having unit
// length: ten degrees away from it the cosine is about 0.985, and its 48th power about 0.48, so
// the glow is down to roughly half its peak. The max() keeps a negative base out of pow(), where
// the result is undefined.
const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTopColor;
uniform vec3 uHorizonColor;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDirection);
    // Below the horizon the sky is the fog's colour, so fogged ground meets it seamlessly.
    vec3 sky = mix(uHorizonColor, uTopColor, smoothstep(0.0, 0.6, dir.y));
    sky += uSunColor * (0.35 * pow(max(dot(dir, uToSun), 0.0), 48.0));
    fragColor = vec4(sky, 1.0);
}
)";

// Each sprite is four vertices with no corner data: the low bit of gl_VertexID gives x and the
// next bit y, so 0..3 become (-1, -1), (1, -1), (-1, 1) and (1, 1), the order of a triangle strip.
// Both attributes therefore have to advance per instance, not per vertex. iCentreSize.w is the
// full side: with a size of 4, corner (1, 1) lies 2 units along the camera's right and 2 along its
// up, given unit axes.
const char* const kParticleVertex = R"(
layout(location = 0) in vec4 iCentreSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec3 world = iCentreSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * (0.5 * iCentreSize.w);
    vCorner = corner;
    vColor = iColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// vCorner's length makes the square round: full strength up to 0.6, half at 0.8, and nothing from
// 1.0 on, where the discard also keeps the corners out of the depth buffer. The haze follows the
// plain mesh curve and should change with it, so that particles fade like the objects beside them:
// with a range of 100 to 300, a distance of 200 gives t = 0.5 and 0.75 of the fog's colour. The
// 0.001 floor avoids dividing by zero when the range is empty.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    float t = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, t * (2.0 - t)), vColor.a * edge);
}
)";

// Pixels become clip space with y upwards and no flip: on a 1280 x 720 screen (0, 0) goes to (-1,
// -1), (640, 360) to the centre and (1280, 720) to (1, 1). uScreenSize must be in the same units
// as aPosition and not zero. Depth is the same for every quad, so it cannot sort overlapping ones;
// the draw order has to.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texel and the vertex colour are multiplied channel by channel, alpha included: 0.5 in both
// gives 0.25. A white opaque texel leaves the vertex colour as it is, which lets flat and textured
// quads share this shader. The colour is not multiplied by alpha here, so that is left to the
// blend function.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace shaders

}  // namespace engine
