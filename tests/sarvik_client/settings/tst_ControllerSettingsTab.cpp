// The controller settings tab as the settings page holds it: made by the
// program's row through the UI factory, edited in its edit bar, and judged
// by what the store holds afterwards.
#include "MessageBoxAnswers.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"
#include "SettingsTabHost.h"

#include "settings/GlobalSettingsTabVexa.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTask.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IGlobalSettingsTab.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/ReaderKind.h"
#include "sarvik/db/ReaderMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

using namespace sarvik;
using client::ModalMessageBox;
using Key = db::SettingsDataKey;
using Level = db::AdminPrivilegeAccessLevel;
using Values = QMap<Key, QVariant>;
using Host = settingstabs::TabHost<common::IGlobalSettingsTab>;
using settingstabs::Patience;

namespace {

// Opens the controller settings tab in a host window under a chosen operator's session, works its
// fields by object name and compares the settings store with a known baseline. init() restores
// that baseline before each test and each data row, openTab() switches the acting operator and
// fills the host that field() and the other helpers search, and cleanup() destroys the host again.
// Some tests also call the settings facade directly, through succeeds(), to check that the backend
// keeps the same rules without the form.
const QString Reader = QStringLiteral("reader");

// The key is derived from the page interface, and both operators are granted this same privilege.
// They differ only in level: full access for one, read access for the other.
QString settingsKey()
{
    return common::Privilege::of<common::ISettingsPage>().getKey();
}

// What every test starts from: codes set, a relay delay above what the form
// shows, a bruteforce configuration the form hides.
const Values Baseline{{Key::Threatcode, QStringLiteral("123456")},
                      {Key::Supercode, QStringLiteral("654321")},
                      {Key::ThreatcodeEnabled, false},
                      {Key::SupercodeEnabled, true},
                      {Key::RelayDelay, 120000},
                      {Key::HandicapRelayDelay, 6000},
                      {Key::DefaultAlerts, 64 | 1},
                      {Key::OpenTooLongTime, 30},
                      {Key::DefaultReaderKind, 3},
                      {Key::DefaultReaderMode, 2},
                      {Key::BruteforceTimeWindow, 200},
                      {Key::BruteforceAttempts, 17},
                      {Key::BruteforceBanTime, 33},
                      {Key::BruteforceCountedFailures, 5},
                      {Key::BruteforceProtectionEnabled, false},
                      {Key::PassThroughDetection, true}};

Values stored(const QList<Key>& keys)
{
    return settingstabs::storedSettings().read(keys);
}

// A key missing from the read gives an invalid QVariant, which toInt() turns into 0 and toString()
// into an empty string.
QVariant storedValue(Key key)
{
    return stored({key}).value(key);
}

// Prefers the details of an API exception and falls back to its first text when the details are
// empty. Other standard exceptions give their what(), and anything else thrown is reported as
// canceled.
QString reasonOf(const std::exception_ptr& error)
{
    if (const auto api = common::APIException::extractFromExceptionPtrWithDetails(error))
        return api->second.second.isEmpty() ? api->second.first : api->second.second;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("canceled");
}

// A backend call as the operator the facades check now, run off the test's thread.
bool succeeds(const std::shared_ptr<qorb::common::AsyncTask>& task, QString* failure = nullptr)
{
    bool ended = false;
    bool ok = false;
    // The callback is attached before the task runs, so that its end cannot be missed. It sets
    // ended last, when ok and the failure text are already filled in for the waiting code.
    task->onEnded(
        [&](const std::shared_ptr<qorb::common::AsyncTask>& t, bool success) {
            ok = success;
            if (!success && failure)
                *failure = reasonOf(t->getStoredException());
            ended = true;
        },
        true);
    task->runUnmanaged();
    // qWaitFor keeps processing events while it waits, so the test's thread is not blocked for
    // callbacks. A task that has not ended within Patience counts as failed, and the failure text
    // is left as it was.
    if (!QTest::qWaitFor([&] { return ended; }, Patience))
        return false;
    return ok;
}

// Types key by key, so the field's own input handling takes part, which setText() would partly
// bypass. An empty text just leaves the field cleared.
void type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    edit->clear();
    QTest::keyClicks(edit, text);
    // The focus stays in the field and no Return is pressed, so the signal is raised by hand for
    // whatever listens to the end of editing.
    QMetaObject::invokeMethod(edit, "editingFinished");
}

} // namespace

