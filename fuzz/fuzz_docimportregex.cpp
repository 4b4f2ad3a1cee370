// Outside bytes as the file of the document import's formats (regular expressions naming
// the object and the depths or the suffix of a document's file name), most often without
// the stream header the current files begin with, read by the formats' own load; the types
// to keep come from the input's length. Every failure must be an EQuarloError; each format
// read is then matched against a list of file names, where a pattern too long, invalid or
// too slow is refused with an EQuarloError and a match names its object. What the formats
// write back (without the header, as read) reads again into the same formats, which write
// the same bytes.
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_DocumentImportRegEx.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "FuzzFiles.h"

namespace {

struct TFiles : TFuzzRoundTripFiles {
  TFiles() : TFuzzRoundTripFiles("sys") {
    RegisterPublicationClasses();
    // A slow pattern is refused within a second rather than the ten of a user's run.
    RegExListTimeLimitNs() = qint64(1000) * 1000 * 1000;
  }
};

TFiles& Files() {
  static TFiles f;
  return f;
}

QStringList Dump(const TGClass_DocumentImportRegExStandards& AStandards) {
  QStringList lines;
  for (const TGClass_DocumentImportRegExStandard* s : AStandards.Standards())
    lines << QStringList{s->Name(), s->RegEx(), s->Example(), QString::number(s->IsDefault()),
                         QString::number(int(s->DIRSType()))}
                 .join(u'|');
  return lines;
}

const QStringList kFileNames = {QStringLiteral("B1_10.50-12.00.pdf"), QStringLiteral("/docs/KB 7_0-3,5.jpg"),
                                QStringLiteral("C:\\import\\P12-core_A.tif"), QStringLiteral("noextension"),
                                QStringLiteral(""), QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!")};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFiles& files = Files();
  WriteFuzzInput(files.Input, data, size);
  const TDIRSTypes types = TDIRSTypes(size % 4);  // none (all), depths, suffixes or both

  auto standards = TGClass_DocumentImportRegExStandards::CreateRoot();
  try {
    standards->LoadConfigFile(files.Input, types, true);
  } catch (const EQuarloError&) {
    return 0;
  }
  if (!standards->LoadedFromFile()) std::abort();
  for (const TGClass_DocumentImportRegExStandard* s : standards->Standards())
    if (types != 0 && (quint8(s->DIRSType()) >= 8 || !(types & (1u << s->DIRSType())))) std::abort();

  for (const TGClass_DocumentImportRegExStandard* s : standards->Standards()) {
    auto depths = TGClass_DocImportDepths::CreateRoot();
    try {
      depths->ProcessExpression(kFileNames, s);
    } catch (const EQuarloError&) {
      continue;
    }
    if (depths->Entries().size() > kFileNames.size()) std::abort();
    for (const TGClass_DocImportDepth* d : depths->Entries())
      if (!kFileNames.contains(d->FileName())) std::abort();
  }

  const bool bare = standards->WithOutStreamVersion();
  try {
    standards->SaveConfigFile(files.First);
    auto again = TGClass_DocumentImportRegExStandards::CreateRoot();
    again->LoadConfigFile(files.First, 0, true);
    if (again->WithOutStreamVersion() != bare || Dump(*again) != Dump(*standards)) std::abort();
    again->SaveConfigFile(files.Second);
  } catch (const EQuarloError&) {
    std::abort();
  }
  if (ReadFuzzFile(files.First) != ReadFuzzFile(files.Second)) std::abort();
  return 0;
}
