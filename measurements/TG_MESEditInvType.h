#pragma once
// The investigation types the measurement editor offers on a node of the database tree
// (an object, a filter or a sample): the investigation type, its registry kind and, for
// samples, the sample type; with the display list and its preselection from the user's
// last choice (settings "ChildWindows\", section "MesEdit": "LastInvType", "LastSampleType").

#include <QList>
#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_TableDescription.h"  // TMesPointRegType

class TGClass_MESEditInvType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MESEditInvType, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, InvTypeDesc),
                    (String, 2, InvTypeName),
                    (Enum, 3, InvTypeRegType, TMesPointRegType),
                    (String, 4, SampleTypeName),
                    (Int32, 5, SampleTypeNumber))
 public:
  static constexpr quint16 ClassID = 1088;

 protected:
  TGClass_MESEditInvType() = default;
};

class TGClass_MESEditInvTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MESEditInvTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MESEditInvType))
 public:
  static constexpr quint16 ClassID = 1089;

  TGClass_MESEditInvType* AddEntry(const QString& AInvTypeDesc, const QString& AInvTypeName, TMesPointRegType ARegType,
                                   const QString& ASampleTypeName = QString(), qint32 ASampleTypeNumber = 0);
  // The choice-box texts ("name" or "name : sample type") with the entries in AObjects, and
  // the index to preselect: among the entries of the last investigation type the last one
  // of the last sample type, else the first of them; else 0; -1 for no entries.
  int BuildList(QStringList& AList, QList<TGClass_MESEditInvType*>* AObjects = nullptr) const;
  TGClass_MESEditInvType* FindINVType(TMesPointRegType ARegType) const;
  TGClass_MESEditInvType* FindINVType(const QString& AInvTypeDesc) const;
  QString FindINVTypeDesc(TMesPointRegType ARegType) const;
  bool HasInvType(const QString& AInvTypeDesc) const { return FindINVType(AInvTypeDesc) != nullptr; }

  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_MESEditInvTypes() = default;
};
