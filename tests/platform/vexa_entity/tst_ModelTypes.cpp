// The real model's type table, factory and enumerations.
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/EnumRegistry.h"
#include "sarvik/db/EnumType.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/Relation.h"

#include <QtTest>

using namespace sarvik::db;

// These tests hold a hand-written list of entity types against the tables and factories of the
// model. The first test proves EntityTypeHelper::EntityTypes equal to kEntityTypes; the factory
// test then uses the helper table as its measure, so its verdict is worth only as much as the
// first. The enumeration and relation tests keep no list of their own: they walk the registry or
// the type table and check that each lookup leads back to where it started. QTestLib calls the
// private slots by itself, so a new test needs only a slot here and its body.
class ModelTypesTest : public QObject
{
    Q_OBJECT

private slots:
    void entityTypesMatchTheTypeTable();
    void factoryCreatesExactlyTheListedTypes();
    // QTestLib pairs this slot with the test of the same name without the _data suffix. It fills
    // the table first, and the test then runs once for each row.
    void everyEnumRoundTrips_data();
    void everyEnumRoundTrips();
    void relationHandlesResolve();
};

namespace {

// Entity type numbers and class names; every other number up to 275 creates
// nothing. Past it lie the numbers of entities of our own.
const QList<QPair<int, const char*>> kEntityTypes{
    {0, "ACU"},
    {1, "AccessGroup"},
    {2, "AccessPrivilege"},
    {3, "AccessPrivilegeLog"},
    {4, "AccessZone"},
    {5, "ActivityCode"},
    {6, "AdminGroup"},
    {7, "AdminPreferences"},
    {8, "AdminPrivilege"},
    {9, "Administrator"},
    {12, "AntiPassbackRuleAbstract"},
    {13, "BagcheckConfig"},
    {14, "BagcheckRuleAbstract"},
    {15, "BagcheckRuleCheckGroup"},
    {16, "BagcheckRuleExceptionGroup"},
    {17, "BagcheckRuleExceptionUser"},
    {18, "CalendarException"},
    {19, "Card"},
    {20, "CardType"},
    {21, "ClusterACU"},
    {22, "DatabaseBackup"},
    {23, "Department"},
    {24, "Door"},
    {25, "DoorProfile"},
    {26, "DoorProfileLog"},
    {27, "Event"},
    {31, "HeadcountRuleAbstract"},
    {32, "HeadcountRuleExceptionGroup"},
    {33, "HeadcountRuleExceptionUser"},
    {34, "HeadcountRuleGroupMaximum"},
    {35, "HeadcountRuleGuestLimit"},
    {36, "HeadcountRuleTotalLimit"},
    {38, "InterlockConfig"},
    {39, "Map"},
    {40, "MasterlockConfigAbstract"},
    {42, "MonitorProfile"},
    {43, "MulticardGroupUser"},
    {44, "MulticardRuleAbstract"},
    {45, "MulticardRuleExceptionGroup"},
    {46, "MulticardRuleExceptionUser"},
    {47, "MulticardRuleGroupMinimum"},
    {48, "MulticardRuleMandatoryUser"},
    {49, "ObservationProfile"},
    {50, "ParkingConfigAbstract"},
    {52, "PendingChangeData"},
    {53, "Reader"},
    {54, "ScheduledTask"},
    {56, "SettingsData"},
    {57, "TimeProfile"},
    {58, "TimeProfileLog"},
    {59, "Timeline"},
    {60, "TimelineGroup"},
    {61, "UploadLog"},
    {62, "UploadTransaction"},
    {63, "User"},
    {64, "UserLastLocation"},
    {65, "APBRuleExceptionGroup"},
    {66, "APBRuleExceptionUser"},
    {68, "DoorTimeline"},
    {70, "MasterlockConfigACU"},
    {71, "ParkingConfigACU"},
    {72, "DayOffType"},
    {73, "OvertimeType"},
    {74, "UserCalendar"},
    {75, "UserCalendarEntryAbstract"},
    {76, "WorkTimeline"},
    {77, "WorktimeProfile"},
    {78, "WorktimeShift"},
    {79, "CalendarDayOffEntry"},
    {80, "CalendarShiftEntry"},
    {81, "OvertimeTimeline"},
    {82, "Breaktime"},
    {83, "MulticardConfig"},
    {84, "SavedFilter"},
    {85, "CustomActivity"},
    {86, "WorktimeCorrection"},
    {96, "CalendarRestDayEntry"},
    {99, "MasterlockConfigGlobal"},
    {100, "ParkingConfigGlobal"},
    {102, "PatrolRoute"},
    {103, "PatrolRouteTraversal"},
    {105, "ActionAbstract"},
    {106, "BasicAction"},
    {107, "CustomSetting"},
    {108, "Scenario"},
    {109, "TriggerAbstract"},
    {110, "ViewPreference"},
    {111, "BasicTrigger"},
    {112, "CompositeTrigger"},
    {113, "DynamicObject"},
    {115, "WorkTimelineGroup"},
    {116, "OvertimeTimelineGroup"},
    {117, "Camera"},
    {118, "SurveillanceProfile"},
    {119, "AntiPassbackAreaAbstract"},
    {120, "AntiPassbackAreaGlobal"},
    {121, "AntiPassbackConfig"},
    {122, "AntiPassbackAreaACU"},
    {123, "HeadcountAreaAbstract"},
    {124, "HeadcountAreaGlobal"},
    {125, "HeadcountLimitConfig"},
    {126, "HeadcountAreaACU"},
    {127, "BatteryTest"},
    {128, "PowerSupplyUnit"},
    {129, "ACUStatus"},
    {130, "CardStatus"},
    {131, "DoorStatus"},
    {132, "ReaderStatus"},
    {133, "UserLastArrivedLocation"},
    {134, "UserLastLeftLocation"},
    {135, "Evacuation"},
    {136, "GuestType"},
    {138, "DayType"},
    {139, "RecurringHoliday"},
    {141, "LatestRepositoryData"},
    {142, "VideoRecorder"},
    {143, "RecordingRule"},
    {144, "EvacuationArea"},
    {145, "Truck_LPR"},
    {146, "Truck_Truck"},
    {147, "AutomatedReportRule"},
    {148, "ActivityCodeAssignment"},
    {149, "AttendanceReportSettings"},
    {150, "AuditLogEntryAbstract"},
    {151, "WorktimeLogEntry"},
    {152, "WorktimeTerminal"},
    {153, "TerminalStatus"},
    {154, "AbstractDataHandlingRule"},
    {155, "EventDataHandlingRule"},
    {156, "InactiveGuestDataHandlingRule"},
    {157, "InactiveUserDataHandlingRule"},
    {158, "DataHandlingExecution"},
    {159, "Truck_LPRChannel"},
    {160, "DisasterPlan"},
    {161, "DisasterPlanExecution"},
    {162, "Nexon_GeneralConfig"},
    {163, "CustomImage"},
    {164, "CustomImageList"},
    {165, "DayOffRequest"},
    {167, "WorktimeWebConfig"},
    {168, "AttendanceRequest"},
    {169, "CustomActivityRequest"},
    {170, "Truck_VehicleGroup"},
    {171, "EventSync_Config"},
    {172, "Recording"},
    {173, "AutomatedReportLogEntry"},
    {174, "EmailLogEntry"},
    {175, "ExportLogEntry"},
    {176, "ImportLogEntry"},
    {177, "WorktimeActivityInterval"},
    {179, "AggregatedWorktimeCacheEntry"},
    {180, "BalanceWorktimeCacheEntry"},
    {181, "IntervalsWorktimeCacheEntry"},
    {183, "UploadTransactionChangeLog"},
    {184, "EmailLogDataHandlingRule"},
    {185, "WorktimeCacheDataHandlingRule"},
    {186, "CommonWorktimeCacheEntry"},
    {187, "EmailNotificationRule"},
    {188, "DayOffDeletionRequest"},
    {189, "AccessTimeline"},
    {190, "CalendarWorkDayEntry"},
    {191, "Zabbix_Config"},
    {192, "FingerprintTemplate"},
    {193, "SoftwareVersionLogEntry"},
    {194, "BalanceHandlingConfiguration"},
    {195, "BalancePeriod"},
    {196, "DayOffLimitCorrection"},
    {197, "TicketRule"},
    {198, "ZUV_Config"},
    {199, "ZUV_Stat"},
    {200, "UserCalendarLocking"},
    {201, "UserCalendarNote"},
    {202, "CalendarExtraWorkDayEntry"},
    {203, "Dramell_Company"},
    {204, "QualitySoft_Config"},
    {205, "DatabasePatchLog"},
    {206, "MyHR_Config"},
    {207, "WorktimeShiftDeletionRequest"},
    {208, "WorktimeShiftRequest"},
    {209, "AggregatedWorktimeCacheEntrySnapshot"},
    {210, "BalanceWorktimeCacheEntrySnapshot"},
    {211, "CommonWorktimeCacheEntrySnapshot"},
    {212, "TrunelPsql_Config"},
    {213, "Hurnwald_Config"},
    {214, "Brenoa_Category"},
    {215, "Brenoa_Config"},
    {216, "Brenoa_CostCenter"},
    {217, "Brenoa_Line"},
    {218, "Brenoa_Wage"},
    {219, "Brenoa_Worktime"},
    {220, "LdapConfig"},
    {221, "Brenoa_SyncLog"},
    {222, "Kivrana_Config"},
    {223, "Kivrana_PavoskeDelegacy"},
    {224, "Delegacy"},
    {225, "DelegacyDeletionRequest"},
    {226, "DelegacyRequest"},
    {227, "SaldimarPlugin"},
    {228, "Colmendir_Company"},
    {229, "Colmendir_Config"},
    {230, "Colmendir_VerificationStatus"},
    {231, "CalendarDelegacyEntry"},
    {232, "Kivrana_DelegacyCategory"},
    {233, "Hurnwald_Depot"},
    {234, "Hurnwald_Transport"},
    {235, "Vessukar_Rule"},
    {236, "Kivrana_AssignmentCategory"},
    {237, "Warbeth_Config"},
    {238, "Merobisk_Config"},
    {239, "Merobisk_EvacuationGroup"},
    {240, "IBX_Config"},
    {241, "Hurnwald_SMSTemplate"},
    {243, "UnusedVehicleDataHandlingRule"},
    {244, "VehicleHistoryDataHandlingRule"},
    {245, "LogaEvents_Config"},
    {246, "OpenIdConfig"},
    {247, "Tesmerin_HFE"},
    {248, "Tesmerin_VisitorReasonCategory"},
    {249, "EventMetaData"},
    {250, "OvertimeSchedule"},
    {251, "OvertimeScheduleDeletionRequest"},
    {252, "OvertimeScheduleRequest"},
    {253, "EventLog_Config"},
    {254, "KRVN_Config"},
    {255, "Tesmerin_Config"},
    {256, "DashboardSettings"},
    {258, "Certificate"},
    {259, "CertificateType"},
    {260, "CustomField"},
    {261, "JobPosition"},
    {263, "HRMaster_Config"},
    {264, "CompanyCalendar"},
    {265, "ManagedCompany"},
    {266, "ManagedCompanyDataHandlingRule"},
    {267, "VisitorCompany"},
    {268, "Doltemo_Config"},
    {269, "WorktimeTerminalOverrideConfig"},
    {270, "EKR_Config"},
    {271, "Ostrel_Line"},
    {272, "ImageReference"},
    {273, "Zentop_Project"},
    {274, "QRPrint_Configuration"},
    {275, "QRPrint_GuestDeletionConfig"},
    {1250, "UploadedConfiguration"},
    {1251, "ReceivedConfiguration"},
};

} // namespace

