#pragma once

#include "validation/ValidationRule.h"

#include <functional>

class QWidget;

namespace sarvik::client {

// How the first value must relate to the second. Any other code fails.
enum CompareOperator : int {
    CompareEqual = 0,
    CompareNotEqual = 1,
    CompareGreater = 2,
    CompareGreaterOrEqual = 3,
    CompareLess = 4,
    CompareLessOrEqual = 5,
};

// The same relations by name, the first operand on the left.
enum class ValidationComparison : int {
    Equal = CompareEqual,
    NotEqual = CompareNotEqual,
    Greater = CompareGreater,
    GreaterOrEqual = CompareGreaterOrEqual,
    Less = CompareLess,
    LessOrEqual = CompareLessOrEqual,
};

// Whether the relation named by the code holds, given how the first value
// compares with the second.
PORVANE_CLIENT_CORE_EXPORT bool compareOutcome(bool less, bool equal, int code);

// Two editors' values must stand in a relation, such as a period's end not
// before its start. Auto-validating, of importance 0; both widgets are
// marked and ask for re-validation when their editing ends.
template <typename T>
class CompareValidationRule : public ValidationRule
{
public:
    using Getter = std::function<T()>;

    CompareValidationRule(QWidget* first, QWidget* second, Getter firstValue, Getter secondValue, int code,
                          const QString& message)
        : ValidationRule(message, true, 0), firstValue(std::move(firstValue)), secondValue(std::move(secondValue)),
          code(code)
    {
        affectWidget(first);
        affectWidget(second);
    }
    CompareValidationRule(QWidget* first, QWidget* second, Getter firstValue, Getter secondValue,
                          ValidationComparison comparison, const QString& message)
        : CompareValidationRule(first, second, std::move(firstValue), std::move(secondValue), int(comparison), message)
    {
    }

    bool doValidation() override
    {
        const T first = firstValue();
        const T second = secondValue();
        return compareOutcome(first < second, first == second, code);
    }

private:
    Getter firstValue;
    Getter secondValue;
    int code;
};

} // namespace sarvik::client
