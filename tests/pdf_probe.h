#pragma once
// Reading a PDF back with poppler's tools: where its words are, how its pages
// look, which fonts it embeds. The tests check printed output through these,
// not through the code that drew it.

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace vel::test {

struct PdfWord {
    int page;  // from 0
    QString text;
    QRectF mm;  // from the page's top-left corner
};

struct PdfText {
    QList<QSizeF> pages;  // mm
    QList<PdfWord> words;
    QString error;

    QList<PdfWord> find(const QString& text) const
    {
        QList<PdfWord> out;
        for (const PdfWord& w : words)
            if (w.text == text) out << w;
        return out;
    }
    QStringList texts(int page) const
    {
        QStringList out;
        for (const PdfWord& w : words)
            if (w.page == page) out << w.text;
        return out;
    }
};

inline QByteArray runTool(const QString& tool, const QStringList& args, QString* error)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForStarted(10000)) {
        *error = tool + " is missing: install poppler-utils (scripts/setup.sh)";
        return {};
    }
    p.waitForFinished(60000);
    if (p.exitCode() != 0) *error = tool + ": " + QString::fromLocal8Bit(p.readAllStandardError());
    return p.readAllStandardOutput();
}

inline PdfText pdfText(const QString& pdf)
{
    PdfText out;
    const QByteArray html = runTool("pdftotext", {"-bbox", pdf, "-"}, &out.error);
    constexpr double mmPerPt = 25.4 / 72.0;
    QXmlStreamReader xml(html);
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            ++page;
            out.pages << QSizeF(a.value("width").toDouble() * mmPerPt, a.value("height").toDouble() * mmPerPt);
        } else if (xml.name() == QLatin1String("word")) {
            const QRectF r(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()) * mmPerPt,
                           QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()) * mmPerPt);
            out.words << PdfWord{page, xml.readElementText(), r};
        }
    }
    return out;
}

// One page as an image, at the resolution given.
inline QImage pdfPageImage(const QString& pdf, int page, int dpi, QString* error)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("page");
    runTool("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page + 1), "-l",
                         QString::number(page + 1), "-singlefile", pdf, base},
            error);
    return QImage(base + ".png");
}

inline QString pdfFonts(const QString& pdf, QString* error)
{
    return QString::fromLocal8Bit(runTool("pdffonts", {pdf}, error));
}

inline QString pdfImages(const QString& pdf, QString* error)
{
    return QString::fromLocal8Bit(runTool("pdfimages", {"-list", pdf}, error));
}

// Dark pixels in a column (x) or row (y) between two bounds: how much of a
// line drawn there is present, from 0 to 1.
inline double darkShareOfColumn(const QImage& img, int x, int y0, int y1)
{
    int dark = 0, all = 0;
    for (int y = y0; y <= y1; ++y, ++all)
        if (qGray(img.pixel(x, y)) < 128) ++dark;
    return all ? double(dark) / all : 0;
}

inline double darkShareOfRow(const QImage& img, int y, int x0, int x1)
{
    int dark = 0, all = 0;
    for (int x = x0; x <= x1; ++x, ++all)
        if (qGray(img.pixel(x, y)) < 128) ++dark;
    return all ? double(dark) / all : 0;
}

}  // namespace vel::test
