// How the program's heap is set up before the first window.
#pragma once

#include <cstddef>

// The main window and its pages make a few hundred pictures (backgrounds, composed controls,
// the response graph) in the first tens of milliseconds. Left to the allocator's defaults,
// every picture above 128 KB is a fresh mapping of its own, freed pictures go back to the
// kernel and the next one is faulted in again page by page. This keeps all of them on the
// heap, keeps freed memory for the next picture and reserves the heap in one piece that the
// kernel may back with huge pages, so that the first window costs a few faults instead of
// thousands. Call it first thing in main(), before any window exists. Returns the size of
// the reserve it marked for huge pages (0 when the kernel refused or there was none).
std::size_t PrepareProgramHeap();
