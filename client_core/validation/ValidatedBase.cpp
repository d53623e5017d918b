/*
 * Links a validator to a component's label. The validator's callbacks lead to onError() and
 * onErrorsCleared(), which look the label up anew through getValidationLabel(), so a component
 * that only supplies a label gets its messages shown.
 */
#include "validation/ValidatedBase.h"

#include "validation/ValidationHelper.h"

#include <QLabel>

namespace sarvik::client {

// The lambdas hold this, so the object must stay where it was built; as the two functions are
// virtual, a component's overrides are reached.
ValidatedBase::ValidatedBase()
    : validator([this](const QString& message) { onError(message); }, [this] { onErrorsCleared(); })
{
}

ValidatedBase::~ValidatedBase() = default;

Validator* ValidatedBase::getValidator()
{
    return &validator;
}

bool ValidatedBase::getSoftValidation() const
{
    return softValidation;
}

void ValidatedBase::setSoftValidation(bool soft)
{
    softValidation = soft;
}

QLabel* ValidatedBase::getValidationLabel()
{
    return nullptr;
}

void ValidatedBase::onError(const QString& message)
{
    if (QLabel* label = getValidationLabel()) {
        label->setText(message);
        label->setVisible(true);
    }
}

void ValidatedBase::onErrorsCleared()
{
    if (QLabel* label = getValidationLabel()) {
        label->clear();
        label->hide();
    }
}

bool ValidatedBase::hasValidationErrors()
{
    // Soft validation short-circuits: no rule runs, and errors, styles and label stay as they
    // were.
    return softValidation || !validator.validate(true);
}

void ValidatedBase::showValidationError(QWidget* widget, const QString& message, bool)
{
    QLabel* label = getValidationLabel();
    if (label)
        label->setText(message);
    ValidationHelper::applyValidationErrorStyle(widget);
    if (label)
        label->show();
}

void ValidatedBase::hideValidationError(QWidget* widget)
{
    if (QLabel* label = getValidationLabel())
        label->hide();
    ValidationHelper::removeValidationErrorStyle(widget);
}

} // namespace sarvik::client
