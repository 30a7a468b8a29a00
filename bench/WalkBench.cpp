// The folder walk on the tree named by KELDRIN_BENCH_TREE (bench/compare.sh builds one): the size walk,
// the count-only walk, and the panel's whole fill of one selection (one walk for files, size and maps).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/FolderWalk.h"
#include "project/ProjectInfos.h"

using namespace keldrin;

namespace {

std::string Tree() {
    const char* tree = std::getenv("KELDRIN_BENCH_TREE");
    return tree ? tree : ".";
}

void SizeWalk(benchmark::State& state) {
    const std::string tree = Tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkFolder(tree, "*", true));
}

void CountWalk(benchmark::State& state) {
    const std::string tree = Tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkFolder(tree, "*", false));
}

void PanelFill(benchmark::State& state) {
    const TProjectInfos project(Tree());
    for (auto _ : state) {
        benchmark::DoNotOptimize(project.GetTitle());
        benchmark::DoNotOptimize(project.GetStatistics());
        benchmark::DoNotOptimize(project.GetDatabaseSize());
        benchmark::DoNotOptimize(project.GetRTPRequired());
        benchmark::DoNotOptimize(project.GetIcon(0, true));
    }
}

} // namespace

BENCHMARK(SizeWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(CountWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(PanelFill)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
