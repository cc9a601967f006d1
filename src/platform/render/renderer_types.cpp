/*
 * Makes the mesh and settings components known to the registry by name, each field bound to its
 * member by pointer.
 */
#include "platform/render/render_types.h"

#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void registerRendererTypes(TypeRegistry& r) {
    r.type<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("secondaryColor", &MeshRenderer::secondaryColor);
    // Every colour, distance and direction declared in RenderSettings has a line here; a field
    // added there stays unknown to the registry until it gets one too.
    r.type<RenderSettings>("RenderSettings")
        .field("skyTopColor", &RenderSettings::skyTopColor)
        .field("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd)
        .field("sunDirection", &RenderSettings::sunDirection)
        .field("sunColor", &RenderSettings::sunColor)
        .field("ambientColor", &RenderSettings::ambientColor);
}

}  // namespace engine
