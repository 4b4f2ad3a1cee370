// Parameter selection trees and data type lists of the measurement description.
#include <algorithm>
#include <map>

#include "base/Quarlo.Text.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_Plausibility.h"

namespace {
constexpr qint32 kInvTypeNodeImage = 98;

// The hook is a function-local static, so it is built on first use and can be set from another
// file's start-up code, whatever the order in which static objects are initialised.
TFormulaTableParametersHook& FormulaTableParametersHook() {
  static TFormulaTableParametersHook hook;
  return hook;
}

// Orders texts without regard to case, then exactly (a stable order on every machine).
struct TCaseInsensitiveLess {
  // The second comparison matters for the maps below: with the first one alone, "pH" and "PH"
  // would be equal keys and one of them would be dropped. Here both stay, "PH" first.
  bool operator()(const QString& A, const QString& B) const {
    const int c = A.compare(B, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : A < B;
  }
};
}  // namespace

void SetFormulaTableParametersHook(TFormulaTableParametersHook AHook) { FormulaTableParametersHook() = std::move(AHook); }

// Adds one node per investigation type and hangs the parameters of its data types below it. An
// empty AInvTypeDesc takes all investigation types; otherwise descriptors are compared without
// regard to case.
void TGClass_MeasurementDescription::GUI_COMPLEX_BuildParameters(TGClass_QuarloTree* ATree,
                                                                 TGClass_QuarloTreeNode* AParentNode,
                                                                 const QString& AInvTypeDesc, const QString& APrefix,
                                                                 TLTO_BuildFieldListOptions ABuildFieldListOptions) {
  if (!ATree) return;
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(InvTypes())) {
    if (!AInvTypeDesc.isEmpty() && !SameText(t->Descriptor(), AInvTypeDesc)) continue;
    TGClass_QuarloTreeNode* node =
        ATree->AddNameDescriptorNode(AParentNode, t->DisplayNameCLDefault(), t->Descriptor(), kInvTypeNodeImage, this);
    // One data type per display name (the first one listed), sorted by that name.
    std::map<QString, TGClass_MeasurementDataType*, TCaseInsensitiveLess> sorted;
    // The map alone does not remove these doubles, since it keeps names that differ only in case.
    // With "Chloride" listed before "CHLORIDE", the second is found in seen and skipped.
    QStringList seen;
    for (const QString& desc : t->DataTypeList()) {
      TGClass_MeasurementDataType* d = DATATYPE_ROOT_FindDataType(desc);
      if (!d) continue;
      const QString name = d->GetDisplayNameCLDefault();
      if (seen.contains(name, Qt::CaseInsensitive)) continue;
      seen << name;
      sorted.emplace(name, d);
    }
    for (const auto& [name, d] : sorted) d->BuildParameters(ATree, node, APrefix, ABuildFieldListOptions);
  }
}

// Collects the data types in a sorted map and then appends them to AList and, if given, to
// AObjects. Neither list is cleared. Both get their entries in the same order, so an index fits
// both lists only if they had the same length on entry.
void TGClass_MeasurementDescription::GUI_BuildDataTypesList(const QStringList& AInvTypesList, QStringList& AList,
                                                            TDataTypeListOptions AOptions,
                                                            QList<TGClass_MeasurementDataType*>* AObjects) {
  std::map<QString, TGClass_MeasurementDataType*, TCaseInsensitiveLess> sorted;
  auto gather = [&](const TGClass_MeasurementInvType* t) {
    for (const QString& desc : t->DataTypeList()) {
      TGClass_MeasurementDataType* d = (AOptions & DataTypeListOpt(datatlopt_ComplexDataTypes))
                                           ? DATATYPE_COMPLEX_FindDataType(desc)
                                           : DATATYPE_ROOT_FindDataType(desc);
      if (!d || d->Option_Hidden() || d->Option_QuarloClass()) continue;
      // emplace keeps the first entry of a key, so a data type listed by several investigation
      // types appears once.
      sorted.emplace(d->GetDisplayNameUIWithDescriptor(), d);
    }
  };
  for (const QString& inv : AInvTypesList) {
    // An empty entry stands for all investigation types, and an unknown descriptor is ignored. An
    // empty AInvTypesList, by contrast, yields nothing.
    if (inv.isEmpty()) {
      for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(InvTypes())) gather(t);
    } else if (const TGClass_MeasurementInvType* t = InvTypes()->FindInvType(inv)) {
      gather(t);
    }
  }
  for (const auto& [text, d] : sorted) {
    AList << ((AOptions & DataTypeListOpt(datatlopt_AddImage)) ? QStringLiteral("111\t") + text : text);
    if (AObjects) *AObjects << d;
  }
}

