#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <thread>
#include <functional>

#include "fixture.h"
#include "platform/data/collation.h"
#include "platform/data/engine.h"
#include "platform/data/traffic.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"

namespace vel::test {

class EngineSql : public EngineTest {};
VEL_ON_BOTH_ENGINES(EngineSql);

using namespace vel::data;

namespace {
TableDef namesDef()
{
    return TableBuilder("nume").autoInc("cod").str("nume", 30).index("i_nume", {"nume"});
}
}  // namespace

// The order and the equality of names are the same in a file and on the
// server: a list sorted by the server is sorted by our own comparison.
TEST_P(EngineSql, RomanianOrderAndEqualityOnEveryEngine)
{
    Store store(GetParam());
    Database db("diverse");
    store.bind(db);
    db.open(true);
    db.createTable(namesDef());
    const QStringList words{"Ţugui", "ana", "Ăna", "Âna", "Bogdan", "Îna", "Ina", "Șara", "Sara", "Tara",
                            "Tudor", "Ursu", "Ana Maria", "Anabela", "clasa 9", "clasa 10", "Éva", "Eva",
                            "Ewa",   "Ödön", "Otto", "ŞTEFAN", "zoe"};
    for (const QString& w : words) appendRow(db, "nume", {{"nume", w}});

    Table t("t", &db);
    t.setTableName("nume");
    t.setIndexName("i_nume");
    t.open();
    const QStringList sorted = names(t, "nume");
    ASSERT_EQ(sorted.size(), words.size());
    for (int i = 1; i < sorted.size(); ++i)
        EXPECT_LE(compareRo(sorted[i - 1], sorted[i]), 0) << (sorted[i - 1] + " before " + sorted[i]).toStdString();

    struct Find {
        const char* typed;
        const char* found;  // nullptr: no row
    } finds[] = {{"ștefan", "ŞTEFAN"}, {"ţUGUI", "Ţugui"}, {"ANA", "ana"}, {"ana", "ana"}, {"Ewa", "Ewa"}, {"ăNA", "Ăna"},
                 {"Stefan", nullptr}};
    for (const Find& f : finds) {
        const bool hit = t.locate("nume", QString::fromUtf8(f.typed));
        EXPECT_EQ(hit, f.found != nullptr) << f.typed;
        if (hit && f.found) {
            EXPECT_EQ(t.fieldByName("nume").asString(), QString::fromUtf8(f.found)) << f.typed;
        }
    }
    // Accents other than Romanian letters keep names apart.
    t.setFilter("nume = 'Eva'");
    t.setFiltered(true);
    EXPECT_EQ(names(t, "nume"), QStringList{"Eva"});
}

// A statement refused inside a transaction is undone alone: the transaction
// goes on and what it did before and after is kept.
TEST_P(EngineSql, RefusedStatementInsideATransactionLeavesTheRestStanding)
{
    SchoolFixture f(GetParam());
    f.seed();
    Table c("c", &f.db);
    c.setTableName("clase");
    c.open();
    f.db.transaction([&] {
        f.addClass("11C", 11);
        EXPECT_THROW(f.db.exec("INSERT INTO clase(cod, clasa) VALUES(1, 'dublură')"), DataError);
        f.addClass("12D", 12);
        // A query opened within the transaction sees its rows.
        Query q("q", &f.db);
        q.setSql("SELECT count(*) AS n FROM clase WHERE sort > :s");
        q.setParam("s", 9);
        q.open();
        EXPECT_EQ(q.fieldByName("n").asInteger(), 3);
    });
    c.refresh();
    EXPECT_EQ(names(c, "clasa"), (QStringList{"9A", "10B", "11C", "12D"}));
}

// Parameters: "?" and ":name" are places for values, a name may be used
// twice, and the same marks inside quotes are text.
TEST_P(EngineSql, ParametersAreValuesAndQuotedMarksAreText)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.addStudent("CINE? :NUME", 2, 6);
    Query q("q", &f.db);
    q.setSql("SELECT count(*) AS n FROM elevi WHERE (\"cod clasa\" = :c OR \"cod clasa\" = :c + 1) "
             "AND \"nume elev\" <> 'CINE? :NUME' AND media > :m");
    q.setParam("c", 1);
    q.setParam("m", 8.0);
    q.open();
    EXPECT_EQ(q.fieldByName("n").asInteger(), 2);  // 9.5 and 8.25; the quoted name is text, not a parameter
    q.close();

