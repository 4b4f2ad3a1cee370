#pragma once
// The value identifiers of object-type variables (types 1, 3, 4, 12 and 22) and how the
// macro expansion shapes each value.
#include <QtGlobal>

enum class TMacroVariableValue : quint8 {
  None,           // no value: an empty output
  NormText,       // norm text of the record (1, 79)
  Number,         // value list, a number shaped by the format and the elevation
  NumberIfFormat, // value list, a number shaped only when a format is given
  Date,           // value list, a date number
  Time,           // value list, a time number
  Text,           // value list, a text
  PageOffset,     // value list plus the format as an offset, minus 1
  DaboText,       // DABO text of the record (34, 35)
  BehindFields0,  // the record's first value behind its defined fields
  BehindFields1,  // the second one (a text)
  BehindFields2,  // the third one (a number)
  Invid,          // the call's INVID, else the object's
  ProjectOfInvid, // characters 1 to 6 of that INVID
  NumberOfInvid,  // characters 7 to 10 of that INVID as a number
  SelectedObject, // the text "SelectedQOMObject"
  NewGuid,        // a new GUID
  ObjectType,     // the object's type descriptor
};

struct TMacroVariableRange {
  qint32 First, Last;
  TMacroVariableValue Value;
};

inline constexpr TMacroVariableRange MacroVariableValues[] = {
    {1, 1, TMacroVariableValue::NormText},        {79, 79, TMacroVariableValue::NormText},
    {2, 2, TMacroVariableValue::Number},          {6, 6, TMacroVariableValue::Number},
    {9, 10, TMacroVariableValue::Number},         {15, 32, TMacroVariableValue::Number},
    {42, 53, TMacroVariableValue::Number},        {3, 5, TMacroVariableValue::NumberIfFormat},
    {7, 8, TMacroVariableValue::NumberIfFormat},  {69, 69, TMacroVariableValue::NumberIfFormat},
    {71, 74, TMacroVariableValue::NumberIfFormat}, {78, 78, TMacroVariableValue::NumberIfFormat},
    {80, 80, TMacroVariableValue::NumberIfFormat}, {11, 11, TMacroVariableValue::Date},
    {55, 60, TMacroVariableValue::Date},          {65, 66, TMacroVariableValue::Date},
    {12, 12, TMacroVariableValue::Time},          {13, 14, TMacroVariableValue::Text},
    {39, 41, TMacroVariableValue::Text},          {76, 77, TMacroVariableValue::Text},
    {33, 33, TMacroVariableValue::PageOffset},    {34, 35, TMacroVariableValue::DaboText},
    {36, 36, TMacroVariableValue::BehindFields0}, {37, 37, TMacroVariableValue::BehindFields1},
    {38, 38, TMacroVariableValue::BehindFields2}, {54, 54, TMacroVariableValue::Invid},
    {62, 62, TMacroVariableValue::ProjectOfInvid}, {63, 63, TMacroVariableValue::NumberOfInvid},
    {64, 64, TMacroVariableValue::SelectedObject}, {70, 70, TMacroVariableValue::NewGuid},
    {75, 75, TMacroVariableValue::ObjectType},
};

constexpr TMacroVariableValue MacroVariableValueOf(qint32 AIdentifier) {
  for (const TMacroVariableRange& r : MacroVariableValues)
    if (AIdentifier >= r.First && AIdentifier <= r.Last) return r.Value;
  return TMacroVariableValue::None;
}
