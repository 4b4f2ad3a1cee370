#pragma once
// Stored records that only class streams create: a grain-size calculation value and the
// workflow records of the geotechnical analysis module (the analyses an analysis depends on
// or is compatible with, its driving systems, its input objects). They are shown and edited
// through the collection frames of the class edit panel; the references look up their
// enclosing analyses collection.

#include "ground/description/TG_KelvorAnalyses.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_GrainCalculation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainCalculation, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, Code), (Real, 2, U))
 public:
  static constexpr quint16 ClassID = 711;
  void InitHelp() override {}

 protected:
  TGClass_GrainCalculation() = default;
};

class TGClass_Kelvor_AnalyseRefs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_AnalyseRefs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_AnalyseRef))
 public:
  static constexpr quint16 ClassID = 1217;
  // By the sort identifier: 1 "Dependent assessments", 2 "Compatible assessments".
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 468; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // One new reference for every analysis of the enclosing analyses collection.
  QString ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) override;

 protected:
  TGClass_Kelvor_AnalyseRefs() = default;
};

class TGClass_Kelvor_Workflow : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Workflow, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DependentAnalyses, TGClass_Kelvor_AnalyseRefs, 1),
                    (Child, 2, CompatibleAnalyses, TGClass_Kelvor_AnalyseRefs, 2))
 public:
  static constexpr quint16 ClassID = 1218;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 12; }
  TGClass_Kelvor_AnalyseRefs* GetDependentAnalyses() const { return DependentAnalyses(); }
  TGClass_Kelvor_AnalyseRefs* GetCompatibleAnalyses() const { return CompatibleAnalyses(); }

 protected:
  TGClass_Kelvor_Workflow() = default;
};

enum TSelectedFrom : quint8 { tsf_Analyse = 0, tsf_project = 1, tsf_database = 2 };

class TGClass_Kelvor_InputObject : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_InputObject, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, AnalyseGUID), (Enum, 2, SelectedFrom, TSelectedFrom, tsf_project))
 public:
  static constexpr quint16 ClassID = 1219;
  // The name of the analysis of the enclosing analyses collection; "Invalid" without one.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 97; }

 protected:
  TGClass_Kelvor_InputObject() = default;
};

class TGClass_Kelvor_InputObjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_InputObjects, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_InputObject))
 public:
  static constexpr quint16 ClassID = 1220;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 126; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString ListViewUI_SelectNewClass(TG_Quarlo*) override { return {}; }

 protected:
  TGClass_Kelvor_InputObjects() = default;
};

class TGClass_Kelvor_DrivingSystem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_DrivingSystem, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Kelvor_Analyse, TGClass_Kelvor_Analyse, 1))
 public:
  static constexpr quint16 ClassID = 1221;
  qint32 GetImageIndex() override { return 472; }
  TGClass_Kelvor_Analyse* GetKelvor_Analyse() const { return Kelvor_Analyse(); }

 protected:
  TGClass_Kelvor_DrivingSystem() = default;
};

class TGClass_Kelvor_DrivingSystems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_DrivingSystems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_DrivingSystem, tcfb_allbuttons))
 public:
  static constexpr quint16 ClassID = 1222;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 471; }

 protected:
  TGClass_Kelvor_DrivingSystems() = default;
};
