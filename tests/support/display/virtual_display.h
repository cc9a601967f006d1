#pragma once
// An X server of its own (Xvfb) for window tests, benchmarks and screenshots on machines with
// no screen: started on a display number the server picks itself (-displayfd), so parallel
// runs never collide, and stopped with the object. While it is alive DISPLAY names it, Mesa
// renders in software (llvmpipe), as LIBGL_ALWAYS_SOFTWARE asks, and D-Bus is told there is no
// session bus; all three are put back after.
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace testing_support {

class VirtualDisplay {
public:
    // Starts `Xvfb -screen 0 WIDTHxHEIGHTx24`. Null when it cannot start; `why` then says why.
    static std::unique_ptr<VirtualDisplay> start(std::string* why = nullptr, int width = 1280, int height = 720);

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    const std::string& name() const { return name_; }  // ":N"

private:
    VirtualDisplay(pid_t pid, std::string name);
    void restoreEnvironment();

    pid_t pid_ = -1;
    std::string name_;
    std::optional<std::string> oldDisplay_;
    std::optional<std::string> oldSoftware_;
    std::optional<std::string> oldSessionBus_;
};

}  // namespace testing_support
