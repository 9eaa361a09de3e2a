#pragma once
// Workbooks read into memory: sheets of cells, each cell with the text the
// sheet shows and, for numbers and dates, its value. Both formats the imports
// meet read into this one model: Excel 97-2003 (.xls) and Office Open XML
// (.xlsx); the format is told from the content, not from the extension.
//
// Rows and columns count from 0: row 0 is the sheet's first row, column 0 is
// column A, 25 is Z, 26 is AA. Cell access always takes (row, column).
//
// A file that is no workbook, is damaged, or holds more than the limits below
// gives a WorkbookError with a Romanian message, and nothing is read.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/data/errors.h"

namespace vel::workbook {

class WorkbookError : public data::DataError {
public:
    using data::DataError::DataError;
};

enum class CellType {
    Empty,
    Text,
    Number,
    Boolean,  // text "ADEVĂRAT" or "FALS", number 1 or 0
    Date,     // text dd.mm.yyyy (with hh:mm:ss when the format shows a time), number the serial day
    Error,    // text such as "#N/A"
};

struct Cell {
    CellType type = CellType::Empty;
    QString text;
    double number = 0;

    bool isEmpty() const { return type == CellType::Empty; }
    bool operator==(const Cell& o) const { return type == o.type && text == o.text && number == o.number; }
};

// The cells that hold something, from the first to the last row and column
// used; empty when the sheet holds no cell.
struct CellRange {
    int firstRow = 0, firstColumn = 0, lastRow = -1, lastColumn = -1;
    bool isEmpty() const { return lastRow < firstRow; }
};

class Sheet {
public:
    // Bounds of the formats: .xlsx is the larger.
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;

    explicit Sheet(QString name = {}) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    void setName(const QString& n) { name_ = n; }

    // An empty cell outside the sheet or where nothing is stored.
    const Cell& cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }
    // By reference such as "M5" (row 4, column 12); empty for a bad reference.
    QString text(const QString& reference) const;
    // A number, a date's serial day, a boolean, or a text that reads as a
    // number with a decimal comma or point; 0 and *ok false otherwise.
    double number(int row, int column, bool* ok = nullptr) const;

    CellRange usedRange() const { return range_; }
    // One past the last used row and column: loops "while row < rowCount()".
    int rowCount() const { return range_.lastRow + 1; }
    int columnCount() const { return range_.lastColumn + 1; }
    int cellCount() const
    {
        normalize();
        return int(cells_.size());
    }

    // Readers fill sheets through this; an empty cell removes what was there.
    void setCell(int row, int column, Cell c);
    // Room for this many cells, for a reader that knows how many come.
    void reserve(int cells) { cells_.reserve(cells); }

private:
    friend class Workbook;
    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 16) | quint32(column); }
    void recomputeRange();
    // Cells written out of order are sorted, and of two written to one place
    // the later kept, before the next look-up.
    void normalize() const;

    struct Entry {
        quint64 key = 0;
        Cell cell;
    };
    QString name_;
    // By row, then column: readers write in that order, so a cell is appended
    // and found by a binary search, with no table of its own per cell.
    mutable std::vector<Entry> cells_;
    mutable bool sorted_ = true;
    CellRange range_;
};

class Workbook {
public:
    enum class Format { Xls, Xlsx };

    // Limits that keep a hostile file from exhausting the machine; real
    // exports of the national register stay far below them.
    static constexpr qint64 kMaxFileBytes = 256ll << 20;
    static constexpr int kMaxCells = 4'000'000;

    // Reads a file, .xls or .xlsx by its content.
    static Workbook load(const QString& path);
    // The same from bytes in memory; `displayName` names the file in messages.
    static Workbook fromBytes(const QByteArray& bytes, const QString& displayName);

    Format format() const { return format_; }
    int sheetCount() const { return int(sheets_.size()); }
    const Sheet& sheet(int index) const&;  // throws WorkbookError for an index out of range
    // Of a workbook about to go, the sheet itself: Workbook::load(p).sheet(0)
    // is safe to keep.
    Sheet sheet(int index) &&;
    // Matched without regard to case; nullptr when there is none.
    const Sheet* sheetByName(const QString& name) const&;
    const Sheet* sheetByName(const QString& name) const&& = delete;
    QStringList sheetNames() const;

    // For readers.
    Workbook(Format f, std::vector<Sheet> sheets) : format_(f), sheets_(std::move(sheets))
    {
        for (const Sheet& s : sheets_) s.normalize();
    }

private:
    Format format_ = Format::Xlsx;
    std::vector<Sheet> sheets_;
};

// "A" -> 0, "Z" -> 25, "AA" -> 26, "BF" -> 57; -1 for anything else.
int columnIndex(const QString& letters);
// 0 -> "A", 57 -> "BF".
QString columnName(int index);
// "M5" -> row 4, column 12; false for a bad or out-of-range reference.
bool parseCellReference(const QString& reference, int* row, int* column);

// How a number shows in a cell of general format, with the decimal comma:
// whole numbers up to 15 digits in full (a CNP read as a number gives its 13
// digits), others with up to 15 significant digits.
QString generalNumberText(double v);

}  // namespace vel::workbook
