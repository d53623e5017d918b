#include "widgets/CompactDaySelectorWidget.h"

#include "ui_CompactDaySelectorWidget.h"

#include "entitymanager/EntityManager.h"
#include "helpers/WeekdayHelper.h"
#include "helpers/uihelper.h"
#include "widgets/PopupWidget.h"

#include <QCheckBox>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace sarvik::client {

const int CompactDaySelectorWidget::weekdays = 31;

CompactDaySelectorWidget::CompactDaySelectorWidget(QWidget* parent) : QWidget(parent) {}

CompactDaySelectorWidget::CompactDaySelectorWidget(std::shared_ptr<EntityManager> manager, db::WeekdayType firstDay,
                                                   QWidget* parent)
    : CompactDaySelectorWidget(std::move(manager), firstDay, ButtonOnly, parent)
{
}

CompactDaySelectorWidget::CompactDaySelectorWidget(std::shared_ptr<EntityManager> manager, db::WeekdayType firstDay,
                                                   Layout layout, QWidget* parent)
    : QWidget(parent)
{
    initialize(std::move(manager), firstDay, layout);
}

CompactDaySelectorWidget::~CompactDaySelectorWidget() = default;

void CompactDaySelectorWidget::initialize(std::shared_ptr<EntityManager> manager, db::WeekdayType firstDay,
                                          Layout layout)
{
    this->manager = std::move(manager);
    this->firstDay = firstDay;
    this->layout = layout;
    selection = weekdays;
    buildForm();
}

void CompactDaySelectorWidget::setSelectedDayMask(int mask)
{
    selection = mask;
    updateSelectedDaysLabel();
}

void CompactDaySelectorWidget::setSelectedDayMask(db::WeekdayType mask)
{
    setSelectedDayMask(int(mask));
}

void CompactDaySelectorWidget::setFormat(const Layout& layout)
{
    this->layout = layout;
    if (ui)
        ui->selectionLabel->setVisible(layout == LabelAndButton);
}

void CompactDaySelectorWidget::onPopupClicked()
{
    const QList<db::WeekdayType> week = WeekdayHelper::getWeekdaysInOrder(manager, firstDay);
    auto fill = [this, week](QWidget* content) {
        auto* layout = new QVBoxLayout(content);
        for (db::WeekdayType day : week) {
            auto* box = new QCheckBox(WeekdayHelper::weekdayToString(day, manager), content);
            box->setChecked(WeekdayHelper::isWeekdayInMask(day, unsigned(selection)));
            connect(box, &QCheckBox::toggled, this, [this, day](bool checked) {
                selection = checked ? selection | int(day) : selection & ~int(day);
                updateSelectedDaysLabel();
            });
            layout->addWidget(box);
        }
        layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::MinimumExpanding));
    };
    auto* popup = PopupWidget::showPopup(fill, ui->popupButton, popupWidth, popupRowHeight * week.size());
    connect(popup, &PopupWidget::hidden, this, [this] { Q_EMIT daySelectionChanged(selection); });
}

void CompactDaySelectorWidget::buildForm()
{
    ui = std::make_unique<Ui::CompactDaySelectorWidget>();
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->popupButton, "iconButton", QStringLiteral("browse"), true);
    setFormat(layout);
    connect(ui->popupButton, &QPushButton::clicked, this, [this] {
        Q_EMIT popupClicked();
        onPopupClicked();
    });
    updateSelectedDaysLabel();
}

void CompactDaySelectorWidget::updateSelectedDaysLabel()
{
    if (!ui)
        return;
    // Bits of days that do not exist (custom days without a day type) are
    // kept in the selection but not shown.
    QList<db::WeekdayType> days = WeekdayHelper::getWeekdaysInOrder(manager, firstDay);
    days.erase(std::remove_if(
                   days.begin(), days.end(),
                   [this](db::WeekdayType day) { return !WeekdayHelper::isWeekdayInMask(day, unsigned(selection)); }),
               days.end());
    ui->selectionLabel->setText(WeekdayHelper::weekdaysToNotation(days, manager, firstDay));
}

} // namespace sarvik::client
