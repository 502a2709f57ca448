// The far heap's chunks, for tests and the benchmark: how the blocks of
// platform.h's far_malloc are laid out in memory.
//
// Blocks are carved from chunks of kFarHeapChunkBytes, each mapped on a
// boundary of its own size, so the chunk of a block is its address with the
// low bits cleared. A block is aligned as an object of its size needs: to
// the largest power of two that divides the size, up to 16
// (alignof(max_align_t)). Blocks larger than kFarHeapLargestCarvedBytes
// share chunks of their own, each block starting in the chunk's first
// kFarHeapChunkBytes; blocks larger than kFarHeapLargestSharedBytes get a
// mapping of their own, laid out like a chunk.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kFarHeapChunkBytes = size_t{2} << 20;
constexpr size_t kFarHeapLargestCarvedBytes = kFarHeapChunkBytes / 32;
constexpr size_t kFarHeapLargestSharedBytes = kFarHeapChunkBytes / 2;

// Chunks and own mappings that are mapped now, in use or kept for reuse.
size_t far_heap_mapped_chunks();
// The start of the chunk or own mapping that holds a block.
const void* far_heap_chunk_of(const void* block);
