#include "widgets/InfoBar.h"

#include "helpers/uihelper.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IMainWindow.h"
#include "text/TypeNameOf.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

namespace {

constexpr auto infoBarPreference = db::ViewPreferencePreferenceType::InfoBar;

struct HintEntry
{
    const char* pageType;
    const char* subKey;
    QList<InfoBar::InfoText> hints;
};

// Hints numbered 1, 2, 3 ... in list order, unless a list starts at 0.
QList<InfoBar::InfoText> numbered(std::initializer_list<std::pair<InfoBar::ColorOption, QString>> texts, int first = 1)
{
    QList<InfoBar::InfoText> hints;
    int index = first;
    for (const auto& [color, text] : texts)
        hints.append({index++, text, color});
    return hints;
}

// The hints of every page, looked up by the page interface's name and sub
// key. Built on each call so the texts follow the current language.
QList<HintEntry> hintTable()
{
    const auto o = InfoBar::Orange;
    const auto b = InfoBar::Blue;

    const QString monitoring1 = InfoBar::tr("In this page there is an overview of the latest events.");
    const QString monitoring2 =
        InfoBar::tr("This page is being refreshed automatically, thus provides a real-time view.");
    const QString controllerLevel1 = InfoBar::tr("Here you can set up controller-level settings.");
    const QString controllerLevel2 = InfoBar::tr("Areas are defined using the readers of the same controller.");
    const QString global1 = InfoBar::tr("Here you can set up global settings.");
    const QString global2 =
        InfoBar::tr("To use global settings, the affected readers must not belong to any controller-level "
                    "areas of any functions.");
    const QString global3 = InfoBar::tr("Areas are defined using the access zones.");

    return {
        {"IDashboardPage", nullptr,
         numbered({{o, InfoBar::tr("Welcome! Messages appearing here will help you with getting started.")},
                   {b, InfoBar::tr("Dashboard provides an overview about the system's status.")},
                   {b, InfoBar::tr("You can customize your dashboard using the button above.")}},
                  0)},
        {"IMonitoringPage", nullptr,
         numbered({{b, monitoring1},
                   {b, monitoring2},
                   {b, InfoBar::tr("You can create several profiles to display filtered events.")}})},
        {"IMonitoringPageVexa", nullptr, numbered({{b, monitoring1}, {b, monitoring2}})},
        {"IDoorsAndMapsPage", "DoorList",
         numbered({{b, InfoBar::tr("Here you can see every door of the system with its current state.")},
                   {b, InfoBar::tr("Select a door to control it remotely or to see its details.")}})},
        {"IDoorsAndMapsPage", nullptr,
         numbered({{b, InfoBar::tr("Place doors, controllers and cameras on your floor maps.")},
                   {b, InfoBar::tr("Double-click a door on the map to control it.")}})},
        {"IEventListPage", nullptr,
         numbered({{b, InfoBar::tr("Here you can search all events stored in the database.")},
                   {b, InfoBar::tr("Use the filters to narrow down the list.")},
                   {b, InfoBar::tr("You can save your filters and load them later.")},
                   {b, InfoBar::tr("The list can be exported to a spreadsheet.")}})},
        {"IPersonLocationPage", nullptr,
         numbered(
             {{b, InfoBar::tr("This page shows where users were seen last, based on their card events.")},
              {o, InfoBar::tr("Keep in mind that these data may be inaccurate if users don't always use their cards.")},
              {b, InfoBar::tr("Select a zone to see who is inside.")}})},
        {"IPublishCardsPage", "Temporary",
         numbered({{b, InfoBar::tr("Here you can give a temporary card to a user who forgot their own.")},
                   {o, InfoBar::tr("The replaced card of the user will be temporarily disabled.")},
                   {b, InfoBar::tr("Take the temporary card back to enable the user's own card again.")}})},
        {"IPublishCardsPage", "Visitors",
         numbered({{b, InfoBar::tr("Here you can give cards to visitors.")},
                   {b, InfoBar::tr("Present the card at the desk reader to fill in its number.")}})},
        {"IPublishCardsPage", nullptr,
         numbered({{b, InfoBar::tr("Here you can publish cards to users.")},
                   {b, InfoBar::tr("Present the card at the desk reader or type its number.")}})},
        {"ISurveillancePage", nullptr,
         numbered({{b, InfoBar::tr("Here you can watch the cameras of the system.")},
                   {b, InfoBar::tr("Drag a camera onto the grid to show its picture.")}})},
        {"ISettingsPage", nullptr,
         numbered(
             {{b, InfoBar::tr("Here you can set up the system-wide settings.")},
              {o, InfoBar::tr("Don't forget to set the IP address pool before adding controllers to your system.")}})},
        {"IControllersPage", nullptr,
         numbered(
             {{b, InfoBar::tr("Here you can find, add and configure the controllers of your system.")},
              {o,
               InfoBar::tr("Please set the IP address pool in the System settings menu before adding controllers to "
                           "your system.")}})},
        {"IDisasterRecoveryPage", nullptr,
         numbered({{b, InfoBar::tr("Here you can define disasters and what happens when they occur.")},
                   {b, InfoBar::tr("During an evacuation the doors of the affected areas are opened.")},
                   {b, InfoBar::tr("Test your disaster settings regularly.")}})},
        {"ICamerasPage", nullptr, numbered({{b, InfoBar::tr("Here you can add the cameras of your system.")}})},
        {"IOperatorsPage", "WorktimeSettings",
         numbered({{o,
                    InfoBar::tr("The access levels set on this tab apply to the shift schedule (user calendar), the "
                                "worktime profiles, and the worktime reports.")}})},
        {"IOperatorsPage", nullptr,
         numbered({{b, InfoBar::tr("Here you can manage the operators who may use this program.")},
                   {b, InfoBar::tr("Operator groups decide which pages an operator may see or change.")}})},
        {"IDatabasePage", nullptr,
         numbered({{b, InfoBar::tr("Here you can back up and maintain the database.")},
                   {o, InfoBar::tr("Regular backup is vital to prevent accidentally loss of data.")}})},
        {"IDataHandlingPage", nullptr,
         numbered({{b, InfoBar::tr("In this page you can configure advanced data hangling rules.")},
                   {o, InfoBar::tr("These rules help you to comply with GDPR.")}})},
        {"IUsersAndDepartmentsPage", nullptr,
         numbered({{b, InfoBar::tr("Here you can manage users and the departments they belong to.")},
                   {b, InfoBar::tr("Drag users onto a department to move them there.")},
                   {b, InfoBar::tr("Users can be imported from a spreadsheet.")}})},
        {"IGuestSettingsPage", nullptr,
         numbered({{b, InfoBar::tr("Here you can set up the guest types of visitors.")},
                   {b, InfoBar::tr("Each guest type may have its own card and privilege settings.")}})},
        {"ICardListPage", nullptr,
         numbered({{b, InfoBar::tr("Here you can see every card of the system.")},
                   {b, InfoBar::tr("Use the filters to find a card quickly.")},
                   {b, InfoBar::tr("Cards can be published to users or recycled.")},
                   {b, InfoBar::tr("The history of a card shows who held it and when.")}})},
        {"IAccessGroupsPage", nullptr,
         numbered({{b, InfoBar::tr("The access groups define privileges for their members.")},
                   {b, InfoBar::tr("Each user can belong to only one group.")},
                   {b, InfoBar::tr("Privileges of unassigned users have to be set individually.")}})},
        {"IAccessZonesPage", nullptr,
         numbered({{b, InfoBar::tr("Access zones group the readers of an area.")},
                   {b, InfoBar::tr("Zones are used by anti-passback, headcount and masterlock.")},
                   {b, InfoBar::tr("A reader belongs to a zone by its inward or outward side.")}})},
        {"ITimeProfilePage", nullptr,
         numbered({{b, InfoBar::tr("Time profiles define when users can access specific locations.")},
                   {b, InfoBar::tr("A privilege consist of a subject, a location and a time profile.")}})},
        {"IDoorProfilePage", nullptr,
         numbered({{b, InfoBar::tr("Door profiles define the daily operation of the doors.")},
                   {b, InfoBar::tr("You can specify several timelines for different weekdays and periods.")}})},
        {"IAccessPrivilegesPage", "Subjects",
         numbered({{b, InfoBar::tr("In this tab you can view the privileges by subjects.")},
                   {o, InfoBar::tr("Users assigned to an access group will inherit the privileges from the group.")}})},
        {"IAccessPrivilegesPage", "Locations",
         numbered({{b, InfoBar::tr("In this tab you can view the privileges by locations.")}})},
        {"IAccessPrivilegesPage", nullptr,
         numbered(
             {{b, InfoBar::tr("Here you can configure the access privileges in the system.")},
              {o, InfoBar::tr("It's recommended to use access groups to be able to modify these privileges easily.")},
              {b, InfoBar::tr("After the privileges are set, you can verify the settings in the Access map menu.")}})},
        {"IAccessMapPage", nullptr,
         numbered({{b, InfoBar::tr("The access map provides an overview of all priviliges in the system.")},
                   {b,
                    InfoBar::tr("After pressing the %1 button, the access map can be edited by right clicking on "
                                "the cells.")
                        .arg(QLatin1Char('"') + InfoBar::tr("edit") + QLatin1Char('"'))}})},
        {"IInterlockPage", nullptr,
         numbered(
             {{b,
               InfoBar::tr(
                   "With interlock you can create areas, in which only one door can be open at the same time.")}})},
        {"IAntiPassbackPage", "Controllers", numbered({{b, controllerLevel1}, {b, controllerLevel2}})},
        {"IAntiPassbackPage", "Global",
         numbered({{b, global1},
                   {o, global2},
                   {b, global3},
                   {b, InfoBar::tr("It is possible to protect only the border of an area.")}})},
        {"IAntiPassbackPage", nullptr,
         numbered(
             {{b,
               InfoBar::tr("Anti-passback is used to prevent the users to pass back their cards, or neglect "
                           "card reading.")},
              {b,
               InfoBar::tr("Anti-passback violations can generate alerts, or the user can be blocked "
                           "optionally.")},
              {b, InfoBar::tr("It is also possible to suspend a violating user for a few minutes.")},
              {b, InfoBar::tr("Users or groups can be marked as exceptions, thus no violation will be reported.")}})},
        {"IMasterlockPage", "Controllers", numbered({{b, controllerLevel1}, {b, controllerLevel2}})},
        {"IMasterlockPage", "Global",
         numbered({{b, global1},
                   {o, global2},
                   {b, global3},
                   {b, InfoBar::tr("By default the masterlock function locks only the area's inward readers.")},
                   {b, InfoBar::tr("It is possible to protect the outward readers and the internal readers too.")}})},
        {"IMasterlockPage", nullptr,
         numbered({{b, InfoBar::tr("Masterlock locks the readers of an area while it is armed.")},
                   {b, InfoBar::tr("An area is armed and disarmed at its dedicated readers.")},
                   {b, InfoBar::tr("Choose the scope of the rules on the tabs above.")},
                   {b, InfoBar::tr("Armed areas are shown on the monitoring pages.")}})},
        {"IHeadcountPage", "Controllers", numbered({{b, controllerLevel1}, {b, controllerLevel2}})},
        {"IHeadcountPage", "Global", numbered({{b, global1}, {o, global2}, {b, global3}})},
        {"IHeadcountPage", nullptr,
         numbered({{b, InfoBar::tr("Headcount limits how many people may be inside an area.")},
                   {b, InfoBar::tr("When the limit is reached, the entry readers refuse further cards.")},
                   {b, InfoBar::tr("Choose the scope of the rules on the tabs above.")},
                   {b, InfoBar::tr("The current headcount of each area is shown on the monitoring pages.")}})},
        {"IMultiCardPage", nullptr,
         numbered({{b, InfoBar::tr("Multicard rules require several cards to open a door.")}})},
        {"IBagcheckPage", nullptr,
         numbered({{b, InfoBar::tr("Bag check picks users at random for a check when they pass a reader.")}})},
        {"ICalendarPage", "Company",
         numbered({{b, InfoBar::tr("Here you can set the company's work days and rest days.")},
                   {b, InfoBar::tr("These days apply to every user unless their own calendar differs.")}})},
        {"ICalendarPage", "Users",
         numbered({{b, InfoBar::tr("Here you can set the work days and rest days of individual users.")},
                   {b, InfoBar::tr("Select several users to edit their calendars together.")}})},
        {"ICalendarPage", "WorkShift",
         numbered({{b, InfoBar::tr("Here you can assign work shifts to the days of users.")}})},
        {"ICalendarPage", nullptr,
         numbered({{b, InfoBar::tr("The calendar holds the work days, rest days and shifts.")},
                   {b, InfoBar::tr("Start with the company calendar, then adjust users where needed.")},
                   {b, InfoBar::tr("Worktime reports are calculated from these calendars.")}})},
        {"IActivityCodesPage", "DefaultCodes",
         numbered({{b, InfoBar::tr("Default codes are used when a user gives no activity code.")}})},
        {"IActivityCodesPage", nullptr,
         numbered({{b, InfoBar::tr("Activity codes tell why a user came or left.")},
                   {b, InfoBar::tr("Users choose an activity code at the terminal.")}})},
        {"IWorktimeProfilesPage", nullptr,
         numbered({{b, InfoBar::tr("Worktime profiles describe how working time is counted.")},
                   {b, InfoBar::tr("Assign a worktime profile to users or departments.")}})},
        {"IBasicReportsPage", nullptr,
         numbered({{b, InfoBar::tr("Choose a report type and its parameters to produce a report.")}})},
        {"IWorktimeTerminalPage", nullptr,
         numbered({{b, InfoBar::tr("Here you can manage the worktime terminals of your system.")},
                   {o,
                    InfoBar::tr("Please set the IP address pool in the System settings menu before adding terminals to "
                                "your system.")}})},
        {"IUploadPage", nullptr,
         numbered({{b, InfoBar::tr("Here you can see the changes waiting to be uploaded to the controllers.")},
                   {o, InfoBar::tr("To start the uploading process, press the button above.")}})},
        {"IUploadHistoryPage", nullptr,
         numbered({{b, InfoBar::tr("Here you can see the earlier uploads.")},
                   {b, InfoBar::tr("Select an upload to see its details and its errors.")}})},
    };
}

QPushButton* iconButton(QWidget* parent, const QString& name, const QString& icon, const QString& text)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    button->setToolTip(text);
    button->setAccessibleName(text);
    return button;
}

