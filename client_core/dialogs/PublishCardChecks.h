#pragma once

#include <QCoreApplication>
#include <QString>

namespace sarvik::client {

class AbstractPublishCardDialog;

// The checks of the publish card dialog before a save: the person, the
// visitor's name, the card validities, a recycle not saved yet, that
// something changed, the vehicle, the guest type, a typed card number, and
// the questions that (de)activate a guest. Its texts are the dialog's and
// translate in the dialog's context.
class PublishCardChecks
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::AbstractPublishCardDialog)

public:
    explicit PublishCardChecks(AbstractPublishCardDialog& dialog);

    // False with the reason shown, or while a typed card number is read first.
    bool pass();

    // A message box renders text that looks like markup as rich text: a
    // stored name must show as typed.
    static QString asPlainText(const QString& text);

private:
    bool recordsChanges() const;

    AbstractPublishCardDialog& d;
};

} // namespace sarvik::client