void TGClass_MeasurementDescription::GUI_BuildDataTypesList(const QString& AInvType, QStringList& AList,
                                                            TDataTypeListOptions AOptions,
                                                            QList<TGClass_MeasurementDataType*>* AObjects) {
  GUI_BuildDataTypesList(QStringList{AInvType}, AList, AOptions, AObjects);
}

void TGClass_MeasurementDescription::GUI_BuildSelectorParameters(TGClass_QuarloTree* ATree,
                                                                 TGClass_QuarloTreeNode* AParentNode,
                                                                 const QString& ASelectionObject) {
  if (!ATree) return;
  // A given selection object is final: if no data type is found for it, the tree gets nothing
  // rather than the full list.
  if (!ASelectionObject.isEmpty()) {
    if (TGClass_MeasurementDataType* d = DATATYPE_COMPLEX_FindDataType(ASelectionObject))
      d->BuildParameters(ATree, AParentNode, QString(), MesTreeOpt::AddMesswerteHeader);
    return;
  }
  QStringList list;
  GUI_BuildDataTypesList(QStringList{QString()}, list,
                         DataTypeListOpt(datatlopt_ComplexDataTypes) | DataTypeListOpt(datatlopt_AddImage));
  // The descriptor is read back from the last brackets of the display text, so this loop depends
  // on the form of GetDisplayNameUIWithDescriptor. An entry "111\tWater [old] [WAT]" leads to the
  // data type "WAT".
  for (const QString& entry : list)
    if (TGClass_MeasurementDataType* d = DATATYPE_COMPLEX_FindDataType(ExtractLastBracketed(entry, u'[', u']')))
      d->BuildParameters(ATree, AParentNode, QString(), MesTreeOpt::AddMesswerteHeader);
}

// Picks the parameters to offer from the kind of object being edited. The result is true on all
// paths, also for a null tree or object and for a kind not handled here. PropID has no influence
// on the choice and is only handed on in the recursion.
bool TGClass_MeasurementDescription::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                                                        QString& InfoHint) {
  InfoHint.clear();
  if (!Tree || !PropQuarlo) return true;
  if (QuarloDynCast<TGClass_CalcFormula>(PropQuarlo)) {
    // A formula starts from the root data type even when it belongs to a sub data type, while a
    // plausibility below starts from its direct parent. Without such a parent nothing is added.
    if (TGClass_MeasurementDataType* d = ParentAs<TGClass_MeasurementDataType>(PropQuarlo))
      BuildFormulaParameters(d->INFO_GetRootDataType(), Tree, nullptr);
  } else if (QuarloDynCast<TGClass_Plausibility>(PropQuarlo)) {
    if (TGClass_MeasurementDataType* d = ParentAs<TGClass_MeasurementDataType>(PropQuarlo))
      BuildFormulaParameters(d, Tree, nullptr);
  } else if (auto* d = QuarloDynCast<TGClass_MeasurementDataType>(PropQuarlo)) {
    d->BuildParameters(Tree, nullptr, QString(), d->ParameterTreeWithCAS() ? MesTreeOpt::AddCASNumber : 0);
  } else if (auto* description = QuarloDynCast<TGClass_MeasurementDescription>(PropQuarlo)) {
    for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(description->DataTypes()))
      BuildParameterTree(d, PropID, Tree, InfoHint);
  }
  return true;
}

