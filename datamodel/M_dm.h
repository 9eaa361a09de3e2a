#pragma once
// The data module: every database, cursor, data source and query of the
// program, with the links, orders and event bindings that the rules rely on.
// It lives for the whole run; every window reaches the data through it.

#include <QList>
#include <QString>
#include <atomic>
#include <memory>
#include <utility>

#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

namespace vel::model {

using data::Database;
using data::DataSource;
using data::Query;
using data::Table;

// One row of a student's grades table as a computation leaves it: its
// fields by name with their texts ("cod" as a whole number).
using GradesRow = QList<std::pair<QString, QString>>;

// The k-th row of `table` in code order takes the k-th of `rows` (only what
// differs is written); rows beyond the table's are appended. Written again
// over its own result it changes nothing. One transaction of `matricol`.
void writeGradesRows(data::Database& matricol, const QString& table, const QList<GradesRow>& rows);

class Tdm {
public:
    Tdm();
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // Databases.
    Database datele2000{"datele2000"};    // the current school year
    Database diverse{"diverse"};          // reference lists and settings
    Database foimatricole{"foimatricole"};  // student register (per-student tables)
    Database portofoliu{"portofoliu"};    // student portfolios (per-student tables)
    Database diverse_local{"diverse_local"};  // this machine's settings on a network client
    Database database_suplimente{"database_suplimente"};  // another year, for supplement imports
    Database datele_cauta{"datele_cauta"};  // each school year in turn, for the search

    // School year: master tables, staff, receipts, movements.
    Table t_clase{"t_clase"}, t_elevi{"t_elevi"}, t_elevi1{"t_elevi1"}, t_comisii{"t_comisii"};
    Table t_pers{"t_pers"}, t_pers_i{"t_pers_i"}, t_stat1{"t_stat1"}, t_stat2{"t_stat2"};
    Table t_chitante{"t_chitante"}, t_chitante1{"t_chitante1"}, t_chitante_toate{"t_chitante_toate"};
    Table t_chitante_sarite{"t_chitante_sarite"}, t_miscare{"t_miscare"}, t_elevibuni{"t_elevibuni"};

    // School year: document cursors, each following the current student.
    Table t_gim{"t_gim"}, t_l10{"t_l10"}, t_lic{"t_lic"}, t_bac{"t_bac"};
    Table t_ccl1{"t_ccl1"}, t_ccl2{"t_ccl2"}, t_ccl3{"t_ccl3"}, t_ccd{"t_ccd"};
    Table t_form{"t_form"}, t_acl{"t_acl"}, t_alsp{"t_alsp"}, t_cal3{"t_cal3"}, t_cal4{"t_cal4"};
    Table t_ccp_ccd{"t_ccp_ccd"}, t_afc_ccd{"t_afc_ccd"}, t_def{"t_def"}, t_cppp{"t_cppp"};
    Table t_cal1{"t_cal1"}, t_cal2{"t_cal2"}, t_cap{"t_cap"}, t_sam{"t_sam"}, t_anc{"t_anc"}, t_cpp{"t_cpp"};
    Table t_cal3_supliment{"t_cal3_supliment"}, t_cal4_supliment{"t_cal4_supliment"};
    Table t_cal5_supliment{"t_cal5_supliment"};

    // School year: second cursors, for walks that must not move the ones the user sees.
    Table t_elevi_i{"t_elevi_i"}, t_elevi_i_1{"t_elevi_i_1"}, t_i_elevi{"t_i_elevi"}, t_i_form1{"t_i_form1"};
    Table t_i_cal3{"t_i_cal3"}, t_i_cal4{"t_i_cal4"}, t_i_def{"t_i_def"}, t_i_cppp{"t_i_cppp"};
    Table t_i_elevi1{"t_i_elevi1"}, t_i_acl{"t_i_acl"}, t_i_alsp{"t_i_alsp"}, t_i1_elevi{"t_i1_elevi"};
    Table t_i_clase{"t_i_clase"};

