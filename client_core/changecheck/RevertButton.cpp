/*
 * Connects a small button to a change checker of its own, so that a click restores an editor's
 * value and the button shows only while there is something to restore. Each registration reads the
 * current value as the stored one and adds a rule with a typed getter and setter. The editor's
 * change signal then runs the check, whose result sets the button's visibility. A revert hides the
 * button by the same path, so an editor needs a connected signal that its setter also sets off, or
 * a setter that checks by itself.
 */
#include "changecheck/RevertButton.h"

#include "changecheck/ChangeChecker.h"

#include <KColorCombo>
#include <KDateComboBox>
#include <KTimeComboBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace sarvik::client {

namespace {

// The literals join into one style sheet. The picture comes from the image property, and the
// pressed state uses the hover picture.
const char* const defaultStyleSheet =
    "QPushButton {    background: transparent;    border: 0px;    padding-left: 0px;    padding-right: 0px;    "
    "image: url(://images/common-icons/operation-undo.png);}"
    "QPushButton:hover {    image: url(://images/common-icons/operation-undo_hover.png);}"
    "QPushButton:pressed {    image: url(://images/common-icons/operation-undo_hover.png);}";

// Takes its argument by value because convert changes the variant in place. A colour name such as
// "red" becomes that colour; what cannot be converted gives an invalid QColor.
QColor toColor(QVariant value)
{
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    return value.convert(QMetaType::QColor) ? value.value<QColor>() : QColor();
}

} // namespace

RevertButton::RevertButton(QWidget* parent, QWidget* editor) : QPushButton(parent), editor(editor)
{
    // Only a picture: assistive tools read the name.
    setAccessibleName(tr("Revert changes"));
    // The checker already exists here, since the ChangeCheckedBase part is constructed before this
    // body runs.
    connect(this, &QPushButton::clicked, getChangeChecker(), &ChangeChecker::doRevert);
    connect(getChangeChecker(), &ChangeChecker::checkedChanges, this, &RevertButton::setVisibility);
}

RevertButton::~RevertButton() = default;

QWidget* RevertButton::getEditor() const
{
    return editor;
}

void RevertButton::enableChecking(bool enabled)
{
    // Disabling makes the checker report false, which hides the button; enabling checks again and
    // shows it if the value differs.
    getChangeChecker()->enableChecking(enabled);
}

bool RevertButton::isCheckingEnabled() const
{
    return getChangeChecker()->isCheckingEnabled();
}

