#pragma once

#include <spdlog/sinks/base_sink.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace sarvik::client {

// A log file begun anew every day at a fixed local time, each named after its
// opening time. Every file is opened without following a symbolic link at its
// name and, when made here, is readable by its owner only: a link planted at
// a predictable log name must not redirect the log, nor create the file it
// points to.
class DailyLogFileSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    // Opens the first file; throws spdlog::spdlog_ex, naming the file and the
    // reason, when it cannot.
    DailyLogFileSink(std::string baseName, int rotationHour, int rotationMinute);
    ~DailyLogFileSink() override;
    DailyLogFileSink(const DailyLogFileSink&) = delete;
    DailyLogFileSink& operator=(const DailyLogFileSink&) = delete;

    // The base name, "_", the date and time, then the base name's extension:
    // run.log opened on 2 March 2026 at 14:05 is run_2026-03-02_14-05.log.
    static std::string fileName(const std::string& baseName, spdlog::log_clock::time_point opened);

protected:
    // The first record at or after the rotation time opens the next file; when
    // that file cannot be opened the record and those after it go on to the
    // current one, and standard error says why.
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override;

private:
    // Null with the reason in error when the file cannot be opened.
    static std::FILE* openFile(const std::string& name, std::string& error);
    spdlog::log_clock::time_point nextRotation(spdlog::log_clock::time_point after) const;

    std::string baseName;
    int rotationHour;
    int rotationMinute;
    std::string currentName;
    std::FILE* file = nullptr;
    spdlog::log_clock::time_point rotation;
};

} // namespace sarvik::client
