// Outside bytes as the parameter file of the measurement import (an ini text: "[Params]" with
// the database, the data type, the kind and file of the import, "[DataSource]",
// "[MesPointLink]", "[ParameterLink]" and "[ImportOptions]"), read by the import's set-up
// from parameters. Against a database that holds the data types "SDM" (single values) and
// "LDM" (a list) with their tables checked, and once without a database (the connection
// step, which fails): every problem ends as message lines (or an EQuarloError), and the
// password the file names reaches no message line of the connection step.
#include <QFile>
#include <QtGlobal>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_GMesImport.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

#include "FuzzFiles.h"

namespace {

struct TWorld {
  QTemporaryDir Dir;
  QString Params;
  TQuarloPtr<TGClass_Database> Database;
  TWorld() {
    if (!Dir.isValid()) Fail("no temporary folder");
    // The warning about a password in a file others may read comes with nearly every input.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterImportClasses();
    if (!DictionaryRegistrationRoot()) CreateDictionaryRegistrationRoot();
    Params = Dir.filePath(QStringLiteral("import.ini"));
    // The files the seeds name.
    for (const auto& [name, text] : {std::pair{"values.csv", "WELL;CL\nB 1;2\n"}, std::pair{"comma.csv", "WELL,CL\n"},
                                     std::pair{"values.mdb", "x"}}) {
      QFile f(Dir.filePath(QString::fromLatin1(name)));
      if (!f.open(QIODevice::WriteOnly) || f.write(text) != qint64(qstrlen(text))) Fail("cannot write a file");
    }
    Database = TGClass_Database::CreateRoot();
    TGClass_MeasurementDescription* description = Database->MeasurementDescription();
    if (!description) Fail("no measurement description");
    for (const char* desc : {"SDM", "LDM"}) {
      TGClass_MeasurementDataType* d = description->DataTypes()->AddDataType(QString::fromLatin1(desc));
      TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("P"));
      g->ParamDefs()->AddField(QStringLiteral("CL"), QStringLiteral("N"), 10, 2)->SetField_Grp(QStringLiteral("P"));
      g->ParamDefs()->AddField(QStringLiteral("BEM"), QStringLiteral("C"), 40, 0)->SetField_Grp(QStringLiteral("P"));
      if (desc[0] == 'L') d->TABLE_SetLDM();
      // The tables count as checked: the set-up never reaches a server.
      for (const QString& table : {d->INFO_TableTab01(), d->INFO_TableTab02(), d->INFO_TableTabVal(),
                                   d->INFO_TableTabTxt(), d->INFO_TableTabDat()}) {
        TGClass_TableStructure* s = Database->DatabaseStructures()->AddTableStructure(table);
        s->Description()->SetTab_Desc(table);
        Database->DatabaseStructures()->SetStructureFlag(table);
      }
    }
  }
};

TWorld& World() {
  static TWorld w;
  return w;
}

// The password of the text as the set-up reads it: the value of "Password" in "[Params]".
QString PasswordOf(const QString& AText) {
  TMemIniFile ini{QString()};
  ini.SetStrings(AText.split(u'\n'));
  return ini.ReadString(QStringLiteral("Params"), QStringLiteral("Password"), QString());
}

void Run(TGClass_Database* ADatabase, const QString& AText) {
  TQuarloPtr<TGClass_GMesImport> import = TGClass_GMesImport::CreateRoot();
  QStringList errors;
  TGClass_Database* db = ADatabase;
  try {
    import->InitializeFromParams(db, AText, errors, World().Params);
  } catch (const EQuarloError&) {
    return;
  }
  SetAutomationErrorCode(0);
  // The connection step names no password in its lines; later steps name the files the
  // text gives, whatever they hold.
  if (ADatabase) return;
  const QString password = PasswordOf(AText);
  // A short password, or one the masking's stars make, may stand in any message.
  if (password.size() < 4 || password.contains(u'*')) return;
  for (const QString& line : errors)
    if (line.contains(password)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TWorld& w = World();
  WriteFuzzInput(w.Params, data, size);
  // As the import method reads the file; the seeds name the files beside it as "@/".
  QString text = LoadTextFromFile(w.Params);
  text.replace(QStringLiteral("@/"), w.Dir.path() + u'/');
  Run(w.Database.get(), text);
  Run(nullptr, text);
  return 0;
}
