// A changed CNP takes the student's register and portfolio tables with it,
// and the computed averages go to the student's record and to his register
// sheet at once. The register and the portfolio live in files of their own,
// committed after the school year: the work under way is written down in the
// school year, in the same transaction as its own change, and the next start
// finishes whatever a stop left between the commits.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <optional>

#include "M_dm.h"
#include "cnp.h"
#include "templates.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"
#include "platform/os/crash_point.h"
#include "platform/os/whole_file.h"

namespace vel::model {

namespace {

const QString kPendingRenames = QStringLiteral("__redenumiri_in_curs");
// The databases a recorded rename is in, by the name the record keeps.
const QString kRegister = QStringLiteral("matricol");
const QString kPortfolio = QStringLiteral("portofoliu");

bool hasRenamesTable(Database& an) { return an.handle()->physicalTableExists(kPendingRenames); }

// A record of work under way in the school year `an`, made when missing,
// inside the caller's transaction, its marker on the disk first.
void prepareRecord(Database& an, const QString& record, const QString& columns, const QString& refusal)
{
    if (!an.inTransaction()) throw data::DataError(refusal);
    writeDeletionMarker(an);
    if (!an.handle()->physicalTableExists(record))
        an.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1(%2)").arg(data::quoteIdent(record), columns));
}

bool recordHoldsRows(Database& an, const QString& record)
{
    if (!an.isOpen() || !an.handle()->physicalTableExists(record)) return false;
    data::Stmt s(an.handle(), QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(data::quoteIdent(record)));
    return s.step();
}

// The grades rows still owed to the register, each table's rows as JSON.
const QString kPendingGrades = QStringLiteral("__medii_in_curs");

bool hasGradesTable(Database& an) { return an.handle()->physicalTableExists(kPendingGrades); }

QString gradesToJson(const QList<GradesRow>& rows)
{
    QJsonArray all;
    for (const GradesRow& row : rows) {
        QJsonArray fields;
        for (const auto& [name, text] : row) fields.append(QJsonArray{name, text});
        all.append(fields);
    }
    return QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact));
}

// The rows of a grades record as JSON: a list of rows, each a list of
// [field, text] pairs; anything else is no record the program wrote.
std::optional<QList<GradesRow>> strictGradesFromJson(const QString& json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    QList<GradesRow> rows;
    for (const QJsonValue& r : doc.array()) {
        if (!r.isArray()) return std::nullopt;
        GradesRow row;
        for (const QJsonValue& f : r.toArray()) {
            const QJsonArray pair = f.toArray();
            if (!f.isArray() || pair.size() != 2 || !pair[0].isString() || !pair[1].isString()) return std::nullopt;
            row.push_back({pair[0].toString(), pair[1].toString()});
        }
        rows.push_back(row);
    }
    return rows;
}

// The rows of a student's table in a database of per-student tables.
qint64 rowsOf(Database& db, const QString& table)
{
    const data::TableRef ref = db.resolve(table);
    if (ref.key.isEmpty()) {
        data::Stmt s(db.handle(), QStringLiteral("SELECT count(*) FROM %1").arg(data::quoteIdent(ref.physical)));
        return s.step() ? s.int64(0) : 0;
    }
    data::Stmt s(db.handle(), QStringLiteral("SELECT count(*) FROM %1 WHERE %2=?")
                                  .arg(data::quoteIdent(ref.physical), data::quoteIdent(QStringLiteral("__key"))));
    s.bind(1, ref.key);
    return s.step() ? s.int64(0) : 0;
}

// A student's own tables in the register or the portfolio, in one order for every code.
QStringList studentTables(const QString& base, const QString& cnp)
{
    if (base == kRegister) return {gradesTableName(cnp), schoolYearsTableName(cnp)};
    QStringList out;
    for (int c = 2; c <= 5; ++c) out << chapterTableName(cnp, c);
    return out;
}

}  // namespace

const QStringList& recordsInProgress()
{
    static const QStringList records = {QStringLiteral("__stergeri_in_curs"), kPendingRenames, kPendingGrades};
    return records;
}

QStringList recordColumns(const QString& record)
{
    if (record == kPendingRenames) return {QStringLiteral("baza"), QStringLiteral("vechi"), QStringLiteral("nou")};
    if (record == kPendingGrades) return {QStringLiteral("tabela"), QStringLiteral("randuri")};
    return {QStringLiteral("cnp")};
}