    // Reference database.
    Table t_scoli{"t_scoli"}, t_meserii{"t_meserii"}, t_meserii1{"t_meserii1"}, t_meserii2{"t_meserii2"};
    Table t_materii{"t_materii"}, t_probe{"t_probe"}, t_scopadev{"t_scopadev"}, t_ses{"t_ses"}, t_ac{"t_ac"};
    Table t_matr{"t_matr"}, t_statut{"t_statut"}, t_stat{"t_stat"}, t_statsum{"t_statsum"};
    Table t_antet{"t_antet"}, t_nivel{"t_nivel"}, t_functii{"t_functii"}, t_vechinv{"t_vechinv"};
    Table t_vechmunca{"t_vechmunca"}, t_spor{"t_spor"}, t_user{"t_user"};
    Table t_diverse{"t_diverse"}, t_diverse1{"t_diverse1"}, t_diverse2{"t_diverse2"};
    Table t_diversebis{"t_diversebis"}, t_diverse2bis{"t_diverse2bis"};

    // Register and portfolio: per-student tables, named when a student is chosen.
    Table t_matricol{"t_matricol"}, t_matricol_a{"t_matricol_a"}, t_matricol_s{"t_matricol_s"};
    Table t_matricol_a_s{"t_matricol_a_s"}, t_matricol1{"t_matricol1"}, t_matricol11{"t_matricol11"};
    Table t_cap2{"t_cap2"}, t_cap3{"t_cap3"}, t_cap4{"t_cap4"}, t_cap5{"t_cap5"};
    Table t_cap2_s{"t_cap2_s"}, t_cap3_s{"t_cap3_s"}, t_cap4_s{"t_cap4_s"}, t_cap5_s{"t_cap5_s"};
    Table porto{"porto"};

    // Another school year, for the supplement imports.
    Table t_clase_supliment{"t_clase_supliment"}, t_elevi_supliment{"t_elevi_supliment"};
    Table t_cal3_supliment_import{"t_cal3_supliment_import"}, t_cal4_supliment_import{"t_cal4_supliment_import"};
    Table t_cal5_supliment_import{"t_cal5_supliment_import"};

    // Queries; their SQL is set by the operation that runs them.
    Query q_bord{"q_bord"}, q{"q"}, q1{"q1"}, q2{"q2"}, q_cauta{"q_cauta"};

    // Data sources: one per cursor that controls show or details follow.
    DataSource ds_clase, ds_elevi, ds_elevi1, ds_comisii, ds_pers, ds_pers_i, ds_stat1, ds_stat2;
    DataSource ds_chitante, ds_chitante1, ds_chitante_toate, ds_chitante_sarite, ds_miscare, ds_elevibuni;
    DataSource ds_gim, ds_l10, ds_lic, ds_bac, ds_ccl1, ds_ccl2, ds_ccl3, ds_ccd, ds_form, ds_acl, ds_alsp;
    DataSource ds_cal3, ds_cal4, ds_ccp_ccd, ds_afc_ccd, ds_def, ds_cppp, ds_cal1, ds_cal2, ds_cap, ds_sam;
    DataSource ds_anc, ds_cpp, ds_cal3_supliment, ds_cal4_supliment, ds_cal5_supliment;
    DataSource ds_elevi_i, ds_elevi_i_1, ds_i_elevi;
    DataSource ds_i_cppp, ds_i_elevi1, ds_i_acl, ds_i_alsp;
    DataSource ds_scoli, ds_meserii, ds_meserii1, ds_meserii2, ds_materii, ds_probe, ds_scopadev, ds_ses;
    DataSource ds_ac, ds_matr, ds_statut, ds_stat, ds_statsum, ds_antet, ds_nivel, ds_functii, ds_vechinv;
    DataSource ds_vechmunca, ds_spor, ds_user, ds_diverse, ds_diverse2, ds_diversebis, ds_diverse2bis;
    DataSource ds_matricol, ds_matricol_a, ds_matricol_s, ds_matricol_a_s, ds_matricol1, ds_matricol11;
    DataSource ds_cap2, ds_cap3, ds_cap4, ds_cap5, ds_cap2_s, ds_cap3_s, ds_cap4_s, ds_cap5_s;
    DataSource ds_clase_supliment, ds_elevi_supliment, ds_cal3_supliment_import, ds_cal4_supliment_import;
    DataSource ds_cal5_supliment_import, ds_q;

    // The document cursor of a document table ("lic", "Cal3" …), or nullptr.
    Table* documentCursor(const QString& table);

    // Points the databases at their folders under the installation root
    // (single station); every database must be closed.
    void bindToInstallation(const QString& root, const QString& schoolYear);

    // Closes every cursor and database.
    void closeAll();

    // Opens the reference database and, on a network client, this machine's
    // own settings database that the settings cursors were moved onto.
    void openMiscellaneous();

