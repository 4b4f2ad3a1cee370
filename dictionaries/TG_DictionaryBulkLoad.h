#pragma once
// The dictionary's own load of its class stream: the codes placed in bulk.
//
// The generic load declares every item of every object through the declarations of its class
// (an entry search, a property made, a default looked at, the hooks run). A dictionary's
// codes are most of its items and all of the same few classes, stored as those classes'
// declarations write them: the bulk load reads those records itself. It checks the whole
// stream first (every head, count, tag and length against the bytes left, before anything is
// allocated), loads the rest of the dictionary (its description, parameters, type parameters
// and tree) through the generic load, which checks its part whole before the dictionary
// changes, then places each code's objects and properties in the declared order straight
// from the bytes (the items of a code in one block, the parent links set as they are made, a
// text the code stores twice made once), runs each object's load hooks as the generic load
// does, and takes the code into the list's indexes at once, while its objects are still in
// the cache (codes stored out of order: the list is sorted and its indexes made whole at the
// end).
//
// Anything it does not know gives the stream to the generic load whole: another class where
// a code's class is declared, an item the declarations do not take (an extension), an item
// missing, another order, another version, 8-bit texts, or a damaged stream (the generic
// load then gives its own EQuarloError, before the dictionary changes). A loaded dictionary
// is the same tree, with the same values, indexes and messages, as the generic load gives.

class TGClass_Dictionary;
class TQuarloStream;

// Loads the dictionary's class stream at S (its header in front) with its codes placed in
// bulk. False when the stream is not one it knows whole: S and the dictionary are as they
// were, and the generic load is due. A refusal of the generic part raises before the
// dictionary changes.
bool LoadDictionaryInBulk(TGClass_Dictionary& ADictionary, TQuarloStream& S);

// The generic load of the same stream (every item through the declarations), as the
// dictionary's load runs it for the streams the bulk load does not know.
void LoadDictionaryGeneric(TGClass_Dictionary& ADictionary, TQuarloStream& S);
