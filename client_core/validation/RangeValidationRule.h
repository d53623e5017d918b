#pragma once

#include "validation/ValidationRule.h"

#include <functional>

class QWidget;

namespace sarvik::client {

// How a bound of a range applies; any other value leaves that side unchecked.
enum class RangeBoundMode : int {
    Inclusive = 0, // the bound itself is allowed
    Exclusive = 1, // the bound itself is refused
};

// Whether a value on one side of a bound passes, given how it compares with
// the bound: below (beyond the lower bound's side) or equal.
PORVANE_CLIENT_CORE_EXPORT bool boundOutcome(bool outside, bool equal, RangeBoundMode mode);

// An editor's value must lie between a minimum and a maximum, such as a port
// number. Auto-validating, of importance 0; the widget is marked and asks for
// re-validation when its editing ends.
template <typename T>
class RangeValidationRule : public ValidationRule
{
public:
    using Getter = std::function<T()>;

    RangeValidationRule(const QString& message, Getter value, QWidget* widget, T minimum, T maximum,
                        RangeBoundMode lowerMode, RangeBoundMode upperMode)
        : ValidationRule(message, true, 0), value(std::move(value)), minimum(minimum), maximum(maximum),
          lowerMode(lowerMode), upperMode(upperMode)
    {
        affectWidget(widget);
    }

    bool doValidation() override
    {
        const T v = value();
        return boundOutcome(v < minimum, v == minimum, lowerMode) && boundOutcome(maximum < v, v == maximum, upperMode);
    }

private:
    Getter value;
    T minimum;
    T maximum;
    RangeBoundMode lowerMode;
    RangeBoundMode upperMode;
};

} // namespace sarvik::client
