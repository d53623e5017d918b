/*
 * Builds validation rules around a check function given by the caller, and offers separate static
 * helpers for dotted net masks. The single-widget constructors wrap their widget in a list and
 * delegate; the message-yielding form is split into a check and a message provider. The base class
 * gets the message, and addWidgets registers the widgets once the check is stored.
 */
#include "validation/CustomValidationRule.h"

#include <QStringList>

namespace sarvik::client {

namespace {

// The message check runs here for the verdict and again in messageOf for the text, so it should
// give the same answer both times. An empty text still counts as a failure.
CustomValidationRule::Check passesWithoutMessage(const CustomValidationRule::MessageCheck& check)
{
    return [check] { return !check().has_value(); };
}

ValidationRule::MessageProvider messageOf(const CustomValidationRule::MessageCheck& check)
{
    return [check] { return check().value_or(QString()); };
}

// A part of a dotted mask: one to three digits, at most 255.
std::optional<unsigned> maskPart(const QString& part)
{
    if (part.isEmpty() || part.size() > 3)
        return std::nullopt;
    // Only the digits 0 to 9 pass, so signs and spaces are refused; with three digits at most,
    // toUInt cannot overflow.
    for (const QChar c : part)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const unsigned value = part.toUInt();
    return value <= 255 ? std::optional<unsigned>(value) : std::nullopt;
}

} // namespace

CustomValidationRule::CustomValidationRule(QWidget* widget, MessageCheck check, bool autoValidate, int importance)
    : CustomValidationRule(QList<QWidget*>{widget}, std::move(check), autoValidate, importance)
{
}

CustomValidationRule::CustomValidationRule(QWidget* widget, Check check, const QString& fixedMessage, bool autoValidate,
                                           int importance)
    : CustomValidationRule(QList<QWidget*>{widget}, std::move(check), fixedMessage, autoValidate, importance)
{
}

CustomValidationRule::CustomValidationRule(QWidget* widget, Check check, MessageProvider messageProvider,
                                           bool autoValidate, int importance)
    : CustomValidationRule(QList<QWidget*>{widget}, std::move(check), std::move(messageProvider), autoValidate,
                           importance)
{
}

CustomValidationRule::CustomValidationRule(const QList<QWidget*>& widgets, MessageCheck check, bool autoValidate,
                                           int importance)
    : CustomValidationRule(widgets, passesWithoutMessage(check), messageOf(check), autoValidate, importance)
{
}

CustomValidationRule::CustomValidationRule(const QList<QWidget*>& widgets, Check check, const QString& fixedMessage,
                                           bool autoValidate, int importance)
    : ValidationRule(fixedMessage, autoValidate, importance), check(std::move(check))
{
    addWidgets(widgets);
}

CustomValidationRule::CustomValidationRule(const QList<QWidget*>& widgets, Check check, MessageProvider messageProvider,
                                           bool autoValidate, int importance)
    : ValidationRule(std::move(messageProvider), autoValidate, importance), check(std::move(check))
{
    addWidgets(widgets);
}

CustomValidationRule::~CustomValidationRule() = default;

void CustomValidationRule::addWidgets(const QList<QWidget*>& widgets)
{
    Q_ASSERT(check);
    for (QWidget* widget : widgets) {
        this->widgets.append(widget);
        affectWidget(widget);
    }
}

bool CustomValidationRule::doValidation()
{
    return check();
}

QList<QWidget*> CustomValidationRule::getWidgets() const
{
    return widgets;
}

unsigned CustomValidationRule::textToNetMask(const QString& text)
{
    // Empty parts are kept so that a doubled dot is refused: "255..255.255.0" gives five parts,
    // where skipping the empty one would leave a valid four.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return 0;
    unsigned mask = 0;
    for (const QString& part : parts) {
        // A part out of range would spill into its neighbour's bits.
        const std::optional<unsigned> value = maskPart(part);
        if (!value)
            return 0;
        mask = (mask << 8) | *value;
    }
    return mask;
}

bool CustomValidationRule::validateNetMask(unsigned mask)
{
    // The host bits (the inverted mask) must be a run of low ones.
    const unsigned hostBits = ~mask;
    // For 0xFFFFFF00 the host bits are 0xFF, and 0xFF & 0x100 is 0, so it passes; 0xFF00FF00
    // leaves 0x00FF0000 and fails. The test of bit 31 refuses mask 0, whose host bits plus one
    // wrap to 0 and would pass.
    return (mask & 0x80000000u) && (hostBits & (hostBits + 1)) == 0;
}

bool CustomValidationRule::validateNetMask(const QString& text)
{
    return validateNetMask(textToNetMask(text));
}

} // namespace sarvik::client
