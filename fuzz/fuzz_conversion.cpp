// Arbitrary bytes into the readers of the layer-description conversion. The first byte
// chooses: the conversion settings file (with its header put in front of the bytes, major
// version from the byte, when bit 2 is set), a dictionary code transformer as a code table
// file holds it, or a layer-description text for the splitter. Every failure of a reading
// must be an EQuarloError with the text mode UTF-16 again afterwards; what loads is used
// (phrase replacement, code look-ups) and must write back and read again into the same
// bytes; a split text must join back unchanged, and the splitter's edits must not fail.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/LayerDescriptionSplitter.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

template <class T>
void RoundTrip(T& Loaded) {
  const QByteArray written = Loaded.SaveQuarloClassToBytes();
  auto again = T::CreateRoot();
  try {
    again->LoadQuarloClassFromBytes(written);
  } catch (const EQuarloError&) {
    std::abort();  // what was written must read again
  }
  if (again->SaveQuarloClassToBytes() != written) std::abort();
}

void Settings(const QByteArray& bytes) {
  auto config = TGClass_ObjectConvertConfig::CreateRoot();
  try {
    if (!config->LoadQuarloClassFromBytes(bytes)) return;
  } catch (const EQuarloError&) {
    if (StreamStringMode() != 3) std::abort();
    return;
  }
  if (StreamStringMode() != 3) std::abort();
  QStringList actions;
  for (TGClass_ObjectConversion* c : ItemsOf<TGClass_ObjectConversion>(config->GetObjectConversions())) {
    c->HasObjectType(QStringLiteral("SEP1"));
    for (auto* d : ItemsOf<TGClass_SvzCodeTransformDictionary>(c->GetSvzCodeTransformer()->Dictionaries())) {
      try {
        d->ReplacePhrase(QStringLiteral("G,ms(fs),'(schwach)' 1-2"), actions);
      } catch (const EQuarloError&) {
        // an expression of the table that does not compile: reported, not a fault
      }
      QString alternative;
      d->ConvertCode(QStringLiteral("ms"), alternative);
      d->ConvertCodeParts(QStringLiteral("Gs,fs"));
    }
    c->GetGenCodeTransformer()->TranformCode(QStringLiteral("KOORDFIN"), QStringLiteral("A"));
  }
  RoundTrip(*config);
}

void Transformer(const QByteArray& bytes) {
  auto t = TGClass_DictCodeTransformer::CreateRoot();
  try {
    if (!t->LoadQuarloClassFromBytes(bytes)) return;
  } catch (const EQuarloError&) {
    if (StreamStringMode() != 3) std::abort();
    return;
  }
  for (auto* d : ItemsOf<TGClass_DictCodeTransformDictionary>(t->Dictionaries())) {
    t->TranformCode(d->InputFieldName(), QStringLiteral("G"));
    d->ConvertCodeParts(QStringLiteral("Gs,fs"));
    QStringList lines;
    d->Items()->SetToCsv(lines);
  }
  RoundTrip(*t);
}

void Text(const QByteArray& bytes) {
  const QString all = QString::fromUtf8(bytes);
  const QStringList parts = all.split(u'\n');
  const QString text = parts.value(0);
  TLayerDescriptionSplitter s;
  s.UppersList() << QStringLiteral("G") << QStringLiteral("S");
  s.LowersList() << QStringLiteral("g") << QStringLiteral("s");
  s.SetUseBrackets(!bytes.isEmpty() && (bytes.back() & 1));
  s.SetText(text);
  if (s.GetText() != text) std::abort();
  QStringList actions;
  s.CheckMainRock(actions);
  s.CheckUebergang(actions);
  s.FindPreviousInAufz(parts.value(1));
  s.GetText();
  s.SetText(text);
  s.DeleteRange(parts.value(1), parts.value(2));
  s.GetText();
  s.SetText(text);
  s.DeleteRange(parts.value(1), QStringLiteral("ldsDelOnlyOne"));
  s.GetText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterConversionClasses();
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  switch (data[0] % 3) {
    case 0:
      if (data[0] & 4)
        bytes.prepend(QByteArray::fromHex("00001900") + QByteArray("Quarlo20-ObjectConversion") +
                      QByteArray(1, char((data[0] >> 4) & 3)) + QByteArray(1, char(0)));
      Settings(bytes);
      break;
    case 1:
      Transformer(bytes);
      break;
    default:
      Text(bytes);
      break;
  }
  return 0;
}
