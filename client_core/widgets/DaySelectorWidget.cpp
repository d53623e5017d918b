#include "widgets/DaySelectorWidget.h"

#include "entitymanager/EntityManager.h"
#include "helpers/WeekdayHelper.h"
#include "helpers/uihelper.h"
#include "session/ISettingsCache.h"
#include "widgets/PopupWidget.h"

#include "sarvik/db/DayType.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <stdexcept>

namespace sarvik::client {

namespace {

constexpr int longNamesFromWidth = 700;
// Seven weekdays and one custom day still fit in the row.
constexpr int inlineDayLimit = 8;
constexpr int popupSize = 300;
constexpr int perLine = 5;

} // namespace

DaySelectorWidget::DaySelectorWidget(std::shared_ptr<EntityManager> manager, const QString& header,
                                     std::shared_ptr<core::ISettingsCache> settingsCache, QWidget* parent)
    : QWidget(parent), manager(std::move(manager)), settingsCache(std::move(settingsCache)), header(header)
{
    const int firstDay = qBound(1, this->settingsCache->getValue(db::SettingsDataKey::FirstDayOfWeek).toInt(), 7);
    firstDayOfWeek = WeekdayHelper::dayInWeekToWeekdayType(firstDay);
    const QList<WeekdayType> possibleDays = WeekdayHelper::getAllPossibleWeekdaysInOrder(firstDayOfWeek);
    enabledMask = visibleMask = WeekdayHelper::weekdaysToMask(possibleDays);

    buildForm();
    for (const WeekdayType day : possibleDays) {
        auto* box = new QCheckBox(checkBoxWrapper);
        box->setObjectName(QStringLiteral("dayCheckBox_%1").arg(uint(day)));
        box->hide();
        checkBoxes.insert(day, box);
        connect(box, &QCheckBox::toggled, this, &DaySelectorWidget::onCheckBoxToggled);
    }
    uihelper::setStyleProperty(additionalButton, "iconButton", QStringLiteral("browse"), true);
    uihelper::setStyleProperty({weekdaysLabel, quickSelectLabel}, "dialog-header", QStringLiteral("h3"));
    additionalButton->hide();
    weekdaysLabel->setText(header);
    quickSelectorBox->setVisible(quickSelectionShown);
    updateHeaderLabels();

    quickSelectorBox->addItem(tr("None"), int(None));
    quickSelectorBox->addItem(tr("All"), int(All));
    quickSelectorBox->addItem(tr("Workdays"), int(Workdays));
    quickSelectorBox->addItem(tr("Restdays"), int(Restdays));
    quickSelectorBox->addItem(tr("Custom"), int(Custom));
    connect(quickSelectorBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DaySelectorWidget::onQuicSelectionChanged);
    updateQickSelector();

    initialized = true;
    lastWidth = width();
    selectViewMode();
    reconfigureUi();

    if (this->manager) {
        const auto onEntity = [this](const std::shared_ptr<db::Entity>& entity) {
            if (entity && entity->getType() == db::EntityType::DayType) {
                selectViewMode();
                reconfigureUi();
            }
        };
        connect(this->manager.get(), &EntityManager::entityAdded, this, onEntity);
        connect(this->manager.get(), &EntityManager::entityRemoved, this, onEntity);
        connect(this->manager.get(), &EntityManager::entityUpdated, this, onEntity);
    }
    connect(additionalButton, &QPushButton::clicked, this, &DaySelectorWidget::onAdditionalButtonClicked);
}

DaySelectorWidget::~DaySelectorWidget() = default;

void DaySelectorWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("sarvik__client__DaySelectorWidget"));
    resize(600, 70);
    setMinimumSize(300, 70);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSizeConstraint(QLayout::SetMinimumSize);
    auto* selectionWrapper = new QFrame(this);
    selectionWrapper->setObjectName(QStringLiteral("selectionWrapper"));
    verticalLayout->addWidget(selectionWrapper);
    auto* gridLayout = new QGridLayout(selectionWrapper);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setVerticalSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    weekdaysLabel = new QLabel(tr("Weekdays"), selectionWrapper);
    weekdaysLabel->setObjectName(QStringLiteral("weekdaysLabel"));
    weekdaysLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    gridLayout->addWidget(weekdaysLabel, 0, 0);
    quickSelectLabel = new QLabel(tr("Quick select"), selectionWrapper);
    quickSelectLabel->setObjectName(QStringLiteral("quickSelectLabel"));
    quickSelectLabel->setMinimumSize(0, 0);
    gridLayout->addWidget(quickSelectLabel, 0, 2);

    checkBoxWrapper = new QFrame(selectionWrapper);
    checkBoxWrapper->setObjectName(QStringLiteral("checkBoxWrapper"));
    checkBoxWrapper->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    checkBoxWrapper->setMinimumSize(10, 35);
    checkBoxWrapper->setFrameShape(QFrame::StyledPanel);
    checkBoxWrapper->setFrameShadow(QFrame::Raised);
    chkGrid = new QGridLayout(checkBoxWrapper);
    chkGrid->setObjectName(QStringLiteral("chkGrid"));
    chkGrid->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(checkBoxWrapper, 1, 0);

    additionalButton = new QPushButton(selectionWrapper);
    additionalButton->setObjectName(QStringLiteral("additionalButton"));
    additionalButton->setAccessibleName(tr("More days"));
    additionalButton->setFixedSize(29, 29);
    gridLayout->addWidget(additionalButton, 1, 1);
    quickSelectorBox = new QComboBox(selectionWrapper);
    quickSelectorBox->setObjectName(QStringLiteral("quickSelector"));
    quickSelectorBox->setAccessibleName(tr("Quick select"));
    gridLayout->addWidget(quickSelectorBox, 1, 2);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
}

