// Class-stream operations of the items and the stream property. Placeholders until the
// byte-level class stream is in the tree; the stream unit replaces this file.
#include "base/EXT_EXC.h"
#include "objectmodel/TG_OBJ.h"

#define QUARLO_STREAM_STUB(Cls)                                               \
  void Cls::TGStore(TSWriter&) { RaiseInternalError("StreamNotBuilt"); }      \
  void Cls::TGLoad(TSReader&) { RaiseInternalError("StreamNotBuilt"); }

QUARLO_STREAM_STUB(TG_PropertyString)
QUARLO_STREAM_STUB(TG_PropertyByte)
QUARLO_STREAM_STUB(TG_PropertyInt16)
QUARLO_STREAM_STUB(TG_PropertyInt32)
QUARLO_STREAM_STUB(TG_PropertyWord16)
QUARLO_STREAM_STUB(TG_PropertyWord32)
QUARLO_STREAM_STUB(TG_PropertyReal)
QUARLO_STREAM_STUB(TG_PropertyDateTime)
QUARLO_STREAM_STUB(TG_PropertyStream)
QUARLO_STREAM_STUB(TG_PropertyMemo)
QUARLO_STREAM_STUB(TG_PropertyTime)
QUARLO_STREAM_STUB(TG_PropertyUInt64)

void TG_Quarlo::TGStore(TSWriter&) { RaiseInternalError("StreamNotBuilt"); }
// Objects take their values through their declarations.
void TG_Quarlo::TGLoad(TSReader&) {}
void TG_QuarloLoaded::TGLoad(TSReader&) { RaiseInternalError("StreamNotBuilt"); }

void TG_Quarlo::SaveQuarloClassToStream(TQuarloStream&) { RaiseInternalError("StreamNotBuilt"); }
void TG_Quarlo::LoadQuarloClassFromStream(TQuarloStream&) { RaiseInternalError("StreamNotBuilt"); }
void TG_Quarlo::LoadQuarloClassFromFile(const QString&, bool) { RaiseInternalError("StreamNotBuilt"); }
void TG_Quarlo::LoadFromClassXMLStream(TQuarloStream&) { RaiseInternalError("StreamNotBuilt"); }

// Without the stream type no stream can exist yet, so FData is always nullptr here.
TG_PropertyStream::~TG_PropertyStream() = default;
void TG_PropertyStream::SetData(TQuarloStream* value) {
  if (value) RaiseInternalError("StreamNotBuilt");
}
void TG_PropertyStream::AssignStream(TQuarloStream* source) {
  if (source) RaiseInternalError("StreamNotBuilt");
}
void TG_PropertyStream::AssignValue(const TG_Property& Source) {
  if (Source.PropertyClass() == StaticClass() &&
      static_cast<const TG_PropertyStream&>(Source).FData)
    RaiseInternalError("StreamNotBuilt");
}
bool TG_PropertyStream::GetIsEmptyValue() const { return FData == nullptr; }

void TG_Quarlo::SetStreamProperty(int, TQuarloStream* Value) {
  if (Value) RaiseInternalError("StreamNotBuilt");
}
void TG_Quarlo::PrepareStreamProperty(int) { RaiseInternalError("StreamNotBuilt"); }
