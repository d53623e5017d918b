/*
 * Shows system-wide defaults such as controller addresses, ports and display formats, and saves
 * the ones the operator changed. loadData stores the values in settings, fill puts them into the
 * widgets and then keeps what the widgets hold as the snapshot shown. persist compares that
 * snapshot with a new collect and sends just the differences. The panels are usable only between
 * the editor component's started and finished signals. Apart from this cycle, the listening
 * sockets and the socket warning are fetched when the tab is built and again when the services
 * signal a change.
 */
#include "settings/SystemDefaultsTab.h"
#include "settings/SettingsChanges.h"

#include "ui_SystemDefaultsTab.h"

#include "helpers/CardHelper.h"
#include "helpers/UserHelper.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "validation/CompareValidationRule.h"
#include "validation/CustomValidationRule.h"
#include "validation/RangeValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/Validator.h"
#include "widgets/EditorComponent.h"
#include "widgets/InfoButton.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ITerminalAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/db/EntityType.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QScopeGuard>

#include <algorithm>
#include <mutex>

namespace sarvik::client {

namespace {

using Key = db::SettingsDataKey;
using Sockets = QList<QPair<unsigned int, unsigned short>>;

// A key missing from this list is not requested, so fill would show its default instead of the
// stored value.
const QList<Key> loadedKeys{Key::ControllerIpPoolFrom,
                            Key::ControllerIpPoolTo,
                            Key::ControllerNetmask,
                            Key::ControllerGateway,
                            Key::ControllerServicePort,
                            Key::ServerTcpPort,
                            Key::ControllerUdpPort,
                            Key::ServerUdpPort,
                            Key::NameDisplayFormat,
                            Key::SystemDefault1,
                            Key::DefaultCardDisplayFormat,
                            Key::EnforceCardFormat,
                            Key::TerminalUdpPort,
                            Key::TerminalServerUdpPort,
                            Key::PasswordCrackingProtectionDisabled};

// The port rules accept both ends: 1 and 65534 pass, 0 and 65535 do not.
constexpr int MinPort = 1;
constexpr int MaxPort = 65534;

// Dotted text as a 32-bit address; 0 for anything else, an empty text too.
unsigned addressOf(const QLineEdit* edit)
{
    return CustomValidationRule::textToNetMask(edit->text());
}

// Addresses are stored as signed int, so those above 2147483647 are negative: 3232235521 is kept
// as -1062731775, and the cast to quint32 brings the original back.
QString dotted(const QVariant& value)
{
    return QHostAddress(quint32(value.toInt())).toString();
}

} // namespace

SystemDefaultsTab::SystemDefaultsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<common::ISettingsService> settingsService,
                                     std::shared_ptr<common::ISettingsAPIService> settingsApi,
                                     std::shared_ptr<common::ITerminalAPIService> terminalApi,
                                     common::ITabPageBase* tabPage)
    : TabBase(std::move(bundle), std::move(taskService), tabPage), ui(new Ui::SystemDefaultsTab),
      settingsService(std::move(settingsService)), settingsApi(std::move(settingsApi)),
      terminalApi(std::move(terminalApi))
{
    Q_ASSERT(this->settingsService && this->settingsApi && this->terminalApi);
}

SystemDefaultsTab::~SystemDefaultsTab()
{
    delete ui;
}

QString SystemDefaultsTab::getName() const
{
    return tr("System defaults");
}

db::SavedComponent SystemDefaultsTab::serializeImpl()
{
    // Carries no view state of the tab; its values come from loadData instead.
    return db::SavedComponent(0);
}

QLabel* SystemDefaultsTab::getValidationLabel()
{
    return ui->validationLabel;
}

TabBase::TaskPtr SystemDefaultsTab::loadData()
{
    const auto task = settingsService->getValues(loadedKeys);
    // Replaces the whole map, so a key the new answer lacks is gone rather than left over from an
    // earlier load.
    task->onFinished(this, [this](Values values) { settings = values; });
    return task;
}

TabBase::TaskPtr SystemDefaultsTab::reloadData()
{
    const auto task = loadData();
    // Attached after the handler from loadData and relies on running after it, so that fill reads
    // the new settings.
    task->onFinished(this, [this](TaskPtr) {
        // Before initUi there are no widgets to fill, and initUi calls fill itself.
        if (initialized)
            fill();
    });
    return task;
}

