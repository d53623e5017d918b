/*
 * Edits the standard state of one auxiliary input of a controller and shows what the input is used
 * for. A choice in the box is written straight into the shared controller object, with no separate
 * save step here. The info setters each build a text for one kind of use and pass it to showUse,
 * which keeps a single label, so the latest use replaces an earlier one.
 */
#include "settings/controllereditor/AUXInputWidget.h"

#include "ui_AUXInputWidget.h"

#include "helpers/uihelper.h"
#include "widgets/InfoButton.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/MasterlockConfigACU.h"
#include "sarvik/db/Reader.h"

#include <QStringList>

namespace sarvik::client {

namespace {

QString localizedName(const QString& name)
{
    return common::Localizer::localize(name, QStringLiteral("Door name"));
}

} // namespace

AUXInputWidget::AUXInputWidget(std::shared_ptr<db::ACU> controller, int index, QWidget* parent)
    : QWidget(parent), ui(new Ui::AUXInputWidget), acu(std::move(controller)), auxIndex(index)
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->inputHeader, "dialog-header", QStringLiteral("h3"), true);
    ui->inputHeader->setText(tr("Input %1").arg(auxIndex + 1));
    ui->inputComboBox->addItem(tr("Disabled"), 0);
    ui->inputComboBox->addItem(tr("Normally open"), 1);
    ui->inputComboBox->addItem(tr("Normally closed"), 2);
    // Connected before anything else, so that every later handler of the
    // box reads the new state from the controller.
    connect(ui->inputComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &AUXInputWidget::writeBack);
    // Read after the items were added and the box connected: the first addItem selects entry 0,
    // which would otherwise have been written over the stored state. A stored 2 now selects
    // "Normally closed" and writes back the same 2.
    const int stored = auxIndex == 0 ? acu->getAuxInput1Config() : acu->getAuxInput2Config();
    ui->inputComboBox->setCurrentIndex(ui->inputComboBox->findData(stored));
    ui->doNotDisturbLabel->setText(tr("Available"));
    uihelper::enableComboBoxItem(ui->inputComboBox, 0, tr("Disabled"));
    ui->inputInfoWrapper->layout()->addWidget(
        new InfoButton(tr("Set the standard state of your aux input.\nIn order to set it Disabled you must "
                          "discontinue using the AUX input."),
                       ui->inputInfoWrapper));
}

AUXInputWidget::~AUXInputWidget()
{
    delete ui;
}

// Handlers connected through this box run after writeBack, as Qt calls direct slots in the order
// of their connection.
QComboBox* AUXInputWidget::getComboBox() const
{
    return ui->inputComboBox;
}

void AUXInputWidget::writeBack()
{
    // No current item reads as disabled.
    const int state = ui->inputComboBox->currentData().toInt();
    // The index counts from 0 and the controller's inputs from 1: "Normally closed" at index 1
    // stores 2 through setAuxInput2Config. Any other index writes nothing.
    if (auxIndex == 0)
        acu->setAuxInput1Config(state);
    else if (auxIndex == 1)
        acu->setAuxInput2Config(state);
}

void AUXInputWidget::setRandomCheckingInfo(bool used, bool releaseSignal, std::shared_ptr<db::Door> door)
{
    // Without a door there is no place to name; the input still counts as used.
    QString text;
    if (door) {
        const QString name = localizedName(door->getName());
        text = releaseSignal ? tr("Activates a random checking at %1").arg(name)
                             : tr("Signals a failed random checking at %1").arg(name);
    }
    showUse(used && door, text);
}

void AUXInputWidget::setDisasterPlanInfo(bool used, std::shared_ptr<db::DisasterPlan> plan)
{
    // The plan is tested again for the text because both arguments are evaluated before the call,
    // even when used is false.
    showUse(used && plan, plan ? tr("Activates a disaster plan: %1").arg(plan->getName()) : QString());
}

void AUXInputWidget::addDoNotDisturbReader(bool used, std::shared_ptr<db::Reader> reader)
{
    if (!used || !reader)
        return;
    // Readers add up over the calls, unlike the other uses, and the text is rebuilt from the whole
    // list: "Front" and then "Back" end as "Front, Back". A reader passed twice is named twice.
    doNotDisturbReaders.append(reader);
    QStringList names;
    for (const auto& listed : doNotDisturbReaders)
        names << localizedName(listed->getDerivedName());
    showUse(true, tr("Activates do not disturb on %1").arg(names.join(QStringLiteral(", "))));
}

void AUXInputWidget::setMasterlockInfo(bool used, std::shared_ptr<db::MasterlockConfigACU> config)
{
    showUse(used && config, config ? tr("Activates masterlock at %1").arg(config->getName()) : QString());
}

void AUXInputWidget::showUse(bool used, const QString& text)
{
    // When unused, the label keeps its text, be it "Available" or an earlier use.
    if (used)
        ui->doNotDisturbLabel->setText(text);
    uihelper::disableComboBoxItem(ui->inputComboBox, 0, tr("Disabled"));
}

} // namespace sarvik::client
