#pragma once
// Stored forms of a class against committed fixtures: the class stream bytes (written by a
// generator script record by record), the class XML document and the class JSON form.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_OBJ.h"
#include "support/TestSupport.h"

inline QByteArray FixtureBytes(const QString& name) {
  QFile in(FixturePath(QStringLiteral("controller/") + name));
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Compares AText with the fixture; a missing fixture is written beside the test binary for
// review and the comparison fails.
inline void ExpectFixtureText(const QByteArray& AText, const QString& name) {
  const QByteArray expected = FixtureBytes(name);
  if (expected.isEmpty()) {
    QFile out(QDir::current().filePath(name));
    if (out.open(QIODevice::WriteOnly)) out.write(AText);
    ADD_FAILURE() << "fixture " << name.toStdString() << " missing; written to " << out.fileName().toStdString();
    return;
  }
  EXPECT_EQ(AText.toStdString(), expected.toStdString()) << name.toStdString();
}

// Loads <base>.stream into a new root of class T and checks: the stream written back equals
// the fixture; the XML document equals <base>.xml and, read into a new root, writes the same
// stream.
template <class T>
TQuarloPtr<T> LoadAndCheckStoredForms(const QString& base) {
  const QByteArray stream = FixtureBytes(base + QStringLiteral(".stream"));
  EXPECT_FALSE(stream.isEmpty()) << base.toStdString();
  TQuarloPtr<T> object = T::CreateRoot();
  object->LoadQuarloClassFromBytes(stream);
  EXPECT_EQ(object->SaveQuarloClassToBytes().toHex().toStdString(), stream.toHex().toStdString());

  const QByteArray xml = SaveToClassXMLBytes(*object);
  ExpectFixtureText(xml, base + QStringLiteral(".xml"));
  TQuarloPtr<T> fromXML = T::CreateRoot();
  LoadFromClassXMLBytes(*fromXML, xml);
  EXPECT_EQ(fromXML->SaveQuarloClassToBytes().toHex().toStdString(), stream.toHex().toStdString());
  return object;
}

// The class JSON form of AObject equals <name>; read into a new root of its class it is
// returned for the caller to check what the form carries.
template <class T>
TQuarloPtr<T> CheckClassJSONForm(T& AObject, const QString& name) {
  const QString json = SaveToClassJSONString(AObject);
  ExpectFixtureText(json.toUtf8(), name);
  TQuarloPtr<T> fromJSON = T::CreateRoot();
  LoadFromClassJSONString(*fromJSON, json);
  return fromJSON;
}
