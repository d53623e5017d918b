/*
 * Writes formatted log records to an appended file and moves to a newly named one when a record's
 * own time reaches the next rotation. The constructor opens the first file and works out that
 * moment; afterwards only an arriving record can rotate, so a day without records makes no file.
 * base_sink holds its mutex around sink_it_ and flush_, which therefore share the file, its name
 * and the rotation time without locking themselves.
 */
#include "app/DailyLogFileSink.h"

#include "sarvik/common/OwnerOnlyFiles.h"

#include <spdlog/details/file_helper.h>
#include <spdlog/details/os.h>

#include <QFile>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <tuple>
#include <unistd.h>

namespace sarvik::client {

using spdlog::log_clock;

DailyLogFileSink::DailyLogFileSink(std::string baseName, int rotationHour, int rotationMinute)
    : baseName(std::move(baseName)), rotationHour(rotationHour), rotationMinute(rotationMinute)
{
    const log_clock::time_point now = log_clock::now();
    // A later start within the same minute writes on in the same file.
    currentName = fileName(this->baseName, now);
    std::string error;
    file = openFile(currentName, error);
    // A throw here leaves no finished object, so the destructor never closes a null file.
    if (!file)
        throw spdlog::spdlog_ex("Cannot open the log file " + currentName + ": " + error);
    rotation = nextRotation(now);
}

DailyLogFileSink::~DailyLogFileSink()
{
    std::fclose(file);
}

std::string DailyLogFileSink::fileName(const std::string& baseName, log_clock::time_point opened)
{
    std::string base;
    std::string extension;
    std::tie(base, extension) = spdlog::details::file_helper::split_by_extension(baseName);
    const std::tm time = spdlog::details::os::localtime(log_clock::to_time_t(opened));
    // tm_year counts from 1900 and tm_mon from 0: 126 and 2 are written as 2026-03.
    return fmt::format("{}_{:04d}-{:02d}-{:02d}_{:02d}-{:02d}{}", base, time.tm_year + 1900, time.tm_mon + 1,
                       time.tm_mday, time.tm_hour, time.tm_min, extension);
}

void DailyLogFileSink::sink_it_(const spdlog::details::log_msg& message)
{
    if (message.time >= rotation) {
        // Moved on before the open is tried: after a failure the next attempt waits for the next
        // rotation instead of being repeated for each record.
        rotation = nextRotation(message.time);
        const std::string next = fileName(baseName, message.time);
        std::string error;
        if (std::FILE* opened = openFile(next, error)) {
            // The old file is closed only once the new one is open, so file stays usable whichever
            // way the attempt goes.
            std::fclose(file);
            file = opened;
            currentName = next;
        } else {
            // Not through the logger: its sinks are locked while this one writes.
            std::fprintf(stderr, "Cannot open the log file %s: %s; logging on to %s\n", next.c_str(), error.c_str(),
                         currentName.c_str());
        }
    }
    spdlog::memory_buf_t formatted;
    formatter_->format(message, formatted);
    if (std::fwrite(formatted.data(), 1, formatted.size(), file) != formatted.size())
        throw spdlog::spdlog_ex("Failed writing to file " + currentName, errno);
}

void DailyLogFileSink::flush_()
{
    std::fflush(file);
}

std::FILE* DailyLogFileSink::openFile(const std::string& name, std::string& error)
{
    const int descriptor = common::OwnerOnlyFiles::open(QFile::decodeName(name.c_str()), O_WRONLY | O_APPEND);
    std::FILE* opened = descriptor >= 0 ? ::fdopen(descriptor, "a") : nullptr;
    if (opened)
        return opened;
    // Kept before close, which may change errno.
    const int reason = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    error = reason == ELOOP ? std::string("it is a symbolic link") : std::string(std::strerror(reason));
    return nullptr;
}

log_clock::time_point DailyLogFileSink::nextRotation(log_clock::time_point after) const
{
    std::tm date = spdlog::details::os::localtime(log_clock::to_time_t(after));
    date.tm_hour = rotationHour;
    date.tm_min = rotationMinute;
    date.tm_sec = 0;
    const log_clock::time_point today = log_clock::from_time_t(std::mktime(&date));
    // With a rotation at 03:00, a record at 02:59 gives 03:00 the same day and one at exactly
    // 03:00 gives the next day. The comparison must be strict: a rotation equal to the record's
    // time would make the following record rotate again.
    return today > after ? today : today + std::chrono::hours(24);
}

} // namespace sarvik::client
