// The continuous-training attestation's two workbook imports, driven as the
// training house's secretary would, each from an .xlsx and from an .xls
// workbook: the standard layout updates the members' rows by CNP with its
// column rules (the joined unit, the series and number from one cell, the
// credits kept when the cell holds none) and reports the rest; the regional
// layout writes one group's trainees, making the new ones in the group,
// reporting a non-member's CNP and a bad one, and writes nothing for a group
// that does not exist.

#include <QFile>
#include <QRegularExpression>
#include <QPushButton>
#include <QToolButton>

#include "datamodel/globals.h"
#include "documents/entry_fixture.h"
#include "documents/teachers/F_afc_ccd.h"
#include "documents/teachers/afc_import.h"
#include "platform/ui/dialogs.h"
#include "platform/workbook/xlsx_writer.h"
#include "workbook/biff_builder.h"

namespace vel::test {

using teachers::Tafc_ccd;
using ui::Answer;

namespace {

// Twelve digits and the control digit the students' check asks for.
QString withControl(const QString& twelve)
{
    // Each digit is multiplied by the weight in its place and the products are added. For
    // "185030516001" the sum is 2+56+45+0+12+0+15+5+48+0+0+9 = 192, and 192 % 11 = 5, so the CNP
    // becomes 1850305160015. The argument must hold at least twelve digits, because at(i) is read
    // without a length check.
    const int weights[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += twelve.at(i).digitValue() * weights[i];
    // A remainder of 10 would need two characters, so it becomes 1 and the CNP stays at thirteen
    // digits.
    return twelve + QString::number(sum % 11 == 10 ? 1 : sum % 11);
}

// The rows (headings first) as .xlsx through the program's writer, or as
// .xls with every short all-digit cell a number, as a spreadsheet program
// keeps the digits typed into it.
void writeBook(const QString& path, const QList<QStringList>& rows)
{
    // The extension alone picks the writer, so a test changes formats just by changing the file
    // name.
    if (path.endsWith(QLatin1String(".xlsx"))) {
        workbook::WorkbookWriter wb;
        // Rows and columns count from 0 here, while the import's messages use the sheet's own
        // numbers: rows[1], the first row under the headings, is reported as "rândul 2".
        workbook::SheetWriter& s = wb.addSheet(QStringLiteral("AFC"));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty()) s.setText(r, c, rows[r][c]);
        wb.save(path);
        return;
    }
    BiffBuilder b;
    const int s = b.addSheet(QStringLiteral("AFC"));
    // Up to fourteen digits without a leading zero, or a lone 0, match. A whole CNP therefore
    // becomes a number, and so does each single digit of the regional layout, zeros included.
    // "0012" would stay text, since a number would lose its zeros.
    static const QRegularExpression digits(QStringLiteral("^[1-9][0-9]{0,13}$|^0$"));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString& cell = rows[r][c];
            if (cell.isEmpty()) continue;
            // A double holds whole numbers exactly up to 2^53, about 9 x 10^15, so fourteen digits
            // lose nothing on the way and the import can get back the CNP that was put in.
            if (digits.match(cell).hasMatch()) b.number(s, r, c, cell.toDouble());
            else b.text(s, r, c, cell);
        }
    // The file is flushed and closed when "out" leaves scope at the end of the function, so the
    // import that opens the path next finds the whole workbook. ASSERT_TRUE needs a function
    // returning void, which is why the helper gives no result.
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(b.build());
}

// Each entry serves as the file's extension and as the SCOPED_TRACE text that tells which format
// failed.
const char* const kFormats[] = {"xlsx", "xls"};

// A regional row: the group's name (read from row 2 only), the trainee's
// name, the CNP one digit a cell over C to O, then P to AC.
QStringList regional(const QString& group, const QString& name, const QString& cnp, const QStringList& training)
{
    // Two cells, thirteen digits and the fourteen of "training" make 29 columns, A to AC. A
    // "training" list of another length would move the end of the row but not the columns before
    // it.
    QStringList row{group, name};
    // A CNP shorter than thirteen digits leaves its last cells empty instead of pulling the
    // training columns to the left: with twelve digits only column O is blank and FUNCTIE is still
    // in P.
    for (int i = 0; i < 13; ++i) row << (i < cnp.size() ? cnp.mid(i, 1) : QString());
    return row << training;
}

}  // namespace

