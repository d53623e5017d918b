// From process start to the log-in dialog on the screen: porvane_client
// against a bare QApplication that shows one QDialog under the same style
// sheet. Both run as child processes from a fresh home folder, offscreen,
// alternating; the median of the rounds' ratios counts. Each side must report that
// its dialog was shown, or the run fails.
//
// The program quits at its log-in dialog when PORVANE_QUIT_AT_LOGIN is set:
// once the dialog is shown it prints the marker below on standard output
// and leaves with exit code 0.
#include "BenchTiming.h"

#include "session/StylesheetLoader.h"
#include "session/details/IStylesheetLoaderMeta.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRounds = 5;
constexpr int kTimeoutMs = 60000;
const char* const kMarker = "login dialog shown";
const char* const kHook = "PORVANE_QUIT_AT_LOGIN";

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "startup_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// The baseline's own process: one dialog, the style sheet from the file.
int runBaseline(int argc, char** argv, const QString& styleSheetFile)
{
    QApplication app(argc, argv);
    QFile file(styleSheetFile);
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    app.setStyleSheet(QString::fromUtf8(file.readAll()));
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Log in"));
    dialog.show();
    QTimer::singleShot(0, &app, [&app] {
        std::printf("%s\n", kMarker);
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}

// The application style sheet as the program builds it.
QString programStyleSheet()
{
    sarvik::client::core::StylesheetLoader loader;
    QString sheet;
    QObject::connect(loader.signalObject(),
                     &sarvik::client::core::details::IStylesheetLoaderMeta::setApplicationStylesheet,
                     [&sheet](const QString& text) { sheet = text; });
    loader.initStyleSheets();
    return sheet;
}

// Milliseconds from start to the child's report that its dialog is shown;
// what it does on the way out is not waited for. Fails unless the child
// showed its dialog.
double timeRun(const QString& program, const QStringList& arguments, const QTemporaryDir& home, const char* side)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QString::fromLatin1(kHook), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QByteArray output;
    const double ms = bench::elapsedMs([&] {
        process.start(program, arguments);
        while (!output.contains(kMarker) && process.waitForReadyRead(kTimeoutMs))
            output += process.readAllStandardOutput();
    });
    if (!process.waitForFinished(kTimeoutMs))
        process.kill();
    process.waitForFinished();
    output += process.readAllStandardOutput();
    if (!output.contains(kMarker) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (qstrcmp(side, "program") == 0)
            fail(QStringLiteral("porvane_client did not report its log-in dialog (exit code %1): it quits at the "
                                "dialog only with the %2 hook (print \"%3\" and exit 0 once the dialog is shown)")
                     .arg(process.exitCode())
                     .arg(QString::fromLatin1(kHook), QString::fromLatin1(kMarker)));
        fail(QStringLiteral("the baseline did not show its dialog (exit code %1)").arg(process.exitCode()));
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--baseline") == 0)
        return runBaseline(1, argv, QString::fromLocal8Bit(argv[2]));

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("porvane_client"));
    if (!QFile::exists(program))
        fail(QStringLiteral("%1 is missing: build porvane_client").arg(program));

    QTemporaryDir work;
    const QString styleSheet = programStyleSheet();
    if (styleSheet.trimmed().isEmpty())
        fail(QStringLiteral("the program's style sheet is empty"));
    const QString styleSheetFile = work.filePath(QStringLiteral("application.qss"));
    QFile file(styleSheetFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(styleSheet.toUtf8()) < 0)
        fail(QStringLiteral("cannot write %1").arg(styleSheetFile));
    file.close();

    // Round 0 warms the caches up and does not count.
    std::vector<double> ours, baseline, ratios;
    for (int round = 0; round <= kRounds; ++round) {
        // A fresh home each time: the program meets a new machine.
        QTemporaryDir programHome, baselineHome;
        const double ourMs = timeRun(program, {QStringLiteral("--multipleinstances")}, programHome, "program");
        const double theirMs = timeRun(QCoreApplication::applicationFilePath(),
                                       {QStringLiteral("--baseline"), styleSheetFile}, baselineHome, "baseline");
        if (round == 0)
            continue;
        ours.push_back(ourMs);
        baseline.push_back(theirMs);
        ratios.push_back(ourMs / theirMs);
    }
    std::printf("style sheet %d characters, %d rounds (both sides) after a warm-up, fresh home each run\n",
                int(styleSheet.size()), kRounds);
    std::printf("ours:     %.1f ms (median)\n", bench::median(ours));
    std::printf("baseline: %.1f ms (median)\n", bench::median(baseline));
    bench::printMedianRatio("startup_to_login", ratios);
    return 0;
}
