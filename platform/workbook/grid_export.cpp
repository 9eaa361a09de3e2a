/*
 * Turns the rows of a data set into a formatted worksheet and hands files or addresses to the
 * desktop. exportToWorkbook fills a new book through writeDataSet, and saveExport then picks the
 * name and writes it. footerValues computes the same counts and sums without a sheet. Both walks
 * save a bookmark, disable the controls and go through the whole cursor. The desktop opener is one
 * process-wide function that setDesktopOpener replaces.
 */
#include "grid_export.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "platform/os/paths.h"

namespace vel::workbook {

namespace {

// Built at the first call and shared by the whole process; it stays empty until setDesktopOpener
// fills it.
DesktopOpener& opener()
{
    static DesktopOpener o;
    return o;
}

bool isNumericType(data::FieldType t)
{
    using data::FieldType;
    return t == FieldType::AutoInc || t == FieldType::Smallint || t == FieldType::Integer || t == FieldType::Word ||
           t == FieldType::Float || t == FieldType::Currency;
}

// Looks at the type the variant holds, not at what it could convert to: a string "12" is not a
// number here.
bool holdsNumber(const QVariant& v)
{
    const int id = v.typeId();
    return id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::Double || id == QMetaType::ULongLong ||
           id == QMetaType::UInt;
}

// Width in characters: the longest line of a column's texts, within reason.
int textWidth(const QString& s)
{
    // Lines are measured apart because a cell shows them one under another: "ab\ncdef" gives 4.
    int w = 0;
    for (const QString& line : s.split(QLatin1Char('\n'))) w = std::max(w, int(line.size()));
    return w;
}

}  // namespace

// Columns are filtered first, and every later index c counts visible columns only. Fields are
// looked up once before the walk, then each row is written and added to the sums in the same pass.
void writeDataSet(SheetWriter& sheet, data::DataSet& ds, const QList<ExportColumn>& columns, const ExportOptions& options)
{
    QList<ExportColumn> shown;
    for (const ExportColumn& c : columns)
        if (c.visible) shown << c;

    const CellFormat header = CellFormat().withBold().withWrap().withAlign(HAlign::Center, VAlign::Center).withBorders(Border::Thin);
    const CellFormat body = CellFormat().withWrap().withAlign(HAlign::General, VAlign::Top).withBorders(Border::Thin);
    std::vector<int> widths(size_t(shown.size()), 0);
    for (int c = 0; c < shown.size(); ++c) {
        sheet.setText(0, c, shown[c].caption, header);
        // The cap of 20 holds for the caption alone; longer data below can still widen the column.
        widths[size_t(c)] = std::min(textWidth(shown[c].caption), 20);  // a caption may wrap
    }
    sheet.freezeRows(1);

    std::vector<data::Field*> fields;
    for (const ExportColumn& c : shown) fields.push_back(ds.active() ? ds.findField(c.field) : nullptr);

    // Footers: the column of each, by its field.
    std::vector<int> footerOf(size_t(shown.size()), -1);
    // Names match without regard to case, and of two footers on one field the later takes the
    // column. A footer whose field is not shown is still summed but has no cell.
    for (int k = 0; k < options.footers.size(); ++k)
        for (int c = 0; c < shown.size(); ++c)
            if (shown[c].field.compare(options.footers[k].field, Qt::CaseInsensitive) == 0) footerOf[size_t(c)] = k;
    const CellFormat sumFormat = CellFormat(body).withBold().withNumberFormat(QStringLiteral("0"));
    const CellFormat captionFormat = CellFormat(body).withBold();
    // A sum takes precedence over the caption, so the caption appears only when the first column
    // has no footer.
    auto writeSums = [&](int row, const QString& caption, const std::vector<double>& sums) {
        for (int c = 0; c < shown.size(); ++c) {
            const int k = footerOf[size_t(c)];
            if (k >= 0) sheet.setNumber(row, c, sums[size_t(k)], sumFormat);
            else if (c == 0) sheet.setText(row, c, caption, captionFormat);
            else sheet.setBlank(row, c, captionFormat);
        }
    };

    if (ds.active()) {
        // The walk below moves the cursor, so its place is kept first. Each path out of the block
        // enables the controls again.
        const data::Bookmark keep = ds.bookmark();
        ds.disableControls();
        try {
            data::Field* group = options.groupField.isEmpty() ? nullptr : ds.findField(options.groupField);
            std::vector<data::Field*> summed;
            // A null entry stands for a count, which needs no field; the list stays parallel to
            // options.footers.
            for (const FooterSum& s : options.footers)
                summed.push_back(s.kind == Summary::Sum ? ds.findField(s.field) : nullptr);
            std::vector<double> total(size_t(options.footers.size()), 0), part = total;
            QString groupText;
            bool inGroup = false;
            // Must run before the part sums are cleared and groupText changes, as it writes both.
            // The row comes by reference so that the caller continues under the sums.
            auto closeGroup = [&](int& row) {
                if (!inGroup || options.footers.isEmpty()) return;
                writeSums(row++, options.footerCaption + QLatin1Char(' ') + groupText, part);
            };
            int row = 1;
            for (ds.first(); !ds.eof(); ds.next()) {
                // A group ends when its text differs from the previous row's, so unordered rows
                // would open the same group several times. With a count footer, rows A, A, B give:
                // name A, two rows, "Total A" 2, name B, one row, "Total B" 1, "Total" 3. The
                // inGroup flag lets a first group with an empty text open as well.
                if (group && (!inGroup || group->asString() != groupText)) {
                    closeGroup(row);
                    groupText = group->asString();
                    inGroup = true;
                    std::fill(part.begin(), part.end(), 0);
                    sheet.setText(row, 0, groupText, captionFormat);
                    for (int c = 1; c < shown.size(); ++c) sheet.setBlank(row, c, captionFormat);
                    ++row;
                }
                for (size_t k = 0; k < summed.size(); ++k) {
                    const double v = options.footers[int(k)].kind == Summary::Count ? 1 : summed[k] ? summed[k]->asFloat() : 0;
                    total[k] += v;
                    part[k] += v;
                }
                for (int c = 0; c < shown.size(); ++c) {
                    data::Field* f = fields[size_t(c)];
                    // A blank still gets the body format, so the borders run on without a gap.
                    if (!f || f->isNull() || f->type() == data::FieldType::Graphic) {
                        sheet.setBlank(row, c, body);
                        continue;
                    }
                    const QString text = f->displayText();
                    // The width follows the displayed text even when the cell is written as a
                    // number or a date.
                    widths[size_t(c)] = std::max(widths[size_t(c)], textWidth(text));
                    if (options.values == ExportValues::DisplayedText) {
                        sheet.setText(row, c, text, body);
                        continue;
                    }
                    // A field defined as text may hold a numeric value; it is then written as a
                    // number too.
                    if (isNumericType(f->type()) || (f->def().isText() && holdsNumber(f->value()))) {
                        CellFormat nf = body;
                        nf.numberFormat = f->displayFormat();
                        sheet.setNumber(row, c, f->value().toDouble(), nf);
                    } else if (f->type() == data::FieldType::DateTime) {
                        sheet.setDate(row, c, f->asDateTime(), body);
                    } else if (f->type() == data::FieldType::Boolean) {
                        sheet.setBoolean(row, c, f->asBoolean(), body);
                    } else {
                        sheet.setText(row, c, text, body);
                    }
                }
                ++row;
            }
            // No later row closes the last group, so it is closed here, before the grand total.
            closeGroup(row);
            if (!options.footers.isEmpty()) writeSums(row, options.footerCaption, total);
        } catch (...) {
            ds.enableControls();
            throw;
        }
        if (keep.valid() && ds.bookmarkValid(keep)) ds.gotoBookmark(keep);
        ds.enableControls();
    } else if (!options.footers.isEmpty()) {
        // Without an active data set the footer row sits right under the captions, with every sum
        // 0.
        writeSums(1, options.footerCaption, std::vector<double>(size_t(options.footers.size()), 0));
    }
    // Two characters of margin, then limits: a longest text of 3 gives 5, raised to 6, and one of
    // 60 gives 62, cut to 50.
    for (int c = 0; c < shown.size(); ++c) sheet.setColumnWidth(c, std::clamp(widths[size_t(c)] + 2, 6, 50));
}

// The results stand in the order of the footers and are all 0 for an inactive data set. Without a
// group field every row counts and groupValue is ignored.
QList<double> footerValues(data::DataSet& ds, const QList<FooterSum>& footers, const QString& groupField,
                           const QVariant& groupValue)
{
    QList<double> out(footers.size(), 0);
    if (!ds.active() || footers.isEmpty()) return out;
    const data::Bookmark keep = ds.bookmark();
    ds.disableControls();
    try {
        data::Field* group = groupField.isEmpty() ? nullptr : ds.findField(groupField);
        std::vector<data::Field*> summed;
        for (const FooterSum& s : footers) summed.push_back(s.kind == Summary::Sum ? ds.findField(s.field) : nullptr);
        for (ds.first(); !ds.eof(); ds.next()) {
            // Compared as text, and the walk goes on after a mismatch, so the rows need not be
            // ordered by the group.
            if (group && group->asString() != groupValue.toString()) continue;
            for (int k = 0; k < footers.size(); ++k)
                out[k] += footers[k].kind == Summary::Count ? 1 : summed[size_t(k)] ? summed[size_t(k)]->asFloat() : 0;
        }
    } catch (...) {
        ds.enableControls();
        throw;
    }
    if (keep.valid() && ds.bookmarkValid(keep)) ds.gotoBookmark(keep);
    ds.enableControls();
    return out;
}

QString exportToWorkbook(data::DataSet& ds, const QList<ExportColumn>& columns, const ExportOptions& options, const QString& fileName)
{
    WorkbookWriter book;
    // All rows are in the book before anything is saved, so an error while reading them leaves no
    // file behind.
    writeDataSet(book.addSheet(options.sheetName), ds, columns, options);
    return saveExport(book, fileName);
}

QString exportFolder() { return os::documentsFolder(); }

QString saveExport(const WorkbookWriter& book, const QString& fileName)
{
    // Only a name: the folder is always the documents folder.
    const QString name = xlsxFileName(QFileInfo(fileName).fileName());
    return book.saveAsNew(QDir(exportFolder()).filePath(name));
}

// The extension is matched in any case, so "REPORT.XLS" becomes "REPORT.xlsx" and "a.XLSX" stays
// as it is.
QString xlsxFileName(const QString& name)
{
    if (name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) return name;
    if (name.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) return name.chopped(4) + QStringLiteral(".xlsx");
    return name + QStringLiteral(".xlsx");
}

void setDesktopOpener(DesktopOpener o) { opener() = std::move(o); }

bool openWithDesktop(const QString& path) { return openUrlWithDesktop(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())); }

bool openUrlWithDesktop(const QUrl& url)
{
    // The result is whatever the opener in use reports.
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

}  // namespace vel::workbook
