/*
 * Builds a two-level tree from a fixed table of event categories and codes, and turns checked aux
 * values back into codes. The constructor does all the building: it drops hidden, repeated and
 * filtered codes, ranks what remains, adds the rows and sorts them by rank. Categories and codes
 * share one aux number space, and codesOf relies on its layout to tell them apart.
 */
#include "selectors/EventTypeSelectorModel.h"

#include "helpers/EventHelper.h"
#include "models/EntityModelItem.h"

#include <QCoreApplication>

namespace sarvik::client::core {

namespace {

struct Category
{
    // Untranslated text; the constructor translates it in the same "Event category" context, so
    // the tree takes the language in use when it is built.
    const char* name;
    QList<int> codes;
};

const QList<Category>& categories()
{
    static const QList<Category> list{
        {QT_TRANSLATE_NOOP("Event category", "System events"),
         {1, 2, 3, 50, 51, 10, 11, 12, 13, 14, 16, 81, 83, 82, 20, 30, 31, 90, 91, 92, 93, 80}},
        {QT_TRANSLATE_NOOP("Event category", "Error events"),
         {100, 101, 102, 104, 105, 106, 110, 150, 151, 152, 160, 162, 161, 165, 170, 180, 195, 290, 299}},
        {QT_TRANSLATE_NOOP("Event category", "Anti-passback"), {230, 231}},
        {QT_TRANSLATE_NOOP("Event category", "Alerts"),
         {300, 301, 310, 320, 350, 351, 380, 381, 383, 395, 390, 391, 392, 393}},
        {QT_TRANSLATE_NOOP("Event category", "Open/close events"), {400, 420, 421, 432, 433, 440, 470, 480, 490}},
        {QT_TRANSLATE_NOOP("Event category", "Door events"),
         {500, 501, 311, 503, 504, 530, 531, 532, 540, 541, 542, 550, 551, 560}},
        {QT_TRANSLATE_NOOP("Event category", "External I/O events"),
         {1910, 1911, 1912, 1913, 1915, 1920, 1921, 1922, 1923, 1924, 1925, 1926, 1927, 1928, 1929}},
    };
    return list;
}

// Codes an operator never filters by.
const QList<int>& hiddenCodes()
{
    static const QList<int> codes{
        0,   15,  32,  33,  34,  35,   36,   40,   41,   42,   43,   44,   52,   53,   94,   95,   96,   107,
        108, 111, 140, 141, 163, 190,  191,  192,  193,  199,  210,  211,  212,  220,  232,  233,  234,  240,
        270, 271, 272, 370, 371, 372,  373,  374,  375,  376,  377,  378,  379,  382,  384,  385,  386,  387,
        396, 397, 410, 411, 430, 431,  450,  451,  491,  502,  505,  510,  511,  512,  513,  520,  521,  522,
        523, 552, 553, 620, 621, 640,  641,  642,  643,  644,  645,  646,  647,  650,  651,  660,  661,  662,
        670, 671, 672, 673, 680, 681,  682,  683,  690,  691,  692,  693,  700,  701,  702,  703,  704,  705,
        706, 707, 708, 709, 710, 1900, 1901, 1914, 2000, 2001, 2002, 5000, 5002, 5003, 5004, 5005, 5006, 6000};
    return codes;
}

} // namespace

EventTypeSelectorModel::EventTypeSelectorModel(std::shared_ptr<EntityManager> manager, const CodeFilter& accepts,
                                               QObject* parent)
    : CheckableEntityModel(std::move(manager), parent)
{
    // Categories and codes stay in the listed order, not the alphabet's.
    const Orderer listed = [this](EntityModelItem* a, EntityModelItem* b) {
        // Null items and entities have no rank here, so neither side goes first.
        if (!a || !b || a->isEntity() || b->isEntity())
            return 0;
        // Ranks are looked up at comparison time, so entries added after the orderer is installed
        // still count.
        return ranks.value(a->auxData()) < ranks.value(b->auxData()) ? -1 : 1;
    };
    setCustomOrderer(listed);
    // Hidden codes enter codeGroups with an invalid index, so the contains test below refuses them
    // even if accepts would take them.
    for (const int code : hiddenCodes())
        codeGroups.insert(code, QPersistentModelIndex());
    for (const Category& category : categories()) {
        // Counted before the empty check, so a category's aux value does not shift with the
        // filter: with no Anti-passback code accepted, Alerts is still 4.
        const int position = ++groupCounter;
        // A code listed twice stays in its first category.
        QList<int> codes;
        for (const int code : category.codes)
            if (!codeGroups.contains(code) && !codes.contains(code) && accepts(db::EventCode(code)))
                codes << code;
        if (codes.isEmpty())
            continue;
        // Categories and codes draw on one running sequence: with every code accepted, System
        // events gets 0, its 22 codes 1 to 22, and Error events 23.
        ranks.insert(position, ranks.size());
        for (const int code : codes)
            ranks.insert(auxValueOf(db::EventCode(code)), ranks.size());
        const QModelIndex group = addAuxItem({QCoreApplication::translate("Event category", category.name)}, position);
        groups << QPersistentModelIndex(group);
        for (const int code : codes) {
            codeGroups.insert(code, QPersistentModelIndex(group));
            addAuxItem({EventHelper::getEventCodeDescription(db::EventCode(code))}, auxValueOf(db::EventCode(code)),
                       group);
        }
    }
    sortItems(listed, true, false);
    setTreeSelectionStrategy(LeafOnly);
}

EventTypeSelectorModel::~EventTypeSelectorModel() = default;

QList<int> EventTypeSelectorModel::codesOf(const QList<int>& checkedAuxItems)
{
    QList<int> codes;
    // Category values are positive and fail the sign test, as does 0. A value of -96 gives code
    // 12.
    for (const int aux : checkedAuxItems)
        if (aux % 8 == 0 && aux < 0)
            codes << aux / -8;
    return codes;
}

} // namespace sarvik::client::core
