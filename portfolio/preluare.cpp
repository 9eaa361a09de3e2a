/*
 * Refills portfolio chapters II to IV from the databases of the school years.
 * takeOverFromSchoolYears() walks the years oldest first, builds for each a SchoolYearReader that
 * finds the student by CNP, and lets cap2(), cap3() and capi4() turn the documents found there
 * into rows. Rows gather in memory and reach the portfolio only after the last year, in one
 * transaction. A failing table or year is listed and the walk goes on, while a connection lost on
 * the way ends it with nothing written. The walk reads cnp_port, which must be set beforehand, and
 * changes an_scolar_port and tipap_port.
 */
#include "preluare.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

#include "capitole.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/database.h"
#include "platform/data/engine.h"
#include "platform/data/errors.h"

namespace vel::port {

namespace {

// The first calendar year of a school year named like "2019-20", the second
// year following the first; 0 for any other name.
int firstYear(const QString& name)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})-([0-9]{2})")));
    const QRegularExpressionMatch m = re.match(name);
    if (!m.hasMatch()) return 0;
    const int first = m.captured(1).toInt();
    // The modulus handles the turn of a century: "1999-00" passes because (1999 + 1) % 100 is 0,
    // while "2019-21" fails because 20 is expected.
    return m.captured(2).toInt() == (first + 1) % 100 ? first : 0;
}

}  // namespace

QString PerioadaStudii(const QString& anScolar, int count)
{
    // The name is checked before the count, so a bad one throws even where no period would be
    // written.
    const int first = firstYear(anScolar);
    if (!first) throw data::DataError(QStringLiteral("„%1” nu este numele unui an şcolar.").arg(anScolar));
    if (count < 1) return {};
    // The period ends with the given school year: "2019-20" and a count of 4 give 2019 - 4 + 1 =
    // 2016 and 2020, so "2016-2020".
    return QStringLiteral("%1-%2").arg(first - count + 1).arg(first + 1);
}

QStringList yearsToTakeOver(const QStringList& onRecord, const QString& current)
{
    QStringList out;
    auto schoolYear = [](const QString& y) { return students::isSchoolYearName(y) && firstYear(y) != 0; };
    // Without a proper current year there is no upper limit to compare with, so no year is taken.
    if (!schoolYear(current)) return out;
    for (const QString& y : onRecord)
        if (schoolYear(y) && y >= kPrimulAnPortofoliu && y <= current && !out.contains(y)) out << y;
    // Names of this shape begin with a four-digit year, so text order is time order, for the
    // limits above as for this sort. Oldest first here makes the chapter rows run oldest first
    // too.
    std::sort(out.begin(), out.end());
    return out;
}

