#include "settings/controllereditor/ControllerStage.h"

#include "ui_ControllerStage.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "settings/controllereditor/ControllerDefaults.h"
#include "validation/CustomValidationRule.h"
#include "validation/RangeValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/Validator.h"
#include "widgets/InfoButton.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/EvacuationArea.h"

#include <QHostAddress>
#include <QSpinBox>

#include <algorithm>

namespace sarvik::client {

namespace {

QString ipv4Text(int address)
{
    return QHostAddress(quint32(address)).toString();
}

int ipv4Value(const QString& text)
{
    return int(QHostAddress(text).toIPv4Address());
}

bool isRealSerial(const QString& serial)
{
    QRegExp pattern = common::RegexValidation::REGEX_ACUSERIAL;
    return pattern.exactMatch(serial);
}

// The stored port as it is, also outside the box's range (the box would show
// its bound instead): the port rules then report it, and it is what is sent.
void showPort(QSpinBox* box, int port)
{
    box->setRange(std::min(box->minimum(), port), std::max(box->maximum(), port));
    box->setValue(port);
}

} // namespace

ControllerStage::ControllerStage(std::shared_ptr<common::ISettingsAPIService> settingsService,
                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                 std::shared_ptr<core::ISettingsCache> settingsCache,
                                 std::shared_ptr<core::IAuthContext> authContext,
                                 qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                                 std::shared_ptr<EntityManager> entityManager, std::shared_ptr<db::ACU> controller,
                                 QLabel* validationLabel)
    : WizardPageBase(std::move(taskService), parentManager, validationLabel, {}), ui(new Ui::ControllerStage),
      settingsCache(std::move(settingsCache)), authContext(std::move(authContext)),
      settingsService(std::move(settingsService)), controller(std::move(controller))
{
    this->entityManager = std::move(entityManager);
    ui->setupUi(this);
    ui->typeLabel->hide();
    ui->typeComboBox->hide();
    ui->serviceModeButton->setAccessibleName(tr("Service mode"));
    ui->resetTamperButton->setAccessibleName(tr("Reset tamper info"));
    setStyles();
    loadValues();
    connectEditors();
    addInfoButtons();
    addValidationRules();
}

ControllerStage::~ControllerStage()
{
    delete ui;
}

void ControllerStage::setStyles()
{
    for (QWidget* header : {ui->controllerHeader, ui->network})
        uihelper::setStyleProperty(header, "dialog-header", QStringLiteral("h1"), true);
    for (QWidget* label : {ui->controllerNameLabel, ui->serialNoLabel, ui->typeLabel, ui->controllerVersionLabel,
                           ui->firmwareLabel, ui->installationDateLabel, ui->lastServiceLabel, ui->tamperuInfoHeader,
                           ui->evacuationAreaHeader, ui->notesLabel, ui->ipAddressLabel, ui->subnetMaskLabel,
                           ui->defaultGatewayLabel, ui->controllerPortLabel, ui->servicePort, ui->customHostLabel})
        uihelper::setStyleProperty(label, "dialog-header", QStringLiteral("h3"), true);
    uihelper::setStyleProperty(ui->resetTamperButton, "action", QStringLiteral("reset"), true);
}

QString ControllerStage::typedSerial() const
{
    return ui->serialEdit->text().toUpper();
}

bool ControllerStage::hasRealSerial() const
{
    return isRealSerial(controller->getSerial());
}

void ControllerStage::loadValues()
{
    ui->controllerNameEdit->setText(controller->getName());
    if (hasRealSerial())
        ui->serialEdit->setText(controller->getSerial());
    ui->serialEdit->setEnabled(ui->serialEdit->text().isEmpty());

    ui->typeComboBox->addItem(common::ACUHelper::getTypeStringFromTypeCode(QStringLiteral("vx")),
                              int(db::ACUAcuType::Vx));
    ui->typeComboBox->setCurrentIndex(ui->typeComboBox->findData(int(controller->getAcuType())));
    ui->typeComboBox->setEnabled(false);

    ui->versionEditor->setText(controller->getHardwareVersion());
    ui->firmwareEdit->setText(controller->getFirmwareVersion());
    ui->installationDateEdit->setDate(controller->getInstallationDate());
    ui->lastServiceDateEdit->setDate(controller->getLastServiceDate());
    for (QWidget* each :
         {static_cast<QWidget*>(ui->versionEditor), static_cast<QWidget*>(ui->firmwareEdit),
          static_cast<QWidget*>(ui->installationDateEdit), static_cast<QWidget*>(ui->lastServiceDateEdit)})
        each->setEnabled(false);

    const auto status = controller->getCurrentStatus(Current);
    serviceModeActive = status && status->getServiceModeActive();
    showServiceMode();
    connect(ui->serviceModeButton, &QPushButton::clicked, this, &ControllerStage::toggleServiceMode);

    const QDateTime tampered = controller->getLastTampered();
    ui->tamperInfoLabel->setText(
        tampered.isNull()
            ? tr("Never tampered")
            : tr("Last tampered: %1").arg(tampered.toString(common::DateTimeFormats::defaultDateTimeFormat)));
    ui->resetTamperButton->setVisible(!tampered.isNull());

    ui->notesEditor->setText(controller->getComment());
    ui->ipAddressLabelEdit->setText(ipv4Text(controller->getIpAddress()));
    ui->subnetMaskEdit->setText(ipv4Text(controller->getNetmask()));
    ui->defaultGatewayEdit->setText(ipv4Text(controller->getGateway()));

    ControllerDefaults defaults(settingsCache);
    defaultUdpPort = defaults.value(db::SettingsDataKey::ControllerUdpPort, 0).toInt();
    defaultServicePort = defaults.value(db::SettingsDataKey::ControllerServicePort, 0).toInt();
    const bool usesDefaults =
        controller->getUdpPort() == defaultUdpPort && controller->getServicePort() == defaultServicePort;
    ui->defaultPortCheckBox->setChecked(usesDefaults);
    showPort(ui->controllerPortSpinBox, controller->getUdpPort());
    ui->controllerPortSpinBox->setEnabled(!usesDefaults);
    showPort(ui->servicePortSpinBox, controller->getServicePort());
    ui->servicePortSpinBox->setEnabled(false);
    ui->customHostEdit->setText(controller->getCustomHost());

    if (controller->isPersistent()) {
        ui->provideLaterCheckBox->setChecked(!hasRealSerial());
        ui->provideLaterCheckBox->setEnabled(false);
        ui->serialEdit->setEnabled(false);
    }
    ui->networkUpload->setVisible(controller->getIsActive());
    onReadOnlyChanged();
    fillEvacuationAreas();
}

void ControllerStage::showServiceMode()
{
    uihelper::setStyleProperty(ui->serviceModeButton, "iconButton",
                               serviceModeActive ? QStringLiteral("serviceModeOk") : QStringLiteral("serviceMode"),
                               true);
    ui->serviceModeButton->setToolTip(serviceModeActive ? tr("Deactivate service mode") : tr("Initiate service mode"));
}

void ControllerStage::fillEvacuationAreas()
{
    QComboBox* areas = ui->evacuationAreaComboBox;
    for (const auto& area : entityManager->getAll<db::EvacuationArea>(Current))
        areas->addItem(common::Localizer::localize(area->getName(), QStringLiteral("Evacuation")), area->getId());
    if (const auto current = controller->getEvacuationArea(Current))
        areas->setCurrentIndex(areas->findData(current->getId()));
    // Chosen on the disaster recovery page; shown here for reference only.
    ui->evacuationAreaHeader->hide();
    areas->hide();
}

void ControllerStage::connectEditors()
{
    connect(ui->controllerNameEdit, &QLineEdit::editingFinished, this,
            [this] { rename(ui->controllerNameEdit->text()); });
    connect(ui->provideLaterCheckBox, &QCheckBox::toggled, this, [this](bool later) {
        ui->serialEdit->setEnabled(!later);
        ui->typeComboBox->setEnabled(later);
        if (later)
            ui->serialEdit->clear();
    });
    connect(ui->serialEdit, &QLineEdit::editingFinished, this, [this] {
        const auto type = common::ACUHelper::getTypeEnumFromSerial(typedSerial());
        ui->typeComboBox->setCurrentIndex(ui->typeComboBox->findData(int(type)));
    });
    connect(ui->typeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        controller->setAcuType(db::intToACUAcuType(ui->typeComboBox->currentData().toInt()));
        emit controllerTypeChanged(controller->getAcuType());
    });
    connect(ui->notesEditor, &QLineEdit::editingFinished, this,
            [this] { controller->setComment(ui->notesEditor->text()); });
    connect(ui->customHostEdit, &QLineEdit::editingFinished, this,
            [this] { controller->setCustomHost(ui->customHostEdit->text()); });
    connect(ui->ipAddressLabelEdit, &QLineEdit::editingFinished, this,
            [this] { controller->setIpAddress(ipv4Value(ui->ipAddressLabelEdit->text())); });
    connect(ui->subnetMaskEdit, &QLineEdit::editingFinished, this,
            [this] { controller->setNetmask(ipv4Value(ui->subnetMaskEdit->text())); });
    connect(ui->defaultGatewayEdit, &QLineEdit::editingFinished, this,
            [this] { controller->setGateway(ipv4Value(ui->defaultGatewayEdit->text())); });
    connect(ui->controllerPortSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int port) { controller->setUdpPort(port); });
    connect(ui->defaultPortCheckBox, &QCheckBox::toggled, this, [this](bool useDefault) {
        ui->controllerPortSpinBox->setEnabled(!useDefault);
        controller->setDefaultUdpPort(useDefault);
        if (useDefault) {
            ui->controllerPortSpinBox->setValue(defaultUdpPort);
            controller->setUdpPort(defaultUdpPort);
            // The box is checked for both default ports; the service port
            // has no other editor.
            ui->servicePortSpinBox->setValue(defaultServicePort);
            controller->setServicePort(defaultServicePort);
        } else {
            ui->controllerPortSpinBox->setValue(controller->getUdpPort());
        }
        // The boxes changed without an edit of their own, which would check them.
        getValidator()->validate(false);
    });
    connect(ui->resetTamperButton, &QPushButton::clicked, this, &ControllerStage::resetTamper);
    connect(ui->networkUpload, &QPushButton::clicked, this, &ControllerStage::uploadNetwork);
}

