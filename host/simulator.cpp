/*
 * Plays the simulator's part: it opens batches, installs callbacks in them, and creates cards and
 * instances through the library's modifiers. Control runs both ways, for the library answers by
 * calling the callbacks, and these append to the public records that a caller then reads.
 * Callbacks that are not passed a simulator find it through one file-wide pointer. Batches are
 * opened on first use and live until the destructor hands them back.
 */
#include "host/simulator.h"

#include <stdexcept>

namespace host {

namespace {

// Set by the constructor and cleared by the destructor. The callbacks use it unchecked, so they
// may run only while a simulator lives, and a second simulator would take over the first one's
// calls.
simulator* current = nullptr;

// The cast drops the signature, so each callback's parameters must agree with what the library
// passes for its id.
template <class Function>
void* address_of(Function* function)
{
    return reinterpret_cast<void*>(function);
}

}  // namespace

struct simulator::callbacks {
    // The library gets a pointer to the record and passes it back in later callbacks. The lists
    // are deques because appending to one leaves its existing elements where they are. Null tells
    // the library that the definition was refused.
    static definition* add(std::deque<definition>& list, const char* name, const char* type, void* scope)
    {
        if (!current->accepts_definitions)
            return nullptr;
        return &list.emplace_back(definition{name, type, scope});
    }

    static definition* define_model(simulator* self, const char* name, const char* type, void* scope)
    {
        return add(self->models, name, type, scope);
    }

    static definition* create_instance(simulator* self, const char* name, const char* model, void* scope)
    {
        return add(self->instances, name, model, scope);
    }

    static void set_number(definition* target, const char* name, double number)
    {
        target->parameters.emplace_back(name, number);
    }

    static void set_text(definition* target, const char* name, const char* text)
    {
        target->parameters.emplace_back(name, text);
    }

    static void set_vector(definition* target, const char* name, const double* values, u32 count)
    {
        // The target is null when `add` has refused the definition.
        if (!target)
            return;
        // The count is kept as an ordinary parameter and the values are copied to `data`. A record
        // has room for one vector: a second call replaces the first one's values.
        target->parameters.emplace_back(name, static_cast<double>(count));
        target->data.assign(values, values + count);
    }

    static void connect_node(definition* instance, const char* node, u32 /*local*/)
    {
        if (current->accepts_definitions)
            instance->nodes.emplace_back(node);
    }

    static void connect_terminal(definition* instance, u32 terminal)
    {
        // Terminal 2 is recorded as "T2".
        connect_node(instance, std::string("T").append(std::to_string(terminal)).c_str(), 0);
    }

    static void commit(simulator* /*self*/, definition* target) { target->committed = true; }

    // Lends the simulator's own array, which stays valid only until `frequencies` is next changed.
    static void get_frequencies(simulator* self, const double** list, u32* count)
    {
        ++self->frequency_requests;
        *list = self->frequencies.data();
        *count = static_cast<u32>(self->frequencies.size());
    }

    static bool read_option(const char* name, double* number)
    {
        const auto option = current->options.find(name);
        // For an option that is not set, the caller's number is left as it was.
        if (option != current->options.end())
            *number = option->second;
        return option != current->options.end();
    }

    static std::string context_path(u32 context)
    {
        // Contexts are numbered from 1, so 0 and numbers not yet given out yield "?".
        return context >= 1 && context <= current->contexts.size() ? current->contexts[context - 1] : "?";
    }

    static u32 register_context(const char* name, u32 parent)
    {
        // With "models" registered as context 1, registering "gcpwtee" under parent 1 stores
        // "models/gcpwtee" and answers 2.
        current->contexts.push_back(parent == 0 ? name : context_path(parent) + "/" + name);
        return static_cast<u32>(current->contexts.size());
    }

    static bool is_enabled(u32 /*context*/, u32 severity) { return severity >= current->least_severity; }

    static int report(u32 context, u32 severity, const char* text, const char* format)
    {
        current->messages.push_back({severity, text, format ? format : "", context_path(context)});
        return 0;
    }

    static const char* intern_format(const char* text)
    {
        // Elements of a std::set never move, so the pointer holds for the simulator's lifetime,
        // and equal texts share one pointer.
        return current->interned_.emplace(text).first->c_str();
    }

    static void note_reference(void* /*scope*/, const char* referrer, const char* referenced)
    {
        current->references.emplace_back(referrer, referenced);
    }

    static std::uint8_t* host_flag(simulator* self, void* /*object*/) { return &self->flag; }

