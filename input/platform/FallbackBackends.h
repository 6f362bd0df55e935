#pragma once

#include <memory>

#include "input/FallbackReaders.h"

namespace qsPlatform
{
/** The platform's XInput and DirectInput; on Linux neither exists and both answer "no device". */
std::unique_ptr<XInputBackend> makeXInputBackend();
std::unique_ptr<DirectInputBackend> makeDirectInputBackend();
}
