#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vexagen {

// How a report obtains one parameter provider: obtain<Class>(arguments), or
// a member of the report providers' base called with the arguments.
struct ParamProviderKind
{
    QString className;
    QString member; // empty: obtain<Class>
    QString arguments;
    int line = 0;
};

// One entry of a report's parameter set-up. With a condition the entry is
// made only in that dialog context (or outside it, negated), or the other
// class is made instead.
struct ReportParam
{
    QString className;
    QString context; // empty: always
    bool negated = false;
    QString otherClass;
    bool first = false; // obtained before the others
    int line = 0;
};

// The second provider follows the first one's signal and is told the
// first one's current value at once.
struct ReportWire
{
    QString fromClass;
    QString signal;
    QString toClass;
    QString slot;
    QString getter;
    int line = 0;
};

// One row of the report table: a built-in report provider.
struct ReportRow
{
    QString name;
    int line = 0;
    QStringList comment;
    QString type;
    QString displayName;
    QString icon;
    QString fileExtension; // with file
    QString fileType;
    QString singleExtension; // with single
    QString singleType;
    QString filter;
    QString span;
    QString level;
    bool batchOnly = false;
    QString save; // empty: the base's
    QList<ReportParam> params;
    QList<ReportWire> wires;
};

// Reads the report table: "provider" lines name the parameter providers,
// "report" lines open a row and keyword lines fill it. Errors carry
// "file:line: " and never stop the reading.
class ReportTable
{
public:
    bool parseFile(const QString& path);
    void parseText(const QString& text, const QString& fileName);

    const QList<ReportRow>& rows() const { return _rows; }
    const QList<ParamProviderKind>& providers() const { return _providers; }
    const QStringList& errors() const { return _errors; }
    const ParamProviderKind* provider(const QString& className) const;

    static const QStringList& deliveries();

private:
    void parseLine(const QString& keyword, const QString& rest, int line);
    void parseProvider(const QString& rest, int line);
    void parseParam(ReportRow& row, const QString& rest, int line);
    void parseWire(ReportRow& row, const QString& rest, int line);
    void setOnce(QString& field, const QString& keyword, const QString& value, int line);
    void check();
    void checkRow(const ReportRow& row);
    void error(int line, const QString& message);

    QList<ReportRow> _rows;
    QList<ParamProviderKind> _providers;
    QStringList _errors;
    QString _fileName;
};

} // namespace vexagen
