#pragma once
// The one-way conversion of a legacy dictionary object (dictionaries/Quarlo.LegacyDictionaries.h)
// into the current dictionary. Missing parts of the legacy object are skipped; the only
// error of its own is a class tree whose entries form a cycle (1631, the damaged-stream
// message), found before the tree would be walked forever.

class TGClass_Dictionary;
class TGClass_DictionaryCode;
class TGClass_DictionaryCodeDef;
class TGClass_DictionaryTreeNode;
class TWBO_DIC;
class TWBO_DicPar;
class TWBO_SignDef;
class TWBO_TreeEntry;

// Resets the dictionary and fills it from the legacy object.
void AssignLegacyDictionary(const TWBO_DIC& Legacy, TGClass_Dictionary& Dictionary);
// One code definition from one sign definition: norm, sign, graphic (Opt2) and grammar (Opt1).
void AssignLegacySignDef(const TWBO_SignDef& Legacy, TGClass_DictionaryCodeDef& Def);
// The sign definition of the default standard into the code: group options (Opt3), the
// four code options (Opt1 bits 8 to 11), the default definition and the symbol group.
void AssignLegacyCodeOptions(const TWBO_SignDef& Legacy, TGClass_DictionaryCode& Code);
// One parameter entry, as norm or as content.
void AssignLegacyParam(const TWBO_DicPar& Legacy, bool AsNorm, TGClass_Dictionary& Dictionary);
// One tree entry and everything below it into Node.
void AssignLegacyTreeEntry(const TWBO_DIC& Legacy, const TWBO_TreeEntry& Entry, TGClass_DictionaryTreeNode& Node);
