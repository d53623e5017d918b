#include "widgets/CurrentCardRow.h"

#include "ui_CurrentCardRow.h"

#include "helpers/CardHelper.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/GuestType.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace sarvik::client {

namespace {

const QString QrNumber = QStringLiteral("QR");
constexpr qint64 RowNoGuestTypeSeconds = 36000;
constexpr qint64 PermanentFallbackSeconds = 8035200;
constexpr qint64 RowSecondsPerHour = 3600;

bool hasFunction(const std::shared_ptr<db::Card>& card, std::initializer_list<db::CardTypeFunction> functions)
{
    const auto type = card->getCardType();
    return type && std::find(functions.begin(), functions.end(), type->getFunction()) != functions.end();
}

} // namespace

CurrentCardRow::CurrentCardRow(std::shared_ptr<core::ISettingsCache> settingsCache,
                               std::shared_ptr<core::IAuthContext> authContext, std::shared_ptr<db::Card> card,
                               bool validityEditable, bool isTemporary, QWidget* parent, bool newlyAdded)
    : QWidget(parent), ui(std::make_unique<Ui::CurrentCardRow>()), card(std::move(card)), isTemporary(isTemporary),
      newlyAdded(newlyAdded)
{
    Q_ASSERT(settingsCache && authContext);
    ui->setupUi(this);
    this->settingsCache = std::move(settingsCache);
    this->authContext = std::move(authContext);
    state = newlyAdded ? Added : Current;
    uihelper::addDefaultWheelFocusPolicyAndFilter(this);
    ui->replaceRadioButton->setVisible(!newlyAdded);
    onCardReplaced(isTemporary);
    ui->cardNumberLabel->setText(shownNumber());

    const bool validityShown = validityEditable || newlyAdded || !this->card->getCardType()
        || hasFunction(this->card,
                       {db::CardTypeFunction::VisitorCard, db::CardTypeFunction::SeasonTicket,
                        db::CardTypeFunction::TemporaryCard});
    for (QWidget* widget : {static_cast<QWidget*>(ui->validFromEdit), static_cast<QWidget*>(ui->dashLabel),
                            static_cast<QWidget*>(ui->validToEdit)})
        widget->setVisible(validityShown);
    refreshValidityFromCard();
    ui->statusLabel->setText(getStatusString());
    ui->validFromEdit->setEnabled(true);
    ui->validToEdit->setEnabled(validityEditable);

    connect(ui->recycleButton, &QPushButton::clicked, this, [this] { emit recycleRequested(this->card); });
    connect(ui->replaceRadioButton, &QRadioButton::clicked, this, [this] { emit replaceSelected(this->card); });
    connect(ui->validFromEdit, &QDateTimeEdit::dateTimeChanged, this, &CurrentCardRow::onValidFromChanged);
    connect(ui->validToEdit, &QDateTimeEdit::dateTimeChanged, this, &CurrentCardRow::onValidToChanged);
    connect(ui->unlimitedCheckbox, &QCheckBox::toggled, this, &CurrentCardRow::onUnlimitedToggled);

    uihelper::setStyleProperty(ui->recycleButton, "iconButton", QStringLiteral("recycle"), true);
    uihelper::setStyleProperty(ui->recycleButton, "icon", QStringLiteral("recycle_card"), true);
    if (isTemporary)
        setAttribute(Qt::WA_MouseTracking);
    ui->replaceRadioButton->setVisible(isTickVisible());
    ui->unlimitedCheckbox->setVisible(!isTemporary);
}

CurrentCardRow::~CurrentCardRow() = default;

// Withheld numbers stay as the server sent them; "QR" stands for a QR code.
QString CurrentCardRow::shownNumber() const
{
    const QString number = card->getNumber();
    if (number == QrNumber)
        return number;
    return CardHelper::defaultFormattedFromNumber(settingsCache, authContext, number.toULongLong());
}

std::shared_ptr<db::Card> CurrentCardRow::getCard() const
{
    return card;
}

CurrentCardRow::CardState CurrentCardRow::getCurrentCardState() const
{
    return state;
}

void CurrentCardRow::setCurrentCardState(const CardState& newState)
{
    state = newState;
    ui->replaceRadioButton->setVisible(state == Current);
}

bool CurrentCardRow::getIsTemporary() const
{
    return isTemporary;
}

bool CurrentCardRow::getNewlyAdded() const
{
    return newlyAdded;
}

void CurrentCardRow::setNewlyAdded(bool added)
{
    newlyAdded = added;
}

std::shared_ptr<db::GuestType> CurrentCardRow::getSelectedGuestType() const
{
    return selectedGuestType;
}

void CurrentCardRow::setSelectedGuestType(std::shared_ptr<db::GuestType> guestType)
{
    selectedGuestType = std::move(guestType);
    if (!selectedGuestType)
        return;
    const bool unlimited =
        guestTypeCounter < 2 ? card->getValidTo().isNull() : selectedGuestType->getDefaultValidityHours() == -1;
    ui->unlimitedCheckbox->setChecked(unlimited);
    ui->unlimitedCheckbox->setEnabled(selectedGuestType->getHasCustomValidity());
}

