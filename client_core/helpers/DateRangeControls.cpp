/*
 * Moves a page's time range between its controls and a saved filter, and sizes the two date boxes.
 * writeTo and readFrom mirror each other, and in both a relative range takes precedence over the
 * From and To moments. The struct only points at the controls, so they must exist while a method
 * runs.
 */
#include "helpers/DateRangeControls.h"

#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace sarvik::client::core {

namespace {

// A missing moment unticks the box but leaves the edit's old date in place.
void showBound(QCheckBox* box, QDateTimeEdit* edit, const std::optional<QDateTime>& moment)
{
    box->setChecked(moment.has_value());
    if (moment)
        edit->setDateTime(*moment);
}

// A box with a calendar popup draws as an editable combo box: its text
// field is what the arrow and the frame leave.
int widthForWholeDates(QDateTimeEdit* box)
{
    box->ensurePolished();
    int text = 0;
    for (int month = 1; month <= 12; ++month) {
        // Month names differ in width, so all twelve are measured; day 28 exists in each of them
        // and has two digits, as do the parts of the time.
        const QDateTime widest(QDate(2000, month, 28), QTime(23, 58, 58));
        text =
            std::max(text, box->fontMetrics().horizontalAdvance(box->locale().toString(widest, box->displayFormat())));
    }
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    // The width of 1000 cancels out, since only what the style takes from it counts: with a field
    // of 970 the arrow and frame need 30, and the result is text + 5 + 30.
    option.rect = QRect(0, 0, 1000, box->sizeHint().height());
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // A line edit keeps two pixels each side of its text, and one for the cursor.
    return text + 5 + option.rect.width() - field.width();
}

} // namespace

void DateRangeControls::writeTo(db::SavedFilterFilter& filter) const
{
    // A ticked relative range wins: the From and To moments are then not written, even when they
    // are ticked too.
    if (relative->isChecked()) {
        filter.initDateSelection()->setRelativeDateSelection(relativeList->currentData().toInt());
        return;
    }
    if (!enableFrom->isChecked() && !enableTo->isChecked())
        return;
    // Reached only with a bound ticked, so a page without a range does not touch the filter's date
    // selection.
    auto dates = filter.initDateSelection();
    if (enableFrom->isChecked())
        dates->setSelectedDateTimeFrom(from->dateTime());
    if (enableTo->isChecked())
        dates->setSelectedDateTimeTo(to->dateTime());
}

void DateRangeControls::readFrom(const db::SavedFilterFilter& filter) const
{
    const auto dates = filter.getDateSelection();
    if (!dates)
        return;
    if (const auto range = dates->getRelativeDateSelection()) {
        relative->setChecked(true);
        // findData gives -1 for a range the list does not offer, which leaves the list with no
        // selection.
        relativeList->setCurrentIndex(relativeList->findData(*range));
    } else {
        relative->setChecked(false);
        showBound(enableFrom, from, dates->getSelectedDateTimeFrom());
        showBound(enableTo, to, dates->getSelectedDateTimeTo());
    }
    // Set outright because setChecked emits toggled only when the state changes, so a box that
    // already had the right state would not update its edit.
    from->setEnabled(enableFrom->isChecked());
    to->setEnabled(enableTo->isChecked());
    relativeList->setEnabled(relative->isChecked());
}

void DateRangeControls::fitToWholeDates() const
{
    for (QDateTimeEdit* box : {from, to})
        box->setMinimumWidth(widthForWholeDates(box));
}

} // namespace sarvik::client::core
