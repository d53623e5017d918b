// The colour picker in an operator's session over the in-process backend:
// the colour it starts from, the colour an accepted choice announces, and
// silence on Cancel.
#include "ScreenFixture.h"

#include "dialogs/ColorPickerDialog.h"

#include <KColorCombo>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using client::ColorPickerDialog;

namespace {

// The dialog as the factory makes it, loaded.
std::unique_ptr<ColorPickerDialog> opened(fixtures::ScreenFixture& backend, const QMap<QString, QVariant>& arguments)
{
    // Returned without waiting for the load to finish, so each caller waits for isInitialized()
    // before it looks at the widgets.
    auto dialog = std::make_unique<ColorPickerDialog>(backend.bundle(), backend.tasks(), arguments);
    dialog->initialize();
    return dialog;
}

KColorCombo* comboOf(QDialog& dialog)
{
    return dialog.findChild<KColorCombo*>(QStringLiteral("colorComboBox"));
}

// Returns void because QTRY_VERIFY leaves the function with a plain return on failure. The caller
// then carries on without a click having been made.
void press(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    QPushButton* button = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
    // OK waits for the dialog's (empty) set of editing locks.
    QTRY_VERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class ColorPickerDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsFromTheGivenColour_data();
    void startsFromTheGivenColour();
    void acceptedChoiceIsAnnounced();
    void cancelAnnouncesNothing();

private:
    // Started once and shared by all tests. Each dialog is local to its test function, so it is
    // destroyed before the backend stops.
    fixtures::ScreenFixture backend;
};

void ColorPickerDialogTest::initTestCase()
{
    backend.start();
    backend.actAs(backend.clerk);
}

void ColorPickerDialogTest::cleanupTestCase()
{
    backend.stop();
}

void ColorPickerDialogTest::startsFromTheGivenColour_data()
{
    QTest::addColumn<QVariant>("initialColor");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("none: white") << QVariant() << QColor(255, 255, 255);
    QTest::newRow("a colour") << QVariant(QColor(10, 120, 30)) << QColor(10, 120, 30);
    // The top byte 0x40 is dropped and the rest splits into 0x11, 0x22 and 0x33, shown fully
    // opaque.
    QTest::newRow("an rgb number, alpha ignored") << QVariant(uint(0x40112233)) << QColor(0x11, 0x22, 0x33);
}

void ColorPickerDialogTest::startsFromTheGivenColour()
{
    QFETCH(QVariant, initialColor);
    QFETCH(QColor, shown);
    QMap<QString, QVariant> arguments;
    // For the first row the key is left out altogether, so the white default is tested for a
    // missing argument and not for an invalid value.
    if (initialColor.isValid())
        arguments.insert(QStringLiteral("initialColor"), initialColor);
    const auto dialog = opened(backend, arguments);
    QTRY_VERIFY(dialog->isInitialized());
    QCOMPARE(dialog->objectName(), QStringLiteral("sarvik__client__ColorPickerDialog"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("colorPickerLabel"))->text(), QStringLiteral("Pick a color"));
    QCOMPARE(comboOf(*dialog)->color(), shown);
    QCOMPARE(comboOf(*dialog)->color().alpha(), 255);
}

void ColorPickerDialogTest::acceptedChoiceIsAnnounced()
{
    const auto dialog = opened(backend, {{QStringLiteral("initialColor"), QColor(Qt::red)}});
    QTRY_VERIFY(dialog->isInitialized());
    QSignalSpy picked(dialog->signalObject(), &common::details::IColorPickerDialogMeta::colorPicked);
    KColorCombo* combo = comboOf(*dialog);
    // The operator steps to a neighbouring colour (never onto the custom entry).
    combo->setFocus();
    // Moves down if there is a next entry, otherwise up: at index 4 of 5, 4 + 1 < 5 is false, so
    // Up is sent.
    QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
    const QColor chosen = combo->color();
    // Without a real change, the later comparison could pass on the starting colour alone.
    QVERIFY(chosen != QColor(Qt::red));

    press(*dialog, QDialogButtonBox::Ok);
    QTRY_COMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(picked.count(), 1);
    // The signal carries the colour as a number in the form 0xAARRGGBB, the layout that rgb()
    // returns with alpha 0xFF. Shifting right by 24 leaves just that alpha byte.
    QCOMPARE(picked.first().first().toUInt(), chosen.rgb());
    QCOMPARE(picked.first().first().toUInt() >> 24, 0xFFu);
}

void ColorPickerDialogTest::cancelAnnouncesNothing()
{
    const auto dialog = opened(backend, {});
    QTRY_VERIFY(dialog->isInitialized());
    // A new QDialog already has the result 0, which equals Rejected. Without -1 the wait below
    // would pass before Cancel had taken effect.
    dialog->setResult(-1);
    QSignalSpy picked(dialog->signalObject(), &common::details::IColorPickerDialogMeta::colorPicked);
    press(*dialog, QDialogButtonBox::Cancel);
    QTRY_COMPARE(dialog->result(), int(QDialog::Rejected));
    // Counted only after the rejection is seen, so a signal sent while the dialog closes is caught
    // too.
    QCOMPARE(picked.count(), 0);
}

QTEST_MAIN(ColorPickerDialogTest)
#include "tst_ColorPickerDialog.moc"
