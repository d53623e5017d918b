#pragma once

#include "FileWriter.h"
#include "ReportTable.h"

namespace vexagen {

// Writes, per row of the report table, the report provider's header and
// source below reports/ of the output folder: the constructors and the copy
// and move members, the constants the row gives, its file delivery and its
// parameter set-up, all over the hand-written BuiltInReportProviderBase.
class ReportGenerator
{
public:
    ReportGenerator(const ReportTable& table, const QString& origin, FileWriter& writer);

    bool run();

    static QString headerText(const ReportRow& row, const QString& origin);
    static QString sourceText(const ReportRow& row, const ReportTable& table, const QString& origin);

private:
    const ReportTable& _table;
    QString _origin;
    FileWriter& _writer;
};

} // namespace vexagen