// The people cover the cases the imports must tell apart: members with an "afc_ccd" row (A1), a
// trainee of another family (G1), a pupil of an ordinary class (XII C), a member without a row,
// and an empty group still outside the family (G-DIV).
class AfcImports : public EntryForms {
protected:
    void SetUp() override
    {
        // The base goes first, because the rows below are added through the data module "d" that
        // it prepares.
        EntryForms::SetUp();
        a1 = addClass("A1", "Sort3", "a", {"ENE FLORIN", "FARCAS GELU", "GAVRIL ION"}, "afc_ccd");
        addClass("G1", "Sort1", "d", {"ALBU ANA"}, "ccp_ccd");
        addClass("XII C", "Sort2", "at", {"POP ION"}, "form");
        // A member of the family without a row.
        addRow(d->datele2000, "elevi",
               {{"nume elev", "FARA RAND"}, {"cod clasa", a1}, {"Sort3", "a"}, {"cnp", "2850101000002"}});
        // No "Sort3" is given, so groupMark() reads "-" until an import takes the group into the
        // family.
        group = addRow(d->datele2000, "clase", {{"clasa", "G-DIV"}, {"nivel", "CCD"}});
    }
    Tafc_ccd* openForm()
    {
        // The form is reached through the main window's toolbar, and events are settled before the
        // child is looked up. The result may be null, so the tests assert on it before use.
        w->ToolBar1->buttonWidget("b_afc")->click();
        settle();
        return child<Tafc_ccd>();
    }
    // Chooses the workbook, answers OK and Yes, presses the button; every box shown.
    QStringList press(Tafc_ccd* f, const char* button, const QString& path)
    {
        // The script must be alive and the path chosen before the click, since the click runs the
        // whole import and the boxes are read right after it.
        ui::DialogScript dialogs;
        dialogs.choose(path);
        boxes.clear();
        // OK answers the instructions and Yes the question about overwriting. The third box, the
        // report or the error, is the result, which is why the tests expect three texts and read
        // shown[2].
        boxes.answers({Answer::Ok, Answer::Yes});
        f->button(button)->click();
        return boxes.texts();
    }
    QString cnpOf(const QString& name) { return valueOf("elevi", name, "cnp"); }
    // Counts on a table of its own, so the form's data sets keep their current record and the
    // whole of "elevi" is searched, not just the group on display. A result above 1 would show
    // that an import made the same person twice.
    int peopleWithCnp(const QString& cnp)
    {
        data::Table e("e", &d->datele2000);
        e.setTableName(QStringLiteral("elevi"));
        e.open();
        int n = 0;
        // The comparison is a bool and adds 1 for each matching row.
        for (e.first(); !e.eof(); e.next()) n += e.fieldByName(QStringLiteral("cnp")).asString() == cnp;
        return n;
    }
    // The group's mark in the "Sort3" family: "-" while it is outside, "a" once the regional
    // import has taken it in.
    QString groupMark()
    {
        data::Table c("c", &d->datele2000);
        c.setTableName(QStringLiteral("clase"));
        c.open();
        c.locate(QStringLiteral("cod"), group);
        return c.fieldByName(QStringLiteral("Sort3")).asString();
    }
    // The codes of A1 and G-DIV, set again by each SetUp(). The loops that rebuild the fixture
    // must read them afresh and keep no copy from an earlier pass.
    qint64 a1 = 0, group = 0;
};

struct Expect {
    // The value is UTF-8 text and goes through QString::fromUtf8 before it is compared. "<no row>"
    // is not a stored value but what valueOf gives for a person without a row in the table asked.
    const char *person, *field, *value;
};