void ModelTypesTest::entityTypesMatchTheTypeTable()
{
    // The count is checked on the list, before the map below can swallow a duplicate number. It is
    // made up of 0 to 275, which are 276 numbers, less 33 gaps, plus 1250 and 1251: 276 - 33 + 2 =
    // 245. Adding or dropping an entity type means changing the list and this number together.
    QCOMPARE(kEntityTypes.size(), 245);
    // Both sides become maps from int to QString, so the order in which the helper table is stored
    // does not matter and a number can occur only once.
    QMap<int, QString> expected;
    for (const auto& t : kEntityTypes)
        expected.insert(t.first, QString::fromLatin1(t.second));
    // The helper table is copied into the same shape, its EntityType keys turned into plain ints,
    // since QCOMPARE needs both sides to be of one type.
    QMap<int, QString> actual;
    for (auto it = EntityTypeHelper::EntityTypes.begin(); it != EntityTypeHelper::EntityTypes.end(); ++it)
        actual.insert(int(it.key()), it.value());
    // Equal maps rule out a missing type, an extra type and a changed name at once. A number that
    // moved from one name to another fails too.
    QCOMPARE(actual, expected);
    // The maps are equal by now, so walking one of them covers both. The loop checks the free
    // conversion functions, which the map comparison has not touched.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // For 24 the text must be "Door", and on the next line "Door" must lead back to 24. The
        // names are bare here, without the namespace that getTypeName() puts in front.
        QCOMPARE(toString(EntityType(it.key())), it.value());
        QVERIFY(stringToEntityType(it.value()) == EntityType(it.key()));
    }
}

