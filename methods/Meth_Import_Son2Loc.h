#pragma once
// The method form that imports data-sequence files (soundings: values against depth): as new
// objects of a chosen object type, one per file, gathered in a group query (on an objects or
// a database node), or into the objects of an executed query whose general-data field
// matches the file's name (on an object-query node), with a link check that only shows the
// assignment. The files are read by an import filter of the program-wide definitions; the
// ROST soundings ask for their baseline first.

#include <QStringList>
#include <functional>

#include "objecttypes/TG_DataSeqImportFilterDefs.h"
#include "ui/Q3BForm.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TGClass_Database;
class TGClass_DataSeqImportFilter;
class TGClass_DataSeqImportFilters;
class TQOMDB_ObjectQuery;
class TQOM_Elementar;
class TQuarloCxTreeList;
class TQuarloListView;
class TQuarloSpinEdit;

enum TImportDataSeqType : quint8 { ImportDataSeq_NewObjects = 0, ImportDataSeq_UpdateObjects = 1 };

// The program-wide import-filter definitions the form offers: DataSeqImportFilterDefinitions()
// (the core start's definitions; nullptr: none loaded, the list stays empty).

// What chooses the single files (the test double answers without a dialog): true with the
// chosen files, false when cancelled. Empty: the platform's open dialog for several files.
using TDataSeqChooseFilesHook = std::function<bool(const QString& AFilter, QStringList& AFiles)>;
TDataSeqChooseFilesHook& DataSeqChooseFilesHook();

class TMethImportSon2Loc : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethImportSon2Loc(QWidget* AOwner = nullptr);
  ~TMethImportSon2Loc() override;

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool ANewObjects) override;
  int GetHelpID() override { return ImportDataSeqType == ImportDataSeq_UpdateObjects ? 10809 : 2148; }

  void BTFilesClick();
  void BTDirClick();
  void NewDir();
  void DescViewSelectItem();
  void FltDescSelectItem();
  void ObjectLinkVarListSelectionChanged();
  void ButtonOKClick();
  void BtCheckObjectLinkClick();
  void UpdateControlStates();
  // The descriptors listed, in list order.
  QStringList ListedTypes() const;
  QStringList ListedFilters() const;
  QStringList ListedLinkFields() const;
  bool Select(TQuarloListView* AView, const QString& ADescriptor);
  bool SelectLinkField(const QString& AField);

  // The run steps: a new-objects import, the update or (ACheckOnly) the link check.
  void ImportNewObjects();
  void UpdateObjects(bool ACheckOnly);
  // The chosen definition with the form's reduction (ROST: after its baseline); nullptr when
  // there is none or the baseline was cancelled.
  TGClass_DataSeqImportFilter* PrepareImportFilter();

  TQuarloCxTreeList* ObjectLinkVarList = nullptr;
  TGClass_Database* CurrentDatabase = nullptr;
  TQOMDB_ObjectQuery* CurrentQuery = nullptr;
  TQOM_Elementar* CurrentNode = nullptr;
  TImportDataSeqType ImportDataSeqType = ImportDataSeq_NewObjects;
  QStringList FList;
  quint8 Choose = 0;
  QString AnDir;
  QString FileMask;
  QString FFilter;
  QString ImpDesc;
  QString ImpFilt;
  QString ObjectLinkFieldName;
  // The group node of the last new-objects import (nullptr before one).
  TQOMDB_ObjectQuery* LastGroupNode = nullptr;

  QLabel* MethodIcon;
  QLabel* TracingCaption;
  QLabel* LBHelp;
  QGroupBox* GBWhat;
  QPushButton* BTFiles;
  QPushButton* BTDir;
  QLabel* LBAuswahl;
  QLabel* LBSelected;
  QWidget* pnNewObjects;
  QGroupBox* GBInTo;
  TQuarloListView* DescView;
  QWidget* pnUpdateObjects;
  QGroupBox* gbUpdate;
  QPushButton* BtCheckObjectLink;
  QRadioButton* RBOverwriteExisting;
  QRadioButton* RBKeepExisting;
  QWidget* pnFilter;
  QGroupBox* GBFilt;
  TQuarloListView* FltDesc;
  QLabel* LBR;
  TQuarloSpinEdit* REReduk;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 private:
  void SetupImportTypeLayout();
  void SetupFilters();
  void ApplyImportFilter();
  void FillTypeList();
  void FillLinkFields();
};
