// The installed platform hooks.
#include "hooks.h"

namespace {
ZipHooks installed = {};
}

void SetZipHooks(const ZipHooks& hooks)
{
    installed = hooks;
}

const ZipHooks& GetZipHooks()
{
    return installed;
}

void SetZipPieceThreads(unsigned threads)
{
    // Call this after SetZipHooks, which overwrites the whole struct, pieceThreads included.
    installed.pieceThreads = threads;
}