QList<DaySelectorWidget::WeekdayType> DaySelectorWidget::weekList() const
{
    return WeekdayHelper::getWeekdaysInOrder(manager, firstDayOfWeek);
}

uint DaySelectorWidget::getSelectedWeekdays() const
{
    return createDayMak();
}

uint DaySelectorWidget::createDayMak() const
{
    if (!initialized)
        return 0;
    uint mask = 0;
    for (const WeekdayType day : weekList()) {
        if (checkBoxes.value(day)->isChecked())
            mask |= uint(day);
    }
    return mask;
}

void DaySelectorWidget::setSelectedWeekdays(uint mask)
{
    if (!initialized)
        return;
    const uint selection = WeekdayHelper::sanitizeMask(mask, manager);
    const uint before = createDayMak();
    {
        // The boxes changed here are announced once, below.
        const QScopedValueRollback<bool> quiet(updating, true);
        for (const WeekdayType day : weekList())
            checkBoxes.value(day)->setChecked(WeekdayHelper::isWeekdayInMask(day, selection));
    }
    updateQickSelector();
    if (selection != before)
        emit selectedDaysChanged(selection);
}

void DaySelectorWidget::selectDay(db::WeekdayType weekday)
{
    setSelectedWeekdays(getSelectedWeekdays() | uint(weekday));
}

void DaySelectorWidget::setEnabledWeekdays(uint mask)
{
    if (!initialized)
        return;
    enabledMask = WeekdayHelper::sanitizeMask(mask, manager);
    reconfigureUi();
}

void DaySelectorWidget::setVisibleWeekdays(uint mask)
{
    if (!initialized)
        return;
    visibleMask = WeekdayHelper::sanitizeMask(mask, manager);
    reconfigureUi();
}

void DaySelectorWidget::setFirstDayOfWeek(WeekdayType day)
{
    // Throws for a day that cannot start a week, before the widget takes it.
    WeekdayHelper::getWeekdaysInOrder(nullptr, day);
    firstDayOfWeek = day;
    reconfigureUi();
}

