#pragma once
// The commands offered on a node of the navigation tree: the method base with its run
// protocol (TGClass_PublicationMethod), the list of a node's methods with their icons
// (TGClass_PublicationMethods), the user publication method that runs a copy of a
// publication (TGClass_PublicationMethodUserConfig), and the two database jobs over the
// objects of a query: the ground-description export into the table EXP_<structure> and the
// unpacking of packed data sequences.

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "exchange/publication/TG_PublicationNode.h"
#include "exchange/publication/TG_Publications.h"
#include "objectmodel/Quarlo.Declare.h"
#include "queries/TG_GQQueryHelper.h"
#include "tables/TG_Table.h"

class TGClass_Database;
class TGClass_GQQuery;
class TGClass_GQQueryHelper;
class TGClass_Table;

class TGClass_PublicationMethod : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PublicationMethod, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, QOMName), (String, 2, MethodHint))
 public:
  // Run-time members.
  std::function<void(int ADoneCount, int ACount, const QString& AProgressText)> OnExportProgress;
  std::function<void(int AMaxCount)> OnExportProgressBegin;
  std::function<void(TGClass_PublicationMethod* Sender)> OnExportProgressEnd;
  std::function<void(TGClass_PublicationMethod* Sender, bool& CanExecute)> OnBeforeExecute;
  std::function<void(TGClass_PublicationMethod* Sender)> OnAfterExecute;
  bool Cancel = false;
  TGClass_Database* Database = nullptr;    // borrowed
  IQuarloPublicationNode* QOMClass = nullptr;  // borrowed

  virtual void InitMethod() {}
  virtual void Execute() {}
  virtual void BeforeCreateUserUI() {}
  virtual void AfterDestroyUserUI() {}
  virtual QString GetExecuteCaption();
  virtual bool GetExecuteEnabled() { return true; }
  virtual bool CloseMethodAfterExecute() { return false; }
  virtual qint32 MethodVUID() { return -1; }

  // The host's veto, Execute, then OnAfterExecute; an error of Execute passes on.
  void Run();
  QString GetAutomationParams() const;
  bool InAutomationMode() const { return !GetAutomationParams().isEmpty(); }

  void InitRuntime() override;

 protected:
  TGClass_PublicationMethod() = default;
};

// A built-in method whose production mode follows the node (the shape export).
class IPublicationShapeMethod {
 public:
  enum TProduceMode : quint8 { pm_Points, pm_Lines };
  virtual ~IPublicationShapeMethod() = default;
  virtual void SetProduceMode(TProduceMode AMode) = 0;
};

// One built-in method of the method list: asked of the node by its capability, the class
// found by name among the built classes (a class not built yet is not offered). The list is
// the program's; tests put the name of a double in a row.
struct TBuiltInPublicationMethod {
  TPublicationCapability Capability;
  QString ClassName;
  quint16 Caption;
  quint16 Hint;
  qint32 Icon;
};
QList<TBuiltInPublicationMethod>& BuiltInPublicationMethods();

class TGClass_PublicationMethods : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PublicationMethods, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TG_Quarlo))
 public:
  QString AutomationParams;
  // One icon per method, in the order of the methods.
  QList<QImage> MethodImages;
  // The icons of the shared image list (Part of the user interface); tests and the host set
  // it. Without it the icon indices are kept only.
  static std::function<QImage(qint32 AIndex)>& SharedImage();
  QList<qint32> MethodImageIndices;  // the shared index, -1 for a publication's own icon

  // Built-in methods the node offers, then the user publications whose conditions hold,
  // sorted by caption (a publication read later before an earlier one of the same caption).
  void SetupMethods(TGClass_Database* ADatabase, IQuarloPublicationNode* ANode,
                    TGClass_Publications* APublications = nullptr);
  TGClass_PublicationMethod* Method(int AIndex) const;
  int MethodCount() const { return int(ItemCount()); }

  QString GetUserClassName() override;
  void InitRuntime() override;

 protected:
  TGClass_PublicationMethods() = default;
};

class TGClass_PublicationMethodUserConfig : public TGClass_PublicationMethod {
  QUARLO_CLASS(TGClass_PublicationMethodUserConfig, TGClass_PublicationMethod)
  QUARLO_PROPERTIES((Child, 6, PublicationConfig, TGClass_Publication))
 public:
  TGClass_Publication* GetPublicationConfig() const { return PublicationConfig(); }
  TGClass_Table* SelectedData() const { return FSelectedData.get(); }
  TGClass_GQQueryHelper* GQQueryHelper() const { return FGQQueryHelper.get(); }

  // The publication's own definitions, then those of every active SQL-execute element.
  QList<TGClass_SQLParamsDef*> CollectSQLParamsDefs() const;
  void Execute() override;
  void BeforeCreateUserUI() override;
  void AfterDestroyUserUI() override;
  bool CloseMethodAfterExecute() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  // The text form of the values (AssignSQLParamsDef over every definitions object).
  QString AssignSQLParams(const QString& ASQL);
  // The statement of a run: every definitions object's values bound.
  void BindSQLParams(TBoundSQL& AStatement);
  void PrepareSelectData();
  void RemoveSelectData();
  bool IsFirstExport(const TGClass_PublicationElement* AElement) const;
  QString GetPreviousExportFileName(const TGClass_PublicationElement* AElement) const;

  QString GetUserClassName() override { return QOMName(); }
  void InitRuntime() override;
  void FreeRuntime() override;

 protected:
  TGClass_PublicationMethodUserConfig() = default;

 private:
  TQuarloPtr<TGClass_Table> FSelectedData;
  std::unique_ptr<TGClass_GQQueryHelper> FGQQueryHelper;
};

// The ground-description export of the objects of a query into EXP_<structure>.
class TGClass_QueryMethod_ExportGroundDescriptions {
 public:
  void Execute(TGClass_Database* ADatabase, TGClass_GQQuery* AGQQuery, const QString& ADescriptionTypeDesc);
};

// The packed data sequences of the objects of a query written out as value records.
class TGClass_QueryMethod_ExtractDataSequences {
 public:
  void Execute(TGClass_Database* ADatabase, TGClass_GQQuery* AGQQuery);
};

class TGClass_PublicationMethodExportGroundDescriptions : public TGClass_PublicationMethod {
  QUARLO_CLASS(TGClass_PublicationMethodExportGroundDescriptions, TGClass_PublicationMethod)
 public:
  QString DescriptionTypeDesc;
  qint32 DescriptionItemIndex = -1;
  void Execute() override;
  QString GetUserClassName() override;

 protected:
  TGClass_PublicationMethodExportGroundDescriptions() = default;
};

class TGClass_PublicationMethodUnzipDataSequences : public TGClass_PublicationMethod {
  QUARLO_CLASS(TGClass_PublicationMethodUnzipDataSequences, TGClass_PublicationMethod)
 public:
  void Execute() override;
  QString GetUserClassName() override;

 protected:
  TGClass_PublicationMethodUnzipDataSequences() = default;
};
