/*
 * Passes the path to whichever listener is installed at the moment of the call.
 */
#include "platform/storage/commit_listener.h"

#include "platform/core/locator.h"

namespace engine {

void announceCommit(const std::filesystem::path& file) {
    if (CommitListener* listener = Locator<CommitListener>::current()) listener->committed(file);
}

}  // namespace engine
