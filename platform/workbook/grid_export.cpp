#include "grid_export.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace vel::workbook {

namespace {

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

bool holdsNumber(const QVariant& v)
{
    const int id = v.typeId();
    return id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::Double || id == QMetaType::ULongLong ||
           id == QMetaType::UInt;
}

// Width in characters: the longest line of a column's texts, within reason.
int textWidth(const QString& s)
{
    int w = 0;
    for (const QString& line : s.split(QLatin1Char('\n'))) w = std::max(w, int(line.size()));
    return w;
}

}  // namespace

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
        widths[size_t(c)] = std::min(textWidth(shown[c].caption), 20);  // a caption may wrap
    }
    sheet.freezeRows(1);

    std::vector<data::Field*> fields;
    for (const ExportColumn& c : shown) fields.push_back(ds.active() ? ds.findField(c.field) : nullptr);

    if (ds.active()) {
        const data::Bookmark keep = ds.bookmark();
        ds.disableControls();
        try {
            int row = 1;
            for (ds.first(); !ds.eof(); ds.next(), ++row) {
                for (int c = 0; c < shown.size(); ++c) {
                    data::Field* f = fields[size_t(c)];
                    if (!f || f->isNull() || f->type() == data::FieldType::Graphic) {
                        sheet.setBlank(row, c, body);
                        continue;
                    }
                    const QString text = f->displayText();
                    widths[size_t(c)] = std::max(widths[size_t(c)], textWidth(text));
                    if (options.values == ExportValues::DisplayedText) {
                        sheet.setText(row, c, text, body);
                        continue;
                    }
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
            }
        } catch (...) {
            ds.enableControls();
            throw;
        }
        if (keep.valid() && ds.bookmarkValid(keep)) ds.gotoBookmark(keep);
        ds.enableControls();
    }
    for (int c = 0; c < shown.size(); ++c) sheet.setColumnWidth(c, std::clamp(widths[size_t(c)] + 2, 6, 50));
}

QString exportToWorkbook(data::DataSet& ds, const QList<ExportColumn>& columns, const ExportOptions& options, const QString& fileName)
{
    WorkbookWriter book;
    writeDataSet(book.addSheet(options.sheetName), ds, columns, options);
    const QString path = QDir::current().absoluteFilePath(xlsxFileName(fileName));
    book.save(path);
    openWithDesktop(path);
    return path;
}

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
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

}  // namespace vel::workbook
