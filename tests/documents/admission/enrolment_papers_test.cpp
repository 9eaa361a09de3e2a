// The enrolment papers of the admission form — the annex to the enrolment
// form and the enrolment-and-options form — run from the form's buttons for a
// boy and a girl with full admission data: previewed in the form and printed
// at once, every item read back from the PDF at its place with its text; the
// first name in its boxes; an empty or impossible registration date.

#include <QLocale>
#include <QPushButton>

#include "documents/admission/F_tu.h"
#include "documents/admission/R_anexa1_vr.h"
#include "documents/admission/R_anexa_vr.h"
#include "documents/admission/enrolment_papers.h"
#include "documents/entry_fixture.h"
#include "pdf_probe.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "platform/report/textmetrics.h"

namespace vel::test {

using admission::Ttu;
using ui::Answer;

namespace {

// Message box text the fills show when the registration date can't be read as a date. The tests
// compare it whole, so a changed letter or diacritic here or in the fills makes them fail.
const QString kDateInfo = QStringLiteral("Verificaţi dacă aţi introdus corect data.");

// One student as UTF-8 literals. The name is what goTo looks up, while nume, it and pren are the
// separate parts the boxes are checked against. The birth date keeps its dots and loses them when
// compared with d1 to d8.
struct Student {
    const char *name, *sex, *nume, *it, *pren, *cnp, *born;
};
// The short case: one first name and one initial, so most boxes stay blank. The girl below has a
// hyphen in the surname, two initials and three first names, which need the second row of boxes.
const Student kBoy{"POPESCU V. ION", "M", "POPESCU", "V.", "ION", "5080315123456", "15.03.2008"};
const Student kGirl{"IONESCU-MARIN M.A. ANA MARIA ELENA", "F", "IONESCU-MARIN", "M.A.", "ANA MARIA ELENA",
                    "6080704123457", "04.07.2008"};

// Every text item of the page is in the PDF, inside its own rectangle: the
// words whose middle lies in it spell its text.
void expectEveryItemInThePdf(const report::PreparedPage& page, const PdfText& pdf)
{
    // Counts the items really compared, since blank ones are skipped and a nearly empty page would
    // otherwise pass unnoticed.
    int checked = 0;
    for (const report::PageItem& it : page.items) {
        if (!it.isText()) continue;
        // Spaces are dropped on both sides because the PDF is read back as separate words.
        // Spaced-out lettering such as "M I N I S T E R U L" then compares as one run of letters.
        QString want = it.lines.join(QString());
        want.remove(QLatin1Char(' '));
        if (want.isEmpty()) continue;
        // Nothing of it is cut off by its item's size.
        EXPECT_EQ(want, QString(it.text).remove(QLatin1Char(' '))) << it.name.toStdString();
        // ... nor runs past its width, by more than the fraction of a
        // millimetre the free fonts may differ from the design's.
        for (const QString& line : it.lines)
            EXPECT_LE(report::textWidth(it.font, line.trimmed()), it.rect.width() + 0.25) << it.name.toStdString();
        QString got;
        const QRectF lines = it.textRect();
        // The width comes from the item and the height from its lines of text. Starting 0.3 mm
        // further left and being 0.6 mm wider gives 0.3 mm of slack on each side, so a neighbour's
        // words stay out unless their middle falls in that margin.
        const QRectF r(it.rect.left() - 0.3, lines.top(), it.rect.width() + 0.6, lines.height());
        for (const PdfWord& w : pdf.words)
            if (w.page == 0 && r.contains(w.mm.center())) got += w.text;
        // The words are joined in the order the PDF yields them, so a line out of order fails as
        // well as a missing one.
        EXPECT_EQ(got.toStdString(), want.toStdString()) << it.name.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

}  // namespace

// Fixture with one class, two fully filled students and the school's settings. The form's preview
// and print hooks store the reports in members, so a test clicks a button and then reads previewed
// or printed. Those members keep the last report until another click replaces it.
class EnrolmentPapers : public EntryForms {
protected:
    void SetUp() override
    {
        // The base goes first: the rows below are written through d, and cls must exist before the
        // students that refer to it.
        EntryForms::SetUp();
        scoala_noastra = QStringLiteral("ŞCOALA GIMNAZIALĂ NR. 1");
        cls = addRow(d->datele2000, "clase", {{"clasa", "8A"}, {"nivel", "GIM"}, {"forma inv", "ZI"}, {"sort", "1"}});
        // Both students get the same values apart from their identity, which lets one list of
        // expected texts serve for both. The gaps are deliberate test data: moderna2 has no mark
        // at all, while moderna4 has a mark of zero, and both must print blank.
        for (const Student* s : {&kBoy, &kGirl}) {
            const qint64 id = addRow(
                d->datele2000, "elevi",
                {{"nume elev", s->name}, {"cod clasa", cls}, {"sex", s->sex}, {"nume", s->nume}, {"it", s->it},
                 {"pren", s->pren}, {"cnp", s->cnp}, {"data nastere", s->born}, {"unic", "123"},
                 {"data_anexa", "05.03.2015"}, {"domiciliu1", "STR. UNIRII 1, CRAIOVA"}, {"med58", 9.47},
                 {"med8", 8.5}, {"materna1", "MAGHIARĂ"}, {"nota_materna1", 9.5}, {"scoala_materna1", "LICEUL A"},
                 {"materna2", "GERMANĂ"}, {"nota_materna2", 10.0}, {"scoala_materna2", "LICEUL B"},
                 {"moderna1", "ENGLEZĂ"}, {"nota_moderna1", 7.25}, {"scoala_moderna1", "LICEUL C"},
                 {"moderna4", "FRANCEZĂ"}, {"nota_moderna4", 0.0}, {"scoala_moderna4", "LICEUL D"},
                 {"proba1", "DESEN"}, {"media_proba1", 8.75}, {"scoala_proba1", "LICEUL DE ARTE"},
                 {"proba3", "SPORT"}, {"media_proba3", 10.0}, {"scoala_proba3", "LICEUL CU PROGRAM SPORTIV"}});
            // The second row is tied to the student by the id just returned. Stage one has an
            // average and a pass; stage two has a zero average and a false result, which must
            // leave its boxes blank. retras1 alone is true, so RETRAS is expected in
            // mentiune_text1 and just spaces in mentiune_text.
            addRow(d->datele2000, "elevi1",
                   {{"cod_elev", id}, {"cod_clasa", cls}, {"telefon", "0740123456"}, {"email", "elev@exemplu.ro"},
                    {"scoala1", "LICEUL TEHNOLOGIC UNU"}, {"scoala2", "LICEUL TEHNOLOGIC DOI"},
                    {"proba_preselectie", "INTERVIU"}, {"rezultat_preselectie", true},
                    {"proba_suplimentara1", "PROBA PRACTICĂ"}, {"nota_suplimentara1", 8.0},
                    {"limba_materna1", "MA"}, {"nota_materna1", 9.5}, {"limba_materna2", "GE"},
                    {"nota_materna2", 10.0}, {"media_admitere1", 8.66}, {"rezultat_admitere1", true},
                    {"media_admitere2", 0.0}, {"rezultat_admitere2", false}, {"retras", false}, {"retras1", true}});
        }
        // These reach the papers as text: the ministry's name is printed letter-spaced, DJ fills
        // j1 and j2, and CRAIOVA follows the school's name in scoala2.
        settings("Diverse", {{"minister", "MINISTERUL EDUCAŢIEI"}, {"jud2 scoala", "DJ"}, {"loc scoala", "CRAIOVA"}});
        settings("diversebis", {{"cod_scoala", "042"}});
    }

    // Writes values into the single settings row of a table, adding the row if the table is empty
    // and editing it otherwise. It uses a table object of its own, so the shared t_diverse and
    // t_diversebis are not moved or opened.
    void settings(const char* table, const QVariantMap& values)
    {
        data::Table s("s", &d->diverse);
        s.setTableName(table);
        s.open();
        if (s.isEmpty()) s.append();
        else s.edit();
        for (auto it = values.begin(); it != values.end(); ++it) s.fieldByName(it.key()).setValue(it.value());
        s.post();
    }

    // Opens the form and hooks its output. The Ok answer is queued before opening, and the
    // recorded boxes are cleared afterwards, so a test counts just the messages its own clicks
    // cause. It may return null, which callers must assert on.
    Ttu* openTu()
    {
        boxes.answers({Answer::Ok});
        Ttu* f = open<Ttu>("tu");
        if (f) {
            // Both hooks write title, so after a preview followed by a print it holds the print
            // job's name. The counters are not reset here.
            f->previewHook = [this](const report::PreparedReport& r, const QString& t) {
                previewed = r;
                title = t;
                ++previews;
            };
            f->printHook = [this](const report::PreparedReport& r, const QString& job) {
                printed = r;
                title = job;
                ++prints;
            };
        }
        boxes.clear();
        return f;
    }
    // The student's row edited as the form would, then stored.
    void setStudent(const QVariantMap& values)
    {
        // Changes the current row of t_elevi, so goTo must have chosen the student first. The post
        // stores the values before the next click fills a paper.
        d->t_elevi.edit();
        for (auto it = values.begin(); it != values.end(); ++it) d->t_elevi.fieldByName(it.key()).setValue(it.value());
        d->t_elevi.post();
    }

    static QString text(const report::PreparedReport& r, const QString& item)
    {
        const report::PageItem* it = r.pages.empty() ? nullptr : r.pages[0].find(item);
        return it ? it->text : QStringLiteral("<none>");
    }
    static QString boxesOf(const report::PreparedReport& r, const QString& prefix, int from, int to)
    {
        QString s;
        for (int k = from; k <= to; ++k) {
            const QString t = text(r, prefix + QString::number(k));
            s += t.trimmed().isEmpty() ? QStringLiteral("_") : t;
        }
        return s;
    }

    // Writes the report to a PDF and reads its words back with their places in millimetres. Each
    // call uses the same file name, so the text is read before returning.
    PdfText pdfOf(const report::PreparedReport& r)
    {
        const QString path = dir.file("hartie.pdf");
        report::exportPdf(r, path);
        return pdfText(path);
    }

    qint64 cls = 0;
    report::PreparedReport previewed, printed;
    QString title;
    int previews = 0, prints = 0;
};

// Runs both papers for both students, clicking preview and then print, and checks the report first
// and the exported PDF afterwards.
TEST_F(EnrolmentPapers, EachPaperPreviewsAndPrintsEveryItemAtItsPlaceForABoyAndAGirl)
{
    struct Paper {
        const char *preview, *print, *tab, *title;
        // Fixed places of the design, from the paper's corner: item, left, top.
        QList<std::tuple<const char*, double, double>> places;
        // Items and the texts the fill gives them, for the boy.
        QList<std::pair<const char*, const char*>> texts;
    } papers[] = {
        {"Button13", "Button15", "Anexă fişă liceu", "Anexă la fişa de înscriere",
         {{"minister", 15.35, 10.05}, {"anexa", 15.35, 14.29}, {"cnp", 15.35, 32.81}, {"c1", 53.18, 32.28},
          {"c13", 107.18, 32.28}, {"d1", 145.26, 32.28}, {"d8", 185.21, 32.28}, {"n1", 15.35, 47.1},
          {"it2", 114.83, 47.1}, {"p1", 125.41, 47.1}, {"p14", 125.41, 51.33}, {"p26", 179.41, 51.33},
          {"j1", 30.96, 64.03}, {"scoala2", 77.26, 64.03}, {"nota1", 59.53, 85.2}, {"nota8", 167.75, 85.2},
          {"nota21", 152.66, 146.58}, {"media1", 130.44, 180.45}, {"media16", 145.52, 252.41},
          {"unitatea10", 64.03, 260.88}, {"label", 15.35, 273.58}},
         {{"minister", "M I N I S T E R U L   E D U C A Ţ I E I "},
          {"nr", "Nr. înreg. 123 / 05 - 03 - 2015"},
          {"anexa", "ANEXĂ LA FIŞA DE ÎNSCRIERE ÎN ANUL ŞCOLAR  2015 - 2016"},
          {"scoala2", "ŞCOALA GIMNAZIALĂ NR. 1 CRAIOVA"},
          {"limba2", "MAGHIARĂ"}, {"unitatea1", "LICEUL A"}, {"limba7", "FRANCEZĂ"}, {"apt1", "DESEN"},
          {"unitatea9", "LICEUL CU PROGRAM SPORTIV"}}},
        {"Button93", "Button92", "Fişa profesională", "Fişa de înscriere şi fişa de opţiuni",
         {{"minister", 15.35, 10.05}, {"c1", 53.18, 28.05}, {"d1", 145.26, 26.72}, {"n20", 100.81, 38.63},
          {"p1", 125.41, 38.63}, {"p14", 125.41, 42.86}, {"cj3", 88.37, 44.71}, {"med1", 47.89, 50.54},
          {"meden4", 128.59, 50.54}, {"telefon", 69.85, 57.15}, {"unitatea1", 86.25, 76.73},
          {"unitatea2", 91.55, 167.75}, {"nota1", 89.16, 131.76}, {"nota17", 89.16, 222.78},
          {"nota12", 186.80, 137.05}, {"nota29", 46.83, 235.48}, {"admis_x1", 105.57, 144.46},
          {"respins_x2", 124.62, 235.48}, {"mentiune_text1", 34.40, 241.83}, {"five1", 16.14, 281.52}},
         {{"nr", "Nr. înreg. 123 / 05 - 03 - 2015"},
          {"anexa", "FIŞA DE ÎNSCRIERE ÎN ANUL ŞCOLAR  2015-2016 ŞI FIŞA DE OPŢIUNI"},
          {"pentru", "pentru învăţământul profesional şi învăţământul dual, de stat"},
          {"scoala2", "ŞCOALA GIMNAZIALĂ NR. 1 CRAIOVA"}, {"adresa", "STR. UNIRII 1, CRAIOVA"},
          {"telefon", "0740123456"}, {"email", "elev@exemplu.ro"}, {"unitatea1", "LICEUL TEHNOLOGIC UNU"},
          {"unitatea2", "LICEUL TEHNOLOGIC DOI"}, {"admis_x", "X"}, {"respins_x", ""}, {"admis_x1", "X"},
          {"respins_x1", ""}, {"admis_x2", ""}, {"respins_x2", ""}, {"mentiune_text", "      "},
          {"mentiune_text1", "RETRAS"}, {"proba_preselectie_text", "<none>"}}},
    };
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    for (const Paper& p : papers) {
        SCOPED_TRACE(p.tab);
        // The page is chosen by its tab title, as a user would do it, before its buttons are
        // clicked.
        f->pages()->setCurrentIndex(f->pages()->pageIndex(QString::fromUtf8(p.tab)));
        for (const Student* s : {&kBoy, &kGirl}) {
            SCOPED_TRACE(s->name);
            goTo(*d, QString::fromUtf8(s->name));
            // Reset for each student, so that the counts of one below prove that each button
            // produced exactly one report this time.
            previews = prints = 0;
            f->button(p.preview)->click();
            f->button(p.print)->click();
            EXPECT_EQ(previews, 1);
            EXPECT_EQ(prints, 1);
            // The print was the later click, so this is the job name given to the print hook.
            EXPECT_EQ(title, QString::fromUtf8(p.title));
            EXPECT_EQ(boxes.count(), 0) << boxes.lastText().toStdString();
            // These stop the test on failure, because pages[0] is read directly from here on.
            ASSERT_EQ(previewed.pages.size(), 1u);
            ASSERT_EQ(printed.pages.size(), 1u);

            // What the preview shows is what the printer gets.
            EXPECT_EQ(previewed.pages[0].items.size(), printed.pages[0].items.size());
            // Places are in millimetres and must agree to 0.02. The assertion on a missing item
            // comes before its rectangle is used.
            for (const auto& [name, left, top] : p.places) {
                const report::PageItem* it = printed.pages[0].find(name);
                ASSERT_TRUE(it) << name;
                EXPECT_NEAR(it->rect.left(), left, 0.02) << name;
                EXPECT_NEAR(it->rect.top(), top, 0.02) << name;
                EXPECT_EQ(text(previewed, name), it->text) << name;
            }
            // The texts are checked for the girl too, which holds because none of them depends on
            // the fields that differ between the two students.
            for (const auto& [name, want] : p.texts) EXPECT_EQ(text(printed, name), QString::fromUtf8(want)) << name;

            // The identity in its boxes, the same on both papers.
            EXPECT_EQ(boxesOf(printed, "c", 1, 13), s->cnp);
            EXPECT_EQ(boxesOf(printed, "d", 1, 8), QString(s->born).remove('.'));
            // The surname is padded to the 20 boxes: POPESCU is 7 letters followed by 13 blanks. A
            // hyphen in it takes a box of its own.
            EXPECT_EQ(boxesOf(printed, "n", 1, 20), QString(s->nume).leftJustified(20, '_'));
            if (s == &kGirl) {
                // The first name has two rows of 13 boxes. ANA MARIA takes 9, and a space with
                // ELENA would need 15, so ELENA moves whole to p14 and p10 to p13 stay blank.
                EXPECT_EQ(boxesOf(printed, "p", 1, 26), "ANA_MARIA____ELENA________");
                // The dots of the initials are dropped: M.A. fills both boxes, while V. leaves the
                // second one blank.
                EXPECT_EQ(boxesOf(printed, "it", 1, 2), "MA");
            } else {
                EXPECT_EQ(boxesOf(printed, "it", 1, 2), "V_");
                EXPECT_EQ(boxesOf(printed, "p", 1, 26), "ION_______________________");
            }
            EXPECT_EQ(boxesOf(printed, "j", 1, 2), "DJ");

            const PdfText pdf = pdfOf(printed);
            ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
            ASSERT_EQ(pdf.pages.size(), 1);
            // An A4 page in millimetres, with half a millimetre allowed for rounding.
            EXPECT_NEAR(pdf.pages[0].width(), 210, 0.5);
            EXPECT_NEAR(pdf.pages[0].height(), 297, 0.5);
            expectEveryItemInThePdf(printed.pages[0], pdf);
        }
    }
}

// Follows marks from the student's rows into groups of four boxes: two for the whole part, two for
// the decimals. The second half changes the stored values and fills the enrolment paper again.
TEST_F(EnrolmentPapers, TheMarksInTheirBoxesAsTheFormShowsThem)
{
    // Decimal commas and Romanian dates whatever the machine's locale.
    struct Locale {
        // A default-constructed QLocale takes the current default, so this member saves it before
        // the constructor body changes it. The destructor restores it even when an assertion
        // leaves the test early.
        QLocale before;
        Locale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
        ~Locale() { QLocale::setDefault(before); }
    } english;
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    goTo(*d, kBoy.name);
    f->button("Button13")->click();
    // Annex: 9,50 and 10,00; a zero mark and no mark leave blank boxes.
    EXPECT_EQ(boxesOf(previewed, "nota", 1, 4), "_950");
    // A ten needs all four boxes, whereas marks below ten leave the first one blank.
    EXPECT_EQ(boxesOf(previewed, "nota", 5, 8), "1000");
    EXPECT_EQ(boxesOf(previewed, "nota", 9, 12), "_725");
    // Boxes 13 to 16 belong to a language with no mark stored, and 21 to 24 to the one whose mark
    // is zero.
    EXPECT_EQ(boxesOf(previewed, "nota", 13, 16), "____");
    EXPECT_EQ(boxesOf(previewed, "nota", 21, 24), "____");
    EXPECT_EQ(boxesOf(previewed, "media", 1, 4), "_875");
    EXPECT_EQ(boxesOf(previewed, "media", 9, 12), "1000");
    EXPECT_EQ(boxesOf(previewed, "media", 13, 16), "____");

    f->button("Button93")->click();
    EXPECT_EQ(text(previewed, "nr"), "Nr. înreg. 123 / 05 - 03 - 2015");
    // med comes from med58 (9.47) and meden from med8 (8.5), which prints with its second decimal
    // filled in as 8,50.
    EXPECT_EQ(boxesOf(previewed, "med", 1, 4), "_947");
    EXPECT_EQ(boxesOf(previewed, "meden", 1, 4), "_850");
    EXPECT_EQ(boxesOf(previewed, "nota", 1, 4), "_800");
    // Two boxes for each mother-tongue code, MA followed by GE.
    EXPECT_EQ(boxesOf(previewed, "lb", 1, 4), "MAGE");
    // Two marks side by side: 9.5 gives "_950" and 10.0 gives "1000".
    EXPECT_EQ(boxesOf(previewed, "nota", 5, 12), "_9501000");
    EXPECT_EQ(boxesOf(previewed, "nota", 13, 16), "_866");
    // Stage II not taken: its average and both result boxes stay blank.
    EXPECT_EQ(boxesOf(previewed, "nota", 17, 32), "________________");
    EXPECT_EQ(text(previewed, "admis_x2") + text(previewed, "respins_x2"), "");
    // The preselection result prints in both stage blocks.
    const QList<const report::PageItem*> admitted = previewed.pages[0].findAll("admis_x");
    ASSERT_EQ(admitted.size(), 2);
    for (const report::PageItem* it : admitted) EXPECT_EQ(it->text, "X");

    // A national-evaluation average of zero still prints; no test name, no preselection mark.
    setStudent({{"med8", 0.0}, {"med58", 0.0}});
    d->t_elevi1.edit();
    d->t_elevi1.fieldByName("proba_preselectie").setAsString("");
    // An invalid QVariant stores no result at all, which is a different case from the false stored
    // for stage two.
    d->t_elevi1.fieldByName("rezultat_admitere1").setValue(QVariant());
    d->t_elevi1.post();
    f->button("Button93")->click();
    EXPECT_EQ(boxesOf(previewed, "meden", 1, 4), "_000");
    EXPECT_EQ(boxesOf(previewed, "med", 1, 4), "____");
    for (const report::PageItem* it : previewed.pages[0].findAll("admis_x")) EXPECT_EQ(it->text, "");
    // An average with no result entered marks neither box.
    EXPECT_EQ(text(previewed, "admis_x1") + text(previewed, "respins_x1"), "");
}

// Checks how first names are split over the two rows of 13 boxes, on both papers, in the filled
// report and again in the PDF.
TEST_F(EnrolmentPapers, FirstNamesOfOneThreeAndSixWordsInTheBoxesOfBothPapers)
{
    struct Case {
        const char* pren;
        // A hyphen or a double space counts as a single gap. IO IA EVA ANA fills p1 to p13
        // exactly, so the gap falls on p14 and DAN starts at p15. The 27-letter name loses its
        // last letter, as there are 26 boxes.
        const char* boxes;  // p1 … p26
    } cases[] = {
        {"ALEXANDRA", "ALEXANDRA_________________"},
        {"ANA MARIA ELENA", "ANA_MARIA____ELENA________"},
        {"ANA-MARIA  ELENA", "ANA_MARIA____ELENA________"},
        {"IO IA EVA ANA DAN ION", "IO_IA_EVA_ANA_DAN_ION_____"},
        {"MARIAGABRIELAIOANAELENAXYZW", "MARIAGABRIELAIOANAELENAXYZ"},
    };
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    goTo(*d, kBoy.name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pren);
        setStudent({{"pren", QString::fromUtf8(c.pren)}});
        for (const char* button : {"Button13", "Button93"}) {
            f->button(button)->click();
            EXPECT_EQ(boxesOf(previewed, "p", 1, 26), c.boxes) << button;
            // On the page: each letter in its own box, row 1 above row 2.
            const PdfText pdf = pdfOf(previewed);
            // A word is counted by its middle, so letters run together across boxes would land in
            // one box and fail. A blank box must contain no word.
            for (int k = 1; k <= 26; ++k) {
                const report::PageItem* box = previewed.pages[0].find(QStringLiteral("p%1").arg(k));
                ASSERT_TRUE(box);
                QString got;
                for (const PdfWord& w : pdf.words)
                    if (box->rect.contains(w.mm.center())) got += w.text;
                EXPECT_EQ(got, box->text.trimmed()) << button << " p" << k;
            }
        }
    }
}

// Feeds in bad and good registration dates and checks the messages, the number line and the title.
// A bad date must not stop the paper from being shown or printed.
TEST_F(EnrolmentPapers, AnEmptyOrImpossibleDateIsToldAndTheRestIsPrinted)
{
    // An empty date gives two messages, since no school year can be taken from it either.
    // 31.02.2016 gives just the first: the day is impossible but the year still yields 2016 -
    // 2017. 5.6.2024 is accepted and printed padded as 05 - 06 - 2024.
    struct Case {
        const char* date;
        QStringList messages;
        const char *nr, *annexTitle, *enrolTitle;
    } cases[] = {
        {"", {kDateInfo, "Nu se poate extrage anul şcolar din data anexei."}, "Nr. înreg. 123 /  -  - ",
         "ANEXĂ LA FIŞA DE ÎNSCRIERE ÎN ANUL ŞCOLAR     2015 - 2016",
         "ANEXĂ LA FIŞA DE ÎNSCRIERE ÎN ANUL ŞCOLAR     2014 - 2015"},
        {"31.02.2016", {kDateInfo}, "Nr. înreg. 123 /  -  - ", "ANEXĂ LA FIŞA DE ÎNSCRIERE ÎN ANUL ŞCOLAR  2016 - 2017",
         "FIŞA DE ÎNSCRIERE ÎN ANUL ŞCOLAR  2016-2017 ŞI FIŞA DE OPŢIUNI"},
        {"15.06.2024", {}, "Nr. înreg. 123 / 15 - 06 - 2024", "ANEXĂ LA FIŞA DE ÎNSCRIERE ÎN ANUL ŞCOLAR  2024 - 2025",
         "FIŞA DE ÎNSCRIERE ÎN ANUL ŞCOLAR  2024-2025 ŞI FIŞA DE OPŢIUNI"},
        {"5.6.2024", {}, "Nr. înreg. 123 / 05 - 06 - 2024", "ANEXĂ LA FIŞA DE ÎNSCRIERE ÎN ANUL ŞCOLAR  2024 - 2025",
         "FIŞA DE ÎNSCRIERE ÎN ANUL ŞCOLAR  2024-2025 ŞI FIŞA DE OPŢIUNI"},
    };
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    goTo(*d, kGirl.name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        setStudent({{"data_anexa", c.date}});
        for (const char* button : {"Button13", "Button93"}) {
            SCOPED_TRACE(button);
            const bool annex = QLatin1String(button) == QLatin1String("Button13");
            boxes.clear();
            previews = 0;
            f->button(button)->click();
            QStringList messages = c.messages;
            // The enrolment paper words its second message with a plain s in "scolar", so the
            // expected text is swapped in a copy and the case stays intact for the next button.
            if (!annex && messages.size() == 2) messages[1] = "Nu se poate extrage anul scolar din data anexei.";
            // Compares the whole list, so an extra message or a different order fails too.
            EXPECT_EQ(boxes.texts(), messages);
            // Still shown, with the rest filled.
            EXPECT_EQ(previews, 1);
            EXPECT_EQ(text(previewed, "nr"), c.nr);
            EXPECT_EQ(text(previewed, "anexa"), annex ? c.annexTitle : c.enrolTitle);
            EXPECT_EQ(boxesOf(previewed, "c", 1, 13), kGirl.cnp);
        }
    }
    // The print goes on the same way.
    setStudent({{"data_anexa", ""}});
    boxes.clear();
    f->button("Button92")->click();
    // Nothing was printed earlier in this test, so the count needs no reset.
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(boxes.count(), 2);
    // With no date the item has this wording, not the one expected for 2015 in the first test.
    EXPECT_EQ(text(printed, "pentru"), "pentru înscrierea în învăţământul  profesional de stat");
}

// Calls the two fills directly, with no form open, to check that they cope with closed student
// tables and leave each table open or closed as they found it.
TEST_F(EnrolmentPapers, TheFillsReadClosedTablesAsEmptyAndLeaveThemClosed)
{
    // Without a form: the student tables closed, the settings open.
    for (data::Table* t : {&d->t_diverse, &d->t_diversebis})
        if (!t->active()) t->open();
    // The precondition of the whole check: with t_elevi already open the loop below would prove
    // nothing.
    ASSERT_FALSE(d->t_elevi.active());
    for (auto fill : {&admission::CreareAnexaFisa, &admission::CreareFisaInscriere}) {
        boxes.clear();
        const printing::FillResult r = fill(*d, "ŞCOALA");
        ASSERT_TRUE(r.layout);
        EXPECT_FALSE(d->t_elevi.active());
        EXPECT_FALSE(d->t_elevi1.active());
        EXPECT_TRUE(d->t_diverse.active());
        // The box must be there with empty text: no student is read. The ministry's name still
        // comes through from the open settings.
        EXPECT_EQ(r.layout->at("c1").text, "");
        EXPECT_EQ(r.layout->at("minister").text, "M I N I S T E R U L   E D U C A Ţ I E I ");
        // Just the first message is compared, because the second is worded differently by the two
        // fills. value(0) gives an empty string if no box was shown, so that case fails without a
        // crash.
        EXPECT_EQ(boxes.texts().value(0), kDateInfo);
    }
    // The form's tables stay open after the papers.
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    f->button("Button13")->click();
    f->button("Button93")->click();
    // The opposite case: tables that the form opened must survive both fills, since the form goes
    // on using them.
    for (data::Table* t : {&d->t_elevi, &d->t_elevi1, &d->t_diverse, &d->t_diversebis}) EXPECT_TRUE(t->active());
}

}  // namespace vel::test
