#pragma once
// The long-help key of the settings (LongHelpShortCutKey, a virtual key code: F1 to F24
// from 112, digits and letters as themselves) as a key of the widget library: with Ctrl it
// shows a field's long help in the grids and the input masks.
int LongHelpKey();