// The order matters in several places. initEditor creates the component whose signals are
// connected at the end, initCombos adds the items that fill searches, and the fields are hidden
// before addValidationRules asks which port boxes are visible.
void SystemDefaultsTab::initUi()
{
    ui->setupUi(this);
    initEditor();
    for (QWidget* panel : {ui->interfaceSettingsPanel, ui->communicationSettingsPanel, ui->serverSettingsPanel})
        uihelper::setStyleProperty(panel, "dialog-header", QStringLiteral("h2"), false);
    for (QWidget* label :
         QList<QWidget*>{ui->defaultCardFormatLabel, ui->ipPoolFromLabel, ui->ipPoolToLabel, ui->labelIpGateway,
                         ui->labelIpNetmask, ui->labelServerUdpPort, ui->labelUdp, ui->labelTcp,
                         ui->terminalServerUDPLabel, ui->terminalUDPlabel, ui->label_10, ui->nameDisplayFormat})
        uihelper::setStyleProperty(label, "dialog-header", QStringLiteral("h3"), false);
    // fill still writes to the hidden port box, but addValidationRules gives no range rule to a
    // box it finds hidden.
    for (QWidget* hidden :
         QList<QWidget*>{ui->serverSettingsPanel, ui->terminalPortFrame, ui->labelTcp, ui->tcpPortSpinBox})
        hidden->hide();
    ui->ipPoolFromLabel->setText(tr("Controller IP pool from"));
    ui->ipPoolToLabel->setText(tr("Controller IP pool to"));
    ui->labelIpNetmask->setText(tr("Controller Netmask"));
    ui->labelIpGateway->setText(tr("Controller gateway"));
    ui->tbListeningSockets->setAccessibleName(tr("Listening sockets"));
    initCombos();

    // Fetched once now and again after a change signal from either service. Both signals lead to
    // the same refresh, which asks both services anew.
    refreshListeningSockets();
    connect(settingsApi->getMeta(), &common::details::ISettingsAPIServiceMeta::listeningSocketsChanged, this,
            &SystemDefaultsTab::refreshListeningSockets);
    connect(terminalApi->getMeta(), &common::details::ITerminalAPIServiceMeta::listeningSocketsChanged, this,
            &SystemDefaultsTab::refreshListeningSockets);
    initInfoButtons();
    // Hidden until the first answer arrives, so that no warning appears while the state of the
    // sockets is unknown.
    ui->serverSocketErrorWrapper->hide();
    refreshserverSocketErrorChanged();
    connect(settingsApi->getMeta(), &common::details::ISettingsAPIServiceMeta::serverSocketErrorChanged, this,
            &SystemDefaultsTab::refreshserverSocketErrorChanged);

    fill();
    addValidationRules();
    // The tab starts locked, and the editingStarted signal unlocks the panels. The calls before
    // this one fill disabled and enabled widgets alike.
    setPanelsEnabled(false);
    connect(editorComponent, &EditorComponent::editingFinished, this, [this] { setPanelsEnabled(false); });
    connect(editorComponent, &EditorComponent::editingStarted, this, [this] { setPanelsEnabled(true); });
}

void SystemDefaultsTab::initEditor()
{
    editorComponent = new EditorComponent(this, true, false);
    editorComponent->setObjectName(QStringLiteral("editorComponent"));
    ui->verticalLayout->insertWidget(0, editorComponent);
    registerEditorComponent(editorComponent);
    // One write lock stands for the settings as a whole, not for a single key, so two operators
    // cannot edit different defaults at the same time.
    editorComponent->addLock({common::LockableResource::EntityKind, db::EntityType::SettingsData, 1},
                             common::ResourceLockType::Write);
    // With the component hidden, editing cannot be started from it, and the panels stay disabled
    // because enabling them hangs on its signal.
    if (!authContext->requirePrivilege(common::Privilege::of<common::ISettingsPage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess))
        editorComponent->hide();
}

void SystemDefaultsTab::initCombos()
{
    // The label joins the format's name and an example; the item's data is the format's number,
    // which fill looks up and collect returns.
    for (const common::CardDisplayFormat format : CardHelper::getFormatValues())
        ui->cardFormatCombo->addItem(
            QStringLiteral("%1 (%2)").arg(CardHelper::getFormatName(format), CardHelper::getFormatExample(format)),
            int(format));
    // The untranslated string is the item's data and so the value that is saved. The translation
    // is for display alone, which keeps the setting valid when the language changes.
    for (const QString& format : UserHelper::getDisplayFormatStrings())
        ui->nameDisplayFormatCombo->addItem(QCoreApplication::translate("NameDisplayFormat", qPrintable(format)),
                                            format);
}

