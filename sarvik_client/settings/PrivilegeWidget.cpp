#include "settings/PrivilegeWidget.h"

#include "ui_PrivilegeWidget.h"

#include "sarvik/db/AdminPrivilege.h"

#include <QRadioButton>
#include <QScopedValueRollback>

namespace sarvik::client {

using Level = db::AdminPrivilegeAccessLevel;

void enableLevelButtons(QRadioButton* noAccess, QRadioButton* readAccess, QRadioButton* fullAccess, int highest,
                        bool editable)
{
    if (!editable) {
        for (QRadioButton* button : {noAccess, readAccess, fullAccess})
            button->setEnabled(false);
        return;
    }
    if (highest < int(Level::NoAccess) || highest > int(Level::FullAccess))
        return;
    noAccess->setEnabled(true);
    readAccess->setEnabled(highest >= int(Level::ReadAccess));
    fullAccess->setEnabled(highest >= int(Level::FullAccess));
}

PrivilegeWidget::PrivilegeWidget(QWidget* parent) : QWidget(parent), ui(new Ui::PrivilegeWidget)
{
    ui->setupUi(this);
    ui->label->setProperty("type", QStringLiteral("h3"));
    // Toggled, not clicked: a screen reader's toggle chooses a level as a click does.
    for (QRadioButton* button : {ui->NoAccess, ui->ReadAccess, ui->FullAccess}) {
        button->setProperty("type", QStringLiteral("normal"));
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !binding)
                onLevelClicked();
        });
    }
    ui->descriptionLabel->hide();
}

PrivilegeWidget::~PrivilegeWidget()
{
    delete ui;
}

QRadioButton* PrivilegeWidget::noAccessButton() const
{
    return ui->NoAccess;
}

QRadioButton* PrivilegeWidget::readAccessButton() const
{
    return ui->ReadAccess;
}

QRadioButton* PrivilegeWidget::fullAccessButton() const
{
    return ui->FullAccess;
}

void PrivilegeWidget::setPrivilege(const QString& name, std::shared_ptr<db::AdminPrivilege> record, Level highest,
                                   bool editable, Descriptions levelDescriptions)
{
    privilege = std::move(record);
    descriptions = std::move(levelDescriptions);
    const Level level = privilege ? privilege->getAccessLevel() : Level::NoAccess;
    const QScopedValueRollback<bool> bound(binding, true);
    if (QRadioButton* button = level == Level::FullAccess ? ui->FullAccess
            : level == Level::ReadAccess                  ? ui->ReadAccess
            : level == Level::NoAccess                    ? ui->NoAccess
                                                          : nullptr)
        button->setChecked(true);
    ui->label->setText(name);
    enableLevelButtons(ui->NoAccess, ui->ReadAccess, ui->FullAccess, int(highest), editable);
    showDescription();
}

void PrivilegeWidget::onLevelClicked()
{
    if (!privilege)
        return;
    if (ui->FullAccess->isChecked())
        privilege->setAccessLevel(Level::FullAccess);
    else if (ui->ReadAccess->isChecked())
        privilege->setAccessLevel(Level::ReadAccess);
    else if (ui->NoAccess->isChecked())
        privilege->setAccessLevel(Level::NoAccess);
    showDescription();
}

void PrivilegeWidget::showDescription()
{
    ui->descriptionLabel->setText(privilege ? descriptions.value(privilege->getAccessLevel()) : QString());
}

} // namespace sarvik::client
