#pragma once

#include <QRegularExpression>
#include <QStringList>

// What the program's end names lost in the lines of its log: the controllers'
// events by their counts ("The program ends while events of the controller
// EW-1 wait for the store: 3 are lost."), the device writer's reports one by
// one by what they are ("The program ends while the cameras' recording of the
// event 7 waits for the store: it is lost."), and any other line that names
// something lost.
struct NamedLost
{
    int events = 0;
    QStringList reports;
    QStringList others;

    static NamedLost in(const QStringList& lines)
    {
        static const QRegularExpression events(
            QStringLiteral("The program ends while events of the controller \\S+ wait for the store: (\\d+) (is|are) "
                           "lost\\."));
        static const QRegularExpression report(
            QStringLiteral("The program ends while the (.+) waits for the store: it is lost\\."));
        NamedLost named;
        for (const QString& line : lines) {
            if (const auto counted = events.match(line); counted.hasMatch())
                named.events += counted.captured(1).toInt();
            else if (const auto one = report.match(line); one.hasMatch())
                named.reports << one.captured(1);
            else if (line.contains(QStringLiteral("lost")))
                named.others << line;
        }
        return named;
    }
};
