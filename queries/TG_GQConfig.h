#pragma once
// The configuration of a query (the requirements under which it is offered, the node kind
// of a system query shown under tree nodes, the display options of its node) and its
// favoured layouts (the layouts and reports offered first for the query and for single
// result objects).
//
// The choice tree of a favoured layout's name reads a layout list file through
// IQuarloLayoutListDocument, made by the factory SetLayoutListDocumentFactory installs (the
// graphic documents' layout list); without one, the class registry's layout list (class
// 202) is used when it is built, otherwise the tree shows its groups empty.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_GQSingleQuery.h"

// The layout list document as the favoured layouts read it.
class IQuarloLayoutListDocument {
 public:
  virtual ~IQuarloLayoutListDocument() = default;
  // Loads the file with its header checked; raises what the load raises.
  virtual void LoadFromFile(const QString& AFileName) = 0;
  // The user class names of the items of the first layout collection and of the first
  // report list of the document; empty when it has none.
  virtual QStringList LayoutNames() const = 0;
  virtual QStringList ReportNames() const = 0;
};
using TLayoutListDocumentFactory = std::function<std::unique_ptr<IQuarloLayoutListDocument>()>;
// Installs the maker of layout list documents (an empty one: the class registry's).
void SetLayoutListDocumentFactory(TLayoutListDocumentFactory AFactory);

class TGClass_GQConfigSysExecute : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQConfigSysExecute, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ParentNodeType, TGQ_QueryParentNodeType, gqqn_Database),
                    (Child, 2, NodeConditions, TGClass_StringList),
                    (Bool, 3, OnlyIfResultsExists),
                    (Int32, 4, OrderID))
 public:
  static constexpr quint16 ClassID = 430;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 127; }
  quint16 GetClassChangeMsg() override { return GQQueryChangeMsg; }

 protected:
  TGClass_GQConfigSysExecute() = default;
};

class TGClass_GQConfigQOM : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQConfigQOM, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, AllowOpenChildNodes, true),
                    (Bool, 2, DetailsForChildsNodes, true),
                    (Child, 3, MethodListQuery, TGClass_IDList),
                    (Child, 4, MethodListResultObjects, TGClass_IDList))
 public:
  static constexpr quint16 ClassID = 571;
  bool IsHiddenQueryMethod(qint32 MethodVUID) const;
  bool IsHiddenResultObjectsMethod(qint32 MethodVUID) const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 96; }
  quint16 GetClassChangeMsg() override { return GQQueryChangeMsg; }

 protected:
  TGClass_GQConfigQOM() = default;
};

class TGClass_GQConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QueryConditions, TGClass_StringList),
                    (Child, 2, ConfigSysExecute, TGClass_GQConfigSysExecute),
                    (Child, 3, ConfigQOM, TGClass_GQConfigQOM))
 public:
  static constexpr quint16 ClassID = 423;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  quint16 GetClassChangeMsg() override { return GQQueryChangeMsg; }
  bool GetDisplayCompareFrame() override;
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_GQConfig() = default;
};

class TGClass_FavouredLayout : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FavouredLayout, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FavLayoutFile),
                    (String, 2, FavLayoutName),
                    (Bool, 3, IsStartLayout))
 public:
  static constexpr quint16 ClassID = 630;
  QString FavLayoutFileName() const;
  QString Layout() const;
  QString GetCOMParameter() const;

  void InitHelp() override { SetHelpClassID(11479); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;

 protected:
  TGClass_FavouredLayout() = default;
};

class TGClass_FavouredLayouts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FavouredLayouts, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_FavouredLayout))
 public:
  static constexpr quint16 ClassID = 631;
  static constexpr quint16 MapQueryLayerClassID = 686;
  int Count() const { return int(ItemCount()); }
  TGClass_FavouredLayout* Layout(int Index) const;
  TGClass_FavouredLayout* AddLayout(const QString& AFile, const QString& AName = QString(), bool AStart = false);
  QString GetFullIdent() const;
  TGClass_FavouredLayout* FindStartLayout() const;
  TGClass_FavouredLayout* HasLayout(const QString& COMParameter) const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 144; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_FavouredLayouts() = default;
};

class TGClass_FavouredQueryLayouts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FavouredQueryLayouts, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QueryLayouts, TGClass_FavouredLayouts, 1),
                    (Child, 2, ResultLayouts, TGClass_FavouredLayouts, 2))
 public:
  static constexpr quint16 ClassID = 632;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 291; }

 protected:
  TGClass_FavouredQueryLayouts() = default;
};