    // Handlers of the rules, bound to the cursors' events.
    // Status and entry-form synchronisation.
    void t_eleviAfterScroll(data::DataSet& ds);
    void t_claseAfterScroll(data::DataSet& ds);
    // The document cursor of the open family moved: the entry form locks its
    // tabs, the print toolbar comes back (datamodel/families).
    void documentAfterScroll(data::Table& cursor);
    void t_meseriiAfterScroll(data::DataSet& ds);
    void t_comisiiAfterScroll(data::DataSet& ds);
    void t_materiiAfterScroll(data::DataSet& ds);
    void t_scoliAfterScroll(data::DataSet& ds);
    void t_probeAfterScroll(data::DataSet& ds);
    void t_statutAfterScroll(data::DataSet& ds);
    void t_stat2AfterScroll(data::DataSet& ds);
    // The register's grades and school-years cursors (M_dm_register.cpp).
    void t_matricolAfterDelete(data::DataSet& ds);
    void t_matricolBeforePost(data::DataSet& ds);
    void t_matricolAfterPost(data::DataSet& ds);
    void t_matricol_aBeforePost(data::DataSet& ds);
    // Row hooks.
    void t_eleviAfterPost(data::DataSet& ds);
    void t_eleviAfterDelete(data::DataSet& ds);
    void t_eleviAfterInsert(data::DataSet& ds);
    void t_claseAfterPost(data::DataSet& ds);
    void t_claseAfterDelete(data::DataSet& ds);
    void t_claseAfterCancel(data::DataSet& ds);
    void t_claseBeforeInsert(data::DataSet& ds);
    void t_scoliBeforePost(data::DataSet& ds);
    void t_persAfterInsert(data::DataSet& ds);
    void t_persBeforeEdit(data::DataSet& ds);
    void ffLegacyTransport1ConnectionLost();
    // A student out of the school year's records with everything that names
    // him (datamodel/student_removal.h) and his register and portfolio
    // tables, recorded with the school year so that a stop between the files
    // is finished at the next start. `withOwnRow` deletes his "elevi" row as
    // well; a cursor's delete, which runs the cascade below, deletes its own.
    // One transaction of the school year, or a part of the caller's.
    void removeStudent(qint64 student, const QString& cnp, bool withOwnRow = true);
    // Renames of a student's register and portfolio tables (a changed CNP),
    // inside the caller's transaction of the school year: written down in it,
    // committed after it, finished at the next start when a stop comes between.
    struct StudentTableMove {
        Database* db;  // &foimatricole or &portofoliu
        QString from, to;
    };
    void renameStudentTables(const QList<StudentTableMove>& moves);
    // The grades rows of a student's register table (writeGradesRows below),
    // written inside the caller's transaction of the school year: the rows are
    // written down in it, the register's change committed after it, and the
    // next start writes them again when a stop comes between the two commits.
    void writeGradesWithSchoolYear(const QString& table, const QList<GradesRow>& rows);
    // Whether the student of `cnp` has tables in the register or the portfolio.
    bool hasStudentTables(const QString& cnp, bool* hasRegister = nullptr, bool* hasPortfolio = nullptr);

    // Cascade deletes.
    void t_eleviBeforeDelete(data::DataSet& ds);
    void t_claseBeforeDelete(data::DataSet& ds);
    // Refusals to delete what is in use, and confirmations.
    void t_meseriiBeforeDelete(data::DataSet& ds);
    void t_materiiBeforeDelete(data::DataSet& ds);
    void t_comisiiBeforeDelete(data::DataSet& ds);
    void t_scoliBeforeDelete(data::DataSet& ds);
    void t_probeBeforeDelete(data::DataSet& ds);
    void t_scopadevBeforeDelete(data::DataSet& ds);
    void t_persBeforeDelete(data::DataSet& ds);
    void t_userBeforeDelete(data::DataSet& ds);
    // Before-post rules.
    void t_claseBeforePost(data::DataSet& ds);
    void t_eleviBeforePost(data::DataSet& ds);
    void t_stat1BeforePost(data::DataSet& ds);

private:
    void wire();
    void watchConnection();
    void bindHandlers();
    void classText();
    void documentRow(const QString& formClass, const QStringList& tabs, int toolBar, bool menus,
                     const QStringList& calls);
    void deleteStudentDependants(bool withRegisterAndPortfolio, const QString& cnp);
    // The register and the portfolio, opened when closed, before a delete of
    // students takes their tables; one that exists and cannot be opened
    // refuses the delete with a warning (data::Abort) before anything goes.
    void openStudentFollowers();
    int countStudentsUnlinked();
    QStringList pendingDeletes_;  // the CNPs of the delete in progress
    bool gradesUnderWay_ = false;  // the register's transaction follows the school year's
    bool anyRowWithCode(const QString& table, const QStringList& fields, qint64 code);

