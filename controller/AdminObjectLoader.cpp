/*
 * Replaces an object's content with a class stream received as a reply, once the class number at
 * the stream's root matches the expected one. The stream is read twice: first just far enough to
 * find that number, then in full into a fresh object, whose content is assigned to the target
 * last.
 */
#include "controller/AdminObjectLoader.h"

#include "base/EXT_EXC.h"
#include "controller/AdminReplyReader.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {
[[noreturn]] void RefuseReply(const QString& detail) {
  EQuarloError e = EQuarloError::CreateRes(QSM_ObjectNotLoaded, EC_IOError);
  e.AddError(detail);
  throw e;
}
}  // namespace

quint16 ClassStreamRootClassID(const QByteArray& stream, TG_Quarlo& object) {
  TQuarloStream s(stream);
  TSReader reader(s);
  if (auto* withHeader = dynamic_cast<IQuarloStream*>(&object)) {
    qint16 oldID = 0;
    reader.SkipStreamHeader(withHeader->GetStmIdf(oldID));
  }
  reader.ReadObjectTag();
  reader.ReadByte();  // the number of the root object
  return reader.ReadWord16();
}

void LoadAdminObjectReply(const QByteArray& stream, quint16 expectedClassID, TG_Quarlo& object) {
  const quint16 root = ClassStreamRootClassID(stream, object);
  if (root != expectedClassID)
    RefuseReply(QString::number(root) + QStringLiteral(" <> ") + QString::number(expectedClassID));

  // Loading into a fresh object leaves the target as it was when the load throws.
  TQuarloPtr<TG_Quarlo> fresh = object.ClassType()->CreateRoot();
  TQuarloStream s(stream);
  fresh->LoadQuarloClassFromStream(s);
  object.AssignClass(fresh.get());
}

TAdminObjectTarget AdminObjectTarget(TG_Quarlo& object) {
  TAdminObjectTarget target;
  target.ExpectedClassID = object.QuarloClassRegGUID();
  // Holds the object by reference, so the object must outlive the returned target.
  target.Load = [&object](const QByteArray& stream, quint16 expectedClassID) {
    LoadAdminObjectReply(stream, expectedClassID, object);
  };
  return target;
}
