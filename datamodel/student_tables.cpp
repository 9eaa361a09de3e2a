// A changed CNP takes the student's register and portfolio tables with it.
// Those live in files of their own, committed after the school year: the
// renames under way are written down in the school year, in the same
// transaction as the new code, and the next start finishes whatever a stop
// left between the commits.

#include "M_dm.h"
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

bool areRenamesUnderWay(Database& an)
{
    if (!an.isOpen() || !hasRenamesTable(an)) return false;
    data::Stmt s(an.handle(), QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(data::quoteIdent(kPendingRenames)));
    return s.step();
}

void Tdm::renameStudentTables(const QList<StudentTableMove>& moves)
{
    if (moves.isEmpty()) return;
    if (!datele2000.inTransaction())
        throw data::DataError(QStringLiteral("Tabelele elevului se redenumesc numai împreună cu anul şcolar."));
    scrieMarkerStergeri(datele2000);
    if (!hasRenamesTable(datele2000))
        datele2000.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1(baza TEXT NOT NULL, vechi TEXT NOT NULL, nou TEXT NOT NULL)")
                            .arg(data::quoteIdent(kPendingRenames)));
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
