/*
 * Builds the settings page: its tabs, its toolbar and the dialogs that the toolbar opens. The
 * constructor checks for read access and then has a stored flag raised that says the page was
 * opened. The permanent tool buttons need full access, while the benchmark switches and the test
 * dialogs get their buttons when a key chord is pressed. Buttons that open a dialog end in
 * openTool, which runs it modally after unsaved changes in the tabs are dealt with.
 */
#include "settings/SettingsPage.h"

#include "ui_SettingsPage.h"

#include "dialogs/DialogBase.h"
#include "helpers/uihelper.h"
#include "pages/TabBase.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"
#include "widgets/PopupWidget.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IBenchmarkTestDialog.h"
#include "sarvik/common/ui/IFolderSettingsTab.h"
#include "sarvik/common/ui/IGlobalSettingsTab.h"
#include "sarvik/common/ui/IPasswordDialog.h"
#include "sarvik/common/ui/ISMTPSettingsDialog.h"
#include "sarvik/common/ui/IStressTestDialog.h"
#include "sarvik/common/ui/ISystemDefaultsTab.h"
#include "sarvik/common/ui/ITimeSyncDialog.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QCheckBox>
#include <QDialog>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace sarvik::client {

namespace {

// Gives no reason to disable, so a button that is handed this check stays usable.
std::optional<QString> neverDisabled()
{
    return std::nullopt;
}

// A tab whose row the program lacks is left out, so that the page still opens.
template <typename I>
void createTabIfBound(TabPageBase* page)
{
    if (UIFactory::tabBindings.count(typeid(I)))
        UIFactory::createTab<I>(page, {});
}

// The title is the page's; the dialog runs modal until it closes.
template <typename I>
void openTool(SettingsPage* page, typename I::Arguments args, const QString& title, const char* what)
{
    // The callback can run after this function has returned, since the operator may first be asked
    // about unsaved changes. It therefore holds its own copy of the title.
    UIFactory::openAvailableDialogAfterSaveOrDiscard<I>(
        page, std::move(args),
        [title](I* dialog) {
            // Null means there is no dialog to show, and the lines below would dereference it.
            if (!dialog)
                return;
            QDialog* window = dialog->dialog();
            window->setWindowTitle(title);
            window->setModal(true);
            // exec blocks in its own event loop until the dialog closes, so the title and the
            // modality have to be set before it.
            window->exec();
        },
        what);
}

} // namespace

SettingsPage::SettingsPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<common::ISettingsService> settingsService,
                           const QMap<QString, QVariant>& args)
    : TabPageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::SettingsPage),
      settingsService(std::move(settingsService))
{
    // Checked through this, because the parameter of the same name is empty after the move.
    Q_ASSERT(this->settingsService);
    if (!authContext->requirePrivilege(common::Privilege::of<common::ISettingsPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess)) {
        // The early return keeps a refused operator from raising the opened flag.
        setUnauthorized();
        return;
    }
    markOpened();
}

SettingsPage::~SettingsPage()
{
    delete ui;
}

// A cache without the key reads its default (false), and the flag is raised.
void SettingsPage::markOpened()
{
    const auto key = db::SettingsDataKey::SettingsPageOpened;
    const QVariant stored = settingsCache->hasKey(key) ? settingsCache->getValue(key) : db::getDefaultValue(key);
    // With true stored the method ends here; with false, or with no key in the cache, it goes on
    // to write true.
    if (stored.toBool())
        return;
    // Nobody waits: a failure is tried again the next time the page opens.
    settingsService->setValues({{key, QVariant(true)}}, authContext->getCallerContext(), false)->runUnmanaged();
}

db::SavedPage SettingsPage::serializeImpl()
{
    db::SavedPage savedPage(0);
    savedPage.setCurrentTab(ui->tabWidget ? ui->tabWidget->currentIndex() : 0);
    return savedPage;
}

void SettingsPage::initTabs(const db::SavedPage&)
{
    // serializeImpl saves the current tab as an index, so the order of these calls matters: after
    // a change of order a saved index would mean another tab.
    createTabIfBound<common::ISystemDefaultsTab>(this);
    createTabIfBound<common::IGlobalSettingsTab>(this);
    createTabIfBound<common::IFolderSettingsTab>(this);
}

QTabWidget* SettingsPage::getTabWidget() const
{
    return ui->tabWidget;
}

QHBoxLayout* SettingsPage::getToolbarLayout()
{
    return ui->horizontalLayout;
}

void SettingsPage::initUi(const db::SavedPage&)
{
    ui->setupUi(this);
    InfoBar::createFor<common::ISettingsPage>(adminPreferenceCache, mainWindow, layout(), this,
                                              QStringLiteral("default"), 1, 0);
}