void DaySelectorWidget::setEditEnabled(bool enabled)
{
    editEnabled = enabled;
    checkBoxWrapper->setEnabled(enabled);
    // The quick selection edits the same days.
    quickSelectorBox->setEnabled(enabled);
}

void DaySelectorWidget::setHeaders(bool shown)
{
    headersShown = shown;
    updateHeaderLabels();
}

void DaySelectorWidget::showQuickSelection(bool shown)
{
    quickSelectionShown = shown;
    quickSelectorBox->setVisible(shown);
    updateHeaderLabels();
    updateQickSelector();
}

void DaySelectorWidget::updateHeaderLabels()
{
    weekdaysLabel->setVisible(headersShown);
    quickSelectLabel->setVisible(headersShown && quickSelectionShown);
}

QComboBox* DaySelectorWidget::quickSelector() const
{
    return quickSelectorBox;
}

void DaySelectorWidget::forceLongNames(bool force)
{
    longNamesForced = force;
    if (force)
        shortNamesForced = false;
    selectViewMode();
    reconfigureUi();
}

void DaySelectorWidget::forceShortNames(bool force)
{
    shortNamesForced = force;
    if (force)
        longNamesForced = false;
    selectViewMode();
    reconfigureUi();
}

void DaySelectorWidget::forceAdditional(bool force)
{
    additionalForced = force;
    if (force)
        customCheckBoxesForced = false;
    selectViewMode();
    reconfigureUi();
}

void DaySelectorWidget::forceCustomCheckBoxes(bool force)
{
    customCheckBoxesForced = force;
    if (force)
        additionalForced = false;
    selectViewMode();
    reconfigureUi();
}

void DaySelectorWidget::initTwoLineLayout()
{
    twoLines = true;
    reconfigureUi();
}

QString DaySelectorWidget::getPopupHeader() const
{
    return popupHeader;
}

void DaySelectorWidget::setPopupHeader(const QString& value)
{
    popupHeader = value;
}

void DaySelectorWidget::resizeEvent(QResizeEvent* event)
{
    lastWidth = event->size().width();
    if (initialized)
        selectViewMode();
    QWidget::resizeEvent(event);
}

void DaySelectorWidget::selectViewMode()
{
    const bool useLongNames = (lastWidth >= longNamesFromWidth && !shortNamesForced) || longNamesForced;
    const bool inlineCustom = !((weekList().size() > inlineDayLimit && !customCheckBoxesForced) || additionalForced);
    const int mode = 2 * int(useLongNames) + int(inlineCustom);
    if (mode == viewMode)
        return;
    viewMode = mode;
    reconfigureUi();
}

QString DaySelectorWidget::dayName(WeekdayType day) const
{
    return longNames() ? WeekdayHelper::weekdayToString(day, manager)
                       : WeekdayHelper::weekdayToShortString(day, manager);
}

void DaySelectorWidget::reconfigureUi()
{
    const QList<WeekdayType> week = weekList();
    placeCheckBoxes(week);
    bool customInPopup = false;
    for (const WeekdayType day : week) {
        QCheckBox* box = checkBoxes.value(day);
        Q_ASSERT(box);
        const bool visible = WeekdayHelper::isWeekdayInMask(day, visibleMask);
        if (!WeekdayHelper::isCustomDay(day) || customInline()) {
            box->setText(dayName(day));
            box->setVisible(visible);
        } else {
            customInPopup = customInPopup || visible;
        }
        box->setEnabled(WeekdayHelper::isWeekdayInMask(day, enabledMask));
    }
    additionalButton->setVisible(!customInline() && customInPopup);
}

