#pragma once
// The editor of a text in several languages: the frame lists one row per editable language
// (its name and the text) and writes each cell as it changes; the dialog hosts the frame and
// puts the texts back when it is cancelled.
#include <QPoint>

#include "ui/Q3BForm.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TGClass_LocalizeStrings;
class TGClass_Record;
class TGClass_Table;
class TQuarloButton;
class TQuarloCxGrid;

// Change code of a text edited in several languages.
inline constexpr quint16 PCC_LocalizeStringsChange = 201;

class TGFRM_LocalizeStrings : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  // The fields of EditTable: the language's name, the text and the language number (not
  // shown).
  enum { FieldLang = 0, FieldText = 1, FieldLangID = 2 };

  explicit TGFRM_LocalizeStrings(QWidget* AOwner);
  ~TGFRM_LocalizeStrings() override;
  // Attached to a list of texts, or to one language entry of a list: then the frame edits
  // the entry's list and chooses the entry's row.
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;

  // One record per editable language; owned.
  TQuarloPtr<TGClass_Table> EditTable;
  // The grid over EditTable, made anew by every SetupEdits.
  TQuarloCxGrid* EditGrid = nullptr;

 protected:
  // The grid's panel fills the frame, however the host sizes it.
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TGClass_LocalizeStrings* Strings() const { return FStrings; }
  void FieldContentChanged(TGClass_Record* ARecord, int AFieldIndex);
  void ReleaseGrid();

  TGClass_LocalizeStrings* FStrings = nullptr;
  int FEntryLanguage = -1;  // the language of the entry attached, -1 for a whole list
};

class TDlgEditLocalizeStrings : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgEditLocalizeStrings(QWidget* AOwner = nullptr);

  TQuarloPanel* pan_Localize;
  TQuarloPanel* ButtonPanel;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TGFRM_LocalizeStrings* FLocalizeFrame;
};

// Edits the texts of ALocalizeStrings in a modal dialog under ACaption, centred on its
// parent when APosition.x() is -1, else with its top-left corner at APosition. The texts are
// written while the user types; anything but OK puts them back as they were. True for OK.
bool ExecuteEditLocalizeStringsDialog(const QString& ACaption, TGClass_LocalizeStrings* ALocalizeStrings,
                                      QPoint APosition);