// Goes from refusal to success on one form: first a malformed CNP stops the whole import, then a
// mixed workbook updates three rows and reports three. Starting values are planted so that a field
// that was kept, one that was emptied and one that was replaced can be told apart.
TEST_F(AfcImports, TheStandardLayoutWritesTheMembersRowsByItsColumnRules)
{
    const QStringList headings = {"NR. CRT.", "CNP", "NUME SI PRENUME", "FUNCTIE", "SPECIALITATE", "UNITATE",
                                  "LOCALITATE", "JUDET", "DENUMIRE PROGRAM", "NR. DECIZIE", "DATA DECIZIE",
                                  "CATEGORIE", "DURATA", "CREDITE", "PERIOADA", "DENUMIRE TIP", "SERIE SI NR.",
                                  "DIRECTOR"};
    for (const char* format : kFormats) {
        SCOPED_TRACE(format);
        // The framework has already run SetUp() once, so each pass first takes that state down and
        // builds a new one. Without this the .xls pass would start from rows the .xlsx pass had
        // written and could succeed without writing anything. The framework's own TearDown()
        // closes the last pass.
        TearDown();
        SetUp();
        // Each value meets a cell that tries one rule: "VECHE" an empty cell, 20 the text "x",
        // 7654321 a series without a number, and 30 the fraction "7,5". The credits must survive,
        // the other two must end up empty.
        setField("afc_ccd", "FARCAS GELU", "specialitate", "VECHE");
        setField("afc_ccd", "FARCAS GELU", "nr_credite", 20);
        setField("afc_ccd", "FARCAS GELU", "nr diploma", "7654321");
        setField("afc_ccd", "GAVRIL ION", "nr_credite", 30);
        Tafc_ccd* f = openForm();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->button("Button21")->text(), "Import Excel");
        const QString path = dir.file(QStringLiteral("afc.") + format);

        // A CNP too short: nothing is written.
        writeBook(path, {headings, {"1", cnpOf("ENE FLORIN"), "", "NOU"}, {"2", "12345", "", "NOU"}});
        // One bad CNP holds back the good row above it as well: ENE FLORIN's "functie" stays
        // empty. The regional import behaves differently and skips just the faulty row.
        QStringList shown = press(f, "Button21", path);
        ASSERT_EQ(shown.size(), 3);
        EXPECT_TRUE(shown[2].contains("Rândul 3: CNP-ul \"12345\" are 5 cifre, nu 13.")) << shown[2].toStdString();
        EXPECT_EQ(valueOf("afc_ccd", "ENE FLORIN", "functie"), "");

        writeBook(path, {headings,
                         {"1", cnpOf("ENE FLORIN"), "ENE FLORIN", "PROFESOR", "MATEMATICĂ", "LICEUL NR. 1", "CRAIOVA",
                          "DOLJ", "MANAGEMENT EDUCAŢIONAL", "123", "01.02.2026", "B", "40", "15", "IAN-FEB 2026",
                          "ATESTAT", "AB 1234567", "ION POPESCU"},
                         // Blanks around the CNP; the credits "x" and a series without a number.
                         {"2", " " + cnpOf("FARCAS GELU") + " ", "", "INVATATOR", "", "", "", "", "", "", "", "", "",
                          "x", "", "", "XY", ""},
                         // The unit alone, a fraction of a credit.
                         {"3", cnpOf("GAVRIL ION"), "", "EDUCATOARE", "", "GRĂDINIŢA 5", "", "", "", "", "", "", "",
                          "7,5", "", "", "", "D"},
                         {"4", "2850101000002", "FARA RAND", "PROF"},
                         {"5", cnpOf("ALBU ANA"), "ALBU ANA", "PROF"},
                         {"6", "1234567890123", "NIMENI", "PROF"},
                         {"7"},  // no CNP: the import ends here
                         {"8", cnpOf("ENE FLORIN"), "", "DUPA SFARSIT"}});
        // The same path is used again, so the second workbook replaces the refused one, and the
        // same open form imports it.
        shown = press(f, "Button21", path);
        ASSERT_EQ(shown.size(), 3);
        const QString& instructions = shown[0];
        for (const char* line :
             {"Pentru a putea importa datele de examen parcurgeti    urmatoarele etape:\n\n"
              " 1. Creati o tabela Excel (.xls) cu urmatoarele coloane:\n",
              "   - NR. CRT. (coloana A)\n   - CNP (coloana B)\n", "   - SERIE SI NR. (coloana Q)\n   - DIRECTOR (coloana R)\n"
              " 2. Completaţi tabelul cu datele de examen.\n\n Dacă aţi parcurs etapele de mai sus apăsaţi OK, altfel "
              "apăsaţi Renunţă."})
            EXPECT_TRUE(instructions.contains(QString::fromUtf8(line))) << line;
        EXPECT_TRUE(instructions.contains("întrebarea nr. 12 de pe site " + teachers::kAfcSampleWorkbookUrl + ")\n"));
        const QString& summary = shown[2];
        // Six rows are read, sheet rows 2 to 7, and split into 3 updated, 1 member without a row,
        // 1 person outside the family and 1 unknown CNP. The row with just "7" in it stops the
        // reading and is not counted.
        EXPECT_TRUE(summary.contains("Rânduri citite: 6\nÎnregistrări actualizate: 3")) << summary.toStdString();
        EXPECT_TRUE(summary.contains("rândul 5: 2850101000002 - elevul nu are înregistrare")) << summary.toStdString();
        EXPECT_TRUE(summary.contains("rândul 6: " + cnpOf("ALBU ANA") + " - elevul nu este înscris"))
            << summary.toStdString();
        // 1234567890123 has thirteen digits but the wrong control digit (the weights give 261, and
        // 261 % 11 = 8, not 3). This layout reports it as not found rather than as malformed.
        EXPECT_TRUE(summary.contains("CNP-uri negăsite (1):\nrândul 7: 1234567890123")) << summary.toStdString();

        // The unit joins three cells with single blanks and leaves none behind when the town and
        // county are empty, as for GAVRIL ION. The series cell is cut at its blank: "AB 1234567"
        // gives "AB" and "1234567", while "XY" alone gives a series and an empty number. ENE
        // FLORIN's "PROFESOR" also shows that the row after the end was not read.
        const Expect values[] = {
            {"ENE FLORIN", "nr inreg", "1"},
            {"ENE FLORIN", "functie", "PROFESOR"},
            {"ENE FLORIN", "specialitate", "MATEMATICĂ"},
            {"ENE FLORIN", "unitate", "LICEUL NR. 1 CRAIOVA DOLJ"},
            {"ENE FLORIN", "program", "MANAGEMENT EDUCAŢIONAL"},
            {"ENE FLORIN", "decizie", "123"},
            {"ENE FLORIN", "data decizie", "01.02.2026"},
            {"ENE FLORIN", "CATEGORIE", "B"},
            {"ENE FLORIN", "durata", "40"},
            {"ENE FLORIN", "nr_credite", "15"},
            {"ENE FLORIN", "perioada", "IAN-FEB 2026"},
            {"ENE FLORIN", "serie diploma", "AB"},
            {"ENE FLORIN", "nr diploma", "1234567"},
            {"ENE FLORIN", "director", "ION POPESCU"},
            {"FARCAS GELU", "nr inreg", "2"},
            {"FARCAS GELU", "functie", "INVATATOR"},
            {"FARCAS GELU", "specialitate", ""},  // an empty cell empties its field
            {"FARCAS GELU", "nr_credite", "20"},
            {"FARCAS GELU", "serie diploma", "XY"},
            {"FARCAS GELU", "nr diploma", ""},
            {"GAVRIL ION", "unitate", "GRĂDINIŢA 5"},
            {"GAVRIL ION", "nr_credite", "30"},
            {"GAVRIL ION", "director", "D"},
            {"FARA RAND", "functie", "<no row>"},
            {"ALBU ANA", "functie", "<no row>"},
        };
        for (const Expect& v : values)
            EXPECT_EQ(valueOf("afc_ccd", v.person, v.field), QString::fromUtf8(v.value)) << v.person << " " << v.field;
        // ALBU ANA does have a row in her own family's table, and the import must not write there
        // either.
        EXPECT_EQ(valueOf("ccp_ccd", "ALBU ANA", "functie"), "");
        // The form's list shows what was written.
        goTo(*d, "ENE FLORIN");
        EXPECT_EQ(d->t_afc_ccd.fieldByName("functie").asString(), "PROFESOR");
    }
}