class tst_ControllerSettingsTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aSaveSendsOnlyWhatTheOperatorChanged();
    void codesAreServedMaskedAndNeverWrittenBack();
    void codeRules_data();
    void codeRules();
    void theReaderKindDecidesWhetherTheModeShows();
    void anOperatorWithReadAccessSeesNoEditBarAndNoCodes();
    void colourScheme_data();
    void colourScheme();

private:
    client::GlobalSettingsTab* openTab(const std::shared_ptr<OperatorSession>& session);
    template <typename W>
    W* field(const char* name) const
    {
        // The search goes through all descendants and needs both the object name and the widget
        // type to match. The result is null if either differs, or before openTab() has filled the
        // host.
        return host ? host->tab()->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    QString validationText() const { return field<QLabel>("validationLabel")->text(); }
    void pressColourChord();

    fixtures::ScreenFixture screens{{{settingsKey(), int(Level::FullAccess)}}};
    std::unique_ptr<Host> host;
    // Set only by the test with read access. A value here tells cleanup() that the clerk has to be
    // logged in again.
    std::shared_ptr<OperatorSession> reader;
    // Keeps the message boxes that were raised. init() empties the list, so a test can count its
    // own.
    fixtures::AllMessageBoxAnswers questions;
};

void tst_ControllerSettingsTab::initTestCase()
{
    screens.start();
    if (!screens.isStarted())
        return;
    fixtures::ProgramScreens::registerRows();
    settingstabs::bindHost<common::IGlobalSettingsTab>();
    screens.addOperator(Reader, {{settingsKey(), int(Level::ReadAccess)}});
}

void tst_ControllerSettingsTab::cleanupTestCase()
{
    // The host goes first, so the tab is destroyed while the registered rows and the running
    // backend it was made with are still there.
    host.reset();
    fixtures::ProgramScreens::clearRows();
    screens.stop();
}

void tst_ControllerSettingsTab::init()
{
    // Runs before each data row too, so the emptied codes and the new relay delay of one codeRules
    // row do not reach the next.
    settingstabs::storedSettings().write(Baseline);
    // The colour scheme lies in the local QSettings and not in the settings store, so writing the
    // baseline would not reset it.
    QSettings().remove(QStringLiteral("COLOR_SCHEME"));
    questions.asked.clear();
}

void tst_ControllerSettingsTab::cleanup()
{
    // The tab is destroyed before the operator changes, and the short wait lets events still
    // queued be handled first.
    host.reset();
    QTest::qWait(20);
    // The facades check whoever logged in last: the clerk again.
    if (reader) {
        reader.reset();
        // The new session replaces the old one in the fixture, so the next openTab(screens.clerk)
        // acts with the session that logged in last.
        screens.clerk = screens.openSession(fixtures::Clerk);
    }
}

// The operator is switched before the host is opened, since the tab is built for whoever is acting
// at that moment. The cast gives null for a tab of another class, so the callers' QVERIFY(tab)
// also checks that the factory made the expected one.
client::GlobalSettingsTab* tst_ControllerSettingsTab::openTab(const std::shared_ptr<OperatorSession>& session)
{
    screens.actAs(session);
    host = settingstabs::openHost<common::IGlobalSettingsTab>();
    return host ? dynamic_cast<client::GlobalSettingsTabVexa*>(host->tab()) : nullptr;
}

// Sends Ctrl+Shift with C, O and L in that order to the tab. If the window does not become active,
// QVERIFY leaves only this helper and no key is sent; the caller notices when the colour group
// fails to appear.
void tst_ControllerSettingsTab::pressColourChord()
{
    host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host.get()));
    QWidget* target = host->tab();
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_O, Qt::Key_L})
        QTest::keyClick(target, key, Qt::ControlModifier | Qt::ShiftModifier);
}

