// Sub data types of a measurement data type: the complex list (the data type, then depth
// first every data type of its groups, parents before children), parents and roots, the
// relation rows of the tree, and the operations applied to every data type of the list.
#include <functional>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_CORE.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// The columns of the relation rows, in the order of the system structure "DATRELAT".
enum : int { RelRELATIONID = 0, RelPARENTID, RelSORTID, RelRELAT_TYP, RelRELAT_NAME, RelDAT_TYPE, RelQUARLOGUID };

// Adds the data type itself before going into its groups. If A has the sub data types B and D, and
// B has C, the list gets A, B, C, D. The pointers are not owned by the list and hold only as long
// as those data types exist.
void AppendComplex(const TGClass_MeasurementDataType* ADataType, TMeasurementDataTypeList& AList) {
  // The list refers to the description's own data types, which callers may change.
  AList << const_cast<TGClass_MeasurementDataType*>(ADataType);
  if (TGClass_MeasurementDataTypeGroups* groups = ADataType->MeasurementDataTypeGroups())
    for (TGClass_MeasurementDataTypeGroup* g : ItemsOf<TGClass_MeasurementDataTypeGroup>(groups))
      if (g->MeasurementDataTypes())
        for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(g->MeasurementDataTypes()))
          AppendComplex(d, AList);
}
}  // namespace

// Appends to AList without clearing it; the overload below starts with an empty list.
void TGClass_MeasurementDataType::COMPLEX_GetPointer(TMeasurementDataTypeList& AList) const { AppendComplex(this, AList); }
TMeasurementDataTypeList TGClass_MeasurementDataType::COMPLEX_GetPointer() const {
  TMeasurementDataTypeList list;
  AppendComplex(this, list);
  return list;
}
// The list is complete before the first copy is made, so copies added to ACollection are not
// visited themselves.
void TGClass_MeasurementDataType::COMPLEX_GetCopy(TG_Quarlo& ACollection) {
  QList<TGClass_MeasurementDataType*> list;
  COMPLEX_GetPointer(list);
  for (TGClass_MeasurementDataType* d : list) ACollection.AddClassCopyToCollection(d);
}
// Groups alone do not count: a data type whose groups are all empty has no sub data types.
bool TGClass_MeasurementDataType::INFO_HasSubDataTypes() const {
  if (const TGClass_MeasurementDataTypeGroups* groups = MeasurementDataTypeGroups())
    for (TGClass_MeasurementDataTypeGroup* g : ItemsOf<TGClass_MeasurementDataTypeGroup>(groups))
      if (g->MeasurementDataTypes() && g->MeasurementDataTypes()->Count() > 0) return true;
  return false;
}
// Looks one level down only, and the first group with a match decides.
TGClass_MeasurementDataType* TGClass_MeasurementDataType::INFO_FindDirectChildDataType(const QString& ADescriptor) const {
  if (const TGClass_MeasurementDataTypeGroups* groups = MeasurementDataTypeGroups())
    for (TGClass_MeasurementDataTypeGroup* g : ItemsOf<TGClass_MeasurementDataTypeGroup>(groups))
      if (g->MeasurementDataTypes())
        if (TGClass_MeasurementDataType* d = g->MeasurementDataTypes()->FindDataType(ADescriptor)) return d;
  return nullptr;
}
TGClass_MeasurementDataType* TGClass_MeasurementDataType::INFO_GetParentDataType() const {
  return ParentAs<TGClass_MeasurementDataType>(this);
}
// Climbs until a data type has no parent data type; a root returns itself.
TGClass_MeasurementDataType* TGClass_MeasurementDataType::INFO_GetRootDataType() {
  TGClass_MeasurementDataType* d = this;
  while (TGClass_MeasurementDataType* parent = d->INFO_GetParentDataType()) d = parent;
  return d;
}
// The root is left out by comparing descriptors, not pointers, and without regard to case.
void TGClass_MeasurementDataType::INFO_COMPLEX_GetDescriptors(QStringList& AList, bool AIncludeRoot) {
  QList<TGClass_MeasurementDataType*> list;
  COMPLEX_GetPointer(list);
  for (TGClass_MeasurementDataType* d : list)
    if (AIncludeRoot || !SameText(d->Descriptor(), Descriptor())) AList << d->Descriptor();
}
int TGClass_MeasurementDataType::INFO_COMPLEX_DataTypeCount() {
  // The count includes the data type itself, so one without sub data types gives 1 without
  // building the list, and one with three gives 4.
  if (!INFO_HasSubDataTypes()) return 1;
  QList<TGClass_MeasurementDataType*> list;
  COMPLEX_GetPointer(list);
  return int(list.size());
}
bool TGClass_MeasurementDataType::INFO_HasTimeStampParameter() {
  QList<TGClass_MeasurementDataType*> list;
  COMPLEX_GetPointer(list);
  for (TGClass_MeasurementDataType* d : list)
    if (d->MeasurementParameterGroups() && d->MeasurementParameterGroups()->MESPARAM_HasTimeStampParameter()) return true;
  return false;
}

