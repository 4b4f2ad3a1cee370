#pragma once
// The checks of a text against an edit mask ("pattern;save literals;blank") in the system's
// edit-mask language, as the format validator of input masks uses them. They go through the
// shared mask language of the base library where it is built in; until then through the
// checks a caller installs (without any, every text satisfies a mask and only a blank text is
// empty).

#include <QString>
#include <functional>

struct TMaskFormatChecks {
  std::function<bool(const QString& AEditMask, const QString& AText)> IsSatisfiedBy;
  std::function<bool(const QString& AEditMask, const QString& AText)> IsEmptyText;
};

// Replaces the installed checks (empty members: the defaults above).
void SetMaskFormatChecks(TMaskFormatChecks AChecks);
// Whether the shared mask language of the base library answers the checks.
bool MaskFormatUsesSharedGrammar();

// Whether AText satisfies AEditMask, with the user's date and time separators.
bool MaskFormatIsSatisfiedBy(const QString& AEditMask, const QString& AText);
// Whether AText equals the mask's empty text.
bool MaskFormatIsEmptyText(const QString& AEditMask, const QString& AText);
