#pragma once
// Registers document descriptions (the document object types of the system library) in an
// open database, so that documents of that kind can be imported: the available descriptions
// (limited to a comma list of descriptors when one is given) beside those the database
// holds. A description the database holds already is refused with 2851 and changes nothing.
#include <QString>
#include <QStringList>
#include <functional>

#include "ui/Q3BForm.h"

class QLabel;
class QTreeWidget;
class TGClass_Database;
class TGClass_ObjectTypeDefinitions;
class TQuarloButton;

// The document descriptions of the definitions, in their order, limited to AVisibleTypes
// (descriptors joined by ","; empty: no limit).
QStringList DocumentDescriptions(const TGClass_ObjectTypeDefinitions* ADefinitions, const QString& AVisibleTypes);
// Registers the description in the database: false after message 2851 when the database
// holds it; otherwise the document tables are checked or made, the type registered and its
// document tables checked.
bool RegisterDocumentDescription(TGClass_Database& ADatabase, const QString& ADescriptor);

// The object-type manager of the method forms (above this library), which the button "More
// document descriptions" opens for the visible types (a comma list, empty: all). The method
// forms set it when they register; unset, the button only refills the lists.
using TObjectTypeManagerHook = std::function<void(const QString& ASelectedTypes)>;
void SetObjectTypeManagerHook(TObjectTypeManagerHook AHook);
const TObjectTypeManagerHook& ObjectTypeManagerHook();

class TDlgAddADCReg : public TQuarloDlgForm {
 public:
  TDlgAddADCReg(TGClass_Database* ADatabase, const QString& AVisibleTypes, QWidget* AOwner = nullptr);
  void FillLists();
  void RegisterSelected();
  // The object-type manager for the visible types, then the lists refilled.
  void ShowMoreDescriptions();
  // The sample entries of the help picture.
  void ShowHelpSamples();

  QLabel* LBAvailable;
  QLabel* LBRegistered;
  QTreeWidget* LVAvailable;
  QTreeWidget* LVRegistered;
  TQuarloButton* ButtonRegister;
  TQuarloButton* ButtonMore;
  TQuarloButton* ButtonClose;
  TQuarloButton* ButtonHelp;

 private:
  TGClass_Database* FDatabase;
  QString FVisibleTypes;
};

void ShowRegisterDocDescriptionsDialog(TGClass_Database& ADatabase, const QString& AVisibleTypes);
