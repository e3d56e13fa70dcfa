#include "progress.h"

#include <stdio.h>
#include <unistd.h>

ProgressBar::ProgressBar(std::string label) : label_(std::move(label)), enabled_(isatty(2)) {}

ProgressBar::~ProgressBar()
{
    if (enabled_ && shown_ >= 0)
        fprintf(stderr, "\r\033[K");
}

void ProgressBar::Show(double fraction)
{
    int percent = fraction <= 0 ? 0 : fraction >= 1 ? 100 : int(fraction * 100);
    if (!enabled_ || percent == shown_)
        return;
    shown_ = percent;
    const int width = 40;
    std::string bar(size_t(percent * width / 100), '#');
    bar.resize(width, '.');
    fprintf(stderr, "\r%s [%s] %3d%%", label_.c_str(), bar.c_str(), percent);
    fflush(stderr);
}
