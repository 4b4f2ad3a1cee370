/*
 * Gives footer lines a caption that follows the user-interface language and tells whether any line
 * needs a statistic. Reads and writes of the caption both go through property 1 together with its
 * localized strings, so code that touches the stored property alone would bypass the translations.
 */
#include "graphics/reportmodel/TG_ReportFooter.h"

#include "graphics/primitives/TG_Fonts.h"
#include "graphics/reportmodel/Quarlo.LocalizedTexts.h"
#include "graphics/reportmodel/TG_ReportCells.h"
#include "objectmodel/Quarlo.CollectionOptions.h"

void TGClass_ReportFooterLine::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // The stored caption in the line's font, as the columns and lab texts check theirs.
  if (Font()) Font()->CheckCyrillicProperty(this, 1);
  UpgradeLocalizedProperty(*this, 1, FooterLineName_LocalizeStrings());
}

void TGClass_ReportFooterLine::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(7193);
  if (Font()) Font()->SetHelpClassID(7195);
}

QString TGClass_ReportFooterLine::FooterLineName() const {
  return GetLocalizedProperty(*this, 1, FooterLineName_LocalizeStrings());
}

void TGClass_ReportFooterLine::SetFooterLineName(const QString& Value) {
  SetLocalizedProperty(*this, 1, FooterLineName_LocalizeStrings(), Value);
}

void TGClass_ReportFooterLines::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  ReportListCollectionInfo(CollectionOptions);
}

// The first line of another type than text ends the search; an empty collection gives false.
bool TGClass_ReportFooterLines::HasStatisticLines() const {
  for (TGClass_ReportFooterLine* line : Lines())
    if (line->FooterLineType() != trfoolt_text) return true;
  return false;
}

// A footer without its lines child counts as having no statistics.
bool TGClass_ReportFooter::HasStatisticLines() const { return FooterLines() && FooterLines()->HasStatisticLines(); }