QString pageName(std::type_index pageType)
{
    return QString::fromStdString(typeNameOf(pageType));
}

} // namespace

QList<InfoBar::InfoText> InfoBar::getInfoText(std::type_index pageType, const QString& subKey)
{
    const QString prefix = QStringLiteral("sarvik::common::");
    const QString name = pageName(pageType);
    if (!name.startsWith(prefix))
        return {};
    const QString page = name.mid(prefix.size());
    // An entry for the sub key wins; the page's plain entry takes any other.
    const QList<HintEntry> table = hintTable();
    const HintEntry* fallback = nullptr;
    for (const HintEntry& entry : table) {
        if (page != QLatin1String(entry.pageType))
            continue;
        if (!entry.subKey)
            fallback = &entry;
        else if (subKey == QLatin1String(entry.subKey))
            return entry.hints;
    }
    return fallback ? fallback->hints : QList<InfoText>();
}

QString InfoBar::getInfoBarKey(std::type_index pageType, const QString& subKey)
{
    return pageName(pageType) + QLatin1Char('_') + subKey;
}

bool InfoBar::isAcknowledged(core::IMainWindow& mainWindow, std::type_index pageType, const QString& subKey, int index)
{
    return mainWindow.isInfoAcknowledged(pageType, subKey, index);
}

