#pragma once
// Web passwords (of the users' web logins and of the web administration) are kept as a salted
// hash (PBKDF2 with SHA-256), never in the clear: "pbkdf2-sha256$<rounds>$<salt>$<key>" (salt
// and key in base64). An empty password stays empty.
#include <QString>

QString HashWebPassword(const QString& APassword);
// Whether the stored text is such a hash.
bool IsHashedWebPassword(const QString& AStored);
// Whether APassword is the password of the stored text: a hash is checked by deriving the key
// again; a text of a file written before passwords were hashed is compared as it stands. An
// empty stored text matches nothing.
bool WebPasswordMatches(const QString& AStored, const QString& APassword);