// Goes from the data type to the investigation types that list it, and from those to all their
// data types. A formula can therefore also pick parameters of data types that share an
// investigation type with its own.
void TGClass_MeasurementDescription::BuildFormulaParameters(TGClass_MeasurementDataType* ADataType,
                                                            TGClass_QuarloTree* Tree, TGClass_QuarloTreeNode* ParentNode) {
  if (!ADataType || !Tree) return;
  QStringList invTypes, dataTypes;
  INVTYPES_GetDescListForDatTyp(ADataType->Descriptor(), invTypes);
  InvTypes()->INVTYPES_GetDatTypesForInvTypes(invTypes, dataTypes);
  QStringList roots;
  // Only descriptors that the root search finds get into roots, which is why the loop below can
  // use the search result without a null test.
  for (const QString& desc : dataTypes)
    if (DATATYPE_ROOT_FindDataType(desc) && !roots.contains(desc)) roots << desc;
  std::sort(roots.begin(), roots.end());
  for (const QString& desc : roots)
    DATATYPE_ROOT_FindDataType(desc)->BuildParameters(Tree, nullptr, QString(), MesTreeOpt::AppendDatTypeDesc);
  // The fields of the registry tables of these investigation types come from the object
  // type definitions' own parameter tree (a hook, when set, stands in for them).
  if (FormulaTableParametersHook()) {
    // The return keeps the registry tables out when a hook is set; without it the tree would get
    // both sets of fields.
    FormulaTableParametersHook()(invTypes, Tree, ParentNode);
    return;
  }
  AddRegistryTableParameters(invTypes, Tree, ParentNode);
}

void TGClass_MeasurementDescription::AddRegistryTableParameters(const QStringList& AInvTypes, TGClass_QuarloTree* Tree,
                                                                TGClass_QuarloTreeNode* ParentNode) {
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  if (!definitions || !definitions->GetObjectTypes()) return;
  // For each investigation type and object type that has it, the object type's first data
  // structure of the registry table type (well tables by the type's well versions); each
  // structure once, ordered by the table's display name and then its descriptor.
  struct TEntry {
    QString Key;
    QString ObjectType;
    const TGClass_TableStructure* Structure;
  };
  std::vector<TEntry> entries;
  for (const QString& invType : AInvTypes)
    for (const TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(definitions->GetObjectTypes())) {
      const QString objectType = t->Descriptor();
      if (!definitions->ObjectTypeHasInvType(objectType, invType)) continue;
      // The table type depends on the investigation type and on whether this object type's wells
      // have versions, so it has to be determined anew for each pair.
      const qint32 tableType = InvTypes()->GetRegTabType(invType, definitions->Well_HasVersions(objectType));
      const TGClass_TableStructure* s = definitions->FindObjectTypeDataStructure(objectType, tableType, false, 0);
      if (!s) continue;
      // Structures are compared by address. If two investigation types lead to the same table, the
      // entry found first stays, and with it the object type used for building the parameters.
      if (std::any_of(entries.begin(), entries.end(), [s](const TEntry& e) { return e.Structure == s; })) continue;
      entries.push_back({s->Description()->DisplayNameCLDefault() + s->StructureDescriptor(), objectType, s});
    }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TEntry& A, const TEntry& B) { return TCaseInsensitiveLess()(A.Key, B.Key); });
  const TLTO_BuildFieldListOptions options =
      TLTO_BuildFieldListOptions(1u << lbtvo_addsingletable) | TLTO_BuildFieldListOptions(1u << lbtvo_AppendTabDesc);
  for (const TEntry& e : entries)
    definitions->BuildObjectTypeParameters(Tree, ParentNode, e.ObjectType, e.Structure->StructureDescriptor(), -1, -1,
                                           options);
}
