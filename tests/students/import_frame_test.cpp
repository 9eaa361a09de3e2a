// The spreadsheet holder and the frame every student import runs in: every
// way the dialogue can end, what is written and what is left alone, and the
// rules the imports share for a row's student.

#include <gtest/gtest.h>

#include "export_place.h"
#include "datamodel/cnp.h"
#include "datamodel/dm_fixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/xlsx_writer.h"
#include "students/F_excel.h"

namespace vel::test {

using namespace vel::students;
using model::CnpBirth;
using model::DataNastereDinCnp;
using ui::Answer;

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

struct ImportFixture : DmRulesFixture {
    ui::FileDialog openDialog;
    qint64 clasa9 = 0, clasa10 = 0;
    QString workbook;

    ImportFixture()
    {
        clasa9 = addRow("clase", {{"nivel", "IX"}, {"clasa", "A"}});
        clasa10 = addRow("clase", {{"nivel", "X"}, {"clasa", "B"}});
        addRow("elevi", {{"cod clasa", clasa10}, {"cnp", "5010203123456"}, {"nume", "POP"}, {"pren", "ANA"},
                         {"it", "I."}, {"nume elev", "POP I. ANA"}, {"loc nastere", "CLUJ"}});
        d.t_clase.open();
        d.t_elevi.open();
        d.t_clase.first();  // class IX A
        workbook = dir.file("elevi.xlsx");
        workbook::WorkbookWriter w;
        workbook::SheetWriter& s = w.addSheet("Lista");
        const char* rows[][3] = {{"CNP", "NUME", "PRENUME"},
                                 {"5010203123456", "POPESCU", ""},  // POP, moved here and renamed
                                 {"6050607123456", "IONESCU", "MARIA"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (*rows[r][c]) s.setText(r, c, rows[r][c]);
        w.save(workbook);
    }

    // An import routine: every row after the first, into the first class.
    ImportRows importRows(int* calls, int failAtRow = -1)
    {
        return [this, calls, failAtRow](Texcel& holder) {
            ++*calls;
            EXPECT_EQ(holder.activeSheetCaption(), "Lista");
            data::Table& e = d.t_i1_elevi;
            for (int r = 1; r < holder.rowCount(); ++r) {
                beginStudentRow(e, holder.cell(r, 0), clasa9);
                setFieldFromCell(e, "nume", holder.cell(r, 1));
                if (r == failAtRow) throw data::DataError("rândul nu poate fi citit");
                setFieldFromCell(e, "pren", holder.cell(r, 2));
                composeStudentName(e);
                e.post();
            }
        };
    }
    QStringList studentsShown()
    {
        QStringList out;
        for (d.t_elevi.first(); !d.t_elevi.eof(); d.t_elevi.next()) out << d.t_elevi.fieldByName("nume elev").asString();
        return out;
    }
    ImportFrame frame() { return ImportFrame{d, openDialog, nullptr}; }
};

}  // namespace

TEST(Texcel, IsAHiddenWindowThatFreesItselfOnClose)
{
    excel = new Texcel;
    EXPECT_EQ(excel->caption(), "excel");
    EXPECT_EQ(excel->size(), QSize(1001, 740));
    EXPECT_FALSE(excel->isVisible());
    excel->captionFirstPage("elevi");
    EXPECT_EQ(excel->activeSheetCaption(), "elevi");
    EXPECT_EQ(excel->cell(0, 0), "");
    // Its output book is written where every export goes, as .xlsx.
    TempDir dir;
    excel->output().addSheet("Medii").setText(0, 0, "9,50");
    QString saved;
    {
        ExportFolder place(dir.path());
        saved = workbook::saveExport(excel->output(), "medii.xls");
    }
    EXPECT_EQ(saved, dir.file("medii.xlsx"));
    excel->LoadFromFile(saved);
    EXPECT_EQ(excel->cell(0, 0), "9,50");
    excel->captionFirstPage("elevi");  // a loaded book keeps its sheets
    EXPECT_EQ(excel->activeSheetCaption(), "Medii");
    excel->close();
    EXPECT_FALSE(excel);
    settle();
}

TEST(ImportFrame, EveryWayTheDialogueEnds)
{
    struct Case {
        const char* name;
        bool alphabetic;
        QList<Answer> answers;  // instructions, then the confirmation
        QString file;           // "" cancels the dialog; "bad" is a file that is no workbook
        ImportOutcome outcome;
        int dialogs;
        QStringList lastBox;  // the start of the last box's text
    };
    const Case cases[] = {
        {"alphabetic", true, {}, {}, ImportOutcome::WrongDisplay, 0, {kAlphabeticDisplayWarning}},
        {"cancel instructions", false, {Answer::Cancel}, {}, ImportOutcome::Cancelled, 0, {"INSTRUCTIUNI"}},
        {"cancel dialog", false, {Answer::Ok}, "", ImportOutcome::Cancelled, 1, {"INSTRUCTIUNI"}},
        {"not a workbook", false, {Answer::Ok}, "bad", ImportOutcome::Unreadable, 1, {"Fişierul", "Nu s-a importat nimic."}},
        {"no", false, {Answer::Ok, Answer::No}, "good", ImportOutcome::Declined, 1, {"Datele din tabela "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFixture f;
        const QString bad = f.dir.file("elevi.xls");
        QFile b(bad);
        b.open(QIODevice::WriteOnly);
        b.write("NR;NUME;PRENUME\n1;POP;ANA\n");
        b.close();
        afisare_pe_clase = !c.alphabetic;
        ui::MsgBoxScript boxes;
        for (Answer a : c.answers) boxes.answer(a);
        ui::DialogScript dialogs;
        if (!c.file.isNull()) dialogs.choose(c.file == "bad" ? bad : c.file == "good" ? f.workbook : QString());
        int calls = 0;
        EXPECT_EQ(runStudentImport(f.frame(), "INSTRUCTIUNI DE IMPORT", f.importRows(&calls)), c.outcome);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(dialogs.shown().size(), c.dialogs);
        EXPECT_EQ(boxes.unanswered(), 0);
        for (const QString& part : c.lastBox) EXPECT_TRUE(boxes.lastText().contains(part)) << boxes.lastText().toStdString();
        // Nothing written, the holder gone, the work cursors closed.
        EXPECT_EQ(f.rows("elevi"), 1);
        EXPECT_FALSE(excel);
        EXPECT_FALSE(f.d.t_i1_elevi.active());
        EXPECT_FALSE(f.d.t_i_clase.active());
        settle();
    }
}

TEST(ImportFrame, YesReadsTheRowsAndTheFormShowsThem)
{
    ImportFixture f;
    ui::MsgBoxScript boxes;
    boxes.answers({Answer::Ok, Answer::Yes});
    ui::DialogScript dialogs;
    dialogs.choose(f.workbook);
    EXPECT_TRUE(f.studentsShown().isEmpty());
    int calls = 0;
    EXPECT_EQ(runStudentImport(f.frame(), "INSTRUCTIUNI", f.importRows(&calls)), ImportOutcome::Imported);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.shown()[0].kind, ui::MsgKind::OkCancel);
    EXPECT_EQ(boxes.shown()[1].kind, ui::MsgKind::YesNo);
    // The instructions inform with OK and Cancel; the confirmation warns.
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Information);
    EXPECT_EQ(boxes.shown()[1].icon, ui::MsgIcon::Warning);
    EXPECT_EQ(boxes.shown()[1].text, "Datele din tabela " + QFileInfo(f.workbook).absoluteFilePath() +
                                         " vor fi adaugate in baza de date a programului Velmora.\n\nContinuati?");
    EXPECT_EQ(dialogs.shown()[0].filter, f.openDialog.filter);
    // POP moved to IX A, renamed, her first name and birthplace kept; MARIA is new.
    EXPECT_EQ(f.rows("elevi"), 2);
    EXPECT_EQ(f.studentsShown(), (QStringList{"IONESCU  MARIA", "POPESCU I. ANA"}));
    ASSERT_TRUE(f.d.t_elevi.locate("cnp", "6050607123456"));
    EXPECT_EQ(f.d.t_elevi.fieldByName("sex").asString(), "F");
    EXPECT_EQ(f.d.t_elevi.fieldByName("data nastere").asString(), "07.06.2005");
    ASSERT_TRUE(f.d.t_elevi.locate("cnp", "5010203123456"));
    EXPECT_EQ(f.d.t_elevi.fieldByName("loc nastere").asString(), "CLUJ");
    EXPECT_EQ(f.d.t_elevi.fieldByName("data nastere").asString(), "03.02.2001");
    EXPECT_FALSE(excel);
    EXPECT_FALSE(f.d.t_i1_elevi.active());
    settle();
}

TEST(ImportFrame, ARowThatFailsHalfWayIsNotStoredAndTheRowsBeforeItStay)
{
    ImportFixture f;
    ui::MsgBoxScript boxes;
    boxes.answers({Answer::Ok, Answer::Yes});
    ui::DialogScript dialogs;
    dialogs.choose(f.workbook);
    int calls = 0;
    EXPECT_THROW(runStudentImport(f.frame(), "INSTRUCTIUNI", f.importRows(&calls, 2)), data::DataError);
    // Row 1 (POP, now POPESCU) is stored; MARIA's half-written record is not.
    EXPECT_EQ(f.rows("elevi"), 1);
    EXPECT_EQ(f.studentsShown(), QStringList{"POPESCU I. ANA"});
    EXPECT_FALSE(f.d.t_i1_elevi.active());
    EXPECT_FALSE(excel);
    settle();
}

TEST(ImportRules, SexAndBirthDateFromTheCnp)
{
    struct Case {
        const char* cnp;
        const char* sex;  // nullptr: left as it was
        const char* birth;
    };
    const Case cases[] = {
        {"5010203123456", "M", "03.02.2001"}, {"1991231123456", "M", "31.12.1999"},
        {"2501010", "F", "10.10.2050"},       {"8511010", "F", "10.10.1951"},
        {"1001300", "M", ""},                 {"1000010", "M", ""},  // month 13, month 00
        {"1000132", "M", ""},                 {"1000100", "M", ""},  // day 32, day 00
        {"9010203123456", nullptr, "03.02.2001"}, {"0010203", nullptr, "03.02.2001"},
        {"501020", "M", ""},                  {"50a0203123456", "M", ""},  // too short; not digits
        {"", nullptr, ""},
    };
    for (const Case& c : cases) {
        const CnpBirth b = DataNastereDinCnp(c.cnp);
        EXPECT_EQ(b.sex.has_value(), c.sex != nullptr) << c.cnp;
        if (c.sex) {
            EXPECT_EQ(*b.sex, c.sex) << c.cnp;
        }
        EXPECT_EQ(b.birthText, c.birth) << c.cnp;
    }
}

TEST(ImportRules, ARowFindsTheFirstStudentWithExactlyItsCnp)
{
    ImportFixture f;
    // A second POP with the same CNP in an earlier class, and one with blanks.
    f.addRow("elevi", {{"cod clasa", f.clasa9}, {"cnp", "5010203123456"}, {"nume", "DUBLURA"}, {"sex", "F"}});
    f.addRow("elevi", {{"cod clasa", f.clasa9}, {"cnp", " 6050607123456"}, {"nume", "CU BLANC"}});
    data::Table& e = f.d.t_i1_elevi;
    e.open();
    ASSERT_TRUE(locateStudentByCnp(e, "5010203123456"));
    EXPECT_EQ(e.fieldByName("nume").asString(), "DUBLURA");  // class IX comes first
    EXPECT_FALSE(locateStudentByCnp(e, "6050607123456"));
    EXPECT_FALSE(locateStudentByCnp(e, "501020312345"));

    // The first one is updated and moved; an empty cell keeps what is stored;
    // the sex follows the CNP.
    beginStudentRow(e, "5010203123456", f.clasa10);
    setFieldFromCell(e, "nume", "");
    setFieldFromCell(e, "pren", "ION");
    composeStudentName(e);
    e.post();
    EXPECT_EQ(e.fieldByName("cod clasa").asInteger(), f.clasa10);
    EXPECT_EQ(e.fieldByName("sex").asString(), "M");
    EXPECT_EQ(e.fieldByName("nume elev").asString(), "DUBLURA  ION");
    EXPECT_EQ(f.rows("elevi"), 3);
    e.close();
}

}  // namespace vel::test
