// The student list export, the statistics and the attestation: what the
// written workbooks hold read back cell by cell, the warning for students of
// deleted classes (and nothing written into the data), the ages, the group
// and school sums, and the attestation's wording and its two copies on the
// page of the PDF.

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>

#include "export_place.h"
#include "datamodel/dm_fixture.h"
#include "datamodel/globals.h"
#include "pdf_probe.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/grid_export.h"
#include "platform/workbook/workbook.h"
#include "students/F_excel_elevi.h"
#include "students/R_adev.h"
#include "students/statistica.h"

namespace vel::test {

using namespace vel::students;

namespace {

// Moves the process into the temporary folder for the length of a test. The old folder is
// remembered by a member initialiser, which runs before the constructor body changes it, and the
// destructor goes back there. Two of these alive at once must be destroyed in reverse order, or
// the wrong folder is restored.
struct StudentListFixture : DmRulesFixture {
    QString startFolder = QDir::currentPath();
    ExportFolder place{dir.path()};
    qint64 gim5 = 0, gim8 = 0, lic9 = 0;

    StudentListFixture()
    {
        QDir::setCurrent(dir.path());
        // 08B is added before 05A, against their "sort" values 308 and 305. The tests expect 05A
        // first, so an export that merely followed the order of insertion would fail.
        gim8 = addRow("clase", {{"nivel", "GIM"}, {"clasa", "08B"}, {"sort", 308}, {"forma inv", "ZI"}});
        gim5 = addRow("clase", {{"nivel", "GIM"}, {"clasa", "05A"}, {"sort", 305}, {"forma inv", "ZI"}});
        lic9 = addRow("clase", {{"nivel", "LIC"}, {"clasa", "09A"}, {"sort", 509}, {"forma inv", "SERAL"}});
    }
    ~StudentListFixture()
    {
        QDir::setCurrent(startFolder);
    }
    // Adds a student and returns his code. The class code is not checked, so a code with no row in
    // "clase" gives a student of a deleted class. The birth date is stored as the text given,
    // empty or not.
    qint64 student(qint64 cls, const QString& name, const QString& sex, const QString& mediu, const QString& birth,
                   bool companion = true)
    {
        // "nume" takes the first word of the name: "ZAHARIA ION" gives "ZAHARIA", while a single
        // word such as "A1" is kept whole.
        const qint64 cod = addRow("elevi", {{"cod clasa", cls}, {"nume elev", name}, {"nume", name.section(' ', 0, 0)},
                                            {"sex", sex}, {"mediu", mediu}, {"data nastere", birth}, {"cnp", "5000000000000"}});
        // The companion row carries the father's CNP, which the export shows in its own column.
        // Leaving the row out lets a test see how a student without one is treated.
        if (companion) addRow("elevi1", {{"cod_elev", cod}, {"cod_clasa", cls}, {"cnp_tata", "1700101123456"}});
        return cod;
    }
};

}  // namespace

TEST(StudentExport, TheWorkbookListsTheStudentsLevelByLevelAndWarnsOfDeletedClasses)
{
    StudentListFixture f;
    f.student(f.lic9, "ZAHARIA ION", "M", "URBAN", "01.01.2008");
    f.student(f.gim8, "BRATU ANA", "F", "RURAL", "02.02.2011");
    f.student(f.gim5, "ŢONE DAN", "M", "URBAN", "03.03.2014", false);  // no companion row: listed all the same
    f.student(f.gim5, "ARDELEAN ŞTEFAN", "M", "URBAN", "04.04.2014");
    // Codes 99 and 98 belong to no class. They go in highest first, while the warning is expected
    // to name 98 before 99, so the list of codes has to be sorted.
    f.student(99, "PIERDUT ION", "M", "URBAN", "05.05.2010");
    f.student(98, "PIERDUT DAN", "M", "URBAN", "05.05.2010");
    // Taken after the students are in and before the export. A companion row created for ŢONE DAN
    // along the way would make the comparison at the end fail.
    const QList<QVariantMap> before = tableRows(f.d.datele2000, "elevi1");

    ui::MsgBoxScript boxes;
    QString written;
    QString footer;
    // The window is at hand only inside this callback, so the footer and the path are copied to
    // locals and checked once the export has returned.
    exportStudents(f.d, nullptr, [&](Texcel_elevi& w) {
        EXPECT_EQ(w.caption(), "Export Excel ELEVI");
        EXPECT_EQ(w.excelButton()->text(), "Deschide Excel");
        EXPECT_EQ(w.previewButton(), nullptr);
        // The index counts the hidden "Cod nivel" column too, so "Nume" is 6 here but 5 in the
        // written sheet.
        footer = w.footerText(6);  // "Nume"
        written = w.exportToExcel();
    });
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.lastText(), "Există 2 elevi care sunt alocaţi unor clase care nu există (probabil au fost şterse).\n"
                                "Aceşti elevi nu vor apărea în tabelul Excel generat.\n"
                                "Clasele în cauză sunt următoarele:\n| cod 98 | cod 99 |");
    // Six students were added and two of them have no class, which leaves four.
    EXPECT_EQ(footer, "4");
    EXPECT_EQ(written, QDir(f.dir.path()).absoluteFilePath("excel.xlsx"));
    // The mask keeps just the read bits of the group and of others, and both must be clear. The
    // owner's bits are not compared.
    EXPECT_EQ(QFile(written).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

    const workbook::Sheet s = workbook::Workbook::load(written).sheet(0);
    EXPECT_EQ(s.text(0, 0), "Nivel");  // "Cod nivel" is hidden
    EXPECT_EQ(s.text(0, 5), "Nume");
    EXPECT_EQ(s.text(0, 11), "CNP tata");
    const QStringList names{"ARDELEAN ŞTEFAN", "ŢONE DAN", "BRATU ANA", "ZAHARIA ION"};
    // Row 0 holds the captions, so student i stands on row 1 + i. Within 05A the order is by name:
    // ARDELEAN comes before ŢONE although he was added after him.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.text(1 + i, 4), names[i]) << i;
    EXPECT_EQ(s.text(1, 0), "GIMNAZIAL");
    EXPECT_EQ(s.text(1, 1), "05A");
    EXPECT_EQ(s.text(4, 0), "LICEAL");
    EXPECT_EQ(s.text(4, 3), "SERAL");
    EXPECT_EQ(s.text(1, 11), "1700101123456");
    EXPECT_EQ(s.text(2, 11), "");  // no companion row, nothing made up
    EXPECT_EQ(s.text(5, 5), "4");  // the footer: the count under "Nume"
    // One row of captions, four students and the footer.
    EXPECT_EQ(s.rowCount(), 6);
    // The export wrote nothing into the data.
    EXPECT_EQ(tableRows(f.d.datele2000, "elevi1"), before);
}

TEST(StudentExport, NoStudentOfADeletedClassNoWarning)
{
    StudentListFixture f;
    f.student(f.gim5, "A B", "M", "URBAN", "01.01.2014");
    ui::MsgBoxScript boxes;
    exportStudents(f.d, nullptr, [&](Texcel_elevi& w) { EXPECT_EQ(w.footerText(6), "1"); });
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(levelName("CPPP"), "PREGĂTIRE PSIHOPEDAGOGICĂ");
    // A level code that has no name of its own comes back unchanged.
    EXPECT_EQ(levelName("XYZ"), "XYZ");
}

TEST(StudentStatistics, AgesInCompletedYears)
{
    const QDate today(2026, 12, 15);
    // The birthday itself completes the year: on 15.12.2026 a birth on 15.12.2010 gives 16, and
    // one on 16.12.2010 still gives 15. A text that is not a full dd.mm.yyyy date gives -1,
    // including "1.2.2010" with its missing zeros.
    struct Case {
        const char* birth;
        int age;
    } cases[] = {{"15.12.2010", 16}, {"16.12.2010", 15}, {"14.12.2010", 16}, {"01.01.2000", 26},
                 {"", -1},           {"1.2.2010", -1},    {"01.02.20xx", -1}};
    for (const Case& c : cases) EXPECT_EQ(ageFromBirthText(c.birth, today), c.age) << c.birth;
}

TEST(StudentStatistics, TheGridCountsEachClassAndSumsEachLevelAndTheSchool)
{
    StudentListFixture f;
    const QDate today(2026, 12, 15);
    f.student(f.gim5, "A1", "M", "URBAN", "15.12.2014");  // 12 today
    f.student(f.gim5, "A2", "F", "RURAL", "16.12.2014");  // 11
    f.student(f.gim5, "A3", "F", "URBAN", "", false);     // no date: warned, 100, no companion row yet
    f.student(f.gim8, "B1", "M", "RURAL", "01.01.2012");  // 14
    f.student(f.lic9, "C1", "F", "URBAN", "01.01.2010");  // 16
    f.student(f.lic9, "C2", "M", "URBAN", "01.06.2010");  // 16
    f.student(77, "D1", "M", "URBAN", "01.06.2010");      // a deleted class: neither aged nor counted

    ui::MsgBoxScript boxes;
    QString written, footerTotal;
    QList<QStringList> screen;  // the grid's rows as shown, group rows included
    QList<ui::GridRowKind> kinds;
    // The day is passed in rather than read from the clock, so the expected ages hold whenever the
    // test runs.
    runStatistics(f.d, nullptr, today, [&](Texcel_statistica& w) {
        EXPECT_EQ(w.caption(), "Export Excel statistică elevi");
        // Its design size, within the screen it opens on (a title bar's
        // height kept free).
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        // Each dimension is limited separately. With 1024 x 768 available the expected size is
        // 1024 x 727: the width is cut, while the height of 727 still fits into 738.
        EXPECT_EQ(w.size(), QSize(1200, 727).boundedTo(QSize(room.width(), room.height() - 30)));
        footerTotal = w.footerText(3);
        ui::DBGrid* g = w.grid();
        for (int r = 0; r < g->viewRowCount(); ++r) {
            QStringList row;
            // Hidden columns are skipped so that position c in a collected row is also column c of
            // the workbook, which the comparison at the end relies on.
            for (int c = 0; c < w.spec().columns.size(); ++c)
                if (w.isColumnShown(c)) row << g->viewText(r, c);
            screen << row;
            kinds << g->viewRowKind(r);
        }
        written = w.exportToExcel();
    });
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.lastText().startsWith("Pentru elevul A3 din clasa GIM05A nu se poate extrage data naşterii."));
    // This text counts all seven students, D1 of the missing class 77 included, while the grid's
    // own total below stops at six.
    EXPECT_EQ(text_total_elevi, "Total elevi: 7");
    EXPECT_TRUE(cod_document.isEmpty());
    // Six students came with a companion row, D1 among them. The seventh is the one made for A3
    // during the run.
    EXPECT_EQ(f.rows("elevi1"), 7);  // A3 got its companion row
    EXPECT_EQ(footerTotal, "6");

