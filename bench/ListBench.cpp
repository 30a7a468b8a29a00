// A project added to a folder of many while the list shows them (KELDRIN_BENCH_PROJECTS names the
// folder; bench/compare.sh makes one of 3,000): the list's rescan alone, and the window's list, which
// also makes its rows anew. The window adds its 300 ms wait for a burst of changes to end before it.
// The counter `read` says how many entries were read anew per rescan: only the new one should be.
// Also the first opening of the window's list.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "discovery/ProjectsList.h"
#include "window/ProjectsCombo.h"

using namespace keldrin;

namespace {

std::string Projects() {
    const char* folder = std::getenv("KELDRIN_BENCH_PROJECTS");
    return folder ? folder : ".";
}

const std::filesystem::path& Added() {
    static const std::filesystem::path added = std::filesystem::path(Projects()) / "~Added";
    return added;
}

void Add() {
    std::filesystem::create_directory(Added());
    std::ofstream(Added() / "RPG_RT.ini") << "[RPG_RT]\r\nGameTitle=Added\r\n";
}

void ListRescanOneAdded(benchmark::State& state) {
    TProjectsList list;
    list.WantExecutables = false; // as the window's list, which looks at executables as entries show
    list.SetFolder(Projects());
    std::int64_t read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Add();
        const std::set<TProjectEntryRef> before(list.Entries().begin(), list.Entries().end());
        state.ResumeTiming();
        benchmark::DoNotOptimize(list.Rescan());
        state.PauseTiming();
        for (const TProjectEntryRef& entry : list.Entries())
            read += before.count(entry) ? 0 : 1;
        std::filesystem::remove_all(Added());
        list.Rescan();
        state.ResumeTiming();
    }
    state.counters["read"] =
        benchmark::Counter(static_cast<double>(read), benchmark::Counter::kAvgIterations);
    state.counters["projects"] = static_cast<double>(list.Entries().size());
}

void WindowListRescanOneAdded(benchmark::State& state) {
    TProjectsCombo combo;
    combo.SetProjectsDir(Projects());
    for (auto _ : state) {
        state.PauseTiming();
        Add();
        state.ResumeTiming();
        combo.Rescan();
        state.PauseTiming();
        std::filesystem::remove_all(Added());
        combo.Rescan();
        state.ResumeTiming();
    }
    state.counters["rows"] = combo.count();
}

// The first opening of the list of the folder's projects: Qt measures every entry for the width of the
// open list; the counter `executables` says how many entries' executables were looked at for their
// images (those in view only, not every game's).
void WindowListFirstOpening(benchmark::State& state) {
    std::size_t looked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QWidget window;
        auto* combo = new TProjectsCombo(&window);
        combo->SetProjectsDir(Projects());
        combo->setGeometry(8, 8, 321, 22);
        window.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        static_cast<QComboBox*>(combo)->showPopup();
        QCoreApplication::processEvents();
        state.PauseTiming();
        looked = combo->ExecutablesLookedAt();
        combo->hidePopup();
        state.ResumeTiming();
    }
    state.counters["executables"] = static_cast<double>(looked);
}

} // namespace

BENCHMARK(WindowListFirstOpening)->Unit(benchmark::kMillisecond);
BENCHMARK(ListRescanOneAdded)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowListRescanOneAdded)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
