#pragma once
// Field dependencies (chains of dictionary fields, each restricting the choices of the
// next) and the code-scanner configuration of a table.

#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_CalcFormula.h"

class TGClass_FieldDependency : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FieldDependency, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FieldName))
 public:
  static constexpr quint16 ClassID = 1324;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }

 protected:
  TGClass_FieldDependency() = default;
};

class TGClass_FieldDependencies : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FieldDependencies, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_FieldDependency, tcfb_allbuttons))
 public:
  static constexpr quint16 ClassID = 1325;
  TGClass_FieldDependency* AddFieldDependency(const QString& AFieldName);
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_FieldDependencies() = default;
};

class TGClass_FieldDependencyDef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FieldDependencyDef, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (Child, 2, FieldDependencies, TGClass_FieldDependencies, 1))
 public:
  static constexpr quint16 ClassID = 1326;
  // Appends the field name of every dependency in order (AList is not emptied).
  void GetFieldNames(QStringList& AList) const;
  // The field whose value restricts the choices of AFieldName in this chain (names compared
  // ignoring case): the one before it; empty for the first field and for a field not in it.
  QString RestrictingFieldOf(const QString& AFieldName) const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 58; }

 protected:
  TGClass_FieldDependencyDef() = default;
};

class TGClass_FieldDependencyDefs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FieldDependencyDefs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_FieldDependencyDef, tcfb_allbuttons))
 public:
  static constexpr quint16 ClassID = 1327;
  TGClass_FieldDependencyDef* AddFieldDependencyDef(const QString& AName);
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 58; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_FieldDependencyDefs() = default;
};

class TGClass_CodeScanConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CodeScanConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, NewRecord),
                    (String, 2, NewRecordCodeField),
                    (String, 3, NewRecordSelectField),
                    (Bool, 4, NewRecordComplete),
                    (Child, 5, Formulas, TGClass_CalcFormulas))
 public:
  static constexpr quint16 ClassID = 1042;
  // Every setting back to its default and no formulas.
  void ResetSettings();
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 531; }
  void InitHelp() override;
  // The formulas show as a child node only while NewRecord is set.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_CodeScanConfig() = default;
};
