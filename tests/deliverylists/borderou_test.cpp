// The delivery lists: every family's rule run over a school year that holds
// members and non-members, rows of another session, year or class kind and
// rows without a blank's number; the hand-over sentence against a table of
// cases; the header and signatures; the level-5 row box; the two layouts'
// pages read back from the PDF; the commands by "unde", their failures and
// the user-interface scale, and the print on a real print queue.

#include <gtest/gtest.h>

#include "hard_values.h"

#include "page_check.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "datamodel/dm_fixture.h"
#include "deliverylists/borderou.h"
#include "deliverylists/family_rules.h"
#include "pdf_probe.h"
#include "platform/data/database.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "platform/ui/msgbox.h"

namespace vel::test {
namespace {

using deliverylists::EmptyAs;
using deliverylists::FamilyRule;
using deliverylists::HandOverCounters;
using deliverylists::ListRequest;
using deliverylists::Record;
using report::PreparedReport;

const QString kSession = "IUNIE 'SPECIALĂ'";  // matched literally, apostrophes and all
const QString kCounty = "SUCEAVA";

// The texts an item shows down the list, over every page.
QStringList column(const PreparedReport& r, const QString& item)
{
    QStringList out;
    for (const report::PreparedPage& p : r.pages)
        for (const report::PageItem* it : p.findAll(item)) out << it->text;
    return out;
}

QString shown(const PreparedReport& r, const QString& item)
{
    const report::PageItem* it = r.pages.empty() ? nullptr : r.pages[0].find(item);
    return it ? it->text : QStringLiteral("<none>");
}

// The level-5 rule answers to several codes, so it goes by its level; the others go by their first
// code.
QString ruleName(const FamilyRule& r) { return r.level5 ? QStringLiteral("CAL5") : r.codes.first(); }

// A school year with settings, classes and students, filled by the rules' own column names. It is
// a plain object, not a gtest fixture, so that a test can build a fresh one for each family or
// case in a loop and no rows carry over.
struct Lists : DmRulesFixture {
    ui::MsgBoxScript boxes;

    explicit Lists(data::Engine e = data::Engine::Sqlite) : DmRulesFixture(e)
    {
        // The three tables must be open before anything is set: setField edits the current row of
        // the settings tables, and the tests locate a class in t_clase.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_clase}) t->open();
        set({{"loc scoala", "SUCEAVA"}, {"minister", "MINISTERUL EDUCAŢIEI"}, {"director", "POPA ION"},
             {"secretar", "RUSU ANA"}, {"adr scoala", "STR. UNIRII 1"}, {"tel", "0230123456"},
             {"bis:nume_borderou", true}, {"bis:secretar_sef", "DOBRE EMA"}, {"bis:unde", "1"}});
    }

    // A rule says in which of the two records it keeps its number and date; this turns that choice
    // into the table: Settings is t_diverse, anything else t_diversebis.
    void setField(Record r, const QString& field, const QVariant& v)
    {
        data::Table& t = r == Record::Settings ? d.t_diverse : d.t_diversebis;
        t.edit();
        t.fieldByName(field).setValue(v);
        t.post();
    }

    // Returns the class's key for the students' "cod clasa". t_clase is already open when the row
    // is added, so it is refreshed; otherwise a later locate could miss the new class.
    qint64 addClass(const QString& name, const QString& kind = {})
    {
        const qint64 cod = addRow("clase", {{"clasa", name}, {"nivel", "LIC"}, {"tipap", kind}});
        d.t_clase.refresh();
        return cod;
    }

    bool documentHas(const QString& table, const QString& field)
    {
        return d.datele2000.tableDef(table).field(field) != nullptr;
    }

    // One student with one document. The defaults describe somebody the list should take in once
    // series and number are given: a member, in the list's session, not cancelled, of the year
    // 2021 that request() asks for. A test then changes the one trait it is about.
    struct Doc {
        QString name;
        bool member = true;
        QString series, number;
        QString session = kSession;
        bool sessionNull = false;  // the row's session missing, not empty
        bool cancelled = false;
        QString year = "2021";  // of the lower-secondary row
        bool appeal = false;
        QString code;  // the membership code, when not the rule's first
    };

    // Writes the student and the document row. Columns that a rule leaves empty are skipped, so
    // the same call serves families with and without a membership code, a session, a cancelled
    // mark or a year.
    void add(const FamilyRule& r, qint64 cls, const Doc& doc)
    {
        // The student's year is 2022 on purpose: it differs from the 2021, "IUNIE 2022" and 1999
        // that the document row may get, so the printed year shows where it was read.
        QVariantMap student{{"nume elev", doc.name}, {"cod clasa", cls}, {"an abs", "2022"},
                            {"contestatie_BAC", doc.appeal}};
        // A non-member gets "-", the value a new student row starts with; a member gets the given
        // code or, without one, the first code of the rule.
        if (!r.membershipColumn.isEmpty())
            student.insert(r.membershipColumn,
                           doc.member ? (doc.code.isEmpty() ? r.membershipCodes.first() : doc.code) : "-");
        const qint64 cod = addRow("elevi", student);
        // The registration number is made from the student's key, for example R7 for key 7, so it
        // differs from row to row.
        QVariantMap row{{"cod elev", cod}, {"serie diploma", doc.series}, {"nr diploma", doc.number},
                        {"nr inreg", QString("R%1").arg(cod)}};
        // A null QVariant stores a missing session, an empty string an empty one; the tests of the
        // unset session need both.
        if (r.hasSession()) row.insert(r.sessionColumn, doc.sessionNull ? QVariant() : QVariant(doc.session));
        if (r.cancelledLast) row.insert("anulata", doc.cancelled);
        // The column the family filters by takes the year of the case. A family that prints the
        // document's year without filtering gets "IUNIE 2022" in the next step, so no row has
        // both.
        if (!r.yearFilter.isEmpty()) row.insert(r.yearFilter, doc.year);
        if (r.yearOfDocument && r.yearFilter.isEmpty()) row.insert(r.yearColumn, "IUNIE 2022");
        // Where the row keeps a year of its own, the list prints the student's.
        if (!r.yearOfDocument && documentHas(r.documentTable, "an abs")) row.insert("an abs", "1999");
        addRow(r.documentTable, row);
    }

