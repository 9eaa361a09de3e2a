#pragma once
// A tab of an entry form that holds a page control of sub-tabs instead of
// its controls side by side. The tab is declared as any other, its controls
// in group boxes; once the form is built, the group boxes go into the
// sub-tabs they are given to, each sub-tab scrolling when it is taller than
// the room the window leaves it. The other tabs stay flat.

#include <QList>
#include <QString>
#include <QStringList>

namespace vel::ui {
class PageControl;
}

namespace vel::forms {

class EntryForm;

struct SubTab {
    QString caption;
    // The group boxes it holds, in this order; a box named as the sub-tab
    // itself loses its title (the sub-tab's caption says it already).
    QStringList groups;
};

// Makes the page control `name` of the sub-tabs on the form's tab `tab`,
// above anything the tab keeps outside them; nullptr when the form has no
// such tab. A group that the tab does not hold is left out silently.
ui::PageControl* nestSubTabs(EntryForm& form, const QString& tab, const QString& name, const QList<SubTab>& subTabs);

}  // namespace vel::forms