    const workbook::Sheet s = workbook::Workbook::load(written).sheet(0);
    // Columns: Clasa, Total ELEVI, BAIETI, FETE, URBAN, RURAL, 4 combinations, then 5 per age.
    EXPECT_EQ(s.text(0, 0), "Clasa");
    EXPECT_EQ(s.text(0, 10), "4 ani");
    EXPECT_EQ(s.text(0, 13), "4 ani Fete urban");
    EXPECT_EQ(s.text(0, 18), "5 ani fete urban");
    // Each age takes five columns from column 10 on, its total first and then boys urban, boys
    // rural, girls urban and girls rural as combo 0 to 3. The default -1 gives the total: age 12
    // is column 10 + 8 * 5 = 50, and its urban boys are column 51.
    auto ageCol = [](int age, int combo = -1) { return 10 + (age - 4) * 5 + combo + 1; };
    EXPECT_EQ(s.text(0, ageCol(12)), "12 ani");
    struct Row {
        int row;
        QString first;
        QList<double> counts;  // elevi, baieti, fete, urban, rural
        int age12 = -1;
    };
    EXPECT_EQ(s.text(1, 0), "GIMNAZIAL");  // the group's row
    EXPECT_EQ(s.text(2, 0), "05A");
    // A1 is an urban boy, A2 a rural girl and A3 an urban girl. A3 counts in these sums even
    // though her birth date is unknown.
    EXPECT_EQ(s.number(2, 1), 3);
    EXPECT_EQ(s.number(2, 2), 1);
    EXPECT_EQ(s.number(2, 3), 2);
    EXPECT_EQ(s.number(2, 4), 2);
    EXPECT_EQ(s.number(2, 5), 1);
    EXPECT_EQ(s.number(2, ageCol(12)), 1);
    EXPECT_EQ(s.number(2, ageCol(12, 0)), 1);  // 12 years, boy, urban
    EXPECT_EQ(s.number(2, ageCol(11, 3)), 1);  // 11 years, girl, rural
    EXPECT_EQ(s.text(3, 0), "08B");
    EXPECT_EQ(s.number(3, ageCol(14, 1)), 1);
    EXPECT_EQ(s.text(4, 0), "Total GIMNAZIAL");
    // 05A gives three and 08B one. The two rural students of the level are A2 and B1.
    EXPECT_EQ(s.number(4, 1), 4);
    EXPECT_EQ(s.number(4, 5), 2);
    EXPECT_EQ(s.text(5, 0), "LICEAL");
    EXPECT_EQ(s.number(6, ageCol(16)), 2);
    EXPECT_EQ(s.text(7, 0), "Total LICEAL");
    EXPECT_EQ(s.text(8, 0), "Total");
    // The school's row sums the classes and not the level totals as well, which would double the
    // figure. The three girls are A2, A3 and C1.
    EXPECT_EQ(s.number(8, 1), 6);
    EXPECT_EQ(s.number(8, 3), 3);
    EXPECT_EQ(s.number(8, ageCol(16)), 2);
    // One row of captions, four for GIMNAZIAL (its header, two classes, the sums), three for
    // LICEAL and the school's total.
    EXPECT_EQ(s.rowCount(), 9);

