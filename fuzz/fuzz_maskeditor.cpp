// Outside bytes as an input mask file (the class stream or a legacy mask) into the input mask
// editor. A file that is refused is an EQuarloError; a mask that loads becomes pages and
// controls over a stand-alone record of a structure with a field of every kind, once shown
// as stored and once scaled: the record's values go into the controls, every page is shown
// and its first field focused, the input is checked, edit mode is switched off and on again,
// every radio button and mask button is clicked, the language changes and back, and the
// editor is placed in a small and a large parent. Nothing crashes, hangs or reserves what a
// count or a position claims, and the record outlives the editor with its own owner.
#include <QAbstractButton>
#include <QRadioButton>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "WidgetHarness.h"

#include "FuzzFiles.h"
#include "base/EXT_EXC.h"
#include "frames/queries/maskeditor/QuarloMaskEditor.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_Mask.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// The record's table: one field of every kind the editor shows, and the two identifier
// fields that get no control; the record holds a value in each.
TQuarloPtr<TGClass_Table> MakeTable() {
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
  fields->AddTextFieldDef(QStringLiteral("LOCID"), 20);
  fields->AddIntFieldDef(QStringLiteral("RECID"));
  fields->AddTextFieldDef(QStringLiteral("NAME"), 40, QStringLiteral("Name"));
  fields->AddTextFieldDef(QStringLiteral("SOIL"), 20, QStringLiteral("Soil"));
  fields->AddDateFieldDef(QStringLiteral("DRILLED"), QStringLiteral("Drilled"));
  fields->AddTimeStampFieldDef(QStringLiteral("MEASURED"), QStringLiteral("Measured"));
  fields->AddIntFieldDef(QStringLiteral("COUNT"), QStringLiteral("Count"));
  fields->AddDoubleFieldDef(QStringLiteral("DEPTH"), QStringLiteral("Depth"));
  fields->AddMemoFieldDef(QStringLiteral("NOTE"), QStringLiteral("Note"));
  TGClass_Record* record = table->AppendRecord();
  const QStringList values = {QStringLiteral("P0001"), QStringLiteral("7"),     QStringLiteral("B 12"),
                              QStringLiteral("G"),     QStringLiteral("45000"), QStringLiteral("45000.5"),
                              QStringLiteral("3"),     QStringLiteral("12.5"),  QStringLiteral("first\nsecond")};
  for (int i = 0; i < values.size(); ++i) record->SetValue(i, values[i]);
  return table;
}

void Exercise(TGClass_Mask* AMask, TGClass_Table* ATable) {
  TGClass_Record* record = ATable->TableData()->Record(0);
  TG_Quarlo* owner = record->ParentQuarlo;
  {
    QWidget parent;
    parent.resize(600, 300);
    TQuarloMaskEditor* editor = TQuarloMaskEditor::CreateQuarloPanelDS(
        &parent, ATable->TableStructure(), record, QStringLiteral("FUZZTAB"), AMask, true, false);
    for (int p = 0; p < editor->count(); ++p) {
      editor->SwitchToMask(p, true);
      editor->FocusFirstEditEntry();
    }
    editor->CheckSyntax(false);
    editor->SetEditMode(false, false);
    editor->SetEditMode(true, true);
    for (QAbstractButton* button : editor->findChildren<QAbstractButton*>()) button->click();
    editor->UpdateButtonStates();
    editor->UpdateRadioStates();
    UserLanguage = gstr_german;
    editor->LanguageChanged();
    UserLanguage = gstr_english;
    editor->LanguageChanged();
    int h = 0, v = 0;
    editor->DoResize(100, 50, h, v);
    editor->DoResize(4000, 3000, h, v);
    editor->PostDataEdit();
  }
  if (record->ParentQuarlo != owner) Fail("the record kept the editor's table as its owner");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureWidgetHarness();
  static const bool legacy = [] {
    RegisterLegacyStreamGroups();  // the legacy masks' classes
    return true;
  }();
  (void)legacy;
  SetMaskScreenDpi(96);
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  TQuarloPtr<TGClass_Mask> mask = TGClass_Mask::CreateRoot();
  try {
    if (!mask->LoadQuarloClassFromBytes(bytes)) return 0;
  } catch (const EQuarloError&) {
    return 0;
  }
  for (const qint32 dimension : {0, 1}) {
    SetMaskEditDimension(dimension);
    TQuarloPtr<TGClass_Table> table = MakeTable();
    Exercise(mask.get(), table.get());
  }
  SetMaskEditDimension(0);
  return 0;
}
