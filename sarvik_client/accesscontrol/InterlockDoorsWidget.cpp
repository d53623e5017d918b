#include "accesscontrol/InterlockDoorsWidget.h"

#include "ui_InterlockDoorsWidget.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/InterlockConfig.h"

namespace sarvik::client {

InterlockDoorsWidget::InterlockDoorsWidget(const std::shared_ptr<db::Door>& door,
                                           const std::shared_ptr<core::IAlertsManager>& alerts, QWidget* parent)
    : QWidget(parent), ui(new Ui::InterlockDoorsWidget)
{
    Q_ASSERT(door);
    ui->setupUi(this);
    ui->iconLabel->setEntity(door, alerts);
    const QString name = common::Localizer::localize(door->getName(), QStringLiteral("Door name"));
    ui->doorLabel->setText(name);
    ui->doorCheckBox->setAccessibleName(name);
    ui->doorCheckBox->setChecked(bool(door->getInterlockConfig(common::EntityQueryMethod::Current)));
}

InterlockDoorsWidget::~InterlockDoorsWidget()
{
    delete ui;
}

bool InterlockDoorsWidget::isChecked() const
{
    return ui->doorCheckBox->isChecked();
}

} // namespace sarvik::client