void checkRecordColumns(Database& an, const QString& record, const QStringList& columns)
{
    QStringList have;
    {
        data::Stmt s(an.handle(), QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        s.bind(1, record);
        while (s.step()) have << data::foldName(s.value(0).toString());
    }
    QStringList want;
    for (const QString& c : columns) want << data::foldName(c);
    have.sort();
    want.sort();
    if (have != want)
        throw RecordRefused(QStringLiteral("coloanele ei (%1) nu sunt cele pe care le scrie programul (%2)")
                                .arg(have.join(QStringLiteral(", ")), columns.join(QStringLiteral(", "))));
}

bool isStudentOfYear(Database& an, const QString& cnp)
{
    const data::TableRef elevi = an.resolve(QStringLiteral("elevi"));
    data::Stmt s(an.handle(), QStringLiteral("SELECT 1 FROM %1 WHERE %2=? LIMIT 1")
                                  .arg(data::quoteIdent(elevi.physical), data::quoteIdent(QStringLiteral("cnp"))));
    s.bind(1, cnp);
    return s.step();
}

QString setRecordAside(Database& an, const QString& record, const QString& why)
{
    QJsonArray columns, rows;
    {
        data::Stmt s(an.handle(), QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        s.bind(1, record);
        while (s.step()) columns.append(s.value(0).toString());
    }
    {
        data::Stmt s(an.handle(), QStringLiteral("SELECT * FROM %1").arg(data::quoteIdent(record)));
        while (s.step()) {
            QJsonArray row;
            for (int i = 0; i < s.columnCount(); ++i) {
                const QVariant v = s.value(i);
                row.append(v.typeId() == QMetaType::QByteArray ? QJsonValue(QString::fromLatin1(v.toByteArray().toBase64()))
                                                               : QJsonValue::fromVariant(v));
            }
            rows.append(row);
        }
    }
    const QJsonObject kept{{QStringLiteral("an"), QFileInfo(an.folder()).fileName()},
                           {QStringLiteral("tabela"), record},
                           {QStringLiteral("motiv"), why},
                           {QStringLiteral("coloane"), columns},
                           {QStringLiteral("randuri"), rows}};
    const QString name = QStringLiteral("%1-pus-deoparte-%2.json")
                             .arg(record.mid(2), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    os::WholeFile file(QDir(an.folder()).filePath(name));
    const QByteArray bytes = QJsonDocument(kept).toJson(QJsonDocument::Indented);
    if (file.device().write(bytes) != bytes.size())
        throw data::DataError(QStringLiteral("Fişierul %1 nu poate fi scris.").arg(file.target()));
    const QString path = file.commitAsNew();
    // Out of the data: the next operation makes its record afresh.
    an.exec(QStringLiteral("DROP TABLE %1").arg(data::quoteIdent(record)));
    removeDeletionMarker(an);
    return path;
}

void commitFollowers(const QList<Database*>& followers, const char* operation)
{
    const QByteArray op(operation);
    os::crashPoint((op + ".dupa-anul-scolar").constData());
    for (int i = 0; i < followers.size(); ++i) {
        if (i > 0) os::crashPoint((op + ".intre-matricol-si-portofoliu").constData());
        try {
            followers[i]->commit();
        } catch (...) {
            // What is left is done at the next start, from the record.
            for (int j = i + 1; j < followers.size(); ++j) followers[j]->rollback();
            throw;
        }
    }
}

void writeGradesRows(Database& matricol, const QString& table, const QList<GradesRow>& rows)
{
    matricol.transaction([&] {
        data::Table w(QStringLiteral("medii"), &matricol);
        w.setTableName(table);
        w.setIndexName(QStringLiteral("i_cod"));
        w.open();
        auto put = [&](const GradesRow& row, bool fresh) {
            bool editing = fresh;
            auto edit = [&] {
                if (!editing) w.edit(), editing = true;
            };
            for (const auto& [name, text] : row) {
                data::Field* f = w.findField(name);
                if (!f) continue;  // a field the table does not have holds nothing to keep
                if (data::sameName(name, QStringLiteral("cod"))) {
                    const qint64 cod = text.toLongLong();
                    if (fresh || f->asInteger() != cod) edit(), f->setAsInteger(cod);
                } else if (fresh || f->asString() != text) {
                    edit(), f->setAsString(text);
                }
            }
            if (editing) w.post();
        };
        qsizetype k = 0;
        for (w.first(); !w.eof() && k < rows.size(); w.next(), ++k) put(rows[k], false);
        for (; k < rows.size(); ++k) {
            w.append();
            put(rows[k], true);
        }
        w.close();
    });
}

void Tdm::writeGradesWithSchoolYear(const QString& table, const QList<GradesRow>& rows)
{
    prepareRecord(datele2000, kPendingGrades, QStringLiteral("tabela TEXT NOT NULL, randuri TEXT NOT NULL"),
                  QStringLiteral("Notele elevului se scriu în foaia matricolă numai împreună cu anul şcolar."));
    datele2000.exec(QStringLiteral("INSERT INTO %1(tabela, randuri) VALUES(?, ?)").arg(data::quoteIdent(kPendingGrades)),
                    {table, gradesToJson(rows)});
    // The register's transaction is undone with the school year's, a failure
    // of its writing on the way included; once the school year has
    // committed, a stop before the register does is finished at the start.
    // One transaction of the register for all the rows of the school year's.
    if (!gradesUnderWay_) {
        gradesUnderWay_ = true;
        const bool own = !foimatricole.inTransaction();
        foimatricole.begin();
        datele2000.onRollback([this] {
            gradesUnderWay_ = false;
            if (foimatricole.inTransaction()) foimatricole.rollback();
        });
        datele2000.onCommit([this, own] {
            gradesUnderWay_ = false;
            if (own) commitFollowers({&foimatricole}, "medii");
            else foimatricole.commit();  // part of the caller's own transaction of the register
            os::crashPoint("medii.inainte-de-incheiere");
            datele2000.exec(QStringLiteral("DELETE FROM %1").arg(data::quoteIdent(kPendingGrades)));
            removeDeletionMarker(datele2000);
        });
    }
    writeGradesRows(foimatricole, table, rows);
    os::crashPoint("medii.inainte-de-confirmare");
}

bool areGradesUnderWay(Database& an) { return recordHoldsRows(an, kPendingGrades); }

int completeInterruptedAverages(Database& an, Database& matricol)
{
    if (!hasGradesTable(an)) return 0;
    checkRecordColumns(an, kPendingGrades, recordColumns(kPendingGrades));
    QList<std::pair<QString, QString>> records;
    {
        data::Stmt s(an.handle(), QStringLiteral("SELECT tabela, randuri FROM %1 ORDER BY rowid").arg(data::quoteIdent(kPendingGrades)));
        while (s.step()) records.push_back({s.value(0).toString(), s.value(1).toString()});
    }
    // Every row checked before any is written: a student of the year, his
    // own grades sheet, rows as the program writes them, and no more rows
    // than the computation adds (the general average). A field the sheet
    // does not have is left out by the writing, as in the computation.
    QList<std::pair<QString, QList<GradesRow>>> writes;
    for (const auto& [table, json] : records) {
        if (!isCnpShape(table) || gradesTableName(table) != table)
            throw RecordRefused(QStringLiteral("„%1” nu este foaia matricolă a unui elev").arg(table));
        if (!isStudentOfYear(an, table))
            throw RecordRefused(QStringLiteral("niciun elev al anului nu are CNP-ul %1").arg(table));
        if (!matricol.isOpen())
            throw data::DataError(QStringLiteral("Mediile întrerupte ale unui elev nu pot fi scrise în foaia matricolă: "
                                                 "registrul matricol nu poate fi deschis."));
        if (!matricol.tableExists(table))
            throw RecordRefused(QStringLiteral("elevul cu CNP-ul %1 nu are foaie matricolă").arg(table));
        const std::optional<QList<GradesRow>> rows = strictGradesFromJson(json);
        if (!rows) throw RecordRefused(QStringLiteral("notele elevului cu CNP-ul %1 nu pot fi citite").arg(table));
        const qint64 stored = rowsOf(matricol, table);
        if (rows->size() > stored + 1)
            throw RecordRefused(QStringLiteral("are %1 rânduri de note pentru elevul cu CNP-ul %2, a cărui foaie matricolă "
                                               "are %3, iar calculul adaugă cel mult rândul mediei generale")
                                    .arg(rows->size())
                                    .arg(table)
                                    .arg(stored));
        writes.push_back({table, *rows});
    }
    int done = 0;
    if (!writes.isEmpty())
        matricol.transaction([&] {
            for (const auto& [table, rows] : writes) {
                writeGradesRows(matricol, table, rows);
                ++done;
            }
        });
    an.exec(QStringLiteral("DELETE FROM %1").arg(data::quoteIdent(kPendingGrades)));
    removeDeletionMarker(an);
    return done;
}

bool areRenamesUnderWay(Database& an) { return recordHoldsRows(an, kPendingRenames); }

void Tdm::renameStudentTables(const QList<StudentTableMove>& moves)
{
    if (moves.isEmpty()) return;
    prepareRecord(datele2000, kPendingRenames, QStringLiteral("baza TEXT NOT NULL, vechi TEXT NOT NULL, nou TEXT NOT NULL"),
                  QStringLiteral("Tabelele elevului se redenumesc numai împreună cu anul şcolar."));
    QList<Database*> followers;
    for (const StudentTableMove& m : moves) {
        if (m.db != &foimatricole && m.db != &portofoliu)
            throw data::DataError(QStringLiteral("Numai foaia matricolă şi portofoliul urmează CNP-ul elevului."));
        if (!followers.contains(m.db)) followers << m.db;
    }
    // Each file's transaction is undone with the school year's, a failure
    // of a rename on the way included.
    datele2000.onRollback([followers] {
        for (Database* db : followers)
            if (db->inTransaction()) db->rollback();
    });
    for (Database* db : followers) db->begin();
    // A stop between these commits leaves the record: the next start does
    // each rename still to do, in whichever file it is missing.
    datele2000.onCommit([this, followers] {
        commitFollowers(followers, "redenumire");
        os::crashPoint("redenumire.inainte-de-incheiere");
        datele2000.exec(QStringLiteral("DELETE FROM %1").arg(data::quoteIdent(kPendingRenames)));
        removeDeletionMarker(datele2000);
    });
    for (const StudentTableMove& m : moves) {
        datele2000.exec(QStringLiteral("INSERT INTO %1(baza, vechi, nou) VALUES(?, ?, ?)").arg(data::quoteIdent(kPendingRenames)),
                        {m.db == &foimatricole ? kRegister : kPortfolio, m.from, m.to});
        m.db->renameTable(m.from, m.to);
    }
    os::crashPoint("redenumire.inainte-de-confirmare");
}

int completeInterruptedRenames(Database& an, Database& matricol, Database& portofoliu)
{
    if (!hasRenamesTable(an)) return 0;
    checkRecordColumns(an, kPendingRenames, recordColumns(kPendingRenames));
    struct Row {
        QString db, from, to;
    };
    QList<Row> rows;
    {
        data::Stmt s(an.handle(), QStringLiteral("SELECT baza, vechi, nou FROM %1").arg(data::quoteIdent(kPendingRenames)));
        while (s.step()) rows.push_back({s.value(0).toString(), s.value(1).toString(), s.value(2).toString()});
    }
    // Every row checked before any table moves: one of a student's own
    // tables, once, to the same table of a code that a student of the year
    // has now and that the old code no longer is.
    QSet<QString> seen;
    for (const Row& r : rows) {
        if (r.db != kRegister && r.db != kPortfolio)
            throw RecordRefused(QStringLiteral("„%1” nu este registrul matricol sau portofoliul").arg(r.db));
        const QString from = r.from.left(kCnpLength), to = r.to.left(kCnpLength);
        const qsizetype k = studentTables(r.db, from).indexOf(r.from);
        if (!isCnpShape(from) || !isCnpShape(to) || from == to || k < 0 ||
            studentTables(r.db, to).indexOf(r.to) != k)
            throw RecordRefused(QStringLiteral("„%1” → „%2” nu este o tabelă a unui elev care urmează CNP-ul lui").arg(r.from, r.to));
        if (!isStudentOfYear(an, to)) throw RecordRefused(QStringLiteral("niciun elev al anului nu are CNP-ul %1").arg(to));
        if (isStudentOfYear(an, from))
            throw RecordRefused(QStringLiteral("elevul cu CNP-ul %1 este încă în anul şcolar").arg(from));
        if (seen.contains(r.db + QLatin1Char('/') + r.from))
            throw RecordRefused(QStringLiteral("tabela „%1” apare de mai multe ori").arg(r.from));
        seen << r.db + QLatin1Char('/') + r.from;
    }
    int done = 0;
    for (const Row& r : rows) {
        Database* db = r.db == kRegister ? &matricol : &portofoliu;
        if (!db->isOpen()) {
            if (!db->existsOnDisk()) continue;  // no file: none of the student's tables to move
            throw data::DataError(QStringLiteral("Schimbarea întreruptă a unui CNP nu poate fi încheiată: registrul "
                                                 "matricol sau portofoliul nu poate fi deschis."));
        }
        if (db->kindOf(r.from).isEmpty() || db->kindOf(r.from) != db->kindOf(r.to)) continue;
        // A rename that committed has nothing left under the old name.
        if (db->tableExists(r.from) && !db->tableExists(r.to)) {
            db->renameTable(r.from, r.to);
            ++done;
        }
    }
    an.exec(QStringLiteral("DELETE FROM %1").arg(data::quoteIdent(kPendingRenames)));
    removeDeletionMarker(an);
    return done;
}

}  // namespace vel::model
