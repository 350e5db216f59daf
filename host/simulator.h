#pragma once

#include "host/library.h"
#include "host/methods.h"

#include <complex>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace host {

using value = std::variant<double, std::string>;
/// In the order in which they are set.
using settings = std::vector<std::pair<std::string, value>>;

/// A model or an instance, as the library has defined it.
struct definition {
    std::string name;
    std::string type;  ///< of a model; for an instance, the name of its model
    void* scope;
    settings parameters{};
    std::vector<double> data{};
    std::vector<std::string> nodes{};  ///< "T0" for device terminal 0, and so on, or a node's name
    bool committed = false;

    double real(const std::string& parameter) const;
    /// From the data of an "s_element". Points and ports are counted from 0.
    std::complex<double> s(std::size_t point, std::size_t row, std::size_t column) const;
};

struct message {
    u32 severity;
    std::string text;
    std::string format;
    std::string context;  ///< with its parents, as in "models/gcpwtee"
};

/// Stands in for the circuit simulator: it drives the library as one would, and records what it is given.
/// Some callbacks carry no context, so there is one simulator at a time.
class simulator {
public:
    explicit simulator(library exports = load_library());
    simulator(const simulator&) = delete;
    simulator& operator=(const simulator&) = delete;
    ~simulator();

    /// A new batch with every callback installed but those withheld. It lasts as long as the simulator.
    object open_batch(const std::string& model, const std::set<u32>& withheld = {});
    /// The batch in which `define_substrate` and `place` keep that model.
    object batch_of(const std::string& model);

    /// Answers the card's entry.
    u32 define_substrate(const std::string& name, const settings& parameters = {});
    /// Commits an instance, with all its terminals connected unless a count is given. Answers its handle.
    u32 place(const std::string& model, const std::string& name, const settings& parameters,
              u32 terminals = 0);

    void forget_records();

    const library lib;

    // What the library may ask for.
    std::vector<double> frequencies;
    std::map<std::string, double> options;
    u32 least_severity = 0;
    bool accepts_definitions = true;
    std::uint8_t flag = 0;

    // What it has said.
    std::deque<definition> models;
    std::deque<definition> instances;
    std::vector<message> messages;
    std::vector<std::string> contexts;  ///< context n is entry n - 1
    std::vector<std::pair<std::string, std::string>> references;
    u32 frequency_requests = 0;  ///< how often it has asked for the frequencies

private:
    struct callbacks;

    std::vector<object> batches_;
    std::map<std::string, object> batch_of_;
    std::set<std::string> interned_;
};

/// Sets each parameter by name. Throws if the library does not take one.
void set_parameters(object modifier, const settings& parameters);

}  // namespace host
