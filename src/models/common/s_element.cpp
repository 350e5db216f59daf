/*
 * Turns an element into a tabulated scattering model in the host. define_s_element asks for the
 * frequencies, then works inside evaluate_on_substrate: the element is built and swept, its table
 * is checked, and hand_over defines the model and one instance of it. Everything that can be
 * refused is settled before the first definition, so the order of these steps matters.
 */
#include "models/common/s_element.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace pellam {

namespace {

// Serves both the conversion of the table and the instance's "zo"; the two must agree, or the host
// would read the table against the wrong impedance.
constexpr double reference_impedance = 50.0;

struct s_parameters {
    std::size_t ports;
    double fstart;
    double fstop;
    std::vector<double> table;
};

/// Takes the element, so that its memory is free again by the time the host copies the table.
s_parameters swept(std::unique_ptr<Element> element, frequency_list frequencies, element_errors errors)
{
    run_element(errors, [&] { element->sweep(frequencies); });
    element->convert_to_s(reference_impedance);
    return {element->port_count(), element->first_frequency(), element->last_frequency(),
            element->result_table()};
}

void hand_over(const host_interface& host, const s_parameters& s, const Substrate& substrate,
               const s_element_options& options)
{
    // One entry for each port, then the common reference. Two ports against ground give {0, 1,
    // ground}; one port against terminal 1 gives {0, 1}.
    std::vector<std::uint32_t> wiring(s.ports + 1, options.reference);
    std::iota(wiring.begin(), wiring.end() - 1, 0);
    require_definition_callbacks(host, wiring);
    host.hooks().require(host_hook_id::set_model_vector_fn);

    // The suffix may draw a number from a counter, so it is asked for only after the callbacks are
    // known to be there.
    const std::string name = options.prefix + options.suffix(substrate);
    const host_model model = host.define_model(name.c_str(), "s_element");
    host.set_model_real_parameter(model, "n", static_cast<double>(s.ports));
    host.set_model_real_parameter(model, "fstart", s.fstart);
    host.set_model_real_parameter(model, "fstop", s.fstop);
    host.set_model_string_parameter(model, "spacing", "NONUNIFORM");
    host.set_model_string_parameter(model, "matrix", "NONSYMMETRIC");
    host.set_model_vector_parameter(model, "data", s.table);
    if (!options.n_negative_on_instance)
        host.set_model_real_parameter(model, "n_negative", 1.0);
    host.finish_host_model(model);

    const host_instance instance = host.create_instance("s", name.c_str());
    host.set_instance_real_parameter(instance, "zo", reference_impedance);
    connect_nodes(host, instance, wiring);
    if (options.n_negative_on_instance)
        host.set_instance_real_parameter(instance, "n_negative", 1.0);
    host.finish_host_instance(instance);
}

}  // namespace

verdict detail::define_s_element(const device_instance& instance, const s_element_options& options,
                                 const element_factory& make_element)
{
    const frequency_list frequencies = instance.host.get_frequency_list();
    if (options.check_first && !options.check_first())
        return verdict::refused;
    return evaluate_on_substrate(instance, options.check, [&](Substrate& substrate) {
        // A factory may read the first and last frequency, which an empty span does not have.
        refuse_unless(!frequencies.empty(), "The analysis has no frequencies");
        refuse_unless(std::ranges::all_of(frequencies, [](double f) { return std::isfinite(f); }),
                      "The analysis has a frequency that is not finite");

        // The factory runs before swept is entered, so `options.errors` governs the sweep but not
        // the building of the element.
        const s_parameters s = swept(make_element(substrate, frequencies), frequencies, options.errors);
        check_limits(instance, substrate);
        check_finite_result(s.table);
        hand_over(instance.host, s, substrate, options);
    });
}

}  // namespace pellam
