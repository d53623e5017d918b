/*
 * Runs the dialog that adds or edits one number-plate recognizer, from loading its data to saving
 * them. addLocks, loadData, initModels, initUi and persist are overrides of DialogBase steps and
 * share entityManager and lpr: loadData fills the manager, initModels takes lpr from it, and
 * initUi shows lpr. The selectors map holds one channel widget per channel number and follows the
 * channel count box. Names and channel data go into the entities while the user edits, whereas
 * type, address and ports are written in persist. The rules set up in addValidationRules read the
 * widgets and the map when they are evaluated.
 */
#include "platereaders/AddLPRDialogBase.h"
#include "ui_AddLPRDialogBase.h"

#include "platereaders/LPRReaderWidgetBase.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "validation/CustomValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/Validator.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/Truck_LPR.h"
#include "sarvik/db/Truck_LPRChannel.h"
#include "sarvik/db/Truck_LPRChannelReadersRelation.h"
#include "sarvik/db/Truck_LPRChannelsRelation.h"

#include <QPushButton>

namespace sarvik::client {

namespace {

// The type box counts from 0 and the stored type from 1, so index 1 and type 2 mean the same kind;
// initEditingLPR and persist convert by subtracting and adding 1. Both constants must change
// together if the order of the box changes.
constexpr int SharedDataPortIndex = 1;
constexpr int SharedDataPortType = 2;

} // namespace

// truckLPRId falls back to -1 when the page arguments lack it, and initModels treats that like 0,
// as a new recognizer.
AddLPRDialogBase::AddLPRDialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                                   std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   std::shared_ptr<common::ISettingsAPIService> settingsService,
                                   const QMap<QString, QVariant>& pageArgs, QWidget* parent)
    : DialogBase(std::move(bundle), std::move(taskService), pageArgs, parent),
      settingsService(std::move(settingsService)), ui(new Ui::AddLPRDialogBase),
      truckLPRId(pageArgs.value(QStringLiteral("truckLPRId"), -1).toInt())
{
    // The parameter of the same name has been moved from by now, so the check must go through
    // this-> to reach the member.
    Q_ASSERT(this->settingsService);
}

AddLPRDialogBase::~AddLPRDialogBase()
{
    // The form object holds plain pointers; the widgets themselves are Qt children of the dialog
    // and go with it.
    delete ui;
}

bool AddLPRDialogBase::checkDetailsReaderNum(int, int)
{
    return true;
}

// The id -1 with EntitySetKind stands for the whole set instead of one entity. Readers are locked
// as well because the saved channel links refer to them.
void AddLPRDialogBase::addLocks()
{
    const auto write = common::ResourceLockType::Write;
    lockManager.addLocks({{{common::LockableResource::EntitySetKind, db::EntityType::Truck_LPR, -1}, write},
                          {{common::LockableResource::EntitySetKind, db::EntityType::Reader, -1}, write}});
}

