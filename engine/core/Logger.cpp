/*
 * Each line, whatever its level, goes through Write, which prints it to standard error when echo
 * is on and then hands it to the installed sinks. The sinks, the echo flag and the next id sit in
 * one process-wide state behind a mutex. LogCapture is a client of the same interface: it adds a
 * sink that copies lines into its own list and, on request, turns echo off, then undoes both when
 * destroyed.
 */
#include "engine/core/Logger.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Logger::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
};

// Built on first use, so a line logged from another file's static initializer finds it ready.
LogState& Logs() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "Warning: ";
        case LogLevel::Error: return "Error: ";
    }
    return "";
}

}  // namespace

void Logger::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Logger::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Logger::Error(std::string_view message) { Write(LogLevel::Error, message); }

std::string Logger::Printable(std::string_view text) {
    static const char* HEX = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so bytes from 0x80 up pass the first test and UTF-8 text comes through unchanged.
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7f) {
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            // Two hex digits, high half first: byte 0x1b gives 1 and b, so \x1b.
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0x0f];
        }
    }
    return out;
}

void Logger::Write(LogLevel level, std::string_view message) {
    auto& state = Logs();
    std::vector<Sink> sinks;
    bool echo;
    {
        // Sinks are copied under the lock and called after it is released: the mutex is not
        // recursive, so a sink that logs, or adds or removes sinks, would otherwise deadlock.
        std::lock_guard lock(state.mutex);
        echo = state.echo;
        sinks.reserve(state.sinks.size());
        for (auto& [id, sink] : state.sinks) sinks.push_back(sink);
    }
    if (echo) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    for (auto& sink : sinks) sink(level, message);
}

int Logger::AddSink(Sink sink) {
    auto& state = Logs();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Logger::RemoveSink(int id) {
    auto& state = Logs();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Logger::SetEchoToStderr(bool echo) {
    auto& state = Logs();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

bool Logger::EchoToStderr() {
    auto& state = Logs();
    std::lock_guard lock(state.mutex);
    return state.echo;
}

LogCapture::LogCapture(bool silence) : previousEcho_(Logger::EchoToStderr()) {
    if (silence) Logger::SetEchoToStderr(false);
    sinkId_ = Logger::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Logger::RemoveSink(sinkId_);
    // Puts back the echo setting found at construction, so nested captures must end in reverse
    // order.
    Logger::SetEchoToStderr(previousEcho_);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& line : lines_)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& line : lines_)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& line : lines_)
        if (line.level == level) out.push_back(line.text);
    return out;
}

std::vector<std::string> LogCapture::AllTexts() const {
    std::vector<std::string> out;
    for (auto& line : lines_) out.push_back(line.text);
    return out;
}

}  // namespace engine
