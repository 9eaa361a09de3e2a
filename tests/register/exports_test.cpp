// The register's workbook exports: the choice among the class exports, the
// average texts, and each of the seven workbooks read back (texts, looks,
// widths) for a class whose students have full registers, no register, a
// register that fails, and more than 13 school years; the editor ends where
// it was.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include "editor_fixture.h"
#include "export_place.h"
#include "platform/ui/export_file.h"
#include "platform/ui/progress.h"
#include "register/F_matricol_tiparire.h"
#include "register/exporturi.h"
#include "workbook_looks.h"

namespace vel::test {

using reg::ExportClasa;
using ui::Answer;

namespace {

// The exports that give the CNP a column of its own write this character before it, so the
// expected texts are built as kNbsp + cnp. The workbooks with a block per student write "CNP: "
// instead.
const QString kNbsp = QString(QChar(0x00A0));

// A grades row: code, subject, area and the grades of the school years.
struct Row {
    int cod;
    QString disc, ac;
    // grades[k] goes into column An(k+1). A shorter list leaves the later columns unset, and an
    // entry may be a number with a decimal comma, a qualifier such as "FOARTE BINE" or a range
    // such as "8-9".
    QStringList grades;
};

const QString kAlbu = "0600101123450";  // a leading zero, kept
const QString kBrad = "1600101123451";  // no register tables
const QString kCrai = "2600101123452";  // a register that fails
const QString kDinu = "2600101123453";  // fourteen school years

// A class of five: the student the base fixture opens on and four added here, written to the
// workbooks in the order kAlbu, kBrad, kCrai, kDinu, kRegCnp. A test first sets class fields,
// registers and ticks, then calls ready(), then presses an export button and reads the workbook
// back from `out`. sheetRead() is replaced for the fixture's life, so the reads of a class run
// leave a trace in progress and editorShown.
struct ClassExports : EditorFixture {
    TempDir out;
    std::unique_ptr<ExportFolder> folder;
    QStringList progress;  // the progress window's caption while each student is read
    QList<bool> editorShown;
    qint64 albu = 0;

    ClassExports() : EditorFixture({"IX", "X", "XI", "XII"})
    {
        d.t_diverse.open();
        d.t_diversebis.open();
        setClassFields({{"clasa", "12A"},
                        {"forma inv", "zi"},
                        {"filiera", "teoretică"},
                        {"profil", "real"},
                        {"specializare", "matematică-informatică"},
                        {"domeniu", "mecanică"}});
        albu = addRow("elevi", {{"nume elev", "ALBU DAN"}, {"cod clasa", cls}, {"cnp", kAlbu}});
        addRow("elevi", {{"nume elev", "BRAD ION"}, {"cod clasa", cls}, {"cnp", kBrad}});
        addRow("elevi", {{"nume elev", "CRAI ANA"}, {"cod clasa", cls}, {"cnp", kCrai}});
        addRow("elevi", {{"nume elev", "DINU EMA"}, {"cod clasa", cls}, {"cnp", kDinu}});
        d.t_elevi.refresh();
        // The added rows and the refresh may leave the cursor elsewhere; the editor has to open on
        // this student, where expectEditorBack() also looks for it at the end.
        EXPECT_TRUE(d.t_elevi.locate("nume elev", "POP ANA"));
        // CRAI ANA's register cannot be read; the others are read as stored.
        reg::sheetRead() = [this](model::Tdm& dm, const QString& cnp) {
            // The caption is recorded ahead of the throw below, so a student who fails still
            // counts and five students give five captions. With no progress window open nothing is
            // recorded, which the vocational test relies on.
            if (!ui::ProgressWindow::open().isEmpty()) progress << ui::ProgressWindow::open().last()->windowTitle();
            if (f) editorShown << f->isVisible();
            if (cnp == kCrai) throw data::DataError("Tabela nu poate fi citită.");
            return reg::readExportSheet(dm, cnp);
        };
        // A register for everyone but BRAD ION; CRAI ANA's would be fine.
        sheet(kCrai, {"IX"}, {{10000, "LIMBA ŞI LITERATURA ROMÂNĂ", "I", {"9"}}});
    }
    ~ClassExports()
    {
        // The replacement captures this fixture, so it is taken out before the fixture goes. The
        // admission average lives in the shared registru() and would carry over into the next
        // test.
        reg::sheetRead() = {};
        reg::registru().medie_admitere.clear();
        close();
        folder.reset();
    }

    // A student's two tables made again with these years and rows.
    void sheet(const QString& cnp, const QStringList& classes, const QList<Row>& rows)
    {
        data::Database& db = d.foimatricole;
        // These cursors can be open on this student's tables, which are about to be dropped, so
        // they are closed first.
        if (cnp == kRegCnp) {
            d.t_matricol.close();
            d.t_matricol_a.close();
            d.t_matricol11.close();
        }
        for (const QString& name : {cnp, cnp + "a"})
            if (db.tableExists(name)) db.dropTable(name);
        data::TableDef g = grades(), y = years();
        for (const Row& r : rows) {
            QVariantMap m{{"cod", r.cod}, {"Disc", r.disc}, {"AC", r.ac}};
            for (int k = 0; k < r.grades.size(); ++k) m[QString("An%1").arg(k + 1)] = r.grades[k];
            g.seedRows << m;
        }
        // School years run on from 2010: the first class gets "2010-2011", the second "2011-2012".
        // A repeated class name is therefore still a different year.
        int year = 2010;
        for (const QString& c : classes) {
            y.seedRows << QVariantMap{{"Clasa", c}, {"An scolar", QString("%1-%2").arg(year).arg(year + 1)}};
            ++year;
        }
        db.createTable(g, cnp);
        db.createTable(y, cnp + "a");
    }

