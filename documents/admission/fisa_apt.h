#pragma once
// The aptitude record ("Fişă de aptitudini") of the admission form's tab of
// that name: the template "r_fisa_apt_FR.fr3" of the installation root, its
// memos set by name for the current student — the commission's result, CNP,
// birth date in words, name, school of origin, the six averages of grades
// V-VIII in figures and words, the commission's president and secretary —
// then the preview, from which the user prints.
//
// The preview runs three steps, each even when an earlier one failed, each
// failure told in a warning under its own caption: load the template (the
// design held before stays in use), fill it (what was set before the error
// stays, the rest keeps the design's text), prepare and show it.

#include <QObject>
#include <QString>
#include <functional>

#include "platform/report/layout.h"
#include "platform/report/prepare.h"

class QWidget;

namespace vel::model {
class Tdm;
}

namespace vel::admission {

class Ttu;

inline const QString kFisaAptTemplate = QStringLiteral("r_fisa_apt_FR.fr3");
inline const QString kFisaAptLoadFailed = QStringLiteral("Operatie esuata: Incarcare raport FR3.");
inline const QString kFisaAptFillFailed = QStringLiteral("Operatie esuata: Generare pagina 1.");
inline const QString kFisaAptPreviewFailed = QStringLiteral("Operatie esuata: Previzualizare raport.");

// The commission the admission form shows for the student: the president its
// list shows and the secretary beside it.
struct AptitudeContext {
    QString president, secretary;
};
// The commission of the student's admission row ("cod_comisie"), as the
// form's list shows it; a student without one has neither president nor
// secretary (the form's hidden secretary edit may still hold another
// commission's, which is not printed).
AptitudeContext aptitudeContext(model::Tdm& dm);

// "DD.MM.YYYY" in words: "5 MARTIE 2008". A month outside 01-12 stays in
// figures; a day that is not a number is a report::ReportError.
QString birthDateInWords(const QString& date);

// Ttu::ActFisaApt_FR: the memos of the template for the current student, in
// their order; a memo the template lacks is skipped. Changes nothing in the
// data. Throws report::ReportError at a birth day that is not a number, with
// the memos before it set.
void ActFisaApt_FR(report::Layout& tpl, model::Tdm& dm, const QString& ourSchool, const AptitudeContext& context);

// The form's report component: the design it holds, at first the one the
// program carries, then the template loaded last. Every preview fills a copy,
// so that one student's data never stays in the design for the next.
class AptitudeRecord : public QObject {
    Q_OBJECT
public:
    explicit AptitudeRecord(QObject* parent = nullptr);

    const report::Layout& design() const { return design_; }

    // The three steps; warnings go to `parent`. `show` receives the prepared
    // pages (tests); empty: the preview window. `installationRoot` empty: the
    // program's.
    void preview(model::Tdm& dm, const QString& ourSchool, const AptitudeContext& context, QWidget* parent,
                 const std::function<void(const report::PreparedReport&)>& show = {},
                 const QString& installationRoot = {});

private:
    report::Layout design_;
};

// The report component of the form (created with it at its first use, freed
// with it).
AptitudeRecord& aptitudeRecordOf(QObject* form);

// The button "Vizualizare" of the form's tab "Fişă de aptitudini", on the
// data module and our school's name. The form's preview hook, when set,
// receives the pages instead of the window.
void previewAptitudeRecord(Ttu& form, model::Tdm& dm, const QString& ourSchool, const QString& installationRoot = {});

}  // namespace vel::admission
