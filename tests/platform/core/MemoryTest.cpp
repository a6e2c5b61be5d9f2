#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/core/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using platform::Memory;

namespace {

// Keeps the allocations of the tests from being optimised away.
void* volatile sink;

void* allocate(std::size_t bytes) {
  void* block = std::malloc(bytes);
  std::memset(block, 1, bytes);
  sink = block;
  return block;
}

long residentBytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

}  // namespace

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)

TEST(Memory, ABlockOf128KiBGetsPagesOfItsOwnEvenAfterALargerOneWasFreed) {
  Memory::keepLargeBlocksApart();
  // Left to itself, the allocator raises its limit to the size of this block once it is freed.
  std::free(allocate(4 << 20));
  const std::size_t before = mallinfo2().hblkhd;
  void* block = allocate(128 * 1024);
  EXPECT_GE(mallinfo2().hblkhd - before, 128u * 1024);
  std::free(block);
  EXPECT_EQ(mallinfo2().hblkhd, before);
}

TEST(Memory, ReturnFreedGivesBackThePagesOfBlocksFreedInsideTheHeap) {
  std::vector<void*> blocks;
  for (int i = 0; i < 32 * 1024; ++i) blocks.push_back(allocate(1024));
  void* last = allocate(1024);  // holds the heap's top, so that freeing alone cannot shrink it
  for (void* block : blocks) std::free(block);
  const long held = residentBytes();
  Memory::returnFreed();
  EXPECT_LT(residentBytes(), held - 16 * 1024 * 1024);
  std::free(last);
}

#endif
