/*
 * Holds one check's message, importance and last state, and turns widget signals into a request to
 * check again. validate() wraps the subclass's doValidation(); affectWidget() wires a widget to
 * suggestRevalidation(), whose signal leaves it to the receiver to start a validation.
 */
#include "validation/ValidationRule.h"

#include <QMetaMethod>
#include <QWidget>

namespace sarvik::client {

ValidationRule::ValidationRule(MessageProvider messageProvider, bool autoValidate, int importance)
    : messageProvider(std::move(messageProvider)), importance(importance), autoValidate(autoValidate)
{
}

ValidationRule::ValidationRule(QString fixedMessage, bool autoValidate, int importance)
    : fixedMessage(std::move(fixedMessage)), importance(importance), autoValidate(autoValidate)
{
}

ValidationRule::~ValidationRule() = default;

bool ValidationRule::validate()
{
    const bool result = doValidation();
    // Stored before the signal goes out, so a receiver that calls getState() sees the new outcome.
    state = result ? Valid : Invalid;
    emit validationResult(result);
    return result;
}

QString ValidationRule::getMessage() const
{
    return messageProvider ? messageProvider() : fixedMessage;
}

ValidationRule::MessageProvider ValidationRule::getMessageProvider() const
{
    return messageProvider;
}

void ValidationRule::setMessageProvider(MessageProvider provider)
{
    messageProvider = std::move(provider);
}

QString ValidationRule::getFixMessage() const
{
    return fixedMessage;
}

void ValidationRule::setFixMessage(const QString& message)
{
    fixedMessage = message;
}

int ValidationRule::getImportance() const
{
    return importance;
}

ValidationRule::States ValidationRule::getState() const
{
    return state;
}

bool ValidationRule::isAutoValidate() const
{
    return autoValidate;
}

QList<QWidget*> ValidationRule::getAffectedWidgets() const
{
    return affectedWidgets;
}

void ValidationRule::suggestRevalidation()
{
    emit revalidationSuggested(this);
}

void ValidationRule::affectWidget(QWidget* widget)
{
    // A null widget is listed too, so readers of the list must check for null.
    affectedWidgets.append(widget);
    if (!widget)
        return;
    const QMetaObject* meta = widget->metaObject();
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("suggestRevalidation()"));
    // The signals are looked up by name because the widget's class is not known here: a QLineEdit
    // has editingFinished() and a QCheckBox has toggled(bool), whose argument the slot simply
    // drops.
    for (const char* signature : {"editingFinished()", "toggled(bool)"}) {
        const int index = meta->indexOfSignal(signature);
        if (index >= 0)
            connect(widget, meta->method(index), this, slot);
    }
}

} // namespace sarvik::client
