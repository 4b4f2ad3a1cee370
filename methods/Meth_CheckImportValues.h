#pragma once
// The method form that checks imported measurement values of one object or measuring point
// by a time-line graphic attached to it. Its regression, generator or checked fixed line
// reports every checked record while the graphic computes; the form collects the changes
// (fields of the checked record, new event records) and shows them in an event list, and on
// confirmation writes them to the database in one transaction. Unattended, automation hands
// it the graphic and the series (section "Regression", values "LAYOUT" and "SeriesName").

#include <QStringList>
#include <map>

#include "graphics/dataseq/TG_TimeLineTypes.h"
#include "objectmodel/TG_OBJ.h"
#include "ui/Q3BForm.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TGClass_Database;
class TGClass_DBData_Measurements;
class TGClass_DocumentItem;
class TGClass_DocumentsOfObject;
class TGClass_Graphic;
class TGClass_QXTimeLineSeries;
class TGClass_Record;
class TGClass_Table;
class TQOM_Elementar;
class TQuarloCxTreeList;

enum TCheckStep : quint8 { cs_Step1 = 0, cs_Step2 = 1 };

// The kinds of event rows, by the image they show.
inline constexpr qint32 kCheckImage_Alarm = 442;
inline constexpr qint32 kCheckImage_Info = 406;
inline constexpr qint32 kCheckImage_Warning = 420;
inline constexpr qint32 kCheckImage_Good = 364;

class TMethCheckImportValues : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethCheckImportValues(QWidget* AOwner = nullptr);
  ~TMethCheckImportValues() override;

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool AMode) override;
  int GetHelpID() override { return 8719; }
  void AssignStartParams(void* Params) override;
  bool ExecuteWithoutShow() override { return InCOMMode(); }
  void InitAfterShow() override;

  bool InCOMMode() const { return FCOMParams != nullptr; }
  // The automation parameters as the ini text automation hands over.
  void AssignStartParamsText(const QString& AIniText);

  // The steps of the form.
  void ListBox_GraphicsClick();
  void ListBox_SeriesNamesClick();
  void Btn_NextClick();
  void Btn_PrevClick();
  void FilterOptionClick();
  void SetDialogStep(TCheckStep AStep);

  // The events of the chosen series (also called directly by the series' events).
  void DoValueCheck(TValueCheckType AState, qint32 ASMPID, const QString& ADatTypDesc, const QStringList& AValues);
  void DoMergedInfluencingValues(qint32 ASMPID, const QString& ASerieName, double AMean, int ACount);
  void DoMissingInfluencingParam(qint32 ASMPID, const QString& AParamName);

  // The data-type code of a field macro "$" code ":" field "$": empty unless the text names
  // exactly one code. AField becomes the text after the first ":" up to the next "$".
  static QString DataTypeOfUsedParam(const QString& AUsedParam, QString& AField);
  // The number of records waiting in the todo tables.
  int TodoRecordCount() const;
  // Writes every todo record in one transaction: all or none.
  void WriteTodoList();

  TQOM_Elementar* FKnoten = nullptr;
  TGClass_Database* FDatabase = nullptr;
  TQuarloPtr<TGClass_DocumentsOfObject> FADCObjects;
  QStringList FAllInvIDs;
  TGClass_DocumentItem* FLastADCObj = nullptr;
  TGClass_Graphic* FGraphic = nullptr;
  TGClass_QXTimeLineSeries* FQXTimeLineSeries = nullptr;
  int FListBox_LastItmIdx = -1;
  bool FLinkedObjOK = false;
  QString FEventDataTypeDesc;
  QString FEventParam;
  // Descriptor (upper case) -> records to write; the order of first use is kept.
  QStringList FTodoOrder;
  std::map<QString, TQuarloPtr<TGClass_Table>> FTodoList;
  std::unique_ptr<QStringList> FCOMParams;
  TCheckStep FActiveDialogStep = cs_Step1;

  QLabel* MethodIcon;
  QLabel* LBHelp;
  QStackedWidget* Steps;
  QWidget* Panel_Step1;
  QWidget* Panel_Step2;
  QLabel* LB_Details;
  QLabel* LB_AvailableGraphics;
  QListWidget* ListBox_Graphics;
  QLabel* LB_EventProducerSerie;
  QListWidget* ListBox_SeriesNames;
  QLabel* LB_Mess;
  QLabel* LB_PrjID;
  QLabel* LB_Wirk;
  QLabel* LB_WirkName;
  QLabel* LB_WirkObj;
  QLabel* LB_WirkParamName;
  QTreeWidget* LV_Wirk;
  QToolButton* ToolBtn_RedFlags;
  QToolButton* ToolBtn_Info;
  QToolButton* ToolBtn_Warning;
  QToolButton* ToolBtn_Good;
  TQuarloCxTreeList* FEventList;
  QLabel* LB_TodoCount;
  QPushButton* Btn_Help;
  QPushButton* Btn_Next;
  QPushButton* Btn_Cancel;
  QPushButton* Btn_Prev;

 protected:
  // Prepares the chosen graphic document (the database reads and unpacks it); a test puts
  // its own graphic in place.
  virtual void PrepareGraphicDocument(TGClass_DocumentItem& AItem);
  // Loads the records of the data type for the IDs (SMPIDs with ALoadSMPIds, else INVIDs)
  // and answers its loaded table.
  virtual TGClass_Table* LoadDataTypeRecords(const QString& ADescriptor, const QStringList& AIDs, bool ALoadSMPIds);

 private:
  QTreeWidgetItem* AddEventRow(qint32 ASMPID, qint32 AImage, const QString& AText);
  // Appends the event record of a check to the event table of the object AINVID and to the
  // todo list, unless the same event record is stored or waiting already.
  void WriteEventRecord(qint32 ASMPID, const QString& ADatTypDesc, const QStringList& AValues,
                        const TGClass_Record& AChecked, const QString& AINVID);
  bool RowShown(const QTreeWidgetItem* AItem) const;
  void ClearTodoList();
  void DetachSeriesEvents();
  void JoinTodoList(const QString& ADescriptor, const TGClass_Record& ARecord);
  void ComputeEvents();
  void FreePreparedGraphic();
  void ShowProblem(quint16 AMsg, const QString& AText);
  void UpdateTodoCount();
  TQuarloPtr<TGClass_DBData_Measurements> FMes;
  bool FInHelpMode = false;
};
