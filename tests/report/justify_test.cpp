// Justified text: every line of a paragraph but its last reaches both edges
// of the item, the last keeps to the left, and nothing is lost or reordered.

#include <gtest/gtest.h>

#include "pdf_probe.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "platform/report/xmltemplate.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::report;

TEST(ReportJustify, EveryLineButAParagraphsLastReachesBothEdges)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout name="j">
  <page name="p" font="Arial" size="11">
    <memo name="m" left="20" top="30" width="100" height="60" gap-x="1" align="justify">Prin prezenta se adevereste ca elevul POPESCU ION a absolvit clasa a VIII-a in anul scolar 2021-2022 cu rezultatele de mai jos.
Al doilea paragraf incepe pe un rand nou si are si el mai multe randuri decat unul singur pe pagina.</memo>
    <memo name="scurt" left="20" top="100" width="100" height="6" align="justify">Un rand scurt</memo>
  </page>
</layout>)";
    const Layout l = readLayoutXml(xml, "j.xml");
    EXPECT_EQ(l.item("m")->align, HAlign::Justify);
    EXPECT_TRUE(writeLayoutXml(l).contains("align=\"justify\""));
    const PreparedReport r = prepare(l);
    const PageItem* m = r.pages[0].find("m");
    ASSERT_TRUE(m);
    ASSERT_GE(m->lines.size(), 4);

    TempDir dir;
    const QString pdf = dir.file("j.pdf");
    exportPdf(r, pdf);
    const PdfText text = pdfText(pdf);
    ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
    // The words of each printed line, by their line's height on the page.
    const QRectF block = m->textRect();
    QList<QList<PdfWord>> lines(m->lines.size());
    for (const PdfWord& w : text.words) {
        const int k = int((w.mm.center().y() - block.top()) / m->lineHeight);
        if (w.mm.center().y() >= block.top() && k < lines.size()) lines[k] << w;
    }
    const int firstParagraphEnd = [&] {
        for (int k = 0; k < m->lines.size(); ++k)
            if (m->lines[k].endsWith("jos.")) return k;
        return -1;
    }();
    ASSERT_GT(firstParagraphEnd, 0);
    for (int k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(m->lines[k].toStdString());
        ASSERT_FALSE(lines[k].isEmpty());
        QStringList got;
        for (const PdfWord& w : lines[k]) got << w.text;
        EXPECT_EQ(got.join(' '), m->lines[k].simplified());
        EXPECT_NEAR(lines[k].first().mm.left(), 21, 0.5);
        const bool last = k == firstParagraphEnd || k + 1 == lines.size();
        if (last) EXPECT_LT(lines[k].last().mm.right(), 119 - 2);
        else EXPECT_NEAR(lines[k].last().mm.right(), 119, 0.5);
    }
    // A single line is its paragraph's last: ragged.
    const QList<PdfWord> shortLine = text.find("scurt");
    ASSERT_EQ(shortLine.size(), 1);
    EXPECT_LT(shortLine[0].mm.right(), 60);
}

}  // namespace vel::test