// The base renews the snapshot once the data are in.
DialogBase::TaskPtr AddLPRDialogBase::loadData()
{
    const auto task = settingsService->getDataForAddLPRDialog(std::nullopt, authContext->getCallerContext());
    // initModels, the port rules and the channel widgets all read from entityManager, so they need
    // this load to have finished.
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

// Must run after the data are loaded and before initUi, which uses lpr without testing it. An id
// of 0 or -1 creates an entity, while 7 looks up recognizer 7 and throws if the manager doesn't
// have it.
void AddLPRDialogBase::initModels()
{
    if (truckLPRId <= 0)
        lpr = std::static_pointer_cast<db::Truck_LPR>(entityManager->create(db::EntityType::Truck_LPR));
    else
        lpr = entityManager->getById<db::Truck_LPR>(truckLPRId, Current);
    if (!lpr)
        throw std::runtime_error("The plate reader to edit is not stored.");
}

// The order matters: the type signal is connected before initEditingLPR, the channel count and
// name signals after it. Filling the form therefore adjusts the port widgets, but neither creates
// channel widgets through the count box nor writes the loaded name back to lpr.
void AddLPRDialogBase::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->clear();
    // Hidden port widgets keep their space, so the form doesn't jump when onTypeChanged hides or
    // shows them.
    for (QWidget* port :
         {static_cast<QWidget*>(ui->dataPortLabel), static_cast<QWidget*>(ui->dataPortSpinBox),
          static_cast<QWidget*>(ui->controllerPortLabel), static_cast<QWidget*>(ui->controllerPortSpinBox)})
        uihelper::setRetainSizeWhenHiddenOnWidget(port, true);
    connect(ui->lprTypeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AddLPRDialogBase::onTypeChanged);
    initStyles();
    initEditingLPR();
    addValidationRules();
    connect(ui->numberOfChannelsSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &AddLPRDialogBase::handleChannelCountChange);
    // The name reaches the entity with each edit, so persist doesn't set it.
    connect(ui->nameEdit, &QLineEdit::textChanged, this, [this](const QString& text) { lpr->setName(text); });
    connect(ui->buttonBox->button(QDialogButtonBox::Save), &QPushButton::clicked, this, &AddLPRDialogBase::accept);
    connect(ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &AddLPRDialogBase::reject);
}

// Switches the form between a recognizer with its own ports and one on the shared data port. The
// hidden spin boxes keep their values, and persist still reads them.
void AddLPRDialogBase::onTypeChanged(int index)
{
    const bool ownPorts = index != SharedDataPortIndex;
    for (QWidget* port :
         {static_cast<QWidget*>(ui->dataPortLabel), static_cast<QWidget*>(ui->dataPortSpinBox),
          static_cast<QWidget*>(ui->controllerPortLabel), static_cast<QWidget*>(ui->controllerPortSpinBox)})
        port->setVisible(ownPorts);
    ui->numberOfChannelsSpinBox->setEnabled(ownPorts);
    // Once the count signal is connected, this also removes the surplus channels: with 4 channels,
    // handleChannelCountChange drops 4, 3 and 2 and keeps 1. Switching the type back enables the
    // box again but doesn't bring them back.
    if (!ownPorts)
        ui->numberOfChannelsSpinBox->setValue(1);
}

void AddLPRDialogBase::initStyles()
{
    uihelper::setStyleProperty({ui->generalLabel, ui->readersByChannelLabel}, "dialog-header", QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->lprTypeLabel, ui->nameLabel, ui->numberOfChannelsLabel, ui->ipLabel,
                                ui->dataPortLabel, ui->controllerPortLabel},
                               "dialog-header", QStringLiteral("h3"));
    if (QPushButton* save = ui->buttonBox->button(QDialogButtonBox::Save))
        uihelper::setStyleProperty(save, "highlight", QStringLiteral("default"), true);
}

// Fills the form from lpr and makes the first channel widgets directly, since the count box isn't
// connected yet.
void AddLPRDialogBase::initEditingLPR()
{
    // A new recognizer has nothing to show; it starts with channel 1 and the form's initial
    // values.
    if (!lpr->isPersistent()) {
        addSelector(1);
        return;
    }
    ui->nameEdit->setText(lpr->getName());
    ui->ipEdit->setText(lpr->getHostAddress());
    ui->controllerPortSpinBox->setValue(lpr->getControlPort());
    ui->dataPortSpinBox->setValue(lpr->getDataPort());
    // A stored count of 0 is shown as 1, the smallest count the dialog works with.
    ui->numberOfChannelsSpinBox->setValue(std::max(1, lpr->getLprChannelCount()));
    const int typeIndex = int(lpr->getLPRType()) - 1;
    ui->lprTypeComboBox->setCurrentIndex(typeIndex);
    // The port widgets follow the type also when the index stayed.
    onTypeChanged(ui->lprTypeComboBox->currentIndex());
    for (int channel = 1; channel <= lpr->getLprChannelCount(); ++channel)
        addSelector(channel);
}

