/*
 * Checks the printer test page as it lands on paper and the dialog that edits the stored
 * calibration. The page tests export the layout to a PDF, read back its words and a rendered
 * image, and compare positions in millimetres. The dialog tests type values into a shown dialog,
 * close it in different ways and read the calibration back from the fixture's dataset. Messages
 * and printing go through callbacks, which the tests use to record them or to make them fail.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "pdf_probe.h"
#include "printing/F_printer.h"
#include "printing/R_printerr.h"
#include "printing/fixture.h"
#include "platform/report/errors.h"
#include "platform/report/render.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;

namespace {

// The band starts at the 10 mm margins: every position of the page is the
// band's plus 10.
constexpr double margin = 10;
constexpr double near = 0.3;
constexpr int dpi = 254;  // 10 pixels per millimetre
int px(double mm) { return int(std::lround(mm * dpi / 25.4)); }

// Member order matters: path is initialised from dir, and the constructor body exports to path
// once both exist.
struct TestPagePdf {
    TempDir dir;
    QString path = dir.file("test_imprimanta.pdf");
    TestPagePdf() { exportPdf(prepare(printerTestLayout()), path); }
};

}  // namespace

TEST(PrinterTestPage, TextsWhereThePageHasThem)
{
    TestPagePdf pdf;
    const PdfText text = pdfText(pdf.path);
    ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_NEAR(text.pages[0].width(), 297, 0.1);
    EXPECT_NEAR(text.pages[0].height(), 210, 0.1);

    // Positions are the band's, so the margin is added when comparing: SUS is expected 92.55 mm
    // from the left and 14.23 mm from the top of the paper.
    struct Label {
        const char* word;
        double left, top;
    } labels[] = {{"SUS", 82.55, 4.23}, {"STANGA", 10.58, 82.55}, {"INALTIME", 124.88, 46.57},
                  {"LATIME", 205.32, 104.51}};
    for (const Label& l : labels) {
        const auto w = text.find(l.word);
        ASSERT_EQ(w.size(), 1) << l.word;
        EXPECT_NEAR(w[0].mm.left(), margin + l.left, near) << l.word;
        EXPECT_NEAR(w[0].mm.top(), margin + l.top, near) << l.word;
    }

    // Each note: all its words inside its box, its lines centred in it.
    struct Note {
        const char* first;
        const char* last;
        double left, top, width, height;
        int words;
    } notes[] = {
        {"(distanta", "chenarului)", 71.97, 10.58, 32.01, 17.2, 8},
        {"(distanta", "chenarului)", 2.12, 88.9, 40.48, 14.29, 8},
        {"(distanta", "chenarului)", 116.42, 52.92, 34.13, 17.2, 11},
        {"(distanta", "chenarului)", 192.62, 110.86, 38.36, 17.2, 11},
        {"Acesta", "imprimanta.", 29.63, 131.23, 61.65, 4.5, 5},
        {"Masurati", "formular.", 29.63, 141.82, 61.65, 19.31, 20},
    };
    for (const Note& n : notes) {
        const QRectF box(margin + n.left, margin + n.top, n.width, n.height);
        QList<PdfWord> inside;
        // "(distanta" opens four of the notes, so a note is told apart by its place. A word counts
        // when its whole rectangle lies in the box, widened by half a millimetre on each side.
        for (const PdfWord& w : text.words)
            if (box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.mm)) inside << w;
        // Fails when a word has run out of its box and when one of another text has strayed in; it
        // also keeps first() and last() from being called on an empty list.
        ASSERT_EQ(inside.size(), n.words) << n.first << " at " << n.left;
        EXPECT_EQ(inside.first().text, n.first);
        EXPECT_EQ(inside.last().text, n.last);
        // The first line's words span a centred line.
        double lineLeft = 1e9, lineRight = -1e9;
        // Words whose tops are within 0.5 mm of the first word's are on its line. The extremes
        // start at 1e9 and -1e9, so the first word replaces both.
        for (const PdfWord& w : inside)
            if (std::abs(w.mm.top() - inside.first().mm.top()) < 0.5) {
                lineLeft = std::min(lineLeft, w.mm.left());
                lineRight = std::max(lineRight, w.mm.right());
            }
        // A centred line has its middle at the middle of the box: for the first note that is 81.97
        // + 32.01 / 2 = 97.975 mm.
        EXPECT_NEAR((lineLeft + lineRight) / 2, box.center().x(), 0.5) << n.first << " at " << n.left;
    }
}

TEST(PrinterTestPage, FrameGuidesAndMarksWhereThePageHasThem)
{
    TestPagePdf pdf;
    QString error;
    const QImage img = pdfPageImage(pdf.path, 0, dpi, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_NEAR(img.width(), px(297), 1);
    ASSERT_NEAR(img.height(), px(210), 1);

    // The frame's four sides, 270 x 189.97 mm from the margins' corner, whole.
    const int top = px(margin), bottom = px(margin + 189.97), left = px(margin), right = px(margin + 270);
    EXPECT_GT(darkShareOfColumn(img, left, top, bottom), 0.99);
    EXPECT_GT(darkShareOfColumn(img, right, top, bottom), 0.99);
    EXPECT_GT(darkShareOfRow(img, top, left, right), 0.99);
    EXPECT_GT(darkShareOfRow(img, bottom, left, right), 0.99);
    // Its pen is about 0.8 mm: nothing 1 mm outside it.
    EXPECT_LT(darkShareOfColumn(img, left - px(1), top, bottom), 0.01);
    EXPECT_LT(darkShareOfColumn(img, right + px(1), top, bottom), 0.01);
    EXPECT_LT(darkShareOfRow(img, top - px(1), left, right), 0.01);
    EXPECT_LT(darkShareOfRow(img, bottom + px(1), left, right), 0.01);

    // The dashed guides across the frame: broken lines.
    const double across = darkShareOfRow(img, px(margin + 110.2), left + px(2), left + px(268));
    // The lower bound shows that the guide is drawn, the upper one that it has gaps: a solid line
    // would give about 1, an absent one about 0. The scan runs from 2 to 268 mm inside the 270 mm
    // frame, clear of its sides.
    EXPECT_GT(across, 0.4);
    EXPECT_LT(across, 0.9);
    const double down = darkShareOfColumn(img, px(margin + 131.37), top + px(2), bottom - px(2));
    EXPECT_GT(down, 0.3);  // the labels' texts cross it nowhere, the guide's gaps show
    EXPECT_LT(down, 0.9);

    // The dotted marks from the paper's edges, outside the frame.
    const double markUp = darkShareOfColumn(img, px(96.44), px(2.12), px(12.96) - 1);
    // These positions are measured from the paper's corner, so no margin is added. Dots cover less
    // of a line than dashes, hence the lower range.
    EXPECT_GT(markUp, 0.15);
    EXPECT_LT(markUp, 0.7);
    const double markLeft = darkShareOfRow(img, px(94.32), px(2.12), px(19.31) - 1);
    EXPECT_GT(markLeft, 0.15);
    EXPECT_LT(markLeft, 0.7);
    // They start 2.12 mm inside the paper's edges.
    EXPECT_LT(darkShareOfColumn(img, px(96.44), px(0.3), px(1.8)), 0.01);
    EXPECT_LT(darkShareOfRow(img, px(94.32), px(0.3), px(1.8)), 0.01);
}

TEST(PrinterTestPage, NeverScaledOrShifted)
{
    // Whatever the stored calibration, the test page is the same.
    const PreparedReport a = prepare(printerTestLayout());
    const PageItem* frame = a.pages.at(0).find("chenar");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->rect, QRectF(10, 10, 270, 189.97));
    EXPECT_EQ(frame->kind, ItemKind::Rectangle);
    // Three pixels at 96 to the inch, in millimetres: 0.79375, the pen width the image test counts
    // on.
    EXPECT_NEAR(frame->pen.width, 3 * 25.4 / 96, 1e-9);
}

namespace {

// dlg is declared last so that it is destroyed first, while the dataset and the members its
// callbacks write to still exist. The callbacks hold this, so the object must stay where it was
// built.
struct Dialog {
    PrintFixture f;
    QStringList told;
    int printed = 0;
    std::unique_ptr<Tprinter> dlg;

    Dialog()
    {
        f.set({{"Width", 270.0}, {"Height", 190.0}, {"Top", 10.0}, {"Left", 9.5}});
        Messages m;
        m.inform = [this](const QString& t) { told << t; };
        m.confirm = [](const QString&, const QString&) { return true; };
        dlg = std::make_unique<Tprinter>(f.diverse, m, [this](const PreparedReport& r) {
            ++printed;
            if (!r.pages.at(0).find("chenar")) ADD_FAILURE() << "not the test page";
        });
        dlg->show();
    }
    void type(const QString& top, const QString& left, const QString& height, const QString& width)
    {
        dlg->sus()->setText(top);
        dlg->stanga()->setText(left);
        dlg->inaltime()->setText(height);
        dlg->latime()->setText(width);
    }
    QList<double> stored()
    {
        // Refreshed before reading, so that the comparison is with the stored values and not with
        // what was typed.
        f.diverse.refresh();
        QList<double> v;
        for (const char* n : {"Top", "Left", "Height", "Width"}) v << f.diverse.fieldByName(n).asFloat();
        return v;
    }
};

}  // namespace

TEST(PrinterDialog, OkStoresTheTypedValuesCancelLeavesTheStoredOnes)
{
    {
        Dialog d;
        EXPECT_EQ(d.dlg->windowTitle(), "Setare imprimanta");
        EXPECT_TRUE(d.f.diverse.editing());
        EXPECT_EQ(d.dlg->stanga()->text(), "9,5");
        // A decimal comma and a decimal point are both accepted: "9.7" is stored as 9.7, though
        // the dialog shows values with a comma.
        d.type("10,3", "9.7", "190,4", "269,8");
        d.dlg->OKBtnClick();
        EXPECT_EQ(d.dlg->result(), QDialog::Accepted);
        EXPECT_FALSE(d.dlg->isVisible());
        EXPECT_FALSE(d.f.diverse.editing());
        EXPECT_EQ(d.stored(), QList<double>({10.3, 9.7, 190.4, 269.8}));
        EXPECT_TRUE(d.told.isEmpty());
    }
    for (int how : {0, 1, 2}) {  // Cancel, the title bar (or Esc), the window destroyed
        Dialog d;
        d.type("1", "2", "3", "4");
        d.dlg->Button1Click();  // a test print in between changes nothing
        if (how == 0) d.dlg->CancelBtnClick();
        else if (how == 1) d.dlg->reject();
        else d.dlg.reset();
        // After the reset d.dlg is null, so the checks from here on use the other members of d.
        EXPECT_EQ(d.printed, 1);
        EXPECT_FALSE(d.f.diverse.editing());
        EXPECT_EQ(d.stored(), QList<double>({10, 9.5, 190, 270}));
    }
}

TEST(PrinterDialog, ValuesThatCannotCalibrateAreRefusedAndTheDialogStays)
{
    struct Case {
        QString top, left, height, width;
        const char* says;
    } cases[] = {
        {"zece", "9,5", "190", "270", "„zece” nu este o valoare validă pentru câmpul „Top”"},
        {"10", "9,5", "0", "270", "INALTIME şi LATIME trebuie să fie mai mari decât zero."},
        {"10", "9,5", "190", "-270", "INALTIME şi LATIME trebuie să fie mai mari decât zero."},
        {"10", "9,5", "190", "", "INALTIME şi LATIME trebuie să fie mai mari decât zero."},
    };
    // An empty width gets the same refusal as zero, while text that is no number is reported with
    // the value and the field's name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        Dialog d;
        d.type(c.top, c.left, c.height, c.width);
        d.dlg->OKBtnClick();
        ASSERT_EQ(d.told.size(), 1);
        EXPECT_TRUE(d.told[0].contains(QString::fromUtf8(c.says))) << d.told[0].toStdString();
        // A refusal leaves the dialog and the edit open for a correction; the cancel then shows
        // that nothing was stored on the way.
        EXPECT_TRUE(d.dlg->isVisible());
        EXPECT_TRUE(d.f.diverse.editing());
        d.dlg->CancelBtnClick();
        EXPECT_EQ(d.stored(), QList<double>({10, 9.5, 190, 270}));
    }
}

TEST(PrinterDialog, ATestPrintThatFailsIsToldAndTheDialogStays)
{
    PrintFixture f;
    QStringList told;
    Tprinter dlg(f.diverse, Messages{{}, [&](const QString& t) { told << t; }},
                 [](const PreparedReport&) { throw ReportError("Nu este configurată nicio imprimantă implicită."); });
    dlg.show();
    // The error thrown by the print callback has to be caught inside Button1Click: its text is
    // told to the user and the click returns normally.
    dlg.Button1Click();
    EXPECT_EQ(told, QStringList{"Nu este configurată nicio imprimantă implicită."});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(f.diverse.editing());
    dlg.CancelBtnClick();
}

TEST(PrinterDialog, ReadOnlyUsersAreRefused)
{
    PrintFixture f;
    QStringList told;
    // The refusal must come before the dataset is put into edit mode, so there is no edit left to
    // cancel.
    PrinterClick(true, f.diverse, Messages{{}, [&](const QString& t) { told << t; }});
    EXPECT_EQ(told, QStringList{"Nu aveti dreptul sa utilizati aceasta optiune"});
    EXPECT_FALSE(f.diverse.editing());
}

}  // namespace vel::test
