/*
 * Implements the pages' shared conversions between integers, bit arrays and JSON texts, empties
 * layouts, counts pending changes and shows one standard warning. The functions keep no state
 * between calls. The two bit conversions undo each other as long as the array has at most 32 bits
 * and is long enough for the value.
 */
#include "helpers/Helper.h"

#include "text/ModalMessageBox.h"
#include "session/IMainWindow.h"

#include <QJsonDocument>
#include <QLayout>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace sarvik::client {

namespace {

constexpr unsigned int WordBits = 32;

unsigned int smallestSizeFor(unsigned int value)
{
    if (value <= 0xFFu)
        return 8;
    if (value <= 0xFFFFu)
        return 16;
    if (value <= 0xFFFFFFu)
        return 24;
    return 32;
}

} // namespace

bool Helper::any(QBitArray bits)
{
    return bits.count(true) > 0;
}

// Bits 32 apart share one bit of the value and are combined by OR: in an array of 40 bits, bit 33
// sets bit 1. The modulo also keeps the shift below the width of the type, beyond which it would
// be undefined.
unsigned int Helper::bitarrayToInt(QBitArray bits)
{
    unsigned int value = 0;
    for (int i = 0; i < bits.size(); ++i) {
        if (bits.testBit(i))
            value |= 1u << (static_cast<unsigned int>(i) % WordBits);
    }
    return value;
}

QBitArray Helper::intToBitArray(unsigned int value, unsigned int size)
{
    // 300 does not fit in 8 bits, so it gives 16, with bits 2, 3, 5 and 8 set; 0 gives 8 clear
    // bits.
    if (size == 0)
        size = smallestSizeFor(value);
    QBitArray bits(static_cast<int>(size));
    // A size above 32 repeats the value from bit 32 on, and a size too small for the value drops
    // its upper bits.
    for (unsigned int i = 0; i < size; ++i)
        bits.setBit(static_cast<int>(i), (value >> (i % WordBits)) & 1u);
    return bits;
}

QJsonObject Helper::getJson(QString text)
{
    // A failed parse gives a null document, whose object() is empty, so a caller cannot tell bad
    // text from "{}".
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QJsonArray Helper::getJsonArray(QString text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

QString Helper::jsonToString(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString Helper::jsonToString(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void Helper::clearLayout(QLayout* layout, bool deleteWidgets)
{
    Q_ASSERT(layout);
    // takeAt moves the remaining items up, so index 0 is the next one until the layout is empty
    // and it returns null.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* nested = item->layout()) {
            clearLayout(nested, false);
            // The nested layout is its own item: deleting the item deletes it.
        } else if (QWidget* widget = item->widget()) {
            // A layout item does not own its widget, so deleting the item below leaves the widget
            // alive. Once detached it has no parent to delete it either, and with deleteWidgets
            // false it belongs to whoever still holds a pointer to it.
            widget->setParent(nullptr);
            if (deleteWidgets)
                delete widget;
        }
        delete item;
    }
}

// Counts objects, not changes: an object with three matching changes adds 1, and an empty list of
// types gives 0.
int Helper::countFilteredPendingChanges(const PendingChanges& changes, QList<db::PendingChangeDataChangeType> types)
{
    int count = 0;
    for (const auto& keyChanges : changes) {
        const bool counted = std::any_of(keyChanges.begin(), keyChanges.end(),
                                         [&types](const auto& change) { return types.contains(change.first); });
        if (counted)
            ++count;
    }
    return count;
}

void Helper::showNotImplementedNotification(core::IMainWindow& mainWindow, QString what)
{
    ModalMessageBox::exec({QMessageBox::Warning, mainWindow.widget(), QObject::tr("Not implemented"),
                           QObject::tr("This is not implemented yet %1").arg(what), QMessageBox::Ok,
                           QMessageBox::NoButton});
}

} // namespace sarvik::client