    // A lost server connection is told once per run, on the thread of the
    // windows.
    std::unique_ptr<QObject> lostContext_;
    std::atomic<bool> connectionLost_{false};
    std::atomic<bool> commitUnanswered_{false};
};

// A record of work under way that the start will not carry out: columns
// not the program's, a row naming a table or a student the data do not have,
// counts that do not match what the operation writes. Its message says why;
// nothing of the record has been done.
class RecordRefused : public data::DataError {
public:
    using DataError::DataError;
};
// The records of work under way a school year may hold, each by its table.
const QStringList& recordsInProgress();
// The columns the program writes into one of them.
QStringList recordColumns(const QString& record);
// Throws RecordRefused unless the record `record` of `an` has exactly `columns`.
void checkRecordColumns(data::Database& an, const QString& record, const QStringList& columns);
// Whether a student of the school year `an` has the code `cnp`.
bool isStudentOfYear(data::Database& an, const QString& cnp);
// Sets aside a record the start refused: its rows written whole (owner-only)
// into a file beside the school year's database, for the maker to look at,
// then the record taken out of the database (and the marker with it, when
// nothing else is under way). Returns the file's path.
QString setRecordAside(data::Database& an, const QString& record, const QString& why);

// Finishes the deletes of students that were stopped after the school year
// `an` committed and before the register and the portfolio did: the tables
// of every student written down in `an` are dropped and the record cleared.
// Returns how many students it finished. Throws data::DataError (with the
// record kept for the next try) when the register or the portfolio is closed,
// RecordRefused (nothing done) when the record is not one a delete wrote: a
// row that is no CNP, or the CNP of a student still in the year.
// Once done, the school year's marker (below) is taken away.
int completeInterruptedDeletions(data::Database& an, data::Database& matricol, data::Database& portofoliu);

// The file beside a school year's database that says a delete may have left
// students in its record of deletes under way: written before the record is
// committed, taken away once the record is empty. The start looks into the
// databases that have one and no others, which spares it opening every school
// year's file (its whole schema read) at every start.
QString deletionMarkerInProgress(const QString& folderAn);
// Finishes the renames of a changed CNP's tables that were stopped after the
// school year `an` committed: each recorded rename not yet done in its file
// is done, and the record cleared. Returns how many it did. Throws
// data::DataError (the record kept) when the register or the portfolio is closed,
// RecordRefused (nothing done) when a row is not a rename of one student's
// own table to the same table of a code a student of the year has.
int completeInterruptedRenames(data::Database& an, data::Database& matricol, data::Database& portofoliu);
// After the school year's commit, the other files' transactions of one
// operation committed in order, with the stop points
// "<operation>.dupa-anul-scolar" and "<operation>.intre-matricol-si-portofoliu";
// a failure rolls back those after it and is thrown (the record in the
// school year lets the next start finish).
void commitFollowers(const QList<data::Database*>& followers, const char* operation);
// Whether `an` records renames under way.
bool areRenamesUnderWay(data::Database& an);
// Writes again the grades rows recorded in `an` whose register commit a stop
// may have lost (Tdm::writeGradesWithSchoolYear), and clears the record.
// Returns how many tables it wrote. Throws data::DataError (the record kept)
// when the register is closed, RecordRefused (nothing done) when a row names
// no grades sheet of a student of the year, does not read as grades rows, or
// holds more rows than the computation adds to the sheet (one).
int completeInterruptedAverages(data::Database& an, data::Database& matricol);
// Whether `an` records grades rows still to be written to the register.
bool areGradesUnderWay(data::Database& an);
// Writes the marker of `an` (a file database) before its record takes anything.
void writeDeletionMarker(data::Database& an);
// Takes the marker of `an` away when its records hold no student, no rename
// and no grades still owed to the register.
void removeDeletionMarker(data::Database& an);

// The one data module of the program; created at start-up after the main window.
extern Tdm* dm;

}  // namespace vel::model
