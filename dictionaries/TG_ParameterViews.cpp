/*
 * Maps unit systems to the units in which a numeric field is shown. GetByUnitSystemGUID is the
 * central lookup: it yields the first view whose list holds the GUID, and the symbol lookup, the
 * availability test and SetUnitSystem build on it. A null view from it stands for the database
 * unit and is no error. Views are edited through records whose column order the two record methods
 * share.
 */
#include "dictionaries/TG_ParameterViews.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "base/NumberText.h"
#include "base/StringList.h"
#include "dictionaries/Quarlo.RecordInterface.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"

namespace {
constexpr quint16 QX_DisplayUnits = 8354;
constexpr quint16 QX_DisplayUnit = 8369;
constexpr int kFieldDefClassID = 327;
}  // namespace

// "20.3" gives 3. A format without a dot and one whose rest is no integer both give 4, so a caller
// can't tell that fallback from a real 4.
qint32 TGClass_ParameterView::GetViewDecimals() const {
  const QString format = Format();
  const qsizetype dot = format.indexOf(u'.');
  qint32 value = 0;
  if (dot < 0 || !TryStrToIntText(format.mid(dot + 1), value)) return 4;
  return value;
}

// Overwrites the whole format, so a different width before the dot is lost: "8.2" set to 3
// decimals becomes "20.3".
void TGClass_ParameterView::SetViewDecimals(qint32 Value) {
  SetFormat(QStringLiteral("20.") + QString::number(Value));
}

QString TGClass_ParameterView::GetUserClassName() {
  const QString symbol = UnitSymbol();
  return symbol.isEmpty() ? ResStr(QX_DisplayUnit) : symbol;
}

void TGClass_ParameterView::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("UnitSymbol") << QStringLiteral("Format") << QStringLiteral("DefaultValue")
        << QStringLiteral("UnitSystems");
}

// Columns 0, 1 and 2 must stay in step with CollectionItemFromRecord. The record carries the
// decimals and not Format, so a round trip turns "8.2" into "20.2"; the unit systems don't travel
// at all.
void TGClass_ParameterView::CollectionItemToRecord(TG_Quarlo* DestinationRecord) {
  auto* record = dynamic_cast<IQuarloRecord*>(DestinationRecord);
  if (!record) return;
  record->SetValue(0, UnitSymbol());
  record->SetValueInt(1, GetViewDecimals());
  record->SetValue(2, DefaultValue());
}

void TGClass_ParameterView::CollectionItemFromRecord(TG_Quarlo* SourceRecord) {
  auto* record = dynamic_cast<IQuarloRecord*>(SourceRecord);
  if (!record) return;
  SetUnitSymbol(record->GetValue(0));
  SetViewDecimals(record->GetValueInt(1));
  SetDefaultValue(record->GetValue(2));
}

// The view's own symbol is tested first; then the parent field definition, if there is one,
// decides on AClass.
bool TGClass_ParameterView::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (UnitSymbol().isEmpty()) {
    ValidInfo.ErrorMessage = ResStr(QX_UnitSymbolEmpty);
    return false;
  }
  if (TG_Quarlo* fieldDef = GetParentClass(kFieldDefClassID)) return fieldDef->ClassIsValid(AClass, ValidInfo);
  return true;
}

// ---------------------------------------------------------------------------------------

QString TGClass_ParameterViews::GetUserClassName() { return ResStr(QX_DisplayUnits); }

void TGClass_ParameterViews::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  // Set after the base call has filled the options, so that an empty list of views is accepted.
  CollectionOptions.MinItemCount = 0;
}

TGClass_ParameterView* TGClass_ParameterViews::View(int Index) const {
  TG_Quarlo* item = CollectionItemClass(Index);
  return QuarloDynCast<TGClass_ParameterView>(item);
}

TGClass_ParameterView* TGClass_ParameterViews::AddView(const QString& AUnitSymbol) {
  auto* view = AddItemOf<TGClass_ParameterView>(this);
  view->SetUnitSymbol(AUnitSymbol);
  return view;
}

bool TGClass_ParameterViews::IsConvertable(const QString& ASourceUnit) {
  TGClass_GUnitSystem* unitSystem = GlobalUnitSystem();
  for (int i = 0; i < Count(); ++i) {
    TGClass_ParameterView* view = View(i);
    if (!view) continue;
    // Without a shared unit system a single view is enough for false, since nothing could convert
    // into its unit.
    if (!unitSystem || !unitSystem->IsConvertable(ASourceUnit, view->UnitSymbol())) return false;
  }
  return true;
}

TGClass_ParameterView* TGClass_ParameterViews::GetByUnitSystemGUID(const QString& AGUID) const {
  for (int i = 0; i < Count(); ++i) {
    TGClass_ParameterView* view = View(i);
    TGClass_StringList* systems = view ? view->UnitSystems() : nullptr;
    if (systems && systems->HasString(AGUID, false)) return view;
  }
  return nullptr;
}

QString TGClass_ParameterViews::GetUnitSymbolByUnitSystemGUID(const QString& AGUID) const {
  TGClass_ParameterView* view = GetByUnitSystemGUID(AGUID);
  return view ? view->UnitSymbol() : ResStr(QX_DatabaseUnit);
}

void TGClass_ParameterViews::GetSymbolList(TStringList& AList) const {
  AList.Add(ResStr(QX_DatabaseUnit));
  for (int i = 0; i < Count(); ++i)
    if (TGClass_ParameterView* view = View(i)) AList.Add(view->UnitSymbol());
}

void TGClass_ParameterViews::DeleteUnitSystem(const QString& AUnitSystemGUID) {
  for (int i = 0; i < Count(); ++i) {
    TGClass_ParameterView* view = View(i);
    TGClass_StringList* systems = view ? view->UnitSystems() : nullptr;
    if (systems) systems->DeleteString(AUnitSystemGUID, false);
  }
}

void TGClass_ParameterViews::SetUnitSystem(const QString& AUnitSymbol, const QString& AUnitSystemGUID) {
  if (TGClass_ParameterView* current = GetByUnitSystemGUID(AUnitSystemGUID)) {
    // UnitSystems() can't be null here, because the lookup returns a view only after finding the
    // GUID in its list.
    current->UnitSystems()->DeleteString(AUnitSystemGUID, false);
  }
  // The old assignment is already gone at this point, so a symbol that no view has leaves the
  // system on the database unit. The comparison is exact.
  for (int i = 0; i < Count(); ++i) {
    TGClass_ParameterView* view = View(i);
    if (view && view->UnitSymbol() == AUnitSymbol) {
      if (TGClass_StringList* systems = view->UnitSystems()) systems->AddString(AUnitSystemGUID);
      // Stopping at the first match keeps the GUID out of a second view with the same symbol.
      return;
    }
  }
}