    Stmt s(f.db.handle(), "SELECT \"nume elev\" FROM elevi WHERE \"cod clasa\" = ? AND media < ? ORDER BY 1");
    s.bindAll({2, 6.5});
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.value(0).toString(), "CINE? :NUME");
    EXPECT_FALSE(s.step());
    EXPECT_EQ(execSql(f.db.handle(), "UPDATE elevi SET media = media + ? WHERE \"cod clasa\" = ?", {0.5, 1}), 2);
    // Whole numbers also serve functions that want an integer.
    Stmt cut(f.db.handle(), "SELECT substr(\"nume elev\", ?, ?) FROM elevi WHERE cod = ?");
    cut.bindAll({1, 6, 1});
    ASSERT_TRUE(cut.step());
    EXPECT_EQ(cut.value(0).toString(), "POPESC");
}

// What the server says when it cannot be reached or refuses the login, and
// TLS whenever it offers it.
TEST(EngineServer, RefusedConnectionsSayWhyAndTlsIsUsed)
{
    VEL_REQUIRE_TEST_SERVER();
    TempSchema schema;
    {
        Database db("diverse");
        db.setServer(schema.server(), schema.name());
        db.open(true);
        Stmt s(db.handle(), "SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()");
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.value(0).toLongLong(), 1);
    }
    TempDir dir;
    QFile wrong(dir.file("pgpass"));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    wrong.write("*:*:*:*:nu-este-parola\n");
    wrong.close();
    wrong.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    ServerSettings badPassword = schema.server();
    badPassword.passFile = dir.file("pgpass");
    ServerSettings nobody = schema.server();
    nobody.port = 9;  // nothing listens there
    nobody.connectTimeout = 2;
    for (const ServerSettings& s : {badPassword, nobody}) {
        Database db("diverse");
        db.setServer(s, schema.name());
        try {
            db.open(true);
            ADD_FAILURE() << "connected";
        } catch (const DataError& e) {
            EXPECT_TRUE(e.message().startsWith("Nu mă pot conecta la serverul de baze de date")) << e.what();
        }
        EXPECT_FALSE(db.isOpen());
    }
    Database missing("datele");
    missing.setServer(schema.server(), schema.name() + "_nu");
    EXPECT_FALSE(missing.existsOnDisk());
    EXPECT_THROW(missing.open(), DataError);
    Database badName("x");
    badName.setServer(schema.server(), "a\"; DROP SCHEMA public; --");
    EXPECT_THROW(badName.open(true), DataError);
}

