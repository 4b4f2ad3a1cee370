#pragma once
// The system-wide switch for the spell checking of edits: on at start. The input mask
// editor asks it when it attaches spell checking to its fields; a frame that wants edits
// unchecked while it is open turns it off and on again.

bool SpellCheckEnabled();
void SetSpellCheckEnabled(bool AValue);
