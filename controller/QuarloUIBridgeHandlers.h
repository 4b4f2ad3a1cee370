#pragma once
// The program's answers to the questions of the object model (the UI bridge): the login of a
// database, the parameters of a query or a sequence of queries, the file dialogs (filter,
// suggested name and the registry key under which the dialog keeps its folder), the
// comparison of two objects, the replacement database of a graphic's link, the text
// protocol, the document display, the version options of object types, the question of the
// large data model, the template of a geotechnical analysis, the object a new object is
// linked to, the data-sequence findings of a database open, an error text, and the active
// form with its centre as the parent of the dialogs. The question whether an object type is to be installed and the description type
// of a duplicated borehole stay unanswered: the system takes their no-dialog paths.
//
// Also the hook of the color choice is left at the platform's dialog, and the folder and
// language hooks of the libraries at their configuration defaults: nothing to fill here.

// Fills every handler above (program start, beside the error display).
void InstallQuarloUIBridge();
