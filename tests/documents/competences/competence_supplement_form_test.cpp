// The "Supliment" tab of the four competence forms: "Vizualizare" shows the
// side of the current student in the window captioned "Vizualizare";
// "Tipărire" opens the printer dialog and prints only when it is confirmed.

#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include "documents/competences/F_ccl3.h"
#include "documents/competences/competence_supplement.h"
#include "documents/entry_fixture.h"
#include "pdf_probe.h"
#include "platform/report/preview.h"
#include "platform/report/print_dialog.h"

namespace vel::test {

using competences::Tcompetence;

namespace {

// What differs between the four forms. code also completes the name of the toolbar button, so
// "ccl1" opens its form through "b_ccl1".
struct Member {
    const char *code, *column, *membership, *table;
    const char* backTitle;  // the first words of the back
};

// The last test takes kMembers[2] as the ccl3 form, so a reordering would change which form it
// closes.
const Member kMembers[] = {
    {"ccl1", "Sort9", "c1", "ccl1", "CAPITOLUL III  Grila"},
    {"ccl2", "Sort10", "c2", "ccl2", "CAPITOLUL III  Grila"},
    {"ccl3", "Sort11", "c3", "ccl3", "CAPITOLUL III  Nivelurile"},
    {"ccd", "Sort12", "cd", "ccd", "CAPITOLUL III  Competenţe"},
};

// The dialog's answer scripted: how often it was asked, and what a confirmed
// print put into the PDF file.
struct PrinterDialog {
    // Read at the moment the hook runs, so a test can change the answer between two clicks on the
    // same object.
    bool confirm = false;
    int asked = 0;
    QString pdf;
    explicit PrinterDialog(const QString& path) : pdf(path)
    {
        // The hook keeps the address of this object, which must therefore stay in place while
        // buttons are clicked. The PDF output is set before the answer is given, so a print that
        // ignored a refusal would leave a file at the path.
        report::printDialogHook = [this](QPrinter& p) {
            ++asked;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return confirm;
        };
    }
    // The hook is cleared, not put back to an earlier one, so two of these objects must not be
    // alive together.
    ~PrinterDialog() { report::printDialogHook = nullptr; }
};

}  // namespace

class SupplementButtons : public EntryForms {
protected:
    // Adds a class with two students, gives the first another school, and opens the form through
    // its toolbar button. The result is null when the toolbar has no such button. settle() comes
    // before the search for the form, which the click opens.
    Tcompetence* openForm(const Member& m)
    {
        addClass("XII A", m.column, m.membership, {"ALBU ANA", "BALAN ION"}, m.table);
        setField(m.table, "ALBU ANA", "sc abs", "LICEUL ALT");
        QToolButton* button = w->ToolBar1->buttonWidget(QStringLiteral("b_") + m.code);
        if (!button) return nullptr;
        button->click();
        settle();
        return child<Tcompetence>();
    }

