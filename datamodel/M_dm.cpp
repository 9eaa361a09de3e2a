/*
 * Sets up the data module: every cursor gets its database, table and order, and many get a master
 * row to follow, so that moving the class changes the students listed and moving the student
 * changes his documents. The constructor describes the databases, wires the cursors and registers
 * the module for news of a lost connection, but opens nothing. bindToInstallation() then gives the
 * main databases their folders, which has to happen before they are opened. A loss of the
 * connection is acted on once, on the thread that built the module. The destructor withdraws the
 * module from that notice before it closes the databases.
 */
#include "M_dm.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include "dm_host.h"
#include "platform/data/engine.h"
#include "platform/os/paths.h"
#include "templates.h"

namespace vel::model {

// Here this pointer is only cleared, when the module it points to is destroyed; setting it is left
// to others.
Tdm* dm = nullptr;

namespace {

// The data module that is told of a lost connection: the newest one.
Tdm* lostOwner = nullptr;

// At most one of the two is set: ix() names an index, by() names fields. With both null, bind()
// sets no order at all. The pointers are not copied, so they must come from string literals.
struct Order {
    const char* index = nullptr;   // an index by name
    const char* fields = nullptr;  // or index field names
};
Order ix(const char* name) { return {name, nullptr}; }
Order by(const char* fields) { return {nullptr, fields}; }
const Order physical{};

// masterFields names fields of the master's table, not of t: t_elevi is ordered by class and name
// and linked through the "cod" of the class. It is read only when a master is given.
void bind(Table& t, Database& db, const char* table, Order order, DataSource* master = nullptr,
          const char* masterFields = nullptr)
{
    t.setDatabase(&db);
    t.setTableName(QString::fromUtf8(table));
    if (order.index) t.setIndexName(QString::fromUtf8(order.index));
    if (order.fields) t.setIndexFieldNames(QString::fromUtf8(order.fields));
    if (master) {
        t.setMasterSource(master);
        t.setMasterFields(QString::fromUtf8(masterFields));
    }
}

// Auto-edit is off unless asked for, so the sources passed true in wire() are the exceptions.
void source(DataSource& ds, data::DataSet& set, bool autoEdit = false)
{
    ds.setDataSet(&set);
    ds.setAutoEdit(autoEdit);
}

}  // namespace

// The QObject belongs to the thread that builds the module, and watchConnection() brings the end
// of the run to that thread. The module must therefore be built on the windows' thread.
Tdm::Tdm() : lostContext_(std::make_unique<QObject>())
{
    for (Database* db : {&datele2000, &diverse, &foimatricole, &portofoliu, &diverse_local, &database_suplimente, &datele_cauta})
        db->setDescription(databaseDescription(db->name()));
    wire();
    watchConnection();
}

Tdm::~Tdm()
{
    // Only the newest module holds the handler. If A is built and then B, destroying A leaves B's
    // handler in place, while destroying B removes it and A is not registered again.
    if (lostOwner == this) {
        data::setConnectionLostHandler({});
        lostOwner = nullptr;
    }
    // The handler captures this module, so it is removed first; a failure while closing then
    // cannot call into an object being destroyed.
    closeAll();
    if (dm == this) dm = nullptr;
}

void Tdm::watchConnection()
{
    // The engine tells of the loss in the middle of an operation, before its
    // error unwinds that operation. No save can reach the server any more, so
    // the run ends there, before any window asks to save or says a table
    // cannot be opened; from another thread the end waits for the windows'
    // thread, and no box is shown meanwhile. Every later failure of the same
    // run says the same, and is told no more.
    lostOwner = this;
    // This object also guards the queued call: Qt drops a call still waiting for it once the
    // object is destroyed.
    QObject* context = lostContext_.get();
    data::setConnectionLostHandler([this, context](const QString&, bool commitUnanswered) {
        // exchange() gives back the former value in one step, so of two threads that report
        // together only one goes on. The flag is not reset here.
        if (connectionLost_.exchange(true)) return;
        // Stored before the host is told and before the run is ended, so both can already read it.
        commitUnanswered_ = commitUnanswered;
        if (DmHost* h = dmHost()) h->connectionLostNoticed();
        // On the module's own thread the end runs at once, inside the failing operation. From
        // another thread it is queued and waits until the event loop of the module's thread takes
        // it.
        if (QThread::currentThread() == context->thread()) ffLegacyTransport1ConnectionLost();
        else QMetaObject::invokeMethod(context, [this] { ffLegacyTransport1ConnectionLost(); }, Qt::QueuedConnection);
    });
}

// Only ties objects together; no table or database is opened. The sources come first, so a link
// may name a source whose table is bound further down.
void Tdm::wire()
{
    // The register gets twice the busy timeout of the other databases set here.
    datele2000.setBusyTimeout(5000);
    diverse.setBusyTimeout(5000);
    foimatricole.setBusyTimeout(10000);
    portofoliu.setBusyTimeout(5000);
    diverse_local.setBusyTimeout(5000);
    datele_cauta.setBusyTimeout(5000);

    // Data sources first: the links below name them.
    source(ds_clase, t_clase);
    source(ds_elevi, t_elevi);
    source(ds_elevi1, t_elevi1);
    source(ds_comisii, t_comisii);
    source(ds_pers, t_pers);
    source(ds_pers_i, t_pers_i);
    source(ds_stat1, t_stat1);
    source(ds_stat2, t_stat2);
    source(ds_chitante, t_chitante);
    source(ds_chitante1, t_chitante1);
    source(ds_chitante_toate, t_chitante_toate);
    source(ds_chitante_sarite, t_chitante_sarite);
    source(ds_miscare, t_miscare);
    source(ds_elevibuni, t_elevibuni);
    source(ds_gim, t_gim);
    source(ds_l10, t_l10);
    source(ds_lic, t_lic);
    source(ds_bac, t_bac);
    source(ds_ccl1, t_ccl1);
    source(ds_ccl2, t_ccl2);
    source(ds_ccl3, t_ccl3);
    source(ds_ccd, t_ccd);
    source(ds_form, t_form);
    source(ds_acl, t_acl);
    source(ds_alsp, t_alsp);
    source(ds_cal3, t_cal3);
    source(ds_cal4, t_cal4);
    source(ds_ccp_ccd, t_ccp_ccd);
    source(ds_afc_ccd, t_afc_ccd);
    source(ds_def, t_def);
    source(ds_cppp, t_cppp);
    source(ds_cal1, t_cal1);
    source(ds_cal2, t_cal2);
    source(ds_cap, t_cap);
    source(ds_sam, t_sam);
    source(ds_anc, t_anc);
    source(ds_cpp, t_cpp);
    source(ds_cal3_supliment, t_cal3_supliment);
    source(ds_cal4_supliment, t_cal4_supliment);
    source(ds_cal5_supliment, t_cal5_supliment);
    source(ds_elevi_i, t_elevi_i);
    source(ds_elevi_i_1, t_elevi_i_1);
    source(ds_i_elevi, t_i_elevi, true);
    source(ds_i_cppp, t_i_cppp);
    source(ds_i_elevi1, t_i_elevi1);
    source(ds_i_acl, t_i_acl);
    source(ds_i_alsp, t_i_alsp);
    source(ds_scoli, t_scoli);
    source(ds_meserii, t_meserii);
    source(ds_meserii1, t_meserii1);
    source(ds_meserii2, t_meserii2);
    source(ds_materii, t_materii, true);
    source(ds_probe, t_probe);
    source(ds_scopadev, t_scopadev);
    source(ds_ses, t_ses);
    source(ds_ac, t_ac);
    source(ds_matr, t_matr, true);
    source(ds_statut, t_statut);
    source(ds_stat, t_stat);
    source(ds_statsum, t_statsum);
    source(ds_antet, t_antet);
    source(ds_nivel, t_nivel);
    source(ds_functii, t_functii);
    source(ds_vechinv, t_vechinv, true);
    source(ds_vechmunca, t_vechmunca, true);
    source(ds_spor, t_spor);
    source(ds_user, t_user);
    source(ds_diverse, t_diverse);
    source(ds_diverse2, t_diverse2);
    source(ds_diversebis, t_diversebis);
    source(ds_diverse2bis, t_diverse2bis);
    source(ds_matricol, t_matricol, true);
    source(ds_matricol_a, t_matricol_a, true);
    source(ds_matricol_s, t_matricol_s);
    source(ds_matricol_a_s, t_matricol_a_s);
    source(ds_matricol1, t_matricol1, true);
    source(ds_matricol11, t_matricol11, true);
    // Only the first pair spells out its type; the list takes its element type from it and the
    // other braces convert to that.
    for (auto [ds, t] : {std::pair{&ds_cap2, &t_cap2}, {&ds_cap3, &t_cap3}, {&ds_cap4, &t_cap4}, {&ds_cap5, &t_cap5},
                         {&ds_cap2_s, &t_cap2_s}, {&ds_cap3_s, &t_cap3_s}, {&ds_cap4_s, &t_cap4_s},
                         {&ds_cap5_s, &t_cap5_s}})
        source(*ds, *t, true);
    source(ds_clase_supliment, t_clase_supliment);
    source(ds_elevi_supliment, t_elevi_supliment);
    source(ds_cal3_supliment_import, t_cal3_supliment_import);
    source(ds_cal4_supliment_import, t_cal4_supliment_import);
    source(ds_cal5_supliment_import, t_cal5_supliment_import);
    source(ds_q, q);

    // School year: master tables, staff, receipts, movements.
    bind(t_clase, datele2000, "clase", ix("i_sort_clasa"));
    // The start of the main chain: t_elevi lists the students of the class current in t_clase, and
    // the cursors linked to ds_elevi list the rows of the student current here. Moving the class
    // therefore changes all three levels.
    bind(t_elevi, datele2000, "elevi", ix("i_codclasa_nume"), &ds_clase, "cod");
    bind(t_elevi1, datele2000, "elevi1", ix("i_codelev"), &ds_elevi, "cod");
    bind(t_comisii, datele2000, "comisii", by("cod"));
    bind(t_pers, datele2000, "pers", by("cod statut"), &ds_statut, "cod1");
    // The same table, order and link as t_pers, but the filter keeps only the rows whose stat1 is
    // 'N'. The two cursors move apart from each other.
    bind(t_pers_i, datele2000, "pers", by("cod statut"), &ds_statut, "cod1");
    t_pers_i.setFilter(QStringLiteral("stat1='N'"));
    t_pers_i.setFiltered(true);
    // The staff have a chain of their own: status, person, stat1_00, then stat2_00, each following
    // the current row of the one before.
    bind(t_stat1, datele2000, "stat1_00", ix("i_codpers"), &ds_pers, "cod");
    bind(t_stat2, datele2000, "stat2_00", ix("i_codstat1"), &ds_stat1, "cod");
    bind(t_chitante, datele2000, "chitante", by("cod_elev"), &ds_elevi, "cod");
    bind(t_chitante1, datele2000, "chitantebune", by("cod_elev"), &ds_elevi, "cod");
    // The table of t_chitante again, but with no master: it runs over the receipts of all
    // students, by series and then number, where t_chitante shows those of the current student.
    bind(t_chitante_toate, datele2000, "chitante", by("serie;nr"));
    bind(t_chitante_sarite, datele2000, "chitante_sarite", by("serie;nr"));
    bind(t_miscare, datele2000, "miscare", ix("i_codelev"), &ds_elevi, "cod");
    // Here "cod" is the name of an index; by("cod") would mean the field.
    bind(t_elevibuni, datele2000, "elevibuni", ix("cod"));

    // Document cursors: each table in the order of "cod elev", following the student.
    const std::pair<Table*, const char*> documents[] = {
        {&t_gim, "gim"},   {&t_l10, "l10"},   {&t_lic, "lic"},   {&t_bac, "bac"},         {&t_ccl1, "Ccl1"},
        {&t_ccl2, "Ccl2"}, {&t_ccl3, "Ccl3"}, {&t_ccd, "Ccd"},   {&t_form, "form"},       {&t_acl, "acl"},
        {&t_alsp, "alsp"}, {&t_cal3, "Cal3"}, {&t_cal4, "cal4"}, {&t_ccp_ccd, "ccp_ccd"}, {&t_afc_ccd, "afc_ccd"},
        {&t_def, "def"},   {&t_cppp, "cppp"}, {&t_cal1, "cal1"}, {&t_cal2, "Cal2"},       {&t_cap, "cap"},
        {&t_sam, "sam"},   {&t_anc, "Anc"},   {&t_cpp, "cpp"},
    };
    // A new document table needs a row in this list and its cursor in the one of documentCursor(),
    // which does not read this list.
    for (const auto& [t, name] : documents) bind(*t, datele2000, name, ix("i_codelev"), &ds_elevi, "cod");
    // The supplement tables name their index i_cod_elev, not i_codelev as the documents above do,
    // so they cannot join that list.
    bind(t_cal3_supliment, datele2000, "cal3_supliment", ix("i_cod_elev"), &ds_elevi, "cod");
    bind(t_cal4_supliment, datele2000, "cal4_supliment", ix("i_cod_elev"), &ds_elevi, "cod");
    bind(t_cal5_supliment, datele2000, "cal5_supliment", ix("i_cod_elev"), &ds_elevi, "cod");

    // Second cursors.
    bind(t_elevi_i, datele2000, "elevi", ix("i_codclasa_nume"), &ds_clase, "cod");
    bind(t_elevi_i_1, datele2000, "elevi1", ix("i_codelev"), &ds_elevi, "cod");
    // No order and no master, so this cursor can stand on a student of any class. The t_i_ cursors
    // linked to ds_i_elevi follow it, and moving it leaves t_elevi and its documents where they
    // are.
    bind(t_i_elevi, datele2000, "elevi", physical);
    bind(t_i_form1, datele2000, "form", ix("i_codelev"), &ds_i_elevi, "cod");
    bind(t_i_cal3, datele2000, "Cal3", ix("i_codelev"), &ds_i_elevi, "cod");
    bind(t_i_cal4, datele2000, "cal4", ix("i_codelev"), &ds_i_elevi, "cod");
    bind(t_i_def, datele2000, "def", ix("i_codelev"), &ds_i_elevi, "cod");
    bind(t_i_cppp, datele2000, "cppp", ix("i_codelev"), &ds_i_elevi, "cod");
    bind(t_i_elevi1, datele2000, "elevi1", ix("i_codelev"), &ds_i_elevi, "cod");
    bind(t_i_acl, datele2000, "acl", ix("i_codelev"), &ds_i_elevi, "cod");
    bind(t_i_alsp, datele2000, "alsp", ix("i_codelev"), &ds_i_elevi, "cod");
    // Also without a master: all students, ordered by the key of their class.
    bind(t_i1_elevi, datele2000, "elevi", by("cod clasa"));
    bind(t_i_clase, datele2000, "clase", physical);

    // Reference database.
    bind(t_scoli, diverse, "scoli", ix("i_nume"));
    // Three cursors look up a trade by its key, taken from two fields of the class and one of the
    // student. With "cod meserie" 12 in the current class, t_meserii shows the trade whose cod is
    // 12. The links cross from the school year's database to this one.
    bind(t_meserii, diverse, "meserii", by("cod"), &ds_clase, "cod meserie");
    bind(t_meserii1, diverse, "meserii", by("cod"), &ds_clase, "cod meserie1");
    bind(t_meserii2, diverse, "Meserii", by("cod"), &ds_elevi, "cod meserie");
    bind(t_materii, diverse, "materii", ix("i_nume"));
    bind(t_probe, diverse, "probe", ix("i_nume"));
    bind(t_scopadev, diverse, "scopadev", physical);
    bind(t_ses, diverse, "ses", physical);
    bind(t_ac, diverse, "ac", physical);
    bind(t_matr, diverse, "Matr", ix("i_cod"), &ds_ac, "cod");
    bind(t_statut, diverse, "statut", physical);
    // Its master t_statsum is bound only on the next line. That works because the link names
    // ds_statsum, which already has its table.
    bind(t_stat, diverse, "stat", ix("i_codstatut"), &ds_statsum, "statut");
    bind(t_statsum, diverse, "statsum", physical);
    bind(t_antet, diverse, "antet", physical);
    bind(t_nivel, diverse, "nivel", physical);
    bind(t_functii, diverse, "functii", ix("i_functia"));
    bind(t_vechinv, diverse, "vechinv", physical);  // names a master source with no fields: not linked
    bind(t_vechmunca, diverse, "vechmunca", physical);
    bind(t_spor, diverse, "spor", physical);
    bind(t_user, diverse, "User", physical);
    bind(t_diverse, diverse, "Diverse", physical);
    bind(t_diverse1, diverse, "diverse", physical);
    bind(t_diverse2, diverse, "Diverse", physical);
    bind(t_diversebis, diverse, "diversebis", physical);
    bind(t_diverse2bis, diverse, "diversebis", physical);

    // Register and portfolio: the templates' names until a student's are set.
    bind(t_matricol, foimatricole, "0", ix("i_cod"));
    // The register cursors have no master. A student's sheet is a table of his own, so changing
    // the student means giving these cursors other table names, not moving a link.
    bind(t_matricol_a, foimatricole, "0a", physical);
    bind(t_matricol_s, foimatricole, "0", ix("i_cod"));
    bind(t_matricol_a_s, foimatricole, "0a", physical);
    bind(t_matricol1, foimatricole, "0", ix("i_cod"));
    bind(t_matricol11, foimatricole, "0", ix("i_cod"));
    const std::pair<Table*, const char*> chapters[] = {
        {&t_cap2, "0cap2"},   {&t_cap3, "0cap3"},   {&t_cap4, "0cap4"},   {&t_cap5, "0cap5"},
        {&t_cap2_s, "0cap2"}, {&t_cap3_s, "0cap3"}, {&t_cap4_s, "0cap4"}, {&t_cap5_s, "0cap5"},
    };
    // The chapters of the portfolio are not linked to a student either. The cursors ending in _s
    // start on the same templates as the plain ones.
    for (const auto& [t, name] : chapters) bind(*t, portofoliu, name, physical);
    porto.setDatabase(&portofoliu);

    // Another school year.
    bind(t_clase_supliment, database_suplimente, "clase", ix("i_sort_clasa"));
    // The same chain of class, student and supplement as above, but in the database of the other
    // year and led by ds_clase_supliment, so moving in one year does not move the other.
    bind(t_elevi_supliment, database_suplimente, "elevi", by("cod clasa"), &ds_clase_supliment, "cod");
    bind(t_cal3_supliment_import, database_suplimente, "cal3_supliment", ix("i_cod_elev"), &ds_elevi_supliment, "cod");
    bind(t_cal4_supliment_import, database_suplimente, "cal4_supliment", ix("i_cod_elev"), &ds_elevi_supliment, "cod");
    bind(t_cal5_supliment_import, database_suplimente, "cal5_supliment", ix("i_cod_elev"), &ds_elevi_supliment, "cod");

    bindHandlers();

    // The queries get only their database here, no statement. q1 reads the reference database and
    // q_cauta the one for searches; the others read the school year.
    q_bord.setDatabase(&datele2000);
    q.setDatabase(&datele2000);
    q1.setDatabase(&diverse);
    q2.setDatabase(&datele2000);
    q_cauta.setDatabase(&datele_cauta);
}

// Finds the cursor by the table name it bears now and returns null for a table outside the list,
// such as cal3_supliment, so the caller has to test the result. The cursor stays the module's own.
Table* Tdm::documentCursor(const QString& table)
{
    Table* all[] = {&t_gim, &t_l10, &t_lic, &t_bac, &t_ccl1, &t_ccl2, &t_ccl3, &t_ccd, &t_form, &t_acl, &t_alsp,
                    &t_cal3, &t_cal4, &t_ccp_ccd, &t_afc_ccd, &t_def, &t_cppp, &t_cal1, &t_cal2, &t_cap, &t_sam,
                    &t_anc, &t_cpp};
    for (Table* t : all)
        if (data::sameName(t->tableName(), table)) return t;
    return nullptr;
}

void Tdm::bindToInstallation(const QString& root, const QString& schoolYear)
{
    // For the year "2000" this is the folder Data/2000 under the root. Only the folders are set
    // here, and diverse_local, database_suplimente and datele_cauta get none, so they need theirs
    // from elsewhere.
    datele2000.setFolder(os::resolveCaseInsensitive(root, QStringLiteral("Data/") + schoolYear));
    diverse.setFolder(os::resolveCaseInsensitive(root, dataFolder(DbKind::Reference)));
    foimatricole.setFolder(os::resolveCaseInsensitive(root, dataFolder(DbKind::Register)));
    portofoliu.setFolder(os::resolveCaseInsensitive(root, dataFolder(DbKind::Portfolio)));
}

void Tdm::openMiscellaneous()
{
    if (!diverse.isOpen()) diverse.open();
    // wire() puts these three on the reference database, and then the loop does nothing. A cursor
    // moved to another database since then gets that one opened; if two share it, the second finds
    // it open already. A cursor without a database is passed over.
    for (Table* t : {&t_diverse, &t_diversebis, &t_diverse1})
        if (Database* db = t->database(); db && db != &diverse && !db->isOpen()) db->open();
}

void Tdm::closeAll()
{
    // The same seven databases as in the constructor; a new one has to be added to both lists. The
    // destructor calls this again even when the caller already has, so closing a closed database
    // must do no harm.
    for (Database* db : {&datele2000, &diverse, &foimatricole, &portofoliu, &diverse_local, &database_suplimente,
                         &datele_cauta})
        db->close();
}

}  // namespace vel::model
