#pragma once
// The template print of the high-school diploma front: the template
// "r_lic_FR.fr3" of the installation root, its memos filled by name from the
// current rows (student, class, diploma row, the two settings records and the
// schools), one page per student, for the current student or for every
// student of the form's list; then the preview, from which the user prints
// or saves it.
//
// The entry form reads nothing here of its widgets: what the print takes
// from the form comes in LicTemplateOptions, and the bound values (the
// issuing school, the "Data eliberării" flag) are read from the diploma row,
// so that a walk over the list reads each student's own.

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/report/layout.h"
#include "platform/report/prepare.h"

class QWidget;

namespace vel::model {
class Tdm;
}

namespace vel::highschool {

struct LicTemplateOptions {
    // The radio group "cine": "1" "Elevul curent", "2" "Toată clasa" (every
    // student of the list the form shows, in its order); anything else: the
    // print does nothing.
    QString cine = QStringLiteral("1");
    // The radio group "cum": "1" "Varianta implicită", "2" "Varianta
    // particularizată". One template serves both: the variant does not change
    // what is printed.
    QString cum = QStringLiteral("1");
    // The items of the form's list of issuing schools ("scoala_elib"). A
    // stored issuing school that is not among them prints as an empty name,
    // as the list shows it. Left empty: the items the form puts in that list,
    // our school and then every school of the schools table.
    QStringList issuingSchools;
    // Where the template and the blank pictures are; empty: the program's
    // installation root.
    QString installationRoot;
};

inline const QString kLicTemplate = QStringLiteral("r_lic_FR.fr3");

// Fills a loaded template for the current rows (the fill of one page).
void licFrontFR(report::Layout& tpl, model::Tdm& dm, const LicTemplateOptions& options);

// The pages of a print, without showing them. `failures` gets one line per
// student whose page could not be made (the run goes on without it). A
// template that cannot be read gives a report::ReportError naming the file
// and, for a mistake in it, the line: then nothing is made.
report::PreparedReport licTemplatePages(model::Tdm& dm, const LicTemplateOptions& options,
                                        QStringList* failures = nullptr);

// The print of the form's "Listare" tab ("OK"): the pages, then the preview.
// A template that cannot be read is told ("Operatie esuata: Incarcare raport
// FR3.") and nothing is shown; a page that fails is told under "Operaţie
// eşuată: Previzualizare raport.". `show` replaces the preview window (tests).
void licTemplatePreview(model::Tdm& dm, const LicTemplateOptions& options, QWidget* parent = nullptr,
                        const std::function<void(const report::PreparedReport&)>& show = {});

}  // namespace vel::highschool
