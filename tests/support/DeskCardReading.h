#pragma once

// A stored card brought to a dialog's card reader widget as the operator
// does it: its number typed into the reader's manual input and added. The
// widget resolves it against the server, as for any read.
//
//     QVERIFY(fixtures::presentStoredCard(dialog, screens.store(), cardId));

#include "widgets/CardSelectorWidget.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/CardFormatHelper.h"
#include "sarvik/db/Card.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace fixtures {

inline sarvik::client::CardSelectorWidget* cardReader(QWidget& dialog)
{
    return dialog.findChild<sarvik::client::CardSelectorWidget*>();
}

// False when the dialog has no card reader, the store no such card, or
// the reader did not hand the card to the dialog (a disabled reader takes
// no input).
inline bool presentStoredCard(QWidget& dialog, sarvik::backend::StoreEntityService& store, int cardId,
                              int patience = 10000)
{
    using namespace sarvik;
    auto* reader = cardReader(dialog);
    const auto card = std::static_pointer_cast<db::Card>(
        store.getById(db::EntityType::Card, cardId, common::EntityQueryMethod::Current));
    if (!reader || !card || !reader->isEnabled())
        return false;
    auto* formats = reader->findChild<QComboBox*>(QStringLiteral("inputFormatComboBox"));
    auto* input = reader->findChild<QLineEdit*>(QStringLiteral("manualCardInput"));
    auto* add = reader->findChild<QPushButton*>(QStringLiteral("manualAddButton"));
    auto* manual = reader->findChild<QRadioButton*>(QStringLiteral("radioButtonManual"));
    // The reader sets itself up once it knows the readers.
    if (!formats || !input || !add || !manual || !QTest::qWaitFor([formats] { return formats->count() > 0; }, patience))
        return false;

    // Until the reader hands over a card or reports an error.
    int selected = 0;
    bool failed = false;
    const auto counting = QObject::connect(reader, &client::CardSelectorWidget::onCardSelected, reader,
                                           [&selected](const std::shared_ptr<db::Card>&) { ++selected; });
    const auto failing =
        QObject::connect(reader, &client::CardSelectorWidget::onError, reader, [&failed] { failed = true; });
    QTest::mouseClick(manual, Qt::LeftButton);
    // Typed as printed on the card, whatever the operator may see of numbers.
    const auto format = common::CardDisplayFormat(formats->currentData().toInt());
    input->setFocus();
    input->clear();
    QTest::keyClicks(input, common::CardFormatHelper::formattedFromNumber(card->getNumber().toULongLong(), format));
    QTest::mouseClick(add, Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return selected > 0 || failed; }, patience);
    QObject::disconnect(counting);
    QObject::disconnect(failing);
    return selected == 1 && !failed;
}

} // namespace fixtures
