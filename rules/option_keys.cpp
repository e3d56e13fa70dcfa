#include "option_keys.h"

#include "entry_names.h"

OptionSlot FindOptionKey(const char* key)
{
    int slot = 0;
    while (slot < kOptionCount && !EqualIgnoringCase(kOptionKeys[slot].key, key))
        ++slot;
    return static_cast<OptionSlot>(slot);
}
