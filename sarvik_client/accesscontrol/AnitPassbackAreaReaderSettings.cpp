/*
 * Shows one reader as a row with an "in" and an "out" box, at most one of which the user can leave
 * ticked. The constructor takes the starting state from the reader's stored area relation; the
 * dialog later reads the choice through isSelected and direction.
 */
#include "accesscontrol/AnitPassbackAreaReaderSettings.h"

#include "ui_AnitPassbackAreaReaderSettings.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/ACUAntiPassbackAreaReadersRelation.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/Reader.h"

namespace sarvik::client {

AnitPassbackAreaReaderSettings::AnitPassbackAreaReaderSettings(std::shared_ptr<db::Reader> reader, QWidget* parent)
    : QWidget(parent), ui(new Ui::AnitPassbackAreaReaderSettings), reader(std::move(reader))
{
    ui->setupUi(this);
    // A hidden row gets no name and no ticks, so isSelected stays false for it.
    if (!isListable()) {
        hide();
        return;
    }
    ui->entityIcon->setEntity(this->reader);
    const QString name = common::Localizer::localize(this->reader->getDerivedName(), QStringLiteral("Door name"));
    ui->readerLabel->setText(name);
    ui->inCheckbox->setAccessibleName(tr("%1: in").arg(name));
    ui->outCheckbox->setAccessibleName(tr("%1: out").arg(name));
    if (this->reader->getAntiPassbackAreaCount() > 0) {
        const auto membership = this->reader->getAntiPassbackArea<1>();
        if (membership.second) {
            // The stored direction uses the same numbers as direction(): 1 ticks "in", -1 ticks
            // "out".
            const int held = int(membership.second->getDirection());
            ui->inCheckbox->setChecked(held == 1);
            ui->outCheckbox->setChecked(held == -1);
        }
    }
    // clicked fires for user actions but not for setChecked, so the two handlers cannot set each
    // other off. Unticking leaves both boxes empty.
    connect(ui->inCheckbox, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            ui->outCheckbox->setChecked(false);
    });
    connect(ui->outCheckbox, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            ui->inCheckbox->setChecked(false);
    });
}

AnitPassbackAreaReaderSettings::~AnitPassbackAreaReaderSettings()
{
    delete ui;
}

bool AnitPassbackAreaReaderSettings::isListable() const
{
    return reader && reader->getKind() != db::ReaderKind::None;
}

bool AnitPassbackAreaReaderSettings::isSelected() const
{
    return ui->inCheckbox->isChecked() || ui->outCheckbox->isChecked();
}

int AnitPassbackAreaReaderSettings::direction() const
{
    // Also -1 when neither box is ticked, so ask isSelected first.
    return ui->inCheckbox->isChecked() ? 1 : -1;
}

} // namespace sarvik::client
