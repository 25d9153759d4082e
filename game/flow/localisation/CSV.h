#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's reader of comma-separated tables (the string table is its main user). A quoted field may hold field
// delimiters and line breaks; a doubled text delimiter is one literal delimiter, inside quotes or out. The first
// record is the header and sets the column count; a later record with another count is skipped with a warning.
//
// Misuse throws: equal delimiters (std::invalid_argument "Delimiters may not be the same."), a missing reader or
// an empty text (std::runtime_error "Row is invalid"), and the constructor's checks ("header", "rows",
// "Row is null", "Row length is invalid.").
class CSV {
public:
    static constexpr char DEFAULT_TEXT_DELIMITER = '"';
    static constexpr char DEFAULT_FIELD_DELIMITER = ',';

    // One record: a value wrapping its cells.
    class Row {
    public:
        Row() = default;
        explicit Row(std::vector<std::string> cells) : cells(std::move(cells)) {}

        int Count() const { return static_cast<int>(cells.size()); }
        const std::string& operator[](int index) const { return cells.at(static_cast<size_t>(index)); }
        std::vector<std::string>::const_iterator begin() const { return cells.begin(); }
        std::vector<std::string>::const_iterator end() const { return cells.end(); }
        const std::vector<std::string>& Cells() const { return cells; }
        // Every cell in '"', joined by ','; quotes inside a cell are not doubled (a display form, not CSV).
        std::string ToString() const;

    private:
        std::vector<std::string> cells;
    };

    // Copies the header and the rows; every row must be there and have the header's length.
    CSV(const std::optional<Row>& header, const std::optional<std::vector<std::optional<Row>>>& rows);

    static CSV Read(std::string_view source);
    static CSV Read(std::string_view source, char textDelimiter);
    static CSV Read(std::string_view source, char textDelimiter, char fieldDelimiter);
    // The header line first, then the rows until the input is exhausted; null reads as no header.
    static CSV Read(std::istream* reader, char textDelimiter, char fieldDelimiter);

    const Row& Header() const { return header; }
    // The data rows, in order.
    std::vector<Row>::const_iterator begin() const { return rows.begin(); }
    std::vector<Row>::const_iterator end() const { return rows.end(); }
    size_t RowCount() const { return rows.size(); }

private:
    // One record from the reader; none when the input was already exhausted.
    static std::optional<Row> ReadRecord(std::istream& reader, char textDelimiter, char fieldDelimiter);

    Row header;
    std::vector<Row> rows;
};
