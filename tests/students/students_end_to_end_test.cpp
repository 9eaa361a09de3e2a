// The students' work on a fresh installation, through the students form and
// the main window as a user goes: report 401 (three classes, 60 students),
// report 406 and the school's workbook imported and read back field by
// field; the same files again change nothing; a damaged file and a file of
// bad CNPs are told and change nothing; the student export and the
// statistics read back from the written workbooks; the attestation of an
// imported student printed, both copies read back from the PDF.

#include <QDate>
#include <QPushButton>

#include "export_place.h"
#include "import_workbooks.h"
#include "pdf_probe.h"
#include "platform/report/render.h"
#include "platform/ui/dbgrid.h"
#include "platform/workbook/workbook.h"
#include "students/F_excel_elevi.h"
#include "students/f_adev.h"
#include "students/statistica.h"
#include "students_fixture.h"

namespace vel::test {

using students::Televi;
using ui::Answer;

namespace {

// The school's workbook: religion, environment, home and country of every
// pupil with the names the register gives, the parents with their codes,
// and one student the register does not know. Cells the register fills are
// left empty, so that neither file undoes the other.
const QString kNewCnp = "5120303400018";

// The same index feeds the workbook and the expected values. Multiples of three are rural, so the
// 60 pupils give 20 rural and 40 urban, and the extra student, index 60, is rural too.
QString mediuOf(int i) { return i % 3 == 0 ? "RURAL" : "URBAN"; }
// Seven fixed digits and a six-digit number make thirteen: pupil 7 has the mother's code
// 2750101200007. The number differs for each pupil, so a parent's code attached to the wrong child
// shows up on reading back.
QString cnpMamaOf(int i) { return QString("2750101%1").arg(200000 + i); }
QString cnpTataOf(int i) { return QString("1720202%1").arg(300000 + i); }

// Row 0 holds the captions, pupil i stands on row 1 + i, and the student unknown to the register
// comes last.
void writeSchoolWorkbook(const QString& path, const QList<Pupil>& list)
{
    workbook::WorkbookWriter w;
    workbook::SheetWriter& s = w.addSheet("Elevi");
    const char* const heads[] = {"NIVEL", "CLASA", "CNP", "FORMA", "", "NUME", "IT", "PRENUME", "MAMA", "CNP MAMA", "TATA", "CNP TATA"};
    // Only the first twelve columns get a caption. The values written further right, in columns 17
    // to 44, have none, so the import can find them only by position.
    for (int c = 0; c < 12; ++c) s.setText(0, c, heads[c]);
    // Here r is the sheet row and i the pupil's index; every derived value comes from i, so the
    // checks can compute it again without reading the file.
    auto row = [&](int r, const QString& level, const QString& cls, const QString& cnp, const QString& nume,
                   const QString& it, const QString& pren, int i) {
        s.setText(r, 0, level);
        s.setText(r, 1, cls);
        // Thirteen digits fit exactly in a double, so the number loses nothing. Rows 4, 8, 12 and
        // so on take this form, which makes the import match both numeric and text cells to the
        // same student.
        if (r % 4 == 0) s.setNumber(r, 2, cnp.toDouble());  // a CNP typed as a number
        else s.setText(r, 2, cnp);
        s.setText(r, 3, "ZI");
        s.setText(r, 5, nume);
        // Without an initial the cell is not written at all, rather than written as empty text.
        if (!it.isEmpty()) s.setText(r, 6, it);
        s.setText(r, 7, pren);
        s.setText(r, 8, "MARIA");
        s.setText(r, 9, cnpMamaOf(i));
        s.setText(r, 10, "VASILE");
        s.setText(r, 11, cnpTataOf(i));
        s.setText(r, 17, i % 2 ? "ortodoxă" : "romano-catolică");
        s.setText(r, 18, mediuOf(i));
        s.setText(r, 19, "Iaşi, Ştefan cel Mare");
        s.setText(r, 29, "România");
        s.setText(r, 44, QString("U%1").arg(i));
    };
    for (int i = 0; i < list.size(); ++i) {
        const Pupil& p = list[i];
        row(1 + i, kPupilLevels[p.cls], kPupilClasses[p.cls], p.cnp, p.nume, p.it,
            p.pren2.isEmpty() ? p.pren1 : p.pren1 + " " + p.pren2, i);
    }
    // Index 60 gives this student his own parents' codes and "U60". His initial is empty, which
    // later shows as two spaces in the full name.
    row(1 + int(list.size()), "LIC", "09A", kNewCnp, "NOUL", "", "ION", int(list.size()));
    w.save(path);
}

// Every row of a table, every field: what "nothing changed" compares.
QStringList dump(data::Database& db, const QString& table)
{
    data::Table t("dump", &db);
    t.setTableName(table);
    // Rows are read in the order of their key, so two dumps of the same data are equal line by
    // line whatever order the rows were touched in.
    t.setIndexFieldNames("cod");
    t.open();
    QStringList out;
    for (t.first(); !t.eof(); t.next()) {
        QStringList row;
        // Every field takes part, not just those the imports are known to fill, so an unexpected
        // write anywhere in a row makes the dumps differ.
        for (int i = 0; i < t.fieldCount(); ++i) row << t.field(i).asString();
        out << row.join('|');
    }
    return out;
}

// Counts the years between the two dates and takes one off while this year's birthday is still
// ahead: someone born on 3 March 2012 is 13 on 2 March 2026 and 14 the day after.
int completedYears(const QDate& birth, const QDate& today)
{
    int years = today.year() - birth.year();
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day())) --years;
    return years;
}

}  // namespace

