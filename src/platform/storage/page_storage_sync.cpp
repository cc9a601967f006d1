/*
 * The path is ignored and the committed file left alone.
 */
#include "platform/storage/page_storage_sync.h"

namespace engine {

void PageStorageSync::committed(const std::filesystem::path&) {}

}  // namespace engine