    // Id 0 is no function but the simulator itself. Models and instances are both `definition`
    // records, so some ids share a function, as 13 and 19 do.
    static std::map<u32, void*> by_id(simulator* self)
    {
        return {{0, self},
                {3, address_of(create_instance)},
                {5, address_of(set_number)},
                {8, address_of(connect_node)},
                {9, address_of(connect_terminal)},
                {13, address_of(commit)},
                {14, address_of(define_model)},
                {16, address_of(set_number)},
                {17, address_of(set_text)},
                {18, address_of(set_vector)},
                {19, address_of(commit)},
                {28, address_of(register_context)},
                {29, address_of(is_enabled)},
                {30, address_of(report)},
                {36, address_of(read_option)},
                {38, address_of(get_frequencies)},
                {70, address_of(note_reference)},
                {88, address_of(intern_format)},
                {90, address_of(host_flag)}};
    }
};

double definition::real(const std::string& parameter) const
{
    // The first entry of that name counts if it was set twice. One that holds text makes std::get
    // throw.
    for (const auto& [key, setting] : parameters)
        if (key == parameter)
            return std::get<double>(setting);
    throw std::out_of_range(name + " has no parameter " + parameter);
}

std::complex<double> definition::s(std::size_t point, std::size_t row, std::size_t column) const
{
    const auto ports = static_cast<std::size_t>(real("n"));
    // Each point takes 1 + 2n² numbers, the matrix lying row by row as real and imaginary parts.
    // For two ports, point 1, row 1, column 0 is at 2 + 9 + 4 = 15.
    const std::size_t at = 2 + point * (1 + 2 * ports * ports) + 2 * (row * ports + column);
    return {data.at(at), data.at(at + 1)};
}

simulator::simulator(library exports) : lib(std::move(exports))
{
    current = this;
}

simulator::~simulator()
{
    // Batches go back while the library is still loaded and `current` still set, so that a
    // callback made meanwhile finds its simulator.
    for (const object& batch : batches_)
        lib.destroy_device_batch(batch.address());
    current = nullptr;
}

object simulator::open_batch(const std::string& model, const std::set<u32>& withheld)
{
    // Copies the small handle, since opening further batches may move the vector's elements.
    const object batch = batches_.emplace_back(lib, lib.get_device_batch(model.c_str()));
    if (!batch)
        throw std::runtime_error("the library has no model " + model);
    for (const auto& [id, callback] : callbacks::by_id(this))
        if (!withheld.contains(id))
            batch(set_hook, id, callback);
    return batch;
}

object simulator::batch_of(const std::string& model)
{
    if (const auto found = batch_of_.find(model); found != batch_of_.end())
        return found->second;
    // The batch is opened before the map is touched, so an unknown model throws and leaves no
    // entry behind.
    const object batch = batch_of_.emplace(model, open_batch(model)).first->second;
    if (model != "gcpw")
        batch(new_model)(commit_model);  // entry 0: an instance needs a card, though these have none
    return batch;
}

u32 simulator::define_substrate(const std::string& name, const settings& parameters)
{
    const object card = batch_of("gcpw")(new_model);
    card(set_name, name.c_str());
    set_parameters(card, parameters);
    return card(commit_model);
}

u32 simulator::place(const std::string& model, const std::string& name, const settings& parameters,
                     u32 terminals)
{
    const object batch = batch_of(model);
    // `batch_of` has already committed this entry for every model but "gcpw", where it is the
    // first substrate defined.
    const u32 entry = 0;  // the batch's first card, which the library takes by address
    const object instance = batch(new_instance, entry);
    instance(set_name, name.c_str());
    set_parameters(instance, parameters);
    // Zero stands for all the terminals, whose number the topology supplies.
    instance(set_terminal_count, terminals != 0 ? terminals : batch(get_topology, 0)(num_terminals));
    return instance(commit_instance);
}

// Contexts, interned formats and batches stay, because the library may still hold the numbers and
// pointers it was given for them.
void simulator::forget_records()
{
    models.clear();
    instances.clear();
    messages.clear();
    references.clear();
    frequency_requests = 0;
}

void set_parameters(object modifier, const settings& parameters)
{
    for (const auto& [name, setting] : parameters) {
        const double* number = std::get_if<double>(&setting);
        // A setting that is not a number is text. Parameters set before a refused one remain set
        // in the modifier.
        const int result = number
                               ? modifier(set_real, name.c_str(), *number)
                               : modifier(set_string, name.c_str(), std::get<std::string>(setting).c_str());
        if (result != 1)
            throw std::runtime_error("the library did not take " + name);
    }
}

}  // namespace host
