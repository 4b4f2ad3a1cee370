#pragma once
// The method form that imports borehole descriptions in the SEP1 exchange format as new
// objects of a chosen object type into the project of an objects folder: single files, all
// SEP1 files of a folder, or one catalogue file holding many objects in a row. The object
// reads each chunk under the import filter of its type; the form chooses the sources and the
// type, splits catalogues at the marker rule and drives the import with progress and
// cancelling.

#include <QStringList>
#include <functional>

#include "ui/Q3BForm.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TGClass_Database;
class TGClass_DatabaseProject;
class TQOMDB_Project;
class TQuarloListView;
class TSVO_SEPFltr;

// The SEP1 file name patterns.
inline constexpr const char* SEP1FilePatterns = "*.hy;*.bv;*.se;*.ge;*.ig";

// A catalogue line starts an object's marker run when the first occurrence of "HY", "GE",
// "SE", "IG" or "BV" in it begins at character 5 (letters compared with their case).
bool IsSEPCatalogMarkerLine(const QByteArray& ALine);

// Splits the catalogue file ACatalogue into its objects by the marker rule: each piece (the
// lines from the one that ended the previous piece up to the last marker line of its object)
// is written to APiece, the catalogue's bytes kept and each line ended with CR LF, and handed
// to AImportPiece; false from it stops after that piece. A trailing run of lines without a
// marker is handed on to nobody. False when stopped. A catalogue that cannot be read or a
// piece that cannot be written raises 1686 with its name.
bool SplitSEPCatalogue(const QString& ACatalogue, const QString& APiece, const std::function<bool()>& AImportPiece);

// What chooses the single files (the test double answers without a dialog): true with the
// chosen files, false when cancelled. Empty: the platform's open dialog for several files.
using TSEPChooseFilesHook = std::function<bool(const QString& AFilter, QStringList& AFiles)>;
TSEPChooseFilesHook& SEPChooseFilesHook();

class TMethImport_SEP1 : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethImport_SEP1(QWidget* AOwner = nullptr);
  ~TMethImport_SEP1() override;

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 152; }

  void BTFilesClick();
  void BTDirClick();
  void BTKatClick();
  void DescViewSelectItem();
  // Runs the import; true after success (the choice is reset), false after an error (the
  // error was shown, the choice stays).
  bool ButtonOKClick();
  void UpdateSelection();
  // The import steps, each given the files, the object type and its filter. A damaged chunk
  // raises 2074 and ends the import; the objects stored before stay.
  void ImportSEPFiles(const QStringList& AFiles, const QString& AObjectType, const TSVO_SEPFltr* AFilter);
  void ImportSEPCatalog(const QStringList& AFiles, const QString& AObjectType, const TSVO_SEPFltr* AFilter);
  // The object type descriptors listed, in list order.
  QStringList ListedDescriptors() const;
  bool SelectDescriptor(const QString& ADescriptor);

  TGClass_Database* Database = nullptr;
  TGClass_DatabaseProject* PrjObj = nullptr;
  TQOMDB_Project* PrjKnoten = nullptr;
  QStringList FList;
  int Choose = 0;
  QString AnDir;
  QString ImpDesc;
  // The objects stored by the last run.
  int ImportedObjects = 0;

  QLabel* MethodIcon;
  QLabel* TracingCaption;
  QLabel* LBHelp;
  QGroupBox* GBWhat;
  QPushButton* BTFiles;
  QPushButton* BTDir;
  QPushButton* BTKat;
  QLabel* LBAuswahl;
  QLabel* LBSelected;
  QGroupBox* GBInTo;
  TQuarloListView* DescView;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 private:
  void FillTypeList();
};