// Writes the tree as rows that name their parent by id, with numbers running on from AStartID.
// Started at 100, a data type with one group of two plain sub data types gives row 100 (parent 0),
// group row 101 (parent 100) and rows 102 and 103 (both parent 101, sort 1 and 2).
void TGClass_MeasurementDataType::COMPLEX_BuildRelations(TQXO_DF_ExecuteCommand& ACommand, qint32 AStartID) {
  // writeRow raises the id before using it, so starting one lower gives the first row exactly
  // AStartID.
  qint32 id = AStartID - 1;
  const QString root = Descriptor();
  auto writeRow = [&](qint32 AParent, qint32 ASort, qint32 AType, const QString& AName, const QString& AGUID) {
    TQXO_DF_DataRecord* r = ACommand.AppendRecord();
    ++id;
    r->SetIntValue(RelRELATIONID, id);
    r->SetIntValue(RelPARENTID, AParent);
    r->SetIntValue(RelSORTID, ASort);
    r->SetIntValue(RelRELAT_TYP, AType);
    // All rows carry the descriptor of the data type the call started from, also those of deeper
    // sub data types, so the rows of one tree can be selected together.
    r->SetStringValue(RelDAT_TYPE, root);
    r->SetStringValue(RelRELAT_NAME, AName);
    r->SetStringValue(RelQUARLOGUID, AGUID);
    return id;
  };
  // A std::function is used because the lambda calls itself, which a plain auto variable does not
  // allow.
  std::function<void(TGClass_MeasurementDataType*, qint32, qint32, qint32)> writeDataType =
      [&](TGClass_MeasurementDataType* ADataType, qint32 AParent, qint32 ASort, qint32 AType) {
        // The row's own id must be kept here, because id moves on with each row written below it
        // while the later groups still need this parent.
        const qint32 own = writeRow(AParent, ASort, AType, ADataType->Descriptor(), ADataType->GUID());
        TGClass_MeasurementDataTypeGroups* groups = ADataType->MeasurementDataTypeGroups();
        if (!groups) return;
        // Sort numbers start again at 1 under each parent: groups count within their data type,
        // data types within their group.
        qint32 groupSort = 0;
        for (TGClass_MeasurementDataTypeGroup* g : ItemsOf<TGClass_MeasurementDataTypeGroup>(groups)) {
          const qint32 groupID = writeRow(own, ++groupSort, 2, g->Name(), g->GUID());
          qint32 sort = 0;
          if (g->MeasurementDataTypes())
            for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(g->MeasurementDataTypes()))
              writeDataType(d, groupID, ++sort, 3);
        }
      };
  writeDataType(this, 0, 1, 1);
}

// Throws at the first duplicate found and returns normally if there is none. Group descriptors and
// field names are compared without regard to case and only within one data type, so two data types
// of the tree may use the same ones.
void TGClass_MeasurementDataType::COMPLEX_CheckBasicDataTypeDefs() {
  QList<TGClass_MeasurementDataType*> list;
  COMPLEX_GetPointer(list);
  for (TGClass_MeasurementDataType* d : list) {
    if (TGClass_MeasurementParameterGroups* groups = d->MeasurementParameterGroups())
      for (int i = 0; i < groups->Count(); ++i)
        for (int j = 0; j < groups->Count(); ++j)
          if (i != j && SameText(groups->Group(i)->Descriptor(), groups->Group(j)->Descriptor()))
            throw EQuarloError::CreateResFmt(
                6843, {groups->Group(j)->Descriptor(), groups->Group(i)->DisplayNameCLDefault()}, EC_DataStructureError);
    // The field list is a temporary collection made anew for each data type; reusing one would
    // report names shared between data types as duplicates.
    auto fields = TGClass_FieldDefs::CreateRoot();
    d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*fields, dtfltp_CompleteTable);
    for (int i = 0; i < fields->Count(); ++i)
      for (int j = 0; j < fields->Count(); ++j)
        if (i != j && SameText(fields->Field(i)->Field_Name(), fields->Field(j)->Field_Name()))
          throw EQuarloError::CreateResFmt(8331, {fields->Field(i)->Field_Name()}, EC_DataStructureError);
  }
}

