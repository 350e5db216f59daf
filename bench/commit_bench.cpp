// What a commit costs, through the built library and the stand-in host. Times are in "units" of one
// complex tanh on the same machine, so that they can be compared across machines.

#include "host/simulator.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <complex>

namespace {

constexpr int sweep_points = 4001;

template <class Work>
double seconds_for(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double unit_seconds()
{
    constexpr int calls = 500'000;
    return seconds_for([] {
               for (int i = 0; i < calls; ++i)
                   benchmark::DoNotOptimize(std::tanh(std::complex(0.01, 0.7 + 1e-9 * i)));
           }) /
           calls;
}

struct board : host::simulator {
    explicit board(int points)
    {
        define_substrate("board", {{"TAND", 0.002}, {"MET1", 1.72}, {"T1", 17e-6}, {"RGH", 0.3e-6}});
        if (points == 1)
            frequencies = {(10e6 + 20e9) / 2};
        for (int i = 0; i < points && points > 1; ++i)
            frequencies.push_back(10e6 + (20e9 - 10e6) * i / (points - 1));
    }

    void commit(const std::string& model, host::settings parameters = {}, const std::string& card = "board")
    {
        forget_records();
        parameters.emplace_back("SUBSTRATE", card);
        if (place(model, "x1", parameters) == host::failed)
            throw std::runtime_error(messages.back().text);
    }
};

/// Times `work`, and reports it in units for each of its `shares`.
template <class Work>
void measure(benchmark::State& state, const char* counter, double shares, Work work)
{
    const double seconds = seconds_for([&] {
        while (state.KeepRunning())
            work();
    });
    state.counters[counter] = seconds / static_cast<double>(state.iterations()) / shares / unit_seconds();
}

void sweep(benchmark::State& state, const std::string& model)
{
    board sim(sweep_points);
    measure(state, "units/point", sweep_points, [&] { sim.commit(model); });
}

/// How many sections a taper whose widest change is `change` takes at `f` on a dielectric of `er`: 100 times
/// the change in wavelengths, or its root below one wavelength.
double taper_sections(double change, double er, double f)
{
    const double wavelength = 299792458.0 / (std::sqrt((er + 1) / 2) * f);
    const double s = change / wavelength;
    return std::max(1.0, std::trunc(100 * (s <= 1 ? std::sqrt(s) : s)));
}

void taper_sweep(benchmark::State& state)
{
    // The default taper's grounds part by 1.5 mm.
    board sim(sweep_points);
    double sections = 0;
    for (const double f : sim.frequencies)
        sections += taper_sections(1.5e-3, 4.5, f);
    measure(state, "units/section", sections, [&] { sim.commit("gcpw_tapered_line"); });
}

/// A wide taper on alumina, whose grounds part by 88 mm: 3410 sections at 50 GHz and 3411 at 50.01 GHz. At
/// one frequency throughout, a commit cuts the taper into sections once and then only evaluates them;
/// alternating between the two, it cuts it anew at every point. Together the two commits tell what a section
/// costs to evaluate, and what it costs over and above that to cut. The card is alumina's height and
/// permittivity with `losses` added: the count of sections depends on the permittivity alone, but what a
/// section costs depends on what the card makes the line lose.
void taper_cuts(benchmark::State& state, const host::settings& losses)
{
    struct sweep_cost {
        double seconds = 0;
        double evaluated = 0;  ///< sections, over all the points
        double cut = 0;
    };
    constexpr int points = 100;
    constexpr double change = 88e-3;
    constexpr double er = 9.8;
    board sim(1);
    host::settings card = {{"H", 0.635e-3}, {"ER", er}};
    card.insert(card.end(), losses.begin(), losses.end());
    sim.define_substrate("alumina", card);
    const auto sweep_between = [&](double f1, double f2, sweep_cost& cost) {
        sim.frequencies.clear();
        for (int i = 0; i < points; ++i) {
            const double f = i % 2 == 0 ? f1 : f2;
            const double sections = taper_sections(change, er, f);
            sim.frequencies.push_back(f);
            cost.evaluated += sections;
            cost.cut += i == 0 || f1 != f2 ? sections : 0;
        }
        cost.seconds += seconds_for([&] {
            sim.commit("gcpw_tapered_line", {{"W1", 1e-3}, {"W2", 0.03}, {"G2", 0.03}}, "alumina");
        });
    };
    sweep_cost once;
    sweep_cost always;
    while (state.KeepRunning()) {
        sweep_between(50e9, 50e9, once);
        sweep_between(50e9, 50.01e9, always);
    }
    // For each: seconds = evaluated x evaluation + cut x cutting.
    const double determinant = once.evaluated * always.cut - always.evaluated * once.cut;
    const double evaluation = (once.seconds * always.cut - always.seconds * once.cut) / determinant;
    const double cutting = (once.evaluated * always.seconds - always.evaluated * once.seconds) / determinant;
    const double unit = unit_seconds();
    state.counters["units/evaluation"] = evaluation / unit;
    state.counters["units/cut"] = cutting / unit;
}

void single_commit(benchmark::State& state, const std::string& model)
{
    board sim(1);
    measure(state, "units", 1, [&] { sim.commit(model); });
}

/// With the cheapest model at one frequency, so that the bookkeeping shows.
void commit_into_full_batch(benchmark::State& state)
{
    board sim(1);
    double count = 0;
    const auto commit_another = [&] { sim.commit("gcpw_viahole", {{"D", 1e-3 + 1e-4 * std::sin(++count)}}); };
    while (count < static_cast<double>(state.range(0)))
        commit_another();
    measure(state, "units", 1, commit_another);
}

double peak_bytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return 1024.0 * static_cast<double>(usage.ru_maxrss);
}

/// The host's own copy of the table is included. This runs first, while the process's peak is still low.
void peak_memory(benchmark::State& state)
{
    board sim(100'000);
    const double before = peak_bytes();
    while (state.KeepRunning())
        sim.commit("gcpwcross");
    state.counters["tables"] =
        (peak_bytes() - before) / (8.0 * static_cast<double>(sim.models.back().data.size()));
}

void register_benchmarks()
{
    benchmark::RegisterBenchmark("peak_memory", peak_memory)->Iterations(1);
    const host::library lib = host::load_library();
    for (host::u32 i = 0; i < lib.num_models_supported(); ++i) {
        const std::string model = lib.model_name(i);
        if (model == "gcpw_tapered_line") {
            benchmark::RegisterBenchmark(("sweep/" + model).c_str(), taper_sweep);
            // A lossless card, and one that loses as scripts/run's does, in its dielectric and in copper
            // 17 um thick: the metal's thickness and loss make a section dearer both to cut and to evaluate.
            benchmark::RegisterBenchmark(("sections/" + model).c_str(), taper_cuts, host::settings{});
            benchmark::RegisterBenchmark(("sections/" + model + "/lossy").c_str(), taper_cuts,
                                         host::settings{{"TAND", 0.002}, {"MET1", 1.72}, {"T1", 17e-6}});
        } else if (model != "gcpw" && !model.starts_with("gcpwtrl"))
            benchmark::RegisterBenchmark(("sweep/" + model).c_str(), sweep, model);
        if (model.starts_with("gcpwlange") || model.starts_with("gcpwtrl"))
            benchmark::RegisterBenchmark(("set_up/" + model).c_str(), single_commit, model);
    }
    benchmark::RegisterBenchmark("full_batch", commit_into_full_batch)
        ->Arg(1000)
        ->Arg(100'000)
        ->Iterations(1000);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::SetDefaultTimeUnit(benchmark::kMicrosecond);
    register_benchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