// One workbook holds every outcome a row can have here: a new person, a member of another group, a
// non-member, a wrong control digit, a short CNP, a member without a row, the same new person
// twice, and rows after the end.
TEST_F(AfcImports, TheRegionalLayoutWritesOneGroupsTraineesAndReportsTheRest)
{
    // The first digit carries the sex the import must store, 1 for the man and 2 for the woman.
    // "after" is just as well formed, so if it is missing at the end, only the empty name can have
    // kept it out.
    const QString man = withControl("185030516001"), woman = withControl("290071216002"),
                  after = withControl("186010116003");
    QString wrongControl = withControl("175020316004");
    // Moves the last digit on by one, 9 going to 0, so the CNP keeps its thirteen digits and fails
    // on the control digit alone: 1750203160044 becomes 1750203160045.
    wrongControl[12] = QChar('0' + (wrongControl.at(12).digitValue() + 1) % 10);
    const QStringList training = {"PROFESOR", "FIZICĂ", "ŞCOALA GIMNAZIALĂ", "BĂILEŞTI", "DOLJ", "PROGRAM A",
                                  "77",       "05.03.2026", "C",   "24",  "10",   "MARTIE 2026", "ATESTAT",
                                  "CD 7654321"};
    QStringList headings = {"GRUPA", "NUME SI PRENUME"};
    for (int i = 1; i <= 13; ++i) headings << QStringLiteral("CNP_%1").arg(i);
    headings << QStringList{"FUNCTIE", "SPECIALITATE", "UNITATE", "LOCALITATE", "JUDET", "DENUMIRE PROGRAM",
                            "DECIZIE NR.", "DECIZIE DATA", "CATEGORIE", "DURATA", "CREDITE", "PERIOADA",
                            "DENUMIRE TIP", "SERIE SI NR."};
    // A second row for the man imported first. Index 0 is FUNCTIE and must replace the earlier
    // value; index 10 is CREDITE, where "X" is no number and must leave the 10 already written.
    QStringList again = training;
    again[0] = "DIRECTOR ADJUNCT";
    again[10] = "X";  // no credits: the first row's stay

    for (const char* format : kFormats) {
        SCOPED_TRACE(format);
        TearDown();
        SetUp();
        // Neither column exists in this layout, so both values must still be there afterwards; an
        // import that cleared fields it has no cell for would lose them.
        setField("afc_ccd", "ENE FLORIN", "director", "DIR");
        setField("afc_ccd", "ENE FLORIN", "nr inreg", "9");
        Tafc_ccd* f = openForm();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->button("Button22")->text(), "Import Excel (format regional)");
        const QString path = dir.file(QStringLiteral("div.") + format);
        writeBook(path, {headings,
                         regional("G-DIV", "NOU UNU", man, training),
                         regional("", "ENE FLORIN", cnpOf("ENE FLORIN"), training),
                         regional("", "ALBU ANA", cnpOf("ALBU ANA"), training),
                         regional("", "RAU CONTROL", wrongControl, training),
                         regional("", "SCURT", man.left(12), training),
                         regional("", "FARA RAND", "2850101000002", training),
                         regional("", "NOUA DOI", woman, training),
                         regional("", "NOU UNU", man, again),
                         regional("", "", after, training),  // no name: the import ends here
                         regional("", "DUPA SFARSIT", after, training)});
        const QStringList shown = press(f, "Button22", path);
        ASSERT_EQ(shown.size(), 3);
        const QString& instructions = shown[0];
        for (const char* line : {"   - GRUPA (coloana A)\n   - NUME SI PRENUME (coloana B)\n   - CNP_1  (coloana C)\n",
                                 "   - CNP_9  (coloana K)\n   - CNP_10 (coloana L)\n",
                                 "   - CNP_13 (coloana O)\n   - FUNCTIE (coloana P)\n",
                                 "   - DECIZIE NR. (coloana V)\n", "   - SERIE SI NR. (coloana AC)\n 2. Completaţi"})
            EXPECT_TRUE(instructions.contains(QString::fromUtf8(line))) << line;
        // The link to a sample workbook belongs to the standard layout's instructions alone.
        for (const char* web : {"site", "http", "www", "Idedidezi"}) EXPECT_FALSE(instructions.contains(web)) << web;

        const QString& summary = shown[2];
        // Eight rows are read, sheet rows 2 to 9: five are written and three skipped. NOU UNU is
        // written twice but added once, hence 5 records against 2 new trainees. FARA RAND is among
        // the five, as this import makes the row a member lacks.
        EXPECT_TRUE(summary.contains("Grupa: G-DIV\nRânduri citite: 8\nCursanţi adăugaţi: 2\nÎnregistrări scrise: 5"))
            << summary.toStdString();
        EXPECT_TRUE(summary.contains("Rânduri sărite (3):\nrândul 4: " + cnpOf("ALBU ANA") + " - CNP-ul este al unei "
                                     "persoane înregistrate care nu este cursant la acest act"))
            << summary.toStdString();
        EXPECT_TRUE(summary.contains("\nrândul 5: " + wrongControl + " - CNP greşit: Cifra de control"))
            << summary.toStdString();
        // The twelve digits are quoted as read from the cells, with nothing put in for the empty
        // column O.
        EXPECT_TRUE(summary.contains("\nrândul 6: " + man.left(12) + " - CNP-ul \"" + man.left(12) + "\" are 12 cifre, nu 13"))
            << summary.toStdString();

        // The new trainees: once each, in the group, members, their sex from the CNP.
        const struct {
            const char* name;
            QString cnp;
            const char* sex;
        } created[] = {{"NOU UNU", man, "M"}, {"NOUA DOI", woman, "F"}};
        for (const auto& c : created) {
            SCOPED_TRACE(c.name);
            // The man stands in two rows of the workbook; the second must find the person made by
            // the first instead of adding another.
            EXPECT_EQ(peopleWithCnp(c.cnp), 1);
            EXPECT_EQ(valueOf("elevi", c.name, "cnp"), c.cnp);
            EXPECT_EQ(valueOf("elevi", c.name, "cod clasa"), QString::number(group));
            EXPECT_EQ(valueOf("elevi", c.name, "Sort3"), "a");
            EXPECT_EQ(valueOf("elevi", c.name, "sex"), c.sex);
            // His companion row, in his group, as every new person gets.
            data::Table companions("c1", &d->datele2000);
            companions.setTableName("elevi1");
            companions.open();
            // "elevi1" refers to a person by code, so the code the import gave is looked up first.
            // Exactly one companion row must carry it, even for the man who was imported twice.
            const qint64 cod = valueOf("elevi", c.name, "cod").toLongLong();
            int rows = 0;
            for (companions.first(); !companions.eof(); companions.next())
                if (companions.fieldByName("cod_elev").asInteger() == cod) {
                    ++rows;
                    EXPECT_EQ(companions.fieldByName("cod_clasa").asInteger(), group);
                }
            EXPECT_EQ(rows, 1);
        }
        // The refused rows leave "elevi" as it was: ALBU ANA is not doubled, the CNP after the end
        // makes nobody, and the name with the wrong control digit does not exist.
        EXPECT_EQ(peopleWithCnp(cnpOf("ALBU ANA")), 1);
        EXPECT_EQ(peopleWithCnp(after), 0);
        EXPECT_EQ(valueOf("elevi", "RAU CONTROL", "cnp"), "<no student>");
        // Writing the trainees also marks the group itself, which began at "-".
        EXPECT_EQ(groupMark(), "a");
        // A member found in another group stays there.
        EXPECT_EQ(valueOf("elevi", "ENE FLORIN", "cod clasa"), QString::number(a1));

        const Expect values[] = {
            {"NOU UNU", "functie", "DIRECTOR ADJUNCT"},
            {"NOU UNU", "specialitate", "FIZICĂ"},
            {"NOU UNU", "unitate", "ŞCOALA GIMNAZIALĂ BĂILEŞTI DOLJ"},
            {"NOU UNU", "program", "PROGRAM A"},
            {"NOU UNU", "decizie", "77"},
            {"NOU UNU", "data decizie", "05.03.2026"},
            {"NOU UNU", "CATEGORIE", "C"},
            {"NOU UNU", "durata", "24"},
            {"NOU UNU", "nr_credite", "10"},
            {"NOU UNU", "perioada", "MARTIE 2026"},
            {"NOU UNU", "serie diploma", "CD"},
            {"NOU UNU", "nr diploma", "7654321"},
            {"NOUA DOI", "functie", "PROFESOR"},
            {"FARA RAND", "functie", "PROFESOR"},
            {"ENE FLORIN", "functie", "PROFESOR"},
            // Neither the registration number nor the director is in the layout.
            {"ENE FLORIN", "director", "DIR"},
            {"ENE FLORIN", "nr inreg", "9"},
            {"ALBU ANA", "functie", "<no row>"},
        };
        for (const Expect& v : values)
            EXPECT_EQ(valueOf("afc_ccd", v.person, v.field), QString::fromUtf8(v.value)) << v.person << " " << v.field;
        // The group is listed among the family's now, with its trainees.
        EXPECT_TRUE(d->t_clase.locate(QStringLiteral("clasa"), QStringLiteral("G-DIV")));
        // Locating G-DIV makes it the current group, and the trainee list follows it. It holds the
        // two new people only, since the members found by CNP stay in A1.
        EXPECT_EQ(d->t_elevi.recordCount(), 2);
    }
}

