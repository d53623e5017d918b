#include "monitor/DashboardNotices.h"

#include "monitor/DashboardPageBase.h"

#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IPublishCardsPage.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/common/ui/ISoftwareUpgradePage.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/common/ui/IWorktimeTerminalPage.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedComponent_Tables.h"
#include "sarvik/db/SavedComponent_TablesSort.h"
#include "sarvik/db/SavedPage.h"

#include <typeindex>

namespace sarvik::client {

namespace {

// The texts are the dashboard page's.
QString translated(const char* text)
{
    return DashboardPageBase::tr(text);
}

db::SavedPage sortedBy(int column)
{
    db::SavedComponent_TablesSort sort(0);
    sort.setColumn(column);
    db::SavedComponent_Tables table(0);
    table.setSort({sort});
    db::SavedComponent component(0);
    component.setTables({table});
    db::SavedPage page(0);
    page.setPageData(component);
    return page;
}

QList<DashboardShortcut> row(const QString& title, const QString& description, std::type_index page,
                             const db::SavedPage& state = db::SavedPage(0))
{
    return {DashboardShortcut(title, description, common::PageShortcut(page, state))};
}

struct DeviceTexts
{
    const char* title;
    const char* oneController;
    const char* controllers;
    const char* oneTerminal;
    const char* terminals;
    const char* oneDevice;
    const char* devices;
};

QString counted(const char* one, const char* several, int count)
{
    return count < 2 ? translated(one) : translated(several).arg(count);
}

QList<DashboardShortcut> devices(const QMap<db::EntityType, int>& counts, const DeviceTexts& texts)
{
    if (counts.isEmpty())
        return {};
    std::type_index page = typeid(common::IControllersPage);
    QString description;
    if (counts.size() == 1) {
        const db::EntityType type = counts.firstKey();
        const int count = counts.first();
        if (type == db::EntityType::ACU) {
            description = counted(texts.oneController, texts.controllers, count);
        } else if (type == db::EntityType::WorktimeTerminal) {
            description = counted(texts.oneTerminal, texts.terminals, count);
            page = typeid(common::IWorktimeTerminalPage);
        }
    } else {
        int total = 0;
        for (const int count : counts)
            total += count;
        description = counted(texts.oneDevice, texts.devices, total);
        if (!counts.contains(db::EntityType::ACU) && counts.contains(db::EntityType::WorktimeTerminal))
            page = typeid(common::IWorktimeTerminalPage);
    }
    return row(translated(texts.title), description, page);
}

} // namespace

QList<DashboardShortcut> DashboardNotices::pendingUploads(int count)
{
    if (count == 0)
        return {};
    const QString description = count < 2 ? DashboardPageBase::tr("There is 1 pending upload waiting.")
                                          : DashboardPageBase::tr("There are %1 pending uploads waiting.").arg(count);
    return row(DashboardPageBase::tr("Pending uploads"), description, typeid(common::IUploadPage));
}

QList<DashboardShortcut> DashboardNotices::expiredUsers(const QPair<int, int>& counts)
{
    const int expired = counts.first;
    const int expiring = counts.second;
    if (expired == 0 && expiring == 0)
        return {};
    QString description;
    if (expired == 1)
        description += DashboardPageBase::tr("There is 1 expired user. ");
    else if (expired >= 2)
        description += DashboardPageBase::tr("There are %1 expired users. ").arg(expired);
    if (expiring == 1)
        description += DashboardPageBase::tr("There is 1 user who will expire in less than a month.");
    else if (expiring >= 2)
        description += DashboardPageBase::tr("There are %1 users who will expire in less than a month.").arg(expiring);
    return row(DashboardPageBase::tr("Expired users"), description, typeid(common::IUsersAndDepartmentsPage),
               sortedBy(2));
}

QList<DashboardShortcut> DashboardNotices::expiredCards(const QPair<int, int>& counts)
{
    const int temporary = counts.first;
    const int visitor = counts.second;
    if (temporary + visitor == 0)
        return {};
    // The noun goes in as it is, in every language.
    const auto cards = [](int count) { return count == 1 ? QStringLiteral("card") : QStringLiteral("cards"); };
    QString description;
    if (visitor != 0 && temporary != 0)
        description = DashboardPageBase::tr(
                          "There are %1 temporary and %2 visitor cards that have been expired at least a week ago.")
                          .arg(temporary)
                          .arg(visitor);
    else if (visitor != 0)
        description = DashboardPageBase::tr("There are %1 visitor %2 that have been expired at least a week ago.")
                          .arg(visitor)
                          .arg(cards(visitor));
    else
        description = DashboardPageBase::tr("There are %1 temporary %2 that have been expired at least a week ago.")
                          .arg(temporary)
                          .arg(cards(temporary));
    db::SavedPage state = sortedBy(5);
    state.setTabCount(2);
    state.setCurrentTab(temporary != 0 ? 0 : 1);
    return row(DashboardPageBase::tr("Expired cards"), description, typeid(common::IPublishCardsPage), state);
}

QList<DashboardShortcut> DashboardNotices::softwareUpgrade(const QString& version)
{
    if (version.isEmpty())
        return {};
    return row(DashboardPageBase::tr("Software upgrade"),
               DashboardPageBase::tr("New software version (%1) is available").arg(version),
               typeid(common::ISoftwareUpgradePage));
}

QList<DashboardShortcut> DashboardNotices::firmwareUpgrade(const QMap<db::EntityType, int>& counts)
{
    return devices(counts,
                   {QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "Firmware upgrade"),
                    QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "1 controller needs firmware upgrade."),
                    QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "%1 controllers need firmware upgrade."),
                    QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "1 terminal needs firmware upgrade."),
                    QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "%1 terminals need firmware upgrade."),
                    QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "1 device needs firmware upgrade."),
                    QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "%1 devices need firmware upgrade.")});
}

QList<DashboardShortcut> DashboardNotices::communicationIssues(const QMap<db::EntityType, int>& counts)
{
    return devices(
        counts,
        {QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "Communication issues"),
         QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "1 controller has communication troubles."),
         QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "%1 controllers have communication troubles."),
         QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "1 terminal has communication troubles."),
         QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "%1 terminals have communication troubles."),
         QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "1 device has communication troubles."),
         QT_TRANSLATE_NOOP("sarvik::client::DashboardPageBase", "%1 devices have communication troubles.")});
}

QList<DashboardShortcut>
DashboardNotices::invalidFolders(const QMap<db::SettingsDataKey, QPair<bool, QString>>& folders)
{
    db::SavedPage state(0);
    state.setCurrentTab(2);
    QList<DashboardShortcut> rows;
    const auto upload = folders.find(db::SettingsDataKey(300));
    if (upload == folders.end() || !upload->first)
        rows << row(DashboardPageBase::tr("Invalid upload folder"),
                    DashboardPageBase::tr("The configured upload folder is not writable"),
                    typeid(common::ISettingsPage), state);
    const auto capture = folders.find(db::SettingsDataKey(301));
    if (capture != folders.end() && !capture->first)
        rows << row(DashboardPageBase::tr("Invalid capture folder"),
                    DashboardPageBase::tr("The configured capture folder is not writable"),
                    typeid(common::ISettingsPage), state);
    return rows;
}

} // namespace sarvik::client
