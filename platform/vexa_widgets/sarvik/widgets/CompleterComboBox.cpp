/*
 * Sets up an editable combo box whose completer filters the same model that the list shows. When
 * editing ends, the typed text is compared with the rows and, unless new entries are allowed,
 * unknown text gives way to the current row's. The role given with the model decides what
 * currentKey reads, while matching uses the display text.
 */
#include "sarvik/widgets/CompleterComboBox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStyle>

namespace sarvik::widgets {

namespace {

void repolish(QWidget* widget)
{
    // Style sheet rules that select on a property are not evaluated again when the property
    // changes; taking the style off and putting it on again forces that.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

const char* const CompleterComboBox::markerPropertyName = "CompleterCombobox";

CompleterComboBox::CompleterComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Otherwise Enter would add the typed text to the model as a new row.
    setInsertPolicy(QComboBox::NoInsert);
    setProperty(markerPropertyName, true);
    configureCompleter();
    // Also reached when the box loses the focus.
    connect(lineEdit(), &QLineEdit::editingFinished, this, &CompleterComboBox::dropUnknownText);
}

CompleterComboBox::~CompleterComboBox() = default;

void CompleterComboBox::setCompleterModel(QAbstractItemModel* model, int role)
{
    this->role = role;
    // QComboBox hands its own model to its completer, which maps a chosen
    // completion back to the row and makes it current.
    setModel(model);
    setModelColumn(0);
    configureCompleter();
}

int CompleterComboBox::completerRole() const
{
    return role;
}

QVariant CompleterComboBox::currentKey() const
{
    // Follows the current index, not the edit field: text typed but not yet matched to a row
    // leaves the key as it was.
    return currentIndex() < 0 ? QVariant() : currentData(role);
}

QString CompleterComboBox::editedText() const
{
    return lineEdit()->text();
}

void CompleterComboBox::setAllowNewEnries(bool allow)
{
    allowNewEntries = allow;
}

bool CompleterComboBox::allowsNewEntries() const
{
    return allowNewEntries;
}

void CompleterComboBox::updateAll()
{
    repolish(this);
    repolish(lineEdit());
    repolish(view());
}

void CompleterComboBox::configureCompleter()
{
    QCompleter* completer = this->completer();
    if (!completer)
        return;
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
}

void CompleterComboBox::dropUnknownText()
{
    // MatchFixedString compares whole texts without regard to case: with a row "Anna", "anna" is
    // accepted here and "Ann" is replaced.
    if (allowNewEntries || findText(editedText(), Qt::MatchFixedString) >= 0)
        return;
    lineEdit()->setText(currentIndex() < 0 ? QString() : itemText(currentIndex()));
}

} // namespace sarvik::widgets
