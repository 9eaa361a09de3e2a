#pragma once
// The placement of an entry form's tab, which knows nothing of the form
// itself: the tab's groups in one column or two as the room the tab has in
// its window asks (a group's rows halved, choices side by side or under one
// another, long captions on two lines, groups run on from column to column),
// and the room a tab has across in the window at its design size.

#include <QList>

class QHBoxLayout;
class QWidget;

namespace vel::forms {

// The gap between two columns of a tab's groups.
inline constexpr int kColumnGap = 8;

// The tabs' room across in the window at its design size (1024 x 728): what
// the lists' column, `listsWidth` wide, leaves of the form (it takes at
// least a quarter).
int tabRoomAcross(int listsWidth);

// Places the groups `blocks` of the tab `page` in `columns`, a row of
// `page`'s vertical layout, for the room the tab has: before it is shown,
// for `width`, its room across in the window at its design size; each time
// its room changes, for that room. `longChecks`: check boxes of the
// ungrouped rows with captions wider than a column; `spacing`: between two
// groups of a column; `rest`: the height of what stands under the groups.
void placeTabGroups(QWidget* page, QHBoxLayout* columns, QList<QWidget*> blocks, QList<QWidget*> longChecks,
                    int spacing, int rest, int width);

}  // namespace vel::forms