void SystemDefaultsTab::initInfoButtons()
{
    // Returns the button so that the last call below can turn it into a warning. The wrapper must
    // already have a layout from setupUi, as it is used without a check.
    const auto add = [](QWidget* wrapper, const QString& text) {
        auto* button = new InfoButton(text, wrapper);
        wrapper->layout()->addWidget(button);
        return button;
    };
    add(ui->nameInfoWrapper, tr("This display format will be used throughout the software."));
    add(ui->ipFromInfoWrapper, tr("Controller IP addresses will be automatically assigned from this pool."));
    add(ui->serverTCPInfoWrapper, tr("Open this port on the firewall to communicate remotely."));
    add(ui->terminalServerInfoWrapper, tr("Open this port on the firewall to communicate remotely."));
    add(ui->passwordCrackingInfoWrapper,
        tr("Enable to protect your system against bruteforce type attack.") + QLatin1Char('\n')
            + tr("Administrators and Users with too many login attempts in a short period of time will receive 1 "
                 "hour long ban.")
            + QStringLiteral("\n\n") + tr("Disabling will lift the ban from the affected users."));
    add(ui->serverSocketErrorWrapper,
        tr("There are errors with the device communication sockets. Communication "
           "with controllers or terminals may fail."))
        ->setContext(InfoButton::Warning);
}

// A key the load lacks reads its default.
void SystemDefaultsTab::fill()
{
    const auto value = [this](Key key) {
        return settings.contains(key) ? settings.value(key) : db::getDefaultValue(key);
    };
    ui->ipPoolFromEdit->setText(dotted(value(Key::ControllerIpPoolFrom)));
    ui->ipPoolToEdit->setText(dotted(value(Key::ControllerIpPoolTo)));
    ui->netmaskEdit->setText(dotted(value(Key::ControllerNetmask)));
    ui->gatewayEdit->setText(dotted(value(Key::ControllerGateway)));
    // A spin box clamps to its range: with a maximum of 65535, a stored 70000 would show as 65535.
    // The snapshot at the end then holds 65535 too, so an untouched box counts as unchanged and
    // the stored value stays.
    ui->udpPortSpinBox->setValue(value(Key::ControllerUdpPort).toInt());
    ui->tcpPortSpinBox->setValue(value(Key::ServerTcpPort).toInt());
    ui->serverUdpPortSpinBox->setValue(value(Key::ServerUdpPort).toInt());
    ui->terminalUdpPortSpinBox->setValue(value(Key::TerminalUdpPort).toInt());
    ui->terminalServerUdpPortSpinBox->setValue(value(Key::TerminalServerUdpPort).toInt());
    // Nothing stored means the naming helper's first format, which is what the names show.
    const QString nameFormat = value(Key::NameDisplayFormat).toString();
    // A stored format that no item carries gives -1, which clears the selection. collect then
    // reads an empty string, and since the snapshot holds the same, nothing is saved until the
    // operator picks a format.
    ui->nameDisplayFormatCombo->setCurrentIndex(
        nameFormat.isEmpty() ? 0 : ui->nameDisplayFormatCombo->findData(nameFormat));
    ui->enforceCheckbox->setChecked(value(Key::EnforceCardFormat).toBool());
    ui->cardFormatCombo->setCurrentIndex(ui->cardFormatCombo->findData(value(Key::DefaultCardDisplayFormat).toInt()));
    ui->passwordCrackingCheckBox->setChecked(!value(Key::PasswordCrackingProtectionDisabled).toBool());
    // Has to come last. The snapshot is read back from the widgets and not copied from settings,
    // so a value that a field could not show exactly does not look like a change by the operator.
    // Taken earlier, it would make fields filled after it look edited.
    shown = collect();
}

SystemDefaultsTab::Values SystemDefaultsTab::collect() const
{
    // The reverse of dotted: the cast wraps large addresses to negative numbers. Text that is no
    // address becomes 0.
    const auto address = [](const QLineEdit* edit) { return QVariant(int(addressOf(edit))); };
    // A key has to be listed here to be saved, because SettingsChanges::between walks this map. It
    // must be in the snapshot as well, which holds as both come from this method.
    return {{Key::ControllerIpPoolFrom, address(ui->ipPoolFromEdit)},
            {Key::ControllerIpPoolTo, address(ui->ipPoolToEdit)},
            {Key::ControllerNetmask, address(ui->netmaskEdit)},
            {Key::ControllerGateway, address(ui->gatewayEdit)},
            {Key::ControllerUdpPort, ui->udpPortSpinBox->value()},
            {Key::ServerUdpPort, ui->serverUdpPortSpinBox->value()},
            {Key::DefaultCardDisplayFormat, ui->cardFormatCombo->currentData().toInt()},
            {Key::NameDisplayFormat, ui->nameDisplayFormatCombo->currentData().toString()},
            {Key::EnforceCardFormat, ui->enforceCheckbox->isChecked()}};
}

