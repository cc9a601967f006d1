# The linker: lld when the compiler can drive it (Debian's package lld, scripts/install-deps.sh),
# else the toolchain's default. Some twenty test and benchmark executables each link the whole
# engine and game, and lld links them in a fraction of the time of GNU ld.
# -DSKYRIG_LINKER=default keeps the toolchain's own; any other name is passed as -fuse-ld=<name>.
set(SKYRIG_LINKER "lld" CACHE STRING "Linker for -fuse-ld= (lld, mold, gold, default)")
if(NOT SKYRIG_LINKER STREQUAL "default")
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=${SKYRIG_LINKER}" SKYRIG_LINKER_WORKS_${SKYRIG_LINKER})
  if(SKYRIG_LINKER_WORKS_${SKYRIG_LINKER})
    add_link_options(-fuse-ld=${SKYRIG_LINKER})
  else()
    message(STATUS "Linker ${SKYRIG_LINKER} not found: the toolchain's default links")
  endif()
endif()
