#pragma once

#include "elements/lines/lange/lange_coupler.h"
#include "models/common/s_element.h"

namespace pellam {

/// What the two couplers share: everything but their `length`, which is {P} or {E, F}.
template <class T>
verdict define_lange_coupler(const evaluation<T>& instance, const char* prefix, length_kind kind,
                             std::initializer_list<double> length)
{
    const auto& p = instance.parameters;
    return define_s_element(instance, {prefix}, [&](Substrate& substrate, frequency_list frequencies) {
        // These come first here: of an impossible coupler the solver could only say that it has no modes.
        require_valid(p["N"] >= 3 && p["N"] < 7, "N", p["N"]);
        check_limits(instance, substrate);
        require_valid(substrate.er() > 0, "ER", substrate.er());
        require_valid(substrate.hu() >= 0, "HU", substrate.hu());

        const double first = frequencies.front();
        const double middle = (first + frequencies.back()) / 2;
        parameter_list list{first,  1.0,    middle,  p["WF"], p["GF"], p["N"],
                            p["W"], p["S"], p["SO"], p["WA"], p["HA"]};
        list.insert(list.end(), length);
        return lange_coupler(list, substrate, kind);
    });
}

}  // namespace pellam
