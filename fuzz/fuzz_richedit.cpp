// Outside bytes as an RTF file loaded into the rich-text editor (a QTextEdit under the
// editor's document commands). A file the reader refuses raises an EQuarloError and leaves
// the editor's text as it was; one it takes is saved by the editor as RTF, and that file
// loads into a second editor with the same text and saves to the same bytes. The same bytes
// as an RTF text set into an editor (the way stored rich texts reach it) give a text or an
// EQuarloError. Nothing crashes, hangs or reserves what the file claims.
#include <QByteArray>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdint>

#include "WidgetHarness.h"

#include "FuzzFiles.h"
#include "base/EXT_EXC.h"
#include "graphics/primitives/TG_RtfText.h"
#include "gui/graphics/TG_RichEditManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureWidgetHarness();
  static const TFuzzRoundTripFiles files("rtf");
  WriteFuzzInput(files.Input, data, size);

  const QString before = QStringLiteral("Before the file");
  QTextEdit editor;
  editor.setPlainText(before);
  TdxDocumentCommands commands(&editor);
  bool loaded = true;
  try {
    commands.LoadDocument(files.Input, rdf_Rtf);
  } catch (const EQuarloError&) {
    if (editor.toPlainText() != before) Fail("a refused file changed the editor's text");
    loaded = false;
  }
  if (loaded) {
    commands.SaveToFile(files.First, rdf_Rtf);
    QTextEdit second;
    TdxDocumentCommands secondCommands(&second);
    try {
      secondCommands.LoadDocument(files.First, rdf_Rtf);
    } catch (const EQuarloError&) {
      Fail("the editor's own RTF is refused");
    }
    if (second.toPlainText() != editor.toPlainText()) Fail("the saved RTF reads back with another text");
    secondCommands.SaveToFile(files.Second, rdf_Rtf);
    if (ReadFuzzFile(files.Second) != ReadFuzzFile(files.First)) Fail("the saved RTF saves again to other bytes");
  }

  // A stored rich text (RTF or plain) set into an editor.
  QTextEdit stored;
  try {
    SetRichEditRTF(QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)), &stored);
    (void)GetRichEditRTF(&stored);
  } catch (const EQuarloError&) {
  }
  return 0;
}
