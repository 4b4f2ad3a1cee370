/*
 * Holds the legend macros of a series as a list of labels, each with a localized macro text and a
 * separate LegendText produced at run time. The list hands out legend texts by index, names its
 * first macro as the master and can clear all texts at once. Clearing leaves the macros untouched.
 */
#include "graphics/reportmodel/TG_LegendMacros.h"

#include "base/Quarlo.Text.h"
#include "graphics/reportmodel/Quarlo.LocalizedTexts.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr int kChartSerieID = 313;
constexpr int kTimeLineSerieID = 379;
constexpr int kDataSeqSerieID = 131;
}  // namespace

// Getter, setter and the upgrade in AfterInitClass must all use property number 1, or they would
// work on different texts.
QString TGClass_LegendMacro::Macro() const { return GetLocalizedProperty(*this, 1, Macro_LocalizeStrings()); }

void TGClass_LegendMacro::SetMacro(const QString& Value) { SetLocalizedProperty(*this, 1, Macro_LocalizeStrings(), Value); }

void TGClass_LegendMacro::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  UpgradeLocalizedProperty(*this, 1, Macro_LocalizeStrings());
}

// The help topic follows the kind of parent; the first match wins, and without one the base
// class's choice stays.
void TGClass_LegendMacro::InitHelp() {
  TG_Quarlo::InitHelp();
  if (HasAsParent(kChartSerieID))
    SetHelpClassID(2780);
  else if (HasAsParent(kTimeLineSerieID))
    SetHelpClassID(2782);
  else if (HasAsParent(kDataSeqSerieID))
    SetHelpClassID(4273);
}

// The macro is shortened by Ellipsis with a limit of 15; an empty one leaves just the number, as
// in "3: ".
QString TGClass_LegendMacro::GetUserClassName() {
  QString name = QString::number(SortID) + QStringLiteral(": ");
  const QString macro = Macro();
  if (!macro.isEmpty()) name += Ellipsis(macro, 15);
  return name;
}

QList<TGClass_LegendMacro*> TGClass_LegendMacros::Labels() const { return ItemsOf<TGClass_LegendMacro>(this).ToList(); }

TGClass_LegendMacro* TGClass_LegendMacros::AddLabel(const QString& AMacro) {
  TGClass_LegendMacro* label = AddItemOf<TGClass_LegendMacro>(this);
  label->SetMacro(AMacro);
  return label;
}

QString TGClass_LegendMacros::GetUserClassName() { return ResStr(3599); }

void TGClass_LegendMacros::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

// An index outside the list gives "?" and not an error.
QString TGClass_LegendMacros::GetLegendText(qint32 MacroIndex) const {
  const QList<TGClass_LegendMacro*> labels = Labels();
  if (MacroIndex < 0 || MacroIndex >= labels.size()) return QStringLiteral("?");
  return labels[MacroIndex]->LegendText;
}

// An empty list is allowed, as MinItemCount is 0, and gives an empty macro.
QString TGClass_LegendMacros::GetMasterLegendMacro() const {
  const QList<TGClass_LegendMacro*> labels = Labels();
  return labels.isEmpty() ? QString() : labels.first()->Macro();
}

void TGClass_LegendMacros::ResetLegendTexts() {
  for (TGClass_LegendMacro* label : Labels()) label->LegendText.clear();
}
