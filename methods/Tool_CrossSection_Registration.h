#pragma once
// The section, site-plan and coordinate tools and dialogs, and the check of imported
// measurement values, join the help's form registry by
// class name, each made in help mode for its picture.
void RegisterSectionToolHelpForms();
