#pragma once
// Reading the graphic editor options (World.h) back from the user's settings store.

// Reads them as SaveGraphicOptions wrote them; a value not stored keeps its current one, an
// undo limit outside the ranges the options dialog accepts takes the dialog's value for it
// (11 steps, 5000 KiB), a scale that is no positive number stays as it is.
void LoadGraphicOptions();
