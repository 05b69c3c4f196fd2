#pragma once

// Counts the heap allocations of the whole process (every thread, Qt's
// containers included, which allocate with malloc rather than operator new).
// Link AllocationCounter.cpp into the benchmark that reports them: it puts
// itself in front of glibc's allocation functions.

#include <cstdint>

namespace BenchSupport {

// Allocations made so far: malloc, calloc, realloc and the aligned forms
// (operator new comes through malloc).
std::uint64_t allocationCount();

} // namespace BenchSupport