// The stages share one database and must run in this order: the first imports create the students,
// the dumps taken after them are the reference for the repeated and faulty imports and the export,
// and the statistics and attestation read the same students.
TEST_F(StudentsForm, ImportsExportStatisticsAndAttestationOnAFreshInstallation)
{
    // The fixture already has the class cls, used here as 09A; these two complete the three. The
    // sort values 305 and 308 place 05A before 08B, the order the export is checked for later.
    const qint64 gim5 = appendRow(d->datele2000, "clase", {{"clasa", "05A"}, {"nivel", "GIM"}, {"forma inv", "ZI"}, {"sort", 305}});
    const qint64 gim8 = appendRow(d->datele2000, "clase", {{"clasa", "08B"}, {"nivel", "GIM"}, {"forma inv", "ZI"}, {"sort", 308}});
    // Indexed by Pupil::cls: 0 is 05A, 1 is 08B and 2 is the fixture's class.
    const qint64 classOf[] = {gim5, gim8, cls};
    const QList<Pupil> list = pupils();
    const QString p401 = dir.file("raport401.xls"), p406 = dir.file("raport406.xlsx"), pSchool = dir.file("elevi.xlsx");
    writeReport401(p401, list);
    // The 25 here is tied to the 25 updates expected from this report and to the i < 25 tests
    // below; change them together.
    writeReport406(p406, list, 25);
    writeSchoolWorkbook(pSchool, list);

    Televi* f = open();
    ASSERT_NE(f, nullptr);
    ExportFolder place(dir.path());

    // One import through its button: the instructions, the file, the
    // question; what the last box said.
    auto import = [&](QPushButton* button, const QString& path, bool readable = true) {
        // Boxes left from the previous import would otherwise be counted, and an old one could be
        // returned as this import's result.
        boxes.clear();
        if (readable) boxes.answers({Answer::Ok, Answer::Yes});
        else boxes.answers({Answer::Ok});  // no question for a file that does not read
        ui::DialogScript dialogs;
        // The file must be chosen before the click, since the button asks for it while it is being
        // handled.
        dialogs.choose(path);
        button->click();
        settle();
        // An answer left over means that a box the script expected was never shown, for instance
        // because the import stopped before its question.
        EXPECT_EQ(boxes.pendingAnswers(), 0);
        return boxes.count() ? boxes.shown().back() : ui::MsgRecord{};
    };
    QPushButton* b401 = f->Button9;
    QPushButton* b406 = f->Button10;
    QPushButton* bSchool = f->Button11;

    {
        // Report 401 goes first because it creates the 60 students; the other two then find them
        // by CNP. Only the school's workbook may add one, the student that the register lacks.
        SCOPED_TRACE("first imports");
        const ui::MsgRecord r401 = import(b401, p401);
        EXPECT_EQ(r401.kind, ui::MsgKind::Information);
        EXPECT_TRUE(r401.text.contains("Elevi adăugaţi: 60\nElevi actualizaţi: 0")) << r401.text.toStdString();
        const ui::MsgRecord r406 = import(b406, p406);
        EXPECT_TRUE(r406.text.contains("Elevi actualizaţi: 25")) << r406.text.toStdString();
        EXPECT_TRUE(r406.text.contains("CNP-uri negăsite: 1")) << r406.text.toStdString();
        const ui::MsgRecord rSchool = import(bSchool, pSchool);
        EXPECT_TRUE(rSchool.text.contains("Elevi adăugaţi: 1\nElevi actualizaţi: 60")) << rSchool.text.toStdString();
    }

    // Read back, field by field.
    data::Table e("e", &d->datele2000), e1("e1", &d->datele2000);
    e.setTableName("elevi");
    e1.setTableName("elevi1");
    e.open();
    e1.open();
    // The 60 pupils and the one new student; each must also have exactly one companion row in
    // "elevi1".
    ASSERT_EQ(e.recordCount(), 61);
    ASSERT_EQ(e1.recordCount(), 61);
    for (int i = 0; i < list.size(); ++i) {
        const Pupil& p = list[i];
        SCOPED_TRACE(p.cnp.toStdString());
        // All the reads below take the row this call stands on, so a pupil who is not found has to
        // end the test here.
        ASSERT_TRUE(e.locate("cnp", p.cnp));
        auto at = [&](const char* name) { return e.fieldByName(name).asString(); };
        const QString pren = p.pren2.isEmpty() ? p.pren1 : p.pren1 + " " + p.pren2;
        EXPECT_EQ(at("nume"), p.nume);
        EXPECT_EQ(at("it"), p.it);
        EXPECT_EQ(at("pren"), pren);
        EXPECT_EQ(at("nume elev"), p.nume + " " + p.it + " " + pren);
        // Even indexes are boys and odd ones girls; the export and the statistics rely on the same
        // rule.
        EXPECT_EQ(at("sex"), i % 2 ? "F" : "M");
        // Digits 2 to 7 of the code are year, month and day, turned round here: a code starting
        // 5010203 gives 03.02.2001. The century is fixed because all the pupils are born from 2000
        // on.
        EXPECT_EQ(at("data nastere"), p.cnp.mid(5, 2) + "." + p.cnp.mid(3, 2) + ".20" + p.cnp.mid(1, 2));
        EXPECT_EQ(e.fieldByName("cod clasa").asInteger(), classOf[p.cls]);
        EXPECT_EQ(at("loc nastere"), p.loc);
        EXPECT_EQ(at("jud nastere"), p.jud);
        EXPECT_EQ(at("nationalitate"), p.nat);
        EXPECT_EQ(at("reg matricol"), p.vol);
        EXPECT_EQ(at("nr matricol"), p.nr);
        EXPECT_EQ(at("pagina"), p.pag);
        EXPECT_EQ(at("mama"), "MARIA");
        EXPECT_EQ(at("tata"), "VASILE");
        EXPECT_EQ(at("religie"), i % 2 ? "ortodoxă" : "romano-catolică");
        EXPECT_EQ(at("mediu"), mediuOf(i));
        EXPECT_EQ(at("domiciliu1"), "Iaşi, Ştefan cel Mare");
        EXPECT_EQ(at("tara1"), "România");
        EXPECT_EQ(at("unic"), QString("U%1").arg(i));
        // Only the first 25 pupils are in report 406. For the others the detailed address must
        // stay empty, although the one-line address from the school's workbook is filled for
        // everyone.
        const bool addressed = i < 25;
        EXPECT_EQ(at("jud1"), addressed ? "Iaşi" : "");
        EXPECT_EQ(at("loc1"), addressed ? "Paşcani" : "");
        EXPECT_EQ(at("str1"), addressed ? "Ştefan cel Mare" : "");
        EXPECT_EQ(at("nr1"), addressed ? QString::number(i) : "");
        EXPECT_EQ(at("bl1"), addressed && i % 2 ? "B2" : "");
        EXPECT_EQ(at("et1"), addressed ? "et" : "");
        EXPECT_EQ(at("cp1"), addressed ? "705200" : "");
        // The companion row is found through the student's own key, so e must still stand on this
        // pupil.
        ASSERT_TRUE(e1.locate("cod_elev", e.fieldByName("cod").asInteger()));
        EXPECT_EQ(e1.fieldByName("cnp_mama").asString(), cnpMamaOf(i));
        EXPECT_EQ(e1.fieldByName("cnp_tata").asString(), cnpTataOf(i));
        EXPECT_EQ(e1.fieldByName("cod_clasa").asInteger(), classOf[p.cls]);
    }
    ASSERT_TRUE(e.locate("cnp", kNewCnp));
    // Surname, initial and given name are joined by single spaces; with an empty initial both
    // spaces remain.
    EXPECT_EQ(e.fieldByName("nume elev").asString(), "NOUL  ION");
    EXPECT_EQ(e.fieldByName("cod clasa").asInteger(), cls);
    // The workbook has no birth date column, so this date can only come from the CNP
    // 5120303400018.
    EXPECT_EQ(e.fieldByName("data nastere").asString(), "03.03.2012");
    e.close();
    e1.close();

    // The same files again, and a damaged file and one of bad CNPs: nothing
    // changes, each says why.
    const QStringList students = dump(d->datele2000, "elevi"), companions = dump(d->datele2000, "elevi1");
    {
        SCOPED_TRACE("second imports");
        for (auto [button, path] : {std::pair{b401, p401}, std::pair{b406, p406}, std::pair{bSchool, pSchool}}) {
            const ui::MsgRecord r = import(button, path);
            // The text runs across the line break on purpose, so that both counts are checked
            // together.
            EXPECT_TRUE(r.text.contains("Elevi adăugaţi: 0\nElevi actualizaţi: 0")) << r.text.toStdString();
        }
    }
    // The counts are only what the import says about itself; the dumps show that no field of any
    // row was changed.
    EXPECT_EQ(dump(d->datele2000, "elevi"), students);
    EXPECT_EQ(dump(d->datele2000, "elevi1"), companions);
    {
        SCOPED_TRACE("damaged file");
        QFile in(p401);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QString damaged = dir.file("stricat.xls");
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The start of a valid report, cut at 3000 bytes, so the file opens but cannot be read to
        // its end.
        out.write(in.readAll().left(3000));
        // Closing writes out the buffered bytes; without it the import might find a shorter or
        // empty file.
        out.close();
        const ui::MsgRecord r = import(b401, damaged, false);
        EXPECT_EQ(r.kind, ui::MsgKind::Error);
        EXPECT_TRUE(r.text.endsWith("Nu s-a importat nimic.")) << r.text.toStdString();
    }
    {
        SCOPED_TRACE("bad CNPs");
        QList<Pupil> bad = list.mid(0, 3);
        bad[0].cnp = "501020312345";   // twelve digits
        bad[1].cnp = "50102031234X6";  // a letter
        bad[2].cnp = "";               // none
        // The new surname makes any write visible: had one of these rows been added or matched to
        // an existing pupil, "ALTUL" would appear in the dumps.
        for (Pupil& p : bad) p.nume = "ALTUL";
        const QString path = dir.file("cnp_gresite.xls");
        writeReport401(path, bad);
        // The file itself reads well, so the import still asks its question and ends with an
        // information box, not an error; only the rows are refused.
        const ui::MsgRecord r = import(b401, path);
        EXPECT_EQ(r.kind, ui::MsgKind::Information);
        EXPECT_TRUE(r.text.contains("Elevi adăugaţi: 0\nElevi actualizaţi: 0")) << r.text.toStdString();
        EXPECT_TRUE(r.text.contains("Rânduri sărite: 3")) << r.text.toStdString();
        // Row numbers are those of the sheet, where the pupils start on row 5, so bad[0] to bad[2]
        // are rows 5 to 7.
        EXPECT_TRUE(r.text.contains("rândul 5: CNP-ul \"501020312345\" are 12 cifre, nu 13")) << r.text.toStdString();
        // Positions count from one: in 50102031234X6 the X is the twelfth character.
        EXPECT_TRUE(r.text.contains("rândul 6: CNP-ul \"50102031234X6\" are o literă pe poziţia 12")) << r.text.toStdString();
        EXPECT_TRUE(r.text.contains("rândul 7:")) << r.text.toStdString();
    }
    EXPECT_EQ(dump(d->datele2000, "elevi"), students);
    EXPECT_EQ(dump(d->datele2000, "elevi1"), companions);

    // The export of the form: every student, level by level, read back.
    {
        SCOPED_TRACE("export");
        boxes.clear();
        place.opened.clear();
        // The export form is modal, so the click on Button8 does not return until it is closed.
        // The hook works inside that call: it writes the workbook and then closes the form.
        ui::Form::modalHook = [](ui::Form& form) {
            if (auto* w = qobject_cast<students::Texcel_elevi*>(&form)) {
                w->excelButton()->click();
                w->close();
            }
        };
        f->Button8->click();
        settle();
        // The hook is static and would otherwise act on every later modal form.
        ui::Form::modalHook = nullptr;
        EXPECT_EQ(boxes.count(), 0);  // no student of a deleted class
        ASSERT_EQ(place.opened.size(), 1);
        const workbook::Sheet s = workbook::Workbook::load(place.opened[0]).sheet(0);
        ASSERT_EQ(s.rowCount(), 63);  // captions, 61 students, the count
        // Columns are found by caption, so the checks do not depend on their order. A missing
        // caption is reported as a failure and column 0 is used, which lets the remaining checks
        // run.
        auto col = [&](const QString& caption) {
            for (int c = 0; c < s.columnCount(); ++c)
                if (s.text(0, c) == caption) return c;
            ADD_FAILURE() << caption.toStdString();
            return 0;
        };
        const int cCnp = col("CNP"), cClasa = col("Clasa"), cNivel = col("Nivel");
        EXPECT_EQ(s.text(62, col("Nume")), "61");
        QHash<QString, int> rowOf;
        // Stops at row 61 because row 62 holds the count and not a student.
        for (int r = 1; r <= 61; ++r) rowOf.insert(s.text(r, cCnp), r);
        // The classes in the order of their sort key.
        for (int r = 1; r <= 61; ++r) EXPECT_EQ(s.text(r, cClasa), r <= 20 ? "05A" : r <= 40 ? "08B" : "09A") << r;
        for (int i = 0; i < list.size(); ++i) {
            const Pupil& p = list[i];
            SCOPED_TRACE(p.cnp.toStdString());
            ASSERT_TRUE(rowOf.contains(p.cnp));
            const int r = rowOf[p.cnp];
            const QString pren = p.pren2.isEmpty() ? p.pren1 : p.pren1 + " " + p.pren2;
            const std::pair<const char*, QString> cells[] = {
                {"Forma", "ZI"}, {"Nume complet", p.nume + " " + p.it + " " + pren}, {"Nume", p.nume}, {"IT", p.it},
                {"Prenume", pren}, {"Mama", "MARIA"}, {"CNP mama", cnpMamaOf(i)}, {"Tata", "VASILE"},
                {"CNP tata", cnpTataOf(i)}, {"Sex (M/F)", i % 2 ? "F" : "M"}, {"Loc nastere", p.loc},
                {"Jud nastere", p.jud}, {"Nationalitate", p.nat}, {"Mediu", mediuOf(i)},
                {"Domiciliu elev", "Iaşi, Ştefan cel Mare"}, {"Str.", i < 25 ? "Ştefan cel Mare" : ""},
                {"Loc.", i < 25 ? "Paşcani" : ""}, {"Tara", "România"}, {"Nr. matricol", p.nr},
                {"Reg. matricol", p.vol}, {"Pagina matricol", p.pag}, {"Nr unic", QString("U%1").arg(i)},
            };
            // The classes store the level as a short code, GIM or LIC; the export must write it
            // out in full.
            EXPECT_EQ(s.text(r, cNivel), p.cls == 2 ? "LICEAL" : "GIMNAZIAL");
            EXPECT_EQ(s.text(r, cClasa), kPupilClasses[p.cls]);
            for (const auto& [caption, value] : cells) EXPECT_EQ(s.text(r, col(caption)), value) << caption;
        }
        ASSERT_TRUE(rowOf.contains(kNewCnp));
        EXPECT_EQ(s.text(rowOf[kNewCnp], cClasa), "09A");
    }
    // The export wrote nothing into the data.
    EXPECT_EQ(dump(d->datele2000, "elevi"), students);
    EXPECT_EQ(dump(d->datele2000, "elevi1"), companions);

    // The statistics from the main window: the grid on screen and the
    // workbook, every count of every class, level and the school.
    {
        SCOPED_TRACE("statistics");
        struct Person {
            int cls;
            bool boy;
            int mediu;  // 0 none, 1 urban, 2 rural
            int age;
        };
        // The ages depend on the day the test runs, so the expected values are computed from the
        // birth dates and not written as constants.
        const QDate today = QDate::currentDate();
        QList<Person> people;
        for (int i = 0; i < list.size(); ++i) {
            const QString& c = list[i].cnp;
            const QDate birth(2000 + c.mid(1, 2).toInt(), c.mid(3, 2).toInt(), c.mid(5, 2).toInt());
            people << Person{list[i].cls, i % 2 == 0, mediuOf(i) == "URBAN" ? 1 : 2, completedYears(birth, today)};
        }
        // His index in the school's workbook was 60, hence mediuOf(60); he is a boy in class 2,
        // 09A.
        people << Person{2, true, mediuOf(60) == "URBAN" ? 1 : 2, completedYears(QDate(2012, 3, 3), today)};  // the new one
        // The columns after "Clasa": totals, then five for each age 4..23.
        auto expected = [&](const std::function<bool(const Person&)>& in) {
            // 109 counts for one line: total, boys, girls, urban, rural; then four of sex with
            // environment; then five for each of the 20 ages.
            QList<double> v(5 + 4 + 20 * 5, 0);
            for (const Person& p : people) {
                if (!in(p)) continue;
                v[0] += 1;
                v[p.boy ? 1 : 2] += 1;
                if (p.mediu) v[2 + p.mediu] += 1;
                // 0 is an urban boy, 1 a rural boy, 2 an urban girl and 3 a rural girl; -1 means
                // no environment, and such a person counts only in the totals.
                const int combo = p.mediu ? (p.boy ? 0 : 2) + (p.mediu - 1) : -1;
                if (combo >= 0) v[5 + combo] += 1;
                // Someone outside these ages still counts in the first nine columns. A rural girl
                // of 14 adds one at 9 + 10 * 5 = 59, the total of her age, and one at 59 + 1 + 3 =
                // 63.
                if (p.age >= 4 && p.age <= 23) {
                    v[9 + (p.age - 4) * 5] += 1;
                    if (combo >= 0) v[9 + (p.age - 4) * 5 + 1 + combo] += 1;
                }
            }
            return v;
        };
        boxes.clear();
        place.opened.clear();
        QList<QStringList> screen;
        // The hook fills screen by reference, so it must be cleared before this block ends. Forms
        // of any other type are left alone.
        ui::Form::modalHook = [&](ui::Form& form) {
            auto* w = qobject_cast<students::Texcel_statistica*>(&form);
            if (!w) return;
            ui::DBGrid* g = w->grid();
            for (int r = 0; r < g->viewRowCount(); ++r) {
                QStringList row;
                // Hidden columns are skipped, so that position c in a screen row is the same
                // column as c in the workbook, as the comparison below requires.
                for (int c = 0; c < w->spec().columns.size(); ++c)
                    if (w->isColumnShown(c)) row << g->viewText(r, c);
                screen << row;
            }
            w->excelButton()->click();
            w->close();
        };
        // Here w is the fixture's main window; inside the hook the same name is the statistics
        // form.
        w->runCommand("Statisticaelevi1Click", "Statistică elevi");
        settle();
        ui::Form::modalHook = nullptr;
        EXPECT_EQ(boxes.count(), 0);  // every birth date reads
        ASSERT_EQ(place.opened.size(), 1);
        const workbook::Sheet s = workbook::Workbook::load(place.opened[0]).sheet(0);
        // Row 0 holds the captions. The secondary level takes rows 1 to 4 (heading, two classes,
        // total), the high school rows 5 to 7, and the school's total row 8.
        ASSERT_EQ(s.rowCount(), 9);
        struct Line {
            int row;
            QString first;
            std::function<bool(const Person&)> in;
        };
        const Line lines[] = {
            {2, "05A", [](const Person& p) { return p.cls == 0; }},
            {3, "08B", [](const Person& p) { return p.cls == 1; }},
            {4, "Total GIMNAZIAL", [](const Person& p) { return p.cls < 2; }},
            {6, "09A", [](const Person& p) { return p.cls == 2; }},
            {7, "Total LICEAL", [](const Person& p) { return p.cls == 2; }},
            {8, "Total", [](const Person&) { return true; }},
        };
        EXPECT_EQ(s.text(1, 0), "GIMNAZIAL");
        EXPECT_EQ(s.text(5, 0), "LICEAL");
        for (const Line& l : lines) {
            SCOPED_TRACE(l.first.toStdString());
            EXPECT_EQ(s.text(l.row, 0), l.first);
            const QList<double> v = expected(l.in);
            // Column 0 holds the name of the line, so count c stands in column 1 + c.
            for (int c = 0; c < v.size(); ++c) EXPECT_EQ(s.number(l.row, 1 + c), v[c]) << s.text(0, 1 + c).toStdString();
        }
        // A fixed number beside the computed ones: a mistake in building the list of people could
        // not hide here.
        EXPECT_EQ(s.number(8, 1), 61);
        // The grid showed the same rows; the school's total stands in its footer.
        ASSERT_EQ(screen.size(), 7);
        // Grid row r is sheet row r + 1, because the captions take the first sheet row; the seven
        // grid rows cover sheet rows 1 to 7.
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < screen[r].size(); ++c)
                if (!screen[r][c].isEmpty()) {
                    // Cells that the grid shows blank are not compared, since the sheet may hold a
                    // value there.
                    EXPECT_EQ(screen[r][c], s.text(r + 1, c)) << r << "," << c;
                }
    }

    // The attestation of the student the form stands on: two copies of the
    // composed text on one page.
    {
        SCOPED_TRACE("attestation");
        // Read from the form, so the check follows whichever student is current after the imports.
        const QString name = field("nume elev"), cnp = field("cnp");
        ASSERT_EQ(cnp.size(), 13);
        f->Button13Click();
        settle();
        students::Tadev* a = students::adev.get();
        ASSERT_NE(a, nullptr);
        report::PreparedReport printed;
        // Puts a function in place of the printer: the prepared report is kept here and nothing is
        // sent to a device.
        a->printer = [&](const report::PreparedReport& p) { printed = p; };
        a->Button2->click();
        ASSERT_EQ(printed.pageCount(), 1);
        const QString pdf = dir.file("adeverinta.pdf");
        // The page is checked through the text of the written PDF, so both the composed text and
        // its place on the paper are tested.
        report::exportPdf(printed, pdf, "Adeverinta");
        const PdfText t = pdfText(pdf);
        ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        ASSERT_EQ(t.pages.size(), 1);
        // In the sentence the code is followed by a comma, which belongs to the same word. Two
        // hits mean one in each copy.
        EXPECT_EQ(t.find(cnp + ",").size(), 2);
        // "... se adevereşte că NUME I. PRENUME, având C.N.P. ..." in each copy.
        QStringList words = name.split(' ', Qt::SkipEmptyParts);
        words.last() += ",";
        for (const QString& word : words) EXPECT_EQ(t.find(word).size(), 2) << word.toStdString();
        const QList<PdfWord> prin = t.find("Prin");
        ASSERT_EQ(prin.size(), 2);
        // The same word starts both copies, so the distance between its two places is the offset
        // of the second copy down the page, in millimetres.
        EXPECT_NEAR(prin[1].mm.top() - prin[0].mm.top(), 140.2, 1.5);
        a->Button3->click();
        settle();
    }
}

}  // namespace vel::test
