#pragma once
// The checks of a text against an edit mask ("pattern;save literals;blank") in the system's
// edit-mask language, as the format validator of input masks uses them: the shared mask
// language of the base library, with the user's date and time separators.

#include <QString>

// Whether AText satisfies AEditMask.
bool MaskFormatIsSatisfiedBy(const QString& AEditMask, const QString& AText);
// Whether AText equals the mask's empty text.
bool MaskFormatIsEmptyText(const QString& AEditMask, const QString& AText);