// Hidden bruteforce values, a delay shown clamped and the untouched codes
// stay as stored; what the operator changed, and only that, is stored.
void tst_ControllerSettingsTab::aSaveSendsOnlyWhatTheOperatorChanged()
{
    auto* tab = openTab(screens.clerk);
    QVERIFY(tab);
    auto* relay = field<QSpinBox>("relayDelaySpinbox");
    // The store holds 120000, but the spin box stops at 90000. Saving the shown number would cut
    // the stored delay without the operator having touched it.
    QCOMPARE(relay->value(), 90000);
    QVERIFY(!field<QGroupBox>("banGroupBox")->isVisible());
    QVERIFY(!field<QCheckBox>("passThroughDetectionCheckbox")->isVisible());
    QVERIFY(!field<QCheckBox>("alertBannedCheckbox")->isVisible());
    QVERIFY(field<QCheckBox>("alertForcedOpenCheckbox")->isChecked());
    takeScreenPicture(host.get(), QStringLiteral("controller_settings_tab"));

    // The fields are disabled until editing starts, so the changes below have to come after
    // startEditing().
    QVERIFY(!field<QGroupBox>("controllerDefaultsGroupBox")->isEnabled());
    QVERIFY(settingstabs::startEditing(tab));
    QVERIFY(field<QGroupBox>("controllerDefaultsGroupBox")->isEnabled());
    field<QSpinBox>("handicapRelayDelaySpinbox")->setValue(7000);
    field<QSpinBox>("openTooLongSpinbox")->setValue(45);
    // The alerts start as 64 | 1. This click adds 32 and the next one takes away 1, which gives 64
    // | 32. The 64 belongs to neither box and has to survive the save.
    QTest::mouseClick(field<QCheckBox>("alertLostCardCheckbox"), Qt::LeftButton);
    QTest::mouseClick(field<QCheckBox>("alertForcedOpenCheckbox"), Qt::LeftButton);
    // Enabling is accepted because a valid threatcode is already stored; codeRules() covers
    // enabling without one.
    QTest::mouseClick(field<QCheckBox>("threatCodeEnabledCheckbox"), Qt::LeftButton);
    auto* kind = field<QComboBox>("defaultReaderKindComboBox");
    // The entry is found by its stored value, so the test does not depend on the order of the
    // list.
    kind->setCurrentIndex(kind->findData(int(db::ReaderKind::CardReader)));
    QVERIFY(settingstabs::saveEdits(tab));

    // Starting from the whole baseline makes the comparison cover the untouched keys as well: the
    // relay delay is expected to be 120000 still, and the hidden bruteforce values unchanged.
    Values expected = Baseline;
    expected.insert(Key::HandicapRelayDelay, 7000);
    expected.insert(Key::OpenTooLongTime, 45);
    expected.insert(Key::DefaultAlerts, 64 | 32);
    expected.insert(Key::ThreatcodeEnabled, true);
    expected.insert(Key::DefaultReaderKind, 2);
    QTRY_COMPARE_WITH_TIMEOUT(stored(expected.keys()), expected, Patience);

    // A second save of nothing changed stores nothing: the clamped delay stays.
    QVERIFY(settingstabs::startEditing(tab));
    QVERIFY(settingstabs::saveEdits(tab));
    QCOMPARE(stored(expected.keys()), expected);
}

