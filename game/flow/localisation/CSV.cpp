/*
 * Parses delimited text into a header and rows of equal length. The Read overloads fill in default
 * delimiters and wrap text in a stream, then the stream version calls ReadRecord once for the
 * header and repeatedly for the rows. Records of the wrong length are dropped there, before the
 * constructor, which throws on such a row, sees them.
 */
#include "game/flow/localisation/CSV.h"

#include <sstream>
#include <stdexcept>

#include "engine/core/Logger.h"

std::string CSV::Row::ToString() const {
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        out += cells[i];
        out += '"';
    }
    return out;
}

CSV::CSV(const std::optional<Row>& header, const std::optional<std::vector<std::optional<Row>>>& rows) {
    if (!header) throw std::invalid_argument("header");
    if (!rows) throw std::invalid_argument("rows");
    this->header = *header;
    this->rows.reserve(rows->size());
    for (const std::optional<Row>& row : *rows) {
        if (!row) throw std::invalid_argument("Row is null");
        if (row->Count() != header->Count()) throw std::invalid_argument("Row length is invalid.");
        this->rows.push_back(*row);
    }
}

CSV CSV::Read(std::string_view source) { return Read(source, DEFAULT_TEXT_DELIMITER, DEFAULT_FIELD_DELIMITER); }

CSV CSV::Read(std::string_view source, char textDelimiter) {
    return Read(source, textDelimiter, DEFAULT_FIELD_DELIMITER);
}

CSV CSV::Read(std::string_view source, char textDelimiter, char fieldDelimiter) {
    std::istringstream reader{std::string(source)};
    return Read(&reader, textDelimiter, fieldDelimiter);
}

CSV CSV::Read(std::istream* reader, char textDelimiter, char fieldDelimiter) {
    // With equal delimiters ReadRecord would never reach its field split, since the text delimiter
    // is tested first.
    if (textDelimiter == fieldDelimiter) throw std::invalid_argument("Delimiters may not be the same.");
    std::optional<Row> header;
    if (reader) header = ReadRecord(*reader, textDelimiter, fieldDelimiter);
    if (!header) throw std::runtime_error("Row is invalid");
    std::vector<std::optional<Row>> rows;
    // Counts records after the header from 0, skipped ones included. It is not a text line number:
    // a quoted field with line breaks is still one record.
    int index = 0;
    while (std::optional<Row> row = ReadRecord(*reader, textDelimiter, fieldDelimiter)) {
        // A blank line reads as one empty cell, so it is skipped unless the header also has a
        // single column.
        if (row->Count() == header->Count()) rows.push_back(std::move(row));
        else engine::Logger::Warning("Could not parse line " + std::to_string(index));
        ++index;
    }
    return CSV(header, rows);
}

// Reads one character at a time with one character of lookahead. For "a,b",c the opening quote
// sets quoted, the comma inside is kept as text, the closing quote clears it, and the next comma
// splits, giving a,b and c.
std::optional<CSV::Row> CSV::ReadRecord(std::istream& reader, char q, char f) {
    using Traits = std::istream::traits_type;
    // A line break at the very end of the input therefore adds no empty record.
    if (reader.peek() == Traits::eof()) return std::nullopt;
    std::vector<std::string> cells;
    std::string field;
    bool quoted = false;
    bool atFieldStart = true;
    for (int next = reader.get(); next != Traits::eof(); next = reader.get()) {
        const char c = Traits::to_char_type(next);
        const bool fieldStart = atFieldStart;
        atFieldStart = false;
        if (c == q) {
            // The field start is tested before doubling, so "" is an empty quoted field, while
            // """" opens, takes the middle pair as one quote and closes.
            if (fieldStart) {
                quoted = true;
            } else if (reader.peek() == Traits::to_int_type(q)) {
                reader.get();
                field += q;
            } else if (quoted) {
                quoted = false;
            } else {
                // A single delimiter inside an unquoted field is ordinary text: 5"x stays 5"x.
                field += c;
            }
        } else if (quoted) {
            field += c;
        } else if (c == f) {
            cells.push_back(std::move(field));
            // A moved-from string has an unspecified value, so it is cleared before the next field
            // is collected.
            field.clear();
            atFieldStart = true;
        } else if (c == '\n') {
            cells.push_back(std::move(field));
            return Row(std::move(cells));
        } else if (c == '\r' && reader.peek() == '\n') {
            reader.get();
            cells.push_back(std::move(field));
            return Row(std::move(cells));
        } else {
            field += c;
        }
    }
    // The end of input ends the last field, an empty one right after a field delimiter included.
    cells.push_back(std::move(field));
    return Row(std::move(cells));
}
