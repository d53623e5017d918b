// The export format selector in an operator's session on the screen fixture:
// the rows a context shows, the preselection from the settings and from the
// operator's stored rows, what OK stores, and the import-only language
// choice.
#include "ScreenFixture.h"

#include "FakePreferenceCache.h"
#include "FakeSettingsCache.h"

#include "dialogs/ExportFormatSelectorDialog.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/ImportExportFormats.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace sarvik;
using client::ExportFormatSelectorDialog;
using common::IExportFormatSelectorDialog;
using Key = db::SettingsDataKey;

namespace {

// Object names as the dialog's combo boxes carry them. The literal 6 in the height check of
// showsTheRowsOfItsContext is the length of this list, so a new box has to change both.
const QStringList Boxes{"nameFormatComboBox",   "dateTimeFormatComboBox", "cardNumberFormatComboBox",
                        "decimalPointSelector", "separatorSelector",      "languageComboBox"};

// Six plain ints, so swapped arguments still compile. The card row comes before the date row here,
// the reverse of Boxes: rows(0, 2, 4, 1, 1, 3) means card row 2 and date row 4.
db::ImportExportFormats rows(int name, int card, int date, int decimal, int separator, int language)
{
    db::ImportExportFormats stored;
    stored.setNameFormat(name);
    stored.setCardFormat(card);
    stored.setDateFormat(date);
    stored.setDecimalPoint(decimal);
    stored.setSeparator(separator);
    stored.setLanguage(language);
    return stored;
}

} // namespace

class ExportFormatSelectorDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { screens.start(); }
    void cleanupTestCase() { screens.stop(); }
    void init();
    // Qt Test runs this after a failed test too. Where the test has already deleted its dialog the
    // QPointer is null, and deleting null does nothing.
    void cleanup() { delete dialog; }

    void showsTheRowsOfItsContext_data();
    void showsTheRowsOfItsContext();
    void preselectsTheSettings_data();
    void preselectsTheSettings();
    void restoresTheStoredRowsOfItsMode_data();
    void restoresTheStoredRowsOfItsMode();
    void okStoresRowNumbersCancelNothing_data();
    void okStoresRowNumbersCancelNothing();
    void detectLanguageGoesOnceAndOnlyOnImport();
    void messageShownOnlyWithText();

private:
    // The default 63 is the context in which all six rows are shown, so tests that aren't about
    // the context can reach every box.
    ExportFormatSelectorDialog* open(bool importMode, int context = 63);
    // Needs an open dialog and gives null for an unknown name. Apart from
    // showsTheRowsOfItsContext, the callers use the result unchecked, so a renamed box crashes
    // them instead of failing a check.
    QComboBox* box(const QString& name) const { return dialog->findChild<QComboBox*>(name); }

    fixtures::ScreenFixture screens;
    // Clears itself when the dialog is destroyed, which lets a test delete its dialog, open a
    // second one and still leave the last deletion to cleanup().
    QPointer<ExportFormatSelectorDialog> dialog;
};

void ExportFormatSelectorDialogTest::init()
{
    screens.renewServices();
    // The whole map is replaced, so no entry set by an earlier test survives. Tests that need
    // missing settings clear it again before they call open().
    screens.settings().values = {{Key::NameDisplayFormat, QStringLiteral("Lastname, Firstname")},
                                 {Key::DefaultCardDisplayFormat, 1}};
    screens.actAs(screens.warden);
}

ExportFormatSelectorDialog* ExportFormatSelectorDialogTest::open(bool importMode, int context)
{
    // The context travels as an int and is cast here, so a data row can pass a sum such as 55 that
    // needs no enumerator of its own.
    dialog = new ExportFormatSelectorDialog(screens.bundle(), screens.tasks(), importMode,
                                            IExportFormatSelectorDialog::ExportContext(context));
    dialog->initialize();
    // QTRY_VERIFY leaves the enclosing function with a bare return when it fails, which wouldn't
    // compile in a function that returns a pointer. Inside the lambda it only ends the lambda: the
    // test is then marked as failed, but open() still hands back the dialog.
    [&] { QTRY_VERIFY(dialog->isInitialized()); }();
    return dialog;
}

