#pragma once
// A written .xlsx read back for what the workbook reader leaves out: the
// look of each cell of the first sheet (font, size, bold, underline,
// alignment, wrap, borders, number format) and the column widths in pixels.

#include <QHash>
#include <QString>
#include <QXmlStreamReader>
#include <cmath>
#include <vector>

#include "platform/workbook/workbook.h"
#include "workbook/zip_maker.h"

namespace vel::test {

struct CellLook {
    QString font;
    double size = 0;
    bool bold = false, underline = false, wrap = false;
    QString h, v;          // "left", "center", "right"; empty: general (bottom)
    int thinEdges = 0;     // how many of the four edges have a thin line
    QString numberFormat;  // the code, or "builtin:N"
    bool styled = false;   // the cell carries a format of its own
};

class WorkbookLooks {
public:
    explicit WorkbookLooks(const QString& path)
    {
        readStyles(zipPart(path, QStringLiteral("xl/styles.xml")));
        readSheet(zipPart(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    }

    CellLook at(int row, int column) const
    {
        const int s = styleOf_.value(key(row, column), -1);
        if (s < 0 || s >= int(xfs_.size())) return {};
        CellLook l = xfs_[size_t(s)];
        l.styled = s > 0;
        return l;
    }
    bool written(int row, int column) const { return styleOf_.contains(key(row, column)); }
    // The width in pixels of a column set by the writer; 0 when it was not set.
    int widthPixels(int column) const { return widths_.value(column, 0); }

private:
    static qint64 key(int row, int column) { return qint64(row) << 20 | column; }

    void readStyles(const QByteArray& xml)
    {
        struct Font {
            QString name;
            double size = 0;
            bool bold = false, underline = false;
        };
        std::vector<Font> fonts;
        std::vector<int> borders;
        QHash<int, QString> formats;
        QXmlStreamReader x(xml);
        QString section;
        while (!x.atEnd()) {
            x.readNext();
            const QString n = x.name().toString();
            if (x.isStartElement()) {
                const auto a = x.attributes();
                if (n == "fonts" || n == "borders" || n == "cellXfs" || n == "cellStyleXfs" || n == "dxfs") section = n;
                else if (n == "numFmt") formats[a.value("numFmtId").toInt()] = a.value("formatCode").toString();
                else if (section == "fonts" && n == "font") fonts.push_back({});
                else if (section == "fonts" && n == "b") fonts.back().bold = true;
                else if (section == "fonts" && n == "u") fonts.back().underline = true;
                else if (section == "fonts" && n == "sz") fonts.back().size = a.value("val").toDouble();
                else if (section == "fonts" && n == "name") fonts.back().name = a.value("val").toString();
                else if (section == "borders" && n == "border") borders.push_back(0);
                else if (section == "borders" && (n == "left" || n == "right" || n == "top" || n == "bottom") &&
                         a.value("style") == QLatin1String("thin"))
                    ++borders.back();
                else if (section == "cellXfs" && n == "xf") {
                    CellLook l;
                    const Font f = fonts.at(size_t(a.value("fontId").toInt()));
                    l.font = f.name;
                    l.size = f.size;
                    l.bold = f.bold;
                    l.underline = f.underline;
                    l.thinEdges = borders.at(size_t(a.value("borderId").toInt()));
                    const int fmt = a.value("numFmtId").toInt();
                    if (fmt != 0) l.numberFormat = formats.value(fmt, QStringLiteral("builtin:%1").arg(fmt));
                    xfs_.push_back(l);
                } else if (section == "cellXfs" && n == "alignment") {
                    xfs_.back().h = a.value("horizontal").toString();
                    xfs_.back().v = a.value("vertical").toString();
                    xfs_.back().wrap = a.value("wrapText") == QLatin1String("1");
                }
            } else if (x.isEndElement() && n == section) {
                section.clear();
            }
        }
    }

    void readSheet(const QByteArray& xml)
    {
        QXmlStreamReader x(xml);
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement()) continue;
            const auto a = x.attributes();
            if (x.name() == QLatin1String("col")) {
                // The writer keeps a width of p pixels as p / 7 characters.
                const int px = int(std::lround(a.value("width").toDouble() * 7));
                for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c) widths_[c - 1] = px;
            } else if (x.name() == QLatin1String("c")) {
                int row = 0, column = 0;
                if (workbook::parseCellReference(a.value("r").toString(), &row, &column))
                    styleOf_[key(row, column)] = a.value("s").toInt();
            }
        }
    }

    std::vector<CellLook> xfs_;
    QHash<qint64, int> styleOf_;
    QHash<int, int> widths_;
};

}  // namespace vel::test
