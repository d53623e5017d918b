// The filter that sorts a controller's waiting changes into the upload
// page's categories: by change type and parameter, an excluded change, a
// limit and the five keys a category shows.
#include "upload/UploadPage.h"

#include "sarvik/db/PendingChangeDataChangeType.h"
#include "sarvik/db/PendingChangeDataChangedParameter.h"

#include <QList>
#include <QtTest>

#include <optional>

using sarvik::client::UploadPage;
using Type = sarvik::db::PendingChangeDataChangeType;
using Param = sarvik::db::PendingChangeDataChangedParameter;
using Types = std::optional<QList<Type>>;
using Params = std::optional<QList<Param>>;

// QTest keeps table columns as QVariants, so the custom column types are declared to the meta-type
// system before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(UploadPage::KeyChanges)
Q_DECLARE_METATYPE(Types)
Q_DECLARE_METATYPE(Params)

class tst_UploadPendingFilter : public QObject
{
    Q_OBJECT

private slots:
    void theFilterSortsChangesIntoCategories_data();
    void theFilterSortsChangesIntoCategories();
};

// Keys ascending; a limit stops early; without one, skipShown leaves the
// first five passing keys out; an excluded key never passes.
void tst_UploadPendingFilter::theFilterSortsChangesIntoCategories_data()
{
    // The columns fix the order and type of the values streamed into every row below; a row that
    // differs fails an assertion at run time.
    QTest::addColumn<UploadPage::KeyChanges>("changes");
    QTest::addColumn<Types>("types");
    QTest::addColumn<Params>("params");
    QTest::addColumn<bool>("excludeRemovedPrivileges");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("skipShown");
    QTest::addColumn<UploadPage::KeyChanges>("expected");

    // Added and removed share the parameter, removed and validity share the type, so a row can
    // tell which of the two filters let a change through.
    const UploadPage::Change added{Type::Added, Param::Privileges};
    const UploadPage::Change validity{Type::Removed, Param::Validity};
    const UploadPage::Change removed{Type::Removed, Param::Privileges};
    UploadPage::KeyChanges seven;
    // The keys run from k1 to k7, single digits on purpose of order: sorted as text, k10 would
    // come before k2.
    for (int i = 1; i <= 7; ++i)
        seven.insert(QStringLiteral("k%1").arg(i), {added});

    // Key b is left with no matching change and so vanishes from the result instead of staying
    // with an empty list.
    QTest::newRow("type filter keeps only matching changes")
        << UploadPage::KeyChanges{{"a", {added, validity}}, {"b", {validity}}} << Types(QList<Type>{Type::Added})
        << Params() << false << 0 << false << UploadPage::KeyChanges{{"a", {added}}};
    QTest::newRow("parameter filter after the type filter")
        << UploadPage::KeyChanges{{"a", {removed, validity}}} << Types(QList<Type>{Type::Removed})
        << Params(QList<Param>{Param::Validity}) << false << 0 << false << UploadPage::KeyChanges{{"a", {validity}}};
    // Key a's validity change would pass both filters, but its removed privilege matches the
    // exclusion, so the whole key goes and only b remains.
    QTest::newRow("an excluded key is left out whole")
        << UploadPage::KeyChanges{{"a", {validity, removed}}, {"b", {validity}}} << Types(QList<Type>{Type::Removed})
        << Params(QList<Param>{Param::Validity}) << true << 0 << false << UploadPage::KeyChanges{{"b", {validity}}};
    // skipShown is true here as well: a positive limit wins over skipping, so k1 to k3 come back.
    QTest::newRow("a limit keeps the first keys")
        << seven << Types() << Params() << false << 3 << true
        << UploadPage::KeyChanges{{"k1", {added}}, {"k2", {added}}, {"k3", {added}}};
    // A limit of 0 means no limit; of seven keys the first five are skipped, which leaves k6 and
    // k7.
    QTest::newRow("without a limit the shown five are skipped")
        << seven << Types() << Params() << false << 0 << true
        << UploadPage::KeyChanges{{"k6", {added}}, {"k7", {added}}};
    // Empty optionals switch the type and parameter filters off, so the input comes back
    // unchanged.
    QTest::newRow("without skipping every key") << seven << Types() << Params() << false << 0 << false << seven;
}

void tst_UploadPendingFilter::theFilterSortsChangesIntoCategories()
{
    QFETCH(UploadPage::KeyChanges, changes);
    QFETCH(Types, types);
    QFETCH(Params, params);
    QFETCH(bool, excludeRemovedPrivileges);
    QFETCH(int, limit);
    QFETCH(bool, skipShown);
    QFETCH(UploadPage::KeyChanges, expected);
    // The row holds only a bool; it chooses between this predicate and nullptr, which stands for
    // no exclusion.
    const UploadPage::Exclusion exclusion = [](const UploadPage::Change& change) {
        return change.first == Type::Removed && change.second == Param::Privileges;
    };
    QCOMPARE(UploadPage::filterPendingChanges(changes, types, params, excludeRemovedPrivileges ? exclusion : nullptr,
                                              limit, skipShown),
             expected);
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here.
QTEST_MAIN(tst_UploadPendingFilter)
#include "tst_UploadPendingFilter.moc"
