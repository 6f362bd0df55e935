#pragma once

#include <unistd.h>

#include "engine/SaveSlots.h"

namespace testenv
{
/** Removes every save slot's file, and whatever a test put in a slot's place (a folder, a link), without following
    links. */
inline void clearSlotFiles()
{
    for (int slot = 0; slot < numSaveSlots; ++slot)
    {
        const auto file = slotFile (slot);
        if (file.isSymbolicLink() || ! file.isDirectory())
            ::unlink (file.getFullPathName().toRawUTF8());
        else
            file.deleteRecursively (false);
    }
}
}
