#pragma once
// Fill-pattern signs drawn in a graphic document (the operations are members of
// TGClass_Graphic, in TG_GraphicSigns.cpp): the layer names of a sign graphic, the name of a
// document's own sign library and the settings choice of ChangeQUARDEFSign.

#include <QString>

// "$MS" and the session number as five digits ("$MS00007").
QString SessionSignLibraryName(quint16 ASessionID);
// The sign library that ChangeQUARDEFSign switches every fill sign to: "ChangeQUARDEF" of the
// section "UserPalOpt" under "ChildWindows\GRFMAIN" of the user settings; empty: none.
QString ChangeQUARDEFSignTable();

inline constexpr quint16 QX_StepChangeQUARDEF = 4594;  // "Change QUARDEF signs to"
