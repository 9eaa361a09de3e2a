// The admission form's papers from its buttons: the attestation and the
// personal record land in the form's own preview pane (not in a window),
// the second model of the attestation in the modal preview, every print goes
// straight to the default printer, and a form without a student says so.

#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>

#include "documents/admission/F_tu.h"
#include "documents/entry_fixture.h"
#include "platform/report/preview.h"
#include "platform/ui/controls.h"

namespace vel::test {

using admission::Ttu;
using ui::Answer;

class TuPapers : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        const qint64 cls = addRow(d->datele2000, "clase", {{"clasa", "8A"}, {"nivel", "GIM"}, {"sort", "1"}});
        int k = 0;
        for (const char* s : {"ALBU ANA", "BALAN ION"}) {
            const qint64 id = addRow(d->datele2000, "elevi",
                                     {{"nume elev", s}, {"cod clasa", cls}, {"cnp", QString("505010110%1").arg(++k)},
                                      {"unic", QString::number(100 + k)}, {"sex", k == 2 ? "M" : "F"},
                                      {"rom28", 9.45}, {"med58", 9.47}, {"data fisa", "24.06.2022"}});
            addRow(d->datele2000, "gim", {{"cod elev", id}, {"an_abs", "2022"}});
        }
        addRow(d->datele2000, "clase", {{"clasa", "8B"}, {"nivel", "GIM"}, {"sort", "2"}});
        // Pages that reach the modal window are counted here.
        modal = std::exchange(report::previewHook, [this](const report::PreparedReport& r) { modalPages += r.pageCount(); });
    }
    void TearDown() override
    {
        report::previewHook = modal;
        EntryForms::TearDown();
    }

    Ttu* openTu()
    {
        boxes.answers({Answer::Ok});
        return open<Ttu>("tu");
    }

    static QString shown(const report::PreparedReport& r, const char* item)
    {
        const report::PageItem* it = r.empty() ? nullptr : r.pages[0].find(item);
        return it ? it->text : QStringLiteral("<none>");
    }

    std::function<void(const report::PreparedReport&)> modal;
    int modalPages = 0;
};

TEST_F(TuPapers, TheAttestationAndThePersonalRecordLandInTheFormsOwnPane)
{
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    report::PreviewPane* pane = f->previewPane();
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->objectName(), "VRPreview1");
    EXPECT_EQ(pane->windowTitle(), "Report preview ...");
    EXPECT_EQ(pane->pageCount(), 0);
    EXPECT_EQ(f->pages()->page("Listare"), pane->parentWidget());

    goTo(*d, "BALAN ION");
    f->pages()->setActivePage("EN VIII");
    f->button("Button4")->click();
    ASSERT_EQ(pane->pageCount(), 1);
    EXPECT_EQ(pane->title(), "Adeverinţă");
    EXPECT_EQ(f->pages()->activePageCaption(), "Listare");
    EXPECT_TRUE(shown(pane->report(), "text1").contains("elevul BALAN ION, având")) << shown(pane->report(), "text1").toStdString();
    // The number line as the form's edits show it: the number and no date.
    EXPECT_EQ(f->control<QLineEdit>("nr")->text(), "102");
    EXPECT_EQ(shown(pane->report(), "nr"), "102");
    EXPECT_EQ(shown(pane->report(), "data"), " / ");
    EXPECT_EQ(shown(pane->report(), "VRGrid1[7]"), QString("9,45 (nouă") + QChar(0xA0) + "45%)");
    EXPECT_FALSE(pane->pageImage().isNull());

    // The next paper takes the pane's place; the other student's, after a move.
    goTo(*d, "ALBU ANA");
    f->button("Button48")->click();
    ASSERT_EQ(pane->pageCount(), 1);
    EXPECT_EQ(pane->title(), "Fişa cu datele personale");
    EXPECT_EQ(shown(pane->report(), "nr"), "101 / 24 - 06 - 2022");
    EXPECT_EQ(modalPages, 0);
    EXPECT_TRUE(f->pages()->isPageEnabled("Listare"));

    // The pane's own save writes what it shows.
    TempDir dir;
    pane->saveAsPdf(dir.file("fisa.pdf"));
    EXPECT_GT(QFileInfo(dir.file("fisa.pdf")).size(), 0);
    f->close();
    settle();
}

