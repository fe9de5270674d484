#pragma once
// The small operations with which the program runs SQL on its working
// database. Every value travels as a bound parameter ("?" in the text, the
// values in order); only names (tables, columns) and expressions written in
// the program itself are part of a statement's text.

#include "Globals.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace ralun {

// rs becomes a dynaset on the table name or SELECT; after a failure (reported
// with "rsOpen: " and the source) it keeps what it held.
void rsOpen(plat::dao::Database& db, Recordset& rs, const QString& source, const QVariantList& params = {});

// True when the record set has no rows (at its end and its start at once).
bool rsEmptySet(plat::dao::Recordset& rs);

// The first column of the first row of "select <field> from <table>
// [where <where>]", or the empty text when there is no row (or the query
// fails, reported). The where text takes its values from params.
QVariant dbGetEntity(plat::dao::Database& db, const QString& table, const QString& field, const QString& where = {},
                     const QVariantList& params = {});

// Runs an action query; true on success, with the number of rows affected.
bool dbExecute(plat::dao::Database& db, const QString& sql, long* recordsAffected = nullptr,
               const QVariantList& params = {});

} // namespace ralun
