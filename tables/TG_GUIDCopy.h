#pragma once
// The differences of global identifiers between a destination and a source table (found
// before objects or projects are copied between databases), and the settings with which a
// measurement import turns a long data table into a wide one.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_CopyGUIDsDiff : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CopyGUIDsDiff, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, TypeObject),
                    (String, 2, GUID),
                    (String, 3, SourceName),
                    (String, 4, DestName))
 public:
  static constexpr quint16 ClassID = 1394;
  // Run time: the source holds a record with the same identifier.
  bool IsEqualGUID = false;
  QString GetUserClassName() override { return GUID(); }
  qint32 GetImageIndex() override { return TypeObject() == 1 ? 97 : 99; }
  void AssignRuntime(TG_Quarlo* Source) override;

 protected:
  TGClass_CopyGUIDsDiff() = default;
};

class TGClass_CopyGUIDsDiffs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CopyGUIDsDiffs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_CopyGUIDsDiff))
 public:
  static constexpr quint16 ClassID = 1395;
  TGClass_CopyGUIDsDiff* Diff(int AIndex) const;
  TGClass_CopyGUIDsDiff* AddDiff();
  // The item with exactly that identifier; nullptr when none.
  TGClass_CopyGUIDsDiff* FindGUID(const QString& AGUID) const;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_CopyGUIDsDiffs() = default;
};

class TGClass_GMesImportDataSourceLDM : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GMesImportDataSourceLDM, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GroupFields, TGClass_StringList),
                    (String, 2, ParameterField),
                    (String, 3, ValueField))
 public:
  static constexpr quint16 ClassID = 1166;

 protected:
  TGClass_GMesImportDataSourceLDM() = default;
};
