#pragma once
// Told after a store committed a change to its file. Natively the file on disk is the save and
// nothing needs telling; in the browser the data folder lives in memory and the page copies it
// into the browser's own storage, which it must do after every change that reached the file: a
// copy on a timer alone loses the last game when the tab closes (page_storage_sync.h).
//
// The stores call announceCommit() after each commit that wrote something (a write of the value
// already held commits nothing, so it announces nothing); the application installs the listener
// it wants (Installed<CommitListener>), and with none installed the announcement does nothing.
// Frame-loop thread, or under the store's own lock.
#include <filesystem>

namespace engine {

class CommitListener {
public:
    virtual ~CommitListener() = default;
    virtual void committed(const std::filesystem::path& file) = 0;
};

void announceCommit(const std::filesystem::path& file);

}  // namespace engine
