// Outside bytes as the configuration file (".icf", a stored measurement import) loaded by the
// measurement import form: the first byte chooses the parts the user keeps in the choice
// dialog (data source, measuring point links, parameter links, options; bit 7 cancels the
// dialog); with bit 6 set the file is the form's own saved configuration with the rest of the
// input written over it from the position the second byte gives, else the rest is the file.
// The form reads from a small CSV source. A file that cannot be read raises an
// EQuarloError and leaves the form's import as it was; one that is read changes no part
// the user left out, and the form's import then saves and loads again to the same bytes.
// Nothing crashes or hangs.
#include <QByteArray>
#include <QCheckBox>
#include <QDialog>
#include <cstdint>
#include <memory>

#include "WidgetHarness.h"

#include "FuzzFiles.h"
#include "base/EXT_EXC.h"
#include "config/QuarloMethods.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_GMesImport.h"
#include "methods/DLG_GMesImport_LoadConfig.h"
#include "methods/Meth_Import_MeasurementData.h"
#include "methods/QuarloImportFilePreview.h"

namespace {

struct TForm {
  std::unique_ptr<TMeth_Import_MeasurementData> Form;
  explicit TForm(const QString& ASource) : Form(std::make_unique<TMeth_Import_MeasurementData>()) {
    Form->MIdent = CWT_ImportMeasurementData;
    Form->Initialize();
    Form->ImportFilePreview()->SetImportFile(ASource);
    Form->ImportFilePreview()->SetImportTable(QStringLiteral(";"));
  }
  ~TForm() { Form->Finalize(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureWidgetHarness();
  static const TFuzzReadWriteFiles files("icf");
  static const QString source = [] {
    RegisterImportClasses();
    const QString path = WidgetHarnessFolder() + QStringLiteral("values.csv");
    const QByteArray rows = "WELL;DATE;CL;REMARK\nB 1;31.12.2020;12.5;a\nB 2;01.01.2021;3;b\n";
    WriteFuzzInput(path, rows.constData(), rows.size());
    return path;
  }();
  if (size == 0) return 0;
  const quint8 parts = data[0];
  LoadConfigDialogHook() = [parts](TDLG_GMesImport_LoadConfig& ADialog) {
    ADialog.CBDataSource->setChecked(parts & 1);
    ADialog.CBMespoint->setChecked(parts & 2);
    ADialog.CBParameter->setChecked(parts & 4);
    ADialog.CBExecute->setChecked(parts & 8);
    return (parts & 0x80) ? int(QDialog::Rejected) : int(QDialog::Accepted);
  };

  TForm form(source);
  TGClass_GMesImport* import = form.Form->MesImport();
  const auto bytesOf = [](TG_Quarlo* APart) { return APart->SaveQuarloClassToBytes(); };
  const QByteArray before = bytesOf(import);
  if (parts & 0x40) {
    import->SaveQuarloClassToFile(files.Written);
    QByteArray own = ReadFuzzFile(files.Written);
    if (size >= 2) {
      const QByteArray rest(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
      const qsizetype at = qMin<qsizetype>(data[1], own.size());
      own = own.left(at) + rest + own.mid(at + rest.size());
    }
    WriteFuzzInput(files.Input, own.constData(), own.size());
  } else {
    WriteFuzzInput(files.Input, data + 1, size - 1);
  }
  const QByteArray dataSource = bytesOf(import->DataSource()), points = bytesOf(import->MesPointLink()),
                   parameters = bytesOf(import->ParameterLink()), options = bytesOf(import->Options());
  try {
    form.Form->LoadConfigFile(files.Input);
  } catch (const EQuarloError&) {
    if (bytesOf(import) != before) Fail("a refused configuration changed the import");
    return 0;
  }
  const bool taken = !(parts & 0x80);
  if ((!taken || !(parts & 1)) && bytesOf(import->DataSource()) != dataSource) Fail("the data source changed unchosen");
  if ((!taken || !(parts & 2)) && bytesOf(import->MesPointLink()) != points) Fail("the point links changed unchosen");
  if ((!taken || !(parts & 4)) && bytesOf(import->ParameterLink()) != parameters)
    Fail("the parameter links changed unchosen");
  if ((!taken || !(parts & 8)) && bytesOf(import->Options()) != options) Fail("the options changed unchosen");
  import->SaveQuarloClassToFile(files.Written);
  TQuarloPtr<TGClass_GMesImport> again = TGClass_GMesImport::CreateRoot();
  try {
    again->LoadQuarloClassFromFile(files.Written, true);
  } catch (const EQuarloError&) {
    Fail("the form's own configuration is refused");
  }
  if (again->SaveQuarloClassToBytes() != bytesOf(import)) Fail("the saved configuration loads as another");
  return 0;
}
