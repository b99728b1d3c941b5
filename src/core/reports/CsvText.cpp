/*
 * Writes CSV text and reads it back one row at a time. AppendCsvRow joins fields with commas
 * through AppendCsvField, which quotes only when it must. CsvRowReader walks a view of the
 * caller's text with a quoted flag, so that text must outlive the reader. It keeps a running line
 * count and the line each row starts on; ReadCsvRows simply drains it.
 */
#include "core/reports/CsvText.h"

#include <cstdio>

#include "core/model/LocalTime.h"

// Only commas trigger quoting, whatever separator a reader later uses; the field say "hi" is
// written as "say ""hi""".
void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

void AppendCsvRow(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) {
            out += ',';
        }
        first = false;
        AppendCsvField(out, field);
    }
    out += "\r\n";
}

CsvRowReader::CsvRowReader(std::string_view text, char separator)
    : m_text(text), m_separator(separator) {}

bool CsvRowReader::Next(std::vector<std::string>& row) {
    row.clear();
    std::string field;
    bool quoted = false;
    bool rowHasText = false;
    m_rowLine = m_line;
    while (m_at < m_text.size()) {
        const char c = m_text[m_at++];
        // Line feeds are counted before the quote check, so a line end inside a quoted field still
        // advances the line count, while m_rowLine keeps the line where the row began.
        if (c == '\n') {
            ++m_line;
        }
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (m_at < m_text.size() && m_text[m_at] == '"') {
                field += '"';
                ++m_at;
            } else {
                quoted = false;
            }
            continue;
        }
        // A quote opens quoting even in the middle of a field, and the quote itself is dropped:
        // ab"c,d" reads as the single field abc,d.
        if (c == '"') {
            quoted = true;
            rowHasText = true;
        } else if (c == m_separator) {
            row.push_back(std::move(field));
            field.clear();
            rowHasText = true;
        } else if (c == '\n') {
            if (rowHasText) {
                row.push_back(std::move(field));
                return true;
            }
            m_rowLine = m_line;  // an empty line is no row
        } else if (c != '\r' || (m_at < m_text.size() && m_text[m_at] != '\n')) {
            // A CR is part of the line end before an LF, and at the very end of the text,
            // where it is all that came of one; elsewhere it is text.
            field += c;
            rowHasText = true;
        }
    }
    // At the end of the text, a row without a line end is still returned, and an unclosed quote
    // keeps everything after it in the last field.
    if (!rowHasText) {
        return false;
    }
    row.push_back(std::move(field));
    return true;
}

std::vector<std::vector<std::string>> ReadCsvRows(std::string_view text, char separator) {
    std::vector<std::vector<std::string>> rows;
    CsvRowReader reader(text, separator);
    std::vector<std::string> row;
    while (reader.Next(row)) {
        rows.push_back(std::move(row));
    }
    return rows;
}

// Builds the text field by field with the year padded to four digits and the month and day to two,
// so the result never follows the locale's order.
std::string IsoDate(std::int64_t time) {
    const LocalDate date = ToLocalDate(time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}