bool InfoBar::shouldShow(core::IMainWindow& mainWindow, std::type_index pageType, const QString& subKey)
{
    const QList<InfoText> hints = getInfoText(pageType, subKey);
    return std::any_of(hints.begin(), hints.end(),
                       [&](const InfoText& hint) { return !isAcknowledged(mainWindow, pageType, subKey, hint.index); });
}

InfoBar* InfoBar::createInfoBar(Services services, QLayout* layout, QWidget* parent, std::type_index pageType,
                                const QString& subKey, int row, int column)
{
    Q_ASSERT(services.preferences && services.mainWindow);
    if (!shouldShow(*services.mainWindow, pageType, subKey))
        return nullptr;
    auto* bar = new InfoBar(std::move(services), parent, pageType, subKey);
    if (auto* box = qobject_cast<QVBoxLayout*>(layout)) {
        box->insertWidget(row, bar, 0);
        return bar;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        grid->addWidget(bar, row, column);
        connect(bar, &InfoBar::dismissed, grid, [grid, bar] { grid->removeWidget(bar); });
        return nullptr;
    }
    throw std::runtime_error("Error: tried to add an infobar to a non-vertical layout");
}

InfoBar::InfoBar(Services services, QWidget* parent, std::type_index pageType, const QString& subKey)
    : QWidget(parent), preferences(std::move(services.preferences)), mainWindow(std::move(services.mainWindow)),
      pageType(pageType), subKey(subKey)
{
    setupUi();
    loadInfoText();
    connect(acknowledgedButton, &QPushButton::clicked, this, &InfoBar::onAcknowledge);
    connect(notAgainButton, &QPushButton::clicked, this, &InfoBar::onDontShow);
    connect(nextButton, &QPushButton::clicked, this, [this] {
        ++currentPosition;
        onNavigation();
    });
    connect(previousButton, &QPushButton::clicked, this, [this] {
        --currentPosition;
        onNavigation();
    });
    onNavigation();
}