void ControllerStage::addInfoButtons()
{
    const auto add = [](QWidget* wrapper, const QString& text) {
        wrapper->layout()->addWidget(new InfoButton(text, wrapper));
    };
    add(ui->provideLaterInfoWrapper,
        tr("Controllers can be configured in advance.\nBy checking the \"Provide later\" checkbox a virtual controller "
           "is created which is fully configurable just like a real one.\nUse the \"replace controller\" function on "
           "the site to switch the virtual with the installed one and copy every setting to it."));
    add(ui->noteInfoWrapper,
        tr("The information about operation and installation will be displayed when pointed on "
           "the controller in the controller list."));
    add(ui->customHostInfoWrapper,
        tr("If the controller is reachable at a different IP address or host, please fill out this field. When "
           "provided, this should be an IP address (or hostname) and optionally a port number. Examples:\n"
           "    192.168.1.20\n    192.168.1.20:5000\n    controller.example.com:5000\n\n"
           "Please note that this field is only used in special cases. Provide only if you understand, what its "
           "purpose is."));
}

void ControllerStage::addValidationRules()
{
    Validator* validator = getValidator();
    const auto regex = [validator](QLineEdit* edit, const QRegExp& pattern, const QString& message) {
        validator->addValidationRule(std::make_shared<RegexValidationRule>(edit, pattern, false, message, true, 0));
    };
    const auto custom = [validator](QWidget* widget, CustomValidationRule::Check check, const QString& message) {
        validator->addValidationRule(
            std::make_shared<CustomValidationRule>(widget, std::move(check), message, true, 0));
    };
    custom(
        ui->serialEdit, [this] { return ui->provideLaterCheckBox->isChecked() || isRealSerial(typedSerial()); },
        tr("Invalid serial number, use 'Provide later' option if the serial is unknown yet"));
    regex(ui->ipAddressLabelEdit, common::RegexValidation::REGEX_IPADDRESS, tr("IP must be a valid IP address"));
    const QString badMask = tr("Netmask must be a valid network mask");
    regex(ui->subnetMaskEdit, common::RegexValidation::REGEX_IPADDRESS, badMask);
    custom(
        ui->subnetMaskEdit, [this] { return CustomValidationRule::validateNetMask(ui->subnetMaskEdit->text()); },
        badMask);
    custom(
        ui->subnetMaskEdit,
        [this] {
            const unsigned mask = CustomValidationRule::textToNetMask(ui->subnetMaskEdit->text());
            const unsigned ip = CustomValidationRule::textToNetMask(ui->ipAddressLabelEdit->text());
            const unsigned gateway = CustomValidationRule::textToNetMask(ui->defaultGatewayEdit->text());
            return (mask & gateway) == (mask & ip);
        },
        tr("IP address and gateway mask mismatch"));
    custom(
        ui->ipAddressLabelEdit,
        [this] {
            const int address = ipv4Value(ui->ipAddressLabelEdit->text());
            const auto all = entityManager->getAll<db::ACU>(Current);
            return std::none_of(all.cbegin(), all.cend(), [&](const auto& other) {
                return other != controller && other->getIpAddress() == address;
            });
        },
        tr("IP address is already in use on an existing controller"));
    regex(ui->defaultGatewayEdit, common::RegexValidation::REGEX_IPADDRESS_OPTIONAL,
          tr("Gateway must be a valid IP address"));
    regex(ui->customHostEdit, common::RegexValidation::REGEX_CUSTOMHOST_OPTIONAL,
          tr("Custom host must be a valid IP address or hostname."));
    regex(ui->controllerNameEdit, common::RegexValidation::REGEX_CUSTOM_1_100,
          tr("Controller name must be between 1 and 100 characters."));
    const auto port = [validator](QSpinBox* box, const QString& message) {
        validator->addValidationRule(std::make_shared<RangeValidationRule<int>>(
            message, [box] { return box->value(); }, box, 1, 65535, RangeBoundMode::Inclusive,
            RangeBoundMode::Inclusive));
    };
    port(ui->controllerPortSpinBox, tr("The UDP port must be from 1 to 65535."));
    port(ui->servicePortSpinBox, tr("The service port must be from 1 to 65535."));
}

