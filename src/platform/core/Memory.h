#pragma once

namespace platform {

// The process's heap. Pictures and sounds of an activity are large blocks: once an activity is
// gone, the allocator keeps their pages as free memory of its own unless it is told to hand them
// back, and the application's resident size would grow with every activity played.
class Memory {
 public:
  // Gives the pages of freed memory back to the system. Costs a walk over the heap: call it when
  // much has just been released, not every frame.
  static void returnFreed();

  // Blocks of 128 KiB and more (pictures, sounds, page canvases) get pages of their own, which go
  // back to the system the moment the block is freed. Left to itself the allocator raises this
  // limit after the first large block is freed and serves the next ones from its heap, where they
  // leave holes. Done once, before main.
  static void keepLargeBlocksApart();
};

}  // namespace platform
