// How the process takes memory from the system and gives it back: a block
// backed before it is written, freed memory kept until exit, or large blocks
// given back as soon as they are freed.
#ifndef TURNEL_PLATFORM_MEMORY_H_
#define TURNEL_PLATFORM_MEMORY_H_

#include <cstddef>

// A hint for a block that is about to be written whole: the system may back
// its pages with memory now, in one call, rather than take a page fault as
// the writes reach each page. Changes no byte of the block; may do nothing.
void PrepareForWriting(void* block, size_t bytes);

// For a program that ends soon after its largest allocation: memory it frees
// stays with the process instead of going back to the system, which would
// cost as much again as the one sweep that takes everything at exit. Call
// once, before the first allocation.
void KeepFreedMemoryUntilExit();

// For a program that frees large arrays as it goes and must stay within a
// bound on its peak: every block past 128 KiB comes from the system on its
// own and goes back when freed, rather than staying in the heap once a
// larger one has been freed. Call once, before the first allocation.
void ReturnLargeBlocksWhenFreed();

#endif  // TURNEL_PLATFORM_MEMORY_H_