void TGClass_MeasurementDataType::MESPARAM_COMPLEX_BuildFieldListWithReservedName(QStringList& AList) {
  QList<TGClass_MeasurementDataType*> list;
  COMPLEX_GetPointer(list);
  for (TGClass_MeasurementDataType* d : list)
    d->ForEachParam([&](TGClass_MeasurementParameterGroup*, TGClass_FieldDef* f) {
      if (f->HasReservedNameObject()) AList << f->Field_Long() + QStringLiteral(" :   ") + f->Field_Name();
    });
}
// Returns an empty text when no field has a reserved name, so a caller can tell from the result
// whether there is anything to show.
QString TGClass_MeasurementDataType::MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage() {
  QStringList lines;
  MESPARAM_COMPLEX_BuildFieldListWithReservedName(lines);
  if (lines.isEmpty()) return {};
  QString text = ResStr(5222) + QStringLiteral(":\n\n");
  for (const QString& line : lines) text += line + QLatin1Char('\n');
  return text;
}

namespace {
// The list is taken before the first call. AFunc may change the parameters of a data type, but
// must not delete a data type that is still to come, since the list holds plain pointers.
template <class F>
void ForEachComplex(TGClass_MeasurementDataType* ARoot, F&& AFunc) {
  QList<TGClass_MeasurementDataType*> list;
  ARoot->COMPLEX_GetPointer(list);
  for (TGClass_MeasurementDataType* d : list) AFunc(d);
}
// Skips data types without parameter groups, so AFunc gets a valid pointer. Work that must also
// reach those data types has to use ForEachComplex.
template <class F>
void ForEachComplexGroups(TGClass_MeasurementDataType* ARoot, F&& AFunc) {
  ForEachComplex(ARoot, [&](TGClass_MeasurementDataType* d) {
    if (TGClass_MeasurementParameterGroups* g = d->MeasurementParameterGroups()) AFunc(g);
  });
}
}  // namespace

