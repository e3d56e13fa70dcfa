// zip_bench_open ARCHIVE [RUNS]: opens and indexes the archive through the ZIP kit RUNS times
// (default 5) and prints the median in seconds and the number of entries.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "posix_hooks.h"
#include "zip_reader.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: zip_bench_open ARCHIVE [RUNS]\n");
        return 2;
    }
    int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    InstallPosixZipHooks();
    std::vector<double> times;
    uint64_t count = 0;
    try {
        for (int i = 0; i < runs; ++i) {
            auto start = std::chrono::steady_clock::now();
            ZipReader reader;
            reader.Open(argv[1]);
            count = reader.GetCount();
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    } catch (const ZipError& error) {
        std::fprintf(stderr, "zip_bench_open: %s (%d)\n", error.Description().c_str(), error.Code());
        return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf("%.4f %llu\n", times[times.size() / 2], static_cast<unsigned long long>(count));
    return 0;
}