    // Number, date, counters and session of the rule's list.
    void settle(const FamilyRule& r)
    {
        setField(r.numberRecord, r.numberField, "17");
        setField(r.numberRecord, r.dateField, "01.02.2023");
        // The counters are sets of fields told apart by a suffix, so "nr_acte_" plus the rule's
        // suffix is this family's field. The numbers 5, 40, 2 and 3 all differ, so a counter
        // printed in the wrong place of the sentence shows up.
        const QString s = r.counterSuffix;
        for (const auto& [prefix, v] : std::vector<std::pair<QString, QVariant>>{
                 {"nr_acte_", 5}, {"data_timbru_", "02.03.2023"}, {"responsabil_", "MUNTEANU ELENA"},
                 {"judet_", kCounty}, {"data_pv_", "01.07.2022"}, {"nr_ridicate_", 40}, {"nr_nefolosite_", 2},
                 {"dela_", "Z 0000001"}, {"panala_", "Z 0000009"}})
            setField(Record::DocumentSettings, prefix + s, v);
        // Just the families that name such a counter get one; for the others the sentence has to
        // stop after the range of unused numbers.
        if (!r.cancelledCounter.isEmpty()) setField(Record::DocumentSettings, r.cancelledCounter, 3);
        if (r.hasSession()) setField(Record::DocumentSettings, r.sessionField(), kSession);
    }

    // What the main window would ask for. The level-5 request stands on "sm" while the students of
    // several tests are entered as "pl", so the list has to accept the family's codes together and
    // not just the requested one. The form's year matches the default year of Doc.
    ListRequest request(const FamilyRule& r) const
    {
        ListRequest q;
        q.code = r.level5 ? QStringLiteral("sm") : r.codes.first();
        q.level = r.level5 ? QStringLiteral("CAL5") : QStringLiteral("LIC");
        q.ourSchool = "LICEUL TEORETIC MIHAI EMINESCU";
        q.form.year = "2021";
        return q;
    }

