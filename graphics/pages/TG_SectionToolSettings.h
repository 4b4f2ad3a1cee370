#pragma once
// The settings of the graphic editor's layer-joining section tool, read from the user's
// settings store ("ChildWindows\GRFMAIN", section "SectionTool") each time they are used.

#include <QString>

// Where the joining outline meets each column.
enum TSectionToolBorder : quint8 {
  stb_InnerEdges = 1,      // the inner edges of the columns
  stb_CenterLines = 2,     // the centre lines of the columns
  stb_OuterAndCenter = 3,  // outer edges of the first and last column, centre lines between
  // any other value: the whole outline of the columns
};

struct TSectionToolSettings {
  quint8 ConnectionBorder = stb_InnerEdges;  // "ConnectionBorder"
  bool AutoConnect = false;                  // "AutoConnect2": end the tool after two layers
  bool AutoFillSign = false;                 // "AutoFillSign": fill when the main layers agree
};

// The named settings, one by one: the stored value, or the default when none is stored.
// A stored border outside 0 to 255 (not a byte) reads as the default.
quint8 SectionToolConnectionBorder();
bool SectionToolAutoConnect();
bool SectionToolAutoFillSign();
// All three at once.
TSectionToolSettings ReadSectionToolSettings();
