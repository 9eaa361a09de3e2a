#pragma once
// The entry form of the four competence certificates ("ccl1", "ccl2",
// "ccl3", "ccd"): one design, declared once and told apart by its member.
// Each student registered in the family has one certificate row: its blank's
// series and number, registration number, issue date, schools, commission,
// session, duration, average and competence result (the levels; for the
// digital certificate also the points), beside a few fields of the student's
// own row, the family's print settings and its delivery-list data.

#include "formbase/entry_form.h"
#include "documents/competences/competence_level.h"

namespace vel::competences {

// What tells one member of the family from the others.
struct MemberInfo {
    Member member;
    const char* code;          // "ccl1"
    const char* caption;       // the window's
    const char* levelField;    // the overall result: "nivel1", "nivel2", "nivel", "nivel4"
    const char* exportLevel;   // the level the export shows: "nivel1" … "nivel3", "nivel4"
    const char* averageEdit;   // "DBEdit22", "DBEdit36", "DBEdit6"
    const char* exportWindow;  // "excel_ccl1" … "excel_ccdig"
    const char* exportClass;   // "Texcel_ccl1" … "Texcel_ccdig"
};
const MemberInfo& memberInfo(Member m);

// The form's declaration for that member.
forms::EntryFormSpec competenceSpec(Member m);

class Tcompetence : public forms::EntryForm {
    Q_OBJECT
public:
    Tcompetence(model::Tdm& dm, Member m, Host host, QWidget* parent = nullptr);
    ~Tcompetence() override;

    const MemberInfo& info() const { return info_; }
    data::Table& documentRow() const;

    // Leaving "Media": the competence result from the average, while the row
    // is edited. Nothing is stored here.
    void averageExit();
    // The same rule applied to a row already in edit, from its own average.
    void applyAverage();
    // "Determină (din medie), pentru toată CLASA, nivelul": each listed
    // student's result from his own average, in one transaction.
    bool levelForList();
    // "Nivel la toate" (international language): each listed student's five
    // skill levels from his own overall level.
    bool allSkillsFromLevel();
    void DBCheckBox2MouseUp() { followCheck(QStringLiteral("DBCheckBox2")); }

private:
    const MemberInfo& info_;
};

// The open competence form of that code, or nullptr.
Tcompetence* openCompetenceForm(const QString& code);

}  // namespace vel::competences