void InfoBar::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("sarvik__client__InfoBar"));
    resize(983, 23);
    auto* horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    contentFrame = new QFrame(this);
    contentFrame->setObjectName(QStringLiteral("infoBarContentFrame"));
    contentFrame->setFrameShape(QFrame::StyledPanel);
    contentFrame->setFrameShadow(QFrame::Raised);
    horizontalLayout->addWidget(contentFrame);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto* contentLayout = new QHBoxLayout(contentFrame);
    contentLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    contentLayout->setContentsMargins(0, 0, 0, 0);
    iconLabel = new QLabel(contentFrame);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setMinimumSize(20, 20);
    iconLabel->setAlignment(Qt::AlignCenter);
    contentLayout->addWidget(iconLabel);

    navigationFrame = new QFrame(contentFrame);
    navigationFrame->setObjectName(QStringLiteral("navigationFrame"));
    navigationFrame->setFrameShape(QFrame::StyledPanel);
    navigationFrame->setFrameShadow(QFrame::Raised);
    contentLayout->addWidget(navigationFrame);
    auto* navigationLayout = new QHBoxLayout(navigationFrame);
    navigationLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    navigationLayout->setContentsMargins(0, 0, 0, 0);
    previousButton = iconButton(navigationFrame, QStringLiteral("previousButton"),
                                QStringLiteral(":/images/widgets/hint_previous.svg"), tr("Previous hint"));
    navigationLayout->addWidget(previousButton);
    navigationLabel = new QLabel(navigationFrame);
    navigationLabel->setObjectName(QStringLiteral("navigationLabel"));
    navigationLayout->addWidget(navigationLabel);
    nextButton = iconButton(navigationFrame, QStringLiteral("nextButton"),
                            QStringLiteral(":/images/widgets/hint_next.svg"), tr("Next hint"));
    navigationLayout->addWidget(nextButton);

    // A long hint wraps rather than pushing the buttons out of the page.
    contentLabel = new QLabel(contentFrame);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->setWordWrap(true);
    contentLayout->addWidget(contentLabel, 1);
    acknowledgedButton = new QPushButton(tr("Acknowledged"), contentFrame);
    acknowledgedButton->setObjectName(QStringLiteral("acknowledgedButton"));
    contentLayout->addWidget(acknowledgedButton);
    notAgainButton = new QPushButton(tr("Do not show again"), contentFrame);
    notAgainButton->setObjectName(QStringLiteral("notAgainButton"));
    contentLayout->addWidget(notAgainButton);
}

