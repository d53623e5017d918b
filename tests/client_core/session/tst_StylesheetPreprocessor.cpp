/*
 * Feeds short stylesheet texts with $define, $include and $if directives to StylesheetPreprocessor
 * and compares the text that comes out and the warnings logged on the way. The preprocessor takes
 * a caller-owned variable map, a loader that turns an include name into a path and content, a list
 * of terms that hold in conditions, and a colour scheme. The loaders are lambdas over in-memory
 * text, so no stylesheet is read from disk. Further cases check the bounds on nesting and output,
 * definitions carried from one file to the next, and the terms derived from a screen size.
 */
#include "session/StylesheetPreprocessor.h"

#include <QtTest>

using sarvik::client::core::StylesheetPreprocessor;

using Files = QMap<QString, QString>;

class StylesheetPreprocessorTest : public QObject
{
    Q_OBJECT

private slots:
    void directives_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The text without its "[STYLE] " prefix; an empty one means the row awaits no message.
        QTest::addColumn<QString>("warning");

        // The value runs to the end of the line: the trailing blank goes, the two blanks inside
        // shrink to one, and the newline leaves with the directive.
        QTest::newRow("define and reference") << "$define c red  dark \na{color:$<c>;}"
                                              << "a{color:red dark;}"
                                              << "";
        // The scheme passed in directives() sets standard_bg to #000000, which beats the #ffffff
        // defined here. Its parts "bad" and "x:y:z" are not one name with one value, so x keeps
        // the defined 1. The output is #000000 followed directly by that 1.
        QTest::newRow("colour scheme wins, malformed parts ignored")
            << "$define standard_bg #ffffff\n$define x 1\n$<standard_bg>$<x>"
            << "#0000001"
            << "";
        // After the second $define the name is gone rather than empty: the reference warns and $if
        // a fails.
        QTest::newRow("define without value removes")
            << "$define a 1\n$define a\n[$<a>]$if a {yes$}"
            << "[]"
            << "Extended dynamic stylesheet warning: nonexistent variable referenced (a)";
        QTest::newRow("define without name") << "$define   \nx"
                                             << "x"
                                             << "Extended dynamic stylesheet syntax error: $define does not has at "
                                                "least 1 arguments";
        // What follows the colon stays as it stands, with its leading blank and its newline.
        QTest::newRow("one-line if holds") << "$if windows : a;\nb"
                                           << " a;\nb"
                                           << "";
        // A failing one-line condition takes its newline along, so b starts the output.
        QTest::newRow("one-line if fails") << "$if !windows : a;\nb"
                                           << "b"
                                           << "";
        // With no newline the body runs to the end of the text. It is processed like other text,
        // so the reference inside it warns.
        QTest::newRow("one-line if on the last line") << "x$if true : a$<q>"
                                                      << "x a"
                                                      << "Extended dynamic stylesheet warning: nonexistent variable "
                                                         "referenced (q)";
        // The inner $} belongs to the inner $if even while skipping. If the first $} ended the
        // outer block, z would reach the output.
        QTest::newRow("nested block in a skipped one") << "$if false {x$if true {y$}z$}w"
                                                       << "w"
                                                       << "";
        QTest::newRow("taken block") << "a$if true {b$}c"
                                     << "abc"
                                     << "";
        QTest::newRow("unpaired close") << "a$}b"
                                        << "ab"
                                        << "Extended dynamic stylesheet syntax error: unpaired $}";
        QTest::newRow("text ends in a skipped block") << "a$if false {bcd"
                                                      << "a"
                                                      << "";
        QTest::newRow("undefined name does not hold") << "$if a{x$}y"
                                                      << "y"
                                                      << "";
        // One of the || terms is enough, and TRUE matches the term true.
        QTest::newRow("alternatives, terms case-blind") << "$if A||TRUE {x$}y"
                                                        << "xy"
                                                        << "";
        // linux fails because the term list holds !linux, while !false is itself in the list.
        // Blanks round && make no difference.
        QTest::newRow("all terms must hold") << "$if true && linux {x$}$if true&&!false {y$}"
                                             << "y"
                                             << "";
        QTest::newRow("defined variable holds whatever its value") << "$define flag 0\n$if flag {x$}"
                                                                   << "x"
                                                                   << "";
        QTest::newRow("empty condition fails") << "$if {x$}y"
                                               << "y"
                                               << "";
        QTest::newRow("condition substituted first") << "$define v true\n$if $<v> {t$}"
                                                     << "t"
                                                     << "";
        // The directive goes but its condition text stays as ordinary output, so b survives.
        QTest::newRow("if without terminator") << "a$if b"
                                               << "ab"
                                               << "Extended dynamic stylesheet syntax error: $if not terminated by "
                                                  "'{' or ':'";
        QTest::newRow("stray dollar") << "a$b"
                                      << "ab"
                                      << "";
        // Without the > the name runs to the end of the text, and none of it is output.
        QTest::newRow("reference without close") << "a$<name"
                                                 << "a"
                                                 << "Extended dynamic stylesheet warning: nonexistent variable "
                                                    "referenced (name)";
        // If the skipped $define took effect, $if c would hold and output t.
        QTest::newRow("no definition in a skipped block") << "$if false {$define c 1\n$}$if c {t$}"
                                                          << ""
                                                          << "";
        // The text is processed as /qss/main.qss, so the loader is asked with the folder /qss and
        // finds /qss/palette.qss. That file outputs nothing itself, but its c is known to the text
        // after the include.
        QTest::newRow("include from the file's folder") << "$include <palette.qss>p{c:$<c>}"
                                                        << "p{c:blue}"
                                                        << "";
        QTest::newRow("missing include") << "a$include <none.qss>b"
                                         << "ab"
                                         << "";
        QTest::newRow("include in a skipped block") << "$if false {$include <palette.qss>$}$<c>"
                                                    << ""
                                                    << "Extended dynamic stylesheet warning: nonexistent variable "
                                                       "referenced (c)";
        // loop.qss outputs x and then meets its own include, which adds nothing; the outer text
        // goes on with y.
        QTest::newRow("file including itself") << "$include <loop.qss>y"
                                               << "xy"
                                               << "";
    }
    void directives()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(QString, warning);
        const Files files{{"/qss/palette.qss", "$define c blue\n"}, {"/qss/loop.qss", "x$include <loop.qss>"}};
        StylesheetPreprocessor::Variables variables;
        StylesheetPreprocessor preprocessor(
            variables,
            [&](const QString& name, const QString& localDir) -> QPair<QString, QString> {
                const QString path = localDir + '/' + name;
                // A pair of empty strings tells the preprocessor that there is no such file.
                return files.contains(path) ? qMakePair(path, files.value(path)) : QPair<QString, QString>();
            },
            StylesheetPreprocessor::trueTermsForScreen(QSize(1920, 1080)),
            StylesheetPreprocessor::parseColourScheme(" standard_bg : #000000 ;bad;x:y:z"));
        // Must come before process(), since it applies to later messages. The case fails if the
        // message does not come.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable("[STYLE] " + warning));
        QCOMPARE(preprocessor.process("/qss/main.qss", text), expected);
    }

    // Includes and one-line conditions nest up to the bound; deeper ones add
    // nothing, with one warning naming the bound.
    void nestingIsBounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("files"); // n1.qss includes n2.qss ... up to this one
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warned");

        QString chain;
        // Builds "1;2;...;33;". Sections 0 to 31 are the first 32 numbers, and section() leaves
        // off the last separator, so the rows below add it back.
        for (int i = 1; i <= 33; ++i)
            chain += QString::number(i) + ';';
        QTest::newRow("includes at the bound") << "$include <n1.qss>" << 32 << chain.section(';', 0, 31) + ';' << false;
        // n33.qss exists here but sits one level too deep, so the output equals that of the row
        // above.
        QTest::newRow("includes beyond the bound")
            << "$include <n1.qss>" << 33 << chain.section(';', 0, 31) + ';' << true;
        QTest::newRow("one-line conditions at the bound")
            << QString("$if true :").repeated(32) + 'x' << 0 << "x" << false;
        // Each condition is the body of the one before it, so dropping the 33rd drops the x with
        // it.
        QTest::newRow("one-line conditions beyond the bound")
            << QString("$if true :").repeated(33) + 'x' << 0 << "" << true;
    }
    void nestingIsBounded()
    {
        QFETCH(QString, text);
        QFETCH(int, files);
        QFETCH(QString, expected);
        QFETCH(bool, warned);
        StylesheetPreprocessor::Variables variables;
        StylesheetPreprocessor preprocessor(
            variables,
            [files](const QString& name, const QString&) -> QPair<QString, QString> {
                // n12.qss gives 12; a name without a number gives 0 and counts as not found.
                const int n = name.mid(1).section('.', 0, 0).toInt();
                if (n < 1 || n > files)
                    return {};
                // File 12 outputs "12;" and includes n13.qss. No file comes twice, so depth ends
                // the chain and not the rule for a file that includes itself.
                return {"/qss/" + name, QString("%1;$include <n%2.qss>").arg(n).arg(n + 1)};
            },
            {"true"}, {});
        if (warned)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nest deeper than 32 levels"));
        QCOMPARE(preprocessor.process("/qss/main.qss", text), expected);
        // Cutting off a branch that nests too deep does not count as reaching the output bound.
        QVERIFY(!preprocessor.outputLimitReached());
    }

    // 8,000 characters referenced 2,000 times would make 16 million: the
    // output stops at the bound, and the caller can tell.
    void outputIsBounded()
    {
        StylesheetPreprocessor::Variables variables;
        StylesheetPreprocessor preprocessor(variables, {}, {}, {});
        const QString text = "$define big " + QString(8000, 'x') + '\n' + QString("$<big>").repeated(2000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("grow beyond 8388608 characters in /qss/big.qss"));
        const QString out = preprocessor.process("/qss/big.qss", text);
        QVERIFY(preprocessor.outputLimitReached());
        QVERIFY(out.size() <= StylesheetPreprocessor::maxOutputLength);
        // 1048 whole values make 8384000 characters and one more would pass 8388608, so the output
        // must end within one value of the bound.
        QVERIFY(out.size() > StylesheetPreprocessor::maxOutputLength - 8000);
        // Nothing more once the bound is reached.
        QCOMPARE(preprocessor.process("/qss/next.qss", "n{}"), QString());
    }

    void definitionsOutliveTheFile()
    {
        StylesheetPreprocessor::Variables variables;
        StylesheetPreprocessor preprocessor(variables, {}, {}, {});
        preprocessor.process("/qss/a.qss", "$define shade #123\n");
        QCOMPARE(preprocessor.process("/qss/b.qss", "$<shade>"), QString("#123"));
        // The preprocessor writes to the map it was given, not to a copy, so the caller can read
        // the definitions afterwards.
        QCOMPARE(variables.value("shade"), QString("#123"));
    }

    void screenTerms_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QStringList>("terms");
        QTest::newRow("4k") << QSize(4000, 2000) << QStringList{"4kscreen", "fullhdscreen", "hdscreen"};
        // 3840 by 2160 does not count as 4k, while the wider but lower 4000 by 2000 does.
        QTest::newRow("wide but not 4k") << QSize(3840, 2160) << QStringList{"!4kscreen", "fullhdscreen", "hdscreen"};
        QTest::newRow("full hd") << QSize(1920, 1080) << QStringList{"!4kscreen", "fullhdscreen", "hdscreen"};
        QTest::newRow("hd") << QSize(1366, 768) << QStringList{"!4kscreen", "!fullhdscreen", "hdscreen"};
        // The height would do for full HD, but the width is one short of 1366, so not even
        // hdscreen holds.
        QTest::newRow("small") << QSize(1365, 1080) << QStringList{"!4kscreen", "!fullhdscreen", "!hdscreen"};
        // A default QSize is -1 by -1, which meets none of the three sizes.
        QTest::newRow("no screen") << QSize() << QStringList{"!4kscreen", "!fullhdscreen", "!hdscreen"};
    }
    void screenTerms()
    {
        QFETCH(QSize, screen);
        QFETCH(QStringList, terms);
        // The lists are compared in order: the fixed terms come first, then one term per screen
        // class, plain or with a leading "!".
        const QStringList fixed{"true", "!false", "windows", "!linux", "release", "!debug"};
        QCOMPARE(StylesheetPreprocessor::trueTermsForScreen(screen), fixed + terms);
    }
};

// No window is needed, so a core application will do. The moc output is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(StylesheetPreprocessorTest)
#include "tst_StylesheetPreprocessor.moc"
