/*
 * Loads Mesa's software driver with RTLD_NODELETE, so a later dlclose leaves it mapped.
 */
#include "support/system_libraries.h"

#include <dlfcn.h>

namespace testing_support {

bool pinSoftwareGlDriver() {
    return dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE) != nullptr;
}

}  // namespace testing_support