void tst_ControllerSettingsTab::codesAreServedMaskedAndNeverWrittenBack()
{
    auto* tab = openTab(screens.clerk);
    QVERIFY(tab);
    auto* threat = field<QLineEdit>("threatEdit");
    auto* super = field<QLineEdit>("superEdit");
    // Not empty and not the code: the operator can see that a code is set without being shown it.
    QVERIFY(!threat->text().isEmpty());
    QVERIFY(threat->text() != QLatin1String("123456"));
    QVERIFY(super->text() != QLatin1String("654321"));
    QCOMPARE(threat->echoMode(), QLineEdit::Password);

    // Masks alike pass the codes' own rules; the stored codes stay.
    QVERIFY(settingstabs::startEditing(tab));
    // An unrelated change gives the save something to store. Once 6100 has arrived, the save is
    // known to have taken effect, and the checks that the codes are unchanged mean something.
    field<QSpinBox>("handicapRelayDelaySpinbox")->setValue(6100);
    QVERIFY(settingstabs::saveEdits(tab));
    QTRY_COMPARE_WITH_TIMEOUT(storedValue(Key::HandicapRelayDelay).toInt(), 6100, Patience);
    QCOMPARE(storedValue(Key::Threatcode).toString(), QStringLiteral("123456"));
    QCOMPARE(storedValue(Key::Supercode).toString(), QStringLiteral("654321"));

    // The facade serves the mask; sent back, it is refused, as is a code equal to the other.
    const auto settings = ProgramHarness::facade<common::ISettingsService>();
    Values served;
    const auto read = settings->getValues({Key::Threatcode});
    // Attached before succeeds() runs the task, so the values are caught when it finishes.
    read->onFinished([&served](Values values) { served = values; }, true);
    QVERIFY(succeeds(read));
    QCOMPARE(served.value(Key::Threatcode).toString(), threat->text());
    QString failure;
    // The mask breaks the rule of 6 to 8 digits, so sending it back cannot replace the stored
    // code.
    QVERIFY(!succeeds(
        settings->setValues({{Key::Threatcode, threat->text()}}, screens.clerk->getCallerContext(), false), &failure));
    QCOMPARE(failure, QStringLiteral("Threatcode must be 6-8 digits long."));
    // Only the supercode is sent, and 123456 is the threatcode already in the store. The refusal
    // shows that the new value is compared with the stored one and not just with others in the
    // same call.
    QVERIFY(!succeeds(
        settings->setValues({{Key::Supercode, QStringLiteral("123456")}}, screens.clerk->getCallerContext(), false),
        &failure));
    QCOMPARE(failure, QStringLiteral("Threatcode and supercode cannot be the same."));
    QCOMPARE(storedValue(Key::Supercode).toString(), QStringLiteral("654321"));

    // What every session hears of a new code is the mask too.
    QSignalSpy announced(settings->getMeta(), &common::details::ISettingsServiceMeta::valueChanged);
    // 112233 has six digits and differs from the stored supercode 654321, so it is accepted and
    // announced once.
    QVERIFY(succeeds(
        settings->setValues({{Key::Threatcode, QStringLiteral("112233")}}, screens.clerk->getCallerContext(), false)));
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 1, Patience);
    QCOMPARE(int(announced.first().at(0).value<Key>()), int(Key::Threatcode));
    // The text equals the mask shown earlier for 123456, so the announcement tells listeners that
    // the code changed but not what it is now.
    QCOMPARE(announced.first().at(1).value<QVariant>().toString(), threat->text());
    QCOMPARE(storedValue(Key::Threatcode).toString(), QStringLiteral("112233"));
}

// Each row starts from no codes; the tab's rules then decide whether the save goes through.
void tst_ControllerSettingsTab::codeRules_data()
{
    QTest::addColumn<QString>("threat");
    QTest::addColumn<bool>("threatEnabled");
    QTest::addColumn<QString>("super");
    QTest::addColumn<bool>("superEnabled");
    QTest::addColumn<QString>("refusal"); // empty: saved

    const QString threatLength = QStringLiteral("Threatcode must be 6-8 digits long.");
    const QString superLength = QStringLiteral("Supercode must be 6-8 digits long.");
    QTest::newRow("no codes, none enabled") << "" << false << "" << false << "";
    QTest::newRow("threatcode enabled without a code") << "" << true << "" << false << threatLength;
    QTest::newRow("supercode enabled without a code") << "" << false << "" << true << superLength;
    // Not enabled and still refused: a code that is not empty must have a valid length either way,
    // whereas an empty one is refused only when enabled.
    QTest::newRow("five digits") << "12345" << false << "" << false << threatLength;
    // A field that cut the input at eight digits would turn this into a valid code, so the row
    // also needs all nine to reach the check.
    QTest::newRow("nine digits") << "123456789" << true << "" << false << threatLength;
    // The refusal holds whether or not the field takes letters: without them 1256 would remain,
    // which is too short.
    QTest::newRow("letters") << "" << false << "12ab56" << true << superLength;
    QTest::newRow("equal codes") << "246810" << true << "246810" << true
                                 << QStringLiteral("Threatcode and supercode cannot be the same.");
    QTest::newRow("two codes, six and eight digits") << "246810" << true << "13579135" << false << "";
}

