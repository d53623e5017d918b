#include "settings/PrivilegeCategoryWidget.h"

#include "ui_PrivilegeCategoryWidget.h"

#include "settings/PrivilegeWidget.h"
#include "widgets/ImageLabel.h"

#include <QAccessible>
#include <QPixmap>
#include <QRadioButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace sarvik::client {

namespace {

const QString ExpandImage = QStringLiteral(":/images/common-icons/collapse-button-horizontal_expand.png");
const QString CollapseImage = QStringLiteral(":/images/common-icons/collapse-button-horizontal_collapse.png");

} // namespace

PrivilegeCategoryWidget::PrivilegeCategoryWidget(QWidget* parent) : QWidget(parent), ui(new Ui::PrivilegeCategoryWidget)
{
    ui->setupUi(this);
    ui->label->setProperty("type", QStringLiteral("h3"));
    for (QRadioButton* button : {ui->NoAccess, ui->ReadAccess, ui->FullAccess})
        button->setProperty("type", QStringLiteral("normal"));
    arrow = new ImageLabel(ui->imageContainer);
    ui->imageContainer->layout()->addWidget(arrow);
}

PrivilegeCategoryWidget::~PrivilegeCategoryWidget()
{
    delete ui;
}

void PrivilegeCategoryWidget::setName(const QString& name)
{
    ui->label->setText(name);
}

void PrivilegeCategoryWidget::setCollapsed(bool value)
{
    collapsed = value;
    const QPixmap image(collapsed ? ExpandImage : CollapseImage);
    if (!image.isNull())
        arrow->setImage(image);
    arrow->setEnabled(false);
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

bool PrivilegeCategoryWidget::isCollapsed() const
{
    return collapsed;
}

void PrivilegeCategoryWidget::setMaxAccessLevel(db::AdminPrivilegeAccessLevel level, bool editable)
{
    highest = int(level);
    enableLevelButtons(ui->NoAccess, ui->ReadAccess, ui->FullAccess, highest, editable);
}

db::AdminPrivilegeAccessLevel PrivilegeCategoryWidget::maxAccessLevel() const
{
    return db::AdminPrivilegeAccessLevel(highest);
}

void PrivilegeCategoryWidget::addPrivilegeWidget(PrivilegeWidget* row)
{
    if (!row)
        return;
    const QList<QPair<QRadioButton*, QRadioButton*>> links{{ui->NoAccess, row->noAccessButton()},
                                                           {ui->ReadAccess, row->readAccessButton()},
                                                           {ui->FullAccess, row->fullAccessButton()}};
    // Toggled, not clicked, as a screen reader toggles; the summary's own
    // setting of its buttons chooses nothing.
    for (const auto& [own, target] : links) {
        connect(own, &QRadioButton::toggled, target, [this, target](bool on) {
            if (on && !summarising)
                target->click();
        });
        connect(target, &QRadioButton::toggled, this, &PrivilegeCategoryWidget::updateRadioButton);
    }
    rows << row;
}

void PrivilegeCategoryWidget::updateRadioButton()
{
    const auto allRows = [this](QRadioButton* (PrivilegeWidget::*button)() const) {
        return std::all_of(rows.begin(), rows.end(),
                           [button](PrivilegeWidget* row) { return (row->*button)()->isChecked(); });
    };
    const QList<QPair<QRadioButton*, bool>> states{{ui->NoAccess, allRows(&PrivilegeWidget::noAccessButton)},
                                                   {ui->ReadAccess, allRows(&PrivilegeWidget::readAccessButton)},
                                                   {ui->FullAccess, allRows(&PrivilegeWidget::fullAccessButton)}};
    const QScopedValueRollback<bool> summary(summarising, true);
    // Not exclusive while set, so that differing rows leave none checked.
    for (const auto& state : states)
        state.first->setAutoExclusive(false);
    for (const auto& [button, checked] : states)
        button->setChecked(checked);
    for (const auto& state : states)
        state.first->setAutoExclusive(true);
}

} // namespace sarvik::client