bool InfoBar::isAcknowledged(int index)
{
    return isAcknowledged(*mainWindow, pageType, subKey, index);
}

void InfoBar::loadInfoText()
{
    hints = getInfoText(pageType, subKey);
    for (int i = hints.size() - 1; i >= 0; --i) {
        if (isAcknowledged(hints[i].index))
            hints.removeAt(i);
    }
}

void InfoBar::onNavigation()
{
    if (hints.isEmpty())
        return;
    currentPosition = qBound(0, currentPosition, hints.size() - 1);
    const InfoText& hint = hints[currentPosition];
    contentLabel->setText(hint.text);
    nextButton->setEnabled(currentPosition < hints.size() - 1);
    previousButton->setEnabled(currentPosition > 0);
    navigationLabel->setText(QStringLiteral("%1/%2").arg(currentPosition + 1).arg(hints.size()));
    setColor(hint.colorOption);
}

void InfoBar::onAcknowledge()
{
    Q_ASSERT(currentPosition >= 0 && currentPosition < hints.size());
    mainWindow->acknowledgeInfo(pageType, subKey, hints[currentPosition].index);
    hints.removeAt(currentPosition);
    if (!hints.isEmpty()) {
        onNavigation();
        return;
    }
    hide();
    emit dismissed();
}

void InfoBar::onDontShow()
{
    const QString key = getInfoBarKey(pageType, subKey);
    QString value = preferences->viewPreference(key, infoBarPreference);
    if (!value.isEmpty())
        value += QLatin1Char(',');
    value += QString::number(hints[currentPosition].index);
    preferences->setViewPreference(key, infoBarPreference, value);
    onAcknowledge();
}

void InfoBar::setColor(ColorOption option)
{
    QString value;
    if (option == Orange)
        value = QStringLiteral("orange");
    else if (option == Blue)
        value = QStringLiteral("blue");
    // An orange hint warns, a blue one informs.
    const QString icon = option == Orange ? QStringLiteral(":/images/common-icons/warning.png")
                                          : QStringLiteral(":/images/common-icons/blue-info.png");
    iconLabel->setPixmap(QIcon(icon).pixmap(16, 16));
    uihelper::setStyleProperty({this, iconLabel, contentFrame, navigationFrame, navigationLabel, nextButton,
                                previousButton, acknowledgedButton, notAgainButton},
                               "colorOption", value);
}

} // namespace sarvik::client