void ControllerStage::onPageLeave()
{
    if (!ui->provideLaterCheckBox->isChecked() && isRealSerial(typedSerial()))
        controller->setSerial(typedSerial());
}

void ControllerStage::onReadOnlyChanged()
{
    const bool enabled = !getIsReadOnly() && controller->isPersistent() && hasRealSerial();
    for (QPushButton* button : {ui->networkUpload, ui->serviceModeButton, ui->resetTamperButton})
        button->setEnabled(enabled);
}

// A rename carries over to this controller's doors named after it, such as
// the default "<controller> - Door 2"; other doors keep their names.
void ControllerStage::rename(const QString& name)
{
    const QString old = controller->getName();
    controller->setName(name);
    if (old.isEmpty() || old == name)
        return;
    for (const auto& door : ControllerDefaults::controllerDoors(*entityManager, controller)) {
        if (!door->getName().startsWith(old))
            continue;
        door->setName(name + door->getName().mid(old.size()));
        emit doorDataChanged(door);
    }
}

void ControllerStage::runAction(const std::shared_ptr<qorb::common::AsyncTask>& task, QPushButton* button)
{
    task->addMaintainedObject(makeOverlaySpinnerOn(button, true, tr("Please wait..."), false), false);
    task->onEnded(this, [button](auto, bool) { button->setEnabled(true); });
    task->runManaged(this);
    button->setEnabled(false);
}

