#pragma once
// Taking a subject list or the school years from another student's register
// sheet. Only the subjects' names, codes, areas and the two marks travel,
// never grades; the school years travel with the current student's own
// register reference. Each copy is one transaction of the register: a failure
// leaves the current sheet as it was.

#include <QString>
#include <vector>

namespace vel::model {
class Tdm;
}

namespace vel::reg {

// The register's document code is empty while a copy writes (the data
// module's check of a school year posted then stays out), "matr" after it.
struct DocumentCodeDuringCopy {
    DocumentCodeDuringCopy();
    ~DocumentCodeDuringCopy();
    DocumentCodeDuringCopy(const DocumentCodeDuringCopy&) = delete;
    DocumentCodeDuringCopy& operator=(const DocumentCodeDuringCopy&) = delete;
};

// Two subject names are one subject when they have the same length and the
// same characters, "a" … "z" being taken as "A" … "Z"; every other character
// (the Romanian letters with diacritics among them) must be identical, blanks
// at either end included.
bool sameSubjectName(const QString& a, const QString& b);

// A grades row as the subject copy sees it.
struct SubjectRow {
    qint64 cod = 0;
    QString disc = {}, ac = {}, opt = {}, tip = {};
};

// What the copy does to the current sheet, given both sheets' rows in
// physical order: the new code of each current row (or its deletion) and the
// rows to append, in the order they are appended.
struct CopyPlan {
    std::vector<qint64> coduri;  // per current row
    std::vector<bool> sterse;    // per current row: deleted with its grades
    std::vector<SubjectRow> adaugate;
};
// cuStergere: the complete copy (subjects the picked sheet lacks go).
CopyPlan subjectCopyPlan(const std::vector<SubjectRow>& curente, const std::vector<SubjectRow>& alese,
                               bool cuStergere);

// The copy from the grades table `alesa` onto the sheet t_matricol names, in
// one transaction, written through t_matricol11; t_matricol is refreshed and
// put on its last row. Throws on a failure, the sheet unchanged.
void copySubjects(model::Tdm& dm, const QString& alesa, bool cuStergere);

// The school-years rows of the table `alesa` replace the current student's
// (t_matricol_a), in their order, each stamped with nr_matricol_elev; "an",
// the register references and the equivalences stay empty. The picked rows
// are read first; the replacement is one transaction. Throws on a failure,
// the years unchanged. A picked table without rows changes nothing (false).
bool copySchoolYears(model::Tdm& dm, const QString& alesa);

}  // namespace vel::reg
