#include "launcher/Scripts/Downloadable/LocalizationSheetReader.h"

namespace Corvane::Launcher {
namespace {

// Splits at "\r\n", "\n" and "\r"; a text that ends with a break has no empty line after it.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool Skipped(std::string_view line) { return line.empty() || line.front() == '#'; }

}  // namespace

char LocalizationSheetReader::SeparatorOf(std::string_view headerLine) {
    for (char c : headerLine)
        if (c == '\t' || c == ';') return c;
    return ',';
}

bool LocalizationSheetReader::Read(std::string_view text, std::vector<std::vector<std::string>>& records,
                                   std::string& error) {
    records.clear();
    // A byte-order mark is no part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::vector<std::string_view> lines = Lines(text);
    size_t i = 0;
    while (i < lines.size() && Skipped(lines[i])) ++i;
    if (i == lines.size()) {
        error = "the sheet has no header line";
        return false;
    }
    const char separator = SeparatorOf(lines[i++]);

    std::vector<std::string> record;
    std::string field;
    bool quoted = false;        // inside a quoted field
    bool fieldStarted = false;  // the current field has a character (or opened a quote)
    size_t quoteLine = 0;
    for (; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (quoted) {
            field += "\r\n";
        } else if (Skipped(line)) {
            continue;
        }
        for (size_t c = 0; c < line.size(); ++c) {
            const char ch = line[c];
            if (quoted) {
                if (ch != '"') {
                    field += ch;
                } else if (c + 1 < line.size() && line[c + 1] == '"') {
                    field += '"';
                    ++c;
                } else {
                    quoted = false;
                }
            } else if (ch == separator) {
                record.push_back(std::move(field));
                field.clear();
                fieldStarted = false;
            } else if (ch == '"' && !fieldStarted) {
                quoted = true;
                fieldStarted = true;
                quoteLine = i + 1;
            } else {
                // Text after a closing quote, and quotes inside an unquoted field, are kept as they stand.
                field += ch;
                fieldStarted = true;
            }
        }
        if (!quoted) {
            record.push_back(std::move(field));
            field.clear();
            fieldStarted = false;
            records.push_back(std::move(record));
            record.clear();
        }
    }
    if (quoted) {
        error = "the quoted field opened on line " + std::to_string(quoteLine) + " is never closed";
        records.clear();
        return false;
    }
    return true;
}

}  // namespace Corvane::Launcher