// Brings the widgets in line with the count box by working at the end of the channel list. Going
// from 2 to 4 adds channels 3 and 4; going back to 2 removes 4, then 3.
void AddLPRDialogBase::handleChannelCountChange()
{
    const int wanted = ui->numberOfChannelsSpinBox->value();
    // The keys run from 1 without gaps, so size + 1 is the next free channel number. The loop ends
    // because addSelector enlarges the map, which requires createReaderWidget to return a widget.
    while (selectors.size() < wanted)
        addSelector(selectors.size() + 1);
    while (selectors.size() > wanted)
        removeSelector();
}

void AddLPRDialogBase::addSelector(int channelNumber)
{
    LPRReaderWidgetBase* widget = createReaderWidget(channelNumber);
    if (!widget)
        return;
    // The map keeps one widget per channel number; a second one for the same number is discarded
    // before it is connected or placed.
    if (selectors.contains(channelNumber)) {
        widget->deleteLater();
        return;
    }
    selectors.insert(channelNumber, widget);
    // The lambda adds the sending widget, so that the channel which asked is left out when the
    // others are unchecked.
    connect(widget, &LPRReaderWidgetBase::removeReaderFromOtherChannels, this,
            [this, widget](std::shared_ptr<db::Reader> reader, int accessMode) {
                removeReaderFromOtherChannels(widget, std::move(reader), accessMode);
            });
    const int size = selectors.size();
    // Two widgets per row, filled in order: the third has size 3 and goes to row 1, column 0, the
    // eighth to row 3, column 1.
    ui->readerWidgets->addWidget(widget, (size - 1) / 2, (size - 1) % 2);
}

// Takes away the channel with the highest number, which keeps the remaining numbers gapless for
// handleChannelCountChange.
void AddLPRDialogBase::removeSelector()
{
    if (selectors.isEmpty())
        return;
    const int last = selectors.lastKey();
    // Taken out of the map first, so the validation rules and the reader exchange no longer see a
    // widget that is about to go.
    LPRReaderWidgetBase* widget = selectors.take(last);
    // Deleting the widget alone would leave its channel entity with the recognizer, so the entity
    // is removed explicitly.
    widget->removeChannel();
    widget->deleteLater();
}

// By default a reader may serve several channels only with different access modes.
void AddLPRDialogBase::removeReaderFromOtherChannels(LPRReaderWidgetBase* from, std::shared_ptr<db::Reader> reader,
                                                     int accessMode)
{
    for (LPRReaderWidgetBase* other : qAsConst(selectors)) {
        if (other == from)
            continue;
        // With the flag set, a reader taken by a channel of mode 2 is unchecked on other channels
        // of mode 2 but stays on one of mode 3. With the flag off, it is unchecked on all other
        // channels, whatever their mode.
        if (exclusiveReadersPerAccessMode && other->getAccessMode() != accessMode)
            continue;
        other->setReaderChecked(reader, false);
    }
}

// Tells whether another recognizer with ports of its own uses the port, in either role. If one has
// data port 7000 and control port 7001, then 7001 is refused here for the data port too.
bool AddLPRDialogBase::isPortUsed(int port, const QList<std::shared_ptr<db::Truck_LPR>>& others) const
{
    // A recognizer on the shared data port has no ports of its own that could clash.
    if (ui->lprTypeComboBox->currentIndex() == SharedDataPortIndex)
        return false;
    for (const auto& other : others) {
        // The edited recognizer itself, also a new one whose ports a refused save already set.
        if (other == lpr || other->getId() == truckLPRId || int(other->getLPRType()) == SharedDataPortType)
            continue;
        if (other->getDataPort() == port || other->getControlPort() == port)
            return true;
    }
    return false;
}