// The group's name decides everything before any trainee is looked at, so each refused case
// carries a complete, valid trainee, and the accepted one carries none.
TEST_F(AfcImports, AnUnknownGroupWritesNothingAndAGroupWithoutRowsStillJoins)
{
    const QString man = withControl("185030516001");
    // Fourteen empty cells, P to AC, because the training details play no part here.
    const QStringList training(14, QString());
    struct Case {
        const char* group;
        // True when the import accepts the group and must mark it as the family's.
        bool joins;
    } cases[] = {
        {"G-NIMENI", false},
        {"g-div", false},  // the name matches in its own letter case only
        {"XII C", false},  // a class, not a group of the training house
        {"G-DIV", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        TearDown();
        SetUp();
        Tafc_ccd* f = openForm();
        ASSERT_TRUE(f);
        const QString path = dir.file("div.xlsx");
        // The empty name ends the import at its first row, so nothing is read or added and the
        // mark can come only from the group having been accepted. In the refused cases the name is
        // present, so the group alone can be the reason nobody is made.
        const QString name = c.joins ? QString() : QStringLiteral("NOU UNU");
        // One heading is enough: the columns are taken by position, and the first row is passed
        // over whatever it holds.
        writeBook(path, {{"GRUPA"}, regional(c.group, name, man, training)});
        const QStringList shown = press(f, "Button22", path);
        ASSERT_EQ(shown.size(), 3);
        if (c.joins) {
            EXPECT_TRUE(shown[2].contains("Rânduri citite: 0\nCursanţi adăugaţi: 0")) << shown[2].toStdString();
            EXPECT_EQ(groupMark(), "a");
        } else {
            // The whole text is compared, so the refusal may carry no summary. A class of another
            // family gets the same words as a group that does not exist.
            EXPECT_EQ(shown[2], QStringLiteral("Nu exista clasa/grupa ") + c.group);
            EXPECT_EQ(groupMark(), "-");
        }
        EXPECT_EQ(peopleWithCnp(man), 0);
        // The same object is still the open form, so the import neither closed nor replaced it.
        EXPECT_EQ(child<Tafc_ccd>(), f);  // the program goes on
    }

    // A view-only user may use neither import.
    Tafc_ccd* f = child<Tafc_ccd>();
    // This is the form opened by the last pass above, still there because no TearDown() has run
    // since.
    ASSERT_TRUE(f);
    for (const char* b : {"Button21", "Button22"}) {
        // The flag is a global, so it is set just for the click and put back at once; left on, it
        // would make whatever runs later view-only too.
        doar_citire = true;
        boxes.clear();
        f->button(b)->click();
        doar_citire = false;
        // A single box means the refusal comes before the instructions and before a file is asked
        // for, so no answer or path needs to be scripted.
        EXPECT_EQ(boxes.texts(), QStringList{"Nu aveţi dreptul să utilizaţi această opţiune!"}) << b;
    }
}

}  // namespace vel::test
