// One substrate, and one instance of every model with its default parameters.

#include "host/simulator.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// The line constants are read from the model record but the length from the instance; `real`
// throws if either lacks its parameter.
void print_line(const std::string& name, const host::definition& model, const host::definition& instance)
{
    std::printf("%-32s", name.c_str());
    for (const char* constant : {"Ro", "Lo", "Go", "Co", "Rs", "Gd"})
        std::printf(" %s=%.4g", constant, model.real(constant));
    std::printf(" l=%.4g\n", instance.real("l"));
}

void print_first_column(const std::string& name, const host::definition& model,
                        const std::vector<double>& frequencies)
{
    // Parameters are stored as doubles, so the port count needs a cast before it can index.
    const auto ports = static_cast<std::size_t>(model.real("n"));
    for (std::size_t point = 0; point < frequencies.size(); ++point) {
        std::printf("%-32s %3g", point == 0 ? name.c_str() : "", frequencies[point] / 1e9);
        // Only column 0 is printed, the response at each port to a wave entering the first. A
        // two-port therefore fills just the S11 and S21 columns.
        for (std::size_t port = 0; port < ports; ++port) {
            const std::complex<double> s = model.s(point, port, 0);
            // A magnitude of 0.1 prints as -20 dB, and an exact zero as minus infinity.
            std::printf("  %7.2f %6.1f", 20 * std::log10(std::abs(s)), std::arg(s) * 180 / std::numbers::pi);
        }
        std::printf("\n");
    }
}

int run()
{
    host::simulator sim;
    sim.frequencies = {1e9, 5e9};
    // The card must exist before the loop, since each instance refers to it by name.
    sim.define_substrate("board", {{"H", 1e-3}, {"ER", 4.5}, {"TAND", 0.002}, {"MET1", 1.72}, {"T1", 17e-6}});

    std::printf("%-32s GHz   S11 dB    deg   S21 dB    deg   S31 dB    deg   S41 dB    deg\n", "model");
    for (host::u32 i = 0; i < sim.lib.num_models_supported(); ++i) {
        const std::string name = sim.lib.model_name(i);
        // This model holds the substrate cards themselves, so it is not placed like the others.
        if (name == "gcpw")
            continue;
        // The same instance name can serve throughout, because each model has a batch of its own.
        if (sim.place(name, "x1", {{"SUBSTRATE", "board"}}) == host::failed)
            throw std::runtime_error(sim.messages.back().text);
        if (sim.models.back().type == "w_element")
            print_line(name, sim.models.back(), sim.instances.back());
        else
            print_first_column(name, sim.models.back(), sim.frequencies);
    }
    return 0;
}

}  // namespace

int main()
{
    try {
        return run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
