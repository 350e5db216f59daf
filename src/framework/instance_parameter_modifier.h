/*
 * Collects the host's settings for one instance in a working copy and files them in the store at
 * commit. A setter tries the instance's own parameters first, except for vectors, and passes a
 * name that belongs to the card on to the card editor, which then holds a derived copy. At commit
 * the derived card goes first, because the instance is filed under its entry number; then the
 * model evaluates and checks the instance, and the store takes it. The card editor is the same one
 * that the batch hands out for cards, so no card edit may be started between an override and the
 * commit.
 */
#pragma once

#include "framework/instance_store.h"
#include "framework/model_parameter_modifier.h"
#include "framework/parameter_modifier_base.h"

#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace pellam {

/// A batch's one editor of instances.
///
/// An instance that sets a parameter of its card must not change the card for others. It borrows the
/// batch's card editor for a copy, the derived card, which is committed together with the instance.
template <class T>
class instance_parameter_modifier final : public parameter_modifier_base {
public:
    instance_parameter_modifier(host_interface& host, instance_store<T>& store,
                                model_parameter_modifier<T>& model_modifier)
        : parameter_modifier_base(host), store_(store), model_modifier_(model_modifier)
    {}

    void begin_new(std::uint32_t entry)
    {
        instance_parameters<T> defaults;
        // The model sees the card here, so defaults may depend on it. The entry must exist.
        T::on_new_instance(defaults, store_.model_entries[entry].params);
        begin(modifier_mode::new_instance, std::move(defaults), entry, store_.handles.reserve());
        terminal_count_ = 0;
        status_value_ = verdict::refused;
    }

    void begin_edit(std::uint32_t position)
    {
        const std::uint32_t entry = store_.handles.find(position).value().entry;
        // Works on a copy, so the run that the instance shares stays as it is until the commit.
        begin(modifier_mode::edit, *store_.find_parameters(position), entry, position);
    }

    set_result set_real(const char* name, double value) override
    {
        if (store_number(params_, name, value))
            return set_result::taken;
        // Reached when the number was not stored. A name that is still one of the instance's own
        // is tried as text; any other is looked up on the card.
        return params_.is_parameter(name) ? set_real_as_string(name, value)
                                          : override_model_parameter(name, value);
    }

    set_result set_integer(const char* name, std::int32_t value) override
    {
        if (store_number(params_, name, value))
            return set_result::taken;
        return link_card_for(name) ? model_modifier_.set_integer(name, value) : set_result::unknown;
    }

    set_result set_bool(const char* name, bool value) override
    {
        // A card's parameter receives the flag as 1.0 or 0.0, and so passes through the same
        // comparison with the card's value as a real.
        return store_number(params_, name, value) ? set_result::taken
                                                  : override_model_parameter(name, value ? 1.0 : 0.0);
    }

    set_result set_string(const char* name, const char* text) override
    {
        if (params_.set_string_parameter(name, text))
            return set_result::taken;
        // The instance's own parameter did not take the text, so it is refused here rather than
        // passed to a card parameter of the same name.
        if (params_.is_parameter(name))
            return refuse_text(name, text);
        return link_card_for(name) ? model_modifier_.set_string(name, text) : set_result::unknown;
    }

    set_result resize_vector(const char* name, std::uint32_t length) override
    {
        if (link_card_for(name))
            return model_modifier_.resize_vector(name, length);
        const std::string_view view = name;
        // A trailing underscore marks a positional name unless it contains VALUE: `R_` is reported
        // as positional, `VALUE_` by its name.
        const bool positional = view.ends_with('_') && view.find("VALUE") == std::string_view::npos;
        return refuse_vector(positional ? "positional parameter" : "parameter " + std::string(view));
    }

    std::uint32_t commit_instance() override
    {
        const commit_scope scope(host_);
        if (!has_instance())
            return no_index;
        try {
            if (linked_ && !commit_derived_model())
                return no_index;
            if (evaluate_and_intern_instance()) {
                // Entry and handle are kept, so further settings and another commit act as an edit
                // of the same instance.
                mode_ = modifier_mode::idle;
                return handle_index_;
            }
        } catch (const std::bad_alloc&) {
            report_failure(host_, out_of_memory);
        } catch (const std::exception& error) {
            report_failure(host_, error.what());
        } catch (...) {
            report_failure(host_, unknown_error);
        }
        mode_ = modifier_mode::idle;
        // Without an entry `has_instance` is false, so another commit answers `no_index` until a
        // new begin.
        entry_.reset();
        return no_index;
    }