void tst_ControllerSettingsTab::codeRules()
{
    QFETCH(QString, threat);
    QFETCH(bool, threatEnabled);
    QFETCH(QString, super);
    QFETCH(bool, superEnabled);
    QFETCH(QString, refusal);
    // Written before the tab opens, so that the form loads empty codes in place of the baseline's.
    settingstabs::storedSettings().write({{Key::Threatcode, QString()},
                                          {Key::Supercode, QString()},
                                          {Key::ThreatcodeEnabled, false},
                                          {Key::SupercodeEnabled, false}});
    auto* tab = openTab(screens.clerk);
    QVERIFY(tab);
    QVERIFY(settingstabs::startEditing(tab));
    type(field<QLineEdit>("threatEdit"), threat);
    type(field<QLineEdit>("superEdit"), super);
    field<QCheckBox>("threatCodeEnabledCheckbox")->setChecked(threatEnabled);
    field<QCheckBox>("supercodeEnabledCheckbox")->setChecked(superEnabled);
    // Serves as the marker for both outcomes: 2500 in the store means the save went through,
    // 120000 that it did not. It also gives the row without codes something to save.
    field<QSpinBox>("relayDelaySpinbox")->setValue(2500);

    if (refusal.isEmpty()) {
        QVERIFY(settingstabs::saveEdits(tab));
        QTRY_COMPARE_WITH_TIMEOUT(storedValue(Key::RelayDelay).toInt(), 2500, Patience);
        QCOMPARE(storedValue(Key::Threatcode).toString(), threat);
        QCOMPARE(storedValue(Key::Supercode).toString(), super);
        QCOMPARE(storedValue(Key::ThreatcodeEnabled).toBool(), threatEnabled);
        return;
    }
    auto* editor = settingstabs::editorOf(tab);
    // The button is pressed directly, because the result awaited here is the refusal text with the
    // editor still open, not a finished save.
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(validationText().contains(refusal), Patience);
    QVERIFY(editor->isEditorOpen());
    // Leaves time for a write sent by mistake to reach the store, so that the unchanged values
    // below are not just read too early.
    QTest::qWait(100);
    QCOMPARE(storedValue(Key::RelayDelay).toInt(), 120000);
    QCOMPARE(storedValue(Key::Threatcode).toString(), QString());
}

void tst_ControllerSettingsTab::theReaderKindDecidesWhetherTheModeShows()
{
    auto* tab = openTab(screens.clerk);
    QVERIFY(tab);
    auto* kind = field<QComboBox>("defaultReaderKindComboBox");
    auto* mode = field<QComboBox>("defaultReaderModeComboBox");
    QList<int> kinds;
    for (int i = 0; i < kind->count(); ++i)
        kinds << kind->itemData(i).toInt();
    // The list offers exactly these two kinds in this order: 2, with which the mode is hidden, and
    // 3, with which it shows.
    QCOMPARE(kinds, (QList<int>{2, 3}));
    QList<int> modes;
    for (int i = 0; i < mode->count(); ++i)
        modes << mode->itemData(i).toInt();
    QCOMPARE(modes, (QList<int>{0, 1, 2, 3, 6}));
    QCOMPARE(mode->currentData().toInt(), 2);

    QCOMPARE(kind->currentData().toInt(), 3);
    QVERIFY(mode->isVisible());
    QVERIFY(field<QLabel>("defaultReaderModeLabel")->isVisible());
    QVERIFY(settingstabs::startEditing(tab));
    // Both directions are tried without saving: 2 hides the mode and its label at once, and going
    // back to 3 shows the mode again.
    kind->setCurrentIndex(kind->findData(2));
    QVERIFY(!mode->isVisible());
    QVERIFY(!field<QLabel>("defaultReaderModeLabel")->isVisible());
    kind->setCurrentIndex(kind->findData(3));
    QVERIFY(mode->isVisible());
}