    // On screen the same rows as in the workbook, the school's total apart
    // in the footer: each level's row, its classes, its sums.
    using K = ui::GridRowKind;
    EXPECT_EQ(kinds, (QList<K>{K::GroupHeader, K::Data, K::Data, K::GroupSums, K::GroupHeader, K::Data, K::GroupSums}));
    ASSERT_EQ(screen.size(), 7);
    for (int r = 0; r < screen.size(); ++r)
        for (int c = 0; c < screen[r].size(); ++c) {
            SCOPED_TRACE(QString("rândul %1, coloana %2").arg(r).arg(c).toStdString());
            // A level's header has text in its first column alone. Every other cell must equal the
            // workbook's, one row further down because the sheet starts with the captions.
            if (kinds[r] == K::GroupHeader && c > 0) EXPECT_TRUE(screen[r][c].isEmpty());
            else EXPECT_EQ(screen[r][c], s.text(r + 1, c));
        }
    EXPECT_EQ(screen[3][0], "Total GIMNAZIAL");
    EXPECT_EQ(screen[3][1], "4");
}

namespace {

// The starting point for the wording cases: an enrolled boy in class 11A. The number, the issue
// date and the graduation date stay unset so that their blanks can be tested. The student's trade
// and the class's trade differ, so the text shows which one was used.
AttestationData boy()
{
    AttestationData d;
    d.minister = "MINISTERUL EDUCAŢIEI";
    d.school = "Liceul Teoretic \"Mihai Eminescu\"";
    d.locScoala = "Iaşi";
    d.sesiune = "2021-22";
    d.adrScoala = "Str. Păcii 1";
    d.tel = "0232123456";
    d.director = "Prof. ION POPESCU";
    d.secretar = "ANA IONESCU";
    d.inscris = "este înscris în";
    d.anul = "anul";
    d.calificare = "filiera/profil/specializare";
    d.numeElev = "POPA I. ANDREI";
    d.cnp = "5010203123456";
    d.sex = "M";
    d.dataNastere = "03.02.2001";
    d.locNastere = "Paşcani";
    d.judNastere = "Iaşi";
    d.tata = "ION";
    d.mama = "MARIA";
    d.clasa = "11A";
    d.formaInv = "ZI";
    d.sectiaClasa = "română";
    d.filiera = "teoretică";
    d.profil = "real";
    d.specializare = "informatică";
    d.nivel = "LIC";
    d.domeniu = "informatică";
    d.meserieElev = "programator";
    d.meserieClasa = "tehnician";
    d.scop = "pentru a-i servi la alocaţia de stat.";
    return d;
}

}  // namespace

