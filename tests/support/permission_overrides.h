#pragma once
// Tests of folders and files that refuse access run as root here, and chmod alone stops nobody
// who is root: a child process gives up the capabilities that override file permissions first.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

// Drops this process's overrides of file permissions; false when that is not possible. For
// child processes only: the process never gets them back.
inline bool dropPermissionOverrides() {
    if (geteuid() != 0) return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace testing_support
