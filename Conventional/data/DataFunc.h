#pragma once
// Access to the working database of the conventional program.

#include "common/WorkingDatabase.h"

#include <QString>

#include <functional>

namespace mavek {

// Opens the working database g_SchemaPath with the database password and the
// program's record sets for its life; False when it cannot be opened.
bool InitialiseDB();
// Closes the working database and drops every record set.
void CloseDB();
// Empties the configuration tables and clears the identifier pools; with
// keepSettings the settings (the static data) stay.
void DeleteTempTables(bool keepSettings = false);
// The stored value of a single setting, or "X" when the key has no row.
QString GetStaticData(const QString& strFieldID);
// Stores a single setting, adding its row when the key has none.
void SetStaticData(const QString& strFieldID, const QString& strData);
// The same for a write that is part of a larger one: a failure raises (the
// caller's transaction takes it back) instead of being reported here.
void StoreStaticData(const QString& strFieldID, const QString& strData);
// True when the stored value of the setting is the text (case ignored).
bool IsStaticDataEqual(const QString& text, const QString& key);

// A write batch (common/WorkingDatabase.h) on the working database.
class WriteBatch : public app::WriteBatch {
public:
    WriteBatch();
};

// Loads a configuration (body: False when the file did not map) as one
// transaction of the working database: a write it could not store undoes the
// whole load, the configuration held before (with the version and identity
// of its data) is there again, and the refusal naming the path is shown.
// With refused Undone, a file the body refused is undone in the same way,
// without a further message.
app::LoadOutcome LoadConfiguration(const QString& path, const std::function<bool()>& body,
                                   app::RefusedLoad refused = app::RefusedLoad::Stays);
// The refusal of a load whose writes the database could not store (the
// path at %0:s, the engine's text at %1:s).
inline constexpr char kLoadNotStoredText[] =
    "The file %0:s could not be loaded: the working database could not store it (%1:s). The configuration held "
    "before is kept.";

// The password of the working database: the setting DatabasePassword of
// this program, with the program folder's factory value as its default.
QString DatabasePassword();

} // namespace mavek
