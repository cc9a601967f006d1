#pragma once
// The renderer's two ways of filling GL buffers: once, for meshes, and anew every frame, for
// instances, particles and the UI. The GL enums are passed as plain unsigned numbers so that
// this header names no GL type.
#include <cstddef>

namespace engine {

// A byte offset into the bound buffer, in the pointer form GL's offset arguments take.
const void* bufferOffset(std::size_t bytes);

// Binds `buffer` to `target` (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER) and gives it this
// frame's data in a fresh store, so the driver need not wait for last frame's draws to finish
// with the old one.
void streamToBuffer(unsigned target, unsigned buffer, const void* data, std::size_t bytes);

}  // namespace engine