int TGClass_MeasurementDataType::MESPARAM_COMPLEX_Count() {
  int n = 0;
  ForEachComplex(this, [&](TGClass_MeasurementDataType* d) { n += d->MESPARAM_DATATYPE_Count(); });
  return n;
}
// Gives 0 if no data type has parameter groups, and never a negative value.
qint32 TGClass_MeasurementDataType::MESPARAM_COMPLEX_PARAMID_GetHighest() {
  qint32 highest = 0;
  ForEachComplexGroups(this, [&](TGClass_MeasurementParameterGroups* g) { highest = std::max(highest, g->PARAMID_GetHighest()); });
  return highest;
}
void TGClass_MeasurementDataType::MESPARAM_COMPLEX_PARAMID_ClearAll() {
  ForEachComplexGroups(this, [](TGClass_MeasurementParameterGroups* g) { g->PARAMID_ClearAll(); });
}
// Passes a running start value through the data types in list order. With AHighestParamID 120 the
// first groups get 50000; if their highest id is then 50012, the next groups get 50012. The
// maximum keeps the start value from falling when a later data type has lower ids.
void TGClass_MeasurementDataType::MESPARAM_COMPLEX_PARAMID_Actualize(qint32 AHighestParamID) {
  qint32 start = std::max<qint32>(AHighestParamID, 50000);
  ForEachComplexGroups(this, [&](TGClass_MeasurementParameterGroups* g) {
    g->PARAMID_Actualize(start);
    start = std::max(start, g->PARAMID_GetHighest());
  });
}
void TGClass_MeasurementDataType::MESPARAM_COMPLEX_ResetValueCount() {
  ForEachComplexGroups(this, [](TGClass_MeasurementParameterGroups* g) { g->MESPARAM_ResetValueCount(); });
}
void TGClass_MeasurementDataType::MESPARAM_COMPLEX_SetStateIndexes(qint32 AValue) {
  ForEachComplexGroups(this, [&](TGClass_MeasurementParameterGroups* g) { g->MESPARAM_SetStateIndexes(AValue); });
}
int TGClass_MeasurementDataType::MESPARAM_COMPLEX_CountStateIndexes(qint32 AValue) {
  int n = 0;
  ForEachComplexGroups(this, [&](TGClass_MeasurementParameterGroups* g) { n += g->MESPARAM_CountStateIndexes(AValue); });
  return n;
}
void TGClass_MeasurementDataType::MESPARAM_COMPLEX_RemoveUnselected() {
  ForEachComplex(this, [](TGClass_MeasurementDataType* d) { d->MESPARAM_RemoveUnselected(); });
}
// Returns the name of the first data type in list order that has no parameters, or an empty text
// if all have some. The empty name also serves as the mark that none was found yet.
QString TGClass_MeasurementDataType::MESPARAM_COMPLEX_WithoutParameters() {
  QString name;
  ForEachComplex(this, [&](TGClass_MeasurementDataType* d) {
    if (name.isEmpty() && d->MESPARAM_DATATYPE_Count() == 0) name = d->GetDisplayNameCLDefault();
  });
  return name;
}
void TGClass_MeasurementDataType::MESPARAM_COMPLEX_GetFieldsWithReservedName(TGClass_FieldDefs& AList) {
  ForEachComplexGroups(this, [&](TGClass_MeasurementParameterGroups* g) {
    // The parameters go through a temporary collection because AList is to receive only those with
    // a reserved name.
    auto temp = TGClass_FieldDefs::CreateRoot();
    g->MESPARAM_GetParameters(*temp);
    temp->GetFieldsWithReservedName(AList);
  });
}
void TGClass_MeasurementDataType::MESPARAM_COMPLEX_GetDataTypeFieldDefs(TGClass_FieldDefs& AList) {
  ForEachComplexGroups(this, [&](TGClass_MeasurementParameterGroups* g) { g->MESPARAM_GetParameters(AList); });
}
void TGClass_MeasurementDataType::MESPARAM_COMPLEX_ChangeDictionaryItemDescriptor(const QString& AOld,
                                                                                  const QString& ANew) {
  ForEachComplexGroups(this, [&](TGClass_MeasurementParameterGroups* g) { g->MESPARAM_ChangeDictionaryItemDescriptor(AOld, ANew); });
}
void TGClass_MeasurementDataType::DICT_COMPLEX_GetList(QStringList& AList) {
  ForEachComplexGroups(this, [&](TGClass_MeasurementParameterGroups* g) { g->DICT_GetList(AList); });
}
void TGClass_MeasurementDataType::MODEL_COMPLEX_Set(bool ASDM) {
  ForEachComplex(this, [&](TGClass_MeasurementDataType* d) {
    if (ASDM)
      d->TABLE_SetSDM();
    else
      d->TABLE_SetLDM();
  });
}
void TGClass_MeasurementDataType::COMPLEX_CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  ForEachComplexGroups(this, [&](TGClass_MeasurementParameterGroups* g) { g->CopyUnitSystem(ASourceGUID, ADestGUID); });
}
void TGClass_MeasurementDataType::COMPLEX_RemoveUnitSystem(const QString& AGUID) {
  ForEachComplexGroups(this, [&](TGClass_MeasurementParameterGroups* g) { g->RemoveUnitSystem(AGUID); });
}
bool TGClass_MeasurementDataType::COMPLEX_HasUnitSystem(const QString& AGUID) {
  bool found = false;
  // Once a data type has the unit system, the short circuit spares the remaining ones the search,
  // though the loop still runs to its end.
  ForEachComplexGroups(this, [&](TGClass_MeasurementParameterGroups* g) { found = found || g->HasUnitSystem(AGUID); });
  return found;
}
// Units and formulas are handled separately, so the FPS formulas are also removed from a data type
// without parameter groups.
void TGClass_MeasurementDataType::COMPLEX_ConvertDynamicUnitToUCSSystem() {
  ForEachComplex(this, [](TGClass_MeasurementDataType* d) {
    if (d->MeasurementParameterGroups()) d->MeasurementParameterGroups()->ConvertDynamicUnitToUCSSystem();
    if (d->CalcFormulas()) d->CalcFormulas()->RemoveFPSFormulas();
  });
}
void TGClass_MeasurementDataType::COMPLEX_DetectUnknownUnitSymbols(QStringList& AProtocol) {
  ForEachComplex(this, [&](TGClass_MeasurementDataType* d) {
    if (!d->MeasurementParameterGroups()) return;
    const qsizetype before = AProtocol.size();
    const int n = d->MeasurementParameterGroups()->DetectUnknownUnitSymbols(AProtocol);
    // The heading is put in front of the lines just added, and only if there are any. With 5 lines
    // before and 3 new ones it goes to index max(5, 8 - 3) = 5. The lower bound keeps it behind
    // the entries of earlier data types even if fewer lines than n were added.
    if (n > 0)
      AProtocol.insert(std::max<qsizetype>(before, AProtocol.size() - n),
                       QStringLiteral("\n") + QString(80, u'_') + QLatin1Char('\n') + ResStr(6420) +
                           QStringLiteral(":\n") + d->Descriptor() + QLatin1Char('\n'));
  });
}
void TGClass_MeasurementDataType::CALCFORMULAS_COMPLEX_GetListInstall(QStringList& AList) {
  ForEachComplex(this, [&](TGClass_MeasurementDataType* d) {
    if (d->CalcFormulas()) d->CalcFormulas()->GetRequiredFileNamesInstall(AList);
  });
}
