#pragma once
// The edit controls in the property frames' binding kit: one call binds a control to a
// numbered property; the frame fills it in setup and a user change writes the property and
// posts the change code (ui/Q3BFrame.h). Plain text edits (TQuarloEdit, TQuarloButtonEdit,
// TQuarloPxTextEdit) and the memo bind with the kit's own Bind.

#include <QtGlobal>

class TPropertyBinding;
class TQ3PropertyFrame;
class TQuarloCxDateEdit;
class TQuarloCxMaskEdit;
class TQuarloCxNumericEdit;
class TQuarloCxTimeEdit;
class TQuarloCBDropDownList;
class TQuarloSpinEdit;

// A number; a text property holds the stored number text ("." as separator, empty for an
// empty zero), an integer property the rounded value.
TPropertyBinding* BindNumeric(TQ3PropertyFrame* Frame, TQuarloCxNumericEdit* Edit, int PropertyIdent,
                              quint16 ChangeCode);
// The checked value (limited to the bounds).
TPropertyBinding* BindSpin(TQ3PropertyFrame* Frame, TQuarloSpinEdit* Edit, int PropertyIdent, quint16 ChangeCode);
// A date-time property; 0 for the empty edit.
TPropertyBinding* BindDate(TQ3PropertyFrame* Frame, TQuarloCxDateEdit* Edit, int PropertyIdent, quint16 ChangeCode);
// A text property: the time text, empty at midnight.
TPropertyBinding* BindTime(TQ3PropertyFrame* Frame, TQuarloCxTimeEdit* Edit, int PropertyIdent, quint16 ChangeCode);
// A text property: the mask edit's value.
TPropertyBinding* BindMask(TQ3PropertyFrame* Frame, TQuarloCxMaskEdit* Edit, int PropertyIdent, quint16 ChangeCode);
// A text property holding the descriptor of the chosen item.
TPropertyBinding* BindDescriptor(TQ3PropertyFrame* Frame, TQuarloCBDropDownList* Combo, int PropertyIdent,
                                 quint16 ChangeCode);
// An enumeration (byte or integer) property: the value of the chosen item.
TPropertyBinding* BindEnumeration(TQ3PropertyFrame* Frame, TQuarloCBDropDownList* Combo, int PropertyIdent,
                                  quint16 ChangeCode);
