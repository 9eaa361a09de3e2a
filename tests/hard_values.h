#pragma once
// The longest values a real school writes into its documents, for the page
// checks: a national college named with its town, in the town with
// Romania's longest name, the longest county name, a long student name with
// accents above and tails below at its start and end, and a signatory with
// his title.

#include <QString>

namespace vel::test::hard {

inline const QString kSchool = QStringLiteral("COLEGIUL NAŢIONAL „DRAGOŞ VODĂ” CÂMPULUNG MOLDOVENESC");
inline const QString kGenitive = QStringLiteral("COLEGIULUI NAŢIONAL „DRAGOŞ VODĂ” CÂMPULUNG MOLDOVENESC");
inline const QString kTown = QStringLiteral("CÂMPULUNG MOLDOVENESC");
inline const QString kCounty = QStringLiteral("BISTRIŢA-NĂSĂUD");
// 26 characters.
inline const QString kName = QStringLiteral("ŞTEFĂNESCU-ŢĂRAN ANA-IOANA");
// 38 characters with the title.
inline const QString kSignatory = QStringLiteral("PROF. DR. CONSTANTINESCU ANA-MĂDĂLINA");

}  // namespace vel::test::hard
