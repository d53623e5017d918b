/*
 * Reads the value of each field in a form into a list and later tells whether one that the
 * operator edited holds something else. take walks the widget tree through takeWithin, where
 * valueOf decides what is a field and what is a mere container to look into. followEdits then
 * hooks each recorded field to signals that set its edited flag. differs needs both that flag and
 * a changed value, read anew from the widget. The connections hold positions in the list, so list
 * and connections are replaced together.
 */
#include "dialogs/FieldSnapshot.h"

#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

#include <algorithm>
#include <optional>

namespace sarvik::client {

namespace {

// Sorted, so that the same picks made in another order compare equal: 7 then 3 gives the list 3,
// 7, as does 3 then 7.
QVariant pickedIds(const core::EntitySelector& picker)
{
    QList<int> ids = picker.model()->getCheckedEntityIds();
    std::sort(ids.begin(), ids.end());
    QVariantList value;
    for (const int id : ids)
        value << id;
    return value;
}

// What the field holds; none for a widget that is no field. A combo box by its text: its rows may be filled anew.
std::optional<QVariant> valueOf(const QWidget& widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return edit->text();
    if (const auto* edit = qobject_cast<const QTextEdit*>(&widget))
        return edit->toPlainText();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&widget))
        return edit->toPlainText();
    // By their values: their text is first written once they show.
    if (const auto* box = qobject_cast<const QSpinBox*>(&widget))
        return box->value();
    if (const auto* box = qobject_cast<const QDoubleSpinBox*>(&widget))
        return box->value();
    if (const auto* box = qobject_cast<const QDateTimeEdit*>(&widget))
        return box->dateTime();
    // Must follow the three tests above: those classes derive from QAbstractSpinBox too and would
    // end up here with their text.
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(&widget))
        return box->text();
    if (const auto* box = qobject_cast<const QComboBox*>(&widget))
        return box->currentText();
    if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget))
        return static_cast<const QAbstractButton&>(widget).isChecked();
    if (const auto* picker = qobject_cast<const core::EntitySelector*>(&widget))
        return pickedIds(*picker);
    // Tells takeWithin to look for fields among the widget's children.
    return std::nullopt;
}

} // namespace

FieldSnapshot::FieldSnapshot() = default;

// edits is declared after fields and so goes first, which cuts the connections while the list they
// write to still exists.
FieldSnapshot::~FieldSnapshot() = default;

void FieldSnapshot::take(const QWidget& form, const LeftOut& leftOut)
{
    fields.clear();
    // Deleting the old object drops the earlier connections, whose indexes belong to the list just
    // cleared.
    edits = std::make_unique<QObject>();
    takeWithin(form, leftOut);
}

// A field's own parts (a spin box's line edit, a picker's search field) are not fields of their own.
void FieldSnapshot::takeWithin(const QWidget& widget, const LeftOut& leftOut)
{
    // Direct children only, so that the walk can stop at a field.
    for (const QWidget* child : widget.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || qobject_cast<const QDialogButtonBox*>(child) || leftOut(*child))
            continue;
        if (const auto value = valueOf(*child)) {
            fields.append({child, *value});
            // The field just appended is the last one: the third has index 2.
            followEdits(int(fields.size()) - 1, *child);
        } else {
            takeWithin(*child, leftOut);
        }
    }
}

void FieldSnapshot::followEdits(int index, const QWidget& field)
{
    // Holds the index and not a reference, as a later append may move the list's elements.
    const auto edited = [this, index] { fields[index].edited = true; };
    QObject* context = edits.get();
    // Typed into: the field itself, a spin box's or an editable combo box's line.
    if (auto* line = field.findChild<QLineEdit*>())
        QObject::connect(line, &QLineEdit::textEdited, context, edited);
    // Starts a new chain, so an editable combo box is followed both by its line above and by its
    // activated signal.
    if (const auto* line = qobject_cast<const QLineEdit*>(&field))
        QObject::connect(line, &QLineEdit::textEdited, context, edited);
    else if (const auto* box = qobject_cast<const QComboBox*>(&field))
        QObject::connect(box, QOverload<int>::of(&QComboBox::activated), context, edited);
    else if (const auto* box = qobject_cast<const QAbstractSpinBox*>(&field))
        QObject::connect(box, &QAbstractSpinBox::editingFinished, context, edited); // stepped, then left
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&field))
        QObject::connect(button, &QAbstractButton::clicked, context, edited);
    else if (const auto* text = qobject_cast<const QTextEdit*>(&field))
        QObject::connect(text, &QTextEdit::textChanged, context, [text, edited] {
            // textChanged is also raised when the program sets the text; the focus tells typing
            // apart from that.
            if (text->hasFocus())
                edited();
        });
    else if (const auto* text = qobject_cast<const QPlainTextEdit*>(&field))
        QObject::connect(text, &QPlainTextEdit::textChanged, context, [text, edited] {
            if (text->hasFocus())
                edited();
        });
    else
        fields[index].edited = true; // the picks of an entity picker
}

bool FieldSnapshot::differs() const
{
    // An edit that was undone does not count: "a" typed to "ab" and back to "a" is equal again.
    // The pointer is null once the widget is destroyed, and is tested before it is read.
    return std::any_of(fields.cbegin(), fields.cend(), [](const Field& field) {
        return field.edited && field.widget && valueOf(*field.widget) != field.value;
    });
}

} // namespace sarvik::client
