#include <cstdlib>
#include <new>

#include "rt/AllocationCounter.h"
#include "support/TestEnvironment.h"

namespace
{
std::atomic<std::size_t> allocations { 0 };
std::atomic<int> armed { 0 };

void* allocate (std::size_t size)
{
    if (armed.load (std::memory_order_relaxed) > 0)
        allocations.fetch_add (1, std::memory_order_relaxed);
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
AllocationCounter::AllocationCounter() noexcept : start (allocations.load())
{
    armed.fetch_add (1);
}

AllocationCounter::~AllocationCounter() noexcept
{
    armed.fetch_sub (1);
}

std::size_t AllocationCounter::count() const noexcept
{
    return allocations.load() - start;
}
}

int main (int argc, char** argv)
{
    return testenv::runAllTests (argc, argv);
}