void CurrentCardRow::increaseGuestTypeCounter(int delta)
{
    guestTypeCounter += delta;
}

bool CurrentCardRow::isGuestTypeAfterLoad() const
{
    return guestTypeCounter > 1;
}

bool CurrentCardRow::isSelectedForReplace() const
{
    return ui->replaceRadioButton->isChecked();
}

void CurrentCardRow::setAsReplacedCard()
{
    ui->replaceRadioButton->setChecked(true);
    ui->statusLabel->setText(getStatusString());
}

void CurrentCardRow::onCardRecycled(bool)
{
    ui->replaceRadioButton->setVisible(isTickVisible());
}

void CurrentCardRow::onCardReplaced(bool temporaryContext)
{
    if (!temporaryContext) {
        ui->permanentIndicatorLabel->hide();
        ui->recycleButton->show();
        return;
    }
    if (newlyAdded || !card->getCardType() || hasFunction(card, {db::CardTypeFunction::TemporaryCard})) {
        ui->permanentIndicatorLabel->hide();
        ui->recycleButton->show();
        state = Added;
        ui->replaceRadioButton->hide();
        return;
    }
    ui->permanentIndicatorLabel->setText(tr("(normal card)"));
    ui->permanentIndicatorLabel->show();
    ui->recycleButton->hide();
}

void CurrentCardRow::onReplaceSelected(std::shared_ptr<db::Card> selected)
{
    if (updatingReplaceSelection)
        return;
    updatingReplaceSelection = true;
    ui->replaceRadioButton->setChecked(selected && card->getId() == selected->getId());
    ui->replaceRadioButton->setVisible(isTickVisible());
    ui->statusLabel->setText(getStatusString());
    updatingReplaceSelection = false;
}

void CurrentCardRow::persistData()
{
    card->setValidFrom(ui->validFromEdit->dateTime());
    card->setValidTo(ui->validToEdit->dateTime());
}

void CurrentCardRow::refreshValidityFromCard()
{
    const QSignalBlocker fromBlocker(ui->validFromEdit);
    const QSignalBlocker toBlocker(ui->validToEdit);
    if (card->getValidFrom().isValid())
        ui->validFromEdit->setDateTime(card->getValidFrom());
    if (card->getValidTo().isValid())
        ui->validToEdit->setDateTime(card->getValidTo());
}

void CurrentCardRow::setValidFromEditable(bool editable)
{
    ui->validFromEdit->setEnabled(editable);
}

void CurrentCardRow::setValidToEditable(bool editable)
{
    ui->validToEdit->setEnabled(editable);
}

void CurrentCardRow::setValidityEditable(bool editable)
{
    ui->validFromEdit->setEnabled(true);
    ui->validToEdit->setEnabled(editable);
}

QString CurrentCardRow::getStatusString() const
{
    QString status = tr("Newly added");
    if (const auto cardStatus = card->getStatus())
        status = QCoreApplication::translate("Enum: CardStatusState",
                                             db::getDescription(cardStatus->getState()).toUtf8().constData());
    if (card->getReplacementCard())
        return tr("Replaced");
    if (ui->replaceRadioButton->isChecked())
        return tr("To be replaced");
    return status;
}

bool CurrentCardRow::isTickVisible() const
{
    if (!isTemporary || newlyAdded)
        return false;
    const auto type = card->getCardType();
    return type && type->getFunction() != db::CardTypeFunction::TemporaryCard;
}

void CurrentCardRow::mousePressEvent(QMouseEvent* event)
{
    if (ui->replaceRadioButton->isVisible()) {
        ui->replaceRadioButton->setChecked(true);
        emit replaceSelected(card);
    }
    event->accept();
}

void CurrentCardRow::onValidFromChanged(const QDateTime& from)
{
    card->setValidFrom(from);
    if (selectedGuestType && !selectedGuestType->getHasCustomValidity()) {
        // A date-time edit keeps its value for a null date-time: the card takes it.
        const int hours = selectedGuestType->getDefaultValidityHours();
        if (hours == -1)
            card->setValidTo(QDateTime());
        else
            ui->validToEdit->setDateTime(from.addSecs(hours * RowSecondsPerHour));
    }
    emitValidity();
}

void CurrentCardRow::onValidToChanged(const QDateTime& to)
{
    card->setValidTo(to);
    emitValidity();
}

void CurrentCardRow::onUnlimitedToggled(bool checked)
{
    ui->validToEdit->setEnabled(!checked);
    const QDateTime from = card->getValidFrom();
    QDateTime to;
    if (!selectedGuestType) {
        to = from.addSecs(RowNoGuestTypeSeconds);
    } else {
        const int hours = selectedGuestType->getDefaultValidityHours();
        if (!selectedGuestType->getHasCustomValidity())
            to = hours == -1 ? QDateTime() : from.addSecs(hours * RowSecondsPerHour);
        else if (!checked)
            to = hours == -1 ? from.addSecs(PermanentFallbackSeconds) : from.addSecs(hours * RowSecondsPerHour);
    }
    card->setValidTo(to);
    emitValidity();
}

void CurrentCardRow::emitValidity()
{
    emit validityChanged(ui->validFromEdit->dateTime(), ui->validToEdit->dateTime());
}

} // namespace sarvik::client
