#pragma once

#include "framework/instance_store.h"
#include "framework/parameter_modifier_base.h"

#include <new>
#include <optional>

namespace pellam {

/// A batch's one editor of model cards.
template <class T>
class model_parameter_modifier final : public parameter_modifier_base {
public:
    model_parameter_modifier(host_interface& host, instance_store<T>& store)
        : parameter_modifier_base(host), store_(store)
    {}

    void begin_new(const model_parameters<T>& card)
    {
        params_ = card;
        edited_entry_.reset();
    }

    void begin_edit(std::uint32_t entry)
    {
        params_ = store_.model_entries[entry].params;
        edited_entry_ = entry;
    }

    set_result set_real(const char* name, double value) override
    {
        if (store_number(params_, name, value))
            return set_result::taken;
        return params_.is_parameter(name) ? set_real_as_string(name, value) : not_on_the_card(name);
    }

    set_result set_integer(const char* name, std::int32_t value) override
    {
        return store_number(params_, name, value) ? set_result::taken : not_on_the_card(name);
    }

    set_result set_bool(const char* name, bool value) override
    {
        const set_result result =
            store_number(params_, name, value) ? set_result::taken : not_on_the_card(name);
        if (result == set_result::unknown)
            report_message(host_, severity::warning, "parameter $1 not recognized", name);
        return result;
    }

    set_result set_string(const char* name, const char* text) override
    {
        if (params_.set_string_parameter(name, text))
            return set_result::taken;
        return params_.is_parameter(name) ? refuse_text(name, text) : not_on_the_card(name);
    }

    set_result set_vector_element(const char* name) override { return not_on_the_card(name); }

    set_result resize_vector(const char* name, std::uint32_t /*length*/) override
    {
        return instance_parameters<T>::is_parameter(name) ? set_result::other_modifier : refuse_vector(name);
    }

    std::uint32_t commit_model() override
    {
        const commit_scope scope(host_);
        try {
            return set_up_and_store();
        } catch (const std::bad_alloc&) {
            report_failure(host_, out_of_memory);
        } catch (...) {
            report_failure(host_, unknown_error);
        }
        return no_index;
    }

    answer is_instance_modifier() const override { return answer::no; }
    bool is_edit() const override { return edited_entry_.has_value(); }

private:
    static set_result not_on_the_card(const char* name)
    {
        return instance_parameters<T>::is_parameter(name) ? set_result::other_modifier : set_result::unknown;
    }

    std::uint32_t set_up_and_store()
    {
        host_.current_model_name = T::model_name;
        if (T::setup_model(params_, host_) != verdict::accepted ||
            T::check_model(params_, !is_edit()) != verdict::accepted)
            return no_index;
        if (!edited_entry_)
            return store_.add_card(params_);
        store_.model_entries[*edited_entry_].params = params_;
        return *edited_entry_;
    }

    instance_store<T>& store_;
    model_parameters<T> params_;
    std::optional<std::uint32_t> edited_entry_;
};

}  // namespace pellam
