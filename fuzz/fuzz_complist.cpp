// Outside bytes as a comparison-list file ("[COMPLIST]", the group, the list's name, its
// state and short name, then "FIELD=value[unit]" lines) read by the data type's import into
// a list of a group. A file of another first line shows one message and leaves the list as
// it was; one it reads gives the list's texts from its lines and a field for each line of a
// parameter of the data type with a value, every value finite. What the export then writes
// reads again into the same list, which writes the same file.
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_CompList.h"
#include "tables/TG_FieldDefs.h"

#include "FuzzFiles.h"

namespace {

// Counts the messages; answers every question with its default.
class TSilentDialogs : public IQuarloDialogs {
 public:
  int MessageDlg(const TMessageDlgRequest& request) override {
    ++Messages;
    return request.DefaultResult();
  }
  QPoint CurrentActiveCenter() override { return {}; }
  bool SaveFileName(TFileDialogRequest&) override { return false; }
  bool OpenFileName(TFileDialogRequest&) override { return false; }
  bool SelectFolder(TFolderDialogRequest&) override { return false; }
  void OpenUrl(const QUrl&) override {}
  QWindow* MainWindow() override { return nullptr; }
  QWindow* ModalWindow() override { return nullptr; }
  int Messages = 0;
};

struct TFiles : TFuzzRoundTripFiles {
  TSilentDialogs Dialogs;
  TQuarloPtr<TGClass_MeasurementDataType> Type;
  TFiles() : TFuzzRoundTripFiles("txt") {
    RegisterMeasurementClasses();
    SetQuarloDialogs(&Dialogs);
    Type = TGClass_MeasurementDataType::CreateRoot();
    Type->SetDescriptor(QStringLiteral("WAS"));
    TGClass_MeasurementParameterGroup* g = Type->MeasurementParameterGroups()->AddGroup(QStringLiteral("GRP"));
    struct TParam {
      const char *Name, *Type;
      int Len, Dec;
      const char* Unit;
    };
    for (const TParam& p : {TParam{"CL", "N", 10, 2, "mg/l"}, TParam{"NA", "N", 10, 1, "g/l"},
                            TParam{"PH", "N", 6, 0, ""}, TParam{"NOTE", "C", 40, 0, ""}}) {
      TGClass_FieldDef* f = g->ParamDefs()->AddField(QLatin1String(p.Name), QLatin1String(p.Type), p.Len, p.Dec,
                                                     QLatin1String(p.Name));
      f->SetField_Unit(QLatin1String(p.Unit));
      f->SetField_Grp(QStringLiteral("GRP"));
    }
  }
};

TFiles& Files() {
  static TFiles f;
  return f;
}

QStringList Dump(const TGClass_CompList& AList) {
  QStringList lines{AList.ListName(), AList.Stand(), AList.Short()};
  for (const TGClass_CompListField* f : ItemsOf<TGClass_CompListField>(AList.CompListFields()))
    lines << QStringLiteral("%1=%2[%3]/%4").arg(f->FieldName()).arg(f->Value(), 0, 'g', 17).arg(f->FieldUnitSymbol()).arg(f->Decimals());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFiles& files = Files();
  WriteFuzzInput(files.Input, data, size);
  TGClass_MeasurementDataType& type = *files.Type;

  TQuarloPtr<TGClass_CompListGroup> group = TGClass_CompListGroup::CreateRoot();
  group->SetGroupName(QStringLiteral("Limits"));
  TGClass_CompList* list = group->CompLists()->AddList(QStringLiteral("Old"), QStringLiteral("O"));
  list->CompListFields()->AddField(QStringLiteral("CL"), 1, QStringLiteral("mg/l"));
  const QStringList before = Dump(*list);
  const int messages = files.Dialogs.Messages;
  try {
    type.COMPLIST_ImportFromFile(files.Input, *list);
  } catch (const EQuarloError&) {
    if (Dump(*list) != before) std::abort();
    return 0;
  }
  if (files.Dialogs.Messages != messages) {
    if (files.Dialogs.Messages != messages + 1 || Dump(*list) != before) std::abort();
    return 0;
  }
  for (const TGClass_CompListField* f : ItemsOf<TGClass_CompListField>(list->CompListFields()))
    if (!std::isfinite(f->Value()) || !type.MESPARAM_DATTYPE_FindFieldDef(f->FieldName())) std::abort();

  try {
    type.COMPLIST_ExportToFile(files.First, *list);
    TGClass_CompList* again = group->CompLists()->AddList(QStringLiteral("Again"), QString());
    type.COMPLIST_ImportFromFile(files.First, *again);
    if (files.Dialogs.Messages != messages) std::abort();
    type.COMPLIST_ExportToFile(files.Second, *again);
  } catch (const EQuarloError&) {
    std::abort();
  }
  if (ReadFuzzFile(files.First) != ReadFuzzFile(files.Second)) std::abort();
  return 0;
}
