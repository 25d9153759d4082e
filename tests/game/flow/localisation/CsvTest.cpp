/*
 * Feeds short texts to the CSV reader and compares the header and data rows it returns. The first
 * record becomes the header and fixes the cell count: a later record of another length is dropped
 * with a warning, whereas unusable input or arguments throw. The cases pin quoting, line breaks,
 * custom delimiters, the numbering in warnings and the exact exception texts.
 */
#include "game/flow/localisation/CSV.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Logger.h"

namespace {

using Cells = std::vector<std::string>;

// Copies the rows into plain vectors so that one comparison covers both their number and their
// contents.
std::vector<Cells> DataRows(const CSV& csv) {
    std::vector<Cells> rows;
    for (const CSV::Row& row : csv) rows.push_back(row.Cells());
    return rows;
}

TEST(CsvTest, ReadsQuotesDelimitersAndLineBreaks) {
    struct Case {
        const char* name;
        std::string input;
        Cells header;
        std::vector<Cells> rows;
    };
    // In the first case the doubled quote yields d"e and the trailing comma adds an empty fourth
    // cell. A lone CR ends no record and stays in its cell. In the last case the open quote
    // swallows the rest as a single cell, which does not match the two header cells, so no row
    // remains.
    const Case cases[] = {
        {"quoted delimiters, doubled quotes and an empty last field",
         "h1,h2,h3,h4\na,\"b,c\",\"d\"\"e\",",
         {"h1", "h2", "h3", "h4"},
         {{"a", "b,c", "d\"e", ""}}},
        {"a quoted line break continues the record",
         "h1,h2\n\"x\ny\",z\nlast,row",
         {"h1", "h2"},
         {{"x\ny", "z"}, {"last", "row"}}},
        {"LF, CRLF and a lone CR", "h1,h2\r\na,b\nc\rd,e\r\n", {"h1", "h2"}, {{"a", "b"}, {"c\rd", "e"}}},
        {"a quoted CRLF is kept", "h\n\"a\r\nb\"", {"h"}, {{"a\r\nb"}}},
        {"a quote inside an unquoted field is a character", "h\nab\"c", {"h"}, {{"ab\"c"}}},
        {"characters after a closing quote stay in the field", "h\n\"ab\"c", {"h"}, {{"abc"}}},
        {"a doubled quote outside quotes is one quote", "h\na\"\"b", {"h"}, {{"a\"b"}}},
        {"an empty line is a record of one empty field", "h\n\nx", {"h"}, {{""}, {"x"}}},
        {"a header alone", "only,header\n", {"only", "header"}, {}},
        {"an unclosed quote runs to the end of input", "h1,h2\n\"open,x\ny", {"h1", "h2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        const CSV csv = CSV::Read(c.input);
        EXPECT_EQ(c.header, csv.Header().Cells());
        EXPECT_EQ(c.rows, DataRows(csv));
    }
}

TEST(CsvTest, OtherDelimiters) {
    // The text delimiter is passed before the field delimiter. Doubling works with the chosen
    // character as well, so 'it''s' gives it's.
    const CSV csv = CSV::Read("a;b\n'x;y';'it''s'", '\'', ';');
    EXPECT_EQ((std::vector<Cells>{{"x;y", "it's"}}), DataRows(csv));
    // Only the text delimiter given: the field delimiter stays ','.
    EXPECT_EQ((std::vector<Cells>{{"1,2", "3"}}), DataRows(CSV::Read("a,b\n|1,2|,3", '|')));
}

TEST(CsvTest, RowsOfAnotherLengthAreSkippedWithTheirRecordIndex) {
    engine::LogCapture log;
    // The reported number counts data records from 0 without the header: "a,b" is 0, "short" is 3
    // and the record with three cells is 4. Reading carries on after a skipped record, so "i,j" is
    // still returned.
    const CSV csv = CSV::Read("h1,h2\na,b\nc,d\ne,f\nshort\ng,h,too-long\ni,j");
    EXPECT_EQ((std::vector<Cells>{{"a", "b"}, {"c", "d"}, {"e", "f"}, {"i", "j"}}), DataRows(csv));
    EXPECT_EQ((std::vector<std::string>{"Could not parse line 3", "Could not parse line 4"}),
              log.Texts(engine::LogLevel::Warning));
}

TEST(CsvTest, MisuseThrowsItsText) {
    // Turns the outcome of a call into text. The fallback makes a missing exception show up as a
    // readable mismatch.
    const auto message = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no exception";
    };
    EXPECT_EQ("Delimiters may not be the same.", message([] { CSV::Read("a", ',', ','); }));
    EXPECT_EQ("Row is invalid", message([] { CSV::Read(""); }));
    EXPECT_EQ("Row is invalid", message([] { CSV::Read(nullptr, '"', ','); }));
    const CSV::Row header(Cells{"a", "b"});
    // The constructor takes optional values, so a missing header, a missing list and a missing row
    // can each be passed and told apart by their text.
    EXPECT_EQ("header", message([] { CSV(std::nullopt, std::vector<std::optional<CSV::Row>>{}); }));
    EXPECT_EQ("rows", message([&] { CSV(header, std::nullopt); }));
    EXPECT_EQ("Row is null", message([&] { CSV(header, std::vector<std::optional<CSV::Row>>{std::nullopt}); }));
    EXPECT_EQ("Row length is invalid.",
              message([&] { CSV(header, std::vector<std::optional<CSV::Row>>{CSV::Row(Cells{"x"})}); }));
}

TEST(CsvTest, RowText) {
    const CSV::Row row(Cells{"a", "b \"c\"", ""});
    // Each cell is wrapped in quotes, but quotes inside a cell are printed as they are and not
    // doubled.
    EXPECT_EQ("\"a\",\"b \"c\"\",\"\"", row.ToString());
    EXPECT_EQ(3, row.Count());
    EXPECT_EQ("a", row[0]);
}

}  // namespace
