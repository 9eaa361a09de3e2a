/*
 * Collects the sheets of a workbook in memory and writes them out in one go with libxlsxwriter.
 * The SheetWriter setters check the address and store the value under its row and column, with the
 * format as an index into a list shared by the whole workbook. Nothing reaches the library before
 * save or saveAsNew, so widths, merges and cells may be set in whatever order suits the caller.
 * Both check the target, let writeTo fill a temporary file, and commit it once that has succeeded.
 */
#include "xlsx_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <xlsxwriter.h>

#include "platform/data/lazy_library.h"
#include "platform/os/whole_file.h"

namespace vel::workbook {

namespace {

// libxlsxwriter (and the crypto library it brings) is opened at the first
// export, not at every start (see lazy_library.h).
#define VEL_LXW(f) VEL_LAZY_FUNCTION("libxlsxwriter.so.4", "xlsxwriter", f)
struct LibXlsxWriter {
    VEL_LXW(format_set_align)
    VEL_LXW(format_set_bold)
    VEL_LXW(format_set_bottom)
    VEL_LXW(format_set_font_name)
    VEL_LXW(format_set_font_size)
    VEL_LXW(format_set_italic)
    VEL_LXW(format_set_left)
    VEL_LXW(format_set_num_format)
    VEL_LXW(format_set_right)
    VEL_LXW(format_set_text_wrap)
    VEL_LXW(format_set_top)
    VEL_LXW(format_set_underline)
    VEL_LXW(workbook_add_format)
    VEL_LXW(workbook_add_worksheet)
    VEL_LXW(workbook_close)
    VEL_LXW(workbook_new_opt)
    VEL_LXW(worksheet_freeze_panes)
    VEL_LXW(worksheet_merge_range)
    VEL_LXW(worksheet_set_column)
    VEL_LXW(worksheet_set_column_pixels)
    VEL_LXW(worksheet_set_row)
    VEL_LXW(worksheet_write_blank)
    VEL_LXW(worksheet_write_boolean)
    VEL_LXW(worksheet_write_number)
    VEL_LXW(worksheet_write_string)
};
#undef VEL_LXW

// The code below reaches the library through this table, so a function it does not yet use needs
// its line in the struct first.
const LibXlsxWriter& xlsxwriter() { return data::lazyTable<LibXlsxWriter>(); }


// Excel allows 32767 characters in a cell. The limit here counts UTF-8 bytes, which keeps within
// that because a character takes at least one byte; a text of two-byte letters is cut after 16383
// of them.
constexpr int kMaxTextBytes = 32767;

// OOXML reads "_xHHHH_" as an escaped character; a text that holds such a
// sequence literally has its underscore escaped, as Excel does, or it would
// come back as another character. libxlsxwriter does not do it.
QString escapeLiteralEscapes(const QString& s)
{
    if (!s.contains(QLatin1String("_x"))) return s;
    static const QRegularExpression re(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    QString out = s;
    return out.replace(re, QStringLiteral("_x005F_\\1"));
}

QByteArray cellText(const QString& s)
{
    // Escaped before it is measured, since each escape makes the text six bytes longer.
    QByteArray u = escapeLiteralEscapes(s).toUtf8();
    if (u.size() <= kMaxTextBytes) return u;
    // u[cut] is the first byte to be dropped. While it is a continuation byte (10xxxxxx), the cut
    // would split a character, so it moves back to that character's first byte.
    int cut = kMaxTextBytes;
    while (cut > 0 && (uchar(u[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    u.truncate(cut);
    return u;
}

uint8_t borderStyle(Border b)
{
    switch (b) {
    case Border::Thin: return LXW_BORDER_THIN;
    case Border::Medium: return LXW_BORDER_MEDIUM;
    case Border::Thick: return LXW_BORDER_THICK;
    default: return LXW_BORDER_NONE;
    }
}

// Sets just the properties that the caller chose; an empty font name, a size of 0 or a general
// alignment leaves the library's default. The format belongs to the workbook and is freed with it.
lxw_format* makeFormat(lxw_workbook* wb, const CellFormat& f)
{
    lxw_format* x = xlsxwriter().workbook_add_format(wb);
    if (!x) return nullptr;
    if (!f.fontName.isEmpty()) xlsxwriter().format_set_font_name(x, f.fontName.toUtf8().constData());
    if (f.fontSize > 0) xlsxwriter().format_set_font_size(x, f.fontSize);
    if (f.bold) xlsxwriter().format_set_bold(x);
    if (f.italic) xlsxwriter().format_set_italic(x);
    if (f.underline) xlsxwriter().format_set_underline(x, LXW_UNDERLINE_SINGLE);
    switch (f.hAlign) {
    case HAlign::Left: xlsxwriter().format_set_align(x, LXW_ALIGN_LEFT); break;
    case HAlign::Center: xlsxwriter().format_set_align(x, LXW_ALIGN_CENTER); break;
    case HAlign::Right: xlsxwriter().format_set_align(x, LXW_ALIGN_RIGHT); break;
    default: break;
    }
    switch (f.vAlign) {
    case VAlign::Center: xlsxwriter().format_set_align(x, LXW_ALIGN_VERTICAL_CENTER); break;
    case VAlign::Top: xlsxwriter().format_set_align(x, LXW_ALIGN_VERTICAL_TOP); break;
    default: break;
    }
    if (f.wrap) xlsxwriter().format_set_text_wrap(x);
    if (f.left != Border::None) xlsxwriter().format_set_left(x, borderStyle(f.left));
    if (f.top != Border::None) xlsxwriter().format_set_top(x, borderStyle(f.top));
    if (f.right != Border::None) xlsxwriter().format_set_right(x, borderStyle(f.right));
    if (f.bottom != Border::None) xlsxwriter().format_set_bottom(x, borderStyle(f.bottom));
    if (!f.numberFormat.isEmpty()) xlsxwriter().format_set_num_format(x, f.numberFormat.toUtf8().constData());
    return x;
}

// A phrase to follow the colon in writeTo's message. Errors without a wording of their own show
// the library's number.
QString saveErrorText(lxw_error e)
{
    switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE: return QStringLiteral("fişierul nu poate fi creat");
    case LXW_ERROR_CREATING_TMPFILE: return QStringLiteral("nu se poate crea un fişier temporar");
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("memorie insuficientă");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: return QStringLiteral("fişierul nu poate fi scris");
    default: return QStringLiteral("eroare %1 la scriere").arg(int(e));
    }
}

}  // namespace

double excelSerial(const QDateTime& dt)
{
    // Counting from 30 December 1899 gives the right serial from 1 March 1900 on, which is day 61.
    // Earlier days come out one too high, because serial 60 is the 29 February that never was: 1
    // January 1900 is 2 days on and becomes 1, and 28 February is 60 days on and becomes 59.
    const qint64 days = QDate(1899, 12, 30).daysTo(dt.date());
    const double serial = double(days < 61 ? days - 1 : days);  // Excel counts a 29 February 1900
    // The time is the fraction of a day, so 18:00 adds 0.75. Date and time are taken as dt shows
    // them, without converting the time zone.
    return serial + QTime(0, 0).msecsTo(dt.time()) / 86400000.0;
}

// ---------------------------------------------------------------- SheetWriter

void SheetWriter::checkCell(int row, int column)
{
    // Rows and columns are zero-based in this interface; the message adds 1 to match what the user
    // sees in Excel.
    if (row < 0 || column < 0 || row >= Sheet::kMaxRows || column >= Sheet::kMaxColumns)
        throw WorkbookError(QStringLiteral("Celula de pe rândul %1, coloana %2 este în afara foii de calcul.").arg(row + 1).arg(column + 1));
}

void SheetWriter::put(int row, int column, Value v)
{
    checkCell(row, column);
    // A second value for the same cell replaces the first, format included.
    cells_[{row, column}] = std::move(v);
}

void SheetWriter::setText(int row, int column, const QString& text, const CellFormat& format)
{
    put(row, column, {Kind::Text, text, 0, owner_->formatIndex(format)});
}

void SheetWriter::setNumber(int row, int column, double value, const CellFormat& format)
{
    // A worksheet cannot hold NaN or infinity as a number, so the cell shows Excel's error name as
    // plain text and keeps its format.
    if (!std::isfinite(value)) {
        setText(row, column, QStringLiteral("#NUM!"), format);
        return;
    }
    put(row, column, {Kind::Number, QString(), value, owner_->formatIndex(format)});
}

void SheetWriter::setBoolean(int row, int column, bool value, const CellFormat& format)
{
    put(row, column, {Kind::Boolean, QString(), value ? 1.0 : 0.0, owner_->formatIndex(format)});
}

void SheetWriter::setDate(int row, int column, const QDateTime& value, const CellFormat& format)
{
    // Excel's 1900 date system has no dates before 1 January 1900. Such a date, like an invalid
    // one, leaves a blank cell that still has its format.
    if (!value.isValid() || value.date() < QDate(1900, 1, 1)) {
        put(row, column, {Kind::Blank, QString(), 0, owner_->formatIndex(format)});
        return;
    }
    CellFormat f = format;
    // A date is stored as a plain number, and without a date format Excel would show 5 March 2024
    // as 45356. A number format given by the caller is kept.
    if (f.numberFormat.isEmpty())
        f.numberFormat = value.time() == QTime(0, 0) ? QStringLiteral("dd.mm.yyyy") : QStringLiteral("dd.mm.yyyy hh:mm:ss");
    put(row, column, {Kind::Number, QString(), excelSerial(value), owner_->formatIndex(f)});
}

void SheetWriter::setBlank(int row, int column, const CellFormat& format)
{
    put(row, column, {Kind::Blank, QString(), 0, owner_->formatIndex(format)});
}

// Stores the range with its one text and format. Ranges are checked against each other here, at
// the call that causes the clash, rather than when the file is saved.
void SheetWriter::merge(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& text, const CellFormat& format)
{
    checkCell(firstRow, firstColumn);
    checkCell(lastRow, lastColumn);
    if (lastRow < firstRow || lastColumn < firstColumn)
        throw WorkbookError(QStringLiteral("Zona de celule unite este greşită."));
    // The library refuses to merge a single cell, so it becomes an ordinary text cell.
    if (firstRow == lastRow && firstColumn == lastColumn) {
        setText(firstRow, firstColumn, text, format);
        return;
    }
    // Two ranges overlap when they meet in both rows and columns. A1:B2 and B2:C3 share B2 and are
    // refused; A1:B2 and C1:D2 share rows but no column, and pass.
    for (const Merge& m : merges_)
        if (firstRow <= m.r2 && m.r1 <= lastRow && firstColumn <= m.c2 && m.c1 <= lastColumn)
            throw WorkbookError(QStringLiteral("Zonele de celule unite %1%2 şi %3%4 se suprapun.")
                                    .arg(columnName(firstColumn))
                                    .arg(firstRow + 1)
                                    .arg(columnName(m.c1))
                                    .arg(m.r1 + 1));
    merges_.push_back({firstRow, firstColumn, lastRow, lastColumn, text, owner_->formatIndex(format)});
}

void SheetWriter::setColumnWidth(int column, double characters)
{
    checkCell(0, column);
    // The flag tells writeTo which unit the width is in. A column has one width, so a later call
    // in either unit replaces the earlier one. Excel's own limit is 255 characters.
    widths_[column] = {std::clamp(characters, 0.0, 255.0), false};
}

void SheetWriter::setColumnWidthPixels(int column, int pixels)
{
    checkCell(0, column);
    widths_[column] = {double(std::clamp(pixels, 0, 1790)), true};
}

void SheetWriter::setRowHeight(int row, double points)
{
    checkCell(row, 0);
    // Excel's rows go up to 409 points; a height outside the range is brought to the nearest end
    // instead of failing the export.
    heights_[row] = std::clamp(points, 0.0, 409.0);
}

// Zero means no frozen rows. The upper bound leaves at least one row that can scroll.
void SheetWriter::freezeRows(int rows) { frozenRows_ = std::clamp(rows, 0, Sheet::kMaxRows - 1); }

// ---------------------------------------------------------------- WorkbookWriter

int WorkbookWriter::formatIndex(const CellFormat& f)
{
    // The default format is not stored: -1 stands for it, and writeTo passes the library no format
    // at all.
    if (f == CellFormat{}) return -1;
    // Equal formats share one entry, so a thousand bold cells add one format to the file. Entries
    // are added at the end and never moved, which keeps the indexes held by the cells valid.
    const int i = int(formats_.indexOf(f));
    if (i >= 0) return i;
    formats_ << f;
    return int(formats_.size()) - 1;
}

SheetWriter& WorkbookWriter::addSheet(const QString& name)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    // These are Excel's own rules for sheet names. Excel repairs or refuses a file that breaks
    // them, so the name is turned down before any data goes into the sheet.
    bool ok = !name.isEmpty() && name.size() <= 31 && !name.startsWith(QLatin1Char('\'')) && !name.endsWith(QLatin1Char('\''));
    for (QChar c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20) ok = false;
    if (!ok)
        throw WorkbookError(QStringLiteral("„%1” nu poate fi numele unei foi de calcul (cel mult 31 de caractere, fără "
                                           "[ ] : * ? / \\).")
                                .arg(name));
    // Excel ignores case in sheet names, so "Date" and "DATE" cannot stand in the same workbook.
    for (const auto& s : sheets_)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            throw WorkbookError(QStringLiteral("Registrul de lucru are deja o foaie numită „%1”.").arg(name));
    // The sheet is held by pointer so that the reference returned here stays good when later
    // sheets make the vector grow. It also keeps a pointer to this writer, which must therefore
    // outlive it and stay where it is.
    sheets_.push_back(std::unique_ptr<SheetWriter>(new SheetWriter(this, name)));
    return *sheets_.back();
}

void WorkbookWriter::save(const QString& path) const
{
    // The target is checked before the temporary file is made. writeTo throws on failure, so
    // commit is reached only with a finished workbook.
    os::WholeFile f(checkedTarget(path));
    writeTo(f.tempPath(), path);
    f.commit();
}

QString WorkbookWriter::saveAsNew(const QString& path) const
{
    // An entry of that name (a file or a folder) is the user's: the new
    // workbook goes beside it, so only the folder must be there.
    os::WholeFile f(checkedTarget(path, false));
    writeTo(f.tempPath(), path);
    // The name in use may differ from the one asked for, so the caller should go by the result and
    // not by path.
    return f.commitAsNew();
}

// Hands the path back unchanged, so that the check can stand inside the constructor call of
// WholeFile. Only a save that replaces its target objects to a folder of that name.
QString WorkbookWriter::checkedTarget(const QString& path, bool replacing)
{
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        throw WorkbookError(QStringLiteral("Registrul de lucru „%1” nu poate fi scris: folderul nu există.").arg(path));
    if (replacing && target.isDir()) throw WorkbookError(QStringLiteral("„%1” este un folder, nu poate fi un registru de lucru.").arg(path));
    return path;
}

// libxlsxwriter writes to a name: the temporary file of the save, which it
// truncates and fills, keeping its owner-only mode.
void WorkbookWriter::writeTo(const QString& temp, const QString& shown) const
{
    // Zeroed options leave the library's constant-memory mode off. That mode wants rows in order
    // and could not take the merges that are written after the cells.
    lxw_workbook_options opts{};
    lxw_workbook* wb = xlsxwriter().workbook_new_opt(QFile::encodeName(temp).constData(), &opts);
    if (!wb) throw WorkbookError(QStringLiteral("Registrul de lucru „%1” nu poate fi scris: %2.").arg(shown, saveErrorText(LXW_ERROR_MEMORY_MALLOC_FAILED)));

    // The first error is kept, as later ones may just follow from it. Nothing is thrown while the
    // sheets are being written, because workbook_close must still run to free the workbook.
    lxw_error first = LXW_NO_ERROR;
    auto note = [&](lxw_error e) {
        if (e != LXW_NO_ERROR && first == LXW_NO_ERROR) first = e;
    };
    std::vector<lxw_format*> formats;
    // Made in the order of formats_, so that a cell's index fits both lists. They belong to this
    // one workbook and are made anew for each save.
    for (const CellFormat& f : formats_) formats.push_back(makeFormat(wb, f));
    auto fmt = [&](int i) { return i < 0 ? nullptr : formats[size_t(i)]; };

    // An empty workbook still needs a sheet to be a workbook Excel opens.
    const bool none = sheets_.empty();
    // Without a name the library picks its default one.
    if (none) xlsxwriter().workbook_add_worksheet(wb, nullptr);
    for (const auto& s : sheets_) {
        lxw_worksheet* ws = xlsxwriter().workbook_add_worksheet(wb, s->name().toUtf8().constData());
        if (!ws) {
            // Recorded rather than thrown, so the other sheets are still gone through and the save
            // fails after the workbook is closed.
            note(LXW_ERROR_PARAMETER_VALIDATION);
            continue;
        }
        for (const auto& [col, w] : s->widths_) {
            if (w.pixels) note(xlsxwriter().worksheet_set_column_pixels(ws, lxw_col_t(col), lxw_col_t(col), uint32_t(w.value), nullptr));
            else note(xlsxwriter().worksheet_set_column(ws, lxw_col_t(col), lxw_col_t(col), w.value, nullptr));
        }
        for (const auto& [row, h] : s->heights_) note(xlsxwriter().worksheet_set_row(ws, lxw_row_t(row), h, nullptr));
        auto insideMerge = [&](int r, int c) {
            for (const SheetWriter::Merge& m : s->merges_)
                if (r >= m.r1 && r <= m.r2 && c >= m.c1 && c <= m.c2) return true;
            return false;
        };
        for (const auto& [pos, v] : s->cells_) {
            const auto [r, c] = pos;
            if (!s->merges_.empty() && insideMerge(r, c)) continue;  // the merge owns those cells
            switch (v.kind) {
            case SheetWriter::Kind::Text:
                note(xlsxwriter().worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), cellText(v.text).constData(), fmt(v.format)));
                break;
            case SheetWriter::Kind::Number: note(xlsxwriter().worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v.number, fmt(v.format))); break;
            case SheetWriter::Kind::Boolean:
                note(xlsxwriter().worksheet_write_boolean(ws, lxw_row_t(r), lxw_col_t(c), v.number != 0, fmt(v.format)));
                break;
            // A blank cell matters for its format, such as a border or a wrap; without one the
            // library writes nothing.
            case SheetWriter::Kind::Blank: note(xlsxwriter().worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), fmt(v.format))); break;
            }
        }
        // The library puts the text in the first cell and gives the format to the whole range, so
        // borders show along all of its edges.
        for (const SheetWriter::Merge& m : s->merges_)
            note(xlsxwriter().worksheet_merge_range(ws, lxw_row_t(m.r1), lxw_col_t(m.c1), lxw_row_t(m.r2), lxw_col_t(m.c2),
                                       cellText(m.text).constData(), fmt(m.format)));
        // The number is that of the first row that scrolls: 1 keeps row 0 in place. Columns are
        // not frozen.
        if (s->frozenRows_ > 0) xlsxwriter().worksheet_freeze_panes(ws, lxw_row_t(s->frozenRows_), 0);
    }
    // The file is put together and written here, so a full disk first shows up at this point. The
    // call also frees the workbook with its sheets and formats, whether or not it succeeds, and wb
    // must not be used after it.
    const lxw_error closed = xlsxwriter().workbook_close(wb);
    note(closed);
    if (first != LXW_NO_ERROR)
        throw WorkbookError(QStringLiteral("Registrul de lucru „%1” nu poate fi scris: %2.").arg(shown, saveErrorText(first)));
}

}  // namespace vel::workbook
