// Arbitrary bytes as a class stream: read as an object record tree in the current and the
// old text form, with and without a header. Whatever reads must write back to bytes that
// read to the same tree.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

bool ReadTree(TQuarloStream& s, TStreamRecord& tree) {
  try {
    TSReader r(s);
    tree = ReadStreamRecordTree(r);
    return true;
  } catch (const EQuarloError&) {
    return false;
  }
}

void CheckRoundTrip(const TStreamRecord& tree) {
  TQuarloStream out;
  TSWriter w(out);
  tree.Write(w);
  TQuarloStream in(out.Bytes());
  TStreamRecord again;
  if (!ReadTree(in, again) || in.Position() != in.Size()) std::abort();
  // Texts read in an old mode write back in the current form; compare what that keeps.
  TQuarloStream out2;
  TSWriter w2(out2);
  again.Write(w2);
  if (out2.Bytes() != out.Bytes()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  for (quint8 mode : {quint8(3), quint8(2)}) {
    TStreamStringModeScope scope(mode);
    TQuarloStream s(bytes);
    TStreamRecord tree;
    if (ReadTree(s, tree)) {
      SetStreamStringMode(3);
      CheckRoundTrip(tree);
    }
  }

  // As a stream with a header.
  TQuarloStream s(bytes);
  const TSTMIdf idf = SharedStmIdf(u"Quarlo20-SGNLIB");
  // The check compares the identifier's own length of bytes and ignores the stored length.
  s.HasCorrectHeader(idf);
  try {
    s.CheckStream(idf);
  } catch (const EQuarloError&) {
  }
  if (s.Position() != 0) std::abort();
  try {
    TSReader r(s);
    r.ReadStreamHeader();
    TStreamRecord tree = ReadStreamRecordTree(r);
    CheckRoundTrip(tree);
  } catch (const EQuarloError&) {
  }
  return 0;
}
