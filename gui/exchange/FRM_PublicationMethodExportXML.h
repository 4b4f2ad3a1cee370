#pragma once
// The property frame of the XML export method. Before the run it shows the settings (target
// folder, template, output type, overwriting, the template's description, the log); from the
// start of the run the process view: the exported objects with their sizes and errors, a
// stop button, the status texts and the progress. Filled, it hangs its handlers into the
// method's events. The options are kept in the settings store ("ChildWindows\XMLExport",
// "ExportOptions") when an export starts and read back when the frame is filled.
#include <functional>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

class QLabel;
class QProgressBar;
class QStatusBar;
class QTreeWidgetItem;
class TGClass_PublicationMethodExportXML;
class TGClass_XML_Document;
class TQuarloCxTreeList;

inline constexpr quint16 kXMLExportOptionsChange = 340;

class TGFRM_PublicationMethodExportXML : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationMethodExportXML(QWidget* AOwner);
  ~TGFRM_PublicationMethodExportXML() override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  // Starts the export as the method's run would (the method's Run calls the before-run
  // handler, which starts it).
  void StartExport();
  void Button_StopClick();
  // The configuration test of the chosen template: the test dialog for the objects of the
  // node's query or for the node's object (replaceable, for tests). It answers after the user
  // closed it; the template may have changed.
  using TConfigTester = std::function<void(TGClass_PublicationMethodExportXML& AMethod, TGClass_XML_Document& ATemplate)>;
  static void SetConfigTester(TConfigTester ATester);

  TQuarloPanel* FramePanel;
  TQuarloPanel* Panel_Settings;
  TQuarloPanel* TopPanel;
  TQuarloLabel* TracingLabel;
  TQuarloLabel* TracingCaption;
  TQuarloLabel* LB_Destpath;
  TQuarloButtonEdit* Edit_Destpath;
  TQuarloLabel* LB_Template;
  TQuarloCBDropDownList* CB_Docs;
  TQuarloButton* Btn_OpenConfig;
  QToolButton* CategoryPanel2;  // the header of the output type; checked: expanded
  TQuarloPanel* CategoryBody2;
  TQuarloRadioButton* RB_ExportToFiles;
  TQuarloRadioButton* RB_ExportToZIP;
  TQuarloCheckBox* Check_Override;
  QToolButton* CategoryPanel1;  // the header of the template description
  TQuarloMemo* Memo1;
  TQuarloPanel* Panel_Footer;
  TQuarloCheckBox* Check_WriteLogFile;
  TQuarloPanel* Panel_ProcessView;
  TQuarloLabel* LB_ExportedObjects;
  TQuarloPanel* Panel_InfoGrid;
  TQuarloCxTreeList* FInfoList;
  TQuarloLabel* LB_ObjInfo;
  TQuarloMemo* Memo_ItemInfo;
  TQuarloPanel* BottomPanel;
  TQuarloButton* Button_Stop;
  QStatusBar* StatusBar;
  QLabel* StatusPanels[3];
  QProgressBar* ProgressBar;

  bool FDoAutoScroll = true;
  bool FAllDone = false;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  TGClass_PublicationMethodExportXML* Method() const;
  void ShowTemplateDescription();
  void UpdateOverwriteEnabled();
  void CategoryFlip(QToolButton* AFlipped);
  QTreeWidgetItem* AddRow(int AImage, const QString& AName, const QString& ASize);
  void SetRowImage(QTreeWidgetItem* ARow, int AImage);
  void FinishExport();
  // Ends what the start of the progress began: the claim on the shared progress window and
  // the wait cursor (each once).
  void EndRunFeedback();
  void OpenConfigTester(TGClass_PublicationMethodExportXML& AMethod, TGClass_XML_Document& ATemplate);
  bool FInCategoryFlip = false;
  bool FInEndKey = false;
  QString FBarHandle;
  bool FWaitCursor = false;  // the frame holds a wait cursor
  QList<QStringList*> FRowData;  // owned: the error lines of the rows
};

void RegisterXMLExportFrames(TQuarloFrameClasses& Registry);
