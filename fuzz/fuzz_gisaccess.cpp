// Access files from outside through the GIS layer's Access reader. The first byte chooses what
// the rest is:
//   even: an Access database file: its table names, then each of its first four tables read
//         and opened as a map layer, through the reader program QuarloAccessReader of this
//         build in a process of its own (whatever the mdbtools driver does on the bytes ends
//         that process and comes back as 20115);
//   odd:  the reader's standard output (gis/kit/GISAccessForm.h), read as a table and as the
//         names; the second byte caps the values (0 to 255).
// Every input gives tables, a layer or a clear EQuarloError of the reader (20114, 20115, 20116)
// or of the layer (4876), never a crash, a hang or an allocation of what a length claims; a
// form read keeps to its cap and gives every row one value per column.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArrayView>
#include <QCoreApplication>

#include "FuzzFiles.h"
#include "base/EXT_EXC.h"
#include "gis/kit/GISAccessForm.h"
#include "gis/kit/GISKitAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

void Expect(const EQuarloError& e, std::initializer_list<quint16> AAllowed) {
  for (quint16 n : AAllowed)
    if (e.QXError() == n) return;
  std::fprintf(stderr, "unexpected error %d: %s\n", int(e.QXError()), qPrintable(e.Message()));
  std::abort();
}

void ReadForm(QByteArrayView ABytes, bool ATable, qsizetype AMaxValues) {
  TGISAccessReaderAnswer answer;
  const QString reason = GISParseAccessReaderOutput(ABytes, ATable, AMaxValues, answer);
  const bool empty = answer.TableNames.isEmpty() && answer.Columns.isEmpty() && answer.Rows.isEmpty();
  if (!reason.isEmpty() && (!empty || answer.Failed)) Fail("a refused answer kept what it read");
  if (answer.Failed && (!empty || GISAccessForm::FailureArguments(answer.FailureNumber) != answer.FailureArguments.size()))
    Fail("a failure not as the reader reports it");
  if (ATable ? !answer.TableNames.isEmpty() : !(answer.Columns.isEmpty() && answer.Rows.isEmpty()))
    Fail("an answer of the other kind");
  if (answer.Columns.size() > GISAccessForm::MaxColumns) Fail("more columns than the form allows");
  qsizetype values = 0;
  for (const QList<QVariant>& row : answer.Rows) {
    if (row.size() != answer.Columns.size()) Fail("a row without one value per column");
    values += row.size();
  }
  if (values > AMaxValues) Fail("more values than the cap");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = [] {
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "fuzz_gisaccess";
      static char* argv[] = {name, nullptr};
      new QCoreApplication(argc, argv);  // kept for the whole run
    }
    LoadAllStringResources();
    // A file that keeps the reader busy is one slow input, not a hang of the run.
    TGISReaderLimits limits = GISAccessReaderLimits();
    limits.TimeLimitMs = 10'000;
    limits.AddressSpaceBytes = qint64(2) << 30;
    GISSetAccessReaderLimits(limits);
    return true;
  }();
  (void)prepared;
  if (size < 2) return 0;
  if (data[0] & 1) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
    ReadForm(bytes, true, data[1]);
    ReadForm(bytes, false, data[1]);
    return 0;
  }
  static const TFuzzFolder folder;
  const QString path = folder.Path("input.mdb");
  WriteFuzzInput(path, data + 1, size - 1);
  QStringList names;
  try {
    names = GISAccessTableNames(path);
  } catch (const EQuarloError& e) {
    Expect(e, {20114, 20115});
    return 0;
  }
  for (const QString& name : names.mid(0, 4)) {
    try {
      const TGISAccessTable table = GISReadAccessTable(path, name);
      for (const QList<QVariant>& row : table.Rows)
        if (row.size() != table.Columns.size()) Fail("a row without one value per column");
      (void)GISOpenAccessLayer(path, name, QStringLiteral("Fuzz"));
    } catch (const EQuarloError& e) {
      Expect(e, {20114, 20115, 20116, QX_GISLayerNotCreated});
    }
  }
  return 0;
}
