#include "options.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "../rules/option_keys.h"
#include "extractor_state.h"

// The option fields in the order of kOptionKeys.
static char* Field(int index)
{
    ExtractorState& s = extractor;
    char* const fields[kOptionCount] = {
        s.defaultDir, s.promptDir, s.runBefore, s.run, s.extractAll, s.doneBox, s.title,
        s.caption, s.note, s.okText, s.cancelText, s.askOverwrite, s.silent, s.banner,
    };
    return fields[index];
}

void ApplyBuiltInOptions()
{
    for (int i = 0; i < kOptionCount; ++i)
        strcpy(Field(i), kOptionKeys[i].builtIn);
}

void ReadOptions(const char* path)
{
    for (int i = 0; i < kOptionCount; ++i) {
        const OptionKey& option = kOptionKeys[i];
        // A missing key gives the default; the reader may not take the field itself as default.
        char fallback[256];
        strcpy(fallback, option.defaultValue ? option.defaultValue : Field(i));
        GetPrivateProfileStringA("Options", option.key, fallback, Field(i), option.size, path);
    }
    remove(path);

    ExtractorState& s = extractor;
    if (SilentRuleApplies(s.silent)) {
        strcpy(s.askOverwrite, "0");
        strcpy(s.doneBox, "0");
    }
}
