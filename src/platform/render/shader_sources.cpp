#include "platform/render/shader_sources.h"

namespace engine {

#if defined(__ANDROID__) || defined(__EMSCRIPTEN__) || defined(SKYRIG_GLES)
GlContextVersion glContextVersion() { return {3, 0, true}; }
const char* shaderVersionHeader() { return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"; }
#else
GlContextVersion glContextVersion() { return {3, 3, false}; }
const char* shaderVersionHeader() { return "#version 330 core\n"; }
#endif

namespace shaders {

// Attributes 0-3 come from the mesh, 4-9 from the instance buffer (one per object).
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
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // A placement is rotation times scale, so the inverse transpose that carries normals is
    // the same matrix with each axis divided by its squared length.
    vec3 axisLength2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                            dot(model[2].xyz, model[2].xyz));
    vNormal = mat3(model) * (aNormal / max(axisLength2, vec3(1e-8)));
    vec3 tint = aSlot < 0.5 ? iColor.rgb : (aSlot < 1.5 ? iSecondary.rgb : vec3(1.0));
    vColor = aShade * tint;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// The lighting both mesh fragment shaders share: the sun on the interpolated normal, and the
// ambient light, on the vertex colour.
const char* const kMeshLighting = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
vec3 litColor() {
    vec3 n = normalize(vNormal);
    return vColor * (uAmbient + uSunColor * max(dot(n, uToSun), 0.0));
}
)";

const char* const kMeshFragment = R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(litColor(), uFogColor, fog), 1.0);
}
)";

// For draws that lie wholly nearer than the fog's start, where the fog is 0 and leaves the lit
// colour as it is: the same picture without the per-pixel distance.
const char* const kMeshFragmentFogFree = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(litColor(), 1.0);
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
    float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a * edge);
}
)";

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
