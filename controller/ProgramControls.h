#pragma once
// The property frames and forms of every library that the program registers at start: the
// frame registry's classes of the query model, the document import, the site plans, the
// cross-sections, the graphic elements, the pages and the data types, and the forms and frames
// the help pictures by name. The program calls it once before its main window; the help
// finds every control it pictures through these registrations.
void RegisterProgramControls();
