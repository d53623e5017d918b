#pragma once

#include "sarvik/common/ui/IPublishCardDialog.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace sarvik::db {
class Card;
class GuestType;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

// The checks of the publish card dialog before a save: the person, the
// visitor's name, the card validities, a recycle not saved yet, that
// something changed, the vehicle, the guest type, a typed card number, and
// the questions that (de)activate a guest. Its texts are the dialog's and
// translate in the dialog's context.
class PublishCardChecks
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::AbstractPublishCardDialog)

public:
    using PublishContext = common::IPublishCardDialog::PublishContext;

    struct Services
    {
        // The questions' parent.
        QWidget* dialog;
        // The vehicles known.
        std::shared_ptr<EntityManager> entityManager;
        // Whether a card number typed into the reader waits to be added
        // (asked only when the checks before it passed).
        std::function<bool()> hasPendingCardNumber;
    };
    // One card row: its card, and whether it was added in this session.
    struct CardRow
    {
        std::shared_ptr<db::Card> card;
        bool newlyAdded = false;
    };
    // The form as the save finds it.
    struct Form
    {
        PublishContext context{};
        bool visitor = false;
        std::shared_ptr<db::User> user;
        QString displayName;
        QString licensePlate;
        QList<CardRow> cardRows;
        std::shared_ptr<db::Card> selectedCard;
        std::shared_ptr<db::Card> recycledCard;
        std::shared_ptr<db::GuestType> loadedGuestType;
        std::shared_ptr<db::GuestType> currentGuestType;
        // Cards were added to the person or taken from it.
        bool cardsAddedOrRemoved = false;
        bool activateUser = false;
    };
    // What the dialog is to do: show the error, add the typed card number
    // and accept once it is read, set the activation the operator chose.
    struct Outcome
    {
        bool pass = false;
        QString error;
        bool addPendingCardNumber = false;
        std::optional<bool> activateUser;
    };

    explicit PublishCardChecks(Services services);

    // Fails with the reason, or while a typed card number is read first.
    Outcome check(const Form& form) const;

    // A message box renders text that looks like markup as rich text: a
    // stored name must show as typed.
    static QString asPlainText(const QString& text);

private:
    static bool recordsChanges(const Form& form);
    QString refusal(const Form& form) const;

    const Services services;
};

} // namespace sarvik::client
