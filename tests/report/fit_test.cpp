// The one fit rule of every filled text: its own font where it fits; the
// same font smaller, down to the floor; broken onto the lines its box holds;
// and what fits nowhere named.

#include <gtest/gtest.h>

#include "platform/report/fit.h"
#include "platform/report/textmetrics.h"

namespace vel::test {

using namespace vel::report;

namespace {

// A national college named with its town, and a signatory with his title.
const QString kCollege = QStringLiteral("COLEGIUL NAŢIONAL „DRAGOŞ VODĂ” CÂMPULUNG MOLDOVENESC");
const QString kDirector = QStringLiteral("PROF. DR. CONSTANTINESCU ANA-MĂDĂLINA");

Item fixedLabel(double width, double height, double size)
{
    Item it = Item::memo(QStringLiteral("t"), 0, 0, width, height, {}, FontSpec{QStringLiteral("Arial"), size});
    it.kind = ItemKind::Label;
    it.wordWrap = false;
    return it;
}

}  // namespace

TEST(FitRule, EachStepOnATableOfCases)
{
    const FontSpec at10{QStringLiteral("Arial"), 10};
    const double natural = textWidth(at10, kCollege);
    struct Case {
        const char* what;
        Item item;
        QString text;
        QSizeF box;
        FitStep step;
        double minSize, maxSize;  // the size it takes, pt
        int minLines, maxLines;   // lines shown
    };
    Item memo = Item::memo(QStringLiteral("m"), 0, 0, 45, 8, {}, FontSpec{QStringLiteral("Arial"), 12});
    const Case cases[] = {
        {"fits at its own font", fixedLabel(natural + 1, 5, 10), kCollege, {natural + 1, 5}, FitStep::Kept, 10, 10, 1, 1},
        {"a little too wide: shrunk on its line", fixedLabel(natural * 0.8, 5, 10), kCollege, {natural * 0.8, 5},
         FitStep::Shrunk, 7.5, 8, 1, 1},
        {"not on one line even at the floor: broken onto the lines the box holds", fixedLabel(40, 12, 10), kCollege,
         {40, 12}, FitStep::Wrapped, 6, 10, 2, 4},
        {"a wrapped memo too low for its lines: shrunk, still wrapped", memo, kDirector, {45, 8}, FitStep::Shrunk, 6,
         11.5, 2, 2},
        {"nowhere: at the floor, cut, named", fixedLabel(20, 3, 10), kCollege, {20, 3}, FitStep::Unfit, 6, 6, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FittedText f = fitText(c.item, c.text, c.box);
        EXPECT_EQ(int(f.step), int(c.step));
        EXPECT_GE(f.size, c.minSize);
        EXPECT_LE(f.size, c.maxSize);
        EXPECT_GE(f.lines.shown, c.minLines) << f.lines.lines.join(QLatin1Char('|')).toStdString();
        EXPECT_LE(f.lines.shown, c.maxLines) << f.lines.lines.join(QLatin1Char('|')).toStdString();
        if (c.step == FitStep::Unfit) {
            EXPECT_TRUE(f.lines.cut());
            continue;
        }
        // Every line shown, none wider than the box.
        EXPECT_FALSE(f.lines.cut());
        FontSpec font = c.item.font;
        font.size = f.size;
        for (const QString& line : f.lines.lines) EXPECT_LE(textWidth(font, line), c.box.width() + 0.05);
        // A larger size would not have fitted.
        if (c.step != FitStep::Kept && f.size + kFitStep <= c.item.font.size && c.step != FitStep::Wrapped) {
            Item bigger = c.item;
            bigger.font.size = f.size + kFitStep;
            EXPECT_NE(int(fitText(bigger, c.text, c.box, f.size + kFitStep).step), int(FitStep::Kept));
        }
    }
}

}  // namespace vel::test
