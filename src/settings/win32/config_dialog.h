#pragma once
// The settings dialog (resource CONFIG_DIALOG_ID): shows the options held in memory; OK stores every
// control in them and writes every option to the registry, Cancel (also Escape and the close box) leaves
// them alone. Its result is 1 for OK, 2 for Cancel.
#include <windows.h>

#include "settings/dialog_choices.h"

constexpr int CONFIG_DIALOG_ID = 122;

// The display mode list, which stands for the four display options; the other controls' ids are in
// the option list (OPTION_CONTROLS).
constexpr int CONTROL_RESOLUTION = dialogControl(Option::ScrWidth);

// Returns FALSE for every message, so the system's dialog handling always follows (it sets the
// initial focus itself, and turns Escape and the close box into Cancel).
INT_PTR CALLBACK configDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
