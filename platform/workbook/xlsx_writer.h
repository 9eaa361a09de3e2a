#pragma once
// Writing .xlsx workbooks: sheets of texts and numbers with fonts, alignment,
// wrap, borders, number formats, column widths, row heights and merged cells.
// Cells are gathered in memory and the file is written by save(), through
// libxlsxwriter, into the temporary file of a whole save (os::WholeFile)
// that replaces the target only when complete: a failed save leaves an
// earlier workbook of that name as it was.
//
// Rows and columns count from 0 (row 0, column 0 is A1), as in the readers.

#include <QDateTime>
#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "workbook.h"

namespace vel::workbook {

enum class HAlign { General, Left, Center, Right };
enum class VAlign { Bottom, Center, Top };
enum class Border { None, Thin, Medium, Thick };

struct CellFormat {
    QString fontName;     // empty: the workbook's default font
    double fontSize = 0;  // points; 0: the default size
    bool bold = false;
    bool italic = false;
    bool underline = false;  // a single line under the text
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    Border left = Border::None, top = Border::None, right = Border::None, bottom = Border::None;
    QString numberFormat;  // Excel's codes: "0.00", "dd.mm.yyyy"; empty: general

    CellFormat& withFont(const QString& name, double size)
    {
        fontName = name;
        fontSize = size;
        return *this;
    }
    CellFormat& withBold(bool b = true)
    {
        bold = b;
        return *this;
    }
    CellFormat& withUnderline(bool u = true)
    {
        underline = u;
        return *this;
    }
    CellFormat& withAlign(HAlign h, VAlign v = VAlign::Bottom)
    {
        hAlign = h;
        vAlign = v;
        return *this;
    }
    CellFormat& withWrap(bool w = true)
    {
        wrap = w;
        return *this;
    }
    CellFormat& withBorders(Border b)
    {
        left = top = right = bottom = b;
        return *this;
    }
    CellFormat& withNumberFormat(const QString& f)
    {
        numberFormat = f;
        return *this;
    }
    bool operator==(const CellFormat&) const = default;
};

class WorkbookWriter;

class SheetWriter {
public:
    const QString& name() const { return name_; }

    // A longer text than a cell holds (32767 bytes of UTF-8) is cut to it.
    void setText(int row, int column, const QString& text, const CellFormat& format = {});
    // A number that is not finite is written as the text "#NUM!".
    void setNumber(int row, int column, double value, const CellFormat& format = {});
    void setBoolean(int row, int column, bool value, const CellFormat& format = {});
    // A date (and time) as Excel keeps it, a serial day; shown through the
    // format's number format, "dd.mm.yyyy" when it has none.
    void setDate(int row, int column, const QDateTime& value, const CellFormat& format = {});
    // An empty cell that carries a format, for borders around nothing.
    void setBlank(int row, int column, const CellFormat& format);
    // Merges a block and writes the text into it; every cell of the block
    // takes the format. Overlapping merges are refused.
    void merge(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& text, const CellFormat& format = {});

    // In the width of the default font's characters, as Excel counts it.
    void setColumnWidth(int column, double characters);
    void setColumnWidthPixels(int column, int pixels);
    void setRowHeight(int row, double points);
    // Keeps the first rows in view while scrolling.
    void freezeRows(int rows);

private:
    friend class WorkbookWriter;
    enum class Kind { Text, Number, Boolean, Blank };
    struct Value {
        Kind kind;
        QString text;
        double number = 0;
        int format = -1;
    };
    struct Merge {
        int r1, c1, r2, c2;
        QString text;
        int format;
    };
    struct Width {
        double value;
        bool pixels;
    };

    SheetWriter(WorkbookWriter* owner, QString name) : owner_(owner), name_(std::move(name)) {}
    void put(int row, int column, Value v);
    static void checkCell(int row, int column);

    WorkbookWriter* owner_;
    QString name_;
    std::map<std::pair<int, int>, Value> cells_;
    std::vector<Merge> merges_;
    std::map<int, Width> widths_;
    std::map<int, double> heights_;
    int frozenRows_ = 0;
};

class WorkbookWriter {
public:
    WorkbookWriter() = default;
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // Sheet names: 1 to 31 characters, none of []:*?/\, unique without
    // regard to case; WorkbookError otherwise.
    SheetWriter& addSheet(const QString& name);
    int sheetCount() const { return int(sheets_.size()); }
    SheetWriter& sheet(int index) { return *sheets_.at(size_t(index)); }

    // Writes the workbook whole and owner-only (os::WholeFile), replacing a
    // file of the name; WorkbookError with a Romanian message when the file
    // cannot be written (for example, a folder that does not exist).
    void save(const QString& path) const;
    // The same, never replacing a file: under the name when it is free, else
    // "name (2).xlsx", ... Returns the path written.
    QString saveAsNew(const QString& path) const;

private:
    static QString checkedTarget(const QString& path, bool replacing = true);
    void writeTo(const QString& temp, const QString& shown) const;
    friend class SheetWriter;
    int formatIndex(const CellFormat& f);

    std::vector<std::unique_ptr<SheetWriter>> sheets_;
    QList<CellFormat> formats_;
};

// The serial day Excel keeps for a date and time (1900 date system).
double excelSerial(const QDateTime& dt);

}  // namespace vel::workbook