    // Registers of an upper-secondary class, in both spellings of ş and ţ.
    void upperSecondary()
    {
        // The grades are picked so that a wrong choice shows. Computer science has 10 and 9 in
        // IX-X and a 5 in XI: its IX-X average is 9,50, and counting XI would give 8,00. "8-9" and
        // "FOARTE BINE" are no numbers, and 9,9999 with 10 tries the rounding.
        sheet(kRegCnp, {"IX", "X", "XI", "XII"},
              {{10000, "LIMBA ŞI LITERATURA ROMÂNĂ", "I", {"9", "10", "8", "9"}},
               {20000, "LIMBA ŞI LITERATURA MAGHIARĂ MATERNĂ", "I", {"10", "10", "10", "10"}},
               {30000, "LIMBA ENGLEZĂ", "I", {"9", "10", "9,50", ""}},
               {40000, "TEHNOLOGIA INFORMAŢIEI ŞI A COMUNICAŢIILOR", "II", {"10", "9", "5", ""}},
               {50000, "RELIGIE", "III", {"FOARTE BINE", "FOARTE BINE", "FOARTE BINE", "FOARTE BINE"}},
               {60000, "MATEMATICĂ", "II", {"7", "8", "8", "8-9"}},
               {500000, "PURTARE", "X", {"10", "10", "10", "9"}},
               {510000, "MEDIA GENERALĂ ANUALĂ", "X", {"9,9999", "10", "", ""}}});
        // A lone 0 under physics gives a blank average, while 10 and 0 give 5,00. This student
        // gets no rows in Ccl2 or Ccl3, so the English grades find no column in the
        // upper-secondary averages.
        sheet(kAlbu, {"IX", "X"},
              {{10000, "LIMBA ȘI LITERATURA ROMÂNĂ", "I", {"10", "0"}},
               {20000, "TEHNOLOGIA INFORMAȚIEI ȘI A COMUNICAȚIILOR", "II", {"8,50", "7"}},
               {30000, "LIMBA ENGLEZĂ", "I", {"9", "9"}},
               {40000, "FIZICĂ", "II", {"0", ""}},
               {500000, "PURTARE", "X", {"10", "10"}},
               {510000, "MEDIA GENERALĂ ANUALĂ", "X", {"", ""}}});
        // Sixty-one rows: the first subject, 59 numbered ones and the general average. Thirteen
        // grades stand against fourteen years, so the last year has none; the row positions
        // checked in the class workbooks are worked out from the 61.
        QList<Row> many = {{10000, "LIMBA ŞI LITERATURA ROMÂNĂ", "I", QStringList(13, "8")}};
        for (int i = 1; i <= 59; ++i) many << Row{10000 + i * 10, QString("DISCIPLINA %1").arg(i, 2, 10, QChar('0')), "II", {}};
        many << Row{510000, "MEDIA GENERALĂ ANUALĂ", "X", QStringList(13, "8")};
        sheet(kDinu, {"IX", "X", "XI", "XII", "IX", "X", "XI", "XII", "IX", "X", "XI", "XII", "XIII", "XIII"}, many);
        // The two languages of this student are taken from these rows: "ENGLEZĂ" fills the
        // language column and points at the row "LIMBA ENGLEZĂ" for the average beside it.
        addRow("Ccl2", {{"cod elev", student}, {"materna", "MAGHIARĂ"}});
        addRow("Ccl3", {{"cod elev", student}, {"moderna", "ENGLEZĂ"}});
    }

    // years holds positions in the register counted from 1, not class names: {1, 2, 4} gives IX, X
    // and XII for four years from IX on. The 13 flags are all written, so a call replaces the
    // earlier ticks and an empty list clears them.
    void tick(const QList<int>& years)
    {
        data::Table& s = d.t_diverse;
        s.edit();
        for (int k = 1; k <= 13; ++k) s.fieldByName(QString("an%1_b").arg(k, 2, 10, QChar('0'))).setAsBoolean(years.contains(k));
        s.post();
    }

    // The editor open (and shown) on POP ANA, the exports writing into `out`.
    reg::Tmatricol& ready()
    {
        // The editor is shown because the class runs hide it and must bring it back, and the boxes
        // are cleared last so that later checks see the messages of the export alone.
        open();
        f->show();
        folder = std::make_unique<ExportFolder>(out.path());
        boxes.clear();
        return *f;
    }
    reg::RegisterSheetPage& fm() { return *f->pagina<reg::RegisterSheetPage>(); }
    QString path(const QString& name) const { return QDir(out.path()).filePath(name); }
    workbook::Sheet book(const QString& name) const { return workbook::Workbook::load(path(name)).sheet(0); }
    QString sheetName(const QString& name) const { return workbook::Workbook::load(path(name)).sheetNames().value(0); }
    // Both ends count: from 0 to 12 gives 13 texts. Cells that were not written come back as empty
    // texts, so a blank average, which is a space, can be told apart from no average.
    static QStringList rowTexts(const workbook::Sheet& s, int row, int from, int to)
    {
        QStringList out;
        for (int c = from; c <= to; ++c) out << s.text(row, c);
        return out;
    }

    // The editor as the run leaves it: on POP ANA, on "Foaia matricolă",
    // shown, without the averages question, the normal cursor.
    void expectEditorBack()
    {
        EXPECT_EQ(d.t_elevi.fieldByName("nume elev").asString(), "POP ANA");
        EXPECT_EQ(d.t_matricol.tableName(), model::gradesTableName(kRegCnp));
        EXPECT_EQ(d.t_matricol_a.tableName(), model::schoolYearsTableName(kRegCnp));
        EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet3);
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(boxes.texts().contains("Doriti recalcularea mediei?"));
        // Null means the stack of override cursors is empty, so each cursor set during the run was
        // also restored.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(ui::ProgressWindow::open().isEmpty());
        EXPECT_TRUE(reg::registru().incarca_tab.isEmpty());
        for (bool shown : editorShown) EXPECT_FALSE(shown);
    }
    void expectWarnedAboutCraiOnly()
    {
        // The whole list is compared, so a second message of whatever kind fails the test. kBrad,
        // the student with no register tables, is passed over in silence.
        EXPECT_EQ(boxes.texts(), QStringList{reg::studentNotExportedMessage("CRAI ANA")});
        EXPECT_EQ(reg::studentNotExportedMessage("CRAI ANA"),
                  "Pentru elevul CRAI ANA nu s-au exportat mediile.\nAr putea fi o problemă cu foaia matricolă.");
    }
};

// Wrapping and vertical centring are demanded of each cell checked here; cells without wrapping
// have to be compared field by field instead. edges is the number of thin sides: 4 for a full box,
// 0 for none.
void expectLook(const CellLook& l, const QString& font, double size, bool bold, const QString& h, int edges,
                const char* where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(l.font, font);
    EXPECT_EQ(l.size, size);
    EXPECT_EQ(l.bold, bold);
    EXPECT_EQ(l.h, h);
    EXPECT_EQ(l.v, "center");
    EXPECT_TRUE(l.wrap);
    EXPECT_EQ(l.thinEdges, edges);
}

// The widths of the averages exports: the identity columns, then 160 up to `last`.
void expectRowWidths(const WorkbookLooks& looks, int last)
{
    // Seven identity columns, 0 to 6, in pixels. A width of 0 just past `last` shows that the
    // setting stops there, well beyond the columns that hold data.
    const int widths[] = {150, 80, 120, 250, 250, 250, 110};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(looks.widthPixels(c), widths[c]) << c;
    for (int c = 7; c <= last; ++c) EXPECT_EQ(looks.widthPixels(c), 160) << c;
    EXPECT_EQ(looks.widthPixels(last + 1), 0);
}

// Number format 37 of the workbook formats, by its index or by its code.
bool format37(const QString& f) { return f == "builtin:37" || f == "#,##0 ;(#,##0)"; }

}  // namespace

