/*
 * Runs the four commands, preview and print of a document's front and back, with scripted answers
 * and checks what they ask, tell and output. Session holds the fixture's datasets, a registry and
 * the records; a test sets the document code, registers fill routines and passes the session's
 * context to a command. The routines move the dataset cursors and the print callback notes the
 * interface scale, so the checks can show that a command puts both back whether it finishes, is
 * declined or refused, or ends in an error.
 */
#include <gtest/gtest.h>

#include "printing/dispatch.h"
#include "printing/fixture.h"
#include "platform/report/errors.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;

namespace {

// Scripted answers and a record of what was asked, told and output.
struct Session {
    PrintFixture f;
    PrintRegistry registry;
    QString code = "lic";
    int scale = 125;
    // Taken from the front, one for each question; once the list is empty the answer is No.
    QList<bool> answers;
    QStringList asked, told;
    int previews = 0, prints = 0;
    int scaleWhilePrinting = -1;
    QStringList printedTexts;
    QStringList names;  // of the pages output
    int fills = 0;

    // Selects the class and the student that selectionKept() looks for, so a command starts from a
    // known row in both datasets.
    Session()
    {
        f.seed();
        f.linkStudentsToClasses();
        f.clase.open();
        f.elevi.open();
        f.clase.locate("clasa", "9A");
        f.elevi.locate("nume elev", "POPESCU ION");
    }

