/*
 * Fills a table with sample values for the database entity types, keyed by registry name, each
 * stored as a QVariant next to an equality function for its exact C++ type. Small builder
 * functions make the values and nest: the larger ones call the smaller ones, so a change to a
 * low-level builder also alters the samples that contain its result. The add... functions pair
 * builder results with names and pass them to Rows, which writes into the caller's map. The names
 * are typed by hand, so the compiler does not check that a name belongs to the type beside it.
 */
#include "EntityValueSamples.h"

#include "serialization/SerializerRegistration.h"

#include "sarvik/db/ActivityCodeArrayForCompany.h"
#include "sarvik/db/AttendanceFixedValueArray.h"
#include "sarvik/db/BatteryTestData.h"
#include "sarvik/db/Categories.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/CustomFieldValues.h"
#include "sarvik/db/DashboardNotifications.h"
#include "sarvik/db/DashboardWidgets.h"
#include "sarvik/db/Foo.h"
#include "sarvik/db/Foo_v1.h"
#include "sarvik/db/ImportExportFormats.h"
#include "sarvik/db/ImportExportFormats_v0.h"
#include "sarvik/db/JobRequirementSettings.h"
#include "sarvik/db/PageShortcuts.h"
#include "sarvik/db/RecordingInfoArray.h"
#include "sarvik/db/SavedComponent_ReportSettings.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_BalancePeriodSelection.h"
#include "sarvik/db/SavedFilterFilter_EmailLogFilter.h"
#include "sarvik/db/SavedFilterFilter_EventSyncPluginFilter.h"
#include "sarvik/db/SavedFilterFilter_KulcsPluginFilter.h"
#include "sarvik/db/SavedFilterFilter_LogaPluginFilter.h"
#include "sarvik/db/SavedFilterFilter_NexonPluginFilter.h"
#include "sarvik/db/SavedFilterFilter_OstrelPluginFilter.h"
#include "sarvik/db/SavedFilterFilter_PatrolFilter.h"
#include "sarvik/db/SavedFilterFilter_PersonLocationFilter.h"
#include "sarvik/db/SavedFilterFilter_ReportDayOff.h"
#include "sarvik/db/SavedFilterFilter_Surveillance.h"
#include "sarvik/db/SavedFilterFilter_WorktimeCaching.h"
#include "sarvik/db/SavedFilterFilter_WorktimeSelection.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/Store.h"
#include "sarvik/db/TimeWithUnit.h"
#include "sarvik/db/TimeWithUnit_v0.h"
#include "sarvik/db/WorktimeColumnArrayForCompany.h"

namespace jsontest {

namespace {

namespace db = sarvik::db;
using sarvik::client::core::serialization::VariantType;

// Compares the contents of two variants as T. The type ids are compared first, and && stops there
// when they differ, so a variant of another type gives false instead of being read through a wrong
// cast. Matching ids alone do not prove that the content is a T: at least one of the variants must
// be known to hold one, as the sample stored by Rows::add does.
template <class T>
bool equalAs(const QVariant& a, const QVariant& b)
{
    return a.userType() == b.userType()
        && *static_cast<const T*>(a.constData()) == *static_cast<const T*>(b.constData());
}

// Rows are added under the registry name, the value held under it as well.
class Rows
{
public:
    explicit Rows(std::map<std::string, Sample>& table) : table(table) {}

