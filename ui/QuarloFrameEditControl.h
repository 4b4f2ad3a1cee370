#pragma once
// A control inside a property frame that switches its own editing with the frame, for
// controls of the libraries above ui/ (the data grid): the frame's SetFrameEditMode and
// CancelFrameEditMode reach it through this interface and do not walk into it.

class IQuarloFrameEditControl {
 public:
  virtual ~IQuarloFrameEditControl() = default;
  // Editing on or off as the frame's (a frame shown read-only switches it off).
  virtual void SetFrameEditMode(bool AEditMode) = 0;
  // Drops the pending, not yet posted edit; the edit mode stays.
  virtual void CancelFrameEditMode() = 0;
};
