#pragma once

#include "validation/ValidationRule.h"

#include <optional>

namespace sarvik::client {

// A rule over any widgets with a check function of the editor's own.
class PORVANE_CLIENT_CORE_EXPORT CustomValidationRule : public ValidationRule
{
    Q_OBJECT

public:
    // Passes when it yields no text; the text it yields is the message.
    using MessageCheck = std::function<std::optional<QString>()>;
    using Check = std::function<bool()>;

    CustomValidationRule(QWidget* widget, MessageCheck check, bool autoValidate, int importance);
    CustomValidationRule(QWidget* widget, Check check, const QString& fixedMessage, bool autoValidate, int importance);
    CustomValidationRule(QWidget* widget, Check check, MessageProvider messageProvider, bool autoValidate,
                         int importance);
    CustomValidationRule(const QList<QWidget*>& widgets, MessageCheck check, bool autoValidate, int importance);
    CustomValidationRule(const QList<QWidget*>& widgets, Check check, const QString& fixedMessage, bool autoValidate,
                         int importance);
    CustomValidationRule(const QList<QWidget*>& widgets, Check check, MessageProvider messageProvider,
                         bool autoValidate, int importance);
    ~CustomValidationRule() override;

    bool doValidation() override;
    QList<QWidget*> getWidgets() const;

    // The dotted text as a 32-bit mask; 0 unless it has exactly four parts,
    // each a decimal number from 0 to 255.
    static unsigned textToNetMask(const QString& text);
    // A run of one bits from bit 31 down, then only zero bits.
    static bool validateNetMask(unsigned mask);
    static bool validateNetMask(const QString& text);

private:
    void addWidgets(const QList<QWidget*>& widgets);

    QList<QWidget*> widgets;
    Check check;
};

} // namespace sarvik::client
