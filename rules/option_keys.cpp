#include "option_keys.h"

#include <string.h>

const OptionKey kOptionKeys[kOptionCount] = {
    {"DefaultDir", nullptr, 255, ""},
    {"PromptDir", nullptr, 255, ""},
    {"RunBefore", nullptr, 255, ""},
    {"Run", nullptr, 255, ""},
    {"ExtractAll", "1", 5, ""},
    {"DoneBox", "0", 5, ""},
    {"Title", "", 100, "ZIP self-extractor"},
    {"Caption", "Choose destination folder", 100, "Choose destination folder"},
    {"Note", "", 400, ""},
    {"OK", "OK", 10, ""},
    {"Cancel", "Cancel", 10, ""},
    {"AskOverwrite", "0", 10, "0"},
    {"Silent", "0", 10, "0"},
    {"Banner", "", 255, ""},
};

int FindOptionKey(const char* key)
{
    for (int i = 0; i < kOptionCount; ++i)
        if (strcmp(kOptionKeys[i].key, key) == 0)
            return i;
    return -1;
}
