/*
 * Lets the base class build the whole settings tab, then hides the widgets this variant leaves out
 * and moves the open-too-long checkbox, label and spinbox into other cells of the alert grid.
 */
#include "settings/GlobalSettingsTabVexa.h"

#include "ui_GlobalSettingsTab.h"

namespace sarvik::client {

GlobalSettingsTabVexa::~GlobalSettingsTabVexa() = default;

void GlobalSettingsTabVexa::initUi()
{
    GlobalSettingsTab::initUi();
    ui->banGroupBox->hide();
    ui->passThroughDetectionCheckbox->hide();
    ui->passThroughDetectionInfoWrapper->hide();
    ui->alertBannedCheckbox->hide();
    // The open-too-long alert takes the hidden bruteforce alert's place.
    ui->alertDefaultsGrid->addWidget(ui->alertOpenTooLongCheckbox, 1, 2);
    ui->alertDefaultsGrid->addWidget(ui->labelOpen, 2, 0);
    ui->alertDefaultsGrid->addWidget(ui->openTooLongSpinbox, 3, 0);
}

} // namespace sarvik::client