    // The context points into this Session: the callbacks hold this, and the datasets and the
    // scale are passed by address. The Session must therefore outlive it and stay in place. The
    // code comes through a callback, so a change made to it is seen at the next read.
    PrintContext context()
    {
        PrintContext c;
        c.documentCode = [this] { return code; };
        c.students = &f.elevi;
        c.classes = &f.clase;
        c.uiScale = &scale;
        c.messages.confirm = [this](const QString&, const QString& text) {
            asked << text;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
        c.messages.inform = [this](const QString& text) { told << text; };
        c.output.preview = [this](const PreparedReport& r) {
            ++previews;
            record(r);
        };
        c.output.print = [this](const PreparedReport& r) {
            ++prints;
            // Noted while the command is still printing, because the scale has to be 100 here and
            // back at 125 once the command returns.
            scaleWhilePrinting = scale;
            record(r);
        };
        return c;
    }

    void record(const PreparedReport& r)
    {
        names << r.name;
        for (const PreparedPage& p : r.pages)
            for (const PageItem& it : p.items)
                if (it.isText()) printedTexts << it.text;
    }

    // A fill that, like the real ones, moves the cursors while it reads.
    FillRoutine fill(const QString& missing, const QString& text = "DATE")
    {
        return [this, missing, text] {
            ++fills;
            f.clase.last();
            f.elevi.last();
            FillResult r;
            r.layout = std::make_unique<Layout>("Tproba");
            r.layout->addPage(PageSetup::a4(Orientation::Landscape))
                .addBand(BandKind::Title, "t", 10)
                .items.push_back(Item::label("x", 0, 0, text));
            // When this is not empty, a command for a front or a back asks whether to go on; a
            // direct sheet does not.
            r.missing = missing;
            return r;
        };
    }

    bool selectionKept()
    {
        return f.clase.fieldByName("clasa").asString() == "9A" &&
               f.elevi.fieldByName("nume elev").asString() == "POPESCU ION";
    }
};

using Command = void (*)(const PrintRegistry&, const PrintContext&);

}  // namespace

TEST(PrintDispatch, QuestionsAndOutputsOfTheFourCommands)
{
    // One field to a line, each ending in a newline; the question adds one more, which gives the
    // blank line before "Continuati?".
    const QString missing = "Elevi : NUME\nClase : FILIERA\n";
    const QString question = "Urmatoarele campuri lipsesc:\n\nElevi : NUME\nClase : FILIERA\n\nContinuati?";
    const QString front = "Se tipareste DIPLOMA FATA pentru:\n\nPOPESCU ION\n\nContinuati?";
    const QString back = "Se tipareste DIPLOMA VERSO pentru:\n\nPOPESCU ION\n\nContinuati?";
    struct Case {
        const char* what;
        Command command;
        bool backSide;
        QString missing;
        QList<bool> answers;
        QStringList asked;
        int previews, prints;
    } cases[] = {
        {"preview, nothing missing", previewFront, false, {}, {}, {}, 1, 0},
        {"preview, missing, Yes", previewFront, false, missing, {true}, {question}, 1, 0},
        {"preview, missing, No", previewFront, false, missing, {false}, {question}, 0, 0},
        {"print, nothing missing, Yes", printFront, false, {}, {true}, {front}, 0, 1},
        {"print, nothing missing, No", printFront, false, {}, {false}, {front}, 0, 0},
        {"print, missing, No: no confirmation", printFront, false, missing, {false}, {question}, 0, 0},
        {"print, missing, Yes, No", printFront, false, missing, {true, false}, {question, front}, 0, 0},
        {"print, missing, Yes, Yes", printFront, false, missing, {true, true}, {question, front}, 0, 1},
        {"back preview", previewBack, true, missing, {true}, {question}, 1, 0},
        {"back print", printBack, true, {}, {true}, {back}, 0, 1},
        {"back print, No", printBack, true, missing, {true, false}, {question, back}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        s.code = "bac";
        // Just the tested side gets a routine, so a command that took the other side would throw.
        // "bac" serves for all the rows because both its sides print.
        s.registry.setFill("bac", c.backSide ? Side::Back : Side::Front, s.fill(c.missing));
        s.answers = c.answers;
        c.command(s.registry, s.context());
        // The order counts: the missing fields are asked about first, the confirmation for the
        // student second, so {true, false} accepts the gaps and then declines the print. After a
        // No nothing more is asked.
        EXPECT_EQ(s.asked, c.asked);
        EXPECT_EQ(s.previews, c.previews);
        EXPECT_EQ(s.prints, c.prints);
        EXPECT_TRUE(s.told.isEmpty());
        // The routine runs once even when the answer is No, because the list of missing fields
        // comes from its result.
        EXPECT_EQ(s.fills, 1);
        EXPECT_TRUE(s.selectionKept());
        EXPECT_EQ(s.scale, 125);
        if (c.prints) {
            EXPECT_EQ(s.scaleWhilePrinting, 100);
            EXPECT_EQ(s.printedTexts, QStringList{"DATE"});
        }
    }
}

// The pages a side's command outputs carry the name a saved copy is proposed
// under: the document, its side and the student the command was given.
TEST(PrintDispatch, ThePagesAreNamedByTheDocumentItsSideAndTheStudent)
{
    struct Case {
        const char* code;
        Command command;
        Side side;
        const char* student;  // null: none chosen
        const char* name;
    } cases[] = {
        {"lic", previewFront, Side::Front, "POPESCU ION", "LIC faţă - POPESCU ION"},
        {"bac", previewBack, Side::Back, "POPESCU ION", "BAC verso - POPESCU ION"},
        {"bac", printFront, Side::Front, "POPESCU ION", "BAC faţă - POPESCU ION"},
        {"lic", previewFront, Side::Front, nullptr, "LIC faţă"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.code = c.code;
        s.registry.setFill(c.code, c.side, s.fill({}));
        // One Yes is enough: with no missing fields printFront asks just for the confirmation, and
        // the previews ask nothing.
        s.answers = {true};
        PrintContext ctx = s.context();
        if (!c.student) ctx.students = nullptr;
        c.command(s.registry, ctx);
        EXPECT_EQ(s.names, QStringList{QString::fromUtf8(c.name)});
    }
}

TEST(PrintDispatch, BacksThatDoNotPrintAreRefusedWithTheirText)
{
    struct Case {
        const char* code;
        const char* text;
    } cases[] = {
        {"tu", "Certificatele de absolvire a gimnaziului nu se imprima pe verso."},
        {"l10", "Certificatele de absolvire a ciclului inferior al liceului nu se imprima pe verso."},
        {"lic", "Certificatele de absolvire a liceului nu se imprima pe verso."},
        {"ccl1", "Certificatele de competenta lingvistică nu se imprima pe verso."},
        {"ccl2", "Certificatele de competenta lingvistică nu se imprima pe verso."},
        {"ccl3", "Certificatele de competenta lingvistică nu se imprima pe verso."},
        {"ccd", "Certificatele de competente digitale nu se imprima pe verso."},
        {"ccp", "Certificatele de competente profesionale ale personalului didactic nu se imprima pe verso."},
        {"afc", "Atestatele de formare continua a personalului didactic nu se imprima pe verso."},
        {"def", "Certificatele de acordare a definitivatului in invatamant nu se imprima pe verso."},
    };
    for (const Case& c : cases) {
        for (Command command : {previewBack, printBack}) {
            SCOPED_TRACE(c.code);
            Session s;
            s.code = c.code;
            // The front has a routine, so the zero count of fills below shows that a back command
            // does not fall back on it.
            s.registry.setFill(c.code, Side::Front, s.fill({}));
            command(s.registry, s.context());
            EXPECT_EQ(s.told, QStringList{QString::fromUtf8(c.text)});
            EXPECT_TRUE(s.asked.isEmpty());
            EXPECT_EQ(s.fills, 0);
            EXPECT_EQ(s.previews + s.prints, 0);
            EXPECT_TRUE(s.selectionKept());
            EXPECT_EQ(s.scale, 125);
        }
        // The registry keeps the same rule: giving one of these codes a back routine throws at
        // registration.
        EXPECT_THROW(PrintRegistry().setFill(c.code, Side::Back, {}), ReportError);
    }
}

TEST(PrintDispatch, EachCodeNamesItsDocumentInTheConfirmation)
{
    struct Case {
        const char* code;
        const char* front;
        const char* back;  // empty: refused
    } cases[] = {
        {"tu", "DIPLOMA", ""},        {"lic", "DIPLOMA", ""},         {"bac", "DIPLOMA", "DIPLOMA"},
        {"bac1", "DIPLOMA", "DIPLOMA"}, {"bac2", "DIPLOMA", "DIPLOMA"}, {"at", "ATESTAT", "ATESTAT"},
        {"a1", "ATESTAT", "ATESTAT"}, {"acl", "ATESTAT", "ATESTAT"},  {"alsp", "ATESTAT", "ATESTAT"},
        {"c3", "DIPLOMA", "DIPLOMA"}, {"c4", "DIPLOMA", "DIPLOMA"},  {"c5", "CERTIFICAT", "CERTIFICAT"},
        {"pl", "CERTIFICAT", "CERTIFICAT"}, {"sm", "CERTIFICAT", "CERTIFICAT"}, {"ccp", "DIPLOMA", ""},
        {"afc", "DIPLOMA", ""},       {"def", "ATESTAT", ""},         {"cppp", "CERTIFICAT", "CERTIFICAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Session s;
        s.code = c.code;
        s.registry.setFill(c.code, Side::Front, s.fill({}));
        if (*c.back) s.registry.setFill(c.code, Side::Back, s.fill({}));
        s.answers = {true, true};
        printFront(s.registry, s.context());
        if (*c.back) printBack(s.registry, s.context());
        QStringList expected{printConfirmation(c.front, Side::Front, "POPESCU ION")};
        if (*c.back) expected << printConfirmation(c.back, Side::Back, "POPESCU ION");
        EXPECT_EQ(s.asked, expected);
        EXPECT_EQ(s.prints, *c.back ? 2 : 1);
    }
    // The expected texts above are built with printConfirmation itself, so its wording is pinned
    // here against a literal.
    EXPECT_EQ(printConfirmation("CERTIFICAT", Side::Back, "POP ANA"),
              "Se tipareste CERTIFICAT VERSO pentru:\n\nPOP ANA\n\nContinuati?");
}

TEST(PrintDispatch, ADocumentWithoutARoutineIsAFaultAndSectionCodesDoNothing)
{
    // Every side the program offers has its routine: one missing fails the
    // command, nothing printed, selection and scale as they were.
    for (Command command : {printFront, previewBack}) {
        // The registry stays empty. "c3" prints on both sides, so each command gets as far as
        // looking for a routine.
        Session s;
        s.code = "c3";
        EXPECT_THROW(command(s.registry, s.context()), ReportError);
        EXPECT_TRUE(s.told.isEmpty());
        EXPECT_TRUE(s.asked.isEmpty());
        EXPECT_EQ(s.prints + s.previews, 0);
        EXPECT_TRUE(s.selectionKept());
        EXPECT_EQ(s.scale, 125);
    }
    for (const char* code : {"cls", "elv", "", "LIC"}) {
        SCOPED_TRACE(code);
        Session s;
        // "lic" has a routine, so the zero count of fills for "LIC" shows that codes are matched
        // with their case.
        s.registry.setFill("lic", Side::Front, s.fill({}));
        s.code = code;
        for (Command command : {previewFront, printFront, previewBack, printBack}) command(s.registry, s.context());
        EXPECT_TRUE(s.told.isEmpty());
        EXPECT_TRUE(s.asked.isEmpty());
        EXPECT_EQ(s.fills + s.prints + s.previews, 0);
        EXPECT_TRUE(s.selectionKept());
        EXPECT_EQ(s.scale, 125);
    }
}

TEST(PrintDispatch, AnErrorEndsTheCommandWithSelectionAndScalePutBack)
{
    for (Command command : {printFront, previewFront}) {
        Session s;
        // Moves a cursor before it throws, so that there is a selection to put back. The scale may
        // be 100 or 125 while a routine fills; another value fails the test.
        s.registry.setFill("lic", Side::Front, [&s]() -> FillResult {
            s.f.elevi.last();
            if (s.scale != 100 && s.scale != 125) ADD_FAILURE() << "scale " << s.scale;
            throw ReportError("Eroare de proba");
        });
        EXPECT_THROW(command(s.registry, s.context()), ReportError);
        EXPECT_TRUE(s.selectionKept());
        EXPECT_EQ(s.scale, 125);
        EXPECT_EQ(s.prints + s.previews, 0);
    }
    // A printer that fails after the questions: the same.
    Session s;
    s.registry.setFill("lic", Side::Front, s.fill({}));
    s.answers = {true};
    PrintContext c = s.context();
    // Replaces the recording callback with one that throws, after the fill has run and the
    // confirmation has had its Yes. The scale is already 100 at that point, so the command has to
    // restore it while the exception passes through.
    c.output.print = [&](const PreparedReport&) {
        EXPECT_EQ(s.scale, 100);
        throw ReportError("Imprimanta nu raspunde");
    };
    EXPECT_THROW(printFront(s.registry, c), ReportError);
    EXPECT_TRUE(s.selectionKept());
    EXPECT_EQ(s.scale, 125);
}

TEST(PrintDispatch, SharedRowsFollowACodeTheFrontRewrote)
{
    // The level-5 front turns "c5" into "sm" for a foremen class; the back
    // still finds the level-5 layouts.
    Session s;
    s.code = "c5";
    // Changes the code while previewFront is still running. inner is made once, in the capture,
    // and does the usual fill.
    s.registry.setFill("c5", Side::Front, [&s, inner = s.fill({})] {
        s.code = "sm";
        return inner();
    });
    // Registered under "pl", while the code is "sm" by the time previewBack runs: the two share
    // one back routine. previewFront has to come first, since its routine is what changes the
    // code.
    s.registry.setFill("pl", Side::Back, s.fill({}, "VERSO"));
    previewFront(s.registry, s.context());
    previewBack(s.registry, s.context());
    EXPECT_EQ(s.code, "sm");
    EXPECT_EQ(s.previews, 2);
    EXPECT_EQ(s.printedTexts, QStringList({"DATE", "VERSO"}));
}

TEST(PrintDispatch, ADirectSheetPrintsWithoutQuestions)
{
    Session s;
    s.code = "mes";
    // The routine reports a missing field and still nothing is asked: a direct sheet skips both
    // the question about gaps and the confirmation.
    s.registry.setDirect("mes", s.fill("Elevi : NUME\n", "FISA"));
    previewFront(s.registry, s.context());
    printFront(s.registry, s.context());
    // A direct sheet has no back: this call leaves the preview count at 1, the one from
    // previewFront.
    previewBack(s.registry, s.context());
    EXPECT_TRUE(s.asked.isEmpty());
    EXPECT_TRUE(s.told.isEmpty());
    EXPECT_EQ(s.previews, 1);
    EXPECT_EQ(s.prints, 1);
    EXPECT_EQ(s.scaleWhilePrinting, 100);
    EXPECT_EQ(s.scale, 125);
    EXPECT_TRUE(s.selectionKept());
    // A code is either direct or filled by side, and registering it the other way throws.
    EXPECT_THROW(s.registry.setDirect("lic", {}), ReportError);
    EXPECT_THROW(s.registry.setFill("mes", Side::Front, {}), ReportError);
}

}  // namespace vel::test
