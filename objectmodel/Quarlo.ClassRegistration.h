#pragma once
// One class table per folder, run once at start-up.
//
// Each folder that builds persistent classes keeps one table of them (its
// <Folder>Classes.cpp) and one routine that registers it:
//
//   void RegisterControllerClasses() {
//     RegisterObjectModelClasses();          // the folders it builds on first
//     RegisterQuarloClassTable(ControllerClassTable());
//   }
//   const QList<TQuarloClassRow>& ControllerClassTable() {
//     static const QList<TQuarloClassRow> rows{
//         {TGClass_User::StaticClass(), QuarloJSONForm},
//         {TGClass_Users::StaticClass()},
//     };
//     return rows;
//   }
//
// A row without identifier takes the one the committed identifier tables give its class
// name; a class those tables do not name is refused. A row with an identifier (classes
// outside the tables, such as test classes) is refused when the tables hold that identifier
// under another name. A row with QuarloJSONForm also sets the class's JSON attribute table
// from its declaration rows. Running a table again changes nothing.

#include <QList>

#include "objectmodel/TG_OBJ.h"

enum TQuarloClassRowOption : quint8 { QuarloNoForms = 0, QuarloJSONForm = 1 };

struct TQuarloClassRow {
  TG_QuarloClass Class;
  TQuarloClassRowOption Options = QuarloNoForms;
  quint16 ClassID = 0;  // 0: from the committed identifier tables, by name
};

// Registers the rows in order (see above). A refused row raises std::runtime_error naming
// the class; the rows before it stay registered.
void RegisterQuarloClassTable(const QList<TQuarloClassRow>& Rows);
// The classes of a table, in its order.
QList<TG_QuarloClass> QuarloClassesOf(const QList<TQuarloClassRow>& Rows);

// Registers the committed identifier tables (data, general, then GIS classes) and the
// object model's own classes. Run it
// once at start-up, before anything is loaded; running it again changes nothing.
void RegisterObjectModelClasses();
// The object model's class table, and its classes in order.
const QList<TQuarloClassRow>& ObjectModelClassTable();
const QList<TG_QuarloClass>& ObjectModelClasses();
