/*
 * Holds what the delivery list of each document family shows, and builds from it the list query
 * and the sentences that go with the list. The rules are made once, on first use, and found by
 * document code or by level. listStatement writes the conditions with named parameters and
 * openListQuery gives those parameters their values; both test the same rule and filter fields, so
 * they have to be changed together. readCounters gathers a family's counters into a plain
 * structure, which handOverSentence puts into words without touching the database.
 */
#include "deliverylists/family_rules.h"

#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/data/tabledef.h"

#include <QHash>

namespace vel::deliverylists {

namespace {

// One rule, written as the table rows read.
struct Row {
    // The rows below are filled by position, so a field added, removed or moved here shifts the
    // values in every one of them.
    QStringList codes;
    QString title, stampNoun, nounPhrase;
    // The membership is a column of elevi, and the members are the codes in it that put a student
    // on the list. An empty column means no such condition.
    QString table, membership;
    QStringList members;
    QString session;
    // Tells whether a written document needs both its series and its number, or the series alone.
    bool both;
    QString numberField, dateField;
    Record record;
    // The suffix is only the end of several counter names, while the cancelled counter is a whole
    // column name. An empty one means that the family counts no cancelled documents.
    QString suffix, cancelled;
};

// Copies only what a row can say. The year, appeal, class kind and level 5 settings keep
// FamilyRule's defaults until makeRules changes them.
FamilyRule rule(const Row& r)
{
    FamilyRule f;
    f.codes = r.codes;
    f.title = r.title;
    f.stampNoun = r.stampNoun;
    f.nounPhrase = r.nounPhrase;
    f.documentTable = r.table;
    f.membershipColumn = r.membership;
    f.membershipCodes = r.members;
    f.sessionColumn = r.session;
    f.bothNumbers = r.both;
    f.numberField = r.numberField;
    f.dateField = r.dateField;
    f.numberRecord = r.record;
    f.counterSuffix = r.suffix;
    f.cancelledCounter = r.cancelled;
    return f;
}

// Families that need more than a row are built one at a time and adjusted before they are added;
// the others come from the plain table at the end. A lookup takes the first match, so a code
// should stand in one rule only.
QList<FamilyRule> makeRules()
{
    // S and B tell which of the two settings records holds the family's list number and date.
    constexpr Record S = Record::Settings, B = Record::DocumentSettings;
    // The session is kept under one of two column names, depending on the document table.
    const QString exam = QStringLiteral("sesiune examen"), plain = QStringLiteral("sesiune");
    QList<FamilyRule> all;

    // This family has no membership condition: having a row in gim is enough to be listed.
    FamilyRule tu = rule({{"tu"}, "Diplome de absolvire a învăţământului gimnazial",
                          "diplome de absolvire a învăţământului gimnazial.",
                          " diplome de absolvire a învăţământului gimnazial. ", "gim", {}, {}, {}, true, "gimnr",
                          "gimdata", B, "gim", "nr_anulate_gim"});
    // The year is both a condition and a printed column here. The list is limited to gim.an_abs
    // equal to the filter's year, and "An abs" is read from gim instead of elevi.
    tu.yearFilter = QStringLiteral("an_abs");
    tu.yearOfDocument = true;
    tu.yearColumn = QStringLiteral("an_abs");
    all << tu;

    // The three baccalaureate families share the table bac and their wording. What separates their
    // rows is the membership: "b" in Sort1, "f" in Sort13 or "s" in Sort5.
    const QString bacTitle = QStringLiteral("Diplome de bacalaureat"), bacNoun = QStringLiteral("diplome de bacalaureat."),
                  bacPhrase = QStringLiteral(" diplome de bacalaureat. ");
    for (Row r : {Row{{"bac"}, bacTitle, bacNoun, bacPhrase, "bac", "Sort1", {"b"}, exam, false, "Bacnr", "Bacdata", S,
                      "bac", "nr_anulate_bac"},
                  Row{{"bac2"}, bacTitle, bacNoun, bacPhrase, "bac", "Sort13", {"f"}, exam, false, "Bacnr", "Bacdata",
                      S, "bac", "nr_anulate_bac"},
                  // The German baccalaureate reports the standard one's cancelled count.
                  Row{{"bac1"}, bacTitle, bacNoun, bacPhrase, "bac", "Sort5", {"s"}, exam, false, "Bacnr_germ",
                      "Bacdata_germ", B, "bac_germ", "nr_anulate_bac"}}) {
        FamilyRule b = rule(r);
        // These are the families that can be narrowed by appeal, and their cancelled diplomas go
        // to the end of the list.
        b.appealFilter = true;
        b.cancelledLast = true;
        all << b;
    }

    // Both attestation families use this phrase in the hand-over sentence for every class kind;
    // only the title and the stamp noun have a certificate wording.
    const QString attestationPhrase = QStringLiteral(" atestate de competenţe profesionale. ");
    for (Row r : {Row{{"at"}, "Atestate de competenţe profesionale", "atestate de competenţe profesionale.",
                      attestationPhrase, "form", "Sort2", {"at"}, exam, false, "atnr", "atdata", S, "ap1",
                      "nr_anulate_form"},
                  Row{{"a1"}, "Atestate de competenţe profesionale", "atestate de competenţe profesionale.",
                      attestationPhrase, "form1", "Sort3", {"a1"}, exam, false, "atnr", "atdata", S, "ap1",
                      "nr_anulate_form"}}) {
        FamilyRule a = rule(r);
        // The class kind decides both the rows and the wording. With "CU" the list takes the
        // certificate texts set below, otherwise the texts of the row.
        a.classKindFilter = true;
        const bool second = r.codes.first() == QLatin1String("a1");
        a.certificateTitle = second ? QStringLiteral("Certificate de competenţe profesionale pentru liceu")
                                    : QStringLiteral("Certificate de competenţe profesionale");
        a.certificateStampNoun = second ? QStringLiteral("certificate de competenţe profesionale pentru liceu.")
                                        : QStringLiteral("certificate de competenţe profesionale.");
        all << a;
    }

    // The list of codes is empty on purpose: this rule is found by the level "CAL5" and never by a
    // code. Its three membership codes become :membru0, :membru1 and :membru2 in the statement.
    FamilyRule c5 = rule({{}, "Certificate de calificare profesionala nivel 5",
                          "certificate de calificare profesională nivel 5.",
                          " certificate de calificare profesională nivel 5. ", "form", "Sort2", {"pl", "sm", "c5"},
                          exam, false, "Plnr", "Pldata", S, "cal5", "nr_anulate_cal5"});
    c5.level5 = true;
    all << c5;

    all << rule({{"lic"}, "Diplome de absolvire a liceului", "diplome de absolvire a liceului.",
                 " certificate de absolvire a liceului. ", "lic", "Sort4", {"l"}, {}, false, "Licnr", "Licdata", S,
                 "lic", "nr_anulate_lic"});

    // The last field is empty, so the hand-over sentence of this family says nothing about
    // cancelled documents.
    FamilyRule def = rule({{"def"}, "Certificate de acordare a definitivării în învăţământ",
                           "certificate de acordare a definitivării în învăţământ.",
                           " certificate de acordare a definitivării în învăţământ. ", "def", "Sort16", {"df"}, {},
                           false, "nrdef", "datadef", B, "def", {}});
    // The tenure list prints the exam session where the others print a year.
    def.yearOfDocument = true;
    def.yearColumn = QStringLiteral("sesiune");
    all << def;

    // Families whose row says everything. "ccp" and "afc" have no cancelled counter, and some
    // column names contain a space, such as "Cal4 nr", and must be kept exactly so.
    const QList<Row> rows = {
        {{"acl"}, "Atestate de competenţă lingvistică", "atestate de competenţă lingvistică.",
         " atestate de competenţă lingvistică. ", "acl", "Sort15", {"acl"}, exam, false, "acl_nr", "acl_data", B, "acl",
         "nr_anulate_acl"},
        {{"alsp"}, "Atestate pentru predarea unei limbi străine la învăţământul primar",
         "atestate pentru predarea unei limbi străine la învăţământul primar.",
         " atestate pentru predarea unei limbi străine la învăţământul primar. ", "alsp", "Sort17", {"alsp"}, exam,
         false, "alsp_nr", "alsp_data", B, "alsp", "nr_anulate_alsp"},
        {{"l10"}, "Certificate de absolvire a ciclului inferior al liceului",
         "certificate de absolvire a ciclului inferior al liceului.",
         " certificate de absolvire a ciclului inferior al liceului. ", "l10", "Sort6", {"i"}, {}, false, "L10nr",
         "L10data", S, "l10", "nr_anulate_l10"},
        {{"ccp"}, "Certificate de competente profesionale ale personalului didactic",
         "certificate de competente profesionale ale personalului didactic.",
         " certificate de competente profesionale ale personalului didactic. ", "ccp_ccd", "Sort1", {"d"}, {}, false,
         "ccd nr", "ccd data", S, "ccp", {}},
        {{"afc"}, "Atestate de formare continuă a personalului didactic",
         "atestate de formare continuă a personalului didactic.",
         " atestate de formare continuă a personalului didactic. ", "afc_ccd", "Sort3", {"a"}, {}, false, "afc nr",
         "afc data", S, "afc", {}},
        {{"c3"}, "Certificate de calificare profesională nivel 3", "certificate de calificare profesională nivel 3.",
         " certificate de calificare profesională nivel 3. ", "cal3", "Sort8", {"3"}, exam, false, "Cal3nr", "Cal3data",
         S, "cal3", "nr_anulate_cal3"},
        {{"c4"}, "Certificate de calificare profesională nivel 4", "certificate de calificare profesională nivel 4.",
         " certificate de calificare profesională nivel 4. ", "cal4", "Sort8", {"4"}, exam, false, "Cal4 nr",
         "Cal4 data", B, "cal4", "nr_anulate_cal4"},
        {{"ccl1"}, "Certificate de competenţă lingvistică de comunicare orală în limba română",
         "certificate de competenţă lingvistică de comunicare orală în limba română.",
         " certificate de competenţă lingvistică de comunicare orală în limba română. ", "ccl1", "Sort9", {"c1"},
         plain, true, "ccl1nr", "ccl1data", S, "ccl1", "nr_anulate_ccl1"},
        {{"ccl2"}, "Certificate de competenţă lingvistică de comunicare orală în limba maternă",
         "certificate de competenţă lingvistică de comunicare orală în limba maternă.",
         " certificate de competenţă lingvistică de comunicare orală în limba maternă. ", "ccl2", "Sort10", {"c2"},
         plain, true, "ccl2nr", "ccl2data", S, "ccl2", "nr_anulate_ccl2"},
        {{"ccl3"}, "Certificate de competenţă lingvistică într-o limbă de circulaţie internaţională",
         "certificate de competenţă lingvistică într-o limbă de circulaţie internaţională.",
         " certificate de competenţă lingvistică într-o limbă de circulaţie internaţională. ", "ccl3", "Sort11",
         {"c3"}, plain, true, "ccl3nr", "ccl3data", S, "ccl3", "nr_anulate_ccl3"},
        {{"ccd"}, "Certificate de competenţe digitale", "certificate de competenţe digitale.",
         " certificate de competenţe digitale. ", "ccd", "Sort12", {"cd"}, plain, true, "ccdnr", "ccddata", S, "ccd",
         "nr_anulate_ccd"},
        {{"cppp"}, "Certificate de pregătire psihopedagogică", "certificate de pregătire psihopedagogică.",
         " certificate de pregătire psihopedagogică. ", "cppp", "Sort18", {"cppp"}, {}, true, "cppp_nr", "cppp_data",
         B, "cppp", "nr_anulate_cppp"},
    };
    for (const Row& r : rows) all << rule(r);
    return all;
}

// The quotes are needed because many names contain spaces, such as "nume elev" or "cod clasa".
QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Spaces around the stored value are ignored, as they are where the list is filtered.
bool isCertificateKind(const QString& kind) { return kind.trimmed() == QLatin1String("CU"); }

}  // namespace

// The certificate title is used only when the family has one and the class is "CU". For "at" that
// gives "Certificate de competenţe profesionale"; a family without one keeps its title whatever
// the class.
QString FamilyRule::titleFor(const QString& classKind) const
{
    return !certificateTitle.isEmpty() && isCertificateKind(classKind) ? certificateTitle : title;
}

QString FamilyRule::stampNounFor(const QString& classKind) const
{
    return !certificateStampNoun.isEmpty() && isCertificateKind(classKind) ? certificateStampNoun : stampNoun;
}

const QList<FamilyRule>& familyRules()
{
    // The list is built on the first call and never changed afterwards, so pointers to its rules
    // stay valid while the program runs.
    static const QList<FamilyRule> rules = makeRules();
    return rules;
}

const FamilyRule* familyRule(const QString& code, const QString& level)
{
    // The level is looked at first: with "CAL5" the code plays no part, so "at" at that level
    // gives the level 5 rule. At other levels the code must match exactly, letter case included.
    for (const FamilyRule& r : familyRules())
        if (level == QLatin1String("CAL5") ? r.level5 : r.codes.contains(code)) return &r;
    return nullptr;
}

// Only builds the text. Values of the filter never enter it; they are named as parameters, and
// each condition added here needs its parameter set in openListQuery under the same test.
QString listStatement(const FamilyRule& r, const ListFilter& f, Presence presence, const Spelling& spell)
{
    // An empty column asks for the table's own name. Without a spelling function the names are
    // used as the rules write them.
    auto name = [&](const QString& table, const QString& column) {
        return quoted(spell ? spell(table, column) : column.isEmpty() ? table : column);
    };
    // A table of the statement, and a column of one.
    auto tbl = [&](const QString& table) { return name(table, {}); };
    // Gives a qualified name such as "elevi"."nume elev", since the joined tables share column
    // names like "cod clasa" or "cod" only by chance of the schema and a bare name could be
    // ambiguous.
    auto col = [&](const QString& table, const QString& column) {
        return tbl(table) + QLatin1Char('.') + name(table, column);
    };
    const QString doc = r.documentTable;
    const QString clase = QStringLiteral("clase"), elevi = QStringLiteral("elevi");
    // The aliases are the same for every family, so one layout can read any document table. Only
    // the source of "An abs" varies: for "def" it is the column sesiune of the document table.
    QString sql = QStringLiteral("select %1 as \"Nume elev\", %2 as \"Serie diploma\", %3 as \"Nr diploma\", "
                                 "%4 as \"An abs\", %5 as \"nr inreg\"")
                      .arg(col(elevi, QStringLiteral("nume elev")), col(doc, QStringLiteral("serie diploma")),
                           col(doc, QStringLiteral("nr diploma")),
                           col(r.yearOfDocument ? doc : elevi, r.yearColumn), col(doc, QStringLiteral("nr inreg")));
    if (r.cancelledLast) sql += QStringLiteral(", %1 as \"anulata\"").arg(col(doc, QStringLiteral("anulata")));
    // The joins are inner, so a student without a class or without a row in the document table
    // isn't listed, and a student with two documents appears twice.
    sql += QStringLiteral(" from %1, %2, %3 where %4 = %5 and %6 = %7")
               .arg(tbl(clase), tbl(elevi), tbl(doc), col(clase, QStringLiteral("cod")),
                    col(elevi, QStringLiteral("cod clasa")), col(elevi, QStringLiteral("cod")),
                    col(doc, QStringLiteral("cod elev")));
    // One parameter is written for each code: the level 5 rule gives in (:membru0, :membru1,
    // :membru2).
    if (!r.membershipColumn.isEmpty()) {
        QStringList codes;
        for (int i = 0; i < r.membershipCodes.size(); ++i) codes << QStringLiteral(":membru%1").arg(i);
        sql += QStringLiteral(" and %1 in (%2)").arg(col(elevi, r.membershipColumn), codes.join(QStringLiteral(", ")));
    }
    // A session left unset (missing or empty, in the row or on the list) is
    // a session like the others: the list of no session holds the rows of
    // none. Both sides are coalesced, since NULL equals nothing.
    if (r.hasSession() && !f.anySession)
        sql += QStringLiteral(" and coalesce(%1, '') = coalesce(:sesiune, '')").arg(col(doc, r.sessionColumn));
    // Other values of presence add no condition, so unwritten documents stay in. For "ccl1" both
    // series and number are tested, for "c3" the series alone.
    if (presence == Presence::Written) {
        // Written means neither missing nor empty, the same in both layouts.
        for (const QString& c : r.bothNumbers ? QStringList{QStringLiteral("serie diploma"), QStringLiteral("nr diploma")}
                                              : QStringList{QStringLiteral("serie diploma")})
            sql += QStringLiteral(" and %1 is not null and %1 <> ''").arg(col(doc, c));
    }
    // Appeal 1 asks for the value 1 and appeal 2 for the value 0; any other number sets no
    // condition. Through coalesce, a student whose mark was never set counts as 0.
    if (r.appealFilter && (f.appeal == 1 || f.appeal == 2))
        sql += QStringLiteral(" and coalesce(%1, 0) = :apel").arg(col(elevi, QStringLiteral("contestatie_BAC")));
    // The parameter :tip doesn't have to be the filter's own kind: in the last branch it carries
    // "CU", the kind to be left out.
    if (r.classKindFilter) {
        const QString kind = f.classKind.trimmed();
        // A class of neither kind lists the classes that are not of
        // certificates, as its title says.
        if (kind == QLatin1String("CU") || kind == QLatin1String("FARA"))
            sql += QStringLiteral(" and %1 = :tip").arg(col(clase, QStringLiteral("tipap")));
        else
            sql += QStringLiteral(" and coalesce(%1, '') <> :tip").arg(col(clase, QStringLiteral("tipap")));
    }
    if (!r.yearFilter.isEmpty()) sql += QStringLiteral(" and %1 = :an").arg(col(doc, r.yearFilter));
    sql += QStringLiteral(" order by ");
    // Rows with no mark count as 0 and so sort together with the uncancelled ones, before those
    // marked 1.
    if (r.cancelledLast) sql += QStringLiteral("coalesce(%1, 0), ").arg(col(doc, QStringLiteral("anulata")));
    sql += col(doc, QStringLiteral("serie diploma")) + QStringLiteral(", ") + col(doc, QStringLiteral("nr diploma"));
    return sql;
}

// The query object is used again for different families, so it is closed and its old parameters
// are cleared before the new statement is set. It is left open on the result, and closing it is up
// to the caller.
void openListQuery(data::Query& q, data::Database& db, const FamilyRule& r, const ListFilter& f, Presence presence)
{
    q.close();
    q.setDatabase(&db);
    q.clearParams();
    // Keeps each table's definition after the first request, since the statement names the same
    // tables many times.
    QHash<QString, data::TableDef> defs;
    q.setSql(listStatement(r, f, presence, [&](const QString& table, const QString& column) {
        auto it = defs.find(table);
        if (it == defs.end()) it = defs.insert(table, db.tableDef(table));
        // The spelling comes from the database's own definition. A table or column the definition
        // doesn't know keeps the name the rule gives, so a wrong name shows up when the query is
        // opened.
        if (column.isEmpty()) return it->name.isEmpty() ? table : it->name;
        const data::FieldDef* field = it->field(column);
        return field ? field->name : column;
    }));
    if (!r.membershipColumn.isEmpty())
        for (int i = 0; i < r.membershipCodes.size(); ++i)
            q.setParam(QStringLiteral("membru%1").arg(i), r.membershipCodes[i]);
    // A session made only of spaces is sent as an empty text and so matches the rows without a
    // session. Any other is sent unchanged, surrounding spaces included.
    if (r.hasSession() && !f.anySession)
        q.setParam(QStringLiteral("sesiune"), f.session.trimmed().isEmpty() ? QStringLiteral("") : f.session);
    if (r.appealFilter && (f.appeal == 1 || f.appeal == 2)) q.setParam(QStringLiteral("apel"), f.appeal == 1 ? 1 : 0);
    // "FARA" is compared for equality and sent as it is. "CU" is sent in the two other cases: to
    // be equal to when the class is "CU", to differ from when it is anything else.
    if (r.classKindFilter) {
        const QString kind = f.classKind.trimmed();
        q.setParam(QStringLiteral("tip"), kind == QLatin1String("FARA") ? kind : QStringLiteral("CU"));
    }
    if (!r.yearFilter.isEmpty()) q.setParam(QStringLiteral("an"), f.year);
    q.open();
}

// An empty result means there is nothing to tell. With 12 listed and 3 left out the note gives
// both numbers; with 0 left out there is no note, even if the list itself is empty.
QString sessionNote(const QString& session, int listed, int leftOut)
{
    if (leftOut <= 0) return {};
    const QString which = session.trimmed().isEmpty() ? QStringLiteral("fără nume (câmpul „Sesiune borderou” este gol)")
                                                      : QStringLiteral("„%1”").arg(session.trimmed());
    return QStringLiteral("Borderoul cuprinde doar actele sesiunii %1.\nActe pe borderou: %2.\nActe din alte sesiuni, "
                          "lăsate deoparte: %3.\nSesiunea borderoului se alege în câmpul „Sesiune borderou”.")
        .arg(which)
        .arg(listed)
        .arg(leftOut);
}

// With the data set closed or empty no field is read: the texts stay empty and the numbers have no
// value, so the sentence can still be written.
HandOverCounters readCounters(data::DataSet& b, const FamilyRule& r)
{
    HandOverCounters c;
    const bool row = b.active() && !b.isEmpty();
    auto text = [&](const char* prefix) {
        return row ? b.fieldByName(QString::fromLatin1(prefix) + r.counterSuffix).asString() : QString();
    };
    // A NULL field gives no value instead of 0, so that a counter nobody filled in can be told
    // from a counted zero.
    auto number = [&](const QString& name) -> std::optional<qint64> {
        if (!row) return std::nullopt;
        data::Field& f = b.fieldByName(name);
        return f.isNull() ? std::nullopt : std::optional<qint64>(f.asInteger());
    };
    // For the suffix "bac" the prefixes give nr_ridicate_bac, nr_acte_bac and nr_nefolosite_bac.
    auto counter = [&](const char* prefix) { return number(QString::fromLatin1(prefix) + r.counterSuffix); };
    c.county = text("judet_");
    c.recordDate = text("data_pv_");
    c.collected = counter("nr_ridicate_");
    c.issued = counter("nr_acte_");
    c.unused = counter("nr_nefolosite_");
    c.firstUnused = text("dela_");
    c.lastUnused = text("panala_");
    // This depends on the rule alone, so a family that counts cancelled documents keeps its
    // closing sentence even when there is no row to read.
    c.countsCancelled = !r.cancelledCounter.isEmpty();
    if (c.countsCancelled) c.cancelled = number(r.cancelledCounter);
    return c;
}

// The empty argument says what stands in place of a missing number or text. A counter of 0 isn't
// missing and is written as 0.
QString handOverSentence(bool bucharest, const QString& nounPhrase, const HandOverCounters& c, const EmptyAs& empty)
{
    auto number = [&](const std::optional<qint64>& n) { return n ? QString::number(*n) : empty.number; };
    auto text = [&](const QString& t) { return t.isEmpty() ? empty.text : t; };
    // The county is added only outside Bucharest, and as it was read: unlike the other texts it
    // has no replacement when empty.
    QString s = bucharest ? QStringLiteral("S-a ridicat de la Inspectoratul Şcolar al Municipiului Bucureşti")
                          : QStringLiteral("S-a ridicat de la Inspectoratul Şcolar Judeţean ") + c.county;
    s += QStringLiteral(", cu proces verbal din data de ") + text(c.recordDate);
    // The noun phrase brings its own leading space and ends with a full stop and a space, so 50
    // collected diplomas read "50 diplome de bacalaureat. Conform borderoului". A phrase without
    // them would run into its neighbours.
    s += QStringLiteral(", un număr de ") + number(c.collected) + nounPhrase;
    s += QStringLiteral("Conform borderoului, s-au eliberat ") + number(c.issued) +
         QStringLiteral(" acte de studii; un număr de ") + number(c.unused) +
         QStringLiteral(" acte de studii nefolosite, de la seria şi numărul ") + text(c.firstUnused) +
         QStringLiteral(" la seria şi numărul ") + text(c.lastUnused) + QStringLiteral(".");
    if (c.countsCancelled) {
        // Unlike the other counters, a missing count of cancelled documents is taken as 0 and
        // gives the sentence that none was cancelled.
        const qint64 cancelled = c.cancelled.value_or(0);
        s += cancelled != 0 ? QStringLiteral(" Au fost anulate un număr de %1 acte de studii.").arg(cancelled)
                            : QStringLiteral(" Nu a fost anulat niciun act de studii.");
    }
    return s;
}

}  // namespace vel::deliverylists
