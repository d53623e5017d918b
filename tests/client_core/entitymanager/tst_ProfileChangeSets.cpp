// What a profile editor's save puts into its data set: the change-set
// portions of the weekly schedule types, for time and door profiles alike.
#include "EntityManagerTestSupport.h"

#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorTimelineRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimeProfileTimelineRelation.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"

#include <QtTest>

using namespace sarvik;
using namespace emtest;
using common::DataSet;

namespace {

// Renders each record as first>second and sorts the texts, so that a comparison does not hang on
// the order in which the set is walked.
QStringList recordsOf(const DataSet::RelationSet& records)
{
    QStringList texts;
    for (const auto& record : records)
        texts << QStringLiteral("%1>%2").arg(record.firstId).arg(record.secondId);
    texts.sort();
    return texts;
}

// The portions of one type under the three tags, as "deleted|created|updated".
QString portions(const DataSet& set, const QString& typeName)
{
    // A portion is stored under its tag followed by the type name. An absent key is reported as
    // such, because an empty portion and a missing one are different results: ||5 means the
    // deleted and created portions exist and are empty.
    QStringList parts;
    for (const QString& tag : {DataSet::deletedTag, DataSet::createdTag, DataSet::updatedTag}) {
        const auto& tagged = set.getTaggedEntities();
        if (!tagged.contains(tag + typeName))
            return QStringLiteral("no %1 portion").arg(tag);
        QStringList ids;
        // Temporary ids depend on how many were taken earlier in the process, so they are shown as
        // new.
        for (const int id : idsOf(tagged.value(tag + typeName)))
            ids << (id > 0 ? QString::number(id) : QStringLiteral("new"));
        parts << ids.join(',');
    }
    return parts.join('|');
}

QString relationPortions(const DataSet& set, const QString& typeName)
{
    QStringList parts;
    for (const QString& tag : {DataSet::deletedTag, DataSet::createdTag, DataSet::updatedTag})
        parts << recordsOf(set.getTaggedRelations().value(tag + typeName)).join(',');
    // Temporary ids are the negative ones, so 5>-65536 becomes 5>new. Unlike in portions(), a
    // missing key reads here as an empty portion.
    return parts.join('|').replace(QRegularExpression(QStringLiteral("-\\d+")), QStringLiteral("new"));
}

// Plays one editing session and returns its data set. Before the snapshot, profile 5 has groups 6
// and 8, and group 6 has range 7. Afterwards group 6 is gone, a new group with a new range follows
// it, and group 8 and the profile have each had one field changed.
template <typename Profile, typename Timeline, typename Groups>
std::shared_ptr<DataSet> editorSave()
{
    auto manager = managerWithSnapshot();
    auto profile = std::make_shared<Profile>(true, nullptr, 5);
    auto replaced = std::make_shared<db::TimelineGroup>(true, nullptr, 6);
    auto kept = std::make_shared<db::TimelineGroup>(true, nullptr, 8);
    auto range = std::make_shared<Timeline>(true, nullptr, 7);
    manager->add(int(Profile::type), profile);
    manager->add(int(db::EntityType::TimelineGroup), replaced);
    manager->add(int(db::EntityType::TimelineGroup), kept);
    manager->add(int(Timeline::type), range);
    manager->linkRelation(Groups::TimelineGroupsHandle, profile, replaced, std::make_shared<Groups>());
    manager->linkRelation(Groups::TimelineGroupsHandle, profile, kept, std::make_shared<Groups>());
    manager->linkRelation(db::TimelineGroupTimelinesRelation::TimelinesHandle, replaced, range,
                          std::make_shared<db::TimelineGroupTimelinesRelation>());
    // Fixes the state the changes are measured against. Links made before this count as stored and
    // those made after it as created, so it has to stand between the two halves.
    manager->snapshotRelations();

    // As a save does: the stored group replaced by a new one with a new range.
    manager->remove(int(db::EntityType::TimelineGroup), replaced);
    const auto successor = manager->create(db::EntityType::TimelineGroup);
    const auto copy = manager->create(Timeline::type);
    manager->linkRelation(Groups::TimelineGroupsHandle, profile, successor, std::make_shared<Groups>());
    manager->linkRelation(db::TimelineGroupTimelinesRelation::TimelinesHandle, successor, copy,
                          std::make_shared<db::TimelineGroupTimelinesRelation>());
    // Plain field changes on entities that stay; they are what puts 8 and 5 into the updated
    // portions.
    kept->setNumber(3);
    profile->setName(QStringLiteral("renamed"));

    auto set = manager->getDataSetForPersist();
    manager->addEntityChangesToDataSet<Timeline>(set);
    manager->addEntityChangesToDataSet<db::TimelineGroup>(set);
    manager->addEntityChangesToDataSet<Profile>(set);
    manager->addRelationChangesToDataSet<Groups>(set);
    manager->addRelationChangesToDataSet<db::TimelineGroupTimelinesRelation>(set);
    return set;
}

} // namespace

class tst_ProfileChangeSets : public QObject
{
    Q_OBJECT

private slots:
    void editorSaveGathersEveryPortion_data();
    void editorSaveGathersEveryPortion();
};

void tst_ProfileChangeSets::editorSaveGathersEveryPortion_data()
{
    QTest::addColumn<bool>("door");
    QTest::newRow("time profile") << false;
    QTest::newRow("door profile") << true;
}

void tst_ProfileChangeSets::editorSaveGathersEveryPortion()
{
    QFETCH(bool, door);
    // Only the classes differ between the rows; the ids and the expected portions are the same for
    // both kinds of profile.
    const auto set = door ? editorSave<db::DoorProfile, db::DoorTimeline, db::DoorProfileDoorTimelineRelation>()
                          : editorSave<db::TimeProfile, db::AccessTimeline, db::TimeProfileTimelineRelation>();
    const QString profile = door ? db::DoorProfile::typeName : db::TimeProfile::typeName;
    const QString timeline = door ? db::DoorTimeline::typeName : db::AccessTimeline::typeName;
    const QString groups =
        door ? db::DoorProfileDoorTimelineRelation::typeName : db::TimeProfileTimelineRelation::typeName;
    // The replaced group leaves with its links; its range stays for the backend to drop.
    QCOMPARE(portions(*set, timeline), QStringLiteral("|new|"));
    // Group 6 was removed, its successor carries a temporary id, and group 8 was only renumbered.
    QCOMPARE(portions(*set, db::TimelineGroup::typeName), QStringLiteral("6|new|8"));
    QCOMPARE(portions(*set, profile), QStringLiteral("||5"));
    // The link from 5 to 8 is in no portion, since it was the same before and after. Only 5>6
    // went, and the link to the successor came.
    QCOMPARE(relationPortions(*set, groups), QStringLiteral("5>6|5>new|"));
    // Removing group 6 also took its link to range 7, though nothing removed the range itself; the
    // new link has temporary ids at both ends.
    QCOMPARE(relationPortions(*set, db::TimelineGroupTimelinesRelation::typeName), QStringLiteral("6>7|new>new|"));
}

QTEST_GUILESS_MAIN(tst_ProfileChangeSets)
#include "tst_ProfileChangeSets.moc"
