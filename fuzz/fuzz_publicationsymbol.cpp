// Outside bytes as the symbol file a user loads into a publication's frame. The frame reads
// the picture's size from its header and takes only a PNG of 48 x 48 pixels: then the stored
// symbol holds exactly the file's bytes, the frame shows it at that size and the publication
// gives it back (saved and loaded again as well); any other file leaves the stored symbol as
// it was. No picture is decoded before its size is known, so nothing reserves what a header
// claims, and nothing crashes or hangs.
#include <QBuffer>
#include <QImage>
#include <cstdint>

#include "WidgetHarness.h"

#include "FuzzFiles.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_Publications.h"
#include "frames/queries/FRM_Publication.h"
#include "objectmodel/Quarlo.Streams.h"
#include "ui/Quarlo.ContainerControls.h"

namespace {

// The symbol stored before each input: a 48 x 48 PNG of one colour.
QByteArray FirstSymbol() {
  QImage image(PublicationSymbolSide, PublicationSymbolSide, QImage::Format_ARGB32);
  image.fill(Qt::darkCyan);
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) Fail("cannot make the first symbol");
  return png;
}

QByteArray StoredSymbol(TGClass_Publication* APublication) {
  return APublication->GetMethodIconData() ? APublication->GetMethodIconData()->Bytes() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureWidgetHarness();
  static const QByteArray first = [] {
    RegisterPublicationClasses();
    return FirstSymbol();
  }();
  const QString path = WidgetHarnessFolder() + QStringLiteral("symbol.png");
  WriteFuzzInput(path, data, size);

  TQuarloPtr<TGClass_Publication> publication = TGClass_Publication::CreateRoot();
  publication->MethodIconDataNeeded();
  publication->SetMethodIconData(first);
  TGFRM_Publication frame(nullptr);
  frame.SetPropertyClassObject(publication.get(), nullptr);
  frame.SetupEdits();
  const bool taken = frame.LoadSymbolFile(path);
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  const QSize side(PublicationSymbolSide, PublicationSymbolSide);
  if (!taken) {
    if (StoredSymbol(publication.get()) != first) Fail("a refused symbol file changed the stored symbol");
    return 0;
  }
  if (StoredSymbol(publication.get()) != input) Fail("the stored symbol is not the file's bytes");
  if (frame.MethodImage->pixmap().size() != side) Fail("the frame shows the symbol at another size");
  bool usedDefault = true;
  if (publication->GetMethodIconImage(&usedDefault).size() != side || usedDefault)
    Fail("the publication does not give the symbol back");
  TQuarloPtr<TGClass_Publication> again = TGClass_Publication::CreateRoot();
  if (!again->LoadQuarloClassFromBytes(publication->SaveQuarloClassToBytes()) || StoredSymbol(again.get()) != input)
    Fail("the saved publication lost the symbol");
  return 0;
}