    // The test run on each member's form, opened on a fresh installation.
    template <class Run>
    void eachMember(Run run)
    {
        for (const Member& m : kMembers) {
            SCOPED_TRACE(m.code);
            // The framework has already run SetUp once and will run TearDown once at the end, so
            // this order keeps the calls paired for each member.
            TearDown();
            SetUp();
            Tcompetence* f = openForm(m);
            ASSERT_TRUE(f);
            // A fatal failure inside run leaves only run, so the remaining members are still
            // tested.
            run(m, f);
        }
    }
};

TEST_F(SupplementButtons, VizualizareShowsEachSideOfTheCurrentStudent)
{
    eachMember([&](const Member& m, Tcompetence* f) {
        std::vector<std::pair<QString, report::PreparedReport>> shown;
        f->previewHook = [&](const report::PreparedReport& r, const QString& title) { shown.push_back({title, r}); };
        f->button("Button40")->click();
        f->button("Button42")->click();
        // The clicks fill the list in order, front then back. The count is asserted because both
        // entries are indexed below.
        ASSERT_EQ(shown.size(), 2u);
        for (const auto& [title, r] : shown) {
            EXPECT_EQ(title, "Vizualizare");
            ASSERT_EQ(r.pageCount(), 1);
        }
        const report::PreparedPage &front = shown[0].second.pages[0], &back = shown[1].second.pages[0];
        EXPECT_EQ(front.orientation, report::Orientation::Portrait);
        ASSERT_TRUE(front.find("nume"));
        EXPECT_EQ(front.find("nume")->text, "ALBU ANA");
        ASSERT_TRUE(front.find("scoala"));
        EXPECT_EQ(front.find("scoala")->text, "LICEUL ALT");
        EXPECT_EQ(back.orientation, report::Orientation::Landscape);
        ASSERT_TRUE(back.find("cap3"));
        EXPECT_TRUE(back.find("cap3")->text.startsWith(QString::fromUtf8(m.backTitle)));
        // The next student's front is his own.
        d->t_elevi.next();
        // This click appends to shown, which may move its elements, so front and back must not be
        // used from here on.
        f->button("Button40")->click();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[2].second.pages[0].find("nume")->text, "BALAN ION");
    });
}

TEST_F(SupplementButtons, TiparirePrintsOnlyWhenThePrinterDialogIsConfirmed)
{
    eachMember([&](const Member&, Tcompetence* f) {
        int previews = 0;
        f->previewHook = [&](const report::PreparedReport&, const QString&) { ++previews; };
        // Taken after the form is open, so that boxes shown while opening do not count.
        const int boxesBefore = boxes.count();
        TempDir dir;
        for (const char* button : {"Button41", "Button43"}) {
            SCOPED_TRACE(button);
            const QString path = dir.file(QString::fromLatin1(button) + ".pdf");
            // A new object for each button starts the count at 0 with its own file. It is
            // destroyed at the end of the pass, before the next one sets the hook.
            PrinterDialog dialog(path);
            dialog.confirm = false;
            f->button(button)->click();
            EXPECT_EQ(dialog.asked, 1);
            EXPECT_FALSE(QFile::exists(path)) << "a cancelled dialog printed";
            dialog.confirm = true;
            f->button(button)->click();
            EXPECT_EQ(dialog.asked, 2);
            const PdfText pdf = pdfText(path);
            ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
            ASSERT_EQ(pdf.pages.size(), 1);
            const bool front = QLatin1String(button) == "Button41";
            // The front is A4 upright, 210 mm wide, and the back A4 lying, 297 mm wide.
            EXPECT_NEAR(pdf.pages[0].width(), front ? 210 : 297, 0.5);
            EXPECT_FALSE(pdf.find(front ? "ALBU" : "CAPITOLUL").isEmpty());
        }
        // Printing shows no preview and no box.
        EXPECT_EQ(previews, 0);
        EXPECT_EQ(boxes.count(), boxesBefore);
    });
}

TEST_F(SupplementButtons, WithoutItsFormACommandDoesNothing)
{
    Tcompetence* f = openForm(kMembers[2]);
    ASSERT_TRUE(f);
    f->close();
    settle();
    TempDir dir;
    PrinterDialog dialog(dir.file("x.pdf"));
    // With the answer set to yes, a command that still reached the dialog would not be stopped by
    // a refusal.
    dialog.confirm = true;
    int previews = 0;
    // The global preview hook is replaced here, not the one of the closed form. The old hook goes
    // back before the checks, since the lambda refers to a local counter.
    auto before = std::exchange(report::previewHook, [&](const report::PreparedReport&) { ++previews; });
    for (const competences::SupplementCommand& c : competences::supplementCommands()) c.run();
    report::previewHook = before;
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(dialog.asked, 0);
    // Without this count the loop above would pass on an empty list.
    EXPECT_EQ(competences::supplementCommands().size(), 16);
}

}  // namespace vel::test
