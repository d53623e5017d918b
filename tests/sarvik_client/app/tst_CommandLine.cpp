/*
 * Checks how one command line is read by ProcessLogger::readOptions, ApplicationOptions::parse and
 * ApplicationOptions::takePassword, and by the yes-or-no question asksForMultipleInstances. Each
 * _data slot fills a table, and Qt Test runs the slot of the same name once for each row. The
 * row's list gets a program name in front, so that its indices match those of argv, and is passed
 * on as a QStringList or as an array of char pointers. Many rows settle one question: what becomes
 * of an option that stands where a value belongs.
 */
#include "app/ApplicationOptions.h"
#include "app/ProcessLogger.h"

#include <QtTest>

#include <vector>

using sarvik::client::ApplicationOptions;
using sarvik::client::ProcessLogger;

// How the program reads its command line: the logger's options in fixed
// pairs, the application's options each followed by its value.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void logOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("logFile");
        QTest::addColumn<QString>("level");
        // "<option> at position <n>" for each option the pairs leave unread.
        QTest::addColumn<QStringList>("skipped");

        QTest::newRow("none") << QStringList() << QString() << QString() << QStringList();
        // The option matches in any case and the level comes out in lower case, but the path keeps
        // its capitals, which matter on a case-sensitive file system.
        QTest::newRow("level lower-cased, path as given")
            << QStringList{"--LogLevel", "WARNING", "--logfile", "/Tmp/Run.log"} << "/Tmp/Run.log"
            << "warning" << QStringList();
        QTest::newRow("level alone has no value")
            << QStringList{"--loglevel"} << QString() << QString() << QStringList{"--loglevel at position 1"};
        // Pairs are counted from position 1, so --multipleinstances and --logfile form the first
        // one and x.log at position 3 is left without a partner. No log file is set, and the
        // unread option is reported with its position.
        QTest::newRow("an option where a value belongs is none")
            << QStringList{"--multipleinstances", "--logfile", "x.log"} << QString() << QString()
            << QStringList{"--logfile at position 2"};
        QTest::newRow("after a flag, the level is a value's")
            << QStringList{"--demo", "--LogLevel", "debug"} << QString() << QString()
            << QStringList{"--LogLevel at position 2"};
        QTest::newRow("an option's value may look like one")
            << QStringList{"--logfile", "--loglevel"} << "--loglevel" << QString() << QStringList();
        QTest::newRow("later pair wins") << QStringList{"--loglevel", "info", "--loglevel", "off"} << QString() << "off"
                                         << QStringList();
    }

    void logOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, logFile);
        QFETCH(QString, level);
        QFETCH(QStringList, skipped);

        arguments.prepend(QStringLiteral("porvane_client"));
        // Owns the characters that argv points into, so it must outlive argv and stay unchanged
        // once the pointers are taken.
        std::vector<QByteArray> bytes;
        for (const QString& argument : arguments)
            bytes.push_back(argument.toLocal8Bit());
        std::vector<const char*> argv;
        for (const QByteArray& each : bytes)
            argv.push_back(each.constData());

        // This argv has no null entry after its last argument, unlike the one main receives, so
        // the count alone marks its end.
        const ProcessLogger::Options options = ProcessLogger::readOptions(int(argv.size()), argv.data());

        QCOMPARE(options.logFile, logFile);
        QCOMPARE(options.level, level);
        // A failed QCOMPARE returns from the slot, which keeps at(i) below in range. An entry need
        // only contain the expected text, so its full wording stays free.
        QCOMPARE(options.skipped.size(), skipped.size());
        for (int i = 0; i < skipped.size(); ++i)
            QVERIFY2(options.skipped.at(i).contains(skipped.at(i)), qPrintable(options.skipped.at(i)));
    }

    void applicationOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("lastUser");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<bool>("keepCache");
        QTest::addColumn<bool>("threadWatcher");

        // Stands for a value that was not given. Qt compares a null and an empty string as equal,
        // so the rows do not tell the two apart.
        const QString none;
        QTest::newRow("values kept as given")
            << QStringList{"--USERNAME", "Alice", "--password", "S3cret", "--connection", "Site A"} << none << "Alice"
            << "S3cret"
            << "Site A" << false << false;
        // The option read last decides: username is alice first, then the stored bob replaces it.
        // The next row turns the order round and ends with alice.
        QTest::newRow("last user after user name wins") << QStringList{"--username", "alice", "--lastuser"} << "bob"
                                                        << "bob" << none << none << false << false;
        QTest::newRow("user name after last user wins") << QStringList{"--lastuser", "--username", "alice"} << "bob"
                                                        << "alice" << none << none << false << false;
        // An empty stored name must not wipe out the name given before it.
        QTest::newRow("last user without a stored name")
            << QStringList{"--username", "alice", "--lastuser"} << none << "alice" << none << none << false << false;
        // The argument after --password is used up as its value and not looked at again as a flag,
        // so keepCache stays false.
        QTest::newRow("an option as a password is a password")
            << QStringList{"--password", "--keepcache"} << none << none << "--keepcache" << none << false << false;
        QTest::newRow("flags, the last argument included")
            << QStringList{"--ThreadWatcher", "--keepcache"} << none << none << none << none << true << true;
        QTest::newRow("a value option at the end has no value")
            << QStringList{"--keepcache", "--username"} << none << none << none << none << true << false;
    }

    void applicationOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, lastUser);

        arguments.prepend(QStringLiteral("porvane_client"));
        // The stored user name comes in through a callable, which lets each row supply its own.
        const ApplicationOptions options = ApplicationOptions::parse(arguments, [&] { return lastUser; });

        QTEST(options.username, "username");
        QTEST(options.password, "password");
        QTEST(options.connectionName, "connection");
        QTEST(options.keepCache, "keepCache");
        QTEST(options.threadWatcher, "threadWatcher");
    }

    // The values parse would take as the password are zeroed in place, byte
    // for byte; every other argument stays.
    void passwordLeavesTheArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QList<int>>("zeroed");

        // Positions count the program name as 0, which puts --password at 3 and its value at 4.
        QTest::newRow("value zeroed, the rest kept")
            << QStringList{"--username", "alice", "--password", "S3cret", "--keepcache"} << "S3cret" << QList<int>{4};
        QTest::newRow("any case, every value, the last wins")
            << QStringList{"--PASSWORD", "one", "--password", "two"} << "two" << QList<int>{2, 4};
        // Argument 2 is the first option's value and also the option in front of x. Both 2 and 3
        // are therefore cleared, and x, the later value, is returned.
        QTest::newRow("an option as a password")
            << QStringList{"--password", "--password", "x"} << "x" << QList<int>{2, 3};
        QTest::newRow("none") << QStringList{"--keepcache", "--username", "alice"} << QString() << QList<int>();
        QTest::newRow("at the end, no value") << QStringList{"--password"} << QString() << QList<int>();
    }

    void passwordLeavesTheArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QList<int>, zeroed);

        arguments.prepend(QStringLiteral("porvane_client"));
        std::vector<QByteArray> bytes;
        for (const QString& argument : arguments)
            bytes.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        // The pointers must be writable, since takePassword clears the bytes in place. The strings
        // in arguments are separate and remain the reference for the comparison below.
        for (QByteArray& each : bytes)
            argv.push_back(each.data());

        QTEST(ApplicationOptions::takePassword(int(argv.size()), argv.data()), "password");

        for (int i = 0; i < arguments.size(); ++i) {
            // The explicit length keeps zero bytes in the copy, where a plain C string would end
            // at the first one. It counts UTF-16 units, which equals the number of bytes only
            // while the rows hold plain ASCII.
            const QByteArray left(argv[std::size_t(i)], arguments.at(i).size());
            const QByteArray expected =
                zeroed.contains(i) ? QByteArray(arguments.at(i).size(), '\0') : arguments.at(i).toLocal8Bit();
            QCOMPARE(left, expected);
        }
    }

    void multipleInstancesAnywhere()
    {
        // Unlike a flag in parse, this one counts even where the password's value belongs.
        QVERIFY(ApplicationOptions::asksForMultipleInstances({"porvane_client", "--password", "--MultipleInstances"}));
        QVERIFY(!ApplicationOptions::asksForMultipleInstances({"porvane_client", "--multiple"}));
    }

    // The demo database: a flag in any case, but a value where one belongs.
    void demoOption()
    {
        // No list here holds --lastuser, so the callable for the stored name is left empty.
        const auto demo = [](const QStringList& arguments) {
            return ApplicationOptions::parse(QStringList{"porvane_client"} + arguments, {}).demo;
        };
        QVERIFY(demo({"--Demo"}));
        QVERIFY(!demo({}));
        QVERIFY(!demo({"--connection", "--demo"}));
    }
};

// None of the slots needs a window, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_CommandLine.moc"
