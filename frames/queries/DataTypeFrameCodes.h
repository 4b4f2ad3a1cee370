#pragma once
// The change code the frames of input properties, measurement data types, field definitions
// and parameter groups post after every write, so that the host marks the configuration as
// changed and asks to save it (a frame that wrote silently lost the edit at closing).
#include <QtGlobal>

inline constexpr quint16 PCC_SystemDataEdit = 203;
// A name shown in the object tree (data type, program).
inline constexpr quint16 PCC_SystemDataNameEdit = 208;
