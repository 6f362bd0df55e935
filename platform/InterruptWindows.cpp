#include "platform/Interrupt.h"

// Windows: Ctrl+C and the console's close come with the Windows platform layer; until then nothing is watched.
namespace qsPlatform
{
void watchInterrupts() {}

bool takeInterrupt() noexcept
{
    return false;
}
}