void AddLPRDialogBase::addValidationRules()
{
    Validator* validator = getValidator();
    const QString nameMessage = tr("The LPR must have a name between 2 and 50 characters.");
    validator->addValidationRule(std::make_shared<RegexValidationRule>(
        ui->nameEdit, common::RegexValidation::REGEX_NAME_2_50, true, nameMessage, false, 0));
    validator->addValidationRule(std::make_shared<RegexValidationRule>(
        ui->nameEdit, common::RegexValidation::REGEX_NAME_2_50_OPTIONAL, true, nameMessage, true, 0));
    // This rule and the next belong to no single widget, hence the empty list. They walk the
    // selectors map on evaluation, so channels added or removed later are covered.
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        QList<QWidget*>(),
        [this] {
            for (LPRReaderWidgetBase* channel : qAsConst(selectors)) {
                if (channel->getAccessMode() == 0)
                    return false;
            }
            return true;
        },
        tr("Every channel must have a valid access mode"), false, 0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        QList<QWidget*>(),
        [this] {
            for (LPRReaderWidgetBase* channel : qAsConst(selectors)) {
                if (!checkDetailsReaderNum(channel->getAccessMode(), channel->getCheckedReaderCount()))
                    return false;
            }
            return true;
        },
        tr("Only one reader is allowed to be set when access mode\nis \"License plate only\" or \"User OR license "
           "plate\""),
        false, 0));
    // The list is fetched once and copied into both port rules, so these compare with the
    // recognizers known when the form was built.
    const auto others = entityManager->getAll<db::Truck_LPR>(Current);
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->dataPortSpinBox, [this, others] { return !isPortUsed(ui->dataPortSpinBox->value(), others); },
        tr("Your data port is already used by another LPR.\nPlease choose a different port!"), false, 0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->controllerPortSpinBox, [this, others] { return !isPortUsed(ui->controllerPortSpinBox->value(), others); },
        tr("Your controller port is already used by another LPR.\nPlease choose a different port!"), false, 0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->dataPortSpinBox, [this] { return ui->dataPortSpinBox->value() != ui->controllerPortSpinBox->value(); },
        tr("Your data port is the same as your controller port.\nPlease choose unique ports!"), false, 0));
    // The server connects to the address: a mistyped one is no host name either.
    validator->addValidationRule(
        std::make_shared<RegexValidationRule>(ui->ipEdit, common::RegexValidation::REGEX_HOST, true,
                                              tr("The IP address of the LPR is not valid."), false, 0));
}

bool AddLPRDialogBase::accepting()
{
    return DialogBase::accepting();
}

// Completes lpr with the fields that aren't written during editing, then collects the changes. The
// setters must come first, or the data set would miss their values.
DialogBase::TaskPtr AddLPRDialogBase::persist()
{
    lpr->setControlPort(ui->controllerPortSpinBox->value());
    lpr->setDataPort(ui->dataPortSpinBox->value());
    lpr->setHostAddress(ui->ipEdit->text().trimmed());
    // The reverse of the conversion in initEditingLPR: index 0 is saved as type 1, index 1 as type
    // 2.
    lpr->setLPRType(db::intToTruck_LPRLPRType(ui->lprTypeComboBox->currentIndex() + 1));
    const auto changes = entityManager->getDataSetForPersist();
    // Entities and links are collected separately: the recognizer and its channels, then which
    // channel belongs to it and which readers belong to a channel.
    entityManager->addEntityChangesToDataSet<db::Truck_LPR>(changes);
    entityManager->addEntityChangesToDataSet<db::Truck_LPRChannel>(changes);
    entityManager->addRelationChangesToDataSet<db::Truck_LPRChannelsRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::Truck_LPRChannelReadersRelation>(changes);
    return settingsService->saveDataForAddLPRDialog(changes, authContext->getCallerContext());
}

QLabel* AddLPRDialogBase::getValidationLabel()
{
    return ui->validationLabel;
}

} // namespace sarvik::client
