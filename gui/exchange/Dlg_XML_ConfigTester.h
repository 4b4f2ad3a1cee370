#pragma once
// The configuration test of an XML export template: the template in a class edit panel on
// the left (its node tree and the frames of the selected node), on the right the XML the
// template produces for one object, refreshed 500 ms after the last edit that may change the
// output (change code 320). In query mode a list offers the query's objects.
#include <QString>
#include <functional>

#include "exchange/publication/TG_XMLExport.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

class QTimer;
class TGClass_Database;
class TGClass_GQQuery;
class TGClass_GQResultObject;
class TGClass_XML_Document;
class TQuarloClassEditPanel;

class TDlg_XML_ConfigTester : public TQuarloToolDlg {
  Q_OBJECT
 public:
  explicit TDlg_XML_ConfigTester(QWidget* AOwner = nullptr);
  ~TDlg_XML_ConfigTester() override;
  void InitLanguageCaptions() override;

  void SetupEdits(TGClass_XML_Document* ATemplateDoc, TGClass_GQQuery* AQuery, TGClass_Database* ADatabase);
  void SetupEdits(TGClass_XML_Document* ATemplateDoc, TGClass_GQResultObject* AQResObj, TGClass_Database* ADatabase);
  void ShowObjectPreview(TGClass_GQResultObject* AObject);
  void ButtonOKClick();
  int GetHelpID() override;

  // Loads one object into a copy's object; the default reads it from the database (tests
  // put their own).
  using TObjectLoader = std::function<void(TGClass_XML_Document& ACopy, TGClass_GQResultObject& AResult,
                                           TGClass_Database& ADatabase)>;
  static void SetObjectLoader(TObjectLoader ALoader);

  TQuarloPanel* TopPanel;
  TQuarloLabel* MethodIcon;
  TQuarloLabel* TracingLabel;
  TQuarloLabel* TracingCaption;
  TQuarloPanel* Panel_Config;
  TQuarloPanel* Panel_ConfigHeader;
  TQuarloLabel* LB_ConnectObject;
  TQuarloCBDropDownList* Cbx_ObjectNames;
  TQuarloPanel* Panel_ConfigCaption;
  TQuarloLabel* LB_Configuration;
  TQuarloPanel* Panel_XML_PropEdit;
  TQuarloPanel* Panel_Preview;
  TQuarloPanel* Panel_PreviewHeader;
  TQuarloLabel* LB_Preview;
  TQuarloMemo* WebBrowser;  // shows the XML file of the preview as text
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloButton* ButtonHelp;
  QTimer* RefreshTimer;
  TQuarloClassEditPanel* FClassEditPanel;
  TGClass_XML_Document* FTemplate = nullptr;
  TGClass_Database* FDatabase = nullptr;
  TExportMode FExportMode = em_Query;
  TGClass_GQResultObject* FConnectedObjPointer = nullptr;
  QString FTempFileName;
  int PreviewCount = 0;  // previews shown (for tests)

 protected:
  bool event(QEvent* AEvent) override;

 private:
  void SetupEditsInternal(TGClass_XML_Document* ATemplateDoc, TGClass_Database* ADatabase);
  void RefreshTimerTimer();
  void Navigate(const QString& AFile);
};
