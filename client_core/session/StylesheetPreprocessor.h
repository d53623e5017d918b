#pragma once

#include "porvane_client_core_export.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QSize>
#include <QStringList>

#include <functional>

namespace sarvik::client::core {

// The style sheets' own directives: "$include <file>", "$define name value",
// "$<name>", "$if condition { ... $}" and the one-line "$if condition : text".
// Definitions go into a variable table that the caller keeps for a whole
// rebuild, so later files see earlier definitions. One preprocessor serves
// one rebuild: it takes each file once and keeps the rebuild within bounds.
class PORVANE_CLIENT_CORE_EXPORT StylesheetPreprocessor
{
public:
    using Variables = QMap<QString, QString>;
    // Bounds of one rebuild. The shipped sheets nest no include or one-line
    // condition and come to about 12,000 characters together; the bounds only
    // stop crafted sheets, whose includes and references multiply what a few
    // bytes on disk produce. The nesting counts includes and one-line
    // conditions together, below the file the caller hands over.
    static constexpr int maxNesting = 32;
    static constexpr int maxOutputLength = 8 * 1024 * 1024;

    // Finds an included file by name, looking first in the including file's
    // folder: (path, text), or two null strings when there is none.
    using FileReader = std::function<QPair<QString, QString>(const QString& name, const QString& localDir)>;

    StylesheetPreprocessor(Variables& variables, FileReader reader, QStringList trueTerms, Variables colourScheme);

    // A whole file; a file already taken in this rebuild (by name as the
    // reader gives it) adds nothing, so repeated includes and cycles end.
    QString process(const QString& filePath, const QString& text);
    // The output reached maxOutputLength: what process gave stops there.
    bool outputLimitReached() const { return limitReached; }
    // Replaces "$<name>" by the variable's value; drops any other "$".
    QString substituteString(const QString& text) const;
    bool evaluateCondition(const QString& condition) const;

    // The terms that hold on this machine: fixed ones and the screen's size.
    static QStringList trueTermsForScreen(const QSize& screen);
    // "name:value;name:value", white space ignored; malformed parts dropped.
    static Variables parseColourScheme(QString setting);
    // Whether every part is a colour: "name:#rgb", "name:#rrggbb" or
    // "name:#aarrggbb", parts separated by ";" (a last one allowed), white
    // space ignored. Empty text is no scheme, and valid.
    static bool isColourScheme(QString setting);

private:
    struct Scan;

    QString processText(const QString& filePath, const QString& text);
    // A whole file or a condition's text one level deeper; nothing beyond maxNesting.
    QString nested(const QString& filePath, const QString& text, bool wholeFile);
    // Every character of the output passes here once.
    void write(Scan& scan, const QStringRef& piece);
    void include(Scan& scan);
    void define(Scan& scan);
    void reference(Scan& scan);
    void condition(Scan& scan);
    void closeBlock(Scan& scan);

    Variables& variables;
    FileReader reader;
    QStringList trueTerms;
    Variables colourScheme;
    QSet<QString> taken;
    int depth = 0;
    int produced = 0;
    bool depthWarned = false;
    bool limitReached = false;
};

} // namespace sarvik::client::core
