#pragma once

class QAbstractButton;
class QComboBox;
class QListWidget;

// Behaviour users expect of list controls, shared by the windows.
namespace TListControls {

// A click anywhere on a checkable item (its text as well as its box) toggles it; the list's
// itemChanged signal reports the change as for a click on the box.
void ToggleOnClick(QListWidget *list);

// The drop-down list opens below the box and shows at most `rows` rows, scrolling the rest, in
// styles that would otherwise open a popup holding every item.
void DropDownRows(QComboBox *combo, int rows);

// Never narrower than its caption with a margin on either side, so that the caption does not
// touch the button's edges, whatever caption it is given later.
void RoomyButton(QAbstractButton *button);

} // namespace TListControls
