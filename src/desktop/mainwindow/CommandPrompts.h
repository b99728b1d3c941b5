#pragma once

#include <QString>

// The prompt the status bar shows while a menu item is highlighted, by the item's command
// id (CMainFrame::Command); empty for an id without one.
QString CommandPrompt(int command);
