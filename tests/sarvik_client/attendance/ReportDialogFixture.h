#pragma once
// What the report dialog's tests share: the program in the clerk's session
// over a small site (Sales with Ann and Bob, whose worktime the clerk
// changes, Stores with Cid, Ann's passages in the week of Monday, an
// operator "reader" who reads reports), the report types a plug-in offers,
// and the dialog opened through its interface as the program opens it.
#include "ProgramScreens.h"
#include "TestClientPlugin.h"

#include "attendance/WorktimeReportDialog.h"
#include "injection/InjectorHelper.h"
#include "reports/ReportDialog.h"

#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IReportDialog.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QComboBox;
class QWidget;

namespace reportdialog {

constexpr int Patience = 20000;
inline const QDate Monday(2026, 5, 4);

// Offers the type in the dialog for batch export, as a plug-in does.
template <typename Provider>
void offer(sarvik::common::IReportDialog* dialog)
{
    using namespace sarvik;
    auto* report = dynamic_cast<client::ReportDialog*>(dialog);
    report->addReportProvider(std::make_shared<Provider>(
        client::InjectorHelper::getInstance()->get<common::IAttendanceAPIService, common::svctag::ServiceProxy>(),
        report->getEntityManager(), report->getAuthContext(), report->getSettingsCache(),
        common::IReportDialog::BatchExport));
}

bool ready(sarvik::client::WorktimeReportDialog& dialog);
QComboBox* reportTypes(QWidget& dialog);
QStringList typeNames(QWidget& dialog);
void clickButton(QWidget& dialog, const char* name);

class ReportsPlugin : public fixtures::TestClientPlugin
{
    Q_OBJECT
    Q_INTERFACES(sarvik::client::IClientPlugin)

public:
    ReportsPlugin() : TestClientPlugin(QStringLiteral("Reports")) {}
    void unload() override {}
};

class ReportDialogFixture
{
protected:
    using Offer = std::function<void(sarvik::common::IReportDialog*)>;

    // From initTestCase: the program and the site; every dialog is offered
    // the test's types (offerTypes), then the summary of events for the
    // event list's report export.
    void start(const Offer& offerTypes);
    void stop();
    // From init and cleanup: the clerk's main window; no saved report left.
    void begin();
    void end();

    // Opens the dialog through its interface, runs the steps once it is
    // ready and waits until it has closed.
    bool runDialog(const QMap<QString, QVariant>& args,
                   const std::function<void(sarvik::client::WorktimeReportDialog&)>& steps);
    int adminId(const QString& name);

    fixtures::ScreenFixture screens{{{sarvik::common::Privilege::of<sarvik::common::IEventListPage>().getKey(),
                                      int(sarvik::db::AdminPrivilegeAccessLevel::FullAccess)},
                                     {sarvik::common::Privilege::of<sarvik::common::IBasicReportsPage>().getKey(),
                                      int(sarvik::db::AdminPrivilegeAccessLevel::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    ReportsPlugin plugin;
    // Users and readers by name.
    QMap<QString, int> idOf;

private:
    void passage(const QString& user, const QDateTime& time, const QString& reader);
};

} // namespace reportdialog