TEST(ClassExportChoice, TheFirstMatchingRowOfTheClassSettingsWins)
{
    // exportul is looked at first: "liceu" then needs level "LIC" and the bac setting, "gimnaziu"
    // needs "GIM" and the gimnaziu setting, and "tehnic" needs nothing more. A combination that
    // fits none of these falls back to Toate, and the setting of the other level is ignored.
    struct Case {
        const char *exportul, *nivel, *bac, *gimnaziu;
        ExportClasa expected;
    } cases[] = {
        {"liceu", "LIC", "doar_bac", "", ExportClasa::CovidBac},
        {"liceu", "LIC", "doar_bac", "doar_gimnaziu", ExportClasa::CovidBac},
        {"liceu", "LIC", "toate", "", ExportClasa::ToateLic},
        {"liceu", "LIC", "", "", ExportClasa::Toate},
        {"liceu", "LIC", "doar_spl", "", ExportClasa::Toate},
        {"liceu", "GIM", "doar_bac", "", ExportClasa::Toate},  // the level does not match
        {"liceu", "lic", "doar_bac", "", ExportClasa::Toate},  // letter case counts
        {"Liceu", "LIC", "doar_bac", "", ExportClasa::Toate},
        {"gimnaziu", "GIM", "", "doar_gimnaziu", ExportClasa::CovidGim},
        {"gimnaziu", "GIM", "doar_bac", "toate", ExportClasa::ToateGim},
        {"gimnaziu", "GIM", "", "", ExportClasa::Toate},
        {"gimnaziu", "LIC", "", "doar_gimnaziu", ExportClasa::Toate},
        {"tehnic", "LIC", "doar_bac", "doar_gimnaziu", ExportClasa::CovidSpl},
        {"tehnic", "", "", "", ExportClasa::CovidSpl},
        {"", "LIC", "doar_bac", "", ExportClasa::Toate},
        {"", "", "", "", ExportClasa::Toate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1|%2|%3|%4").arg(c.exportul, c.nivel, c.bac, c.gimnaziu).toStdString());
        EXPECT_EQ(reg::pickClassExport(c.exportul, c.nivel, c.bac, c.gimnaziu), c.expected);
    }
}

TEST(ClassExportChoice, EachExportHasItsCaptionAndWorkbook)
{
    // The names here end in .xls, while the class runs below leave .xlsx files; the extension
    // changes when the workbook is written. An empty caption goes with a run that shows no
    // progress window.
    struct Case {
        ExportClasa e;
        const char *progress, *file;
    } cases[] = {
        {ExportClasa::CovidBac, "Exportul clasei COVID BAC", "excel_COVID_BAC.xls"},
        {ExportClasa::CovidGim, "Exportul clasei COVID GIM", "excel_COVID_GIM.xls"},
        {ExportClasa::CovidSpl, "", "excel_SPL_TOATE.xls"},
        {ExportClasa::Toate, "Exportul clasei COVID TOATE MATERIILE", "excel_COVID_TOATE.xls"},
        {ExportClasa::ToateGim, "Exportul clasei COVID TOATE MATERIILE GIMNAZIU", "excel_COVID_TOATE_GIM.xls"},
        {ExportClasa::ToateLic, "Exportul clasei COVID TOATE MATERIILE LICEU", "excel_COVID_TOATE_LIC.xls"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reg::exportDescription(c.e).progres, QString(c.progress));
        EXPECT_EQ(reg::exportDescription(c.e).fisier, QString(c.file));
    }
}

TEST(ExportAverages, OnlyNumbersCountAndTheTextHasTwoDecimals)
{
    // The expected texts follow one path: the mean is rounded to four decimals and then cut, not
    // rounded, to two. So 23 / 3 = 7,6667 gives 7,66, while 9,99995 becomes 10,0000 and gives
    // 10,00. An exact mean of 10 is written without decimals.
    struct Case {
        QStringList grades;
        const char* text;
    } cases[] = {
        {{"10", "10", "10"}, "10"},
        {{"9,50", "10"}, "9,75"},
        {{"8", "8", "9"}, "8,33"},
        {{"7", "8", "8"}, "7,66"},
        {{"9", "10", "9,5"}, "9,50"},
        {{"9,456"}, "9,45"},
        {{"10", "0"}, "5,00"},                      // a 0 is a grade
        {{"0"}, " "},                               // an average of 0 shows blank
        {{"FOARTE BINE", "SCUTIT", ""}, " "},       // qualifiers only
        {{"9,9999", "10"}, "10,00"},                // 9,99995 rounds up at the fourth decimal
        {{"8-9", "9"}, "9,00"},                     // accepted as typed, but no number: not counted
        {{"7", "FB", "8"}, "7,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grades.join('|').toStdString());
        reg::AverageValue m;
        for (const QString& g : c.grades) m.addGrade(g);
        EXPECT_EQ(reg::averageAsText(m.valoare()), QString(c.text));
    }
    // The second argument replaces the blank used when there is no average to show; the vocational
    // and last-year workbooks expect "0" in such cells.
    reg::AverageValue none;
    EXPECT_EQ(none.numar(), 0);
    EXPECT_EQ(reg::averageAsText(none.valoare(), "0"), "0");
}

TEST(ClassExports, UpperSecondaryAveragesOfFiveSubjects)
{
    ClassExports t;
    t.upperSecondary();
    t.setClassFields({{"export", "liceu"}, {"nivel", "LIC"}, {"bac", "doar_bac"}});
    t.ready().Button10Click();

    ASSERT_TRUE(QFile::exists(t.path("excel_COVID_BAC.xlsx")));
    // Personal data: the workbook is its owner's alone.
    EXPECT_EQ(QFile::permissions(t.path("excel_COVID_BAC.xlsx")) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions{});
    EXPECT_EQ(t.folder->opened, QStringList{t.path("excel_COVID_BAC.xlsx")});
    EXPECT_EQ(t.sheetName("excel_COVID_BAC.xlsx"), "Clasa");
    const workbook::Sheet s = t.book("excel_COVID_BAC.xlsx");
    EXPECT_EQ(ClassExports::rowTexts(s, 0, 0, 12),
              QStringList({"Clasa", "Forma inv", "Filiera", "Profil", "Specializare", "Nume si prenume", "CNP",
                           "LIMBA ŞI LITERATURA ROMÂNĂ (IX-XII/XIII)",
                           "LIMBA ŞI LITERATURA MAGHIARĂ MATERNĂ (IX-XII/XIII)", "LIMBA", "MODERNĂ (IX-XII/XIII)",
                           "TEHNOLOGIA INFORMAŢIEI ŞI A COMUNICAŢIILOR (IX-X)", "MEDIA GENERALĂ ANUALĂ (IX-XII/XIII)"}));
    // One row per student in the list's order; the CNP a text of 13 digits.
    EXPECT_EQ(ClassExports::rowTexts(s, 1, 0, 12),
              QStringList({"Clasa 12A", "zi", "teoretică", "real", "matematică-informatică", "ALBU DAN", kNbsp + kAlbu,
                           "5,00", "", "", "", "7,75", " "}));
    // A number cell would lose the leading zero of kAlbu and turn the 13 digits into 12.
    EXPECT_EQ(s.cell(1, 6).type, workbook::CellType::Text);
    // No tables and a failed read look the same in the workbook: the identity columns are filled
    // and the averages stay unwritten.
    EXPECT_EQ(ClassExports::rowTexts(s, 2, 5, 12), QStringList({"BRAD ION", kNbsp + kBrad, "", "", "", "", "", ""}));
    EXPECT_EQ(ClassExports::rowTexts(s, 3, 5, 12), QStringList({"CRAI ANA", kNbsp + kCrai, "", "", "", "", "", ""}));
    EXPECT_EQ(ClassExports::rowTexts(s, 4, 5, 12),
              QStringList({"DINU EMA", kNbsp + kDinu, "8,00", "", "", "", "", "8,00"}));
    // Worked from upperSecondary(): 9, 10, 8, 9 make 36 / 4 = 9,00; English 9, 10 and 9,50 make
    // 28,50 / 3 = 9,50, its empty fourth year not counting; computer science takes 10 and 9 alone
    // for 9,50.
    EXPECT_EQ(ClassExports::rowTexts(s, 5, 5, 12),
              QStringList({"POP ANA", kNbsp + kRegCnp, "9,00", "10", "ENGLEZĂ", "9,50", "9,50", "10,00"}));
    EXPECT_EQ(s.rowCount(), 6);
    t.expectWarnedAboutCraiOnly();

    const WorkbookLooks looks(t.path("excel_COVID_BAC.xlsx"));
    expectLook(looks.at(0, 0), "Times New Roman", 12, true, "center", 4, "heading");
    expectLook(looks.at(0, 12), "Times New Roman", 12, true, "center", 4, "subject heading");
    expectLook(looks.at(5, 6), "Times New Roman", 11, false, "center", 4, "CNP");
    expectLook(looks.at(5, 10), "Times New Roman", 11, false, "center", 4, "average");
    EXPECT_FALSE(looks.written(2, 7));  // nothing to write: no cell, no borders
    expectRowWidths(looks, 100);

    // One caption per student, the failed one and the one with no tables included, since the
    // reader is called for them too.
    EXPECT_EQ(t.progress, QStringList(5, "Exportul clasei COVID BAC"));
    t.expectEditorBack();
    // The certificate cursors were opened for the run only.
    EXPECT_FALSE(t.d.t_ccl2.active());
    EXPECT_FALSE(t.d.t_ccl3.active());
}

TEST(ClassExports, LowerSecondaryAveragesOfTwelveSubjects)
{
    ClassExports t;
    t.setClassFields({{"export", "gimnaziu"}, {"nivel", "GIM"}, {"gimnaziu", "doar_gimnaziu"}});
    // The languages of lower secondary come from the student's own row, not from Ccl2 and Ccl3.
    // They are written through a separate cursor, so t_elevi is refreshed afterwards to pick them
    // up.
    data::Table e("e", &t.d.datele2000);
    e.setTableName("elevi");
    e.open();
    ASSERT_TRUE(e.locate("cod", t.student));
    e.edit();
    e.fieldByName("materna1").setAsString("MAGHIARĂ");
    e.fieldByName("moderna1").setAsString("ENGLEZĂ");
    e.fieldByName("moderna2").setAsString("FRANCEZĂ");
    e.post();
    t.d.t_elevi.refresh();
    // The fifth year, IX, lies outside V-VIII and its low grades are there to be left out: 8, 9,
    // 10, 9 give 9,00, and with the 5 it would be 8,20. German has grades but the student's row
    // does not name it, so it reaches no column.
    t.sheet(kRegCnp, {"V", "VI", "VII", "VIII", "IX"},
            {{10000, "LIMBA ŞI LITERATURA ROMÂNĂ", "I", {"8", "9", "10", "9", "5"}},
             {20000, "LIMBA ŞI LITERATURA MAGHIARĂ MATERNĂ", "I", {"10", "10", "10", "10", "4"}},
             {30000, "LIMBA ENGLEZĂ", "I", {"9,50", "", "", "", ""}},
             {40000, "LIMBA FRANCEZĂ", "I", {"7", "8", "8", "", ""}},
             {50000, "LIMBA GERMANĂ", "I", {"10", "10", "10", "10", ""}},
             {60000, "EDUCAŢIE MUZICALĂ ŞI MIŞCARE", "IV", {"10", "9", "", "", ""}},
             {70000, "EDUCAȚIE VIZUALĂ", "IV", {"9", "", "", "", ""}},
             {80000, "EDUCAŢIE PLASTICĂ", "IV", {"8", "", "", "", ""}},
             {90000, "EDUCAŢIE FIZICĂ", "V", {"10", "", "", "", ""}},
             {100000, "RELIGIE ORTODOXĂ", "III", {"FOARTE BINE", "FOARTE BINE", "", "", ""}},
             {500000, "PURTARE", "X", {"10", "10", "10", "9", "1"}},
             {510000, "MEDIA GENERALĂ ANUALĂ", "X", {"9", "9,50", "9", "9,50", ""}}});
    // A class written "VI " or "a VII-a" is not counted.
    t.sheet(kAlbu, {"V", "VI ", "a VII-a"},
            {{10000, "LIMBA ȘI LITERATURA ROMÂNĂ", "I", {"7", "10", "10"}},
             {20000, "EDUCAȚIE FIZICĂ ȘI SPORT", "V", {"9", "", ""}}});
    // A subject that has no column in this export, so the thirteen cells of this student stay
    // empty although the register is read.
    t.sheet(kDinu, {"V"}, {{10000, "MATEMATICĂ", "II", {"9"}}});
    t.ready().Button10Click();

    const workbook::Sheet s = t.book("excel_COVID_GIM.xlsx");
    EXPECT_EQ(ClassExports::rowTexts(s, 0, 7, 19),
              QStringList({"LIMBA ŞI LITERATURA ROMÂNĂ (V-VIII)", "LIMBA ŞI LITERATURA MAGHIARĂ MATERNĂ (V-VIII)",
                           "LIMBA MODERNĂ 1", "NOTA LIMBA MODERNĂ 1 (V-VIII)", "LIMBA MODERNĂ 2",
                           "NOTA LIMBA MODERNĂ 2 (V-VIII)", "EDUCAŢIE MUZICALĂ ŞI MIŞCARE (V-VIII)",
                           "EDUCAȚIE VIZUALĂ (V-VIII)", "EDUCAŢIE PLASTICĂ (V-VIII)",
                           "EDUCAȚIE FIZICĂ ȘI SPORT (V-VIII)", "RELIGIE ORTODOXĂ (V-VIII)", "PURTARE (V-VIII)",
                           "MEDIA GENERALĂ ANUALĂ (V-VIII)"}));
    EXPECT_EQ(ClassExports::rowTexts(s, 1, 5, 19),
              QStringList({"ALBU DAN", kNbsp + kAlbu, "7,00", "", "", "", "", "", "", "", "", "9,00", "", "", ""}));
    EXPECT_EQ(ClassExports::rowTexts(s, 4, 7, 19), QStringList(13, ""));
    // French gives 23 / 3, cut to 7,66. Physical education stays empty because "EDUCAŢIE FIZICĂ"
    // is not the full name that the column asks for, whereas religion, with qualifiers alone, was
    // found and gives the blank text.
    EXPECT_EQ(ClassExports::rowTexts(s, 5, 5, 19),
              QStringList({"POP ANA", kNbsp + kRegCnp, "9,00", "10", "ENGLEZĂ", "9,50", "FRANCEZĂ", "7,66", "9,50",
                           "9,00", "8,00", "", " ", "9,75", "9,25"}));
    EXPECT_EQ(s.columnCount(), 20);
    t.expectWarnedAboutCraiOnly();
    expectRowWidths(WorkbookLooks(t.path("excel_COVID_GIM.xlsx")), 100);
    EXPECT_EQ(t.progress, QStringList(5, "Exportul clasei COVID GIM"));
    t.expectEditorBack();
}

TEST(ClassExports, VocationalAveragesOfEverySubjectOverEveryYear)
{
    ClassExports t;
    // The class points at the trade by its code, and the name found there is what the "Calificare"
    // column shows. The level and bac settings below have no say once the export is "tehnic".
    const qint64 trade = t.addRow("meserii", {{"nume meserie", "Mecanic auto"}}, &t.d.diverse);
    t.setClassFields({{"export", "tehnic"}, {"nivel", "LIC"}, {"bac", "doar_bac"}, {"cod meserie", trade}});
    // Closed beforehand so that the last check of the test can tell that the run leaves it closed
    // again.
    t.d.t_meserii.close();
    // Class names do not matter here: "I" and "XI-a" count alike, and each subject is averaged
    // over the years it has grades for, so MODUL 1 gives 9,50 from 9 and 10.
    t.sheet(kRegCnp, {"I", "II", "III"},
            {{10000, "MODUL 1", "VI", {"9", "10", ""}},
             {20000, "MODUL 2", "VI", {"FB", "", ""}},
             {500000, "PURTARE", "X", {"10", "10", "10"}}});
    // Four subjects against the three of kRegCnp fill one column more. Averages go in by position,
    // and both a lone 0 (MODUL B) and no grade at all (MODUL C) come out as "0" and not as a
    // blank.
    t.sheet(kAlbu, {"I", "XI-a"},
            {{10000, "MODUL A", "VI", {"5", "6"}},
             {20000, "MODUL B", "VI", {"0", ""}},
             {30000, "MODUL C", "VI", {"", ""}},
             {40000, "MODUL D", "VI", {"7", "8"}}});
    t.sheet(kDinu, QStringList(14, "I"), {{10000, "MODUL 1", "VI", QStringList(13, "8")}});
    t.ready().Button10Click();

    EXPECT_EQ(t.sheetName("excel_SPL_TOATE.xlsx"), "clasa");
    const workbook::Sheet s = t.book("excel_SPL_TOATE.xlsx");
    // The headings name the last student's subjects; a column beyond them
    // keeps the subject of the last student who had one there.
    EXPECT_EQ(ClassExports::rowTexts(s, 0, 0, 10),
              QStringList({"Clasa", "Forma inv", "Filiera", "Domeniu", "Calificare", "Nume şi prenume", "CNP",
                           "MODUL 1", "MODUL 2", "PURTARE", "MODUL D"}));
    EXPECT_EQ(ClassExports::rowTexts(s, 1, 0, 10),
              QStringList({"12A", "zi", "teoretică", "mecanică", "Mecanic auto", "ALBU DAN", kNbsp + kAlbu, "5,50", "0",
                           "0", "7,50"}));
    EXPECT_EQ(ClassExports::rowTexts(s, 3, 5, 10), QStringList({"CRAI ANA", kNbsp + kCrai, "", "", "", ""}));
    // The thirteen eights give 8,00 although there are fourteen years; with a single subject the
    // next column stays empty.
    EXPECT_EQ(ClassExports::rowTexts(s, 4, 7, 8), QStringList({"8,00", ""}));
    EXPECT_EQ(ClassExports::rowTexts(s, 5, 5, 10),
              QStringList({"POP ANA", kNbsp + kRegCnp, "9,50", "0", "10", ""}));
    // A register that fails loses only its own row.
    t.expectWarnedAboutCraiOnly();
    const WorkbookLooks looks(t.path("excel_SPL_TOATE.xlsx"));
    expectLook(looks.at(0, 10), "Times New Roman", 12, true, "center", 4, "heading");
    expectLook(looks.at(5, 8), "Times New Roman", 11, false, "center", 4, "average");
    expectRowWidths(looks, 160);
    EXPECT_TRUE(t.progress.isEmpty());  // no progress window
    t.expectEditorBack();
    EXPECT_FALSE(t.d.t_meserii.active());
}

TEST(ClassExports, EverySubjectOfTheYearsTickedForPrinting)
{
    ClassExports t;
    t.upperSecondary();
    t.tick({1, 2, 4});
    t.ready().Button10Click();  // no export settings: every subject

    EXPECT_EQ(t.sheetName("excel_COVID_TOATE.xlsx"), "Clasa");
    // Each student takes a block: name, CNP, an empty row, the heading, the subjects and an empty
    // row. With 6 subjects kAlbu fills rows 0 to 10, so the next name stands on row 11; a student
    // with nothing read takes 4 rows, which puts the following names on 15 and 19.
    const workbook::Sheet s = t.book("excel_COVID_TOATE.xlsx");
    // ALBU DAN: two years, both ticked, six rows.
    EXPECT_EQ(s.text(0, 0), "ALBU DAN");
    EXPECT_EQ(s.text(1, 0), "CNP: " + kAlbu);
    // The tick for the fourth year finds no such year in this register and adds no column.
    EXPECT_EQ(ClassExports::rowTexts(s, 3, 0, 4), QStringList({"Disciplina", "AC", "IX", "X", "Med"}));
    EXPECT_EQ(ClassExports::rowTexts(s, 4, 0, 4), QStringList({"LIMBA ȘI LITERATURA ROMÂNĂ", "I", "10", "0", "5,00"}));
    EXPECT_EQ(ClassExports::rowTexts(s, 7, 0, 4), QStringList({"FIZICĂ", "II", "0", "", " "}));
    EXPECT_EQ(ClassExports::rowTexts(s, 9, 0, 4), QStringList({"MEDIA GENERALĂ ANUALĂ", "X", "", "", " "}));
    // BRAD ION (no register) and CRAI ANA (failed): two rows each, two empty after.
    EXPECT_EQ(s.text(11, 0), "BRAD ION");
    EXPECT_EQ(s.text(12, 0), "CNP: " + kBrad);
    EXPECT_EQ(s.text(15, 0), "CRAI ANA");
    EXPECT_EQ(s.text(16, 0), "CNP: " + kCrai);
    EXPECT_TRUE(s.text(18, 0).isEmpty());
    // DINU EMA: the ticked years of her first rows.
    EXPECT_EQ(s.text(19, 0), "DINU EMA");
    EXPECT_EQ(ClassExports::rowTexts(s, 22, 0, 5), QStringList({"Disciplina", "AC", "IX", "X", "XII", "Med"}));
    // The kDinu block starts at 19 and takes 4 rows above its 61 subjects and an empty one after
    // them: 19 + 5 + 61 = 85.
    const int pop = 19 + 5 + 61;
    EXPECT_EQ(s.text(pop, 0), "POP ANA");
    EXPECT_EQ(ClassExports::rowTexts(s, pop + 3, 0, 5), QStringList({"Disciplina", "AC", "IX", "X", "XII", "Med"}));
    // Grades are copied as stored and the average takes the ticked years alone: for mathematics 7,
    // 8 and "8-9" give 15 / 2 = 7,50, the 8 of XI being left out. "PURTARE" has 10, 10, 9: 29 / 3,
    // cut to 9,66.
    const QStringList rows[] = {
        {"LIMBA ŞI LITERATURA ROMÂNĂ", "I", "9", "10", "9", "9,33"},
        {"LIMBA ŞI LITERATURA MAGHIARĂ MATERNĂ", "I", "10", "10", "10", "10"},
        {"LIMBA ENGLEZĂ", "I", "9", "10", "", "9,50"},
        {"TEHNOLOGIA INFORMAŢIEI ŞI A COMUNICAŢIILOR", "II", "10", "9", "", "9,50"},
        {"RELIGIE", "III", "FOARTE BINE", "FOARTE BINE", "FOARTE BINE", " "},
        {"MATEMATICĂ", "II", "7", "8", "8-9", "7,50"},
        {"PURTARE", "X", "10", "10", "9", "9,66"},
        {"MEDIA GENERALĂ ANUALĂ", "X", "9,9999", "10", "", "10,00"},
    };
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ClassExports::rowTexts(s, pop + 4 + i, 0, 5), rows[i]) << i;
    EXPECT_EQ(s.rowCount(), pop + 12);
    t.expectWarnedAboutCraiOnly();

    const WorkbookLooks looks(t.path("excel_COVID_TOATE.xlsx"));
    expectLook(looks.at(0, 0), "Times New Roman", 14, true, "left", 0, "name");
    expectLook(looks.at(1, 0), "Times New Roman", 14, true, "left", 0, "CNP");
    expectLook(looks.at(3, 4), "Times New Roman", 12, true, "center", 4, "heading");
    expectLook(looks.at(4, 0), "Times New Roman", 10, false, "left", 4, "subject");
    expectLook(looks.at(4, 1), "Times New Roman", 10, false, "center", 4, "area");
    expectLook(looks.at(4, 3), "Times New Roman", 10, false, "center", 4, "grade");
    expectLook(looks.at(4, 4), "Times New Roman", 10, false, "center", 4, "average");
    EXPECT_EQ(looks.widthPixels(0), 500);
    for (int c = 1; c <= 14; ++c) EXPECT_EQ(looks.widthPixels(c), 80) << c;
    EXPECT_EQ(looks.widthPixels(15), 0);
    EXPECT_EQ(t.progress, QStringList(5, "Exportul clasei COVID TOATE MATERIILE"));
    t.expectEditorBack();
}

TEST(ClassExports, EverySubjectOfTheUpperOrLowerSecondaryYears)
{
    // Years are chosen by class name in these two exports, so this test ticks none. The fourteenth
    // year of kDinu has no grades column, hence thirteen year headings ending in a single "XIII".
    // Under lower secondary no year matches, but the subjects are still listed.
    struct Case {
        const char *exportul, *nivel, *bac, *gimnaziu, *file, *caption;
        QStringList popHeading, dinuHeading;
    } cases[] = {
        {"liceu", "LIC", "toate", "", "excel_COVID_TOATE_LIC.xlsx", "Exportul clasei COVID TOATE MATERIILE LICEU",
         {"Disciplina", "AC", "IX", "X", "XI", "XII", "Med"},
         QStringList{"Disciplina", "AC"} + QStringList{"IX", "X", "XI", "XII", "IX", "X", "XI", "XII", "IX", "X", "XI",
                                                       "XII", "XIII"} +
             QStringList{"Med"}},
        // No lower-secondary year in these registers: subject, area, a blank average.
        {"gimnaziu", "GIM", "", "toate", "excel_COVID_TOATE_GIM.xlsx", "Exportul clasei COVID TOATE MATERIILE GIMNAZIU",
         {"Disciplina", "AC", "Med"},
         {"Disciplina", "AC", "Med"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ClassExports t;
        t.upperSecondary();
        t.setClassFields({{"export", c.exportul}, {"nivel", c.nivel}, {"bac", c.bac}, {"gimnaziu", c.gimnaziu}});
        t.ready().Button10Click();
        const workbook::Sheet s = t.book(c.file);
        // The subjects written do not depend on the years chosen, so the blocks stand where they
        // do in the export of ticked years.
        const int dinu = 19, pop = 19 + 5 + 61;
        EXPECT_EQ(ClassExports::rowTexts(s, dinu + 3, 0, int(c.dinuHeading.size()) - 1), c.dinuHeading);
        EXPECT_TRUE(s.text(dinu + 3, int(c.dinuHeading.size())).isEmpty());
        EXPECT_EQ(ClassExports::rowTexts(s, pop + 3, 0, int(c.popHeading.size()) - 1), c.popHeading);
        const QString average = s.text(pop + 4, int(c.popHeading.size()) - 1);
        EXPECT_EQ(average, c.popHeading.size() == 3 ? " " : "9,00");
        EXPECT_EQ(t.progress, QStringList(5, c.caption));
        t.expectWarnedAboutCraiOnly();
        t.expectEditorBack();
    }
}

// What has the export's name in the documents folder is the user's: the
// export goes beside it, under the next free number.
TEST(ClassExports, AnEntryOfTheNameIsKeptAndTheWorkbookGoesBesideIt)
{
    ClassExports t;
    t.upperSecondary();
    // A folder takes the name, something that cannot be overwritten as a file, so the run has to
    // turn to "(2)".
    ASSERT_TRUE(QDir(t.out.path()).mkdir("excel_COVID_TOATE.xlsx"));
    t.ready().Button10Click();
    ASSERT_EQ(t.boxes.count(), 1) << t.boxes.texts().join("\n").toStdString();
    EXPECT_EQ(t.boxes.texts()[0], reg::studentNotExportedMessage("CRAI ANA"));
    EXPECT_EQ(t.folder->opened, QStringList{t.path("excel_COVID_TOATE (2).xlsx")});
    EXPECT_TRUE(QFileInfo(t.path("excel_COVID_TOATE.xlsx")).isDir());
    EXPECT_EQ(t.sheetName("excel_COVID_TOATE (2).xlsx"), "Clasa");
    t.expectEditorBack();
}

TEST(ClassExports, AWorkbookTheDesktopCannotOpenIsToldByNameAndFolder)
{
    ClassExports t;
    t.upperSecondary();
    t.setClassFields({{"export", "tehnic"}});
    t.ready();
    // Installed once ready() has set up the export folder. A refusal to open does not undo the
    // export, so the workbook must still exist.
    workbook::setDesktopOpener([](const QUrl&) { return false; });
    t.f->Button10Click();
    EXPECT_TRUE(QFile::exists(t.path("excel_SPL_TOATE.xlsx")));
    EXPECT_EQ(t.boxes.lastText(), "Nu am putut deschide fişierul\"excel_SPL_TOATE.xlsx\", încercaţi să-l deschideţi manual.\n"
                                  "Fişierul a fost scris în folderul " + QDir::toNativeSeparators(t.out.path()) + ".");
    // The same from the student's export and the last-year export, each
    // beside the one before.
    QStringList names{"excel.xlsx", "excel (2).xlsx"};
    // Both buttons start from the name "excel.xlsx". The first run finds it free, and the second
    // finds that file there and moves on to "excel (2).xlsx", so the names are taken in the order
    // of the runs.
    for (auto run : {&reg::Tmatricol::Button8Click, &reg::Tmatricol::Button20Click}) {
        t.boxes.clear();
        (t.f->*run)();
        EXPECT_EQ(t.boxes.lastText(), ui::exportNotOpenedText(t.path(names.takeFirst())));
    }
}

TEST(StudentExports, TheStudentsTickedYearsWithTheirAverageAndTheAdmission)
{
    // The three admission rows hang on medie_admitere alone: the other two averages are set in
    // both passes, and with it empty none of the three is written.
    for (bool admission : {true, false}) {
        SCOPED_TRACE(admission);
        ClassExports t;
        t.upperSecondary();
        t.tick({1, 2, 4});
        reg::registru().medie_admitere = admission ? "9,12" : "";
        reg::registru().medie_specialitate = "9,00";
        reg::registru().medie_clase_ix_x = "9,20";
        t.ready();
        t.fm().Button8->click();

        EXPECT_EQ(t.folder->opened, QStringList{t.path("excel.xlsx")});
        EXPECT_EQ(t.sheetName("excel.xlsx"), "Foaia matricola");
        // The name and class stand on row 0, the heading on 2, the eight subjects on 3 to 10, then
        // an empty row 11 and the admission averages on 12 to 14. That gives 15 rows with them and
        // 11 without.
        const workbook::Sheet s = t.book("excel.xlsx");
        EXPECT_EQ(s.text(0, 0), "POP ANA");
        EXPECT_EQ(s.text(0, 4), "12A-matematică-informatică");
        EXPECT_EQ(ClassExports::rowTexts(s, 2, 0, 5), QStringList({"Disciplina", "AC", "IX", "X", "XII", "M"}));
        EXPECT_EQ(ClassExports::rowTexts(s, 3, 0, 5),
                  QStringList({"LIMBA ŞI LITERATURA ROMÂNĂ", "I", "9", "10", "9", "9,33"}));
        EXPECT_EQ(ClassExports::rowTexts(s, 7, 0, 5),
                  QStringList({"RELIGIE", "III", "FOARTE BINE", "FOARTE BINE", "FOARTE BINE", " "}));
        EXPECT_EQ(ClassExports::rowTexts(s, 10, 0, 5),
                  QStringList({"MEDIA GENERALĂ ANUALĂ", "X", "9,9999", "10", "", "10,00"}));
        EXPECT_TRUE(ClassExports::rowTexts(s, 11, 0, 5).join("").isEmpty());
        if (admission) {
            EXPECT_EQ(s.text(12, 0), "Media la disciplinele de specialitate");
            EXPECT_EQ(s.text(12, 3), "9,00");
            EXPECT_EQ(s.text(13, 0), "Media generala a claselor IX-X");
            EXPECT_EQ(s.text(13, 3), "9,20");
            EXPECT_EQ(s.text(14, 0), "Media de admitere în clasa a XI-a");
            EXPECT_EQ(s.text(14, 3), "9,12");
        }
        EXPECT_EQ(s.rowCount(), admission ? 15 : 11);

        const WorkbookLooks looks(t.path("excel.xlsx"));
        // This cell and the class cell are not wrapped, which expectLook() would refuse, so their
        // look is checked piece by piece.
        const CellLook name = looks.at(0, 0);
        EXPECT_EQ(name.font, "Tahoma");
        EXPECT_EQ(name.size, 12);
        EXPECT_TRUE(name.bold && name.underline && !name.wrap);
        EXPECT_EQ(name.h, "left");
        const CellLook cls = looks.at(0, 4);
        EXPECT_EQ(cls.size, 9);
        EXPECT_TRUE(cls.bold && cls.underline && !cls.wrap);
        EXPECT_TRUE(format37(cls.numberFormat)) << cls.numberFormat.toStdString();
        expectLook(looks.at(2, 5), "Tahoma", 11, true, "center", 4, "heading");
        expectLook(looks.at(3, 0), "Tahoma", 9, false, "left", 4, "subject");
        expectLook(looks.at(3, 1), "Tahoma", 9, false, "center", 4, "area");
        expectLook(looks.at(3, 3), "Tahoma", 9, false, "right", 4, "grade");
        expectLook(looks.at(3, 5), "Tahoma", 9, false, "right", 4, "average");
        if (admission) {
            expectLook(looks.at(12, 0), "Tahoma", 9, true, "left", 4, "label");
            expectLook(looks.at(12, 3), "Tahoma", 9, false, "right", 4, "value");
        }
        // The grid's eight columns and fifty rows take its font; beyond them nothing.
        EXPECT_EQ(looks.at(45, 7).font, "Tahoma");
        EXPECT_FALSE(looks.written(45, 8));
        EXPECT_EQ(looks.widthPixels(0), 250);
        for (int c = 1; c <= 14; ++c) EXPECT_EQ(looks.widthPixels(c), 40) << c;
        EXPECT_TRUE(t.boxes.texts().isEmpty()) << t.boxes.texts().join('|').toStdString();
    }
}

TEST(StudentExports, NoYearTickedGivesTheSubjectsAndABlankAverage)
{
    ClassExports t;
    t.upperSecondary();
    t.tick({});
    t.ready().Button8Click();
    const workbook::Sheet s = t.book("excel.xlsx");
    // No year column stands between the area and the average: "M" moves up to column 2 and, with
    // nothing to average, its cells hold the blank text.
    EXPECT_EQ(ClassExports::rowTexts(s, 2, 0, 3), QStringList({"Disciplina", "AC", "M", ""}));
    EXPECT_EQ(ClassExports::rowTexts(s, 3, 0, 2), QStringList({"LIMBA ŞI LITERATURA ROMÂNĂ", "I", " "}));
}

TEST(StudentExports, TheLastSchoolYearOfEveryStudentWithEverySubject)
{
    ClassExports t;
    t.upperSecondary();
    t.ready().Button20Click();

    EXPECT_EQ(t.folder->opened, QStringList{t.path("excel.xlsx")});
    EXPECT_EQ(t.sheetName("excel.xlsx"), "clasa");
    // Students start on row 2, below an empty row, and their subjects run to the right as pairs of
    // name and average from column 7, with no headings over them. Subject n, counted from 0,
    // stands in columns 7 + 2n and 8 + 2n.
    const workbook::Sheet s = t.book("excel.xlsx");
    EXPECT_EQ(ClassExports::rowTexts(s, 0, 0, 7),
              QStringList({"Clasa", "Forma inv", "Filiera", "Profil", "Specializare", "Nume si prenume", "CNP", ""}));
    EXPECT_TRUE(ClassExports::rowTexts(s, 1, 0, 7).join("").isEmpty());
    EXPECT_EQ(ClassExports::rowTexts(s, 2, 0, 18),
              QStringList({"12A", "zi", "teoretică", "real", "matematică-informatică", "ALBU DAN", kNbsp + kAlbu,
                           "LIMBA ȘI LITERATURA ROMÂNĂ", "0", "TEHNOLOGIA INFORMAȚIEI ȘI A COMUNICAȚIILOR", "7,00",
                           "LIMBA ENGLEZĂ", "9,00", "FIZICĂ", "0", "PURTARE", "10", "MEDIA GENERALĂ ANUALĂ", "0"}));
    EXPECT_EQ(ClassExports::rowTexts(s, 3, 5, 7), QStringList({"BRAD ION", kNbsp + kBrad, ""}));
    EXPECT_EQ(ClassExports::rowTexts(s, 4, 5, 7), QStringList({"CRAI ANA", kNbsp + kCrai, ""}));
    // Fourteen school years: the last has no grades column. Every one of
    // her 61 subjects is written.
    EXPECT_EQ(ClassExports::rowTexts(s, 5, 7, 8), QStringList({"LIMBA ŞI LITERATURA ROMÂNĂ", "0"}));
    // n = 60 is the last of the 61 subjects, in columns 127 and 128.
    EXPECT_EQ(ClassExports::rowTexts(s, 5, 7 + 2 * 60, 8 + 2 * 60), QStringList({"MEDIA GENERALĂ ANUALĂ", "0"}));
    // From XII alone: "8-9" and "FOARTE BINE" are present in that year but are no numbers, so they
    // end as "0" like the empty grades.
    EXPECT_EQ(ClassExports::rowTexts(s, 6, 7, 22),
              QStringList({"LIMBA ŞI LITERATURA ROMÂNĂ", "9,00", "LIMBA ŞI LITERATURA MAGHIARĂ MATERNĂ", "10",
                           "LIMBA ENGLEZĂ", "0", "TEHNOLOGIA INFORMAŢIEI ŞI A COMUNICAŢIILOR", "0", "RELIGIE", "0",
                           "MATEMATICĂ", "0", "PURTARE", "9,00", "MEDIA GENERALĂ ANUALĂ", "0"}));
    t.expectWarnedAboutCraiOnly();

    const WorkbookLooks looks(t.path("excel.xlsx"));
    EXPECT_EQ(looks.at(0, 0).thinEdges, 4);
    EXPECT_EQ(looks.at(0, 0).font, "Calibri");  // the workbook's default font
    EXPECT_EQ(looks.at(0, 0).size, 11);
    EXPECT_TRUE(format37(looks.at(2, 0).numberFormat));
    EXPECT_TRUE(format37(looks.at(2, 6).numberFormat));
    // Column 18 is the average of the sixth subject, 8 + 2 * 5. It has the borders but, unlike the
    // identity cells, no number format.
    EXPECT_EQ(looks.at(2, 18).thinEdges, 4);
    EXPECT_EQ(looks.at(2, 18).numberFormat, "");
    EXPECT_EQ(t.d.t_elevi.fieldByName("nume elev").asString(), "POP ANA");
}

}  // namespace vel::test
