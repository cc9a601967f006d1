#include "platform/storage/page_storage_sync.h"

#include <emscripten.h>

// The page defines Module.skyrigSaved (web/storage.js); without it (under node) the folder stays
// in memory only.
EM_JS(void, skyrig_page_saved, (), {
    if (Module["skyrigSaved"]) Module["skyrigSaved"]();
});

namespace engine {

void PageStorageSync::committed(const std::filesystem::path&) { skyrig_page_saved(); }

}  // namespace engine
