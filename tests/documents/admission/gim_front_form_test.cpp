// The lower-secondary certificate front from the main window's Preview while
// the admission form is open: the form's issuing school and "Data
// eliberării" box are what the front prints.


#include "documents/admission/F_tu.h"
#include "documents/entry_fixture.h"
#include "pdf_probe.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"

namespace vel::test {

using admission::Ttu;

// Both tests run the same scenario through previewWords and differ only in the date tick, so a
// difference in the printed words comes from that box.
class GimFrontPreview : public EntryForms {
protected:
    // The rows are stored before the form opens and shows them. An empty list comes back when the
    // form does not open or the command previews other than one page set, so the callers' word
    // checks then fail as well.
    QStringList previewWords(bool issueDate)
    {
        scoala_noastra = "SCOALA GIMNAZIALA NR 1";
        const qint64 cls = addRow(d->datele2000, "clase", {{"clasa", "8A"}, {"nivel", "GIM"}, {"sort", "1"}});
        const qint64 st = addRow(d->datele2000, "elevi", {{"nume elev", "POPESCU ION"}, {"cod clasa", cls},
                                                         {"cnp", "5080315123456"}, {"sex", "M"}});
        addRow(d->datele2000, "gim", {{"cod elev", st}, {"an_abs", "2024"}, {"sc abs", "SCOALA GIMNAZIALA NR 1"},
                                      {"sc_elib", "SCOALA GIMNAZIALA NR 1"}, {"nr inreg", "77"}, {"an elib", "2024"},
                                      {"luna elib", "IUNIE"}, {"zi elib", "28"}, {"data", issueDate}});
        data::Table s("s", &d->diverse);
        s.setTableName("Diverse");
        s.open();
        s.edit();
        for (const auto& [n, v] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"loc scoala", "CRAIOVA"}, {"jud scoala", "DOLJ"}, {"director", "POPA DAN"}, {"secretar", "STAN ANA"}})
            s.fieldByName(n).setValue(v);
        s.post();
        // One answer is queued for a box that may come up while the form opens. The boxes are
        // cleared again before the command, so the later count of zero covers the preview alone.
        boxes.answers({ui::Answer::Ok});
        Ttu* f = open<Ttu>("tu");
        EXPECT_TRUE(f);
        if (!f) return {};
        EXPECT_EQ(f->issuingSchool(), "SCOALA GIMNAZIALA NR 1");
        EXPECT_EQ(f->printIssueDate(), issueDate);
        std::vector<report::PreparedReport> shown;
        // The hook is global and holds a reference to the local list, so it is emptied again
        // before either return can leave it dangling.
        report::previewHook = [&](const report::PreparedReport& p) { shown.push_back(p); };
        boxes.clear();
        w->action("CertificatfataPreview")->trigger();
        settle();
        report::previewHook = {};
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
        EXPECT_EQ(shown.size(), 1u);
        if (shown.size() != 1) return {};
        TempDir out;
        report::exportPdf(shown[0], out.file("gimf.pdf"));
        return pdfText(out.file("gimf.pdf")).texts(0);
    }
};

TEST_F(GimFrontPreview, PrintsTheCurrentStudentWithTheFormsIssuingSchoolAndDate)
{
    const QStringList words = previewWords(true);
    // "2024" is the graduation year printed whole, "24" the last two digits of the issue year.
    for (const char* w : {"POPESCU", "omnului", "2024", "CRAIOVA", "DOLJ", "POPA", "STAN", "77", "IUNIE", "28", "24"})
        EXPECT_TRUE(words.contains(w)) << w;
    EXPECT_EQ(words.count("GIMNAZIALA"), 4);  // graduated and issuing school, stub and body
}

TEST_F(GimFrontPreview, AnUntickedDateBoxLeavesTheDateOut)
{
    const QStringList words = previewWords(false);
    // The name proves that a page was printed; without it the absences below would also hold for
    // an empty list.
    EXPECT_TRUE(words.contains("POPESCU"));
    EXPECT_FALSE(words.contains("IUNIE"));
    EXPECT_FALSE(words.contains("28"));
}

}  // namespace vel::test
