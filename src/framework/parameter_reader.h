#pragma once

#include "framework/answers.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace pellam {

/// Read access, by name, to one card or one instance. An answer of false leaves `*out` alone.
class parameter_reader_base {
public:
    virtual ~parameter_reader_base() = default;

    /// The name must be in upper case.
    virtual bool get_real(const char* name, double* out) const = 0;
    /// False for an empty text too. The text lasts until the next successful call on the same kind of
    /// reader of the same model, in any batch.
    virtual bool get_string(const char* name, const char** out) const = 0;
};

template <class Block>
class parameter_reader final : public parameter_reader_base {
public:
    /// Finds the block anew for every read, as it may have moved or gone. Null when it has gone.
    using locator = std::function<const Block*(std::uint32_t)>;

    explicit parameter_reader(locator find_block) : find_block_(std::move(find_block)) {}

    /// Null, and the reader stays where it was, when there is no such block.
    parameter_reader* point_at(std::uint32_t index)
    {
        if (!find_block_(index))
            return nullptr;
        index_ = index;
        return this;
    }

    bool get_real(const char* name, double* out) const override
    {
        const Block* block = find_block_(index_);
        const auto value = block ? block->get_parameter(name) : std::nullopt;
        if (value)
            *out = *value;
        return value.has_value();
    }

    bool get_string(const char* name, const char** out) const override
    {
        const Block* block = find_block_(index_);
        std::string value = block ? block->get_string_parameter(name) : "";
        if (value.empty())
            return false;
        static std::string handed_out;
        handed_out = std::move(value);
        *out = handed_out.c_str();
        return true;
    }

private:
    locator find_block_;
    std::uint32_t index_ = no_index;
};

}  // namespace pellam
