#pragma once

#include "porvane_client_core_export.h"

#include <QDateTime>
#include <QWidget>

#include <memory>

namespace sarvik::db {
class Card;
class GuestType;
} // namespace sarvik::db

namespace sarvik::client {

namespace Ui {
class CurrentCardRow;
}

namespace core {
class IAuthContext;
class ISettingsCache;
} // namespace core

// One card of the publish card dialog: number, validity, status, the choice
// of the card a temporary card replaces and the recycle button. It writes
// the validity into its card and reports the operator's choices; the dialog
// owns the rows. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT CurrentCardRow : public QWidget
{
    Q_OBJECT

public:
    // Current: a card the person holds, the only kind that may offer the
    // replace choice; Added: a card handed out in this dialog.
    enum CardState { Current = 0, Added = 2 };

    CurrentCardRow(std::shared_ptr<core::ISettingsCache> settingsCache, std::shared_ptr<core::IAuthContext> authContext,
                   std::shared_ptr<db::Card> card, bool validityEditable, bool isTemporary, QWidget* parent,
                   bool newlyAdded);
    ~CurrentCardRow() override;

    std::shared_ptr<db::Card> getCard() const;
    CardState getCurrentCardState() const;
    void setCurrentCardState(const CardState& state);
    bool getIsTemporary() const;
    bool getNewlyAdded() const;
    void setNewlyAdded(bool added);
    std::shared_ptr<db::GuestType> getSelectedGuestType() const;
    void setSelectedGuestType(std::shared_ptr<db::GuestType> guestType);
    void increaseGuestTypeCounter(int delta);
    // The guest type was pushed again after the first time.
    bool isGuestTypeAfterLoad() const;
    bool isSelectedForReplace() const;
    void setAsReplacedCard();
    void onCardRecycled(bool recycled);
    void onCardReplaced(bool temporaryContext);
    // The dialog's broadcast of the card chosen for replacement.
    void onReplaceSelected(std::shared_ptr<db::Card> selected);
    void persistData();
    void refreshValidityFromCard();
    void setValidFromEditable(bool editable);
    void setValidToEditable(bool editable);
    void setValidityEditable(bool editable);

signals:
    void replaceSelected(std::shared_ptr<sarvik::db::Card> card);
    void recycleRequested(std::shared_ptr<sarvik::db::Card> card);
    void validityChanged(QDateTime validFrom, QDateTime validTo);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString getStatusString() const;
    bool isTickVisible() const;
    QString shownNumber() const;
    void onValidFromChanged(const QDateTime& from);
    void onValidToChanged(const QDateTime& to);
    void onUnlimitedToggled(bool checked);
    void emitValidity();

    std::unique_ptr<Ui::CurrentCardRow> ui;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<db::Card> card;
    CardState state = Current;
    std::shared_ptr<db::GuestType> selectedGuestType;
    bool isTemporary = false;
    bool updatingReplaceSelection = false;
    bool newlyAdded = false;
    int guestTypeCounter = 0;
};

} // namespace sarvik::client
