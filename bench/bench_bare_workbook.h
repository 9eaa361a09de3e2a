// The bare reads of a workbook that the reader and the imports stand beside:
// freexl's own open and cell reads for .xls; for .xlsx libzip's extraction
// of the first sheet and its shared strings with one QXmlStreamReader pass
// over them. Each cell is handed over where it stands, made what a program
// keeps of it (a text or a number).

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <freexl.h>
#include <functional>
#include <vector>
#include <zip.h>

namespace vel::bench {

struct BareCell {
    int row = 0, column = 0;
    QString text;  // a text cell's
    double number = 0;
};
using BareCellSink = std::function<void(BareCell&&)>;

// freexl alone: open, every sheet, every cell made a text or a number.
inline long freexlCells(const QString& path, const BareCellSink& put)
{
    const void* h = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &h) != FREEXL_OK) return 0;
    unsigned int sheets = 0;
    freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sheets);
    long n = 0;
    for (unsigned short s = 0; s < sheets; ++s) {
        freexl_select_active_worksheet(h, s);
        unsigned int rows = 0;
        unsigned short cols = 0;
        freexl_worksheet_dimensions(h, &rows, &cols);
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
                switch (v.type) {
                case FREEXL_CELL_INT: put({int(r), c, {}, double(v.value.int_value)}); break;
                case FREEXL_CELL_DOUBLE: put({int(r), c, {}, v.value.double_value}); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: put({int(r), c, QString::fromUtf8(v.value.text_value), 0}); break;
                default: continue;
                }
                ++n;
            }
    }
    freexl_close(h);
    return n;
}

inline QByteArray zipPart(zip_t* z, const char* name)
{
    zip_file_t* f = zip_fopen(z, name, 0);
    if (!f) return {};
    QByteArray out;
    char buf[65536];
    zip_int64_t got;
    while ((got = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, qsizetype(got));
    zip_fclose(f);
    return out;
}

// A cell reference ("AB12") as a row and a column from 0.
inline void cellPlace(QStringView ref, int& row, int& column)
{
    int c = 0, r = 0;
    for (QChar ch : ref) {
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) c = c * 26 + (ch.unicode() - 'A' + 1);
        else if (ch.isDigit()) r = r * 10 + (ch.unicode() - '0');
    }
    row = r - 1;
    column = c - 1;
}

// libzip and one XML pass: the shared strings, then every cell's value.
inline long xlsxCells(const QString& path, const BareCellSink& put)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) return 0;
    const QByteArray strings = zipPart(z, "xl/sharedStrings.xml"), sheet = zipPart(z, "xl/worksheets/sheet1.xml");
    zip_discard(z);
    std::vector<QString> shared;
    for (QXmlStreamReader x(strings); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("t"))
            shared.push_back(x.readElementText());
    long n = 0;
    bool isShared = false;
    int row = 0, column = 0;
    for (QXmlStreamReader x(sheet); !x.atEnd();) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == QLatin1String("c")) {
            const QXmlStreamAttributes a = x.attributes();
            isShared = a.value(QLatin1String("t")) == QLatin1String("s");
            cellPlace(a.value(QLatin1String("r")), row, column);
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            if (isShared) {
                const size_t i = v.toULongLong();
                put({row, column, i < shared.size() ? shared[i] : QString(), 0});
            } else {
                put({row, column, {}, v.toDouble()});
            }
            ++n;
        }
    }
    return n;
}

}  // namespace vel::bench
