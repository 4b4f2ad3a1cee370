#pragma once
// The method form that installs object types from a folder, a zip file or the update
// server's catalogue into the system library, or updates one installed object type from
// such a source.

#include "objectmodel/TG_QuarloTree.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "ui/Q3BForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTimer;
class QToolButton;
class QTreeWidgetItem;
class QUrl;
class QWidget;

class TLTManager : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TLTManager(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  int GetHelpID() override { return m_DoUpdate ? 2194 : 2980; }
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;

  // The folder edit names the source folder: its object types are listed.
  void ApplyFolder();
  // The zip edit names a zip file: it is unpacked into a temporary folder, listed from there.
  void ApplyZip();
  // The update server's catalogue "ObjectTypesAll.zip" is downloaded and unpacked into a
  // private temporary folder and listed from there. A failed, damaged or oversized download
  // raises its EQuarloError and leaves the form as it was.
  void ApplyWeb();
  void BuildTree(const QString& Folder, bool FromWeb = false);
  // OK is enabled exactly when an object-type row is ticked.
  void SetState();
  // Installs the ticked object types in the progress window, one step each; from the web,
  // the archives of the ticked types' folders are downloaded first.
  void ButtonOKClick();
  // The server addresses of the archives the ticked rows need (web source): the text of each
  // row's parent (its own without one) + ".zip", sorted, each once.
  QStringList WebArchiveURLs() const;
  // The maker's page on object types: the German one for a German user interface.
  static QString SupportPageURL();
  void lbl_InfoClick();
  // The address a catalogue row's description button opens: the entry's link information
  // when it is an http or https address with a host; anything else (a local path, another
  // scheme) gives an empty URL and the row no button.
  static QUrl DescriptionAddress(const TObjectTypeEntry& AEntry);
  // The hint of a row that cannot be ticked: 10420 when the installed object type is not
  // older than the row's, else 10414 (not freely available).
  static QString DisabledRowHint(const TObjectTypeEntry& AEntry);
  // The hover hint shown by the form (at the mouse), empty when none.
  QString CurrentHint() const { return FHint; }
  void HideHint();

  bool m_DoUpdate = false;
  QString m_UpdDesc;
  QString m_SourceDir;
  std::unique_ptr<TObjectTypeEntries> m_SourceColl;
  QStringList m_DelList;
  TQuarloPtr<TGClass_QuarloTree> QuarloTree;
  bool FInNodeCheck = false;
  bool m_Http = false;
  QString m_WebDir;  // the private folder of the web source; empty before the first download

  QLabel* MethodIcon;
  QLabel* TracingLabel;
  QLabel* LBHelp;
  QLabel* lbl_Info;
  QLabel* Image_Folder;
  QLineEdit* BtnEdit_SelDir;
  QPushButton* BtnSelDir;
  QLabel* Image_Zip;
  QLineEdit* BtnEdit_SelZip;
  QPushButton* BtnSelZip;
  QLabel* Image_Web;
  QLineEdit* BtnEdit_Web;
  QPushButton* BtnWeb;
  QTreeWidget* TV;
  QCheckBox* cbx_Layout;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;
  QTimer* Timer1;  // hides a hover hint after 2500 ms
  QTreeWidgetItem* FLastHitNode = nullptr;
  QToolButton* FLastHitButton = nullptr;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void AddTreeNode(QTreeWidgetItem* AParent, TGClass_QuarloTreeNode* ANode);
  QList<QTreeWidgetItem*> CheckedRows() const;
  // Runs an action of a source button; its error is shown, not passed on.
  template <class F>
  void Guarded(F AAction);
  void SetUpdateCaptions(bool Update);
  void ShowHint(const QString& AText);
  QString FHint;
};

// Opens the installation form modally, centred on its parent; the argument has no effect.
void ShowObjectTypeManager(const QString& SelectedTypes);
