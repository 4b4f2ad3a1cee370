#pragma once
// The method form that places a copy of an object in its own project, with the kinds of data
// the option rows choose: measurement values, documents, layer data (for the SEP3 layer
// description: chosen layer-description versions), well design data, data sequences.

#include "objecttypes/TG_ObjectTypeServices.h"
#include "ui/Q3BForm.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TGClass_Database;
class TGClass_Dictionary;
class TQOMDB_Object;

inline const QString SEP3ObjectType = QStringLiteral("ABDBSEP3");

class TMethLocationDuplicate : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethLocationDuplicate(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void ExecuteModalOK(bool& TreeFocus) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 185; }

  // The five rows; AHas answers whether the object has rows of given table types.
  void AddOptionRows(const std::function<bool(std::initializer_list<int>)>& AHas);
  // The layer row of a SEP3 object: one child per version code ("ERST" disables itself and
  // the layer row).
  void AddSEP3VersionRows(const QStringList& ACodes);
  // The table types the unticked rows leave out of the copy.
  TLTO_TabSet SkippedTableTypes() const;
  // The version codes of the unticked version rows.
  QStringList RemovedVersions() const;
  // The new object's project id and number after a copy; empty / -1 before.
  QString CopyProjectID;
  qint32 CopyObjectID = -1;

  TQOMDB_Object* QOMDB_Object = nullptr;
  TGClass_Database* Database = nullptr;
  bool HasINV = false;
  bool HasADC = false;
  bool IsSEP3 = false;
  TGClass_Dictionary* FSEP3INTGRPDictionary = nullptr;
  qint32 MethodImage = -1;

  QLabel* LBHelp;
  QTreeWidget* OptionsList;
  QTreeWidgetItem* FOptionNodeMES = nullptr;
  QTreeWidgetItem* FOptionNodeADC = nullptr;
  QTreeWidgetItem* FOptionNodeLayers = nullptr;
  QTreeWidgetItem* FOptionNodeWell = nullptr;
  QTreeWidgetItem* FOptionNodeSND = nullptr;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;
};
