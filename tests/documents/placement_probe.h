#pragma once
// Where the texts and bars of a filled blank came out on the PDF page: each
// expected text held to its item's place by the item's alignment, and how
// dark a bar's middle line is on the page's picture.

#include <QImage>
#include <QLineF>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "pdf_probe.h"
#include "platform/data/dataset.h"
#include "platform/report/layout.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "printing/dispatch.h"
#include "testutil.h"

namespace vel::test {

using report::HAlign;
using report::ItemKind;
using report::Layout;
using report::Item;

// The printed words of a PDF, split at every blank (the no-break one too),
// each keeping the box of the word it came from.
struct Tokens {
    QList<PdfWord> list;
    explicit Tokens(const PdfText& pdf)
    {
        static const QRegularExpression blank(QStringLiteral("[\\s\\x{00A0}]+"));
        for (const PdfWord& w : pdf.words)
            for (const QString& part : w.text.split(blank, Qt::SkipEmptyParts)) list << PdfWord{w.page, part, w.mm};
    }
};

inline QStringList wordsOf(const QString& text)
{
    static const QRegularExpression blank(QStringLiteral("[\\s\\x{00A0}]+"));
    return text.split(blank, Qt::SkipEmptyParts);
}

// One printed item: its text, where it stands on the paper, and whether its
// text is centred in its width (then the line's middle is what is held).
struct Expected {
    QString item, text;
    QPointF at;  // top-left of the item on the paper
    double width = 0;
    bool centred = false;
    bool rightAligned = false;
};

// The item as printed: the design says how its text is aligned.
inline Expected expectation(const Layout& design, const QString& item, const QString& text, QPointF at)
{
    const Item& it = *design.item(item);
    const bool memo = it.kind == ItemKind::Memo && !it.autoSize;
    return {item, text, at, it.width, memo && it.align == HAlign::Center, memo && it.align == HAlign::Right};
}

// The distance of the nearest printing of the text from where it belongs:
// the left edge and top of its line, or its middle and top when centred.
inline double distance(const Tokens& pdf, const Expected& e)
{
    const QStringList words = wordsOf(e.text);
    double best = 1e9;
    for (int i = 0; i + words.size() <= pdf.list.size(); ++i) {
        bool same = true;
        QRectF line;
        for (int k = 0; k < words.size() && same; ++k) {
            same = pdf.list[i + k].text == words[k];
            line = line.isNull() ? pdf.list[i + k].mm : line.united(pdf.list[i + k].mm);
        }
        if (!same) continue;
        const QPointF p = e.centred        ? QPointF(line.center().x(), line.top())
                          : e.rightAligned ? line.topRight()
                                           : line.topLeft();
        const QPointF want = e.centred        ? e.at + QPointF(e.width / 2, 0)
                             : e.rightAligned ? e.at + QPointF(e.width, 0)
                                              : e.at;
        best = std::min(best, QLineF(p, want).length());
    }
    return best;
}

inline void expectPage(const QString& pdfPath, const QList<Expected>& expected, bool nothingElse)
{
    const PdfText pdf = pdfText(pdfPath);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pages.size(), 1);
    EXPECT_NEAR(pdf.pages[0].width(), 297, 0.5);
    EXPECT_NEAR(pdf.pages[0].height(), 210, 0.5);
    const Tokens tokens(pdf);
    int words = 0;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.item.toStdString());
        words += int(wordsOf(e.text).size());
        EXPECT_LT(distance(tokens, e), 0.5)
            << e.text.toStdString() << " expected at " << e.at.x() << ", " << e.at.y();
    }
    if (nothingElse) {
        EXPECT_EQ(tokens.list.size(), words);
    }
}

inline QString pdfOf(const printing::FillResult& r, const TempDir& dir, const QString& name)
{
    const QString path = dir.file(name);
    report::exportPdf(report::prepare(*r.layout, r.bindings), path);
    return path;
}

// A row of a blank: stub and body positions in millimetres and the text.
struct Row {
    const char* stub;
    double xs, ys;
    const char* body;
    double xd, yd;
    const char* text;
};

// A row of one-character boxes: its first box and pitch, the text.
struct Boxes {
    const char* pattern;
    int count;
    double x1, y, pitch;
    bool stub;
    const char* text;  // '.' for a box left empty
};

// Where a bar lands on the paper: its own place moved by the margins, not scaled.
struct BarAt {
    const char* name;
    double x, y;
    bool stub;
};

// How much of the middle line of the bar is dark on the page's picture.
inline double darkShare(const QImage& page, QPointF at, double width)
{
    constexpr double px = 200 / 25.4;
    return darkShareOfRow(page, int((at.y() + 0.25) * px), int((at.x() + 1) * px), int((at.x() + width - 1) * px));
}


// The print and preview commands on a registry, their questions answered
// from a list (No once it runs out) and what they asked, previewed and
// printed counted.
struct CommandSession {
    QString code;
    QStringList asked;
    QList<bool> answers;
    int previews = 0, prints = 0;
    int scale = 125;

    printing::PrintContext context(data::DataSet* students, data::DataSet* classes)
    {
        printing::PrintContext c;
        c.documentCode = [this] { return code; };
        c.students = students;
        c.classes = classes;
        c.uiScale = &scale;
        c.messages.confirm = [this](const QString&, const QString& text) {
            asked << text;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
        c.messages.inform = [this](const QString& text) { asked << "i " + text; };
        c.output.preview = [this](const report::PreparedReport&) { ++previews; };
        c.output.print = [this](const report::PreparedReport&) { ++prints; };
        return c;
    }
};

// The texts of a row of boxes named by `pattern` ("%1" the box's number),
// an empty box as ".".
inline QString boxRowText(const Layout& l, const char* pattern, int count)
{
    QString s;
    for (int k = 1; k <= count; ++k) {
        const QString t = l.item(QString::fromLatin1(pattern).arg(k))->text;
        s += t.isEmpty() ? QStringLiteral(".") : t;
    }
    return s;
}

// A one-page A4 portrait PDF with every expected text where it belongs.
inline void expectOnPortrait(const QString& pdfPath, const QList<Expected>& expected)
{
    const PdfText pdf = pdfText(pdfPath);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pages.size(), 1);
    EXPECT_NEAR(pdf.pages[0].width(), 210, 0.5);
    EXPECT_NEAR(pdf.pages[0].height(), 297, 0.5);
    const Tokens tokens(pdf);
    for (const Expected& e : expected)
        EXPECT_LT(distance(tokens, e), 0.5) << e.item.toStdString() << ": " << e.text.toStdString();
}

}  // namespace vel::test