void SettingsPage::initToolBar()
{
    // Read access opens the page, but these tools need full access; without it their buttons are
    // not added at all.
    if (authContext->requirePrivilege(common::Privilege::of<common::ISettingsPage>(),
                                      db::AdminPrivilegeAccessLevel::FullAccess)) {
        addToolButton(uihelper::Operation28, tr("Controller password"), [this] { onPasswordButton(); }, neverDisabled,
                      nullptr, false, {});
        addToolButton(uihelper::Operation27, tr("Sync time"), [this] { onSyncTimeButton(); }, neverDisabled, nullptr,
                      false, {});
        addToolButton(uihelper::Operation29, tr("SMTP settings"), [this] { onSMTPSettingsButton(); }, neverDisabled,
                      nullptr, false, {});
    }
    // A chord of three strokes: with Ctrl and Shift held, B, N and C are pressed one after the
    // other.
    addChord(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_B, Qt::CTRL + Qt::SHIFT + Qt::Key_N,
                          Qt::CTRL + Qt::SHIFT + Qt::Key_C),
             [this] {
                 addToolButton(uihelper::Additional, tr("Benchmark settings"), [this] { showBenchmarkSettings(); },
                               neverDisabled, nullptr, false, {});
             });
    addChord(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_T, Qt::CTRL + Qt::SHIFT + Qt::Key_S,
                          Qt::CTRL + Qt::SHIFT + Qt::Key_T),
             [this] {
                 addToolButton(uihelper::Operation69, tr("Benchmark test"), [this] { onBenchmarkTestButton(); },
                               neverDisabled, nullptr, false, {});
                 addToolButton(uihelper::Operation70, tr("Stress test"), [this] { onStressTestButton(); },
                               neverDisabled, nullptr, false, {});
             });
    // Covers the buttons added so far. Those of the chords arrive later, which is why addChord
    // calls this again.
    updateToolBar();
}

// The chord works while the page's window is active; its buttons come once.
void SettingsPage::addChord(const QKeySequence& chord, std::function<void()> addButtons)
{
    auto* shortcut = new QShortcut(chord, this);
    shortcut->setContext(Qt::WindowShortcut);
    // Shared rather than captured by value, because the lambda's captures are const and the flag
    // has to change. It lives as long as the connection does.
    auto added = std::make_shared<bool>(false);
    connect(shortcut, &QShortcut::activated, this, [this, added, addButtons = std::move(addButtons)] {
        // A repeated chord ends here, or the same buttons would be added twice.
        if (*added)
            return;
        *added = true;
        // The buttons come first, then the refresh, so that the updated toolbar already has them.
        addButtons();
        updateToolBar();
    });
}

// The switches of the bases last for the process; nothing stores them.
void SettingsPage::showBenchmarkSettings()
{
    // The popup belongs to the button that opened it; if the toolbar has no such button, the page
    // serves instead.
    QToolButton* anchor = getToolButton(uihelper::Additional);
    auto* popup = new PopupWidget(anchor ? static_cast<QWidget*>(anchor) : this, 250, 150, true);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(20, 20, 20, 20);
    // The box writes through the pointer long after this method has returned, so the flag must
    // outlive the popup. The flags passed below are static members, which do.
    const auto add = [popup, layout](const QString& text, bool* flag) {
        auto* box = new QCheckBox(text, popup);
        box->setChecked(*flag);
        layout->addWidget(box);
        // With the popup as context the connection ends together with it. A toggle takes effect at
        // once; there is no step to confirm or cancel it.
        connect(box, &QCheckBox::toggled, popup, [flag](bool checked) { *flag = checked; });
    };
    add(tr("Benchmark page load"), &PageBase::BenchmarkLoad);
    add(tr("Benchmark tab load"), &TabBase::BenchmarkLoad);
    add(tr("Benchmark dialog load"), &DialogBase::BenchmarkLoad);
    // No flag of its own: it shows the dialogs' switch and changes nothing.
    auto* report = new QCheckBox(tr("Benchmark report exeution"), popup);
    // Read once while the popup is built, so this box does not follow the one for dialogs when
    // that is toggled.
    report->setChecked(DialogBase::BenchmarkLoad);
    layout->addWidget(report);
    popup->show();
}

void SettingsPage::onPasswordButton()
{
    // The title is translated for the operator, while the last argument is a fixed English name.
    openTool<common::IPasswordDialog>(this, {}, tr("Password synchronization"), "The password dialog");
}

void SettingsPage::onSyncTimeButton()
{
    openTool<common::ITimeSyncDialog>(this, {}, tr("Time synchronization"), "The time synchronization dialog");
}

void SettingsPage::onSMTPSettingsButton()
{
    // The button is added for full access only, and the dialog checks the rights again itself
    // before it leaves its fields editable.
    openTool<common::ISMTPSettingsDialog>(this, {false}, tr("SMTP settings"), "The SMTP settings dialog");
}

void SettingsPage::onBenchmarkTestButton()
{
    openTool<common::IBenchmarkTestDialog>(this, {}, tr("Benchmark test"), "The benchmark test dialog");
}

void SettingsPage::onStressTestButton()
{
    // The stress test dialog checks for full access itself and enables its start buttons
    // accordingly.
    openTool<common::IStressTestDialog>(this, {}, tr("Stress test"), "The stress test dialog");
}

} // namespace sarvik::client
