#pragma once
// The browser page's copy of the data folder. Natively a listener that does nothing (the files on
// disk are the save); in the browser build (page_storage_sync_web.cpp) each commit calls the page
// (Module.skyrigSaved, web/storage.js), which writes the folder back to the browser's storage,
// folding calls that come while a write-back runs into one more.
#include "platform/storage/commit_listener.h"

namespace engine {

class PageStorageSync final : public CommitListener {
public:
    void committed(const std::filesystem::path& file) override;
};

}  // namespace engine
