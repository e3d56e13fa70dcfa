// A progress bar on stderr, drawn only when stderr is a terminal.
#pragma once

#include <cstdint>
#include <string>

class ProgressBar {
public:
    explicit ProgressBar(std::string label);
    ~ProgressBar();  // erases the bar
    // fraction in 0..1; redrawn only when the shown percentage changes.
    void Show(double fraction);

private:
    std::string label_;
    bool enabled_;
    int shown_ = -1;
};
