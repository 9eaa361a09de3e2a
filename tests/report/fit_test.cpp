// The one fit rule of every filled text: its own font where it fits; the
// same font smaller, down to the floor; broken onto the lines its box holds;
// and what fits nowhere named. On a page, a text's box ends where the next
// text that prints something begins, and at the sheet's edge.

#include <gtest/gtest.h>

#include "page_check.h"
#include "platform/report/fit.h"
#include "platform/report/prepare.h"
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
        {"nowhere: at the floor, cut, named", fixedLabel(20, 3, 10), kCollege, {20, 3}, FitStep::Unfit, kFitFloor, kFitFloor, 1, 1},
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

// On a page: the box a text gets from what prints around it.
TEST(FitRule, APageGivesEachTextTheRoomUpToTheNextItem)
{
    const FontSpec at10{QStringLiteral("Arial"), 10};
    auto label = [&](const char* name, double x, double y, const QString& text) {
        return Item::label(QString::fromLatin1(name), x, y, text, at10);
    };
    auto grown = [&](const char* name, double x, double y, double w, double h, const QString& text) {
        Item it = Item::memo(QString::fromLatin1(name), x, y, w, h, text, at10);
        it.stretch = Stretch::Grow;
        return it;
    };
    auto centred = [&](const char* name, double x, double y, double w, double h, const QString& text) {
        Item it = Item::memo(QString::fromLatin1(name), x, y, w, h, text, at10);
        it.align = HAlign::Center;
        it.wordWrap = true;
        return it;
    };
    const QString rules = QStringLiteral("în anul ____________, cu / fără ____________________________");
    struct Case {
        const char* what;
        std::vector<Item> items;
        const char* fitted;  // the item whose box is looked at
        double sizeBelow;    // its size ends below this, pt (0: stays at 10)
        double rightOf;      // its ink ends left of this, mm (0: not looked at)
        double above;        // its ink ends above this, mm (0: not looked at): where the ink below begins
    };
    const Case cases[] = {
        {"a label alone keeps its font", {label("a", 20, 20, kDirector)}, "a", 0, 0, 0},
        {"a label up to the label beside it", {label("a", 20, 20, kCollege), label("b", 100, 20, QStringLiteral("2024"))},
         "a", 10, 100, 0},
        {"an empty neighbour stops nothing", {label("a", 20, 20, kCollege), label("b", 100, 20, QString())}, "a", 0, 0,
         0},
        {"a label at the sheet's edge: not on one line even at the floor, so broken there",
         {label("a", 150, 20, kCollege)}, "a", 0, 210, 0},
        {"a growing memo ends where the text below it begins",
         {grown("a", 20, 20, 60, 5, kCollege), label("b", 30, 26, QStringLiteral("IUNIE-IULIE"))}, "a", 10, 0, 26.5},
        // Of two labels on each other the one that runs past its own box
        // yields, though it stands second.
        {"a label laid out whole keeps its place and font",
         {Item::memo(QStringLiteral("a"), 100, 20, 20, 5, QStringLiteral("12345"), at10), label("b", 60, 20, kCollege)},
         "a", 0, 0, 0},
        {"data written over a label's rule is no edge of its box",
         {label("a", 20, 20, rules), label("b", 40, 19.5, QStringLiteral("2024"))}, "a", 0, 0, 0},
        // Boxes the layout put on each other: the first ends where the
        // second's ink begins, its last line's leading under it.
        {"a centred memo over the label below it",
         {centred("a", 20, 30, 60, 8, kCollege), label("b", 30, 34, QStringLiteral("CÂMPULUNG"))}, "a", 10, 0, 34.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout l(QStringLiteral("t"));
        l.addPage(PageSetup::a4(Orientation::Portrait)).items = c.items;
        const PreparedReport rep = prepare(l);
        // Whatever the case, the page comes out whole.
        const QStringList faults = reportFaults(rep, Paper::Blank);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        EXPECT_TRUE(lostTexts(rep).isEmpty());
        const PageItem* a = rep.pages[0].find(QString::fromLatin1(c.fitted));
        ASSERT_TRUE(a);
        if (c.sizeBelow > 0) EXPECT_LT(a->font.size, c.sizeBelow);
        else EXPECT_EQ(a->font.size, 10);
        QRectF ink;
        for (const QRectF& r : inkedWords(*a)) ink = ink.isNull() ? r : ink.united(r);
        if (c.rightOf > 0) {
            EXPECT_LE(ink.right(), c.rightOf);
        }
        if (c.above > 0) {
            EXPECT_LE(ink.bottom(), c.above);
        }
    }
    // What fits nowhere is named before printing.
    Layout l(QStringLiteral("t"));
    Item tiny = Item::memo(QStringLiteral("a"), 20, 20, 20, 3, kCollege, at10);
    l.addPage(PageSetup::a4(Orientation::Portrait)).items = {tiny};
    const QStringList named = lostTexts(prepare(l));
    ASSERT_EQ(named.size(), 1);
    EXPECT_TRUE(named[0].contains(QStringLiteral("(a)"))) << named[0].toStdString();
}

}  // namespace vel::test
