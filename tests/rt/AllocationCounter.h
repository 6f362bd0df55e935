#pragma once

#include <atomic>
#include <cstddef>

namespace rt
{
/** Counts the global operator new calls of the calling thread while a scope is armed (this binary replaces
    operator new). */
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter() noexcept;
    std::size_t count() const noexcept;

private:
    std::size_t start;
};
}
