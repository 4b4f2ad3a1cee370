// Outside bytes as an ".IOG" file of the object-group import: read from its file into a fresh
// configuration (a refused file raises an EQuarloError), then taken over into the dialog's
// configuration part by part as loading does (the source file's field names kept), and its
// field links run through what the link page does with them: the link structure, the
// linkable fields of a table, the automatic links, the validity of each link and the removal
// of the invalid ones. What is written back reads again into the same bytes.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_ImportObjectGroup.h"
#include "tables/TG_FieldDefs.h"

#include "FuzzFiles.h"

namespace {

struct TFiles {
  QTemporaryDir Dir;
  QString Config;
  TQuarloPtr<TGClass_FieldDefs> Fields;
  TFiles() {
    if (!Dir.isValid()) Fail("no temporary folder");
    RegisterImportClasses();
    Config = Dir.filePath(QStringLiteral("input.iog"));
    // A location table's fields, with some the links never offer.
    Fields = TGClass_FieldDefs::CreateRoot();
    Fields->AddTextFieldDef(QStringLiteral("LONGNAME"), 40, QStringLiteral("Name"));
    Fields->AddTextFieldDef(QStringLiteral("SHORTNAME"), 20, QStringLiteral("Short name"));
    Fields->AddField(QStringLiteral("ARNUM"), QStringLiteral("N"), 10, 0, QStringLiteral("Number"));
    Fields->AddTextFieldDef(QStringLiteral("RECID"), 10);
    Fields->AddTextFieldDef(QStringLiteral("EPSG"), 10);
  }
};

TFiles& Files() {
  static TFiles f;
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFiles& f = Files();
  WriteFuzzInput(f.Config, data, size);
  TQuarloPtr<TGClass_ImportObjectGroup> loaded = TGClass_ImportObjectGroup::CreateRoot();
  try {
    loaded->LoadQuarloClassFromFile(f.Config, true);
  } catch (const EQuarloError&) {
    return 0;
  }

  // Taken over as loading does.
  TQuarloPtr<TGClass_ImportObjectGroup> config = TGClass_ImportObjectGroup::CreateRoot();
  TGClass_ImportObjectGroupObjectLink* link = config->ObjectLink();
  link->DataSourceItems = {QStringLiteral("Name"), QStringLiteral("ARNUM"), QStringLiteral("depth")};
  try {
    config->DataSource()->AssignClass(loaded->DataSource());
    const QStringList sourceItems = link->DataSourceItems;
    link->AssignClass(loaded->ObjectLink());
    link->DataSourceItems = sourceItems;
    config->Options()->AssignClass(loaded->Options());
  } catch (const EQuarloError&) {
    return 0;
  }

  // The link page, in the order the dialog fills it: the field lists, then the links.
  try {
    link->SetupTableFields(f.Fields.get());
    if (const TGClass_FieldDefs* fields = link->TableFields())
      for (int i = 0; i < fields->Count(); ++i) (void)link->HasParameter(fields->Field(i)->Field_Name());
    for (const QString& s : link->DataSourceItems) (void)link->HasParameterDataSource(s);
    link->EnsureLinkStructure();
    (void)link->AutoLink();
    if (TGClass_Table* items = link->LinkItems())
      for (int i = 0; i < items->RecordCount(); ++i) (void)link->IsValidLink(*items->GetRecord(i));
    for (const QString& s : link->DataSourceItems) {
      const QString field = link->GetTableFieldName(s);
      if (!field.isEmpty() && !link->HasParameter(field)) Fail("a linked field is not a parameter");
      (void)link->GetDataSourceFieldName(field);
    }
    (void)link->DeleteInvalid();
    if (TGClass_Table* items = link->LinkItems())
      for (int i = 0; i < items->RecordCount(); ++i)
        if (!link->IsValidLink(*items->GetRecord(i))) Fail("an invalid link stayed");
    link->SetupTableFields(nullptr);
  } catch (const EQuarloError&) {
  }

  const QByteArray written = config->SaveQuarloClassToBytes();
  TQuarloPtr<TGClass_ImportObjectGroup> again = TGClass_ImportObjectGroup::CreateRoot();
  try {
    again->LoadQuarloClassFromBytes(written);
  } catch (const EQuarloError&) {
    Fail("a written configuration does not read again");
  }
  if (again->SaveQuarloClassToBytes() != written) Fail("a written configuration reads again into other bytes");
  return 0;
}