void ExportFormatSelectorDialogTest::showsTheRowsOfItsContext_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QStringList>("shown");
    // With no rows left the height check expects 314 - 31 * 6 = 128.
    QTest::newRow("none") << 0 << QStringList();
    QTest::newRow("all") << 63 << Boxes;
    // The decimal point row answers to the value 8, as the last data row shows, and 63 - 8 = 55
    // leaves the other five.
    QTest::newRow("users' import and export: no decimal point")
        << 55
        << QStringList{"nameFormatComboBox", "dateTimeFormatComboBox", "cardNumberFormatComboBox", "separatorSelector",
                       "languageComboBox"};
    QTest::newRow("decimal point alone") << 8 << QStringList{"decimalPointSelector"};
}

void ExportFormatSelectorDialogTest::showsTheRowsOfItsContext()
{
    QFETCH(int, context);
    QFETCH(QStringList, shown);
    open(false, context);
    for (const QString& name : Boxes) {
        QComboBox* combo = box(name);
        QVERIFY2(combo, qPrintable(name));
        // isHidden() tells whether the box itself was hidden. isVisible() would also depend on the
        // dialog being on screen, and open() doesn't call show().
        QCOMPARE(!combo->isHidden(), shown.contains(name));
        // The label goes with its box.
        const auto labels = dialog->findChildren<QLabel*>();
        // Labels are found through their buddy, not by name, so a label that loses its buddy in
        // the form fails here even though it may still look right.
        const auto label = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->buddy() == combo; });
        QVERIFY(label != labels.end());
        QCOMPARE(!(*label)->isHidden(), shown.contains(name));
    }
    // The dialog shrinks by 31 for each hidden row: five shown rows give 314 - 31 = 283, one gives
    // 314 - 155 = 159.
    QCOMPARE(dialog->maximumHeight(), 314 - 31 * (6 - shown.size()));
}

void ExportFormatSelectorDialogTest::preselectsTheSettings_data()
{
    // QVariant keeps two cases apart: QVariant() is invalid and stands for a setting that is
    // missing, while QVariant(QString()) is valid and stands for one that is stored but empty.
    QTest::addColumn<QVariant>("nameSetting");
    QTest::addColumn<QVariant>("cardSetting");
    QTest::addColumn<QString>("nameFormat");
    QTest::addColumn<int>("cardFormat");
    // Names read an empty or unknown format as the first one, and so does the box.
    const QString first = QStringLiteral("Firstname Lastname");
    QTest::newRow("known values") << QVariant("Lastname, Firstname") << QVariant(1) << "Lastname, Firstname" << 1;
    // Neither value has an entry in its box, and both boxes fall back to row 0 instead of staying
    // without a selection. For the card format, 99 is thus answered as 0.
    QTest::newRow("no such entries: the first name format") << QVariant("%L %F") << QVariant(99) << first << 0;
    QTest::newRow("an empty name format: the first") << QVariant(QString()) << QVariant(1) << first << 1;
    QTest::newRow("settings missing: the first name format") << QVariant() << QVariant() << first << 0;
}