void tst_ControllerSettingsTab::anOperatorWithReadAccessSeesNoEditBarAndNoCodes()
{
    // Kept in the member and not in a local, so that cleanup() sees it and logs the clerk in
    // again.
    reader = screens.openSession(Reader);
    auto* tab = openTab(reader);
    QVERIFY(tab);
    QVERIFY(!settingstabs::editorOf(tab)->isVisible());
    QVERIFY(!settingstabs::startEditing(tab));
    // Empty and not even masked, unlike what the clerk sees, while the ordinary handicap delay
    // below is shown with its stored value.
    QCOMPARE(field<QLineEdit>("threatEdit")->text(), QString());
    QCOMPARE(field<QLineEdit>("superEdit")->text(), QString());
    QCOMPARE(field<QSpinBox>("handicapRelayDelaySpinbox")->value(), 6000);
    QVERIFY(!field<QGroupBox>("controllerDefaultsGroupBox")->isEnabled());

    // The facades refuse him the codes and any change.
    const auto settings = ProgramHarness::facade<common::ISettingsService>();
    QVERIFY(!succeeds(settings->getValues({Key::Threatcode})));
    // One code among the keys is enough to refuse the whole request; the relay delay asked for
    // alone, in the next call, is served.
    QVERIFY(!succeeds(settings->getValues({Key::RelayDelay, Key::Supercode})));
    QVERIFY(succeeds(settings->getValues({Key::RelayDelay})));
    QVERIFY(!succeeds(settings->setValues({{Key::HandicapRelayDelay, 7000}}, reader->getCallerContext(), false)));
    QCOMPARE(storedValue(Key::HandicapRelayDelay).toInt(), 6000);

    // The colour scheme is his own and opens all the same.
    pressColourChord();
    QTRY_VERIFY_WITH_TIMEOUT(field<QGroupBox>("colorSchemeGroupBox")->isVisible(), Patience);
}

// Applied only when every part is a colour; otherwise a message, and nothing stored.
void tst_ControllerSettingsTab::colourScheme_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("accepted");
    // Covers colours of six, three and eight digits, with a space or a line break between the
    // parts.
    QTest::newRow("three forms") << "page_bg:#dbd6dd; chrome_text:#fff;\nsidebar_bg:#80323b3e" << true;
    // A semicolon after the last part is allowed, while the empty part between two others in the
    // last row is refused.
    QTest::newRow("last semicolon") << "page_bg:#DBD6DD;" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("named colour") << "page_bg:red" << false;
    QTest::newRow("five digits") << "page_bg:#12345" << false;
    QTest::newRow("no name") << ":#123456" << false;
    QTest::newRow("no colon") << "page_bg#123456" << false;
    QTest::newRow("two colons") << "page_bg:#123:#456" << false;
    // Split at the semicolon, the first part is a valid colour, but the rest is not, so the scheme
    // is refused as a whole.
    QTest::newRow("style sheet text") << "page_bg:#123456;} QWidget { color: red" << false;
    QTest::newRow("empty part") << "page_bg:#123;;chrome_text:#456" << false;
}

void tst_ControllerSettingsTab::colourScheme()
{
    QFETCH(QString, scheme);
    QFETCH(bool, accepted);
    const QString before = QStringLiteral("page_bg:#000");
    // Stored before the tab opens, so the text field can be checked against it, and a refused
    // scheme has an earlier value that must remain.
    QSettings().setValue(QStringLiteral("COLOR_SCHEME"), before);
    auto* tab = openTab(screens.clerk);
    QVERIFY(tab);
    auto* group = field<QGroupBox>("colorSchemeGroupBox");
    QVERIFY(!group->isVisible());
    // No editing is started first: the group is opened by the key chord and applied by its own
    // button, apart from the edit bar.
    pressColourChord();
    QTRY_VERIFY_WITH_TIMEOUT(group->isVisible(), Patience);
    auto* text = field<QPlainTextEdit>("colorSchemeTextEdit");
    QCOMPARE(text->toPlainText(), before);
    text->setPlainText(scheme);
    QTest::mouseClick(field<QPushButton>("applyColorSchemeButton"), Qt::LeftButton);
    // An accepted scheme is stored exactly as typed, with its line break, letter case and last
    // semicolon. The empty one replaces the earlier value too.
    QCOMPARE(QSettings().value(QStringLiteral("COLOR_SCHEME")).toString(), accepted ? scheme : before);
    // A refusal raises exactly one message box, and an accepted scheme raises none.
    QCOMPARE(questions.asked.size(), accepted ? 0 : 1);
}

QTEST_MAIN(tst_ControllerSettingsTab)
#include "tst_ControllerSettingsTab.moc"