    // T is deduced from the value, so the stored type and the comparison function always agree.
    // Pass the entity itself, not something convertible to it, or the row is made for the wrong
    // type.
    template <class T>
    void add(const char* typeName, const T& value)
    {
        // This QVariant constructor copies from an untyped pointer, trusting the id to describe T,
        // so the id and the pointer must belong to the same type. The copy lets callers pass
        // temporaries. Assigning through operator[] means a second add under the same name
        // silently replaces the first row.
        table[typeName] = {QVariant(VariantType<T>::id(typeName), &value), &equalAs<T>};
    }

private:
    // Held by reference, so the map has to outlive this object, and rows show up in the caller's
    // map at once.
    std::map<std::string, Sample>& table;
};

// Builds an item with its entity fields filled in. The two numbers differ by one so that they can
// be told apart: checkedItem(42) has entity id 42 and aux data 43.
db::CheckedItem checkedItem(int id)
{
    db::CheckedItem v;
    v.setIsEntity(true);
    v.setEntityId(id);
    v.setEntityType(QStringLiteral("User"));
    v.setAuxData(id + 1);
    return v;
}

// Returns two items of different shape: a filled one, then one where only the aux data is set and
// the rest stays as constructed. For id 42 the first has entity 42 and aux 43, the second has aux
// 42 and no entity set. Callers give different ids to sibling fields, so lists that end up in each
// other's place are unequal.
db::CheckedItemArray checkedItems(int id)
{
    db::CheckedItem auxiliary;
    auxiliary.setAuxData(id);
    db::CheckedItemArray v;
    v.setItems({checkedItem(id), auxiliary});
    return v;
}

// Derives most fields from the seed. Seed 1 gives report column type 1, associated entity 101, a
// header ending in 1 and aux data -1; the report level stays 2. The negative aux data needs a
// signed path through conversion.
db::WorktimeColumn column(int seed)
{
    db::WorktimeColumn v;
    v.setReportColumnType(seed);
    v.setReportLevel(2);
    v.setAssociatedEntityId(100 + seed);
    // The literal holds accented letters and is decoded as UTF-8, so the source has to stay saved
    // in that encoding or the header text changes.
    v.setCustomHeader(QString::fromUtf8("Túlóra %1").arg(seed));
    v.setAuxData(-seed);
    return v;
}

// Uses the seed and the one after it, so calls whose seeds are two apart share no column, while
// neighbouring seeds overlap by one.
db::WorktimeColumnArray columns(int seed)
{
    db::WorktimeColumnArray v;
    v.setColumns({column(seed), column(seed + 1)});
    return v;
}

db::SavedFilterFilter_DateSelection dateSelection()
{
    db::SavedFilterFilter_DateSelection v;
    v.setRelativeDateSelection(3);
    // A leap day, valid because 2024 is a leap year. Changing only the year to 2023 would turn
    // this into an invalid QDate.
    v.setSelectedDateFrom(QDate(2024, 2, 29));
    v.setSelectedDateTo(QDate(2024, 3, 31));
    v.setSelectedTimeFrom(QTime(6, 0, 1));
    v.setSelectedTimeTo(QTime(23, 59, 58));
    v.setSelectedDateTimeFrom(QDateTime(QDate(2024, 3, 1), QTime(6, 30), Qt::UTC));
    // Without a time spec Qt takes this as local time, unlike the UTC value above, so the instant
    // it stands for depends on the time zone of the machine. It also carries 250 milliseconds,
    // which a format with whole seconds would drop.
    v.setSelectedDateTimeTo(QDateTime(QDate(2024, 3, 2), QTime(18, 0, 5, 250)));
    return v;
}

// Each list gets its own seed, 1 to 8. The other filter parts start from higher seeds, such as 11
// for locations and 21 for cards, so an entity id found in a failed comparison points to the field
// it came from.
db::SavedFilterFilter_SubjectSelection subjectSelection()
{
    db::SavedFilterFilter_SubjectSelection v;
    v.setUsers(checkedItems(1));
    v.setVisitors(checkedItems(2));
    v.setVisitorTypes(checkedItems(3));
    v.setAccessGroups(checkedItems(4));
    v.setDepartments(checkedItems(5));
    v.setCompanies(checkedItems(6));
    v.setAnonymousVisitors(checkedItems(7));
    v.setGeneric(checkedItems(8));
    return v;
}

db::SavedFilterFilter_LocationSelection locationSelection()
{
    db::SavedFilterFilter_LocationSelection v;
    v.setZones(checkedItems(11));
    v.setDoors(checkedItems(12));
    v.setReaders(checkedItems(13));
    v.setGeneric(checkedItems(14));
    v.setAcus(checkedItems(15));
    return v;
}

db::SavedFilterFilter_CardSelection cardSelection()
{
    db::SavedFilterFilter_CardSelection v;
    v.setFunctions(checkedItems(21));
    v.setStatuses(checkedItems(22));
    // Kept as text because of the leading zeros: read as a number it would become 451 and no
    // longer match.
    v.setNumber(QStringLiteral("00451"));
    return v;
}

// The single user id 31 is different from the seeds of the two lists, 32 and 33, so it cannot be
// mistaken for the first entry of either.
db::SavedFilterFilter_UserSelection userSelection()
{
    db::SavedFilterFilter_UserSelection v;
    v.setSelectedUser(31);
    v.setSelectedUsers(checkedItems(32));
    v.setSelectedDepartments(checkedItems(33));
    return v;
}

db::SavedFilterFilter_ProfileSelection profileSelection()
{
    db::SavedFilterFilter_ProfileSelection v;
    v.setSelectedProfiles(checkedItems(41));
    return v;
}

db::SavedFilterFilter_EventFilter eventFilter()
{
    db::SavedFilterFilter_EventFilter v;
    v.setEventTypes(checkedItems(51));
    v.setOnlyAlerts(true);
    v.setOnlyWithRecordings(true);
    return v;
}

db::SavedFilterFilter_ReportGeneral reportGeneral()
{
    db::SavedFilterFilter_ReportGeneral v;
    v.setReportType(51);
    v.setIsBatchExport(true);
    v.setHideFiltered(true);
    v.setSinglePage(true);
    v.setCalculateActiveTime(true);
    v.setIncludeSummary(true);
    v.setDocumentCount(1);
    v.setRequiredReportLevel(2);
    v.setUserIdentifier(3);
    // A negative id, so this field has to survive with its sign.
    v.setPeriodId(-2);
    v.setProfileId(9);
    v.setDayOffSummaryUniteLines(true);
    v.setDayOffTypes(checkedItems(61));
    v.setDayOffStatuses(checkedItems(62));
    return v;
}

// Seeds 1, 3 and 5 give the three column lists the pairs 1-2, 3-4 and 5-6, with no column in
// common.
db::SavedFilterFilter_ReportColumns reportColumns()
{
    db::SavedFilterFilter_ReportColumns v;
    v.setColumns(columns(1));
    v.setViolations(checkedItems(71));
    v.setCalendarCells(columns(3));
    v.setCalendarDetails(columns(5));
    return v;
}

// Mostly text settings, whereas importExportFormats() uses integers for the setters of the same
// names. The decimal point is a comma and the separator a semicolon, so the two stay distinct.
db::SavedFilterFilter_ExportFormats exportFormats()
{
    db::SavedFilterFilter_ExportFormats v;
    v.setNameFormat(QStringLiteral("%L %F"));
    v.setDateFormat(QStringLiteral("yyyy.MM.dd"));
    v.setCardFormat(2);
    v.setDecimalPoint(QStringLiteral(","));
    v.setSeparator(QStringLiteral(";"));
    v.setLanguage(QStringLiteral("hu"));
    v.setSinglePage(true);
    v.setHideEmptyRows(true);
    return v;
}

db::SavedFilterFilter_AdminSelection adminSelection()
{
    db::SavedFilterFilter_AdminSelection v;
    v.setAdministrators(checkedItems(81));
    return v;
}

db::SavedFilterFilter_VehicleSelection vehicleSelection()
{
    db::SavedFilterFilter_VehicleSelection v;
    v.setLicensePlate(QStringLiteral("abc 123"));
    v.setQueryType(2);
    return v;
}

// Joins the parts built above into one filter. The same builders also supply the separate rows for
// those parts, so editing one changes both samples. Parts such as the balance period, the patrol
// filter and the plugin filters are not set here and appear only as rows of their own.
db::SavedFilterFilter savedFilter()
{
    db::SavedFilterFilter v;
    v.setPageType(QStringLiteral("IEventListPage"));
    v.setDateSelection(dateSelection());
    v.setSubjectSelection(subjectSelection());
    v.setLocationSelection(locationSelection());
    v.setCardSelection(cardSelection());
    v.setUserSelection(userSelection());
    v.setProfileSelection(profileSelection());
    v.setEventFilter(eventFilter());
    v.setReportGeneral(reportGeneral());
    v.setReportColumns(reportColumns());
    v.setExportFormats(exportFormats());
    v.setAdminSelection(adminSelection());
    v.setVehicleSelection(vehicleSelection());
    return v;
}

db::SavedComponent_TablesSort sort()
{
    db::SavedComponent_TablesSort v;
    v.setColumn(3);
    v.setDirection(1);
    return v;
}

db::SavedComponent_TablesScroll scroll()
{
    db::SavedComponent_TablesScroll v;
    v.setX(12);
    v.setY(340);
    return v;
}

db::SavedComponent_TablesSpecialIndexes specialIndex(int row)
{
    db::SavedComponent_TablesSpecialIndexes v;
    v.setRow(row);
    return v;
}

// Has one sort entry but two special indexes, rows 0 and 7, so the lists differ in length and a
// zero row number is among the values.
db::SavedComponent_Tables table()
{
    db::SavedComponent_Tables v;
    v.setName(QStringLiteral("events"));
    v.setScroll(scroll());
    v.setSort({sort()});
    v.setSpecialIndexes({specialIndex(0), specialIndex(7)});
    return v;
}

db::SavedComponent_SavedFilter componentFilter()
{
    db::SavedComponent_SavedFilter v;
    v.setCustomFilter(savedFilter());
    v.setLinkedId(17);
    return v;
}

// Only the layout varies between calls: savedPage() passes 1 and tabData() passes 2, which tells
// the page's own component from the one inside its tab. The filter and the table are the same in
// both.
db::SavedComponent component(int layout)
{
    db::SavedComponent v;
    v.setLayout(layout);
    v.setSavedFilter(componentFilter());
    v.setTables({table()});
    return v;
}

db::SavedPage_TabData tabData()
{
    db::SavedPage_TabData v;
    v.setTabIndex(1);
    v.setName(QStringLiteral("Visitors"));
    v.setTabData(component(2));
    return v;
}

// The deepest chain of builders starts here: page, component, component filter, saved filter,
// subject selection, item list, item. The whole filter occurs twice, once in the page data and
// once in the tab data. The current tab, 1, matches the index of the one tab entry.
db::SavedPage savedPage()
{
    db::SavedPage v;
    v.setName(QStringLiteral("Morning shift"));
    v.setDescription(QString::fromUtf8("Reggeli műszak"));
    v.setPageType(QStringLiteral("IEventListPage"));
    v.setTabCount(2);
    v.setCurrentTab(1);
    v.setPageData(component(1));
    v.setTabData({tabData()});
    return v;
}

// Wraps a complete savedPage(), so this sample grows with any change to the page or filter
// builders.
db::PageShortcuts_Items shortcut()
{
    db::PageShortcuts_Items v;
    v.setKey(QStringLiteral("report:12"));
    v.setPage(savedPage());
    return v;
}

db::DashboardWidgets_Widgets widget()
{
    db::DashboardWidgets_Widgets v;
    v.setWidgetType(3);
    v.setIsExpanded(true);
    return v;
}

db::RecordingInfo recording()
{
    db::RecordingInfo v;
    v.setId(901);
    v.setIsVideo(true);
    v.setState(1);
    v.setCameraId(3);
    v.setCameraName(QString::fromUtf8("Gate ést"));
    v.setTerminalId(5);
    v.setFileName(QStringLiteral("gate-901.mp4"));
    v.setLength(12);
    v.setSize(2048000);
    return v;
}

db::BatteryTestData_Data batterySample(int voltage)
{
    db::BatteryTestData_Data v;
    v.setVoltage(voltage);
    // The minus applies before the division, and integer division drops the fraction towards zero:
    // 130 gives -13, 121 gives -12 and 118 gives -11.
    v.setCurrent(-voltage / 10);
    return v;
}

db::ActivityCodeArrayForCompany_Data companyCodes(int company)
{
    db::ActivityCodeArrayForCompany_Data v;
    v.setCompanyId(company);
    // The company id is also used as the last code, so the list is out of order for 3, giving 4,
    // 5, 3, and repeats a code for 4 and 5, giving 4, 5, 4 and 4, 5, 5. It has to be kept as an
    // ordered list with duplicates; sorting it or treating it as a set would change the value.
    v.setActivityCodeIds({4, 5, company});
    return v;
}

db::WorktimeColumnArrayForCompany_Data companyColumns(int company)
{
    db::WorktimeColumnArrayForCompany_Data v;
    v.setCompanyId(company);
    v.setColumns(columns(company));
    return v;
}

// Seed 2 gives column(2), 60 minutes and the text "fixed 2"; seed 3 gives 90 minutes.
db::AttendanceFixedValue fixedValue(int seed)
{
    db::AttendanceFixedValue v;
    v.setColumn(column(seed));
    v.setMinutes(30 * seed);
    v.setText(QStringLiteral("fixed %1").arg(seed));
    return v;
}

db::CustomFieldValues_FieldValues fieldValue(int field)
{
    db::CustomFieldValues_FieldValues v;
    v.setFieldId(field);
    v.setValue(QString::fromUtf8("érték %1").arg(field));
    return v;
}

db::JobRequirementSettings_Requirements requirement()
{
    db::JobRequirementSettings_Requirements v;
    v.setName(QStringLiteral("Forklift licence"));
    v.setIsMandatory(true);
    v.setValidityDays(365);
    return v;
}

// Consecutive numbers, one per field, so any two swapped fields produce a different value.
db::ImportExportFormats importExportFormats()
{
    db::ImportExportFormats v;
    v.setNameFormat(1);
    v.setCardFormat(2);
    v.setDateFormat(3);
    v.setDecimalPoint(4);
    v.setSeparator(5);
    v.setLanguage(6);
    return v;
}

// Repeats the first three values of importExportFormats() in a separate type, so the two samples
// differ by type and by the fields that only the other one sets.
db::ImportExportFormats_v0 importExportFormatsV0()
{
    db::ImportExportFormats_v0 v;
    v.setNameFormat(1);
    v.setCardFormat(2);
    v.setDateFormat(3);
    return v;
}

db::DashboardNotifications notifications()
{
    db::DashboardNotifications v;
    v.setExpiredUsers(true);
    v.setExpiredCards(true);
    v.setPendingUploads(true);
    v.setSoftwareUpgrade(true);
    v.setFirmwareUpgrade(true);
    v.setDatabaseBackupError(true);
    v.setInvalidFolders(true);
    return v;
}

db::SavedComponent_ReportSettings reportSettings()
{
    db::SavedComponent_ReportSettings v;
    v.setReportType(66);
    v.setSelectedReportId(14);
    v.setEventsOnlyExport(true);
    return v;
}

db::SavedFilterFilter_BalancePeriodSelection balancePeriodSelection()
{
    db::SavedFilterFilter_BalancePeriodSelection v;
    v.setProfileId(4);
    v.setPeriodId(-1); // the current period, counted when read
    return v;
}

db::SavedFilterFilter_ReportDayOff reportDayOff()
{
    db::SavedFilterFilter_ReportDayOff v;
    v.setDayOffTypes(checkedItems(91));
    v.setDayOffStatuses(checkedItems(92));
    v.setSummaryUniteLines(true);
    return v;
}

db::SavedFilterFilter_WorktimeSelection worktimeSelection()
{
    db::SavedFilterFilter_WorktimeSelection v;
    v.setShiftFormat(2);
    // Two bits combined into one integer, 5. The field has to keep the sum as it is and not be
    // limited to a single bit.
    v.setExportIncludes(1 | 4);
    v.setIncludeGuessedShifts(true);
    return v;
}

db::SavedFilterFilter_WorktimeCaching worktimeCaching()
{
    db::SavedFilterFilter_WorktimeCaching v;
    // Again a combination of bits, stored as 10.
    v.setDataFormat(2 | 8);
    v.setSkipCacheUpdate(true);
    v.setIgnoreUnclosedDayRestrictions(true);
    return v;
}

db::SavedFilterFilter_EmailLogFilter emailLogFilter()
{
    db::SavedFilterFilter_EmailLogFilter v;
    v.setRecipient(QStringLiteral("hr@example"));
    v.setContexts(checkedItems(101));
    v.setStatuses(checkedItems(102));
    return v;
}

db::SavedFilterFilter_PatrolFilter patrolFilter()
{
    db::SavedFilterFilter_PatrolFilter v;
    v.setRoutes(checkedItems(111));
    v.setStatuses(checkedItems(112));
    return v;
}

db::SavedFilterFilter_PersonLocationFilter personLocationFilter()
{
    db::SavedFilterFilter_PersonLocationFilter v;
    v.setZones(checkedItems(121));
    v.setOnlyPresent(true);
    return v;
}

db::SavedFilterFilter_Surveillance surveillance()
{
    db::SavedFilterFilter_Surveillance v;
    v.setProfileId(6);
    v.setCameras(checkedItems(131));
    return v;
}

// Holds the same two columns as columns(7), but its type takes the list directly, so the result of
// columns() cannot be used here.
db::SavedFilterFilter_EventSyncPluginFilterWorktimeColumns syncColumns()
{
    db::SavedFilterFilter_EventSyncPluginFilterWorktimeColumns v;
    v.setColumns({column(7), column(8)});
    return v;
}

db::SavedFilterFilter_EventSyncPluginFilter syncFilter()
{
    db::SavedFilterFilter_EventSyncPluginFilter v;
    v.setTarget(QStringLiteral("payroll"));
    v.setSendEvents(true);
    v.setWorktimeColumns(syncColumns());
    return v;
}

db::SavedFilterFilter_KulcsPluginFilter kulcsFilter()
{
    db::SavedFilterFilter_KulcsPluginFilter v;
    v.setDaysOffOnly(true);
    // Both bits set, stored as 3.
    v.setFilesToExport(1 | 2);
    return v;
}

db::SavedFilterFilter_LogaPluginFilter logaFilter()
{
    db::SavedFilterFilter_LogaPluginFilter v;
    v.setDeleteEvents(true);
    v.setSimplified(true);
    return v;
}

db::SavedFilterFilter_NexonPluginFilter nexonFilter()
{
    db::SavedFilterFilter_NexonPluginFilter v;
    v.setWorktimeHandling(2);
    v.setQuotationMarks(true);
    v.setGenerateFutureData(true);
    return v;
}

db::SavedFilterFilter_OstrelPluginFilter ostrelFilter()
{
    db::SavedFilterFilter_OstrelPluginFilter v;
    v.setCompanyCode(QStringLiteral("K-07"));
    v.setIncludeAbsences(true);
    return v;
}

db::TimeWithUnit timeWithUnit()
{
    db::TimeWithUnit v;
    v.setValue(90);
    v.setUnit(db::TimeWithUnit_Unit::Week);
    return v;
}

// Uses other setters than timeWithUnit() and a fractional amount. 1.5 has an exact binary form, so
// it compares equal after conversion without rounding, but an integer field would cut it to 1.
db::TimeWithUnit_v0 timeWithUnitV0()
{
    db::TimeWithUnit_v0 v;
    v.setAmount(1.5);
    v.setMeasure(db::TimeWithUnit_v0_Measure::Hours);
    return v;
}

db::Foo foo()
{
    db::Foo v;
    v.setName(QStringLiteral("foo"));
    v.setCount(3);
    return v;
}

// Shares its name text with foo() but has count 4 instead of 3 and an extra note, so the two can
// be told apart by content as well as by type.
db::Foo_v1 fooV1()
{
    db::Foo_v1 v;
    v.setName(QStringLiteral("foo"));
    v.setCount(4);
    v.setNote(QStringLiteral("v1"));
    return v;
}

// Neither decimal has an exact binary form, so writing them as text needs enough digits to get the
// same number back; 17 significant digits are enough for a double.
db::Geo geo()
{
    db::Geo v;
    v.setLatitude(46.253);
    v.setLongitude(20.1414);
    return v;
}

db::Product_AsdTzu tzu(int value)
{
    db::Product_AsdTzu v;
    v.setValue(value);
    return v;
}

db::Product_Asd asd()
{
    db::Product_Asd v;
    v.setCode(QStringLiteral("A-1"));
    v.setTzu({tzu(1), tzu(2)});
    return v;
}

db::Product_Awards award()
{
    db::Product_Awards v;
    v.setTitle(QStringLiteral("Best in show"));
    v.setYear(2023);
    return v;
}

// These fractions are exact in binary, unlike the coordinates in geo(), and the depth is negative
// to carry a sign through.
db::Product_Dimensions dimensions()
{
    db::Product_Dimensions v;
    v.setWidth(0.25);
    v.setHeight(1.75);
    v.setDepth(-0.5);
    return v;
}

// Mixes plain values, three enum types, nested objects and lists in one sample. The enumerators
// chosen here differ from those that addExampleValues() stores as rows of their own.
db::Product product()
{
    db::Product v;
    v.setName(QStringLiteral("Kettle"));
    v.setPrice(19.99);
    v.setCategory(db::Categories::Electronics);
    v.setStatus(db::Product_Status::OutOfStock);
    v.setReqstatus(db::Product_Reqstatus::Approved);
    v.setAsd(asd());
    v.setDimensions(dimensions());
    v.setOrigin(geo());
    v.setAwards({award()});
    v.setTags({QStringLiteral("kitchen"), QStringLiteral("")});
    return v;
}

db::Store_Stuff stuff()
{
    db::Store_Stuff v;
    v.setProduct(product());
    v.setQuantity(12);
    return v;
}

// geo() is used for the store's location and again for the origin of the product inside it, so
// both places hold equal coordinates.
db::Store store()
{
    db::Store v;
    v.setName(QStringLiteral("Corner shop"));
    v.setLocation(geo());
    v.setStuff({stuff()});
    return v;
}

// Makes an array entity from its list setter and the items. Array and Item are both deduced from
// the setter pointer, because a braced list takes no part in deduction; that is why callers can
// write the items in plain braces. The setter must return void, take a const QList reference and
// not be overloaded for this to compile.
template <class Array, class Item>
Array arrayOf(void (Array::*set)(const QList<Item>&), const QList<Item>& items)
{
    Array v;
    (v.*set)(items);
    return v;
}

// The names follow a pattern: the underscore between an entity and its part in the C++ type
// becomes "::", so SavedFilterFilter_CardSelection is listed as SavedFilterFilter::CardSelection.
// A new part needs both a builder and a row here.
void addSavedFilterParts(Rows& rows)
{
    rows.add("sarvik::db::SavedFilterFilter", savedFilter());
    rows.add("sarvik::db::SavedFilterFilter::AdminSelection", adminSelection());
    rows.add("sarvik::db::SavedFilterFilter::BalancePeriodSelection", balancePeriodSelection());
    rows.add("sarvik::db::SavedFilterFilter::CardSelection", cardSelection());
    rows.add("sarvik::db::SavedFilterFilter::DateSelection", dateSelection());
    rows.add("sarvik::db::SavedFilterFilter::EmailLogFilter", emailLogFilter());
    rows.add("sarvik::db::SavedFilterFilter::EventFilter", eventFilter());
    rows.add("sarvik::db::SavedFilterFilter::EventSyncPluginFilter", syncFilter());
    // Only one "::" appears, after the entity name; the rest of the part name stays in one piece,
    // as it does for TablesScroll and AsdTzu further down.
    rows.add("sarvik::db::SavedFilterFilter::EventSyncPluginFilterWorktimeColumns", syncColumns());
    rows.add("sarvik::db::SavedFilterFilter::ExportFormats", exportFormats());
    rows.add("sarvik::db::SavedFilterFilter::KulcsPluginFilter", kulcsFilter());
    rows.add("sarvik::db::SavedFilterFilter::LocationSelection", locationSelection());
    rows.add("sarvik::db::SavedFilterFilter::LogaPluginFilter", logaFilter());
    rows.add("sarvik::db::SavedFilterFilter::NexonPluginFilter", nexonFilter());
    rows.add("sarvik::db::SavedFilterFilter::OstrelPluginFilter", ostrelFilter());
    rows.add("sarvik::db::SavedFilterFilter::PatrolFilter", patrolFilter());
    rows.add("sarvik::db::SavedFilterFilter::PersonLocationFilter", personLocationFilter());
    rows.add("sarvik::db::SavedFilterFilter::ProfileSelection", profileSelection());
    rows.add("sarvik::db::SavedFilterFilter::ReportColumns", reportColumns());
    rows.add("sarvik::db::SavedFilterFilter::ReportDayOff", reportDayOff());
    rows.add("sarvik::db::SavedFilterFilter::ReportGeneral", reportGeneral());
    rows.add("sarvik::db::SavedFilterFilter::SubjectSelection", subjectSelection());
    rows.add("sarvik::db::SavedFilterFilter::Surveillance", surveillance());
    rows.add("sarvik::db::SavedFilterFilter::UserSelection", userSelection());
    rows.add("sarvik::db::SavedFilterFilter::VehicleSelection", vehicleSelection());
    rows.add("sarvik::db::SavedFilterFilter::WorktimeCaching", worktimeCaching());
    rows.add("sarvik::db::SavedFilterFilter::WorktimeSelection", worktimeSelection());
}

void addPageState(Rows& rows)
{
    rows.add("sarvik::db::SavedPage", savedPage());
    rows.add("sarvik::db::SavedPage::TabData", tabData());
    rows.add("sarvik::db::SavedComponent", component(1));
    rows.add("sarvik::db::SavedComponent::ReportSettings", reportSettings());
    rows.add("sarvik::db::SavedComponent::SavedFilter", componentFilter());
    rows.add("sarvik::db::SavedComponent::Tables", table());
    rows.add("sarvik::db::SavedComponent::TablesScroll", scroll());
    rows.add("sarvik::db::SavedComponent::TablesSort", sort());
    rows.add("sarvik::db::SavedComponent::TablesSpecialIndexes", specialIndex(4));
    rows.add("sarvik::db::PageShortcuts", arrayOf(&db::PageShortcuts::setItems, {shortcut()}));
    rows.add("sarvik::db::PageShortcuts::Items", shortcut());
    // Two equal widgets on purpose of length: the list matches only if both entries are kept.
    rows.add("sarvik::db::DashboardWidgets", arrayOf(&db::DashboardWidgets::setWidgets, {widget(), widget()}));
    rows.add("sarvik::db::DashboardWidgets::Widgets", widget());
    rows.add("sarvik::db::DashboardNotifications", notifications());
    rows.add("sarvik::db::ImportExportFormats", importExportFormats());
    // The underscore before a version stays in the name; it is not turned into "::".
    rows.add("sarvik::db::ImportExportFormats_v0", importExportFormatsV0());
}

void addWorktimeValues(Rows& rows)
{
    rows.add("sarvik::db::WorktimeColumn", column(1));
    rows.add("sarvik::db::WorktimeColumnArray", columns(2));
    rows.add("sarvik::db::WorktimeColumnArrayForCompany",
             arrayOf(&db::WorktimeColumnArrayForCompany::setData, {companyColumns(3), companyColumns(4)}));
    rows.add("sarvik::db::WorktimeColumnArrayForCompany::Data", companyColumns(5));
    rows.add("sarvik::db::ActivityCodeArrayForCompany",
             arrayOf(&db::ActivityCodeArrayForCompany::setData, {companyCodes(3), companyCodes(4)}));
    rows.add("sarvik::db::ActivityCodeArrayForCompany::Data", companyCodes(5));
    rows.add("sarvik::db::AttendanceFixedValue", fixedValue(1));
    rows.add("sarvik::db::AttendanceFixedValueArray",
             arrayOf(&db::AttendanceFixedValueArray::setValues, {fixedValue(2), fixedValue(3)}));
    rows.add("sarvik::db::TimeWithUnit", timeWithUnit());
    // Enums get rows too. The variant holds the enum type itself, not an int, and equalAs compares
    // it with the built-in operator. Month is used because timeWithUnit() already has Week.
    rows.add("sarvik::db::TimeWithUnit::Unit", db::TimeWithUnit_Unit::Month);
    rows.add("sarvik::db::TimeWithUnit_v0", timeWithUnitV0());
    // Both naming rules meet here: the version keeps its underscore and the enum nested in it is
    // joined with "::".
    rows.add("sarvik::db::TimeWithUnit_v0::Measure", db::TimeWithUnit_v0_Measure::Days);
}

// The single-item rows here mostly use other arguments than the array rows, for example voltage
// 118 against 130 and 121, so the element sample is not just a copy of an array entry.
void addOtherValues(Rows& rows)
{
    rows.add("sarvik::db::CheckedItem", checkedItem(42));
    rows.add("sarvik::db::CheckedItemArray", checkedItems(42));
    rows.add("sarvik::db::RecordingInfo", recording());
    rows.add("sarvik::db::RecordingInfoArray", arrayOf(&db::RecordingInfoArray::setRecordings, {recording()}));
    rows.add("sarvik::db::BatteryTestData",
             arrayOf(&db::BatteryTestData::setData, {batterySample(130), batterySample(121)}));
    rows.add("sarvik::db::BatteryTestData::Data", batterySample(118));
    rows.add("sarvik::db::CustomFieldValues",
             arrayOf(&db::CustomFieldValues::setFieldValues, {fieldValue(1), fieldValue(2)}));
    rows.add("sarvik::db::CustomFieldValues::FieldValues", fieldValue(3));
    rows.add("sarvik::db::JobRequirementSettings",
             arrayOf(&db::JobRequirementSettings::setRequirements, {requirement()}));
    rows.add("sarvik::db::JobRequirementSettings::Requirements", requirement());
}

void addExampleValues(Rows& rows)
{
    // Clothing here and Electronics inside product(), so two enumerators of this type are covered.
    rows.add("sarvik::db::Categories", db::Categories::Clothing);
    rows.add("sarvik::db::Foo", foo());
    rows.add("sarvik::db::Foo_v1", fooV1());
    rows.add("sarvik::db::Geo", geo());
    rows.add("sarvik::db::Product", product());
    rows.add("sarvik::db::Product::Asd", asd());
    rows.add("sarvik::db::Product::AsdTzu", tzu(7));
    rows.add("sarvik::db::Product::Awards", award());
    rows.add("sarvik::db::Product::Dimensions", dimensions());
    rows.add("sarvik::db::Product::Reqstatus", db::Product_Reqstatus::Rejected);
    rows.add("sarvik::db::Product::Status", db::Product_Status::Discontinued);
    rows.add("sarvik::db::Store", store());
    rows.add("sarvik::db::Store::Stuff", stuff());
}

} // namespace

// Entry point for callers. Rows already in the map stay unless they have one of the names used
// here, in which case they are replaced, so a second call leaves the same set of names. The groups
// share no names, so their order does not affect the result. The Rows object lives only during
// this call, while the map keeps its own copies of the values.
void addEntityValueSamples(std::map<std::string, Sample>& table)
{
    Rows rows(table);
    addSavedFilterParts(rows);
    addPageState(rows);
    addWorktimeValues(rows);
    addOtherValues(rows);
    addExampleValues(rows);
}

} // namespace jsontest
