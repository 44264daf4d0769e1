#pragma once

namespace quotara {

// Shift+F10 opens the focused control's context menu, as the Menu key does, so that a keyboard
// without that key reaches the pictures' Copy data, Save data and Print too. Installed once for
// the whole application; later calls do nothing.
void OpenContextMenusOnShiftF10();

} // namespace quotara
