#pragma once
// The stored-form fixtures: tests/fixtures/forms/<ClassName>/ holds one object of that
// class in the binary class stream (object.bin), the class XML form (object.xml) and the
// class JSON form (object.json), plus inputs that must be refused (refused-*.bin/xml/json).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "EveryFolder.h"
#include "objectmodel/TG_OBJ.h"

namespace formfixtures {

// The folder of every class's fixtures.
QString FormsRoot();

// Every class the registry knows with a built, instantiable record, by identifier.
QList<TG_QuarloClass> BuiltClasses();

// Classes that cannot stand alone: each is stored inside the fixture of the class named
// beside it, and the check looks for it there.
struct TOwnedClass {
  const char* ClassName;
  const char* OwnerClassName;
};
const QList<TOwnedClass>& OwnedClasses();

// Fills every property of the object (and of its child objects and one item of each
// collection) with a deterministic value that is not the kind's default.
void FillObject(TG_Quarlo& obj);

// The three forms of an object, in the bytes a fixture file holds.
QByteArray BinaryForm(TG_Quarlo& obj);
QByteArray XMLForm(TG_Quarlo& obj);
QByteArray JSONForm(TG_Quarlo& obj);

// Builds the object of cls, fills it, settles it through one load of its own binary form
// and writes the folder with the three forms and the refused inputs. False (and nothing
// written) when the class cannot be built on its own.
bool WriteFormFolder(TG_QuarloClass cls, QString& error);

QByteArray ReadFile(const QString& path);

// Defaults taken from the clock (a form may not carry the property) are the same in every
// object: a fixed date and time. New GUIDs likewise.
void FixTheClock();

}  // namespace formfixtures