// Needs an editor without a layout, as Qt does not replace one that is already installed.
QHBoxLayout* RevertButton::createLayout(QWidget* editor)
{
    auto* layout = new QHBoxLayout(editor);
    layout->addStretch();
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

void RevertButton::attachStyledButton(QHBoxLayout* layout)
{
    setDefaultStyle();
    layout->addWidget(this);
}

void RevertButton::attachDefault(QWidget* editor)
{
    attachStyledButton(createLayout(editor));
}

void RevertButton::attachWithRightMargin(QWidget* editor, int rightMargin)
{
    attachDefault(editor);
    QMargins margins = editor->contentsMargins();
    // Added to the present margin, not set in its place: a right margin of 2 widened by 16 becomes
    // 18, and a second call would widen it again.
    margins.setRight(margins.right() + rightMargin);
    editor->setContentsMargins(margins);
}

void RevertButton::setDefaultStyle()
{
    setFlat(true);
    setStyleSheet(QString::fromLatin1(defaultStyleSheet));
    setIconSize(QSize(10, 10));
    // Without its own cursor the button would inherit the editor's, such as the text cursor of a
    // line edit.
    setCursor(Qt::ArrowCursor);
    setToolTip(tr("Revert changes"));
}

void RevertButton::setVisibility(bool visible)
{
    setVisible(visible);
}

// Qt shows child widgets along with their parent, so the button may be shown though nothing has
// changed; it then hides itself again.
void RevertButton::showEvent(QShowEvent* event)
{
    if (getChangeChecker()->hasChanges())
        QPushButton::showEvent(event);
    else
        hide();
}

void RevertButton::addRevertableCheckBox(QCheckBox* checkBox)
{
    auto value = [checkBox] { return QVariant(checkBox->isChecked()); };
    getChangeChecker()->addRule(
        checkBox, value, value(), [checkBox](QWidget*, const QVariant& v) { checkBox->setChecked(v.toBool()); },
        ChangeChecker::Toggled);
}

// Compares positions, not texts: if an item is inserted above the selected one, index 2 becomes 3
// and counts as a change.
void RevertButton::addRevertableComboBox(QComboBox* comboBox)
{
    auto value = [comboBox] { return QVariant(comboBox->currentIndex()); };
    getChangeChecker()->addRule(
        comboBox, value, value(), [comboBox](QWidget*, const QVariant& v) { comboBox->setCurrentIndex(v.toInt()); },
        ChangeChecker::CurrentIndexChanged);
}

void RevertButton::addRevertableDateEdit(QDateEdit* dateEdit)
{
    auto value = [dateEdit] { return QVariant(dateEdit->date()); };
    getChangeChecker()->addRule(
        dateEdit, value, value(), [dateEdit](QWidget*, const QVariant& v) { dateEdit->setDate(v.toDate()); },
        ChangeChecker::DateTimeChanged);
}

void RevertButton::addRevertableKDateComboBox(KDateComboBox* dateCombo)
{
    auto value = [dateCombo] { return QVariant(dateCombo->date()); };
    // Comes before the connect below: replacing an earlier rule drops all of the box's connections
    // to the checker, the dateChanged one included.
    getChangeChecker()->addRule(
        dateCombo, value, value(), [dateCombo](QWidget*, const QVariant& v) { dateCombo->setDate(v.toDate()); },
        ChangeChecker::DateTimeChanged);
    // The box has no dateTimeChanged; without its own signal the button
    // would neither appear on a change nor hide after a revert.
    connect(dateCombo, &KDateComboBox::dateChanged, getChangeChecker(), &ChangeChecker::checkChanges);
}

void RevertButton::addRevertableKColorCombo(KColorCombo* colorCombo)
{
    // The value is a pair because the index alone cannot tell two custom colours apart, which
    // share one entry of the box.
    auto value = [colorCombo] {
        return QVariant(QVariantMap{{QStringLiteral("index"), colorCombo->currentIndex()},
                                    {QStringLiteral("color"), colorCombo->color()}});
    };
    auto setter = [this, colorCombo](QWidget*, const QVariant& v) {
        const QVariantMap stored = v.toMap();
        colorCombo->setCurrentIndex(stored.value(QStringLiteral("index")).toInt());
        colorCombo->setColor(toColor(stored.value(QStringLiteral("color"))));
        // Setting the index may already have run a check with the colour not yet restored, and
        // setting the colour need not change the index. This check sees the complete pair.
        checkChanges();
    };
    getChangeChecker()->addRule(colorCombo, value, value(), setter, ChangeChecker::CurrentIndexChanged);
}

void RevertButton::addRevertableKTimeComboBox(KTimeComboBox* timeCombo)
{
    auto value = [timeCombo] { return QVariant(timeCombo->time()); };
    getChangeChecker()->addRule(
        timeCombo, value, value(), [timeCombo](QWidget*, const QVariant& v) { timeCombo->setTime(v.toTime()); },
        ChangeChecker::DateTimeChanged);
    // As for the date box: the time box has only its own change signal.
    connect(timeCombo, &KTimeComboBox::timeChanged, getChangeChecker(), &ChangeChecker::checkChanges);
}

// Typing and setText both emit textChanged, so the button follows each keystroke and hides after a
// revert. With editingFinished alone it would stay, since setText does not emit that.
void RevertButton::addRevertableLineEdit(QLineEdit* lineEdit)
{
    auto value = [lineEdit] { return QVariant(lineEdit->text()); };
    getChangeChecker()->addRule(
        lineEdit, value, value(), [lineEdit](QWidget*, const QVariant& v) { lineEdit->setText(v.toString()); },
        ChangeChecker::EditingFinished | ChangeChecker::TextChangedString);
}

// The signal of this editor carries no text, hence the TextChanged bit. Reverting through
// setPlainText also clears the editor's undo history.
void RevertButton::addRevertablePlainTextEdit(QPlainTextEdit* textEdit)
{
    auto value = [textEdit] { return QVariant(textEdit->toPlainText()); };
    getChangeChecker()->addRule(
        textEdit, value, value(), [textEdit](QWidget*, const QVariant& v) { textEdit->setPlainText(v.toString()); },
        ChangeChecker::TextChanged);
}

// The spin box clamps what is set to its range. If 50 was stored and the maximum is now 30, a
// revert gives 30, which still differs, so the button stays.
void RevertButton::addRevertableSpinBox(QSpinBox* spinBox)
{
    auto value = [spinBox] { return QVariant(spinBox->value()); };
    getChangeChecker()->addRule(
        spinBox, value, value(), [spinBox](QWidget*, const QVariant& v) { spinBox->setValue(v.toInt()); },
        ChangeChecker::ValueChanged);
}

} // namespace sarvik::client
