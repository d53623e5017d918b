/*
 * Binds the form of one channel to its channel entity and to a checkable list of readers. The
 * derived class calls on init for the shared part and supplies the access modes and the reactions
 * to changes through virtual methods. The channel pointer and readersModel are set in init, and
 * the methods that may be called earlier test them for null.
 */
#include "platereaders/LPRReaderWidgetBase.h"
#include "ui_LPRReaderWidgetBase.h"

#include "entitymanager/EntityManager.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"

#include "sarvik/common/Predicate.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/Truck_LPR.h"
#include "sarvik/db/Truck_LPRChannel.h"

namespace sarvik::client {

LPRReaderWidgetBase::LPRReaderWidgetBase(QWidget* parent) : QWidget(parent), ui(new Ui::LPRReaderWidgetBase)
{
    ui->setupUi(this);
}

LPRReaderWidgetBase::~LPRReaderWidgetBase()
{
    delete ui;
}

// Fills the form first and connects the signals last, so the loaded mode and checks don't reach
// the derived class as user edits. fillDetailSelector must run before the mode is selected, and
// getAccessMode must already give the stored mode at that point.
void LPRReaderWidgetBase::init(std::shared_ptr<EntityManager> entityManager, std::shared_ptr<db::Truck_LPR> lpr,
                               int channelNumber)
{
    Q_ASSERT(entityManager && lpr);
    ui->groupBox->setTitle(tr("Channel %1").arg(channelNumber));
    // Looks for the channel by its number within this recognizer's channels, so reopening channel
    // 2 finds the same entity again.
    channel =
        lpr->getOneLprChannel(common::Predicate(common::Predicate::Equal, db::Truck_LPRChannel::Channel, channelNumber)
                                  .inContext(db::HandleType::Truck_LPRChannelsRelation_LprChannelsHandle));
    if (!channel) {
        channel =
            std::static_pointer_cast<db::Truck_LPRChannel>(entityManager->create(db::EntityType::Truck_LPRChannel));
        channel->setName(tr("Channel %1").arg(channelNumber));
        channel->setChannel(channelNumber);
        channel->setRole(db::Truck_LPRChannelRole(1));
        // Linked to the recognizer at once, so that a later lookup by number finds it.
        lpr->addLprChannel(channel);
    }
    readersModel = new core::CheckableEntityModel(entityManager, this);
    readerSelector = new core::EntitySelector(readersModel, tr("Readers"), core::EntitySelector::Layout(0), this);
    fillDetailSelector();
    ui->nameEdit->setText(channel->getName());
    // findData gives -1 for a mode that isn't in the list, which leaves the box without a
    // selection.
    ui->detailSelector->setCurrentIndex(ui->detailSelector->findData(getAccessMode(), Qt::UserRole, Qt::MatchExactly));
    readersModel->addEntities(entityManager->getAll<db::Reader>(Current));
    // The readers must be in the model before they can be checked, hence after addEntities.
    for (const auto& reader : channel->getReaders(Current))
        readersModel->setEntityChecked(reader, true);
    ui->groupBox->layout()->addWidget(readerSelector);
    connect(readersModel, &core::CheckableEntityModel::checkedChanged, this, &LPRReaderWidgetBase::onCheckedChanged);
    connect(ui->detailSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LPRReaderWidgetBase::onDetailChanged);
    connect(ui->nameEdit, &QLineEdit::textChanged, this, [this](const QString& text) { channel->setName(text); });
    // Runs last, so the derived class finds the channel, the models and the connections in place.
    initDerived();
}

void LPRReaderWidgetBase::initDerived() {}

int LPRReaderWidgetBase::getCheckedReaderCount() const
{
    // Counts 0 before init, when there is no model yet.
    return readersModel ? readersModel->getCheckedItemCount() : 0;
}

void LPRReaderWidgetBase::removeChannel()
{
    if (channel)
        channel->remove();
}

void LPRReaderWidgetBase::setReaderChecked(std::shared_ptr<db::Reader> reader, bool checked)
{
    if (readersModel)
        readersModel->setEntityChecked(reader, checked);
}

void LPRReaderWidgetBase::addDetailSelectorData(int value, const QString& text)
{
    ui->detailSelector->addItem(text, value);
}

QVariant LPRReaderWidgetBase::getDetailSelectorData() const
{
    return ui->detailSelector->currentData(Qt::UserRole);
}

void LPRReaderWidgetBase::onCheckedChanged()
{
    readersCheckedChanged();
}

void LPRReaderWidgetBase::onDetailChanged(int index)
{
    detailChanged(index);
}

} // namespace sarvik::client