TabBase::TaskPtr SystemDefaultsTab::persist()
{
    // If the snapshot has 4000 for the controller UDP port and the box now reads 4001, this map
    // holds that one key with 4001.
    const Values changed = SettingsChanges::between(shown, collect());
    // The caller expects a task in either case, so an unchanged form answers with one that does
    // nothing and the service is not asked.
    if (changed.isEmpty())
        return getTaskService()->createNoOpTask();
    const auto task = settingsService->setValues(changed, authContext->getCallerContext(), false);
    // Both maps take over the values only after the service has stored them: shown, so that the
    // next save compares against the new state, and settings, so that a later fill does not bring
    // the old values back. After a failure they stay as they were, and the next save sends the
    // same changes again.
    task->onFinished(this, [this, changed](TaskPtr) {
        for (auto it = changed.begin(); it != changed.end(); ++it) {
            settings.insert(it.key(), it.value());
            shown.insert(it.key(), it.value());
        }
    });
    return task;
}

bool SystemDefaultsTab::saving()
{
    // While this is set, the pool order rule reads both fields even if one of them has the focus.
    // The guard resets it on every way out, an exception included.
    checkingSave = true;
    const auto done = qScopeGuard([this] { checkingSave = false; });
    return TabBase::saving();
}

// Disabling a panel disables the fields inside it but leaves their values and visibility alone, so
// fill and collect work in either state.
void SystemDefaultsTab::setPanelsEnabled(bool enabled)
{
    for (QWidget* panel : {ui->interfaceSettingsPanel, ui->communicationSettingsPanel, ui->serverSettingsPanel})
        panel->setEnabled(enabled);
}

// The operator cannot reach a hidden field, so its rules would only block
// the save: they are left out.
void SystemDefaultsTab::addValidationRules()
{
    Validator* validator = getValidator();
    const auto add = [validator](std::shared_ptr<ValidationRule> rule) { validator->addValidationRule(rule); };
    const auto regex = [&add](QLineEdit* edit, const QRegExp& pattern, const QString& message) {
        add(std::make_shared<RegexValidationRule>(edit, pattern, false, message, true, 0));
    };
    const auto custom = [&add](QList<QWidget*> widgets, CustomValidationRule::Check check, const QString& message) {
        add(std::make_shared<CustomValidationRule>(widgets, std::move(check), message, true, 0));
    };
    const auto port = [this, &add](QSpinBox* box, const QString& message) {
        // isVisibleTo asks whether the box would show once the tab does, so it works before the
        // tab is on screen. isVisible would be false for every box then and drop all the range
        // rules.
        if (!box->isVisibleTo(this))
            return;
        add(std::make_shared<RangeValidationRule<int>>(
            message, [box] { return box->value(); }, box, MinPort, MaxPort, RangeBoundMode::Inclusive,
            RangeBoundMode::Inclusive));
    };
    const QString badMask = tr("Netmask must be a valid Netmask");
    regex(ui->ipPoolFromEdit, common::RegexValidation::REGEX_IPADDRESS,
          tr("IP pool from must be a valid IPv4 address"));
    regex(ui->ipPoolToEdit, common::RegexValidation::REGEX_IPADDRESS, tr("IP pool to must be a valid IPv4 address"));
    regex(ui->netmaskEdit, common::RegexValidation::REGEX_IPADDRESS, badMask);
    // Text in the form of an address need not be a mask, hence this second rule on the same field,
    // with the same message.
    custom(
        {ui->netmaskEdit}, [this] { return CustomValidationRule::validateNetMask(ui->netmaskEdit->text()); }, badMask);
    regex(ui->gatewayEdit, common::RegexValidation::REGEX_IPADDRESS_OPTIONAL,
          tr("Gateway must be a valid IPv4 address"));
    port(ui->udpPortSpinBox, tr("Invalid Controller UDP port number"));
    port(ui->tcpPortSpinBox, tr("Invalid Server TCP port number"));
    port(ui->serverUdpPortSpinBox, tr("Invalid Server UDP port number for controllers"));
    port(ui->terminalUdpPortSpinBox, tr("Invalid Terminal UDP port number"));
    port(ui->terminalServerUdpPortSpinBox, tr("Invalid Server UDP port number for terminals"));
    // While a pool field is edited the order waits for the other one; a save
    // never waits, or a reversed pool would be stored.
    const auto editing = [this](QWidget* field) { return !checkingSave && field->hasFocus(); };
    // The field in focus is replaced by a value that cannot fail: 0 for the start and 4294967295,
    // the largest 32-bit number, for the end. With a start ending in .50, an end that reads .1 on
    // the way to .100 raises no message. The comparison must be unsigned; the signed form used for
    // storing would put high addresses below low ones.
    add(std::make_shared<CompareValidationRule<unsigned>>(
        ui->ipPoolFromEdit, ui->ipPoolToEdit,
        [this, editing] { return editing(ui->ipPoolFromEdit) ? 0u : addressOf(ui->ipPoolFromEdit); },
        [this, editing] { return editing(ui->ipPoolToEdit) ? 4294967295u : addressOf(ui->ipPoolToEdit); },
        ValidationComparison::LessOrEqual, tr("IP pool contains no valid IP addresses")));
    custom(
        {ui->netmaskEdit},
        [this] {
            const unsigned mask = addressOf(ui->netmaskEdit);
            return (mask & addressOf(ui->ipPoolToEdit)) == (mask & addressOf(ui->ipPoolFromEdit));
        },
        tr("IP address pool and subnet mask mismatch"));
    // No gateway is no mismatch.
    custom(
        {ui->gatewayEdit},
        [this] {
            if (ui->gatewayEdit->text().trimmed().isEmpty())
                return true;
            // Comparing with the start of the pool is enough, since the rule before this one ties
            // the end of the pool to the same subnet.
            const unsigned mask = addressOf(ui->netmaskEdit);
            return (mask & addressOf(ui->gatewayEdit)) == (mask & addressOf(ui->ipPoolFromEdit));
        },
        tr("IP address and gateway mask mismatch"));
    custom(
        {ui->serverUdpPortSpinBox, ui->terminalServerUdpPortSpinBox},
        [this] { return ui->serverUdpPortSpinBox->value() != ui->terminalServerUdpPortSpinBox->value(); },
        tr("Server UDP ports cannot be the same for controller and terminal"));
}