void DaySelectorWidget::placeCheckBoxes(const QList<WeekdayType>& week)
{
    uihelper::removeAllItemsFromLayout(chkGrid);
    // The helper leaves them without a parent; those of custom days without
    // a day type would then outlive the widget.
    for (QCheckBox* box : qAsConst(checkBoxes)) {
        box->setParent(checkBoxWrapper);
        box->hide();
    }
    if (!twoLines) {
        for (int column = 0; column < week.size(); ++column)
            chkGrid->addWidget(checkBoxes.value(week.at(column)), 0, column);
        return;
    }
    // Lines on the even rows, a small gap between them.
    int index = 0;
    for (QCheckBox* box : qAsConst(checkBoxes)) {
        const int line = index / perLine;
        if (line > 0 && index % perLine == 0)
            chkGrid->addItem(new QSpacerItem(6, 6, QSizePolicy::Fixed, QSizePolicy::Fixed), 2 * line - 1, 0);
        chkGrid->addWidget(box, 2 * line, index % perLine);
        ++index;
    }
}

void DaySelectorWidget::onCheckBoxToggled()
{
    // setSelectedWeekdays announces and refreshes once for all its boxes.
    if (updating)
        return;
    emit selectedDaysChanged(createDayMak());
    updateQickSelector();
}

uint DaySelectorWidget::workdays() const
{
    return settingsCache->getValue(db::SettingsDataKey::WorkingDays).toUInt();
}

uint DaySelectorWidget::restdays() const
{
    return WeekdayHelper::sanitizeMask(~workdays(), manager);
}

uint DaySelectorWidget::quickSelectionMask(int entry) const
{
    switch (entry) {
    case None:
        return 0;
    case All:
        return uint(WeekdayHelper::getWeekdaysAsMask(manager));
    case Workdays:
        return workdays();
    case Restdays:
        return restdays();
    case Custom:
        return createDayMak();
    default:
        throw std::runtime_error("Quick selection value not handled");
    }
}

void DaySelectorWidget::onQuicSelectionChanged()
{
    // An emptied combo box stands for no entry, not for "None".
    if (quickSelectorBox->currentIndex() < 0)
        return;
    bool isNumber = false;
    const int entry = quickSelectorBox->currentData(Qt::UserRole).toInt(&isNumber);
    if (!isNumber)
        throw std::runtime_error("Quick selection value not handled");
    const uint changeable = WeekdayHelper::sanitizeMask(visibleMask & enabledMask, manager);
    const uint fixed = WeekdayHelper::sanitizeMask(~changeable, manager);
    setSelectedWeekdays((fixed & createDayMak()) | (changeable & quickSelectionMask(entry)));
}

void DaySelectorWidget::updateQickSelector()
{
    const uint selection = createDayMak();
    int entry = Custom;
    if (selection == 0)
        entry = None;
    else if (selection == quickSelectionMask(All))
        entry = All;
    else if (selection == workdays())
        entry = Workdays;
    else if (selection == restdays())
        entry = Restdays;
    const int index = quickSelectorBox->findData(entry, Qt::UserRole);
    if (index != quickSelectorBox->currentIndex())
        quickSelectorBox->setCurrentIndex(index);
}

void DaySelectorWidget::onAdditionalButtonClicked()
{
    const QList<WeekdayType> week = weekList();
    auto fill = [this, week](QWidget* content) {
        auto* layout = new QVBoxLayout(content);
        if (!popupHeader.isEmpty()) {
            auto* label = new QLabel(popupHeader, content);
            uihelper::setStyleProperty(label, "dialog-header", QStringLiteral("h3"), true);
            layout->addWidget(label);
        }
        for (const WeekdayType day : week) {
            if (customInline() || !WeekdayHelper::isCustomDay(day) || !WeekdayHelper::isWeekdayInMask(day, visibleMask))
                continue;
            QCheckBox* main = checkBoxes.value(day);
            auto* box = new QCheckBox(dayName(day), content);
            box->setChecked(main->isChecked());
            box->setEnabled(editEnabled && main->isEnabled());
            connect(box, &QCheckBox::toggled, main, [main](bool checked) {
                if (main->isChecked() != checked)
                    main->setChecked(checked);
            });
            layout->addWidget(box);
        }
        layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::MinimumExpanding));
    };
    PopupWidget::showPopup(fill, additionalButton, popupSize, popupSize);
}

} // namespace sarvik::client