    answer is_instance_modifier() const override { return answer::yes; }
    bool is_edit() const override { return mode_ == modifier_mode::edit; }

    bool set_terminal_count(std::uint32_t count) override
    {
        terminal_count_ = count;
        return true;
    }

    answer is_parameter(const char* name) const override
    {
        return yes_if(model_parameters<T>::is_parameter(name) || params_.is_parameter(name));
    }

private:
    /// An idle modifier still stands on the instance that it last committed, and can edit it again.
    enum class modifier_mode { idle, new_instance, edit };

    void begin(modifier_mode mode, instance_parameters<T> block, std::uint32_t entry, std::uint32_t position)
    {
        mode_ = mode;
        params_ = std::move(block);
        entry_ = entry;
        handle_index_ = position;
        linked_ = false;
    }

    bool is_new() const { return mode_ == modifier_mode::new_instance; }

    /// False before the first instance, after a failed commit, and once the instance has been removed.
    bool has_instance() const { return entry_ && (is_new() || store_.handles.find(handle_index_)); }

    // Refers into a list that moves when it grows, so look the card up again after adding one
    // instead of keeping the reference.
    const model_parameters<T>& card() const { return store_.model_entries[entry_.value()].params; }

    /// True when `name` is a parameter of the card. The derived card then stands ready for it.
    bool link_card_for(const char* name)
    {
        if (!entry_ || !model_parameters<T>::is_parameter(name))
            return false;
        // Copied at the first override only. Starting again at the next one would lose the values
        // already set on the derived card.
        if (!linked_)
            model_modifier_.begin_new(card());
        linked_ = true;
        return true;
    }

    set_result override_model_parameter(const char* name, double value)
    {
        // A value that the card already has needs no derived card, and the instance can go on
        // sharing the card. Once a derived card exists the shortcut is wrong: with 5 on the card,
        // setting 7 and then 5 must carry the 5 through to replace the 7.
        if (entry_ && !linked_ && card().get_parameter(name) == value)
            return set_result::taken;
        return link_card_for(name) ? model_modifier_.set_real(name, value) : set_result::unknown;
    }

    set_result set_vector_element(const char* name) override
    {
        return link_card_for(name) ? model_modifier_.set_vector_element(name) : set_result::unknown;
    }

    bool commit_derived_model()
    {
        std::string path = host_.context_path;
        host_.context_path += " . .";
        const std::uint32_t entry = model_modifier_.commit_model();
        if (entry == no_index)
            return false;
        // From here on the instance belongs to the derived card, and `edit_instance` sees a
        // changed entry and moves it out of its old run alone.
        entry_ = entry;
        host_.context_path = std::move(path);
        return true;
    }

    bool evaluate_and_intern_instance()
    {
        host_.current_model_name = T::model_name;
        // The model may change `params_` here, and the changed values are what is checked and
        // stored.
        status_value_ = T::evaluate({params_, host_, terminal_count_});
        if (status_value_ == verdict::accepted)
            status_value_ = T::check_instance(params_, is_new());
        if (status_value_ != verdict::accepted)
            return false;

        // After a first commit the mode is idle, not new, so committing again takes the edit
        // branch and does not file the instance twice.
        if (is_new())
            store_.add_instance(handle_index_, entry_.value(), params_);
        else
            store_.edit_instance(handle_index_, entry_.value(), params_);
        return true;
    }

    instance_store<T>& store_;
    model_parameter_modifier<T>& model_modifier_;
    modifier_mode mode_ = modifier_mode::idle;
    instance_parameters<T> params_;
    std::optional<std::uint32_t> entry_;  ///< the instance's card
    // The position in the handle table, reserved by `begin_new` or already live in an edit; a
    // successful commit returns it to the host.
    std::uint32_t handle_index_ = no_index;
    std::uint32_t terminal_count_ = 0;
    bool linked_ = false;  ///< the card editor holds this instance's derived card
};

}  // namespace pellam
