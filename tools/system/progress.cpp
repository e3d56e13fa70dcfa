#include "progress.h"

#include <stdio.h>

#include "system.h"

namespace {
const int kBarWidth = 40;
}

ProgressBar::ProgressBar(std::string label) : label_(std::move(label)), enabled_(IsTerminal(stderr)) {}

ProgressBar::~ProgressBar()
{
    // Blanks rather than an erase sequence, which not every Windows console reads.
    if (enabled_ && shown_ >= 0)
        fprintf(stderr, "\r%*s\r", int(label_.size()) + kBarWidth + 8, "");
}

void ProgressBar::Show(double fraction)
{
    int percent = fraction <= 0 ? 0 : fraction >= 1 ? 100 : int(fraction * 100);
    if (!enabled_ || percent == shown_)
        return;
    shown_ = percent;
    std::string bar(size_t(percent * kBarWidth / 100), '#');
    bar.resize(kBarWidth, '.');
    fprintf(stderr, "\r%s [%s] %3d%%", label_.c_str(), bar.c_str(), percent);
    fflush(stderr);
}
