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
};

}  // namespace platform