void ExportFormatSelectorDialogTest::preselectsTheSettings()
{
    QFETCH(QVariant, nameSetting);
    QFETCH(QVariant, cardSetting);
    QFETCH(QString, nameFormat);
    QFETCH(int, cardFormat);
    // The entries made by init() have to go first, or the "settings missing" row would find them
    // and test nothing.
    screens.settings().values.clear();
    if (nameSetting.isValid())
        screens.settings().values.insert(Key::NameDisplayFormat, nameSetting);
    if (cardSetting.isValid())
        screens.settings().values.insert(Key::DefaultCardDisplayFormat, cardSetting);
    screens.preferences().displayFormat = 2;
    open(false);

    // What the dialog answers and what its boxes show are compared separately, since a box could
    // show the right text over the wrong data.
    const common::ExportFormats formats = dialog->getFormat();
    QCOMPARE(formats.nameFormat, nameFormat);
    QCOMPARE(formats.cardFormat, cardFormat);
    QCOMPARE(box("nameFormatComboBox")->currentData().toString(), nameFormat);
    QCOMPARE(box("nameFormatComboBox")->currentText(), nameFormat);
    // The answer is the bare pattern. The box adds a sample date in parentheses to its text, so
    // the text can't be used as a format.
    QCOMPARE(formats.dateFormat, QStringLiteral("yyyy.MM.dd hh:mm"));
    QCOMPARE(box("dateTimeFormatComboBox")->currentText(), QStringLiteral("yyyy.MM.dd hh:mm (2014.09.13 16:05)"));
    // Twelve entries make index 11, chosen further down, the last one.
    QCOMPARE(box("dateTimeFormatComboBox")->count(), 12);
    QCOMPARE(formats.decimalPoint, QStringLiteral("."));
    QCOMPARE(formats.separator, QStringLiteral("/"));
    // On export the first language entry reads "(Current language)", but its answer is the key of
    // the locale's language and not a marker.
    QCOMPARE(formats.language, common::Localizer::getLanguageKeyForCurrentLocale());
    QCOMPARE(box("languageComboBox")->currentText(), QStringLiteral("(Current language)"));

    // The formats follow the operator's choices.
    box("dateTimeFormatComboBox")->setCurrentIndex(11);
    // Separator rows run "/", "|", "\" from 0 to 2. The expected literal below is an escaped
    // single backslash.
    box("separatorSelector")->setCurrentIndex(2);
    QCOMPARE(dialog->getFormat().dateFormat, QStringLiteral("MM-dd-yyyy hh:mm"));
    QCOMPARE(dialog->getFormat().separator, QStringLiteral("\\"));
}

void ExportFormatSelectorDialogTest::restoresTheStoredRowsOfItsMode_data()
{
    QTest::addColumn<bool>("importMode");
    QTest::addColumn<int>("language");
    QTest::newRow("export: all six") << false << 3;
    // The stored language row is 3 in both modes. Import ignores it and begins at row 0, while the
    // other five boxes are restored alike.
    QTest::newRow("import: the language starts at (Detect language)") << true << 0;
}

void ExportFormatSelectorDialogTest::restoresTheStoredRowsOfItsMode()
{
    QFETCH(bool, importMode);
    QFETCH(int, language);
    // The other mode's rows are never read.
    const db::ImportExportFormats mine = rows(0, 2, 4, 1, 1, 3);
    // Differs from the rows above in all six places (5 for 0, 0 for 2, 7 for 4, 0 for 1, 2 for 1,
    // 1 for 3), so a box filled from the wrong mode can't pass by accident.
    const db::ImportExportFormats other = rows(5, 0, 7, 0, 2, 1);
    screens.preferences().imports = importMode ? mine : other;
    screens.preferences().exports = importMode ? other : mine;
    open(importMode);

    QCOMPARE(box("nameFormatComboBox")->currentIndex(), 0);
    QCOMPARE(box("cardNumberFormatComboBox")->currentIndex(), 2);
    QCOMPARE(box("dateTimeFormatComboBox")->currentIndex(), 4);
    QCOMPARE(box("decimalPointSelector")->currentIndex(), 1);
    QCOMPARE(box("separatorSelector")->currentIndex(), 1);
    QCOMPARE(box("languageComboBox")->currentIndex(), language);
    const common::ExportFormats formats = dialog->getFormat();
    // Stored rows are bare positions and gain a meaning only through the order of the entries:
    // date row 4 is "yyyy/MM/dd hh:mm", decimal row 1 is the comma, language row 3 is "pl" on
    // export. Reordering a box changes what operators have stored.
    QCOMPARE(formats.nameFormat, QStringLiteral("Firstname Lastname"));
    QCOMPARE(formats.dateFormat, QStringLiteral("yyyy/MM/dd hh:mm"));
    QCOMPARE(formats.decimalPoint, QStringLiteral(","));
    QCOMPARE(formats.separator, QStringLiteral("|"));
    QCOMPARE(formats.language, importMode ? common::Localizer::detectLanguage : QStringLiteral("pl"));
}

void ExportFormatSelectorDialogTest::okStoresRowNumbersCancelNothing_data()
{
    QTest::addColumn<bool>("importMode");
    QTest::addColumn<bool>("ok");
    QTest::newRow("import, OK") << true << true;
    QTest::newRow("export, OK") << false << true;
    QTest::newRow("export, Cancel") << false << false;
}

