#include "platform/core/Memory.h"

#include <cstdlib>  // names the C library (__GLIBC__) before it is asked after

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void Memory::returnFreed() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void Memory::keepLargeBlocksApart() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

namespace {

// Runs before the program's other initialisers, so that even the fonts' and the window's first
// blocks are placed this way.
__attribute__((constructor(101))) void keepLargeBlocksApartFromTheStart() {
  Memory::keepLargeBlocksApart();
}

}  // namespace

}  // namespace platform
