#include <cstdlib>
#include <new>

#include "rt/AllocationCounter.h"
#include "support/TestEnvironment.h"

namespace
{
// Per thread: what matters is the thread that runs the audio work. Threads that the processor starts for itself
// (the rumble analyser, read-ahead) may allocate while they start, and must not count against it.
thread_local std::size_t allocations = 0;
thread_local int armed = 0;

void* allocate (std::size_t size)
{
    if (armed > 0)
        ++allocations;
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

namespace rt
{
AllocationCounter::AllocationCounter() noexcept : start (allocations)
{
    ++armed;
}

AllocationCounter::~AllocationCounter() noexcept
{
    --armed;
}

std::size_t AllocationCounter::count() const noexcept
{
    return allocations - start;
}
}

int main (int argc, char** argv)
{
    return testenv::runAllTests (argc, argv);
}
