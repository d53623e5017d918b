#pragma once

#include "porvane_client_core_export.h"
#include "validation/Validator.h"

class QLabel;

namespace sarvik::client {

// Mix-in through which components own a validator and show its most
// important message in their validation label.
class PORVANE_CLIENT_CORE_EXPORT ValidatedBase
{
public:
    ValidatedBase();
    ValidatedBase(const ValidatedBase&) = delete;
    ValidatedBase& operator=(const ValidatedBase&) = delete;

    // The virtual operations keep the order plug-ins were built against.
    // The label that shows the message; none by default.
    virtual QLabel* getValidationLabel();
    virtual void onError(const QString& message);
    virtual void onErrorsCleared();
    virtual ~ValidatedBase();
    // Runs a forced validation unless soft validation is set.
    virtual bool hasValidationErrors();

    Validator* getValidator();
    // While set, the component counts as invalid without asking its rules.
    bool getSoftValidation() const;
    void setSoftValidation(bool soft);

    // Without a label only the widget's style changes.
    void showValidationError(QWidget* widget, const QString& message, bool unused);
    void hideValidationError(QWidget* widget);

private:
    Validator validator;
    bool softValidation = false;
};

} // namespace sarvik::client