// Each way a connection is refused is told apart, with what to mend: the
// password, the password file, the server's address, the certificate; and
// TLS that checks the certificate connects when the host is the one the
// certificate names and its authority is given.
TEST(EngineServer, EachRefusedConnectionNamesItsReasonAndAVerifiedTlsConnects)
{
    VEL_REQUIRE_TEST_SERVER();
    const ServerSettings good = *testServer();
    TempDir dir;
    auto file = [&](const char* name, const QByteArray& text, QFileDevice::Permissions p) {
        QFile f(dir.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        f.setPermissions(p);
        return dir.file(name);
    };
    const auto owner = QFile::ReadOwner | QFile::WriteOwner;
    QFile real(good.passFile);
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray realLines = real.readAll();

    struct Case {
        const char* what;
        std::function<void(ServerSettings&)> change;
        ConnectFailure kind;
        const char* inReason;
    };
    const std::vector<Case> cases = {
        {"wrong password", [&](ServerSettings& s) { s.passFile = file("wrong", "*:*:*:*:nu-este-parola\n", owner); },
         ConnectFailure::Authentication, "autentificarea rolului"},
        {"no password file", [&](ServerSettings& s) { s.passFile = dir.file("nu-exista"); },
         ConnectFailure::NoPasswordFile, "nu există"},
        {"password file others may read",
         [&](ServerSettings& s) { s.passFile = file("open", realLines, owner | QFile::ReadGroup | QFile::ReadOther); },
         ConnectFailure::PasswordFileOpen, "chmod 600"},
        {"no line for this server",
         [&](ServerSettings& s) { s.passFile = file("other", "alt-server:5432:*:*:x\n", owner); },
         ConnectFailure::NoPasswordLine, "nu are un rând"},
        {"nothing at the port",
         [](ServerSettings& s) {
             s.port = 9;
             s.connectTimeout = 2;
         },
         ConnectFailure::NoServer, "nu răspunde niciun server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerSettings s = good;
        c.change(s);
        try {
            postgresSchemas(s);
            ADD_FAILURE() << "connected";
        } catch (const ConnectionRefused& e) {
            EXPECT_EQ(int(e.kind()), int(c.kind)) << e.detail().toStdString();
            EXPECT_TRUE(e.reason().contains(QString::fromUtf8(c.inReason))) << e.reason().toStdString();
            EXPECT_TRUE(e.message().startsWith("Nu mă pot conecta la serverul de baze de date")) << e.what();
            EXPECT_FALSE(e.message().contains("nu-este-parola"));
        }
    }

    // The test server's certificate is signed by its own authority for the
    // name "localhost" only.
    if (good.rootCert.isEmpty()) GTEST_SKIP() << "the test server names no certificate authority";
    ServerSettings verified = good;
    verified.host = "localhost";
    verified.sslMode = "verify-full";
    verified.rootCert = good.rootCert;
    {
        TempSchema schema;
        Database db("diverse");
        db.setServer(verified, schema.name());
        db.open(true);
        Stmt st(db.handle(), "SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.value(0).toLongLong(), 1);
    }
    struct Tls {
        const char* what;
        QString host, rootCert;
        ConnectFailure kind;
    };
    const QString unrelated = QFileInfo::exists("/etc/ssl/certs/ca-certificates.crt")
                                  ? QStringLiteral("/etc/ssl/certs/ca-certificates.crt")
                                  : QString();
    std::vector<Tls> tls = {{"a host the certificate does not name", "127.0.0.1", good.rootCert,
                             ConnectFailure::CertWrongHost},
                            {"no authority file", "localhost", dir.file("nu-exista.crt"), ConnectFailure::NoRootCert}};
    if (!unrelated.isEmpty())
        tls.push_back({"other authorities", "localhost", unrelated, ConnectFailure::CertUntrusted});
    for (const Tls& t : tls) {
        SCOPED_TRACE(t.what);
        ServerSettings s = verified;
        s.host = t.host;
        s.rootCert = t.rootCert;
        try {
            postgresSchemas(s);
            ADD_FAILURE() << "connected";
        } catch (const ConnectionRefused& e) {
            EXPECT_EQ(int(e.kind()), int(t.kind)) << e.detail().toStdString();
            EXPECT_TRUE(e.reason().contains("certificat")) << e.reason().toStdString();
        }
    }
}

}  // namespace vel::test

namespace vel::test {

// A statement run again and again keeps working when its values change type,
// when the table under it changes, and after the engine refused one run.
TEST_P(EngineSql, RepeatedStatementsSurviveNewTypesRestructureAndRefusals)
{
    SchoolFixture f(GetParam());
    f.seed();
    const QString update = "UPDATE elevi SET media = ? WHERE \"nume elev\" = ?";
    for (const QVariant& v : {QVariant(7), QVariant(8), QVariant(8.5), QVariant(QString("9.5")), QVariant(9.75)})
        EXPECT_EQ(data::execSql(f.db.handle(), update, {v, "ANDREI ANA"}), 1) << v.toString().toStdString();

    auto columns = [&] {
        Query q("q", &f.db);
        q.setSql("SELECT * FROM clase ORDER BY cod");
        q.open();
        return q.fieldCount();
    };
    const int before = columns();
    EXPECT_EQ(columns(), before);
    EXPECT_EQ(columns(), before);
    f.db.restructure("clase", data::TableBuilder(classesDef()).str("extra", 5).def());
    EXPECT_EQ(columns(), before + 1);
    EXPECT_EQ(columns(), before + 1);

    const QString insert = "INSERT INTO clase(cod, clasa, sort) VALUES(?, ?, ?)";
    for (int round = 0; round < 3; ++round) {
        EXPECT_THROW(data::execSql(f.db.handle(), insert, {1, "dublură", 1}), DataError);  // "cod" 1 is taken
        EXPECT_EQ(data::execSql(f.db.handle(), insert, {100 + round, "nouă", 1}), 1);
    }
    f.clase.open();
    EXPECT_EQ(f.clase.recordCount(), 5);
}

}  // namespace vel::test

#include "net/tcp_relay.h"

namespace vel::test {

namespace {

// The test server's settings reached through a relay, which can be cut.
ServerSettings throughRelay(Store& store, TcpRelay& relay)
{
    ServerSettings viaRelay = store.schema.server();
    viaRelay.port = relay.port();
    // The password file names the server's own port: the relay's is another.
    EXPECT_TRUE(writeAnyPortPassFile(viaRelay.passFile, store.dir.file("pgpass")));
    viaRelay.passFile = store.dir.file("pgpass");
    return viaRelay;
}

}  // namespace

// The network goes away under an open database (a cable pulled, the server
// computer switched off): the layer tells of it once, every later call fails
// the same way, and what was posted before is on the server.
TEST(EngineServer, ACutConnectionIsToldOnceAndPostedRowsStay)
{
    VEL_REQUIRE_TEST_SERVER();
    Store store(Engine::Postgres);
    QStringList told;
    setConnectionLostHandler([&](const QString& db, bool) { told << db; });
    {
        TcpRelay relay(store.schema.server().port);
        const ServerSettings viaRelay = throughRelay(store, relay);
        Database db("datele");
        db.setServer(viaRelay, store.schema.name());
        db.open(true);
        db.createTable(classesDef());
        Table t("t_clase", &db);
        t.setTableName("clase");
        t.open();
        t.append();
        t.fieldByName("clasa").setAsString("09A");
        t.post();
        t.append();
        t.fieldByName("clasa").setAsString("10B");  // typed, not yet posted

        relay.cut();
        EXPECT_THROW(t.post(), ConnectionLost);
        EXPECT_THROW(t.refresh(), ConnectionLost);
        EXPECT_THROW(db.tableNames(), ConnectionLost);
        EXPECT_EQ(told.size(), 1);
        db.close();  // closing a database whose server is gone is no error
        EXPECT_FALSE(db.isOpen());
    }
    setConnectionLostHandler({});
    Database again("datele");
    again.setServer(store.schema.server(), store.schema.name());
    again.open();
    EXPECT_EQ(tableRows(again, "clase").size(), 1);
    EXPECT_EQ(tableRows(again, "clase").value(0).value("clasa"), "09A");
}

}  // namespace vel::test

namespace vel::test {

namespace {

// The students of a class as the secretariat types them: long names with
// diacritics, a town of two words.
TableDef stationStudentsDef()
{
    return TableBuilder("elevi")
        .autoInc("cod")
        .str("nume elev", 60)
        .integer("cod clasa")
        .str("localitate", 40)
        .str("tata", 40)
        .flt("media", "0.00")
        .index("i_codclasa_nume", {"cod clasa", "nume elev"});
}

const char* const kStudents[] = {"POPESCU-ŢĂRANU ŞTEFĂNIŢĂ-ALEXANDRA", "IONESCU ÎNGERAŞ MARIA-MĂDĂLINA",
                                 "DUMITRAŞCU ŢUŢUIANU ALEXANDRU-ŞERBAN"};

// A station of the school network: its own connection to the school year.
struct Station {
    Database db{"datele"};
    Table t{"t_elevi"};
    Station(Store& store, int busyMs)
    {
        store.bind(db);
        db.setBusyTimeout(busyMs);
        db.open(true);
        t.setDatabase(&db);
        t.setTableName("elevi");
        t.setIndexName("i_codclasa_nume");
    }
    void open()
    {
        if (!t.active()) t.open();
    }
    void at(int i)
    {
        open();
        ASSERT_TRUE(t.locate("nume elev", QString::fromUtf8(kStudents[i])));
    }
    QString text(const char* f) { return t.fieldByName(QString::fromLatin1(f)).asString(); }
    void set(const char* f, const QString& v) { t.fieldByName(QString::fromLatin1(f)).setAsString(v); }
    qint64 backend() { return scalarInt(db.handle(), "SELECT pg_backend_pid()"); }
};

struct School {
    Store store{Engine::Postgres};
    School()
    {
        Database db("datele");
        store.bind(db);
        db.open(true);
        db.createTable(stationStudentsDef());
        for (const char* n : kStudents)
            appendRow(db, "elevi", {{"nume elev", QString::fromUtf8(n)}, {"cod clasa", 1},
                                    {"localitate", "SATU MARE"}, {"tata", "GHEORGHE"}, {"media", 9.5}});
    }
    // What the server holds for a student, read through a connection of its own.
    QString stored(int i, const char* field)
    {
        Database db("datele");
        store.bind(db);
        db.open();
        for (const QVariantMap& row : tableRows(db, "elevi"))
            if (row.value("nume elev").toString() == QString::fromUtf8(kStudents[i]))
                return row.value(QString::fromLatin1(field)).toString();
        return "(lipseşte)";
    }
};

const QString kBeingEdited = "Înregistrarea este modificată acum de pe altă staţie. Încercaţi din nou după ce acolo "
                             "se salvează sau se renunţă la modificare.";

// Whether `done` comes true within five seconds (what the server does for
// another connection: a backend ending, a notice arriving).
bool eventually(const std::function<bool()>& done)
{
    for (int i = 0; i < 500 && !done(); ++i) QThread::msleep(10);
    return done();
}

// The text of the error an operation fails with ("" when it does not).
template <class Fn>
QString refusal(Fn fn)
{
    try {
        fn();
    } catch (const DataError& e) {
        return e.message();
    }
    return {};
}

}  // namespace

// Two stations edit one student: the second "▲" waits for the first station's
// edit and is refused with a message; once the first saves, the second edits
// what it saved, so the server ends with both changes.
TEST(EngineServer, TwoStationsEditingOneRowLoseNothingAndEachIsTold)
{
    VEL_REQUIRE_TEST_SERVER();
    School school;
    Station one(school.store, 10000), two(school.store, 200);
    one.at(0);
    two.at(0);
    one.t.edit();
    one.set("localitate", "CLUJ-NAPOCA");
    one.set("tata", "ION");
    EXPECT_EQ(refusal([&] { two.t.edit(); }), kBeingEdited);
    EXPECT_EQ(two.t.state(), State::Browse);
    one.t.post();
    two.t.edit();
    EXPECT_EQ(two.text("localitate"), "CLUJ-NAPOCA");  // what station 1 saved, not what it showed before
    two.set("localitate", "IAŞI");
    two.t.post();
    EXPECT_EQ(school.stored(0, "localitate"), "IAŞI");
    EXPECT_EQ(school.stored(0, "tata"), "ION");
    // Another student is no one's edit: both stations edit theirs at once.
    one.at(1);
    two.at(2);
    one.t.edit();
    two.t.edit();
    one.t.cancel();
    two.t.cancel();
}

// An edit starts from what the server holds, even where the station read the
// row with its neighbours a moment before another station saved it.
TEST(EngineServer, AnEditStartsFromTheValuesSavedSinceTheRowWasReadAhead)
{
    VEL_REQUIRE_TEST_SERVER();
    School school;
    Station one(school.store, 10000), two(school.store, 200);
    two.at(1);  // reads rows 0 to 2 at once
    one.at(0);
    one.t.edit();
    one.set("localitate", "CLUJ-NAPOCA");
    one.t.post();
    two.at(0);  // from the rows read ahead
    two.t.edit();
    EXPECT_EQ(two.text("localitate"), "CLUJ-NAPOCA");
    two.set("tata", "ION");
    two.t.post();
    EXPECT_EQ(school.stored(0, "localitate"), "CLUJ-NAPOCA");
    EXPECT_EQ(school.stored(0, "tata"), "ION");
}

// A command that writes many students (a class moved into a family) locks
// them in one statement inside its transaction: a student another station
// is editing refuses it as an edit is refused, with nothing locked after it
// ends; once that edit is saved it goes through, and its locks end with it.
TEST(EngineServer, ManyRowsLockedAtOnceWaitForAnotherStationsEditAsOneRowDoes)
{
    VEL_REQUIRE_TEST_SERVER();
    School school;
    Station one(school.store, 10000), two(school.store, 200);
    QList<qint64> all;
    for (const QVariantMap& row : tableRows(two.db, "elevi")) all << row.value("cod").toLongLong();
    ASSERT_EQ(all.size(), 3);
    one.at(1);
    one.t.edit();
    one.set("tata", "ION");
    EXPECT_EQ(refusal([&] { two.db.transaction([&] { two.db.lockForWrite("elevi", all); }); }), kBeingEdited);
    one.t.post();
    two.db.transaction([&] {
        two.db.lockForWrite("elevi", all);
        // Held by this station's transaction now: the other station waits.
        one.at(2);
        Station three(school.store, 200);
        three.at(2);
        EXPECT_EQ(refusal([&] { three.t.edit(); }), kBeingEdited);
    });
    one.at(2);
    one.t.edit();
    one.t.cancel();
    EXPECT_EQ(school.stored(1, "tata"), "ION");
}

// The server's schemas are read, checked and dropped over one connection the
// session keeps, not a connection each; one the server ended under it is
// opened again without a word of a lost connection.
TEST(EngineServer, TheServersSchemasAreAskedOverOneConnectionKeptForTheSession)
{
    VEL_REQUIRE_TEST_SERVER();
    School school;
    const ServerSettings s = school.store.schema.server();
    int lost = 0;
    setConnectionLostHandler([&](const QString&, bool) { ++lost; });
    postgresSchemas(s);
    const ServerTraffic before = postgresTraffic();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(postgresSchemas(s).contains(school.store.schema.name()));
        EXPECT_TRUE(postgresSchemaExists(s, school.store.schema.name()));
        postgresDropSchema(s, QStringLiteral("nu_exista_%1").arg(i));
    }
    postgresSchemas(s);
    EXPECT_EQ(postgresTraffic().connections - before.connections, 0);
    {
        Database killer("datele");
        school.store.bind(killer);
        killer.open();
        killer.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = current_user AND pid <> "
                    "pg_backend_pid() AND query LIKE 'SELECT nspname FROM pg_namespace%'");
    }
    QThread::msleep(100);
    const ServerTraffic ended = postgresTraffic();
    EXPECT_TRUE(postgresSchemas(s).contains(school.store.schema.name()));
    EXPECT_EQ(postgresTraffic().connections - ended.connections, 1);
    setConnectionLostHandler(nullptr);
    EXPECT_EQ(lost, 0);
}

// The lock goes with the edit however it ends: a save, a cancel, a delete,
// the station closing its database, or the station dying under it.
TEST(EngineServer, ARowLockGoesWithTheEditHoweverItEnds)
{
    VEL_REQUIRE_TEST_SERVER();
    School school;
    Station two(school.store, 200);
    struct Case {
        const char* name;
        std::function<void(Station&, School&)> end;
    };
    const Case cases[] = {
        {"saved",
         [](Station& s, School&) {
             s.set("tata", "VASILE");
             s.t.post();
         }},
        {"cancelled", [](Station& s, School&) { s.t.cancel(); }},
        {"database closed", [](Station& s, School&) { s.db.close(); }},
        {"station died",
         [](Station& s, School& school) {
             const qint64 pid = s.backend();
             Database killer("datele");
             school.store.bind(killer);
             killer.open();
             scalarInt(killer.handle(), "SELECT count(*) FROM (SELECT pg_terminate_backend(CAST(? AS INTEGER))) t", {pid});
             eventually([&] {
                 return scalarInt(killer.handle(), "SELECT count(*) FROM pg_stat_activity WHERE pid = ?", {pid}) == 0;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto one = std::make_unique<Station>(school.store, 10000);
        one->at(0);
        two.at(0);
        one->t.edit();
        EXPECT_EQ(refusal([&] { two.t.edit(); }), kBeingEdited);
        c.end(*one, school);
        EXPECT_EQ(refusal([&] { two.t.edit(); }), "");
        two.t.cancel();
    }
}

// A save that finds on the server another value than the one its edit read
// (another station wrote it without an edit of its own, a change of case
// alone included) refuses the row and writes nothing; the value the other
// station saved stays.
TEST(EngineServer, ASaveOverAValueChangedOnTheServerIsRefused)
{
    VEL_REQUIRE_TEST_SERVER();
    School school;
    Station one(school.store, 10000), two(school.store, 10000);
    const char* const changes[] = {"BRAŞOV", "Satu Mare"};
    for (const char* other : changes) {
        SCOPED_TRACE(other);
        one.at(0);
        one.t.edit();
        EXPECT_EQ(one.text("localitate"), "SATU MARE");
        one.set("localitate", "CLUJ-NAPOCA");
        two.db.exec("UPDATE elevi SET localitate = ? WHERE \"nume elev\" = ?",
                    {QString::fromUtf8(other), QString::fromUtf8(kStudents[0])});
        EXPECT_TRUE(refusal([&] { one.t.post(); }).startsWith("Înregistrarea a fost modificată între timp de pe altă staţie"));
        EXPECT_EQ(school.stored(0, "localitate"), QString::fromUtf8(other));
        one.t.cancel();
        two.db.exec("UPDATE elevi SET localitate = 'SATU MARE'");
    }
    // A field the other station did not touch is saved over its change of another.
    one.at(0);
    one.t.edit();
    EXPECT_EQ(one.text("tata"), "GHEORGHE");
    one.set("tata", "ION");
    two.db.exec("UPDATE elevi SET localitate = 'BRAŞOV'");
    one.t.post();
    EXPECT_EQ(school.stored(0, "tata"), "ION");
    EXPECT_EQ(school.stored(0, "localitate"), "BRAŞOV");
}

// A command that writes a whole class (">" over its students) while another
// station edits one of them, or after another station changed one, writes
// nothing: the other station's edit is saved whole, and the command run
// again afterwards writes every student over what the server holds.
TEST(EngineServer, AWholeClassCommandWritesNothingOverAnotherStationsRow)
{
    VEL_REQUIRE_TEST_SERVER();
    School school;
    Station one(school.store, 200), two(school.store, 200);
    // The walk of the command: every student of the class, read and written.
    auto command = [&] {
        one.open();
        one.db.transaction([&] {
            for (one.t.first(); !one.t.eof(); one.t.next()) {
                one.t.edit();
                one.set("tata", one.text("tata") + " (T)");
                one.t.post();
            }
        });
    };

    two.at(1);
    two.t.edit();
    two.set("tata", "MIHAI");
    EXPECT_EQ(refusal(command), kBeingEdited);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(school.stored(i, "tata"), "GHEORGHE") << i;
    two.t.post();
    EXPECT_EQ(school.stored(1, "tata"), "MIHAI");

    // Inside the command's transaction a row it wrote stays locked until the
    // commit: no station edits a value not yet saved.
    one.open();
    one.db.transaction([&] {
        one.t.first();
        one.t.edit();
        one.set("media", "10");
        one.t.post();
        two.open();
        ASSERT_TRUE(two.t.locate("nume elev", one.text("nume elev")));
        EXPECT_EQ(refusal([&] { two.t.edit(); }), kBeingEdited);
    });
    EXPECT_EQ(refusal([&] { two.t.edit(); }), "");
    two.t.cancel();

    command();
    EXPECT_EQ(school.stored(0, "tata"), "GHEORGHE (T)");
    EXPECT_EQ(school.stored(1, "tata"), "MIHAI (T)");
    EXPECT_EQ(school.stored(2, "tata"), "GHEORGHE (T)");
}

// The connection goes while a save waits for its answer. A change outside a
// transaction commits itself, so it may be on the server: the loss says so
// (and there it is). One inside a transaction that never reached its commit
// is certainly not saved.
TEST(EngineServer, ALostAnswerToASaveIsToldAsPerhapsSaved)
{
    VEL_REQUIRE_TEST_SERVER();
    struct Case {
        const char* name;
        bool inTransaction;
        bool unanswered;
        QStringList stored;
    } cases[] = {{"a save of its own", false, true, {"09A"}}, {"a save inside a command", true, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store store(Engine::Postgres);
        std::vector<bool> told;
        setConnectionLostHandler([&](const QString&, bool unanswered) { told.push_back(unanswered); });
        {
            TcpRelay relay(store.schema.server().port);
            Database db("datele");
            db.setServer(throughRelay(store, relay), store.schema.name());
            db.open(true);
            db.createTable(classesDef());
            Table t("t_clase", &db);
            t.setTableName("clase");
            t.open();
            std::thread cutter;
            if (c.inTransaction) db.begin();
            t.append();
            t.fieldByName("clasa").setAsString("09A");
            if (c.inTransaction) {
                t.post();
                relay.cut();
                EXPECT_THROW(
                    {
                        t.append();
                        t.fieldByName("clasa").setAsString("10B");
                        t.post();
                    },
                    ConnectionLost);
            } else {
                // The server takes the save and answers; the answer never comes.
                relay.dropReplies();
                cutter = std::thread([&relay] {
                    QThread::msleep(300);
                    relay.cut();
                });
            }
            if (!c.inTransaction) {
                EXPECT_THROW(t.post(), ConnectionLost);
            }
            if (cutter.joinable()) cutter.join();
            EXPECT_EQ(told, std::vector<bool>{c.unanswered});
            db.close();
        }
        setConnectionLostHandler({});
        Database again("datele");
        again.setServer(store.schema.server(), store.schema.name());
        again.open();
        QStringList stored;
        for (const QVariantMap& row : tableRows(again, "clase")) stored << row.value("clasa").toString();
        EXPECT_EQ(stored, c.stored);
    }
}

// With no SSL key the connection is encrypted; clear text only when the
// settings ask for it.
TEST(EngineServer, AConnectionWithoutAnSslKeyIsEncrypted)
{
    VEL_REQUIRE_TEST_SERVER();
    EXPECT_EQ(ServerSettings{}.sslMode, "require");
    EXPECT_EQ(parseServerSettings("host=srv port=5432").sslMode, "require");
    TempSchema schema;
    struct Case {
        const char* mode;  // nullptr: no key
        bool encrypted;
    } cases[] = {{nullptr, true}, {"disable", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode ? c.mode : "(none)");
        QString text = qEnvironmentVariable("VELMORA_TEST_PG");
        text.remove(QRegularExpression("sslmode=\\S*"));
        if (c.mode) text += QString(" sslmode=") + c.mode;
        Database db("diverse");
        db.setServer(parseServerSettings(text), schema.name());
        db.open(true);
        EXPECT_EQ(scalarInt(db.handle(), "SELECT count(*) FROM pg_stat_ssl WHERE pid = pg_backend_pid() AND ssl"),
                  c.encrypted ? 1 : 0);
    }
}

// What a station sends to the server for its transactions: their start and
// savepoints go with the statements inside them, a transaction or savepoint
// inside which nothing was sent costs nothing, and an edit's lock goes with
// the read of the row it edits.
TEST(EngineServer, ATransactionsStartAndAnEditsLockTravelWithTheStatementsAfterThem)
{
    VEL_REQUIRE_TEST_SERVER();
    School school;
    Station one(school.store, 10000);
    one.at(0);
    auto trips = [](const std::function<void()>& work) {
        const qint64 before = postgresTraffic().roundTrips;
        work();
        return postgresTraffic().roundTrips - before;
    };
    struct Case {
        const char* name;
        std::function<void()> work;
        qint64 trips;
    };
    const Case cases[] = {
        {"nothing inside", [&] { one.db.transaction([] {}); }, 0},
        {"a savepoint with nothing inside", [&] {
             one.db.transaction([&] {
                 (void)scalarInt(one.db.handle(), "SELECT count(*) FROM elevi");
                 one.db.transaction([] {});
             });
         }, 2},
        {"an edit saved inside a transaction", [&] {
             one.db.transaction([&] {
                 one.t.edit();
                 one.set("tata", "CONSTANTIN-ŞERBAN");
                 one.t.post();
             });
         }, 3},
        {"one row edited three times inside a transaction", [&] {
             one.db.transaction([&] {
                 for (const char* father : {"ION", "VASILE", "CONSTANTIN-ŞERBAN"}) {
                     one.t.edit();
                     one.set("tata", QString::fromUtf8(father));
                     one.t.post();
                 }
             });
         }, 5},  // locked and read once, three saves, the commit
        {"an edit saved alone", [&] {
             one.t.edit();
             one.set("tata", "GHEORGHE");
             one.t.post();
         }, 3},  // the lock with the read, the save, the lock's release
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trips(c.work), c.trips);
    }
    EXPECT_EQ(school.stored(0, "tata"), "GHEORGHE");
}

// A row edited again in the transaction that locked it is read again where
// another cursor of the station wrote it in between: the edit shows, and
// keeps, what that cursor saved.
TEST(EngineServer, ARowEditedAgainInItsTransactionShowsWhatAnotherCursorSavedMeanwhile)
{
    VEL_REQUIRE_TEST_SERVER();
    School school;
    Station one(school.store, 10000);
    Table other("t_elevi_alt", &one.db);
    other.setTableName("elevi");
    other.open();
    one.db.transaction([&] {
        one.at(0);
        one.t.edit();
        one.set("localitate", "CLUJ-NAPOCA");
        one.t.post();
        ASSERT_TRUE(other.locate("nume elev", QString::fromUtf8(kStudents[0])));
        other.edit();
        other.fieldByName("tata").setAsString("CONSTANTIN-ŞERBAN");
        other.post();
        one.t.edit();
        EXPECT_EQ(one.text("tata"), "CONSTANTIN-ŞERBAN");
        one.set("localitate", "DROBETA-TURNU SEVERIN");
        one.t.post();
    });
    EXPECT_EQ(school.stored(0, "localitate"), "DROBETA-TURNU SEVERIN");
    EXPECT_EQ(school.stored(0, "tata"), "CONSTANTIN-ŞERBAN");
}

// A station's transaction that finds a student edited on another station is
// refused that row and goes on: what it wrote before stands, and what it
// writes after, and the refused row is left as it was.
TEST(EngineServer, AnEditRefusedInsideATransactionLeavesTheRestOfItStanding)
{
    VEL_REQUIRE_TEST_SERVER();
    School school;
    Station one(school.store, 10000), two(school.store, 200);
    one.at(0);
    one.t.edit();
    one.set("localitate", "CLUJ-NAPOCA");
    two.db.transaction([&] {
        two.at(1);
        two.t.edit();
        two.set("localitate", "DROBETA-TURNU SEVERIN");
        two.t.post();
        two.at(0);
        EXPECT_EQ(refusal([&] { two.t.edit(); }), kBeingEdited);
        EXPECT_EQ(two.t.state(), State::Browse);
        two.at(2);
        two.t.edit();
        two.set("localitate", "CÂMPULUNG MOLDOVENESC");
        two.t.post();
    });
    one.t.post();
    EXPECT_EQ(school.stored(0, "localitate"), "CLUJ-NAPOCA");
    EXPECT_EQ(school.stored(1, "localitate"), "DROBETA-TURNU SEVERIN");
    EXPECT_EQ(school.stored(2, "localitate"), "CÂMPULUNG MOLDOVENESC");
}

// A station keeps what it learnt of a table for the session, asking the
// catalogue nothing again, until another station changes the catalogue: a
// table another station makes is found at once, one it drops or changes is
// known as such as soon as the server's notice arrives.
TEST(EngineServer, TablesFoundAreKeptUntilAnotherStationChangesTheCatalogue)
{
    VEL_REQUIRE_TEST_SERVER();
    School school;
    Station one(school.store, 10000), two(school.store, 10000);
    ASSERT_TRUE(one.db.tableExists("elevi"));
    const qint64 before = postgresTraffic().roundTrips;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(one.db.tableExists("elevi"));
        (void)one.db.tableDef("elevi");
        one.db.transaction([&] { EXPECT_TRUE(one.db.tableExists("Elevi")); });
    }
    EXPECT_EQ(postgresTraffic().roundTrips - before, 0);

    EXPECT_FALSE(one.db.tableExists("absente"));
    two.db.createTable(TableBuilder("absente").autoInc("cod").integer("cod elev").integer("nr"));
    EXPECT_TRUE(one.db.tableExists("absente"));

    // Told, not guessed: waited for as long as the notice takes to arrive.
    two.db.restructure("absente", TableBuilder("absente").autoInc("cod").integer("cod elev").integer("nr").str(
                                      "motivare", 60));
    EXPECT_TRUE(eventually([&] { return one.db.tableDef("absente").fieldIndex("motivare") >= 0; }));
    two.db.dropTable("absente");
    EXPECT_TRUE(eventually([&] { return !one.db.tableExists("absente"); }));
}

}  // namespace vel::test
