// grevan_load_times: the load and the walk timed one call at a time, for
// side-by-side runs of different builds of the loader (side_by_side.sh
// builds this file against each tree it is given). It uses only what every
// build of Grevan's core has: LoadGraph on the gm1000.08 of the working
// folder, GreedyWalk and the record's two matrices.
//
//   grevan_load_times load N          N loads, one time per line
//   grevan_load_times walk N          one load, then N walks on it
//   grevan_load_times blanks FILE SIZE
//                                     writes SIZE bytes of blanks of every kind
//   grevan_load_times mixed FILE SIZE writes SIZE bytes of short triples, each
//                                     run of them followed by a longer run of
//                                     blanks of every kind
//
// Times are in milliseconds, from a monotonic clock.
#include "Graf.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Loads the working folder's graph file; false, with the error printed, when the load raises.
bool TimedLoad(TGraph& graph, double& ms)
{
    const auto start = std::chrono::steady_clock::now();
    try {
        LoadGraph(graph);
    } catch (const GraphError& error) {
        std::fprintf(stderr, "the load raised: %s\n", error.what());
        return false;
    }
    ms = MillisecondsSince(start);
    return true;
}

// splitmix64, so that every build is timed on the same bytes.
struct Random {
    std::uint64_t state = 2026;
    unsigned Below(unsigned bound)
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return static_cast<unsigned>(((z ^ (z >> 31)) >> 32) * bound >> 32);
    }
};

// Blanks of every kind but the carriage return, which would end the list
// right after a number; among other blanks it is one too.
void AddBlanks(std::string& text, std::size_t count, Random& random)
{
    const char blanks[] = {' ', ' ', ' ', '\t', '\n', '\r', '\0', '\v', '\f'};
    text += ' ';
    for (std::size_t i = 1; i < count; ++i)
        text += blanks[random.Below(sizeof blanks)];
}

bool WriteFile(const char* path, std::size_t size, bool withTriples)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    Random random;
    std::string period;
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < size) {
        period.clear();
        if (withTriples) {
            for (int i = 0; i < 1000; ++i)
                period += std::to_string(1 + random.Below(999)) + ' ' + std::to_string(1 + random.Below(999)) + ' '
                          + std::to_string(random.Below(255)) + '\n';
        }
        AddBlanks(period, withTriples ? 40000 : 1 << 20, random);
        const std::size_t part = std::min(period.size(), size - written);
        ok = std::fwrite(period.data(), 1, part, file) == part;
        written += part;
    }
    return std::fclose(file) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if ((what == "blanks" || what == "mixed") && argc == 4)
        return WriteFile(argv[2], std::strtoull(argv[3], nullptr, 10), what == "mixed") ? 0 : 1;
    const int count = argc == 3 ? std::atoi(argv[2]) : 0;
    if ((what != "load" && what != "walk") || count < 1) {
        std::fprintf(stderr, "usage: %s load|walk N, or %s blanks|mixed FILE SIZE\n", argv[0], argv[0]);
        return 2;
    }
    auto graph = std::make_unique<TGraph>();
    double ms = 0;
    if (what == "load") {
        for (int i = 0; i < count; ++i) {
            if (!TimedLoad(*graph, ms))
                return 1;
            std::printf("%.4f\n", ms);
        }
        return 0;
    }
    if (!TimedLoad(*graph, ms))
        return 1;
    for (int i = 0; i < count; ++i) {
        graph->Weights = graph->OrigWeights;
        const auto start = std::chrono::steady_clock::now();
        const TWalk walk = GreedyWalk(*graph);
        ms = MillisecondsSince(start);
        if (walk.Steps != VertexLimit - 1) {
            std::fprintf(stderr, "the walk stopped after %d steps\n", walk.Steps);
            return 1;
        }
        std::printf("%.4f\n", ms);
    }
    return 0;
}
