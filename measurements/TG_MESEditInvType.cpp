/*
 * Collects the choices for an investigation type box and works out which one to preselect. Entries
 * are added one by one with AddEntry; BuildList then turns them into texts and reads the last
 * choice from the settings, which it does not write. The find methods return the first match in
 * the order of adding.
 */
#include "measurements/TG_MESEditInvType.h"

#include "base/EXT_INIT.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"

TGClass_MESEditInvType* TGClass_MESEditInvTypes::AddEntry(const QString& AInvTypeDesc, const QString& AInvTypeName,
                                                          TMesPointRegType ARegType, const QString& ASampleTypeName,
                                                          qint32 ASampleTypeNumber) {
  auto* e = AddItemOf<TGClass_MESEditInvType>(this);
  e->SetInvTypeDesc(AInvTypeDesc);
  e->SetInvTypeName(AInvTypeName);
  e->SetInvTypeRegType(ARegType);
  e->SetSampleTypeName(ASampleTypeName);
  e->SetSampleTypeNumber(ASampleTypeNumber);
  return e;
}

int TGClass_MESEditInvTypes::BuildList(QStringList& AList, QList<TGClass_MESEditInvType*>* AObjects) const {
  const QString key = QStringLiteral("ChildWindows\\");
  const QString section = QStringLiteral("MesEdit");
  const QString lastInvType = RegReadString(key, section, QStringLiteral("LastInvType"), QString());
  const qint32 lastSampleType = RegReadInteger(key, section, QStringLiteral("LastSampleType"), 0);
  AList.clear();
  // AObjects is filled in step with AList, so an index into one is valid for the other. The
  // pointers still belong to the collection.
  if (AObjects) AObjects->clear();
  int chosen = -1;
  int index = 0;
  for (TGClass_MESEditInvType* e : ItemsOf<TGClass_MESEditInvType>(this)) {
    QString text = e->InvTypeName();
    if (!e->SampleTypeName().isEmpty()) text += QStringLiteral(" : ") + e->SampleTypeName();
    AList << text;
    if (AObjects) *AObjects << e;
    if (SameText(e->InvTypeDesc(), lastInvType)) {
      if (chosen == -1) chosen = index;
      // For a last choice with sample type 7 and entries of that investigation type numbered 3, 7
      // and 9, the first sets chosen to 0 and the second moves it to 1. Number 0 means no sample
      // type and never moves it.
      if (e->SampleTypeNumber() != 0 && e->SampleTypeNumber() == lastSampleType) chosen = index;
    }
    ++index;
  }
  if (chosen == -1 && !AList.isEmpty()) chosen = 0;
  return chosen;
}

// Several entries can share a registry kind, such as samples of different sample types; the one
// added first is returned.
TGClass_MESEditInvType* TGClass_MESEditInvTypes::FindINVType(TMesPointRegType ARegType) const {
  for (TGClass_MESEditInvType* e : ItemsOf<TGClass_MESEditInvType>(this))
    if (e->InvTypeRegType() == ARegType) return e;
  return nullptr;
}
TGClass_MESEditInvType* TGClass_MESEditInvTypes::FindINVType(const QString& AInvTypeDesc) const {
  // Compared exactly, while BuildList ignores case when it looks for the last choice.
  for (TGClass_MESEditInvType* e : ItemsOf<TGClass_MESEditInvType>(this))
    if (e->InvTypeDesc() == AInvTypeDesc) return e;
  return nullptr;
}
QString TGClass_MESEditInvTypes::FindINVTypeDesc(TMesPointRegType ARegType) const {
  const TGClass_MESEditInvType* e = FindINVType(ARegType);
  return e ? e->InvTypeDesc() : QString();
}
void TGClass_MESEditInvTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_MESEditInvType::StaticClass();
}