    // Builds the list in one of the two layouts and prepares its pages. This path goes round the
    // click commands, which are expected to leave q_bord closed, so the helper closes it itself,
    // and does so after prepare has finished with the bindings.
    PreparedReport pages(const ListRequest& q, bool everyPage = false)
    {
        printing::FillResult f = everyPage ? deliverylists::CreareBorderou1(d, q) : deliverylists::CreareBorderou(d, q);
        PreparedReport r = report::prepare(*f.layout, f.bindings);
        d.q_bord.close();
        return r;
    }
};

// ---------------------------------------------------------------------------
// The sentence alone.

TEST(DeliveryListSentence, FollowsTheInspectorateTheCountersAndTheCancelledOnes)
{
    HandOverCounters full;
    full.county = kCounty;
    full.recordDate = "01.07.2022";
    full.collected = 40;
    // Zero on purpose: a counter that is set to 0 must still be printed as 0.
    full.issued = 0;
    full.unused = 2;
    full.firstUnused = "A 0000001";
    full.lastUnused = "A 0000040";
    full.countsCancelled = true;
    full.cancelled = 3;
    // The variants below are copies of the full record with one thing changed, so a differing
    // sentence can be put down to that one field.
    HandOverCounters noneCancelled = full;
    noneCancelled.cancelled = 0;
    HandOverCounters cancelledEmpty = full;
    // The cancelled count is optional: missing is not the same value as 0, yet both must give the
    // sentence that none was cancelled.
    cancelledEmpty.cancelled.reset();
    HandOverCounters noCounter = full;
    noCounter.countsCancelled = false;
    // Nothing filled in except that the family counts cancelled blanks, so the last sentence is
    // still due.
    HandOverCounters empty;
    empty.countsCancelled = true;

    // The expected text is put together from three parts: the opening, which depends on the
    // inspectorate, the shared middle with the counters, and the ending on cancelled blanks, which
    // a family without that counter does not have.
    const QString county = "S-a ridicat de la Inspectoratul Şcolar Judeţean SUCEAVA, cu proces verbal din data de ";
    const QString bucharest = "S-a ridicat de la Inspectoratul Şcolar al Municipiului Bucureşti, cu proces verbal din "
                              "data de ";
    const QString body = "01.07.2022, un număr de 40 diplome de bacalaureat. Conform borderoului, s-au eliberat 0 "
                         "acte de studii; un număr de 2 acte de studii nefolosite, de la seria şi numărul A 0000001 la "
                         "seria şi numărul A 0000040.";
    const QString threeCancelled = " Au fost anulate un număr de 3 acte de studii.";
    const QString noneCancelledText = " Nu a fost anulat niciun act de studii.";
    struct Case {
        const char* name;
        bool bucharest;
        HandOverCounters counters;
        // What stands in for an empty number and an empty text. Left at its default it gives 0 and
        // nothing; the template case gives a short and a long line instead.
        EmptyAs empty;
        QString expected;
    };
    const Case cases[] = {
        {"county, three cancelled", false, full, {}, county + body + threeCancelled},
        {"Bucharest names no county", true, full, {}, bucharest + body + threeCancelled},
        {"none cancelled", false, noneCancelled, {}, county + body + noneCancelledText},
        {"an empty cancelled count is none", false, cancelledEmpty, {}, county + body + noneCancelledText},
        {"a family without the counter ends after the range", true, noCounter, {}, bucharest + body},
        {"empty numbers read 0, empty texts nothing", false, empty, {},
         "S-a ridicat de la Inspectoratul Şcolar Judeţean , cu proces verbal din data de , un număr de 0 diplome de "
         "bacalaureat. Conform borderoului, s-au eliberat 0 acte de studii; un număr de 0 acte de studii nefolosite, "
         "de la seria şi numărul  la seria şi numărul ." + noneCancelledText},
        {"the template list writes lines to fill in", false, empty, {"____", "__________"},
         "S-a ridicat de la Inspectoratul Şcolar Judeţean , cu proces verbal din data de __________, un număr de ____ "
         "diplome de bacalaureat. Conform borderoului, s-au eliberat ____ acte de studii; un număr de ____ acte de "
         "studii nefolosite, de la seria şi numărul __________ la seria şi numărul __________." + noneCancelledText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deliverylists::handOverSentence(c.bucharest, " diplome de bacalaureat. ", c.counters, c.empty),
                  c.expected)
            << c.name;
}

TEST(DeliveryListRowHeight, AcceptsTenToThirtyAndDropsTheFraction)
{
    // The range is tested on the whole value and the fraction dropped afterwards: 15,5 gives 15,
    // but 30,5 is refused although it would be cut to 30, and 9,99 is not rounded up to 10. Comma
    // and point are both decimal marks, blanks around the number are ignored, and "nan" must not
    // slip through the range check.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"20", 20}, {"10", 10}, {"30", 30}, {"15,5", 15}, {"15.5", 15}, {" 12 ", 12}, {"9", std::nullopt},
        {"9,99", std::nullopt}, {"31", std::nullopt}, {"30,5", std::nullopt}, {"", std::nullopt},
        {"douăzeci", std::nullopt}, {"nan", std::nullopt}};
    for (const auto& [text, pixels] : cases) EXPECT_EQ(deliverylists::rowHeightPixels(text), pixels) << text;
}

// ---------------------------------------------------------------------------
// Every family's list, from a context the test gives.

TEST(DeliveryListBuilder, EveryFamilyListsItsOwnWrittenRowsOfItsSessionInOrder)
{
    for (const FamilyRule& r : deliverylists::familyRules()) {
        SCOPED_TRACE(ruleName(r).toStdString());
        Lists f;
        const qint64 cls = f.addClass("12A", "CU");
        // Where the family looks at the class kind, a student of the other kind is added with the
        // lowest number, so a leak would appear at the head of the list.
        if (r.classKindFilter) {
            const qint64 other = f.addClass("12B", "FARA");
            f.add(r, other, {.name = "DIN CLASA FARA", .series = "A", .number = "0000000"});
        }
        // The current row of t_clase decides the class kind of the list. It is set after the
        // classes are added, because addClass refreshes the table.
        f.d.t_clase.locate("clasa", "12A");
        // Entered first but numbered 0000002, so the list must sort by number to put ZET ION
        // ahead. The same row carries the cancelled mark and, at level 5, a code other than the
        // requested one.
        f.add(r, cls, {.name = "POP ANA", .series = "A", .number = "0000002", .cancelled = true, .code = r.level5 ? "pl" : ""});
        f.add(r, cls, {.name = "ZET ION", .series = "A", .number = "0000001"});
        // A row without a series belongs on no list. The next one, with a series but no number,
        // stays on the lists of the families that do not ask for both.
        f.add(r, cls, {.name = "FARA SERIE", .series = "", .number = "0000003"});
        f.add(r, cls, {.name = "FARA NUMAR", .series = "B", .number = ""});
        // Left out for either of two reasons: the membership code "-" where the family has one,
        // the year 2019 where it filters by year.
        f.add(r, cls, {.name = "ALT ELEV", .member = false, .series = "A", .number = "0000004", .year = "2019"});
        // Expected on the lists of families without a session, and left out and reported by the
        // others.
        f.add(r, cls, {.name = "ALTA SESIUNE", .series = "A", .number = "0000005", .session = "AUGUST"});
        f.settle(r);

        QStringList expected;
        // The fixed order supposes that a family which puts cancelled blanks last also has a
        // session and does not ask for both numbers. FARA NUMAR comes after ZET ION because series
        // B follows A, and POP ANA goes behind both for being cancelled, in spite of series A.
        if (r.cancelledLast) expected = {"ZET ION", "FARA NUMAR", "POP ANA"};  // the cancelled blank last
        else {
            // Built up in printing order: numbers 1, 2 and 5 of series A, then the row of series
            // B. A family without a session that accepts a missing number thus lists four rows.
            expected = {"ZET ION", "POP ANA"};
            if (!r.hasSession()) expected << "ALTA SESIUNE";
            if (!r.bothNumbers) expected << "FARA NUMAR";
        }
        // Three sources of the year: the one filtered by, the document's own, or the student's.
        // The 1999 that add() puts on some document rows must not be printed.
        const QString year = !r.yearFilter.isEmpty() ? "2021" : r.yearOfDocument ? "IUNIE 2022" : "2022";
        // Both layouts are built from the same data, so what follows must hold for either; this is
        // also why two boxes are expected after the loop for a family with a session.
        for (const bool everyPage : {false, true}) {
            SCOPED_TRACE(everyPage ? "Tborderou1" : "Tborderou");
            const PreparedReport p = f.pages(f.request(r), everyPage);
            ASSERT_EQ(p.pageCount(), 1);
            EXPECT_EQ(column(p, "nume"), expected);
            // The rows are numbered by their place on the list, from 1, whatever the numbers on
            // the blanks.
            QStringList numbers;
            for (int i = 1; i <= expected.size(); ++i) numbers << QString::number(i);
            EXPECT_EQ(column(p, "nr"), numbers);
            EXPECT_EQ(column(p, "an"), QStringList(expected.size(), year));
            EXPECT_EQ(column(p, "mentiuni"), QStringList(expected.size(), QString()));
            EXPECT_EQ(shown(p, "continut"), r.titleFor("CU"));
            EXPECT_EQ(shown(p, "act"), r.stampNounFor("CU"));
            EXPECT_EQ(shown(p, "QRDBText3"), "17");
            EXPECT_EQ(shown(p, "QRDBText4"), "01.02.2023");
            EXPECT_EQ(shown(p, "QRDBText11"), "5");
            EXPECT_EQ(shown(p, "QRDBText12"), "02.03.2023");
            EXPECT_EQ(shown(p, "QRDBText13"), "MUNTEANU ELENA");
            const QString sum = shown(p, "sum");
            // nounPhrase brings its own blanks and full stop, as in " diplome de bacalaureat. ",
            // so it is joined straight to the 40 before it and to "Conform" after it.
            EXPECT_TRUE(sum.startsWith("S-a ridicat de la Inspectoratul Şcolar Judeţean SUCEAVA, cu proces verbal din "
                                       "data de 01.07.2022, un număr de 40" + r.nounPhrase + "Conform borderoului, "
                                       "s-au eliberat 5 acte"))
                << sum.toStdString();
            EXPECT_TRUE(sum.endsWith(r.cancelledCounter.isEmpty()
                                         ? QString("la seria şi numărul Z 0000009.")
                                         : QString("Z 0000009. Au fost anulate un număr de 3 acte de studii.")))
                << sum.toStdString();
        }
        // The row of another session is left out, and the list says so
        // before it is shown (once per build).
        if (r.hasSession()) {
            ASSERT_EQ(f.boxes.count(), 2);
            for (const QString& t : f.boxes.texts()) {
                EXPECT_TRUE(t.contains("„IUNIE 'SPECIALĂ'”")) << t.toStdString();
                EXPECT_TRUE(t.contains(QString("Acte pe borderou: %1.").arg(expected.size()))) << t.toStdString();
                EXPECT_TRUE(t.contains("alte sesiuni, lăsate deoparte: 1.")) << t.toStdString();
            }
        } else {
            // A family without a session leaves nothing aside on that ground, so there is nothing
            // to tell.
            EXPECT_EQ(f.boxes.count(), 0) << f.boxes.lastText().toStdString();
        }
    }
}

TEST(DeliveryListBuilder, AListWhoseSessionLeavesOutRowsSaysWhichSessionItUsedAndHowManyItLeftOut)
{
    struct Case {
        QString session;
        int listed, leftOut;
        QString note;  // empty: nothing to say
    };
    // The note depends on the rows left out, not on those listed: 3 listed and 0 left out gives no
    // text, 0 listed and 4 left out gives the full one. A session of blanks alone is worded as one
    // without a name.
    const Case cases[] = {
        {"IUNIE 2023", 3, 0, ""},
        {"IUNIE 2023", 0, 4,
         "Borderoul cuprinde doar actele sesiunii „IUNIE 2023”.\nActe pe borderou: 0.\nActe din alte sesiuni, lăsate "
         "deoparte: 4.\nSesiunea borderoului se alege în câmpul „Sesiune borderou”."},
        {"  ", 0, 2,
         "Borderoul cuprinde doar actele sesiunii fără nume (câmpul „Sesiune borderou” este gol).\nActe pe borderou: "
         "0.\nActe din alte sesiuni, lăsate deoparte: 2.\nSesiunea borderoului se alege în câmpul „Sesiune borderou”."},
    };
    for (const Case& c : cases) EXPECT_EQ(deliverylists::sessionNote(c.session, c.listed, c.leftOut), c.note);

    // ccl1 with every row in a session the form does not name: the note comes
    // before the (empty) list.
    const FamilyRule* r = deliverylists::familyRule("ccl1");
    // An ASSERT, because the rule is dereferenced from here on.
    ASSERT_TRUE(r);
    Lists f;
    const qint64 cls = f.addClass("12A");
    f.d.t_clase.locate("clasa", "12A");
    f.add(*r, cls, {.name = "POP ANA", .series = "A", .number = "1", .session = "IUNIE"});
    f.add(*r, cls, {.name = "ZET ION", .series = "A", .number = "2", .session = "IUNIE"});
    f.settle(*r);
    ListRequest q = f.request(*r);
    // A null string still fills the optional, so the form has spoken and its empty session wins
    // over the kSession that settle stored. Both IUNIE rows are then left out, hence 0 and 2 in
    // the note.
    q.form.session = QString();
    const PreparedReport p = f.pages(q);
    EXPECT_TRUE(column(p, "nume").isEmpty());
    EXPECT_EQ(f.boxes.texts(), QStringList{deliverylists::sessionNote("", 0, 2)});
}

// A list whose session is left unset lists the rows of no session, missing
// or empty, and counts only the rows of named sessions as left out; a named
// session still leaves out the rows of none. Every family with a session, on
// both engines.
void unsetSessionListsTheRowsOfNone(data::Engine engine)
{
    // Counts the families that really went through the loop; it is compared at the end.
    int families = 0;
    for (const FamilyRule& r : deliverylists::familyRules()) {
        if (!r.hasSession()) continue;
        ++families;
        SCOPED_TRACE(ruleName(r).toStdString());
        Lists f(engine);
        const qint64 cls = f.addClass("12A", "CU");
        f.d.t_clase.locate("clasa", "12A");
        const QString code = r.level5 ? "pl" : "";
        // The student with the missing session has the higher number and the one with the empty
        // session the lower, so the expected order also shows that the two kinds of row are sorted
        // together and not one after the other.
        f.add(r, cls, {.name = "ŞERBĂNESCU-ŢĂRANU ALEXANDRA-ŞTEFANIA", .series = "A", .number = "0000002",
                       .sessionNull = true, .code = code});
        f.add(r, cls, {.name = "ZĂGĂNESCU IOANA", .series = "A", .number = "0000001", .session = "", .code = code});
        f.add(r, cls, {.name = "ÎN SESIUNEA AUGUST", .series = "A", .number = "0000003", .session = "AUGUST",
                       .code = code});
        f.settle(r);
        struct Case {
            const char* name;
            // A QVariant, so that the settings field can be made missing as well as empty or
            // blank.
            QVariant listSession;  // the settings' "Sesiune borderou"
            // nullopt means that the form says nothing and the settings decide; a null QString
            // means that the form chose no session. In the case "form session empty" the settings
            // hold AUGUST, so that list is right only if the form goes first.
            std::optional<QString> formSession;
            QStringList listed;
            QString note;
        };
        const QStringList none = {"ZĂGĂNESCU IOANA", "ŞERBĂNESCU-ŢĂRANU ALEXANDRA-ŞTEFANIA"};
        // With no session, two rows are listed and the AUGUST one is left out (2, 1); with AUGUST
        // it is the reverse (1, 2), where the missing and the empty session are both counted.
        const Case cases[] = {
            {"settings session missing", QVariant(), std::nullopt, none, deliverylists::sessionNote("", 2, 1)},
            {"settings session empty", QString(""), std::nullopt, none, deliverylists::sessionNote("", 2, 1)},
            {"settings session blank", QString("   "), std::nullopt, none, deliverylists::sessionNote("", 2, 1)},
            {"form session empty", QString("AUGUST"), QString(), none, deliverylists::sessionNote("", 2, 1)},
            {"named session", QString("AUGUST"), std::nullopt, {"ÎN SESIUNEA AUGUST"},
             deliverylists::sessionNote("AUGUST", 1, 2)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The rows stay the same through the cases; just the stored and the form's session
            // change. The boxes are emptied each time, so that the comparison expects this case's
            // single note.
            f.setField(Record::DocumentSettings, r.sessionField(), c.listSession);
            ListRequest q = f.request(r);
            q.form.session = c.formSession;
            f.boxes.clear();
            EXPECT_EQ(column(f.pages(q), "nume"), c.listed);
            EXPECT_EQ(f.boxes.texts(), QStringList{c.note});
        }
    }
    // bac, bac1, bac2, at, a1, level 5, acl, alsp, c3, c4, ccl1, ccl2, ccl3, ccd
    EXPECT_EQ(families, 14);
}

TEST(DeliveryListBuilder, AnUnsetSessionListsTheRowsOfNoSession) { unsetSessionListsTheRowsOfNone(data::Engine::Sqlite); }

TEST(DeliveryListBuilder, AnUnsetSessionListsTheRowsOfNoSessionOnTheServer)
{
    VEL_REQUIRE_TEST_SERVER();
    unsetSessionListsTheRowsOfNone(data::Engine::Postgres);
}

// The same statements on the database server, one case per family (the
// parameter is the rule's place in the list), so that they run side by side.
class EveryFamilyStatement : public ::testing::TestWithParam<int> {};
// familyRules() is called here while gtest registers the cases, before any test body runs. The
// rule's name becomes the end of the test's name, so names must differ from each other and hold
// nothing but ASCII letters, digits and underscores, or gtest refuses them.
INSTANTIATE_TEST_SUITE_P(Families, EveryFamilyStatement,
                         ::testing::Range(0, int(deliverylists::familyRules().size())),
                         [](const auto& info) {
                             return ruleName(deliverylists::familyRules()[info.param]).toStdString();
                         });

TEST_P(EveryFamilyStatement, RunsOnTheServer)
{
    VEL_REQUIRE_TEST_SERVER();
    const FamilyRule& r = deliverylists::familyRules()[GetParam()];
    Lists f(data::Engine::Postgres);
    const qint64 cls = f.addClass("12A", "CU");
    f.d.t_clase.locate("clasa", "12A");
    // Entered in reverse order of number; the row without a series must drop out on the server as
    // well. ZET ION alone has an appeal, which is what the filter further down looks for.
    f.add(r, cls, {.name = "POP ANA", .series = "A", .number = "0000002"});
    f.add(r, cls, {.name = "ZET ION", .series = "A", .number = "0000001", .appeal = true});
    f.add(r, cls, {.name = "FARA SERIE", .series = "", .number = "0000003"});
    f.settle(r);
    ListRequest q = f.request(r);
    EXPECT_EQ(column(f.pages(q), "nume"), QStringList({"ZET ION", "POP ANA"}));
    // The first list was asked for without a choice and holds both students; choice 1 must leave
    // the one with the appeal.
    if (r.appealFilter) {
        q.form.appeal = 1;
        EXPECT_EQ(column(f.pages(q), "nume"), QStringList({"ZET ION"}));
    }
}

TEST(DeliveryListBuilder, ProfessionalAttestationsFollowTheCurrentClassKind)
{
    const FamilyRule& at = *deliverylists::familyRule("at");
    const FamilyRule& a1 = *deliverylists::familyRule("a1");
    struct Case {
        const FamilyRule* rule;
        // The kind of the class t_clase stands on, not of the students; it decides both the title
        // and the classes that are listed.
        QString current;  // the kind of the current class
        QString title;
        QStringList rows;
    };
    // The first two cases show that "at" and "a1" pick the same rows under CU and differ in title.
    // A class without a kind is passed over while the current class is FARA, and joins the FARA
    // ones once the current class has no kind itself.
    const Case cases[] = {
        {&at, "CU", "Certificate de competenţe profesionale", {"ELEV CU"}},
        {&a1, "CU", "Certificate de competenţe profesionale pentru liceu", {"ELEV CU"}},
        {&at, "FARA", "Atestate de competenţe profesionale", {"ELEV FARA"}},
        // Neither kind: the classes that are not of certificates.
        {&a1, "", "Atestate de competenţe profesionale", {"ELEV FARA", "ELEV FARA TIP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.rule->codes.first() + " " + c.current).toStdString());
        Lists f;
        const qint64 cu = f.addClass("12A", "CU"), fara = f.addClass("12B", "FARA"), none = f.addClass("12C", "");
        f.add(*c.rule, cu, {.name = "ELEV CU", .series = "A", .number = "0000001"});
        f.add(*c.rule, fara, {.name = "ELEV FARA", .series = "A", .number = "0000002"});
        f.add(*c.rule, none, {.name = "ELEV FARA TIP", .series = "A", .number = "0000003"});
        f.settle(*c.rule);
        // Must succeed, since the outcome rests on the current row: a failed locate would leave
        // the list to whichever class happened to be current.
        ASSERT_TRUE(f.d.t_clase.locate("clasa", c.current == "CU" ? "12A" : c.current == "FARA" ? "12B" : "12C"));
        const PreparedReport p = f.pages(f.request(*c.rule));
        EXPECT_EQ(shown(p, "continut"), c.title);
        EXPECT_EQ(column(p, "nume"), c.rows);
        // The noun in the sentence stays "atestate" in all four cases, also where the title speaks
        // of certificates.
        EXPECT_TRUE(shown(p, "sum").contains(" atestate de competenţe profesionale. Conform"));
    }
}

TEST(DeliveryListBuilder, TheBaccalaureateAppealChoiceFiltersTheStudents)
{
    const FamilyRule& bac = *deliverylists::familyRule("bac");
    Lists f;
    const qint64 cls = f.addClass("12A");
    f.add(bac, cls, {.name = "CU APEL", .series = "A", .number = "0000001", .appeal = true});
    f.add(bac, cls, {.name = "FARA APEL", .series = "A", .number = "0000002"});
    f.settle(bac);
    // 0 lists everybody, 1 those who lodged an appeal, 2 those who did not.
    for (const auto& [appeal, rows] : std::vector<std::pair<int, QStringList>>{
             {0, {"CU APEL", "FARA APEL"}}, {1, {"CU APEL"}}, {2, {"FARA APEL"}}}) {
        ListRequest q = f.request(bac);
        q.form.appeal = appeal;
        EXPECT_EQ(column(f.pages(q), "nume"), rows) << appeal;
    }
}

TEST(DeliveryListBuilder, HeaderNamesAndTheInspectorateFollowTheSettings)
{
    struct Case {
        const char* name;
        const char* locality;
        // names is stored as "nume_borderou" and decides whether the signatories' names are
        // printed; chief is stored as "secr" and picks the caption and whose name stands under it.
        bool names, chief;
        QString official, caption, director, secretary;
    };
    // Bucharest is recognised by its spelling in capitals alone. The last case keeps the two
    // switches apart: without names both lines are empty, yet the caption still follows the chief
    // secretary.
    const Case cases[] = {
        {"county, names, a secretary", "SUCEAVA", true, false, "Responsabil IŞJ:", "Secretar,", "POPA ION", "RUSU ANA"},
        {"Bucharest, a chief secretary", "BUCUREŞTI", true, true, "Responsabil IŞMB:", "Secretar-şef,", "POPA ION",
         "DOBRE EMA"},
        {"Bucharest in small letters is a county", "Bucureşti", true, false, "Responsabil IŞJ:", "Secretar,",
         "POPA ION", "RUSU ANA"},
        {"no names, the chief's caption stays", "SUCEAVA", false, true, "Responsabil IŞJ:", "Secretar-şef,", "", ""},
    };
    const FamilyRule& lic = *deliverylists::familyRule("lic");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lists f;
        f.settle(lic);
        f.set({{"loc scoala", c.locality}, {"secr", c.chief}, {"bis:nume_borderou", c.names}});
        for (const bool everyPage : {false, true}) {
            const PreparedReport p = f.pages(f.request(lic), everyPage);  // an empty list still prints
            ASSERT_EQ(p.pageCount(), 1);
            EXPECT_EQ(shown(p, "responsabil"), c.official);
            EXPECT_EQ(shown(p, "QRLabel13"), c.caption);
            EXPECT_EQ(shown(p, "nume_director"), c.director);
            EXPECT_EQ(shown(p, "nume_secretar"), c.secretary);
            EXPECT_EQ(shown(p, "QRLabel1"), "MINISTERUL EDUCAŢIEI");
            EXPECT_EQ(shown(p, "QRLabel2"), "LICEUL TEORETIC MIHAI EMINESCU");
            EXPECT_EQ(shown(p, "QRDBText1"), "STR. UNIRII 1");
            EXPECT_EQ(shown(p, "QRDBText2"), "0230123456");
            EXPECT_TRUE(column(p, "nume").isEmpty());
            // The label of the official and the opening of the sentence have to agree on the
            // inspectorate, so the one is checked against the other.
            EXPECT_EQ(shown(p, "sum").startsWith("S-a ridicat de la Inspectoratul Şcolar al Municipiului Bucureşti,"),
                      c.official == "Responsabil IŞMB:");
        }
    }
}

TEST(DeliveryListBuilder, TheLevelFiveRowBoxSetsTheRowsOrIsPutBackToTwenty)
{
    // The level is given along with the code, to get the level-5 rule.
    const FamilyRule& c5 = *deliverylists::familyRule("c5", "CAL5");
    struct Case {
        QString box;
        int pixels;
        // Whether the user gets the message; it goes together with the box being put back to 20.
        bool told;
    };
    // The two limits, 10 and 30, are accepted; 9, 31 and a word are not, and print with rows of
    // 20.
    const Case cases[] = {{"15,5", 15, false}, {"10", 10, false}, {"30", 30, false}, {"9", 20, true},
                          {"31", 20, true}, {"rând", 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        Lists f;
        const qint64 cls = f.addClass("3P");
        // Whichever of its codes the students and the list stand on.
        f.add(c5, cls, {.name = "POSTLICEAL", .series = "A", .number = "0000001", .code = "pl"});
        f.add(c5, cls, {.name = "MAISTRU", .series = "A", .number = "0000002", .code = "sm"});
        f.add(c5, cls, {.name = "NIVEL 5", .series = "A", .number = "0000003", .code = "c5"});
        f.settle(c5);
        // Stands in for the form's edit box. The callback writes to it by reference, so it has to
        // live until the pages are built; an accepted value must leave it as typed, "15,5"
        // included.
        QString box = c.box;
        ListRequest q = f.request(c5);
        q.form.rowHeight = c.box;
        q.form.setRowHeight = [&box](const QString& t) { box = t; };
        const PreparedReport p = f.pages(q);
        EXPECT_EQ(column(p, "nume"), QStringList({"POSTLICEAL", "MAISTRU", "NIVEL 5"}));
        const QList<const report::PageItem*> rows = p.pages[0].findAll("nume");
        ASSERT_EQ(rows.size(), 3);
        // Boxes are given in pixels at 96 to the inch and pages are measured in millimetres: 15
        // pixels are 15 * 25.4 / 96 = 3.97 mm, 20 pixels 5.29 mm. The distance between the tops of
        // two neighbouring rows gives the height of the band.
        EXPECT_NEAR(rows[1]->rect.top() - rows[0]->rect.top(), c.pixels * 25.4 / 96, 0.01);
        // The cells must grow or shrink with the band, or their frames would leave gaps or
        // overlap.
        for (const char* cell : {"nr", "spatiu", "serie", "numar", "an", "nr_inreg", "mentiuni"})
            EXPECT_NEAR(p.pages[0].find(cell)->rect.height(), c.pixels * 25.4 / 96, 0.01) << cell;
        EXPECT_EQ(box, c.told ? "20" : c.box);
        EXPECT_EQ(f.boxes.count(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_EQ(f.boxes.lastText(), deliverylists::kRowHeightMessage);
        }
    }
}

// ---------------------------------------------------------------------------
// A list of three pages, read back from the PDF.

TEST(DeliveryListLayouts, ThreePagesWithTheHeaderOnceAndTheSignaturesOnceOrOnEveryPage)
{
    const FamilyRule& lic = *deliverylists::familyRule("lic");
    Lists f;
    const qint64 cls = f.addClass("12A");
    // The numbers are padded to seven digits, so that they sort the same as text and as numbers:
    // 0000002 comes before 0000010.
    for (int i = 1; i <= 100; ++i)
        f.add(lic, cls, {.name = QString("ELEV%1").arg(i, 3, 10, QLatin1Char('0')), .series = "A",
                         .number = QString("%1").arg(i, 7, 10, QLatin1Char('0'))});
    f.settle(lic);
    for (const bool everyPage : {false, true}) {
        SCOPED_TRACE(everyPage ? "Tborderou1" : "Tborderou");
        const PreparedReport p = f.pages(f.request(lic), everyPage);
        ASSERT_EQ(p.pageCount(), 3);
        QStringList numbers;
        for (int i = 1; i <= 100; ++i) numbers << QString::number(i);
        EXPECT_EQ(column(p, "nr"), numbers);

        TempDir out;
        const QString pdf = out.file("borderou.pdf");
        report::exportPdf(p, pdf, "Borderou");
        const PdfText text = pdfText(pdf);
        ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
        ASSERT_EQ(text.pages.size(), 3);
        // Gives the page, counted from 0, of every place where the word stands. A word printed
        // twice on a page gives that page twice, so a result of {0} also proves that it was
        // printed once.
        auto pagesOf = [&](const QString& word) {
            QList<int> on;
            for (const PdfWord& w : text.find(word)) on << w.page;
            return on;
        };
        // The header and the column headings on the first page only.
        EXPECT_EQ(pagesOf("MINISTERUL"), QList<int>({0}));
        EXPECT_EQ(pagesOf("formularului"), QList<int>({0}));
        EXPECT_EQ(pagesOf("Semnătura:"), QList<int>({0}));
        EXPECT_EQ(pagesOf("Conform"), QList<int>({2}));  // the sentence after the last row
        // "Pagina" and its number at the foot of every page (the two may
        // read back as one word, so near they stand).
        for (int page = 0; page < 3; ++page)
            EXPECT_TRUE(text.texts(page).join(QString()).contains("Pagina" + QString::number(page + 1)))
                << "page " << page + 1;
        EXPECT_EQ(column(p, "QRSysData2"), QStringList({"1", "2", "3"}));
        // Tborderou signs once, after the last row on the third page; Tborderou1 signs on all
        // three.
        EXPECT_EQ(pagesOf("Director,"), everyPage ? QList<int>({0, 1, 2}) : QList<int>({2}));
        EXPECT_EQ(pagesOf("POPA"), everyPage ? QList<int>({0, 1, 2}) : QList<int>({2}));
        // Every row's name, once, and the last row above the sentence.
        for (const QString& name : {QString("ELEV001"), QString("ELEV100")}) EXPECT_EQ(text.find(name).size(), 1);
        const PdfWord last = text.find("ELEV100").first();
        EXPECT_LT(last.mm.top(), text.find("Conform").first().mm.top());
    }
}

// Every family's list, of a few rows and of three pages, with long names and
// the inspectorate's long sentence, on both layouts: whole on its plain
// paper, "Pagina" and its number apart at the foot of every page.
TEST(DeliveryListLayouts, EveryFamilysListIsWholeOnItsPaper)
{
    for (const FamilyRule& r : deliverylists::familyRules()) {
        SCOPED_TRACE(ruleName(r).toStdString());
        Lists f;
        const qint64 cls = f.addClass("a XII-a A", "CU");
        // Seventy rows, to carry the list past its first page in every family; the assertion on
        // the page count below depends on it.
        for (int i = 1; i <= 70; ++i)
            f.add(r, cls, {.name = QString("POPESCU-ŢĂRAN ŞTEFANIA %1").arg(i, 2, 10, QLatin1Char('0')),
                           .series = "A", .number = QString("%1").arg(i, 7, 10, QLatin1Char('0')),
                           .code = r.level5 ? "pl" : ""});
        f.settle(r);
        for (const bool everyPage : {false, true}) {
            SCOPED_TRACE(everyPage ? "Tborderou1" : "Tborderou");
            ListRequest q = f.request(r);
            q.ourSchool = hard::kSchool;
            const PreparedReport p = f.pages(q, everyPage);
            ASSERT_GE(p.pageCount(), 2);
            keepPdf(p, ruleName(r) + (everyPage ? QStringLiteral(" Tborderou1") : QStringLiteral(" Tborderou")));
            const QStringList faults = reportFaults(p, Paper::Plain);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            // A blank's width at least between "Pagina" and its number.
            for (const report::PreparedPage& page : p.pages) {
                const report::PageItem* word = page.find("QRLabel14");
                const report::PageItem* number = page.find("QRSysData2");
                ASSERT_TRUE(word && number);
                // The end of the word is worked out from its left edge and the measured width of
                // its text, because the item's box may be wider than what is printed in it. The
                // factor 0.9 allows a tenth of a blank for rounding.
                const double gap = number->textRect().left() -
                                   (word->textRect().left() + report::textWidth(word->font, word->text));
                EXPECT_GE(gap, 0.9 * report::textWidth(word->font, " "));
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The commands.

TEST(DeliveryListCommands, TheLayoutFollowsUndeAndTheQueryIsClosedAfterwards)
{
    const FamilyRule& lic = *deliverylists::familyRule("lic");
    Lists f;
    const qint64 cls = f.addClass("12A");
    f.add(lic, cls, {.name = "POP ANA", .series = "A", .number = "0000001"});
    f.settle(lic);
    struct Case {
        const char* unde;
        int shown;
        bool footerSigns;
    };
    // "1" is the layout signed once, "2" the one signed on every page. An empty or unknown value
    // shows and prints nothing, and does so without a message.
    for (const Case& c : {Case{"1", 1, false}, Case{"2", 1, true}, Case{"", 0, false}, Case{"3", 0, false}}) {
        SCOPED_TRACE(c.unde);
        f.set({{"bis:unde", c.unde}});
        std::vector<PreparedReport> previews, prints;
        // Both ways out are replaced by functions that keep the report, so neither a window nor a
        // printer is needed and the reports can be counted.
        printing::Output out;
        out.preview = [&](const PreparedReport& r) { previews.push_back(r); };
        out.print = [&](const PreparedReport& r) { prints.push_back(r); };
        // Not 100, so that a command which puts back a fixed scale instead of the one it found is
        // caught.
        int scale = 125;
        deliverylists::BorderouPreviewClick(f.d, f.request(lic), out);
        deliverylists::BorderouPrintClick(f.d, f.request(lic), &scale, out);
        EXPECT_EQ(int(previews.size()), c.shown);
        EXPECT_EQ(int(prints.size()), c.shown);
        EXPECT_EQ(scale, 125);
        EXPECT_FALSE(f.d.q_bord.active());
        EXPECT_EQ(f.boxes.count(), 0);
        for (const PreparedReport& r : previews) {
            EXPECT_EQ(column(r, "nume"), QStringList{"POP ANA"});
            // Signed in the footer of every page, or once in the summary.
            const report::PageItem* director = r.pages[0].find("QRLabel12");
            ASSERT_TRUE(director);
            // The list has one page, so both layouts show the director on it and only the place
            // tells them apart: in the footer the caption begins less than 25 mm above the page
            // number, in the summary higher up.
            EXPECT_EQ(director->rect.top() > r.pages[0].find("QRSysData2")->rect.top() - 25, c.footerSigns);
        }
    }
}

TEST(DeliveryListCommands, AFailingBuildIsToldNothingPrintsAndTheScaleComesBack)
{
    const FamilyRule& c3 = *deliverylists::familyRule("c3");
    Lists f;
    f.settle(c3);
    // One counter serves both outputs, so 0 at the end means that neither a print nor a preview
    // got through.
    int printed = 0, scale = 80;
    printing::Output out;
    out.print = [&](const PreparedReport&) { ++printed; };
    out.preview = [&](const PreparedReport&) { ++printed; };
    // The first failure comes before any query: no rule has this code, and the message must name
    // it.
    ListRequest unknown = f.request(c3);
    unknown.code = "cls";  // a code no list has
    deliverylists::BorderouPrintClick(f.d, unknown, &scale, out);
    ASSERT_EQ(f.boxes.count(), 1);
    EXPECT_EQ(f.boxes.shown()[0].caption, "Operatie esuata: Tiparire raport.");
    EXPECT_EQ(f.boxes.lastText(), "Documentul „cls” nu are borderou.");
    // A query that cannot run: the family's document table is gone.
    f.boxes.clear();
    // The second failure comes from the database. The rule is found, but its table is missing by
    // the time the list is built.
    f.d.datele2000.dropTable("cal3");
    deliverylists::BorderouPrintClick(f.d, f.request(c3), &scale, out);
    deliverylists::BorderouPreviewClick(f.d, f.request(c3), out);
    // The print's box comes first and the preview's second, each with a caption of its own; the
    // preview's is at index 1.
    EXPECT_EQ(f.boxes.count(), 2);
    EXPECT_EQ(f.boxes.shown()[1].caption, "Operatie esuata: Previzualizare raport.");
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(scale, 80);
    // The query has to end up closed on the failing path too.
    EXPECT_FALSE(f.d.q_bord.active());
}

// The print on a real print system: a private CUPS scheduler with a PDF
// queue (scripts/cups_server.sh), reached by the queue's name.
TEST(DeliveryListCommands, ThePrintReachesTheQueue)
{
    const QString env = qEnvironmentVariable("VELMORA_TEST_CUPS");
    if (env.isEmpty()) GTEST_SKIP() << "VELMORA_TEST_CUPS not set (scripts/test.sh starts the print system)";
    QHash<QString, QString> cups;
    // The variable holds key=value pairs parted by blanks; server, queue and out are used here.
    // section('=', 1) takes everything after the first "=", so a value may itself contain that
    // sign, but not a blank.
    for (const QString& part : env.split(' ', Qt::SkipEmptyParts)) cups[part.section('=', 0, 0)] = part.section('=', 1);
    // The CUPS client library takes its server from this variable, so it must be set before the
    // first print of the test.
    qputenv("CUPS_SERVER", cups["server"].toLocal8Bit());

    const FamilyRule& l10 = *deliverylists::familyRule("l10");
    Lists f;
    const qint64 cls = f.addClass("10A");
    f.add(l10, cls, {.name = "POPESCU MARIA", .series = "A", .number = "0000001"});
    f.settle(l10);
    // The process number and the time in milliseconds make the job name unique, so a file left by
    // an earlier run in the same folder is not taken for this one.
    const QString job = QString("borderou_%1_%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    printing::Output out;
    out.print = [&](const PreparedReport& r) { report::printOnPrinter(r, cups["queue"], job); };
    int scale = 100;
    deliverylists::BorderouPrintClick(f.d, f.request(l10), &scale, out);
    EXPECT_EQ(f.boxes.count(), 0) << f.boxes.lastText().toStdString();

    QString written;
    QElapsedTimer clock;
    clock.start();
    // The page is written by the queue, outside this process, so the test looks for the file every
    // 200 ms for up to a minute. A file of size 0 has been created but not yet filled, and is
    // passed over.
    while (written.isEmpty() && clock.elapsed() < 60000) {
        for (const QFileInfo& fi : QDir(cups["out"]).entryInfoList({job + "*.pdf"}, QDir::Files))
            if (fi.size() > 0) written = fi.filePath();
        if (written.isEmpty()) QThread::msleep(200);
    }
    ASSERT_FALSE(written.isEmpty()) << "no page from the queue in " << cups["out"].toStdString();
    // A file with some content may still be growing; the pause gives the queue time to finish it
    // before it is read.
    QThread::msleep(500);
    const PdfText page = pdfText(written);
    ASSERT_EQ(page.pages.size(), 1);
    // The list's one page, on A4 upright.
    EXPECT_NEAR(page.pages[0].width(), 210, 1);
    EXPECT_NEAR(page.pages[0].height(), 297, 1);
}

}  // namespace
}  // namespace vel::test
