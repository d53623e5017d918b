#pragma once

#include "sarvik/common/dto/FileResult.h"

#include <QList>
#include <QString>

namespace sarvik::backend {

// An automated report's files compressed into one package: a zip archive
// named after the rule, its entries the files' base names made safe and
// distinct ("name (2).xlsx" for the second of a name).
class ReportPackage
{
public:
    static common::FileResult of(const QString& ruleName, const QList<common::FileResult>& files);
    // The save path of a package: the path with the suffix ".zip".
    static QString pathOf(const QString& path);

private:
    // A base name without folders or control characters; "report" when none is left.
    static QString safeName(const QString& name);
};

} // namespace sarvik::backend
