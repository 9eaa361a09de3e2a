// A changed CNP takes the student's register and portfolio tables with it,
// and the computed averages go to the student's record and to his register
// sheet at once. The register and the portfolio live in files of their own,
// committed after the school year: the work under way is written down in the
// school year, in the same transaction as its own change, and the next start
// finishes whatever a stop left between the commits.

#include <QJsonArray>
#include <QJsonDocument>

#include "M_dm.h"
#include "templates.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"
#include "platform/os/crash_point.h"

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
    scrieMarkerStergeri(an);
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

QList<GradesRow> gradesFromJson(const QString& json)
{
    QList<GradesRow> rows;
    for (const QJsonValue& r : QJsonDocument::fromJson(json.toUtf8()).array()) {
        GradesRow row;
        for (const QJsonValue& f : r.toArray()) {
            const QJsonArray pair = f.toArray();
            if (pair.size() == 2 && pair[0].isString() && pair[1].isString())
                row.push_back({pair[0].toString(), pair[1].toString()});
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

void commitFollowers(const QList<Database*>& followers, const char* operation)
{
    const QByteArray op(operation);
    os::punctDeOprire((op + ".dupa-anul-scolar").constData());
    for (int i = 0; i < followers.size(); ++i) {
        if (i > 0) os::punctDeOprire((op + ".intre-matricol-si-portofoliu").constData());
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
            os::punctDeOprire("medii.inainte-de-incheiere");
            datele2000.exec(QStringLiteral("DELETE FROM %1").arg(data::quoteIdent(kPendingGrades)));
            stergeMarkerStergeri(datele2000);
        });
    }
    writeGradesRows(foimatricole, table, rows);
    os::punctDeOprire("medii.inainte-de-confirmare");
}

bool areGradesUnderWay(Database& an) { return recordHoldsRows(an, kPendingGrades); }

int completeazaMediiIntrerupte(Database& an, Database& matricol)
{
    if (!hasGradesTable(an)) return 0;
    QList<std::pair<QString, QString>> records;
    {
        data::Stmt s(an.handle(), QStringLiteral("SELECT tabela, randuri FROM %1 ORDER BY rowid").arg(data::quoteIdent(kPendingGrades)));
        while (s.step()) records.push_back({s.value(0).toString(), s.value(1).toString()});
    }
    int done = 0;
    if (!records.isEmpty()) {
        if (!matricol.isOpen())
            throw data::DataError(QStringLiteral("Mediile întrerupte ale unui elev nu pot fi scrise în foaia matricolă: "
                                                 "registrul matricol nu poate fi deschis."));
        matricol.transaction([&] {
            for (const auto& [table, json] : records) {
                // Only a student's own grades table takes them.
                if (!isValidCnpForTableName(table) || !matricol.tableExists(table)) continue;
                writeGradesRows(matricol, table, gradesFromJson(json));
                ++done;
            }
        });
    }
    an.exec(QStringLiteral("DELETE FROM %1").arg(data::quoteIdent(kPendingGrades)));
    stergeMarkerStergeri(an);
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
        os::punctDeOprire("redenumire.inainte-de-incheiere");
        datele2000.exec(QStringLiteral("DELETE FROM %1").arg(data::quoteIdent(kPendingRenames)));
        stergeMarkerStergeri(datele2000);
    });
    for (const StudentTableMove& m : moves) {
        datele2000.exec(QStringLiteral("INSERT INTO %1(baza, vechi, nou) VALUES(?, ?, ?)").arg(data::quoteIdent(kPendingRenames)),
                        {m.db == &foimatricole ? kRegister : kPortfolio, m.from, m.to});
        m.db->renameTable(m.from, m.to);
    }
    os::punctDeOprire("redenumire.inainte-de-confirmare");
}

int completeazaRedenumiriIntrerupte(Database& an, Database& matricol, Database& portofoliu)
{
    if (!hasRenamesTable(an)) return 0;
    struct Row {
        QString db, from, to;
    };
    QList<Row> rows;
    {
        data::Stmt s(an.handle(), QStringLiteral("SELECT baza, vechi, nou FROM %1").arg(data::quoteIdent(kPendingRenames)));
        while (s.step()) rows.push_back({s.value(0).toString(), s.value(1).toString(), s.value(2).toString()});
    }
    int done = 0;
    for (const Row& r : rows) {
        Database* db = r.db == kRegister ? &matricol : r.db == kPortfolio ? &portofoliu : nullptr;
        // Only a student's own tables, of one kind, follow a code.
        if (!db || db->kindOf(r.from).isEmpty() || db->kindOf(r.from) != db->kindOf(r.to)) continue;
        if (!db->isOpen())
            throw data::DataError(QStringLiteral("Schimbarea întreruptă a unui CNP nu poate fi încheiată: registrul "
                                                 "matricol sau portofoliul nu poate fi deschis."));
        // A rename that committed has nothing left under the old name.
        if (db->tableExists(r.from) && !db->tableExists(r.to)) {
            db->renameTable(r.from, r.to);
            ++done;
        }
    }
    an.exec(QStringLiteral("DELETE FROM %1").arg(data::quoteIdent(kPendingRenames)));
    stergeMarkerStergeri(an);
    return done;
}

}  // namespace vel::model