// Chooses two rows, presses OK or Cancel, and looks at the preferences of both modes. After OK a
// second dialog is opened to see the stored rows come back.
void ExportFormatSelectorDialogTest::okStoresRowNumbersCancelNothing()
{
    QFETCH(bool, importMode);
    QFETCH(bool, ok);
    open(importMode);
    box("dateTimeFormatComboBox")->setCurrentIndex(6);
    box("languageComboBox")->setCurrentIndex(2);
    QPushButton* pressed =
        dialog->findChild<QDialogButtonBox*>("buttonBox")->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    // OK waits for the dialog's (empty) editing locks.
    QTRY_VERIFY(pressed->isEnabled());
    // click() does nothing on a disabled button, so without the wait above the press could be
    // lost.
    pressed->click();
    QTRY_COMPARE(dialog->result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));

    auto& preferences = screens.preferences();
    // The optional itself is the evidence: it is empty until something is stored, so after Cancel
    // it must still have no value.
    const std::optional<db::ImportExportFormats> stored = importMode ? preferences.imports : preferences.exports;
    QCOMPARE(stored.has_value(), ok);
    // OK writes to its own mode only, so the other optional stays empty in all three data rows.
    QVERIFY(!(importMode ? preferences.exports : preferences.imports));
    if (!ok)
        return;
    // The name and card rows come from the settings made in init(), so they are read from the
    // boxes. Date 6 and language 2 were chosen above, and the decimal point and separator are
    // still at row 0.
    QCOMPARE(
        *stored,
        rows(box("nameFormatComboBox")->currentIndex(), box("cardNumberFormatComboBox")->currentIndex(), 6, 0, 0, 2));

    // The next dialog of the mode starts at the same rows, by position.
    delete dialog;
    // With the settings gone, the rows of the second dialog can come only from what OK stored.
    screens.settings().values.clear();
    open(importMode);
    QCOMPARE(box("dateTimeFormatComboBox")->currentIndex(), 6);
    // Export returns to the chosen row 2. Import has stored 2 as well but begins at "(Detect
    // language)" again.
    QCOMPARE(box("languageComboBox")->currentIndex(), importMode ? 0 : 2);
}

void ExportFormatSelectorDialogTest::detectLanguageGoesOnceAndOnlyOnImport()
{
    open(false);
    // An export dialog has no such entry, so the call must leave all four languages alone, above
    // all the first one, which sits where the entry is on import.
    dialog->disableDetectLanguage();
    QCOMPARE(box("languageComboBox")->count(), 4);
    QCOMPARE(box("languageComboBox")->itemText(0), QStringLiteral("(Current language)"));
    // open() overwrites the pointer without deleting the dialog it held, so the first one has to
    // go here.
    delete dialog;

    open(true);
    QComboBox* languages = box("languageComboBox");
    QCOMPARE(languages->itemText(0), QStringLiteral("(Detect language)"));
    // Row 0 is the selected one and is taken away. The selection must move to the current locale's
    // language, not simply to "English", which is now first.
    dialog->disableDetectLanguage();
    QCOMPARE(languages->count(), 3);
    QCOMPARE(languages->itemText(0), QStringLiteral("English"));
    QCOMPARE(languages->currentData().toString(), common::Localizer::getLanguageKeyForCurrentLocale());
    QCOMPARE(dialog->getFormat().language, common::Localizer::getLanguageKeyForCurrentLocale());
    // A second call takes no further language away.
    dialog->disableDetectLanguage();
    QCOMPARE(languages->count(), 3);
}

void ExportFormatSelectorDialogTest::messageShownOnlyWithText()
{
    open(false);
    auto* message = dialog->findChild<QLabel*>("messageLabel");
    // Checked before the first setMessage(), so the label has to start out hidden and not just be
    // hidden by an empty text.
    QVERIFY(message->isHidden());
    dialog->setMessage(QStringLiteral("All users will be exported."));
    QVERIFY(!message->isHidden());
    QCOMPARE(message->text(), QStringLiteral("All users will be exported."));
    dialog->setMessage(QString());
    QVERIFY(message->isHidden());
}

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// below it, or its meta-object is missing at link time.
QTEST_MAIN(ExportFormatSelectorDialogTest)
#include "tst_ExportFormatSelectorDialog.moc"