TEST(StudentAttestation, TheBodyInEveryWording)
{
    const QString head = "Prin prezenta, se adevereşte că POPA I. ANDREI, având C.N.P. 5010203123456, ";
    struct Case {
        const char* name;
        std::function<void(AttestationData&)> change;
        QString expected;  // after the head
    };
    // The sex changes several words at once: "născut" or "născută", "fiul" or "fiica", and the
    // article before the mother's name. An empty sex takes the feminine forms.
    const QString boyBirth = "născut la data de 03.02.2001, în localitatea Paşcani, judeţul Iaşi, fiul lui ION şi al MARIA";
    const QString girlBirth = "născută la data de 03.02.2001, în localitatea Paşcani, judeţul Iaşi, fiica lui ION şi a MARIA";
    const QString school = ", la Liceul Teoretic \"Mihai Eminescu\" Iaşi";
    // The session "2021-22" is written out as 2021-2022. A finished class gets the graduation date
    // in place of the school year, or underscores if there is none. Class 00 becomes
    // "pregătitoare", while 15 and XXA give no number at all. For the trade, level LIC uses the
    // student's own and SPL the class's.
    const Case cases[] = {
        {"enrolled boy, year XI", [](AttestationData&) {},
         boyBirth + ", este înscris în anul XI" + school + ", în anul şcolar 2021-2022, la învăţământ ZI."},
        {"girl, empty sex", [](AttestationData& d) { d.sex = ""; },
         girlBirth + ", este înscrisă în anul XI" + school + ", în anul şcolar 2021-2022, la învăţământ ZI."},
        {"finished class 01", [](AttestationData& d) { d.inscris = "a finalizat"; d.anul = "clasa"; d.clasa = "01A"; d.dataAbsolvire = "30.06.2022"; },
         boyBirth + ", a finalizat clasa I" + school + ", la data de 30.06.2022, la învăţământ ZI."},
        {"empty inscris, no date", [](AttestationData& d) { d.inscris = ""; d.anul = "clasa"; },
         boyBirth + ", a finalizat clasa a XI-a" + school + ", la data de ____________, la învăţământ ZI."},
        {"class 00", [](AttestationData& d) { d.anul = "grupa"; d.clasa = "00B"; },
         boyBirth + ", este înscris în grupa pregătitoare " + school + ", în anul şcolar 2021-2022, la învăţământ ZI."},
        {"class 15", [](AttestationData& d) { d.clasa = "15"; },
         boyBirth + ", este înscris în anul " + school + ", în anul şcolar 2021-2022, la învăţământ ZI."},
        {"reserve class", [](AttestationData& d) { d.clasa = "XXA"; },
         boyBirth + ", este înscris în anul " + school + ", în anul şcolar 2021-2022, la învăţământ ZI."},
        {"no unit word", [](AttestationData& d) { d.anul = ""; },
         boyBirth + ", este înscrisa XI-a" + school + ", în anul şcolar 2021-2022, la învăţământ ZI."},
        {"section and track", [](AttestationData& d) { d.sectia = true; d.trece = true; },
         boyBirth + ", este înscris în anul XI" + school +
             ", în anul şcolar 2021-2022, la învăţământ ZI, secţia română, filiera teoretică, profilul real, specializarea informatică."},
        {"own trade", [](AttestationData& d) { d.trece = true; d.calificare = "calificare/domeniu"; },
         boyBirth + ", este înscris în anul XI" + school +
             ", în anul şcolar 2021-2022, la învăţământ ZI, calificarea profesionala programator, domeniul informatică."},
        {"class trade", [](AttestationData& d) { d.trece = true; d.calificare = "calificare/domeniu"; d.nivel = "SPL"; },
         boyBirth + ", este înscris în anul XI" + school +
             ", în anul şcolar 2021-2022, la învăţământ ZI, calificarea profesionala tehnician, domeniul informatică."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh record, so a change made by one cannot leak into the next.
        AttestationData d = boy();
        c.change(d);
        EXPECT_EQ(attestationBody(d), head + c.expected);
    }
    AttestationData d = boy();
    EXPECT_EQ(attestationNumberLine(d), "Nr. ______ din ____________");
    d.nrAdev = "123";
    d.dataElib = "15.12.2026";
    EXPECT_EQ(attestationNumberLine(d), "Nr. 123 din 15.12.2026");
    // The unit word decides the form: "clasa" takes the ordinal "a XI-a", "anul" the bare Roman
    // numeral. A class without digits gives an empty text.
    EXPECT_EQ(classNumberText("11A", "clasa"), "a XI-a");
    EXPECT_EQ(classNumberText("14", "anul"), "XIV");
    EXPECT_EQ(classNumberText("X", "clasa"), "");
}

TEST(StudentAttestation, TwoCopiesOnOneA4PageInThePdf)
{
    TempDir dir;
    const report::PreparedReport pages = report::prepare(attestationLayout(boy()));
    // Both copies have to fit on this one page. The check comes before the PDF is written, since
    // the positions measured below assume a single page.
    ASSERT_EQ(pages.pageCount(), 1);
    const QString pdf = dir.file("adeverinta.pdf");
    report::exportPdf(pages, pdf, "Adeverinta");
    const PdfText t = pdfText(pdf);
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    ASSERT_EQ(t.pages.size(), 1);
    EXPECT_NEAR(t.pages[0].width(), 210, 1);
    EXPECT_NEAR(t.pages[0].height(), 297, 1);
    // Each text twice: the upper copy from the top margin, the lower one 140.2 mm further down.
    struct Expect {
        const char* word;
        double left, top;  // of the upper copy, mm from the band
    } expects[] = {{"Â", -1, 0}, {"MINISTERUL", 0, 4.0}, {"Tel.:", 0, 16.9}, {"Prin", 10.6, 48.7}, {"Director,", 10.6, 105.8},
                   {"Secretar,", 110.1, 105.8}, {"alocaţia", -1, 84.1}};
    // The positions are relative to the band, so the 15 mm margin is added to both. "Prin" is
    // expected 10.6 + 15 = 25.6 mm from the left and 48.7 + 15 = 63.7 mm from the top, and its
    // second copy near 203.9 mm.
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.word);
        const QList<PdfWord> w = t.find(e.word);
        // Exactly two hits are needed, the upper copy first. A word that occurred elsewhere in the
        // text as well would break the pairing, so the words chosen appear once per copy.
        ASSERT_EQ(w.size(), 2);
        // A negative left means that the horizontal position is not checked for this word.
        if (e.left >= 0) {
            EXPECT_NEAR(w[0].mm.left(), 15 + e.left, 1.5);
        }
        EXPECT_NEAR(w[0].mm.top(), 15 + e.top, 2.5);
        // The distance is measured between the two copies themselves, so a shift common to both
        // does not count against it.
        EXPECT_NEAR(w[1].mm.top() - w[0].mm.top(), 140.2, 1.5);
    }
    EXPECT_EQ(t.find("2021-2022,").size(), 2);
    // The title is set with spaces between its letters, so "Ţ" is found as a word by itself, once
    // in each copy.
    EXPECT_EQ(t.find("Ţ").size(), 2);  // "A D E V E R I N Ţ Ă"
}

}  // namespace vel::test
