// Arbitrary layer texts through the SEP3 tree converter's passes (first and second pass, the
// sub layers, the single pass) with the dictionaries of the conversion tests. The first byte
// chooses the field and the run's settings (code tables, incomplete texts removed, sub layers
// kept in the field, interpretations); the rest is the text, UTF-8. Every failure must be an
// EQuarloError; every result must be valid SEP3 or carry an error line, and the repair's step
// cap must end every repair.
#include <cstdint>
#include <cstdlib>

#include "SEP1Corpus.h"
#include "base/EXT_EXC.h"
#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "objectmodel/TG_StringResources.h"

namespace {
struct TSetup {
  TSetup() {
    RegisterConversionClasses();
    LoadAllStringResources();
    Dictionaries = std::make_unique<TConversionDictionaries>();
    Tables = MakeSEP1CorpusTables();
  }
  std::unique_ptr<TConversionDictionaries> Dictionaries;
  TQuarloPtr<TGClass_SvzCodeTransformer> Tables;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSetup setup;
  if (size == 0 || size > 4096) return 0;
  static const char* const fields[] = {"S3PETRO", "S3GENES", "S3STRAT", "S3FARBE",
                                       "S3ZUSAT", "S3KALK",  "S3BSBG",  "S3BOGRP"};
  const uint8_t choice = data[0];
  TSEP1CorpusText text{QString::fromLatin1(fields[choice & 7]),
                       QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1))};
  auto options = TGClass_ObjectConvertOptions::CreateRoot();
  options->SetHandleIncompleteTexts(choice & 16);
  options->SetExtractSublayers(!(choice & 32));
  TLayerStatistic statistic;
  TSEP3TreeConverter C(&statistic, (choice & 64) ? options.get() : nullptr, (choice & 8) ? setup.Tables.get() : nullptr,
                       choice & 128);
  try {
    const TSEP1CorpusResult r = ConvertSEP1CorpusText(C, statistic, text);
    if (!r.Invariant) std::abort();
  } catch (const EQuarloError&) {
  }
  return 0;
}
