#pragma once

#include "host/simulator.h"
#include "support/matchers.h"

#include <limits>

namespace pellam {

using host::failed;
using host::settings;
using host::u32;

inline constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
inline constexpr double infinity = std::numeric_limits<double>::infinity();

inline const settings copper_board{{"TAND", 0.002}, {"MET1", 1.72}, {"T1", 17e-6}};

inline settings operator+(settings a, const settings& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// A simulator with one substrate, "sub", at 5 GHz. It loads the library afresh, with all its counters at 0.
class test_host : public host::simulator {
public:
    explicit test_host(const settings& card = {}, host::library exports = host::load_library())
        : simulator(std::move(exports))
    {
        frequencies = {5e9};
        use_card(card);
    }

    void use_card(const settings& card) { define_substrate("sub", card); }

    std::vector<std::string> device_models() const
    {
        std::vector<std::string> names;
        for (u32 i = 0; i < lib.num_models_supported(); ++i)
            if (lib.model_name(i) != std::string("gcpw"))
                names.emplace_back(lib.model_name(i));
        return names;
    }

    /// Commits an instance called "x1" on the substrate, with the earlier records forgotten.
    u32 commit(const std::string& model, const settings& parameters = {}, u32 terminals = 0)
    {
        forget_records();
        return place(model, "x1", settings{{"SUBSTRATE", "sub"}} + parameters, terminals);
    }

    /// The host model that a commit defines. Throws if the commit fails.
    host::definition define(const std::string& model, const settings& parameters = {})
    {
        if (commit(model, parameters) == failed)
            throw std::runtime_error(model + " was refused: " + testing::PrintToString(texts()));
        return models.back();
    }

    /// The scattering matrix at each frequency.
    std::vector<complex_matrix> sweep(const std::string& model, const settings& parameters = {})
    {
        const host::definition defined = define(model, parameters);
        const auto n = static_cast<std::size_t>(defined.real("n"));
        std::vector<complex_matrix> networks;
        for (std::size_t k = 0; k < frequencies.size(); ++k)
            networks.push_back(
                complex_matrix::generate(n, n, [&](auto i, auto j) { return defined.s(k, i, j); }));
        return networks;
    }

    complex_matrix s_at(double f, const std::string& model, const settings& parameters = {})
    {
        frequencies = {f};
        return sweep(model, parameters).front();
    }

    /// The text of the one error with which a commit is refused. It must leave nothing in the host.
    std::string refusal(const std::string& model, const settings& parameters = {})
    {
        if (commit(model, parameters) != failed)
            return "(accepted)";
        return the_one_error();
    }

    std::string the_one_error() const
    {
        EXPECT_THAT(models, testing::IsEmpty());
        EXPECT_THAT(instances, testing::IsEmpty());
        if (messages.size() != 1 || messages[0].severity != 4 || !messages[0].text.starts_with("x1 - "))
            throw std::runtime_error("not one error about x1: " + testing::PrintToString(texts()));
        return messages[0].text.substr(5);
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        for (const host::message& message : messages)
            all.push_back(message.text);
        return all;
    }
};

/// NaN when the reader does not have it.
inline double read_real(host::object reader, const char* name)
{
    double value = not_a_number;
    reader(host::get_real, name, &value);
    return value;
}

}  // namespace pellam
