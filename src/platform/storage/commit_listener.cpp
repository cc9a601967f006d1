#include "platform/storage/commit_listener.h"

#include "platform/core/locator.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page (web/index.html) defines Module.skyrigSaved; a page without it (node) keeps the
// folder in memory only.
EM_JS(void, skyrig_page_saved, (), {
    if (Module["skyrigSaved"]) Module["skyrigSaved"]();
});
#endif

namespace engine {

void PageStorageSync::committed(const std::filesystem::path&) {
#ifdef __EMSCRIPTEN__
    skyrig_page_saved();
#endif
}

void announceCommit(const std::filesystem::path& file) {
    if (CommitListener* listener = Locator<CommitListener>::current()) listener->committed(file);
}

}  // namespace engine
