/*
 * Uploads a mesh into buffers of its own and draws runs of instances of it. The constructor
 * records the per-vertex layout in a vertex array and switches the instance attributes on, but
 * gives them no buffer. drawInstances() points them into the shared instance buffer at each draw,
 * so the vertex array is not ready to draw before that.
 */
#include "platform/render/gpu_mesh.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

#include "platform/render/draw_list.h"
#include "platform/render/gl_buffers.h"

namespace engine {

namespace {

// Shader attribute locations (shader_sources.cpp): 0-3 and 10 per vertex, 4-9 per instance.
constexpr GLuint kFirstInstanceAttribute = 4;
// Four matrix columns and two colours, since one attribute holds at most four floats.
constexpr GLuint kInstanceAttributeCount = 6;
constexpr GLuint kOpennessAttribute = 10;
}  // namespace

GpuMesh::GpuMesh(const MeshData& mesh) : indexCount_(mesh.indices.size()), radius_(mesh.boundingRadius()) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is part of the vertex array's state, so the array must be bound
    // first. The GL_ARRAY_BUFFER binding is not: each glVertexAttribPointer call below captures
    // the buffer bound at that moment.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(MeshVertex, shade)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(MeshVertex, slot)));
    glEnableVertexAttribArray(kOpennessAttribute);
    glVertexAttribPointer(kOpennessAttribute, 1, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(MeshVertex, openness)));
    for (GLuint i = 0; i < kInstanceAttributeCount; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
    // Unbinding keeps a later element buffer bind from landing in this mesh's array.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::drawInstances(unsigned instanceBuffer, std::size_t firstInstance, std::size_t count,
                            const IndexRange& part) const {
    const std::size_t indexCount = part.buffer ? part.count : indexCount_;
    if (count == 0 || indexCount == 0) return;
    glBindVertexArray(vertexArray_);
    // The vertex array keeps the index buffer last bound to it: the mesh's own unless a part
    // names another.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.buffer ? part.buffer : indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // OpenGL ES 3.0 has no base instance, so the attributes are pointed at this group's part.
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    const GLsizei stride = sizeof(MeshInstance);
    // A MeshInstance is 96 bytes, so for firstInstance 3 the base is 288 and matrix column 2
    // starts at 288 + 32 = 320.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kFirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                              bufferOffset(base + offsetof(MeshInstance, model) + column * sizeof(Vec4)));
    glVertexAttribPointer(kFirstInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride,
                          bufferOffset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(kFirstInstanceAttribute + 5, 4, GL_FLOAT, GL_FALSE, stride,
                          bufferOffset(base + offsetof(MeshInstance, secondaryColor)));
    const std::size_t firstIndex = part.buffer ? part.first : 0;
    // The offset is in bytes: first 300 means byte 1200. The vertex array stays bound on return,
    // so an element buffer bound before another array is would replace this one's; the bind above
    // sets it again at the next draw.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                            bufferOffset(firstIndex * sizeof(std::uint32_t)), static_cast<GLsizei>(count));
}

}  // namespace engine