TEST_F(TuPapers, TheFormsPreviewHookStillTakesThePagesBeforeThePane)
{
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    QStringList got;
    f->previewHook = [&](const report::PreparedReport& r, const QString& title) {
        got << title + "|" + QString::number(r.pageCount());
    };
    f->button("Button4")->click();
    f->button("Button48")->click();
    EXPECT_EQ(got, QStringList({"Adeverinţă|1", "Fişa cu datele personale|1"}));
    EXPECT_EQ(f->previewPane()->pageCount(), 0);
    f->close();
    settle();
}

TEST_F(TuPapers, PrintsGoStraightToTheDefaultPrinterAndTheSecondModelPreviewsModally)
{
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    QStringList jobs;
    f->printHook = [&](const report::PreparedReport& r, const QString& job) {
        const char* which = r.pages[0].find("VRGrid1[0]") ? "vr" : r.pages[0].find("c1") ? "fisa" : "tu";
        jobs << job + "|" + QString::number(r.pageCount()) + "|" + which;
    };
    boxes.clear();
    f->button("Button5")->click();
    f->button("Button49")->click();
    // The second model's buttons stay hidden; their commands work.
    EXPECT_FALSE(f->button("Button9")->isVisibleTo(f));
    EXPECT_FALSE(f->button("Button10")->isVisibleTo(f));
    f->button("Button10")->click();
    f->button("Button9")->click();
    EXPECT_EQ(jobs, QStringList({"Adeverinta|1|vr", "Fisa personala|1|fisa", "Adeverinta|1|tu"}));
    EXPECT_EQ(modalPages, 1);
    EXPECT_EQ(f->previewPane()->pageCount(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();

    // Without a printer the print is told, not taken for done.
    if (QPrinterInfo::defaultPrinter().isNull() && qEnvironmentVariableIsEmpty("VELMORA_TEST_CUPS")) {
        f->printHook = {};
        f->button("Button5")->click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown()[0].caption, "Operatie esuata: Tiparire raport.");
        EXPECT_EQ(boxes.lastText(), "Nu este configurată nicio imprimantă implicită.");
    }
    f->close();
    settle();
}

TEST_F(TuPapers, AClassWithoutStudentsHasNoPaperToShow)
{
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    d->t_clase.locate("clasa", "8B");
    ASSERT_TRUE(d->t_elevi.isEmpty());
    int printed = 0;
    f->printHook = [&](const report::PreparedReport&, const QString&) { ++printed; };
    for (const char* b : {"Button4", "Button5", "Button48", "Button49", "Button9", "Button10"}) {
        boxes.clear();
        f->button(b)->click();
        EXPECT_EQ(boxes.lastText(), "Nu aţi selectat niciun elev.") << b;
    }
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(f->previewPane()->pageCount(), 0);
    EXPECT_EQ(modalPages, 0);
    f->close();
    settle();
}

// On a small screen the form stays inside the main window, its long tabs
// scrolling, and the whole page of a paper fits the pane it is shown in, also
// when the pane was laid out on a tab not shown.
TEST_F(TuPapers, TheFormFitsASmallWindowAndThePaperFitsItsPane)
{
    w->resize(1024, 700);
    w->show();
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    settle();
    EXPECT_LE(f->minimumSizeHint().height(), 600);
    goTo(*d, "BALAN ION");
    f->pages()->setActivePage("EN VIII");
    f->button("Button4")->click();
    settle();
    report::PreviewPane* pane = f->previewPane();
    ASSERT_EQ(pane->pageCount(), 1);
    const QImage& page = pane->pageImage();
    ASSERT_FALSE(page.isNull());
    EXPECT_LE(page.height(), pane->height());
    EXPECT_GT(page.height(), pane->height() / 2);  // fitted, not left at the smallest zoom
    w->hide();
}

}  // namespace vel::test