// Each refresh collects into its own list: the two answers may arrive at
// once on workers, and an overlapping refresh keeps its lines apart. The
// view changes once both requests ended; one that failed adds no lines.
void SystemDefaultsTab::refreshListeningSockets()
{
    // The handlers run after this method has returned, so what they share lives on the heap and is
    // freed with the last of them.
    auto mutex = std::make_shared<std::mutex>();
    auto lines = std::make_shared<QStringList>();
    auto pending = std::make_shared<int>(2);
    const auto collectAs = [mutex, lines](const QString& kind) {
        return [mutex, lines, kind](Sockets sockets) {
            std::lock_guard<std::mutex> lock(*mutex);
            for (const auto& [address, port] : sockets)
                lines->append(
                    QStringLiteral("[%1] %2:%3").arg(kind, QHostAddress(quint32(address)).toString()).arg(port));
        };
    };
    const auto show = [this, mutex, lines, pending](TaskPtr, bool) {
        // pending is a plain int outside the mutex. show writes to widgets and so has to run on
        // the GUI thread, where its two calls cannot overlap.
        if (--*pending > 0)
            return;
        QStringList sorted;
        {
            // Copied under the lock, so that sorting and the work on the widget run without
            // holding it.
            std::lock_guard<std::mutex> lock(*mutex);
            sorted = *lines;
        }
        // The answers come in no fixed order; sorting keeps the view steady and groups the lines
        // by kind. It compares text, so on one address port 10000 comes before 9000.
        std::sort(sorted.begin(), sorted.end());
        ui->tbListeningSockets->clear();
        for (const QString& line : qAsConst(sorted))
            ui->tbListeningSockets->append(line);
    };
    for (const TaskPtr& task :
         {TaskPtr(settingsApi->getListeningSockets()->onFinished(collectAs(tr("Controller")), false)),
          TaskPtr(terminalApi->getListeningSockets()->onFinished(collectAs(tr("Terminal")), false))}) {
        // The handlers are attached before runManaged starts the task, so even a very fast answer
        // finds them in place.
        task->onEnded(this, show);
        task->runManaged(this);
    }
}

void SystemDefaultsTab::refreshserverSocketErrorChanged()
{
    const auto task = settingsApi->isServerSocketListening();
    // The answer lists the ports that fail: one entry is enough to show the warning, and an empty
    // list hides it again.
    task->onFinished(
        this, [this](QList<unsigned short> failing) { ui->serverSocketErrorWrapper->setVisible(!failing.isEmpty()); });
    task->runManaged(this);
}

} // namespace sarvik::client
