#include "helpers/BagcheckProbability.h"

#include "sarvik/db/BagcheckRuleCheckGroup.h"

#include <QCoreApplication>

#include <iterator>

namespace sarvik::client {

BagcheckProbability::BagcheckProbability(int level) : level(level) {}

BagcheckProbability::BagcheckProbability(const std::shared_ptr<db::BagcheckRuleCheckGroup>& group)
    : level(group ? group->getProbablity() : 0)
{
}

QString BagcheckProbability::toString() const
{
    static const char* const percentages[] = {"0.5%", "1%",  "2%",  "3%",  "5%",  "7%",  "10%",
                                              "15%",  "20%", "25%", "33%", "50%", "75%", "100%"};
    constexpr int levels = int(std::size(percentages));
    if (level == 0)
        return QCoreApplication::translate("BagcheckProbability", "disabled");
    if (level >= 1 && level <= levels)
        return QString::fromLatin1(percentages[level - 1]);
    return QStringLiteral("default");
}

} // namespace sarvik::client
