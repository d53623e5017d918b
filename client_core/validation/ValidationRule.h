#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QObject>

#include <functional>

class QWidget;

namespace sarvik::client {

// One check of an editor's input, with the widgets it marks and the message
// it reports. A smaller importance is more important.
class PORVANE_CLIENT_CORE_EXPORT ValidationRule : public QObject
{
    Q_OBJECT

public:
    enum States { NotValidated = 0, Valid = 1, Invalid = 2 };
    Q_ENUM(States)

    using MessageProvider = std::function<QString()>;

    ValidationRule(MessageProvider messageProvider, bool autoValidate, int importance);
    ValidationRule(QString fixedMessage, bool autoValidate, int importance);
    ~ValidationRule() override;

    // Runs the check and records its outcome.
    bool validate();

    // The provider's text when there is a provider, else the fixed message.
    QString getMessage() const;
    MessageProvider getMessageProvider() const;
    void setMessageProvider(MessageProvider provider);
    QString getFixMessage() const;
    void setFixMessage(const QString& message);
    int getImportance() const;
    States getState() const;
    // An auto-validating rule runs on every validation, the others only on
    // forced ones.
    bool isAutoValidate() const;
    QList<QWidget*> getAffectedWidgets() const;

    virtual bool doValidation() = 0;

public slots:
    void suggestRevalidation();

signals:
    void revalidationSuggested(const sarvik::client::ValidationRule* sender);
    void validationResult(bool result);

protected:
    // The widget is marked by this rule, and its editingFinished() and
    // toggled(bool), where it has them, suggest revalidation.
    void affectWidget(QWidget* widget);

private:
    QList<QWidget*> affectedWidgets;
    MessageProvider messageProvider;
    QString fixedMessage;
    int importance;
    States state = NotValidated;
    bool autoValidate;
};

} // namespace sarvik::client