void ControllerStage::resetTamper()
{
    const auto task = settingsService->deleteTamperInfo(controller->getId(), authContext->getCallerContext());
    task->onFinished(this, [this](auto) {
        ui->resetTamperButton->hide();
        ui->tamperInfoLabel->setText(tr("Never tampered"));
    });
    task->onFailed(this, [this](auto) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Tamper reset failed"),
                               tr("Failed to reset tamper information. Please check the connection and try again!"),
                               QMessageBox::Ok, QMessageBox::NoButton});
    });
    runAction(task, ui->resetTamperButton);
}

void ControllerStage::toggleServiceMode()
{
    const auto task =
        settingsService->setServiceMode(controller->getId(), !serviceModeActive, authContext->getCallerContext());
    task->onFinished(this, [this](auto) {
        serviceModeActive = !serviceModeActive;
        showServiceMode();
    });
    task->onFailed(this, [this](auto) {
        ModalMessageBox::exec(
            {QMessageBox::Warning, this, tr("Service mode failed"),
             tr("Failed to set the service mode on the controller. Please check the connection and try again!"),
             QMessageBox::Ok, QMessageBox::NoButton});
    });
    runAction(task, ui->serviceModeButton);
}

// Sent at once, outside the editor's save: the operator is told how it went
// and that the editor still has to be finished to keep the settings.
void ControllerStage::uploadNetwork()
{
    if (!getValidator()->validate(false))
        return;
    if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Update network settings"),
                               tr("Updating the IP address, network mask and gateway settings to the controller "
                                  "immediately. Are you sure?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        != QMessageBox::Yes)
        return;
    const auto port = static_cast<unsigned short>(ui->controllerPortSpinBox->value());
    const auto task = settingsService->setAcuIp(
        controller->getId(), QHostAddress(ui->ipAddressLabelEdit->text()), QHostAddress(ui->subnetMaskEdit->text()),
        QHostAddress(ui->defaultGatewayEdit->text()), port, authContext->getCallerContext());
    task->onFinished(this, [this](auto) {
        ModalMessageBox::exec({QMessageBox::Information, this, tr("Update network settings"),
                               tr("The network settings were sent to the controller. They are not saved yet: finish "
                                  "the wizard to save them."),
                               QMessageBox::Ok, QMessageBox::NoButton});
    });
    task->onFailed(this, [this](auto) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Update network settings"),
                               tr("Failed to send the network settings to the controller. Nothing has been saved."),
                               QMessageBox::Ok, QMessageBox::NoButton});
    });
    task->runManaged(this);
}

} // namespace sarvik::client
