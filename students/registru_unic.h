#pragma once
// The unique register of study documents ("Registru unic acte de studii"),
// the button of the students form's tab "Reg. unic": the template
// "r_unic_gim_FR.fr3" of the installation root over the list of students the
// form shows, in its order, offered to the template as the data set "elevi",
// with the admission records that follow each student as "elevi1".

#include <QString>
#include <functional>

#include "platform/report/prepare.h"

class QWidget;

namespace vel::data {
class DataSet;
}
namespace vel::model {
class Tdm;
}

namespace vel::students {

inline const QString kRegistruUnicTemplate = QStringLiteral("r_unic_gim_FR.fr3");

// The register's pages. Throws report::ReportError when the template cannot
// be read (naming the file and, for a mistake in it, the line). The students
// cursor is put back on the row it stood on.
report::PreparedReport singleRegisterPages(data::DataSet& elevi, data::DataSet* elevi1,
                                         const QString& installationRoot = {});

// Televi::Button31Click: loads, prepares and previews. A template that cannot
// be read is told under "Operatie esuata: Incarcare raport FR3."; the
// preparation is tried all the same and its failure told under "Operatie
// esuata: Previzualizare raport."; nothing is shown then. `show` replaces the
// preview window (tests).
void singleRegisterPreview(model::Tdm& dm, QWidget* parent = nullptr,
                         const std::function<void(const report::PreparedReport&)>& show = {},
                         const QString& installationRoot = {});

}  // namespace vel::students