void ModelTypesTest::factoryCreatesExactlyTheListedTypes()
{
    // Numbers around the far block: 1249 lies just below it and must create nothing, while 1250
    // and 1251 are listed.
    QList<int> types{1249, 1250, 1251};
    // One number beyond each end of the main range is included, so -1 and 276 must create nothing.
    // With the three above this makes 281 numbers: 245 listed ones and 36 that must give null,
    // namely the 33 gaps, -1, 276 and 1249.
    for (int type = -1; type <= 276; ++type)
        types << type;
    for (const int type : types) {
        // The id depends on the type and is always negative here: type 0 gets -70000 and type 1251
        // gets -68749. No two types share an id, so a constant or mixed-up id would show below.
        const auto entity = createEntity(EntityType(type), false, nullptr, type - 70000);
        const bool listed = EntityTypeHelper::EntityTypes.contains(EntityType(type));
        // The comparison works both ways: a listed type without an object fails, and so does an
        // object for a number that is not listed.
        QCOMPARE(bool(entity), listed);
        // Null was the expected answer for this number, and there is no object to look into.
        if (!entity)
            continue;
        // The object must report the number it was asked for. This catches a factory branch that
        // builds a neighbouring class.
        QVERIFY(entity->getType() == EntityType(type));
        QCOMPARE(entity->getId(), type - 70000);
        // The false passed to createEntity must come out as not persistent, and a new entity must
        // not claim that a service was set, since nullptr was passed.
        QVERIFY(!entity->isServiceSet() && !entity->isPersistent());
        // The entity's own name is the qualified one, so type 24 must answer "sarvik::db::Door".
        QCOMPARE(entity->getTypeName(),
                 QStringLiteral("sarvik::db::") + EntityTypeHelper::EntityTypes.value(EntityType(type)));
    }
}

