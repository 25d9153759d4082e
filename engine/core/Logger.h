#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// The engine log. Lines go to standard error (and to any installed sink); tests capture them with LogCapture.
class Logger {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Installs a sink that receives every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // When false, nothing is printed to standard error (sinks still receive lines).
    static void SetEchoToStderr(bool echo);
    static bool EchoToStderr();

    // Text from outside (a server, a file, a link) made safe to put in a log line: control characters are written
    // as escapes (\n, \r, \t, \xNN), so such text cannot start a line of its own.
    static std::string Printable(std::string_view text);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every log line written while it lives. Lines still go to standard error unless silenced.
class LogCapture {
public:
    explicit LogCapture(bool silence = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // True when a line of that level contains the text (any level when level is omitted).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    // Lines of one level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    std::vector<std::string> AllTexts() const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sinkId_ = 0;
    bool previousEcho_ = true;
};

}  // namespace engine