QStringList splitCompetences(const QString& text)
{
    QString t = text;
    // Text from character 26 onwards is dropped. Carriage returns go as well, so that "\r\n" and
    // "\n" split alike.
    if (const qsizetype end = t.indexOf(QChar(26)); end >= 0) t.truncate(end);
    t.remove(QLatin1Char('\r'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // One closing line break adds no line: "A\r\nB\r\n" gives "A" and "B". The size test keeps one
    // element for an empty text, which capi4() needs because it takes the first line unchecked.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

namespace {

// Case changed by the plain rule: a–z and A–Z only, letters with diacritics stay.
QString asciiCase(QString s, bool upper)
{
    // s is a copy, so the caller's text stays as it is. The two ASCII cases lie 32 apart.
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (upper && u >= u'a' && u <= u'z') c = QChar(u - 32);
        else if (!upper && u >= u'A' && u <= u'Z') c = QChar(u + 32);
    }
    return s;
}

}  // namespace

QString levelOneName(const QString& prep, bool lucrator, const QString& meserie)
{
    // Only prep follows the case of the word before it: capitals after "LUCRĂTOR", small letters
    // after "Lucrător". The trade's name is joined as it stands.
    const QString word = lucrator ? QStringLiteral("LUCRĂTOR ") : QStringLiteral("Lucrător ");
    return word + asciiCase(prep, lucrator) + QLatin1Char(' ') + meserie;
}

// ---------------------------------------------------------------------------
// One school year read.

namespace {

QString column(const data::TableDef& def, const char* name)
{
    // A table without the field still gives a valid query: NULL in its place reads back as an
    // empty text or 0, and in a WHERE it matches no row, since NULL = ? is never true.
    const data::FieldDef* f = def.field(QString::fromLatin1(name));
    return f ? data::quoteIdent(f->name) : QStringLiteral("NULL");
}

QString text(const data::Stmt& s, int i) { return s.isNull(i) ? QString() : s.value(i).toString(); }
qint64 integer(const data::Stmt& s, int i) { return s.isNull(i) ? 0 : s.value(i).toLongLong(); }

QString missingTable(const QString& table)
{
    return QStringLiteral("tabela „%1” lipseşte din baza de date a anului").arg(table);
}

}  // namespace

// Reads once what the chapters need about the student and the class. A missing "elevi" or "clase"
// throws, so no half-made reader exists; a student absent from the year is no error, and the
// chapters then return no rows.
SchoolYearReader::SchoolYearReader(data::Database& db, QString an, const QString& cnp, const SharedSources& surse)
    : db_(db), an_(std::move(an)), surse_(surse)
{
    for (const char* t : {"elevi", "clase"})
        if (!db_.tableExists(QString::fromLatin1(t))) throw data::DataError(missingTable(QString::fromLatin1(t)));
    const data::TableRef elevi = db_.resolve(QStringLiteral("elevi"));
    {
        // The student's first row by CNP, the CNP a bound value.
        const QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %8 = ? ORDER BY %9 LIMIT 1")
                                .arg(column(elevi.def, "cod"), column(elevi.def, "cod clasa"),
                                     column(elevi.def, "cod meserie"), column(elevi.def, "Sort2"),
                                     column(elevi.def, "Sort3"), column(elevi.def, "Sort17"),
                                     data::quoteIdent(elevi.physical), column(elevi.def, "cnp"),
                                     data::quoteIdent(elevi.rid));
        data::StmtLease s = db_.statement(sql);
        s->bind(1, cnp);
        if (!s->step()) return;
        gasit_ = true;
        cod = integer(*s, 0);
        codClasa = integer(*s, 1);
        codMeserie = integer(*s, 2);
        sort2 = text(*s, 3);
        sort3 = text(*s, 4);
        sort17 = text(*s, 5);
    }
    const data::TableRef clase = db_.resolve(QStringLiteral("clase"));
    const QString sql = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? ORDER BY %7 LIMIT 1")
                            .arg(column(clase.def, "tipap"), column(clase.def, "nivel"),
                                 column(clase.def, "cod meserie"), column(clase.def, "cod meserie1"),
                                 data::quoteIdent(clase.physical), column(clase.def, "cod"),
                                 data::quoteIdent(clase.rid));
    data::StmtLease s = db_.statement(sql);
    s->bind(1, codClasa);
    // The student counts as found even without a class row; just the class's values are not read.
    if (!s->step()) return;
    tipap = text(*s, 0);
    nivel = text(*s, 1);
    meserieClasa = integer(*s, 2);
    meserieClasa2 = integer(*s, 3);
}

// Several chapters ask for the same table, as "cal1" in all three, so the answer is kept under the
// lower-case name and not queried again. "No document" is kept as an answer too, and a failure is
// kept as its message and thrown again, so that each chapter asking can report it.
std::optional<PortfolioDocumentRow> SchoolYearReader::document(const QString& table)
{
    const QString key = table.toLower();
    if (const auto e = erori_.constFind(key); e != erori_.constEnd()) throw data::DataError(*e);
    if (const auto d = documente_.constFind(key); d != documente_.constEnd()) return *d;
    try {
        if (!db_.tableExists(table)) throw data::DataError(missingTable(table));
        const data::TableRef ref = db_.resolve(table);
        const QString serie = column(ref.def, "serie diploma"), nr = column(ref.def, "nr diploma");
        // The first row with both series and number counts. Only NULL is ruled out: an empty
        // series passes, which capi4() tests for. A table lacking either field yields no row.
        const QString sql =
            QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? AND %1 IS NOT NULL AND %2 IS NOT NULL ORDER BY %6 LIMIT 1")
                .arg(serie, nr, column(ref.def, "durata"), data::quoteIdent(ref.physical), column(ref.def, "cod elev"),
                     data::quoteIdent(ref.rid));
        data::StmtLease s = db_.statement(sql);
        s->bind(1, cod);
        std::optional<PortfolioDocumentRow> row;
        if (s->step()) row = PortfolioDocumentRow{text(*s, 0), text(*s, 1), text(*s, 2)};
        documente_.insert(key, row);
        return row;
    } catch (const data::ConnectionLost&) {
        // A lost connection says nothing about the table, so it is passed on without being
        // remembered.
        throw;
    } catch (const data::DataError& e) {
        erori_.insert(key, e.message());
        throw;
    }
}

Meserie SchoolYearReader::meserie(qint64 c) const
{
    // A NULL trade code was read as 0, so 0 means no trade. The default Meserie returned here
    // still makes a row in capi4().
    if (c == 0 || !surse_.meserie) return {};
    return surse_.meserie(c);
}

// missingTable() puts the name in the same quotes this looks for. A missing "cal1" in 2019-20
// therefore reads "2019-20, cap. II: tabela „cal1” lipseşte …", while a reason that does not quote
// the table gets its name put in front.
void SchoolYearReader::recordFailure(const QString& capitol, const QString& table, const QString& why)
{
    // A reason that names its table already is not told twice.
    if (why.contains(QStringLiteral("„%1”").arg(table)))
        esecuri_ << QStringLiteral("%1, cap. %2: %3").arg(an_, capitol, why);
    else esecuri_ << QStringLiteral("%1, cap. %2, tabela „%3”: %4").arg(an_, capitol, table, why);
}

// ---------------------------------------------------------------------------
// The three chapters.

namespace {

// The texts that changed with the school year 2014-15: up to the year ending
// in 2014 the older names.
bool before2015(const QString& an) { return an.left(4).toInt() + 1 <= 2014; }

// Runs a table step: the student's document row, or none; a failing table is
// named and gives none.
std::optional<PortfolioDocumentRow> step(SchoolYearReader& an, const char* chapter, const QString& table)
{
    // One bad table costs only its own rows: the failure goes on the reader's list and the chapter
    // carries on as if there were no document.
    try {
        return an.document(table);
    } catch (const data::ConnectionLost&) {
        throw;
    } catch (const data::DataError& e) {
        an.recordFailure(QString::fromLatin1(chapter), table, e.message());
        return std::nullopt;
    }
}

// One document table and the row it gives in chapter II. n is the number of school years counted
// back from the end of the year being read, as PerioadaStudii() does it.
struct ChapterTwoStep {
    const char* tabela;
    const char* niveduc;
    const char* niveducDin2015;  // nullptr: the same
    int n;
    const char* act;  // nullptr: the baccalaureate's, by "port bac"
    const char* actDin2015;
};

// The order here is the order of the rows within a year. The "cal4" row, for example, is written
// with "Şcoala postliceală" in 2013-14 and with "Liceu" in 2014-15.
const ChapterTwoStep kPasiII[] = {
    {"sam", "Şcoala de arte şi meserii", nullptr, 2, "Certificat de absolvire a Şcolii de arte şi meserii", nullptr},
    {"cal1", "Şcoala de arte şi meserii", nullptr, 2, "Certificat de calificare profesională nivel 1", nullptr},
    {"anc", "Anul de completare", nullptr, 1, "Certificat de absolvire a Anului de completare", nullptr},
    {"cal2", "Anul de completare", nullptr, 1, "Certificat de calificare profesională nivel 2", nullptr},
    {"cal3", "Liceu", "Şcoala profesională", 4, "Certificat de calificare profesională nivel 3", nullptr},
    {"cal4", "Şcoala postliceală", "Liceu", 4, "Certificat de calificare profesională nivel 4", nullptr},
    {"l10", "Ciclul inferior al liceului", nullptr, 2, "Certificat de absolvire a ciclului inferior al liceului",
     nullptr},
    {"lic", "Liceu", nullptr, 4, "Certificat de absolvire a liceului", "Diploma de absolvire a liceului"},
    {"ccl1", "Liceu", nullptr, 4,
     "Certificat de competenţă lingvistică de comunicare orală în limba română + supliment descriptiv al "
     "certificatului",
     nullptr},
    {"ccl2", "Liceu", nullptr, 4,
     "Certificat de competenţă lingvistică de comunicare orală în limba maternă + supliment descriptiv al "
     "certificatului",
     nullptr},
    {"ccl3", "Liceu", nullptr, 4,
     "Certificat de competenţă lingvistică într-o limbă de circulaţie internaţională + supliment descriptiv al "
     "certificatului",
     nullptr},
    {"ccd", "Liceu", nullptr, 4, "Certificat de competenţe digitale + supliment descriptiv al certificatului", nullptr},
    {"bac", "Liceu", nullptr, 4, nullptr, nullptr},
    {"gim", "Gimnaziu", nullptr, 4, "Diplomă de absolvire a învăţământului gimnazial", nullptr},
    {"acl", "Liceu", nullptr, 4, "Atestat de competenţă lingvistică", nullptr},
    {"alsp", "Liceu", nullptr, 4, "Atestat de predare a unei limbi străine în învăţământul primar", nullptr},
};

const char* const kCertCompetente = "Certificat de competenţe profesionale";
const char* const kAtestatCompetente = "Atestat de competenţe profesionale";

// These literals hold diacritics, which fromLatin1, used for the plain table names, would garble.
QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

RanduriCapitol cap2(SchoolYearReader& an)
{
    RanduriCapitol out;
    if (!an.gasit()) return out;
    const bool old = before2015(an.an());
    auto add = [&](const QString& niveduc, int n, const QString& act, const PortfolioDocumentRow& d) {
        // The texts go into the chapter's fields by position, so their order must match the fields
        // of chapter 2.
        out << QStringList{niveduc, PerioadaStudii(an.an(), n), act, d.seriesAndNumber(), an.surse().scoala};
    };
    for (const ChapterTwoStep& p : kPasiII) {
        const std::optional<PortfolioDocumentRow> d = step(an, "II", QString::fromLatin1(p.tabela));
        if (!d) continue;
        const QString niveduc = u8(!old && p.niveducDin2015 ? p.niveducDin2015 : p.niveduc);
        QString act;
        if (!p.act)
            act = an.surse().portBac
                      ? QStringLiteral("Diploma de Bacalaureat + supliment descriptiv la diploma de bacalaureat")
                      : QStringLiteral("Diploma de Bacalaureat");
        else act = u8(!old && p.actDin2015 ? p.actDin2015 : p.act);
        add(niveduc, p.n, act, *d);
    }
    // The attestations and the post-secondary certificates: one row of "form"
    // by the first branch that holds, then the second attestation.
    const bool atestat = an.sort2 == QLatin1String("at") || an.sort3 == QLatin1String("a1");
    const QString actAtestat = u8(an.tipap == QLatin1String("CU") ? kCertCompetente : kAtestatCompetente);
    // These marks decide whether "form" is read at all, so a year without that table is no failure
    // for a student who has none of them.
    const bool form = atestat || an.sort2 == QLatin1String("pl") || an.sort2 == QLatin1String("sm") ||
                      an.sort2 == QLatin1String("c5");
    if (form)
        if (const std::optional<PortfolioDocumentRow> d = step(an, "II", QStringLiteral("form"))) {
            // One document gives one row here, and the attestation wins: sort2 "pl" together with
            // sort3 "a1" is written as "Liceu", not as "Şcoala postliceală".
            if (atestat) add(QStringLiteral("Liceu"), 4, actAtestat, *d);
            else if (an.sort2 == QLatin1String("pl")) add(QStringLiteral("Şcoala postliceală"), 3, u8(kCertCompetente), *d);
            else if (an.sort2 == QLatin1String("sm")) add(QStringLiteral("Şcoala de maiştri"), 3, u8(kCertCompetente), *d);
            else
                add(an.nivel == QLatin1String("SPL") ? QStringLiteral("Şcoala postliceală")
                                                     : QStringLiteral("Şcoala de maiştri"),
                    3, QStringLiteral("Certificat de calificare profesională nivel5"), *d);
        }
    // Either attestation mark is enough to look in "form1"; a row appears only if the student has
    // a document there.
    if (atestat)
        if (const std::optional<PortfolioDocumentRow> d = step(an, "II", QStringLiteral("form1")))
            add(QStringLiteral("Liceu"), 4, actAtestat, *d);
    return out;
}

namespace {

// The length of the level-3 schooling: a whole number of years, or none
// (empty, or not a whole number: the row is written without a period).
int durata(const QString& text)
{
    // "3" gives 3; an empty text or "2,5" gives 0, for which PerioadaStudii() returns an empty
    // period instead of throwing.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

// Asks again for some of chapter II's tables, under its own conditions; answers already fetched
// for this year come from the reader's cache.
RanduriCapitol cap3(SchoolYearReader& an)
{
    RanduriCapitol out;
    if (!an.gasit()) return out;
    auto add = [&](const QString& nivcal, const QString& per, const QString& cert, const PortfolioDocumentRow& d) {
        out << QStringList{nivcal, per, cert, d.seriesAndNumber(), an.surse().scoala};
    };
    auto period = [&](int n) { return PerioadaStudii(an.an(), n); };
    const struct {
        const char* tabela;
        int n;  // 0: the row's "durata"
        int level;
    } levels[] = {{"cal1", 2, 1}, {"cal2", 1, 2}, {"cal3", 0, 3}, {"cal4", 4, 4}};
    // Where n is 0 the length comes from the document: "cal3" with a "durata" of 3 in 2019-20
    // gives the period "2017-2020".
    for (const auto& l : levels)
        if (const std::optional<PortfolioDocumentRow> d = step(an, "III", QString::fromLatin1(l.tabela)))
            add(QStringLiteral("Nivelul %1 de calificare").arg(l.level), period(l.n ? l.n : durata(d->durata)),
                QStringLiteral("Certificat de calificare profesională nivel %1").arg(l.level), *d);

    const bool postliceal = an.sort2 == QLatin1String("pl") || an.sort2 == QLatin1String("sm");
    const bool nivel5 = an.sort2 == QLatin1String("c5");
    const bool competente =
        (an.sort2 == QLatin1String("at") || an.sort3 == QLatin1String("a1")) && an.tipap == QLatin1String("CU");
    if (postliceal || nivel5 || competente)
        if (const std::optional<PortfolioDocumentRow> d = step(an, "III", QStringLiteral("form"))) {
            // These tests are not exclusive branches as in cap2(): sort2 "pl", sort3 "a1" and the
            // class type "CU" give two rows from the one document.
            if (postliceal) {
                // A class level other than "SPL" or "SM" still gets its row, with period, series
                // and number, but with the level name and the certificate blank.
                const bool spl = an.nivel == QLatin1String("SPL"), sm = an.nivel == QLatin1String("SM");
                add(spl ? QStringLiteral("Şcoala postliceală") : sm ? QStringLiteral("Şcoala de maiştri") : QString(),
                    period(3), spl || sm ? u8(kCertCompetente) : QString(), *d);
            }
            if (nivel5)
                add(QStringLiteral("Nivelul 5 de calificare"), period(3),
                    QStringLiteral("Certificat de calificare profesională nivel 5"), *d);
            if (competente) add(QStringLiteral("Nivelul 3 de calificare"), period(4), u8(kCertCompetente), *d);
        }
    if (competente)
        if (const std::optional<PortfolioDocumentRow> d = step(an, "III", QStringLiteral("form1")))
            add(QStringLiteral("Nivelul 3 de calificare"), period(4), u8(kCertCompetente), *d);
    // Looked up for any student found in the year, whereas "alsp" below is read only under its
    // mark in sort17.
    if (const std::optional<PortfolioDocumentRow> d = step(an, "III", QStringLiteral("acl")))
        add(QStringLiteral("Liceu"), period(4), QStringLiteral("Atestat de competenţă lingvistică"), *d);
    if (an.sort17 == QLatin1String("alsp"))
        if (const std::optional<PortfolioDocumentRow> d = step(an, "III", QStringLiteral("alsp")))
            add(QStringLiteral("Liceu"), period(4),
                QStringLiteral("Atestat de predare a unei limbi străine în învăţământul primar"), *d);
    return out;
}

RanduriCapitol capi4(SchoolYearReader& an)
{
    RanduriCapitol out;
    if (!an.gasit()) return out;
    const Meserie clasa = an.meserie(an.meserieClasa);
    // A group: the qualification, the first competence and the certificate,
    // then a row for every further competence.
    auto group = [&](const QString& cal, const QString& cert, const Meserie& m) {
        // splitCompetences() returns at least one line, so first() is valid. Competences "A" and
        // "B" give the rows (cal, A, cert) and (blank, B, blank).
        const QStringList lines = splitCompetences(m.competente);
        out << QStringList{cal, lines.first(), cert};
        for (qsizetype i = 1; i < lines.size(); ++i) out << QStringList{QString(), lines[i], QString()};
    };
    auto level = [](int n) { return QStringLiteral("Certificat de calificare profesională nivel %1").arg(n); };
    const struct {
        const char* tabela;
        int level;
    } levels[] = {{"cal1", 1}, {"cal2", 2}, {"cal3", 3}, {"cal4", 4}};
    for (const auto& l : levels)
        if (const std::optional<PortfolioDocumentRow> d = step(an, "IV", QString::fromLatin1(l.tabela))) {
            // Level 4 goes by the student's own trade code, the lower levels by the class's. Level
            // 1 alone has its name composed from the "prep" and "lucrator" settings.
            const Meserie m = l.level == 4 ? an.meserie(an.codMeserie) : clasa;
            const QString cal =
                l.level == 1 ? levelOneName(an.surse().prep, an.surse().lucrator, m.nume) : m.nume;
            // document() lets an empty series through; such a group keeps the qualification and
            // its competences but names no certificate.
            group(cal, d->serie.isEmpty() ? QString() : level(l.level), m);
        }
    const bool cu = an.tipap == QLatin1String("CU");
    // Outside "CU" there is no group: a single row carries the trade's name in the competence
    // place and leaves the qualification blank.
    if (an.sort2 == QLatin1String("at"))
        if (step(an, "IV", QStringLiteral("form"))) {
            if (cu) group(clasa.nume, u8(kCertCompetente), clasa);
            else out << QStringList{QString(), clasa.nume, u8(kAtestatCompetente)};
        }
    // Tested apart from sort2, so a student with both marks can get both entries; outside "CU"
    // this one names the class's second trade.
    if (an.sort3 == QLatin1String("a1"))
        if (step(an, "IV", QStringLiteral("form1"))) {
            if (cu) group(clasa.nume, u8(kCertCompetente), clasa);
            else out << QStringList{QString(), an.meserie(an.meserieClasa2).nume, u8(kAtestatCompetente)};
        }
    const bool postliceal = an.sort2 == QLatin1String("pl") || an.sort2 == QLatin1String("sm");
    // Cannot meet the "at" case above, since both test sort2, so "form" is written at most once
    // per year.
    if (postliceal || an.sort2 == QLatin1String("c5"))
        if (step(an, "IV", QStringLiteral("form")))
            group(clasa.nume, postliceal ? u8(kCertCompetente) : level(5), clasa);
    return out;
}

// ---------------------------------------------------------------------------
// The walk.

namespace {

// Taken once before the walk, so the rows of past years carry the present school name and
// settings.
SharedSources sharedSources(model::Tdm& dm)
{
    SharedSources s;
    s.scoala = scoala_noastra;
    data::Table& diverse = dm.t_diverse;
    if (diverse.active() && !diverse.isEmpty()) {
        // As the settings show them now, an edit not yet posted included.
        if (data::Field* f = diverse.findField(QStringLiteral("port bac"))) s.portBac = f->asBoolean();
        if (data::Field* f = diverse.findField(QStringLiteral("prep"))) s.prep = f->asString();
        if (data::Field* f = diverse.findField(QStringLiteral("lucrator"))) s.lucrator = f->asBoolean();
    }
    // The trades of the reference database, each read once per walk.
    auto cache = std::make_shared<QHash<qint64, Meserie>>();
    data::Database* ref = &dm.diverse;
    // The cache sits behind a shared_ptr because the function outlives this call and its copies
    // must share one store. The database is held by bare pointer, so dm must live as long as they
    // do.
    s.meserie = [cache, ref](qint64 cod) -> Meserie {
        if (const auto it = cache->constFind(cod); it != cache->constEnd()) return *it;
        Meserie m;
        if (ref->isOpen() && ref->tableExists(QStringLiteral("meserii"))) {
            const data::TableRef t = ref->resolve(QStringLiteral("meserii"));
            data::StmtLease st = ref->statement(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                                    .arg(column(t.def, "nume meserie"), column(t.def, "comp1"),
                                                         data::quoteIdent(t.physical), column(t.def, "cod")));
            st->bind(1, cod);
            if (st->step()) m = {text(*st, 0), text(*st, 1)};
        }
        // An unknown code is stored too, as an empty Meserie, and is not looked up again.
        cache->insert(cod, m);
        return m;
    };
    return s;
}

}  // namespace

TakeOverResult takeOverFromSchoolYears(model::Tdm& dm, const students::YearAccess& access, const QList<int>& capitole,
                                     const std::function<void(int, int)>& progres)
{
    TakeOverResult r;
    // The functions in access are optional. Without openYear the current year is the name of the
    // open database's folder, without years only that year is read, and without bind a year is
    // sought beside the open one: from "ani/2019-20" to "ani/2018-19".
    const QString current =
        access.openYear ? access.openYear() : QFileInfo(dm.datele2000.folder()).fileName();
    const QStringList years = yearsToTakeOver(access.years ? access.years() : QStringList{current}, current);
    const SharedSources surse = sharedSources(dm);
    QHash<int, RanduriCapitol> rows;
    for (int n : capitole) rows.insert(n, {});

    data::Database other(QStringLiteral("datele_portofoliu"));
    int done = 0;
    for (const QString& y : years) {
        // A destructor does the counting so that a year left by continue is counted too: three
        // years give (1, 3), (2, 3) and (3, 3). progres must not throw, because an exception
        // leaving this destructor ends the program.
        struct Advance {
            int& done;
            int total;
            const std::function<void(int, int)>& progres;
            ~Advance()
            {
                ++done;
                if (progres) progres(done, total);
            }
        } advance{done, int(years.size()), progres};
        data::Database* db = &dm.datele2000;
        // The current year through the open database, which stays open.
        if (y != current || !dm.datele2000.isOpen()) {
            db = &other;
            try {
                // The same object serves year after year, and after a failed open it comes back
                // here without the close at the loop's end. Read-only has to be set before open().
                other.close();
                other.setReadOnly(true);
                if (access.bind) access.bind(other, y);
                else other.setFolder(QFileInfo(dm.datele2000.folder()).dir().filePath(y));
                // A year on record without a database gives nothing, and is no failure.
                if (!other.existsOnDisk()) continue;
                other.open();
            } catch (const data::ConnectionLost&) {
                throw;
            } catch (const std::exception& e) {
                r.failureList << QStringLiteral("%1: baza de date a anului nu a putut fi deschisă (%2)")
                                 .arg(y, QString::fromUtf8(e.what()));
                continue;
            }
        }
        an_scolar_port = y;
        // Empty until the constructor has succeeded, which tells the handler below whether there
        // are table failures to collect.
        std::optional<SchoolYearReader> an;
        try {
            an.emplace(*db, y, cnp_port, surse);
            // Changed only where the student is found, so after the walk it holds the class type
            // of the last such year.
            if (an->gasit()) tipap_port = an->tipap;
            for (int n : capitole) {
                if (n == 2) rows[n] << cap2(*an);
                else if (n == 3) rows[n] << cap3(*an);
                else if (n == 4) rows[n] << capi4(*an);
            }
            // Reached once the chapters asked for were gone through; a year with failed tables
            // still counts, as step() keeps those failures from throwing.
            r.ani << y;
        } catch (const data::ConnectionLost&) {
            throw;
        } catch (const std::exception& e) {
            // The rows of the chapters read before stay; the year is named.
            if (an) r.failureList << an->failureList();
            // Emptied once its list is taken, so that the line after the handler does not add the
            // same failures twice.
            an.reset();
            r.failureList << QStringLiteral("%1: %2").arg(y, QString::fromUtf8(e.what()));
        }
        if (an) r.failureList << an->failureList();
        if (db == &other) other.close();
    }
    other.close();

    // The chapters change together, as replaceChapter() joins this transaction. A chapter for
    // which no row was found is replaced as well and ends up empty.
    dm.portofoliu.transaction([&] {
        for (int n : capitole) {
            replaceChapter(dm, n, rows.value(n));
            r.randuri += int(rows.value(n).size());
        }
    });
    return r;
}

}  // namespace vel::port