void ModelTypesTest::everyEnumRoundTrips_data()
{
    // A row carries the name alone. The test looks the entry up again by that name, so
    // EnumRegistry::find() is tested along with the rest.
    QTest::addColumn<QString>("name");
    for (const auto& entry : EnumRegistry::entries())
        QTest::newRow(qPrintable(entry.name)) << entry.name;
}

void ModelTypesTest::everyEnumRoundTrips()
{
    QFETCH(QString, name);
    const auto* entry = EnumRegistry::find(name);
    // find() answers with a pointer, which must be checked before the lines below use it. A failed
    // QVERIFY leaves the function at once.
    QVERIFY(entry);
    // With no values the loop below would run zero times and the row would pass without having
    // compared anything.
    QVERIFY(!entry->values.isEmpty());
    // The enumeration itself has a number too, and its name and number must convert into each
    // other, just as its values must.
    QVERIFY(stringToEnumType(name) == EnumType(entry->enumType));
    QCOMPARE(toString(EnumType(entry->enumType)), name);
    // Each value is a pair of number and text. Going both ways also demands that neither repeats:
    // if two values shared a text, fromText() could return only one of the two numbers and the
    // other would fail.
    for (const auto& value : entry->values) {
        QCOMPARE(entry->toText(value.first), value.second);
        QCOMPARE(entry->fromText(value.second), value.first);
        // A known number comes back unchanged. The refusal of unknown ones is checked after the
        // loop.
        QCOMPARE(entry->fromInt(value.first), value.first);
        QVERIFY(!entry->description(value.first).isEmpty());
        // A plain int in a QVariant must convert to the enumeration's own metatype; convert()
        // reports by its result whether it could.
        QVariant variant(value.first);
        QVERIFY(variant.convert(entry->metaTypeId()));
    }
    // The exception type counts as well: anything other than std::invalid_argument, or something
    // derived from it, fails the test.
    QVERIFY_EXCEPTION_THROWN(entry->fromText(QStringLiteral("NoSuchValue")), std::invalid_argument);
    // This is 1073741824, which still fits a 32-bit int. The check holds as long as no enumeration
    // takes that number for a value.
    int unknown = 1 << 30;
    QVERIFY_EXCEPTION_THROWN(entry->fromInt(unknown), std::invalid_argument);
}

void ModelTypesTest::relationHandlesResolve()
{
    // The relation type table and the model descriptor are two separate sources; the loop below
    // demands a descriptor for each relation type in the table.
    const auto model = ModelDescriptors::getLatestModelDescriptor();
    for (auto it = RelationTypeHelper::RelationTypes.begin(); it != RelationTypeHelper::RelationTypes.end(); ++it) {
        const auto* relation = model->relationByTypeId(int(it.key()));
        QVERIFY(relation);
        // A relation has two ends, and each handle name must lead back to the relation by itself.
        for (const auto& handle : {relation->handle1TypeName(), relation->handle2TypeName()}) {
            // Pointers are compared, so the very same descriptor must come back. A handle name
            // used by two relations would resolve to one of them and fail for the other.
            QCOMPARE(model->relationByHandleName(handle), relation);
            QCOMPARE(toString(stringToHandleType(handle)), handle);
            QVERIFY(relation->relatedEntityDescriptorByHandleTypeName(handle));
        }
        // The factory is checked against the same table: each listed relation type must give an
        // object that reports this type.
        QVERIFY(createRelation(it.key())->getType() == it.key());
    }
}

// QTEST_MAIN supplies main(). The moc file is included below it because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_MAIN(ModelTypesTest)
#include "tst_ModelTypes.moc"
