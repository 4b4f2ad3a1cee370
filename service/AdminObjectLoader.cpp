/*
 * Checks an admin reply's root class and then loads it, reading the same bytes twice: the first
 * reader stops after the class word, the second starts again at the first byte, and the caller's
 * object is assigned last.
 */
#include "service/AdminObjectLoader.h"

#include "base/EXT_EXC.h"
#include "service/AdminReplyReader.h"
#include "objectmodel/Quarlo.Streams.h"

quint16 ClassStreamRootClassID(const QByteArray& stream, TG_Quarlo& object) {
  TQuarloStream s(stream);
  TSReader reader(s);
  object.SkipStreamHeader(reader);
  reader.ReadObjectTag();
  reader.ReadByte();  // the number of the root object
  return reader.ReadWord16();
}

void LoadAdminObjectReply(const QByteArray& stream, quint16 expectedClassID, TG_Quarlo& object) {
  const quint16 root = ClassStreamRootClassID(stream, object);
  if (root != expectedClassID)
    throw EQuarloError::CreateResFmt(
        QSM_WrongObjectClass, {QString::number(root), QString::number(expectedClassID)}, EC_IOError);

  TQuarloPtr<TG_Quarlo> fresh = object.ClassType()->CreateRoot();
  TQuarloStream s(stream);
  TSReader reader(s);
  // This reader is new and stands at byte 0, so the header skipped during the class check must be
  // skipped again.
  fresh->SkipStreamHeader(reader);
  fresh->LoadFromReader(reader);
  // Bytes after the object mean the reply is not the stream it claims to be.
  if (reader.Remaining() != 0) RaiseStreamReadError();
  object.AssignClass(fresh.get());
}

TAdminObjectTarget AdminObjectTarget(TG_Quarlo& object) {
  TAdminObjectTarget target;
  target.ExpectedClassID = object.QuarloClassRegGUID();
  // Captured by reference: copies of the target all load into this one object.
  target.Load = [&object](const QByteArray& stream, quint16 expectedClassID) {
    LoadAdminObjectReply(stream, expectedClassID, object);
  };
  return target;
}
