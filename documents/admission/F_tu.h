#pragma once
// The admission entry form ("tu", level "GIM"): every student of every class
// of the lower-secondary level, with the national-evaluation marks and the
// admission averages, the lower-secondary certificate row, the registration
// data of the attestation, personal record, annex and enrolment form, the
// aptitude record, the print settings and delivery-list data of the family,
// the import of the marks from a workbook, the export of every student and
// the links to the law texts. The documents themselves are printed by their
// own commands.

#include <QList>
#include <QString>

#include "formbase/entry_form.h"

namespace vel::admission {

forms::EntryFormSpec tuSpec();

// A law text of the "Legislaţie" tab: its button, group, text and path on the
// maker's site.
struct LawText {
    QString button, group, text, path;
};
const QList<LawText>& lawTexts();

class Ttu : public forms::EntryForm {
    Q_OBJECT
public:
    Ttu(model::Tdm& dm, Host host, QWidget* parent = nullptr);
    ~Ttu() override;

    // The averages of the current student (the students row in edit mode).
    void CalculMedieEN();
    // Leaving a mark edit: its text (empty is 0) stored, the averages again.
    void markExit(const QString& edit);
    void m8checkMouseUp();
    void m9checkMouseUp();
    void m9numeChange();
    void DBCheckBox1MouseUp();
    // Leaving an annex-test mark: the stored value without floating-point noise.
    void normaliseExit(const QString& edit);
    // "Recalculare medii admitere pentru clasa curentă".
    void Button14Click();
    // "Import Excel EN VIII".
    void Button11Click();
    void presedinteClick();
    void openLawText(const QString& path);

    // Read by the documents while the form is open.
    QString deliveryYear() const;  // "Edit2"
    // The delivery list: only the graduates of the year typed on its tab.
    deliverylists::FormContext deliveryListContext() const override;
    // The attestation's registration edits of "EN VIII", as they show now.
    QString registrationNumber() const;  // "nr"
    QString registrationDate() const;    // "data"

    // The maker's site of the law texts (a host name); tests and settings set it.
    static void setSiteHost(const QString& host);
    static QString siteHost();

protected:
    void editStateChanged(ui::NavButton b) override;

private:
    void applyEditable();
    void applyMotherAndAptitude();
    void followCommission();
};

// The open form, or nullptr.
Ttu* openTuForm();
// The open form standing on a student, for its papers; without a student the
// user is told and the answer is nullptr.
Ttu* openTuFormOnStudent();

}  // namespace vel::admission
